/*
 * Reads a scenario text of [section] headers, key = value lines and # comments into a Scenario,
 * and supplies tax totals and the host's date form. ParseScenario gathers the lines of each
 * section and hands the finished section to Builder::Apply when the next header or the end
 * arrives. Apply checks the keys and dispatches on the section name, and Finish then fills
 * passenger counts left open. Passengers join the surname read last before them. Each problem is
 * thrown as a ParseError carrying a line number, which ParseScenario turns into the error text and
 * a nullopt.
 */
#include "sim/Scenario.h"

#include "common/TextNumbers.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

namespace tolvik::sim {

int64_t FareRecord::TaxTotal() const
{
    int64_t sum = 0;
    for (const TaxItem& tax : taxes)
        sum += tax.amount;
    return sum;
}

std::string ScreenDate(const std::string& yyyymmdd)
{
    static const char* months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    // Turns YYYYMMDD into day, three-letter month and two-digit year; text that is not eight
    // digits, or whose month is outside 1 to 12, comes back unchanged, and the day is not checked.
    if (yyyymmdd.size() != 8
        || !std::all_of(yyyymmdd.begin(), yyyymmdd.end(), [](unsigned char c) { return std::isdigit(c); }))
        return yyyymmdd;
    int month = std::stoi(yyyymmdd.substr(4, 2));
    if (month < 1 || month > 12)
        return yyyymmdd;
    return yyyymmdd.substr(6, 2) + months[month - 1] + yyyymmdd.substr(2, 2);
}

namespace {

struct KeyValue {
    std::string key;
    std::string value;
    // The file line of this key, used in error messages.
    int line;
};

struct Section {
    std::string name;
    // The header's line, where errors about the whole section or a missing key are reported.
    int line = 0;
    std::vector<KeyValue> values;
};

std::string Unquote(const std::string& value)
{
    // Values are trimmed before this, so quotes are the way to keep blanks at a value's ends: " X
    // " in quotes gives " X ". A lone '"' is left as it is.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

// Not derived from std::exception, so the std::exception handlers in Builder::Apply and
// ParseScenario let it through to ParseScenario's own ParseError handler with its line intact.
class ParseError {
public:
    ParseError(int line, std::string message) : line(line), message(std::move(message)) {}
    int line;
    std::string message;
};

bool IsDigits(const std::string& text)
{
    // Unlike a bare all_of, this rejects an empty string.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

int ParseCount(const KeyValue& kv, int minimum)
{
    // The six-digit limit keeps stoi from overflowing an int; "0" with minimum 1 fails.
    if (!IsDigits(kv.value) || kv.value.size() > 6 || std::stoi(kv.value) < minimum)
        throw ParseError(kv.line, "'" + kv.key + "' needs a whole number of at least " + std::to_string(minimum)
                                      + ", not '" + kv.value + "'");
    return std::stoi(kv.value);
}

// Amounts and decimal places stay small enough that every sum the host makes
// of them fits its 64-bit integers.
constexpr int kMaxDecimals = 4;
constexpr size_t kMaxIntegerDigits = 12;

int ParseDecimals(const KeyValue& kv)
{
    // A single digit from 0 to 4; "5" and "10" fail.
    if (!IsDigits(kv.value) || kv.value.size() > 1 || std::stoi(kv.value) > kMaxDecimals)
        throw ParseError(kv.line, "'" + kv.key + "' needs a whole number from 0 to " + std::to_string(kMaxDecimals)
                                      + ", not '" + kv.value + "'");
    return std::stoi(kv.value);
}

// "4000" or "500.00" with `places` decimals as an integer in minor units.
int64_t ParseAmount(const KeyValue& kv, const std::string& text, int places)
{
    // kv gives the key and line for errors; text is passed apart because a tax value holds its
    // amount as one token after the code.
    std::string whole = text, fraction;
    size_t dot = text.find('.');
    if (dot != std::string::npos) {
        whole = text.substr(0, dot);
        fraction = text.substr(dot + 1);
    }
    // Both parts need digits, so ".5" and "5." fail, and with 0 places any fraction fails, e.g.
    // "5.0".
    if (!IsDigits(whole) || (dot != std::string::npos && !IsDigits(fraction)) || whole.size() > kMaxIntegerDigits
        || static_cast<int>(fraction.size()) > places)
        throw ParseError(kv.line, "'" + kv.key + "' needs an amount with at most " + std::to_string(places)
                                      + " decimal places and at most " + std::to_string(kMaxIntegerDigits)
                                      + " digits before the point, not '" + text + "'");
    // Pads the fraction to places digits and reads both parts as one integer: "500.5" with 2
    // places gives 50050 and "500" gives 50000; at most 16 digits, well inside long long.
    fraction.append(static_cast<size_t>(places) - fraction.size(), '0');
    return std::stoll(whole + fraction);
}

// Each amount is below 10^16 minor units, so a running sum checked after
// every addition never overflows.
bool WithinAmountRange(int64_t minorUnits, int places)
{
    // limit is 10^(12 + places); with 2 places 99999999999999 minor units pass and 10^14 fails.
    int64_t limit = 1;
    for (size_t i = 0; i < kMaxIntegerDigits + static_cast<size_t>(places); ++i)
        limit *= 10;
    return minorUnits < limit;
}

bool ParseYesNo(const KeyValue& kv)
{
    // Only the lowercase words count; "Yes" fails.
    if (kv.value == "yes")
        return true;
    if (kv.value == "no")
        return false;
    throw ParseError(kv.line, "'" + kv.key + "' needs yes or no, not '" + kv.value + "'");
}

int32_t ParseErrorNumber(const KeyValue& kv)
{
    const std::string& v = kv.value;
    try {
        // Accepts 0x hexadecimal up to 0xFFFFFFFF or decimal from INT32_MIN to UINT32_MAX and
        // keeps the low 32 bits as int32_t, so "0xFFFFFFFF", "4294967295" and "-1" all give -1.
        if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) {
            size_t used = 0;
            unsigned long long n = std::stoull(v.substr(2), &used, 16);
            // used must reach the end of the text, so trailing characters fail in either base.
            if (used == v.size() - 2 && n <= 0xFFFFFFFFull)
                return static_cast<int32_t>(static_cast<uint32_t>(n));
        } else {
            size_t used = 0;
            long long n = std::stoll(v, &used, 10);
            if (used == v.size() && n >= INT32_MIN && n <= static_cast<long long>(UINT32_MAX))
                return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(n) & 0xFFFFFFFF));
        }
    } catch (const std::exception&) {
    }
    // stoull and stoll throw when there are no digits or on overflow; those cases land here with
    // the same message as an out-of-range number.
    throw ParseError(kv.line, "'error-number' needs a 32-bit number (decimal or 0x hexadecimal), not '" + v + "'");
}

// The passenger type codes a [fare] 'type' may name.
const std::set<std::string> kTypeCodes = {"AD", "CH", "IN", "SC", "CD", "ZZ"};

class Builder {
public:
    // Filled section by section; ParseScenario returns it once Finish has run.
    Scenario scenario;

    // Every value is checked before use; should one slip through, its section
    // is still reported by line instead of escaping as an exception.
    void Apply(const Section& section)
    {
        try {
            ApplyChecked(section);
        } catch (const std::exception& e) {
            throw ParseError(section.line, "section [" + section.name + "] cannot be read: " + e.what());
        }
    }

    void ApplyChecked(const Section& section)
    {
        // Keys are checked before dispatch, so handlers see only allowed keys and one copy of each
        // non-repeatable one; every name reaching here passed KnownSection, so one branch always
        // applies.
        CheckKeys(section);
        if (section.name == "signin")
            SignIn(section);
        else if (section.name == "booking")
            Booking(section);
        else if (section.name == "surname")
            Surname(section);
        else if (section.name == "passenger")
            PassengerSection(section);
        else if (section.name == "segment")
            Segment(section);
        else if (section.name == "fare")
            Fare(section);
        else if (section.name == "fault")
            FaultSection(section);
        else if (section.name == "display")
            Display(section);
        else if (section.name == "installation")
            Installation(section);
    }

    void Finish()
    {
        // A surname without numpsgrs counts the passengers listed after it.
        for (size_t i = 0; i < scenario.surnames.size(); ++i) {
            // Runs after all sections, since a surname's passengers come in later sections;
            // surname i is numbered i + 1 in lnameNum, and passengers read before any surname
            // carry 0 and count for none.
            if (!m_numPsgrsGiven[i]) {
                int count = 0;
                for (const Passenger& p : scenario.passengers)
                    if (p.lnameNum == static_cast<int>(i) + 1)
                        ++count;
                scenario.surnames[i].numPsgrs = std::to_string(count);
            }
        }
    }

    // ParseScenario checks header names against this before the section's lines are read.
    static bool KnownSection(const std::string& name) { return Allowed().count(name) != 0; }

private:
    // One entry per surname, in the same order, telling whether numpsgrs was given.
    std::vector<bool> m_numPsgrsGiven;
    // Names of the once-only sections already read.
    std::set<std::string> m_sectionsSeen;

    static const std::map<std::string, std::set<std::string>>& Allowed()
    {
        // Both the list of known sections and each one's allowed keys; fic.N keys in [fare] are
        // handled apart by CheckKeys.
        static const std::map<std::string, std::set<std::string>> allowed = {
            {"signin", {"state", "end-item"}},
            {"booking", {"recloc", "open", "unknown-locator"}},
            {"surname", {"name", "numpsgrs", "nametype"}},
            {"passenger", {"absnamenum", "fname", "psgrnum"}},
            {"segment",
             {"segnum", "airv", "fltnum", "bic", "dt", "startairp", "endairp", "status", "starttm", "endtm", "daychg",
              "numpsgrs"}},
            {"fare",
             {"kind", "type", "carrier", "pseudo", "account", "contract", "modifier", "currency", "decimals", "fare",
              "tax", "base-currency", "base-decimals", "base-fare", "construction", "fic", "last-ticket-date",
              "endorsement"}},
            {"fault",
             {"entry", "entry-prefix", "entry-match", "entry-number", "request", "request-number", "reply", "echo",
              "error-number", "error-text", "reached", "response", "skip", "times"}},
            {"display", {"page-lines", "quote-date", "unique-keys"}},
            {"installation", {"vendor-id", "source-id"}},
        };
        return allowed;
    }

    // Only these keys may repeat within a section; their handlers walk all values rather than
    // using Find.
    static bool Repeatable(const std::string& key) { return key == "tax" || key == "reply" || key == "response"; }

    static void CheckKeys(const Section& section)
    {
        const std::set<std::string>& keys = Allowed().at(section.name);
        std::set<std::string> seen;
        for (const KeyValue& kv : section.values) {
            // A segment number of up to six digits, as the booking's own numbers.
            bool segmentFic = section.name == "fare" && kv.key.rfind("fic.", 0) == 0 && IsDigits(kv.key.substr(4))
                              && kv.key.size() <= 4 + 6;
            // "fic.2" passes, while "fic." has no digits and fails as an unknown key. fic.N keys
            // are not repeatable, yet "fic.2" and "fic.02" both pass here and name the same
            // segment.
            if (!segmentFic && keys.count(kv.key) == 0)
                throw ParseError(kv.line, "unknown key '" + kv.key + "' in section [" + section.name + "]");
            if (!Repeatable(kv.key) && !seen.insert(kv.key).second)
                throw ParseError(kv.line, "key '" + kv.key + "' given twice in section [" + section.name + "]");
        }
    }

    static const KeyValue* Find(const Section& section, const std::string& key)
    {
        // Returns the first match, which after CheckKeys is the only one for a non-repeatable key.
        for (const KeyValue& kv : section.values)
            if (kv.key == key)
                return &kv;
        return nullptr;
    }

    static std::string Get(const Section& section, const std::string& key, const std::string& fallback = {})
    {
        const KeyValue* kv = Find(section, key);
        // A key given with an empty value returns that empty value, not the fallback.
        return kv ? kv->value : fallback;
    }

    static const KeyValue& Require(const Section& section, const std::string& key)
    {
        const KeyValue* kv = Find(section, key);
        // A missing key is reported at the section header's line, as there is no key line to point
        // to.
        if (!kv)
            throw ParseError(section.line, "section [" + section.name + "] needs the key '" + key + "'");
        return *kv;
    }

    void Once(const Section& section)
    {
        // [signin], [booking] and [installation] call this; [surname], [passenger], [segment],
        // [fare], [fault] and [display] may repeat.
        if (!m_sectionsSeen.insert(section.name).second)
            throw ParseError(section.line, "section [" + section.name + "] given twice");
    }

    void SignIn(const Section& section)
    {
        Once(section);
        const KeyValue& kv = Require(section, "state");
        if (kv.value == "galileo")
            scenario.signIn = SignInState::Galileo;
        else if (kv.value == "apollo")
            scenario.signIn = SignInState::Apollo;
        else if (kv.value == "signin")
            scenario.signIn = SignInState::SignIn;
        else if (kv.value == "no-terminal")
            scenario.signIn = SignInState::NoTerminal;
        else
            throw ParseError(kv.line, "'state' must be galileo, apollo, signin or no-terminal, not '" + kv.value + "'");
        // "|" sets pipeEndsEntry; "+" is accepted and leaves it as it was.
        if (const KeyValue* endItem = Find(section, "end-item")) {
            if (endItem->value == "|")
                scenario.pipeEndsEntry = true;
            else if (endItem->value != "+")
                throw ParseError(endItem->line, "'end-item' must be + or |, not '" + endItem->value + "'");
        }
    }

    void Booking(const Section& section)
    {
        Once(section);
        // Any recloc text, empty included, is taken as given.
        if (const KeyValue* kv = Find(section, "recloc"))
            scenario.recordLocator = kv->value;
        if (const KeyValue* kv = Find(section, "open")) {
            if (kv->value != "yes" && kv->value != "no")
                throw ParseError(kv->line, "'open' must be yes or no, not '" + kv->value + "'");
            scenario.bookingOpen = kv->value == "yes";
        }
        if (const KeyValue* kv = Find(section, "unknown-locator")) {
            if (kv->value.empty())
                throw ParseError(kv->line, "'unknown-locator' needs the host's refusal text");
            scenario.unknownLocatorRefusal = kv->value;
        }
    }

    void Surname(const Section& section)
    {
        SurnameGroup group;
        group.lname = Require(section, "name").value;
        group.nameType = Get(section, "nametype");
        const KeyValue* num = Find(section, "numpsgrs");
        if (num)
            group.numPsgrs = num->value;
        // Kept in step with surnames so Finish knows which counts to fill.
        m_numPsgrsGiven.push_back(num != nullptr);
        // bookingOrder records the kind and index of each surname and passenger in file order.
        scenario.bookingOrder.push_back({BookingItem::Kind::Surname, scenario.surnames.size()});
        scenario.surnames.push_back(group);
    }

    void PassengerSection(const Section& section)
    {
        Passenger p;
        p.absNameNum = Require(section, "absnamenum").value;
        p.fname = Require(section, "fname").value;
        // psgrNum defaults to the 1-based position among all passengers; lnameNum is the 1-based
        // number of the latest surname (0 before any) and fnameNum the position within it. Surname
        // A, two passengers, surname B, one passenger give lnameNum 1, 1, 2, fnameNum 1, 2, 1 and
        // psgrNum 1, 2, 3.
        p.psgrNum = Get(section, "psgrnum", std::to_string(scenario.passengers.size() + 1));
        p.lnameNum = static_cast<int>(scenario.surnames.size());
        int inGroup = 0;
        for (const Passenger& other : scenario.passengers)
            if (other.lnameNum == p.lnameNum)
                ++inGroup;
        p.fnameNum = inGroup + 1;
        scenario.bookingOrder.push_back({BookingItem::Kind::Passenger, scenario.passengers.size()});
        scenario.passengers.push_back(p);
    }

    void Segment(const Section& section)
    {
        AirSegment s;
        s.segNum = Require(section, "segnum").value;
        s.airV = Require(section, "airv").value;
        s.fltNum = Require(section, "fltnum").value;
        s.bic = Require(section, "bic").value;
        s.dt = Require(section, "dt").value;
        s.startAirp = Require(section, "startairp").value;
        s.endAirp = Require(section, "endairp").value;
        // Only status and daychg have defaults; the other optional values stay empty, and no
        // segment value is checked for form.
        s.status = Get(section, "status", "HK");
        s.startTm = Get(section, "starttm");
        s.endTm = Get(section, "endtm");
        s.dayChg = Get(section, "daychg", "00");
        s.numPsgrs = Get(section, "numpsgrs");
        scenario.segments.push_back(s);
    }

    void Fare(const Section& section)
    {
        FareRecord f;
        f.line = section.line;
        std::string kind = Get(section, "kind", "published");
        if (kind == "published")
            f.kind = FareKind::Published;
        else if (kind == "private")
            f.kind = FareKind::Private;
        else
            throw ParseError(Find(section, "kind")->line, "'kind' must be published or private, not '" + kind + "'");
        const KeyValue& type = Require(section, "type");
        if (kTypeCodes.count(type.value) == 0)
            throw ParseError(type.line, "'type' must be one of AD, CH, IN, SC, CD, ZZ, not '" + type.value + "'");
        f.type = type.value;
        f.carrier = Get(section, "carrier");
        f.pseudo = Get(section, "pseudo");
        f.account = Get(section, "account");
        // Pseudo city and account belong only to private fares.
        if (f.kind == FareKind::Published && (!f.pseudo.empty() || !f.account.empty()))
            throw ParseError(section.line, "a published fare has no pseudo city or account");
        if (const KeyValue* kv = Find(section, "contract")) {
            if (kv->value != "C" && kv->value != "P" && !kv->value.empty())
                throw ParseError(kv->line, "'contract' must be C or P, not '" + kv->value + "'");
            f.contract = kv->value;
        }
        if (const KeyValue* kv = Find(section, "modifier")) {
            if (kv->value.size() != 4 || (kv->value[0] != '*' && kv->value[0] != ':'))
                throw ParseError(kv->line, "'modifier' must be *XXX or :XXX (a currency), not '" + kv->value + "'");
            f.modifier = kv->value;
        }
        f.currency = Require(section, "currency").value;
        // decimals is read before any amount, since the fare and taxes are scaled by it; when
        // absent, FareRecord's own default stands.
        if (const KeyValue* kv = Find(section, "decimals"))
            f.decimals = ParseDecimals(*kv);
        const KeyValue& fare = Require(section, "fare");
        f.fare = ParseAmount(fare, fare.value, f.decimals);
        for (const KeyValue& kv : section.values) {
            if (kv.key != "tax")
                continue;
            std::istringstream in(kv.value);
            TaxItem tax;
            std::string amount, rest;
            // Exactly two tokens, the first two characters long: "HK 120" with 2 decimals gives
            // code HK and 12000; a third token fails.
            if (!(in >> tax.country >> amount) || (in >> rest) || tax.country.size() != 2)
                throw ParseError(kv.line, "'tax' needs a two-letter tax code and an amount, e.g. 'tax = HK 120', not '"
                                              + kv.value + "'");
            tax.amount = ParseAmount(kv, amount, f.decimals);
            f.taxes.push_back(tax);
            // Checked after each tax, so the fare fails as soon as its Total() reaches 10^(12 +
            // decimals) minor units.
            if (!WithinAmountRange(f.Total(), f.decimals))
                throw ParseError(kv.line, "the fare and its taxes come to more than "
                                              + std::to_string(kMaxIntegerDigits) + " digits before the point");
        }
        // base-currency turns on the equivalent display; base-fare is then required and scaled by
        // base-decimals.
        if (const KeyValue* kv = Find(section, "base-currency")) {
            f.hasEquivalent = true;
            f.baseCurrency = kv->value;
            if (const KeyValue* places = Find(section, "base-decimals"))
                f.baseDecimals = ParseDecimals(*places);
            const KeyValue& base = Require(section, "base-fare");
            f.baseFare = ParseAmount(base, base.value, f.baseDecimals);
        } else if (Find(section, "base-fare") || Find(section, "base-decimals")) {
            throw ParseError(section.line, "'base-fare' and 'base-decimals' need 'base-currency'");
        }
        f.construction = Get(section, "construction");
        f.fic = Get(section, "fic");
        // fic.N keys fill segmentFic by segment number; when two keys name the same number, such
        // as fic.2 and fic.02, the later one wins.
        for (const KeyValue& kv : section.values)
            if (kv.key.rfind("fic.", 0) == 0)
                f.segmentFic[std::stoi(kv.key.substr(4))] = kv.value;
        f.lastTicketDate = Get(section, "last-ticket-date");
        f.endorsement = Get(section, "endorsement");
        scenario.fares.push_back(f);
    }

    void FaultSection(const Section& section)
    {
        Fault fault;
        fault.line = section.line;
        fault.entryExact = Get(section, "entry");
        fault.entryPrefix = Get(section, "entry-prefix");
        fault.entryPattern = Get(section, "entry-match");
        if (const KeyValue* kv = Find(section, "entry-number"))
            fault.entryNumber = ParseCount(*kv, 1);
        if (const KeyValue* kv = Find(section, "request")) {
            static const std::set<std::string> kinds = {"current-pnr", "fare-list", "fare-display", "any"};
            if (kinds.count(kv->value) == 0)
                throw ParseError(kv->line, "'request' must be current-pnr, fare-list, fare-display or any, not '"
                                               + kv->value + "'");
            fault.requestKind = kv->value;
        }
        if (const KeyValue* kv = Find(section, "request-number"))
            fault.requestNumber = ParseCount(*kv, 1);
        // A given entry-number or request-number is at least 1, so a value above 0 marks it
        // present; exactly one target must be set.
        int targets = (!fault.entryExact.empty()) + (!fault.entryPrefix.empty()) + (!fault.entryPattern.empty())
                      + (fault.entryNumber > 0) + (!fault.requestKind.empty()) + (fault.requestNumber > 0);
        if (targets != 1)
            throw ParseError(section.line, "a [fault] needs exactly one of entry, entry-prefix, entry-match, "
                                           "entry-number, request, request-number");
        // Reply lines are kept in order; response lines are joined with newlines into one text.
        for (const KeyValue& kv : section.values) {
            if (kv.key == "reply") {
                fault.reply.push_back(kv.value);
                fault.hasReply = true;
            } else if (kv.key == "response") {
                fault.response = fault.response ? *fault.response + "\n" + kv.value : kv.value;
            }
        }
        if (const KeyValue* kv = Find(section, "echo"))
            fault.echo = ParseYesNo(*kv);
        if (const KeyValue* kv = Find(section, "error-number")) {
            fault.errorNumber = ParseErrorNumber(*kv);
            // error-text has a default and is allowed only beside error-number.
            fault.errorText = Get(section, "error-text", "Host call failed");
        } else if (Find(section, "error-text")) {
            throw ParseError(Find(section, "error-text")->line, "'error-text' needs 'error-number'");
        }
        // Checked after error-number is read, since reached needs it and an entry target as
        // ForEntries() reports.
        if (const KeyValue* kv = Find(section, "reached")) {
            fault.reached = ParseYesNo(*kv);
            if (!fault.errorNumber || !fault.ForEntries())
                throw ParseError(kv->line, "'reached' goes with 'error-number' on an entry");
        }
        if (const KeyValue* kv = Find(section, "times"))
            fault.times = ParseCount(*kv, 1);
        // skip may be 0, unlike times, and cannot go with a target that matches one entry or
        // request by its number.
        if (const KeyValue* kv = Find(section, "skip")) {
            if (fault.entryNumber > 0 || fault.requestNumber > 0)
                throw ParseError(
                    kv->line,
                    "'skip' counts matching entries or requests; entry-number and request-number match only one");
            fault.skip = ParseCount(*kv, 0);
        }
        // Exactly one action, and it must suit the target: entry faults take reply or
        // error-number, request faults response or error-number.
        int actions = fault.hasReply + fault.errorNumber.has_value() + fault.response.has_value();
        if (actions != 1)
            throw ParseError(section.line, "a [fault] needs exactly one of reply, error-number, response");
        if (fault.ForEntries() && fault.response)
            throw ParseError(section.line,
                             "'response' replaces structured data; an entry fault takes reply or error-number");
        if (!fault.ForEntries() && fault.hasReply)
            throw ParseError(section.line,
                             "'reply' refuses a terminal entry; a request fault takes response or error-number");
        scenario.faults.push_back(fault);
    }

    void Installation(const Section& section)
    {
        Once(section);
        // CheckKeys has limited the keys to vendor-id and source-id, each once, so any key that is
        // not vendor-id sets sourceId.
        for (const KeyValue& kv : section.values) {
            if (kv.value.empty())
                throw ParseError(kv.line,
                                 "'" + kv.key + "' needs the identifier the program sends, not an empty value");
            (kv.key == "vendor-id" ? scenario.vendorId : scenario.sourceId) = kv.value;
        }
    }

    // [display] may be given again further down; its keys override the earlier ones.
    void Display(const Section& section)
    {
        // At least 4, the same floor ReplyPages applies.
        if (const KeyValue* kv = Find(section, "page-lines"))
            scenario.pageLines = ParseCount(*kv, 4);
        if (const KeyValue* kv = Find(section, "quote-date")) {
            // Only eight digits are required; a month outside 1 to 12 later makes ScreenDate show
            // the text unchanged.
            if (kv->value.size() != 8 || !IsDigits(kv->value))
                throw ParseError(kv->line, "'quote-date' needs YYYYMMDD, not '" + kv->value + "'");
            scenario.quoteDate = kv->value;
        }
        if (const KeyValue* kv = Find(section, "unique-keys")) {
            if (kv->value != "plain" && kv->value != "padded")
                throw ParseError(kv->line, "'unique-keys' must be plain or padded, not '" + kv->value + "'");
            scenario.paddedUniqueKeys = kv->value == "padded";
        }
    }
};

} // namespace

std::optional<Scenario> ParseScenario(const std::string& text, const std::string& sourceName, std::string& error)
{
    Builder builder;
    builder.scenario.name = sourceName;
    std::istringstream in(text);
    std::string raw;
    std::optional<Section> current;
    int lineNumber = 0;
    try {
        while (std::getline(in, raw)) {
            ++lineNumber;
            // Lines are trimmed first, so indented comments and headers count; a '#' after other
            // text stays part of the value.
            std::string line = Trim(raw);
            if (line.empty() || line[0] == '#')
                continue;
            if (line.front() == '[') {
                if (line.back() != ']')
                    throw ParseError(lineNumber, "a section header needs a closing ']': '" + line + "'");
                std::string name = Trim(line.substr(1, line.size() - 2));
                // The name is checked before the previous section is applied, so an unknown header
                // is reported at its own line.
                if (!Builder::KnownSection(name))
                    throw ParseError(lineNumber, "unknown section [" + name + "]");
                // A section is applied only when the next header arrives, since its keys may come
                // on any line until then.
                if (current)
                    builder.Apply(*current);
                current = Section{name, lineNumber, {}};
                continue;
            }
            // Split at the first '=', so a value may contain '='; a line like "= x" gives an empty
            // key, which CheckKeys rejects.
            size_t eq = line.find('=');
            if (eq == std::string::npos)
                throw ParseError(lineNumber, "expected 'key = value', a [section] or a # comment: '" + line + "'");
            if (!current)
                throw ParseError(lineNumber, "'" + Trim(line.substr(0, eq)) + "' comes before any [section]");
            current->values.push_back({Trim(line.substr(0, eq)), Unquote(Trim(line.substr(eq + 1))), lineNumber});
        }
        // The last section has no following header and is applied here, before Finish.
        if (current)
            builder.Apply(*current);
        builder.Finish();
    } catch (const ParseError& e) {
        error = sourceName + ": line " + std::to_string(e.line) + ": " + e.message;
        return std::nullopt;
    } catch (const std::exception& e) {
        error = sourceName + ": line " + std::to_string(lineNumber) + ": " + e.what();
        return std::nullopt;
    }
    return builder.scenario;
}

} // namespace tolvik::sim
