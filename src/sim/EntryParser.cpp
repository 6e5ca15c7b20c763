#include "sim/EntryParser.h"

#include "sim/HostTexts.h"

#include <algorithm>
#include <cctype>

namespace tolvik::sim {

namespace {

// compare clamps to the text's length, so a text shorter than the prefix simply does not match.
bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool IsDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
bool IsUpper(char c)
{
    // Only ASCII capitals count, so lowercase letters fail every IsAlnum check below.
    return c >= 'A' && c <= 'Z';
}
bool IsAlnum(char c)
{
    return IsDigit(c) || IsUpper(c);
}

// Reads 1 to 3 digits at `pos`; advances `pos`.
std::optional<int> ReadNumber(const std::string& text, size_t& pos)
{
    size_t start = pos;
    // Reads up to a fourth digit so that longer runs fail: "12" gives 12 with pos after it, while
    // "1234" gives nullopt with pos already moved past four digits.
    while (pos < text.size() && IsDigit(text[pos]) && pos - start < 4)
        ++pos;
    if (pos == start || pos - start > 3)
        return std::nullopt;
    return std::stoi(text.substr(start, pos - start));
}

// Reads a run of characters up to (not including) any of `stops`.
std::string ReadUntil(const std::string& text, size_t& pos, const std::string& stops)
{
    size_t start = pos;
    // Reads to the end when no stop character occurs; callers check for an empty result
    // themselves.
    while (pos < text.size() && stops.find(text[pos]) == std::string::npos)
        ++pos;
    return text.substr(start, pos - start);
}

// Holds a reference to the entry text, so the parser must not outlive the string it was given;
// m_pos is the single cursor every reader advances.
class FareQuoteParser {
public:
    explicit FareQuoteParser(const std::string& entry) : m_text(entry) {}

    std::variant<FareQuoteEntry, std::string> Parse()
    {
        FareQuoteEntry q;
        // A "P" right after "FQ" begins the passenger list, as in "FQP1.2*CH".
        m_pos = 2; // "FQ"
        if (Peek('P')) {
            ++m_pos;
            if (!NameList(q))
                return std::string(kInvalidFormat);
        }
        bool carrier = false, pricing = false, segments = false;
        while (m_pos < m_text.size()) {
            if (Peek('/') && m_pos + 1 < m_text.size() && (m_text[m_pos + 1] == '*' || m_text[m_pos + 1] == ':')) {
                // the currency modifier comes last
                std::string code = m_text.substr(m_pos + 2);
                if (code.size() != 3 || !std::all_of(code.begin(), code.end(), IsUpper))
                    return std::string(kInvalidFormat);
                q.currencyModifier = m_text.substr(m_pos + 1);
                m_pos = m_text.size();
            } else if (PeekText("/C")) {
                // Carrier, segment list and pricing may each appear once; a second occurrence is
                // refused.
                if (carrier)
                    return std::string(kInvalidFormat);
                carrier = true;
                m_pos += 2;
                // The carrier runs up to the next "/", "-" or ":", so "/CAA-ACME" gives "AA" and
                // leaves "-ACME" for the pricing part.
                q.carrier = ReadUntil(m_text, m_pos, "/-:");
                if (q.carrier.size() != 2 || !IsAlnum(q.carrier[0]) || !IsAlnum(q.carrier[1]))
                    return std::string(kInvalidFormat);
            } else if (PeekText("/S")) {
                if (segments)
                    return std::string(kInvalidFormat);
                segments = true;
                m_pos += 2;
                if (!SegmentList(q))
                    return std::string(kInvalidFormat);
            } else if (Peek('-') || Peek(':')) {
                if (pricing)
                    return std::string(kInvalidFormat);
                pricing = true;
                if (!Pricing(q))
                    return std::string(kInvalidFormat);
            } else {
                // Any other character at the cursor is refused, including text left over after a
                // part.
                return std::string(kInvalidFormat);
            }
        }
        return q;
    }

private:
    const std::string& m_text;
    size_t m_pos = 0;

    bool Peek(char c) const { return m_pos < m_text.size() && m_text[m_pos] == c; }
    bool PeekText(const char* t) const { return m_text.compare(m_pos, std::char_traits<char>::length(t), t) == 0; }

    bool NameList(FareQuoteEntry& q)
    {
        // Fills q.names with one item per number of a range, each carrying the type and suffix
        // given after "*". For example, "1-3*CH" gives names 1, 2 and 3, all typed CH.
        q.allNames = false;
        do {
            // Every item after the first starts with the "." that ended the previous one; the
            // first item always adds at least one name.
            if (!q.names.empty())
                ++m_pos; // the "."
            std::optional<int> first = ReadNumber(m_text, m_pos);
            if (!first || *first == 0)
                return false;
            int last = *first;
            if (Peek('-')) {
                // a range "1-3"; a "-" not followed by a digit starts the pricing part
                size_t save = m_pos++;
                std::optional<int> to = ReadNumber(m_text, m_pos);
                if (!to) {
                    m_pos = save;
                } else if (*to < *first) {
                    return false;
                } else {
                    last = *to;
                }
            }
            NameItem item;
            if (Peek('*')) {
                ++m_pos;
                if (m_pos + 2 > m_text.size() || !IsUpper(m_text[m_pos]) || !IsUpper(m_text[m_pos + 1]))
                    return false;
                item.type = m_text.substr(m_pos, 2);
                m_pos += 2;
                std::string digits;
                while (m_pos < m_text.size() && IsDigit(m_text[m_pos]))
                    digits += m_text[m_pos++];
                // Digits after the type are allowed only for SC, and at most two: "*SC65" passes,
                // while "*AD1" and "*SC123" fail.
                if (!digits.empty() && (item.type != "SC" || digits.size() > 2))
                    return false;
                item.suffix = digits;
            }
            for (int n = *first; n <= last; ++n) {
                item.absNameNum = n;
                q.names.push_back(item);
            }
        } while (Peek('.'));
        return true;
    }

    bool SegmentList(FareQuoteEntry& q)
    {
        q.allSegments = false;
        do {
            if (!q.segments.empty())
                ++m_pos;
            std::optional<int> first = ReadNumber(m_text, m_pos);
            if (!first || *first == 0)
                return false;
            int last = *first;
            // Unlike the name list, a "-" here must be followed by an equal or higher number, so
            // "/S1-" is refused rather than rewound.
            if (Peek('-')) {
                ++m_pos;
                std::optional<int> to = ReadNumber(m_text, m_pos);
                if (!to || *to < *first)
                    return false;
                last = *to;
            }
            SegmentItem item;
            if (Peek('@')) {
                ++m_pos;
                // The basis runs to the next "." or "/" and must be 1 to 15 capitals or digits.
                // One basis applies to every segment of a range: "2-3@YOW" gives segments 2 and 3,
                // both with basis YOW.
                item.fic = ReadUntil(m_text, m_pos, "./");
                if (item.fic.empty() || item.fic.size() > 15 || !std::all_of(item.fic.begin(), item.fic.end(), IsAlnum))
                    return false;
            }
            for (int n = *first; n <= last; ++n) {
                item.segNum = n;
                q.segments.push_back(item);
            }
        } while (Peek('.'));
        return true;
    }

    bool Contract(FareQuoteEntry& q, bool privateForm)
    {
        // Reads the optional ":" suffix. ":C" or ":P" sets the contract and private pricing. ":N"
        // selects published pricing, but is refused in the private form. A bare ":" also sets
        // private pricing. Afterwards only the end of the entry or a "/" may follow.
        if (!Peek(':'))
            return true;
        ++m_pos;
        if (Peek('C') || Peek('P')) {
            q.contract = std::string(1, m_text[m_pos++]);
        } else if (Peek('N')) {
            if (privateForm)
                return false; // a private fare search cannot ask for published fares
            ++m_pos;
            q.pricing = PricingKind::Published;
            return true;
        }
        q.pricing = PricingKind::Private;
        return m_pos == m_text.size() || Peek('/');
    }

    bool Pricing(FareQuoteEntry& q)
    {
        // A leading ":" goes straight to Contract. Otherwise the "-" forms are "-PRI*pseudo",
        // "-account" and "-account*pseudo", each optionally followed by the ":" suffix; all of
        // them set private pricing.
        if (Peek(':'))
            return Contract(q, false);
        ++m_pos; // "-"
        q.pricing = PricingKind::Private;
        if (PeekText("PRI*")) {
            m_pos += 4;
        } else {
            // The account text itself is not checked beyond being non-empty; it ends at "*", ":"
            // or "/".
            q.account = ReadUntil(m_text, m_pos, "*:/");
            if (q.account.empty())
                return false;
            if (!Peek('*'))
                return Contract(q, true);
            ++m_pos;
        }
        q.pseudo = ReadUntil(m_text, m_pos, ":/");
        // The pseudo must be 1 to 4 capitals or digits.
        if (q.pseudo.empty() || q.pseudo.size() > 4 || !std::all_of(q.pseudo.begin(), q.pseudo.end(), IsAlnum))
            return false;
        return Contract(q, true);
    }
};

} // namespace

EntryKind ClassifyEntry(const std::string& entry)
{
    // Tests run in order, so prefix families come before the seven-character retrieve form:
    // "*FF1234" is classed as a stored fare display, not a retrieve. OP/W*, MD, ER, XI, FBF and
    // FBFALL must match the whole entry.
    if (entry == "OP/W*")
        return EntryKind::WorkAreas;
    if (StartsWith(entry, "FQ"))
        return EntryKind::FareQuote;
    if (StartsWith(entry, "*FF"))
        return EntryKind::StoredFareDisplay;
    if (entry == "MD")
        return EntryKind::MoveDown;
    if (StartsWith(entry, "FX"))
        return EntryKind::FareCancel;
    if (StartsWith(entry, "TMU"))
        return EntryKind::TicketModifiers;
    if (StartsWith(entry, "*MR"))
        return EntryKind::Receivable;
    if (StartsWith(entry, "*FB"))
        return EntryKind::FareBuildOpen;
    if (StartsWith(entry, "FBU"))
        return EntryKind::FareBuildUpdate;
    if (entry == "FBF" || entry == "FBFALL")
        return EntryKind::FareBuildFile;
    if (StartsWith(entry, "R."))
        return EntryKind::ReceivedFrom;
    if (entry == "ER")
        return EntryKind::EndTransaction;
    if (StartsWith(entry, "NP."))
        return EntryKind::Notepad;
    if (entry == "XI")
        return EntryKind::CancelItinerary;
    // Exactly "*" plus six capitals or digits qualifies, so a lowercase locator falls through to
    // Unknown.
    if (entry.size() == 7 && entry[0] == '*' && std::all_of(entry.begin() + 1, entry.end(), IsAlnum))
        return EntryKind::RetrieveBooking;
    return EntryKind::Unknown;
}

std::vector<std::string> SplitAtEndItems(const std::string& line)
{
    // A line without "+" yields itself as one entry. "R.SMITH+ER" yields "R.SMITH" and "ER", and
    // "NP.X+FBUA+B" yields "NP.X" and "FBUA+B". An empty line yields one empty entry, and a
    // trailing "+" adds a trailing empty entry.
    std::vector<std::string> entries;
    for (size_t start = 0;;) {
        // An entry that begins "FBU" takes "+" as the separator of its items and runs to the end of the line.
        const bool fareBuild = line.compare(start, 3, "FBU") == 0;
        const size_t end = fareBuild ? std::string::npos : line.find('+', start);
        entries.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return entries;
        start = end + 1;
    }
}

std::optional<int> FareNumberAfter(const std::string& entry, size_t prefixLength)
{
    // Needs 1 to 4 characters after the prefix, all digits. With prefix length 3, "*FF12" gives
    // 12, while "*FF" and "*FF12345" give nullopt; four digits keep std::stoi in range.
    if (entry.size() <= prefixLength || entry.size() > prefixLength + 4)
        return std::nullopt;
    std::string digits = entry.substr(prefixLength);
    if (!std::all_of(digits.begin(), digits.end(), IsDigit))
        return std::nullopt;
    return std::stoi(digits);
}

std::optional<TicketModifierEntry> ParseTicketModifiers(const std::string& entry)
{
    // Reads 1 to 3 digits after "TMU" and keeps everything after them untouched: "TMU2FMR" gives
    // fare 2 with modifiers "FMR". No digits, or four of them, give nullopt.
    size_t pos = 3;
    std::optional<int> number = ReadNumber(entry, pos);
    if (!number)
        return std::nullopt;
    return TicketModifierEntry{*number, entry.substr(pos)};
}

std::variant<FareQuoteEntry, std::string> ParseFareQuote(const std::string& entry)
{
    if (!StartsWith(entry, "FQ"))
        return std::string(kInvalidFormat);
    return FareQuoteParser(entry).Parse();
}

bool WildcardMatch(const std::string& pattern, const std::string& text)
{
    // iterative match with backtracking to the latest '%'
    size_t p = 0, t = 0, starP = std::string::npos, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '%') {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Trailing '%' characters match an empty rest, so "AB%" matches "AB".
    while (p < pattern.size() && pattern[p] == '%')
        ++p;
    return p == pattern.size();
}

} // namespace tolvik::sim
