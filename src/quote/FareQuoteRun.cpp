#include "quote/FareQuoteRun.h"

#include "common/TextNumbers.h"
#include "common/XmlDom.h"
#include "host/HostConnection.h"
#include "quote/AgentEntryTexts.h"
#include "quote/FareQuoteCommand.h"
#include "quote/QuoteSide.h"
#include "quote/QuoteSupport.h"

#include <optional>

namespace tolvik {

using namespace quote_detail;

namespace {

constexpr const char* kCarriageReturnMarker = "<CARRIAGE_RETURN/>";
// A host that keeps answering "MD" with yet another continued page must not hold the tool forever.
constexpr int kMaxDisplayPages = 100;

// How a side's run differs: the title of its error box, and whether it keeps the Nett choices.
struct QuoteRunKind {
    const char* errorTitle;
    bool takesNett;
};

constexpr QuoteRunKind kPrivateRun{"Failed Private Fare Quote", true};
constexpr QuoteRunKind kPublishedRun{"Failed Published Fare Quote", false};

std::vector<std::string> ReadDisplayLines(ITerminalObject& terminal)
{
    const int count = terminal.GetLineCount();
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(RemoveAll(terminal.GetLine(static_cast<int16_t>(i)), kCarriageReturnMarker));
    return lines;
}

bool EndsWithContinuation(const std::vector<std::string>& lines)
{
    return !lines.empty() && !lines.back().empty() && lines.back()[0] == ')';
}

// Follows the continued pages of a stored-fare display: each new page replaces
// the ")" line, starting after the line that repeats the stored second-to-last line.
void FollowDisplayPages(HostSession& host, std::vector<std::string>& lines)
{
    for (int page = 0; page < kMaxDisplayPages && EndsWithContinuation(lines); ++page) {
        SendTerminalCommand(host, "MD");
        const std::vector<std::string> next = ReadDisplayLines(Terminal(host));
        size_t from = 0;
        if (lines.size() >= 2) {
            const std::string& overlap = lines[lines.size() - 2];
            for (size_t i = 0; i < next.size(); ++i) {
                if (next[i] == overlap) {
                    from = i + 1;
                    break;
                }
            }
        }
        lines.pop_back();
        lines.insert(lines.end(), next.begin() + static_cast<std::ptrdiff_t>(from), next.end());
    }
}

bool ReplyIsQuote(ITerminalObject& terminal)
{
    if (terminal.GetLineCount() < 2)
        return false;
    return terminal.GetLine(1).compare(0, 7, "   PSGR") == 0;
}

// The largest FareNum of the stored-fare list, 0 when there is none; nullopt when
// the response was not XML (reported only when `report`). A failed request
// propagates as HostCallError.
std::optional<int32_t> LatestStoredFareNumber(const HostSession& host, bool report)
{
    const std::string response = XmlChannel(host).SubmitRequest(
        "<AgencyPNRBFDisplay_7_0><FareRedisplayMods><DisplayAction><Action>I</Action></DisplayAction>"
        "</FareRedisplayMods></AgencyPNRBFDisplay_7_0>",
        host.strApplicationHeader);
    XmlDocument doc;
    if (!doc.LoadXml(response)) {
        if (report)
            host.Message(kDomError);
        return std::nullopt;
    }
    int32_t latest = 0;
    for (pugi::xml_node fareNum : ElementsByTagName(doc.Document(), "FareNum")) {
        const std::optional<int64_t> whole = WholeNumberOf(ElementText(fareNum));
        if (!whole || *whole <= latest)
            continue;
        if (const std::optional<int32_t> nearest = NearestInt32(ElementText(fareNum)))
            latest = *nearest;
    }
    return latest;
}

// One attempt at the number of a fare just stored: nullopt when the request
// failed, did not load or named no fare. Failures are reported only when `report`.
std::optional<int32_t> TryStoredFareNumber(const HostSession& host, bool report)
{
    try {
        const std::optional<int32_t> latest = LatestStoredFareNumber(host, report);
        if (latest && *latest > 0)
            return latest;
    } catch (const HostCallError& error) {
        if (report)
            ReportHostCallError(host, error);
    }
    return std::nullopt;
}

// `mayRenewSession`: nothing of a run is held, so the quote entry may renew a
// web-service session that ended meanwhile (reopening the booking on it).
std::string RunQuote(QuoteWork work, const AgentChoices& choices, const QuoteSide& side, const QuoteRunKind& kind,
                     bool mayRenewSession = false)
{
    if (RefuseForbiddenTexts(work.host, FareQuoteTexts(choices.names, choices.flights, choices.quote)))
        return "FAIL";
    // A builder that refused (nothing ticked) has said so; the entry it left
    // behind belongs to an earlier selection and is not sent.
    if (FormatFareQuoteCommand(work.host, work.booking, work.quote, choices, side.quoteType, "").empty())
        return "FAIL";
    try {
        if (mayRenewSession)
            AllowSessionRenewal(work.host, work.booking.strRecordLocator);
        SendTerminalCommand(work.host, side.command);
        if (!ReplyIsQuote(Terminal(work.host))) {
            ShowCommandError(work.host, kind.errorTitle);
            return "FAIL";
        }
        const std::optional<int32_t> fareNum = TakeStoredFareNumber(work.host, side.command);
        if (!fareNum)
            return "FAIL";
        side.fareNum = std::to_string(*fareNum);
        SendTerminalCommand(work.host, "*FF" + side.fareNum);
        Terminal(work.host).FetchText();

        std::vector<std::string>& lines = side.lines;
        lines.clear();
        side.isRead = false;
        lines = ReadDisplayLines(Terminal(work.host));
        side.isRead = !lines.empty();
        FollowDisplayPages(work.host, lines);
    } catch (const HostCallError& error) {
        ReportHostCallError(work.host, error);
        return "FAIL";
    }
    if (kind.takesNett) {
        const QuoteTabView& quote = choices.quote;
        work.quote.strNettVc = Trim(quote.nettVc);
        work.quote.strNettAi = Trim(quote.nettAi);
    }
    return "OK";
}

bool CancelStoredFare(HostSession& host, std::string& fareNum)
{
    if (IsFareNumUnusable(fareNum))
        return true;
    try {
        SendTerminalCommand(host, "FX" + Trim(fareNum));
    } catch (const HostCallError& error) {
        // The entry never reached the host: the fare is still stored, keep its number.
        ReportHostCallError(host, error);
        return false;
    }
    fareNum = kUnknown;
    return true;
}

size_t CharacterCount(const std::string& text)
{
    size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

} // namespace

std::string RunPrivateQuote(QuoteWork work, const AgentChoices& choices)
{
    return RunQuote(work, choices, PrivateSide(work.quote), kPrivateRun);
}

std::string RunPublishedQuote(QuoteWork work, const AgentChoices& choices)
{
    return RunQuote(work, choices, PublishedSide(work.quote), kPublishedRun);
}

std::string GetLatestStoredFareNum(const HostSession& host)
{
    try {
        const std::optional<int32_t> latest = LatestStoredFareNumber(host, true);
        return latest ? " " + std::to_string(*latest) : std::string();
    } catch (const HostCallError& error) {
        ReportHostCallError(host, error);
        return {};
    }
}

std::optional<int32_t> TakeStoredFareNumber(const HostSession& host, const std::string& entry)
{
    // The first failure is only retried; the second is reported before the warning.
    if (const std::optional<int32_t> fareNum = TryStoredFareNumber(host, false))
        return fareNum;
    if (const std::optional<int32_t> fareNum = TryStoredFareNumber(host, true))
        return fareNum;
    host.Message("The host stored a fare for " + entry
                 + " but its number could not be read. That stored fare may remain in the booking: "
                   "please check the booking's stored fares.");
    return std::nullopt;
}

bool CancelPrivateStoredFare(HostSession& host, QuoteState& quote)
{
    return CancelStoredFare(host, quote.strPrivateFareNum);
}

bool CancelPublishedStoredFare(HostSession& host, QuoteState& quote)
{
    return CancelStoredFare(host, quote.strPublishedFareNum);
}

std::string FaresLeftStoredMessage(const std::vector<std::string>& fareNums)
{
    if (fareNums.empty())
        return {};
    std::string numbers;
    for (size_t i = 0; i < fareNums.size(); ++i)
        numbers += (i == 0 ? "" : i + 1 == fareNums.size() ? " and " : ", ") + Trim(fareNums[i]);
    const bool one = fareNums.size() == 1;
    return (one ? "Stored fare " : "Stored fares ") + numbers + (one ? " was" : " were")
           + " not cancelled and may remain in the booking: please check the booking's stored fares.";
}

void CancelStoredFaresAtShutDown(HostSession& host, QuoteState& quote)
{
    std::vector<std::string> left;
    for (std::string* fareNum : {&quote.strPrivateFareNum, &quote.strPublishedFareNum})
        if (!CancelStoredFare(host, *fareNum))
            left.push_back(*fareNum);
    if (!left.empty())
        host.Message(FaresLeftStoredMessage(left));
}

StartToQuoteResult StartToQuote(QuoteWork work, const AgentChoices& choices)
{
    StartToQuoteResult result;
    const QuoteTabView& quote = choices.quote;
    std::vector<AgentText> texts = FareQuoteTexts(choices.names, choices.flights, quote);
    for (AgentText& text : NettRemittanceTexts(quote))
        texts.push_back(std::move(text));
    if (RefuseForbiddenTexts(work.host, texts))
        return result;
    if (quote.nett01) {
        const std::string ai = Trim(quote.nettAi), vc = Trim(quote.nettVc);
        if (ai.empty()) {
            work.host.Message("Please fill in AI data");
            return result;
        }
        if (CharacterCount(ai) + CharacterCount(vc) > 14) {
            work.host.Message("AI and VC string is longer than 14 charachters");
            return result;
        }
    }
    if (FormatFareQuoteCommand(work.host, work.booking, work.quote, choices, "Private", "").empty())
        return result;

    const NamesTabView& names = choices.names;
    if (names.fmrYes)
        result.screen = StartToQuoteResult::Screen::MultiPrivateQuote;
    else if (names.fmrNo)
        result.screen = StartToQuoteResult::Screen::SinglePrivateQuote;
    else {
        work.host.Message("Please select FMR.");
        return result;
    }

    // With no stored fare of the tool held and no confirmation left half done,
    // the quote is the first entry of a new run: the one place after the
    // start-up where an ended web-service session may be renewed.
    const bool nothingHeld = IsFareNumUnusable(work.quote.strPrivateFareNum)
                             && IsFareNumUnusable(work.quote.strPublishedFareNum)
                             && work.quote.arrCompletedReceivables.empty();
    // A fare that could not be cancelled is still in the booking under the number
    // held for it: quoting anew would overwrite that number and lose the fare.
    if (!CancelPrivateStoredFare(work.host, work.quote) || !CancelPublishedStoredFare(work.host, work.quote)) {
        result.screen = StartToQuoteResult::Screen::None;
        return result;
    }
    if (RunQuote(work, choices, PrivateSide(work.quote), kPrivateRun, nothingHeld) != "OK") {
        result.nextEnabled = false;
        result.setText = true;
        result.text = "No information available.";
        return result;
    }
    result.nextEnabled = true;
    if (work.quote.isPrivateQuoteRead) {
        result.setText = true;
        result.text = "Private Fare Quote Screen\r\n\r\n";
        for (const std::string& line : work.quote.arrPrivateQuoteLines)
            result.text += line + "\r\n";
    }
    return result;
}

} // namespace tolvik
