/*
 * Builds and sends the host entries shared by both confirmations and judges the host's replies.
 * Every send goes through SendTerminalCommand, and a failed one throws HostCallError. Only
 * EndBookingHolding and CancelRunFares catch it, each reporting which fares were left stored. The
 * reply checks read the terminal's current reply, so each one must run right after the entry it
 * judges.
 */
#include "confirm/ConfirmSteps.h"

#include "common/TextNumbers.h"
#include "host/HostConnection.h"
#include "quote/FareQuoteRun.h"

#include <algorithm>
#include <cctype>

namespace tolvik {

void SendNetRemittanceUpdate(HostSession& host, const QuoteState& quote, const QuoteTabView& quoteTab, int32_t fareNum)
{
    const std::string tmu = "TMU" + std::to_string(fareNum);
    // nett01 takes precedence over nett02. VC is sent only when AI was, e.g. fare 3 with AI "X"
    // and no VC gives "TMU3TC@" then "TMU3AI-X".
    if (quoteTab.nett01) {
        SendTerminalCommand(host, tmu + "TC@");
        if (!quote.strNettAi.empty()) {
            SendTerminalCommand(host, tmu + "AI-" + quote.strNettAi);
            if (!quote.strNettVc.empty())
                SendTerminalCommand(host, tmu + "VC-" + quote.strNettVc);
        }
    } else if (quoteTab.nett02) {
        const std::string tourCode = Trim(quoteTab.nettTc);
        if (!tourCode.empty())
            SendTerminalCommand(host, tmu + "TC" + tourCode);
    }
}

std::string FareBuildUpdateEntry(const FareBuildFigures& figures, const std::string& endItem)
{
    std::string equivalent;
    // The equivalent part is added only for a known base currency with a fare above zero;
    // otherwise the entry begins "FBUFARE/" followed by the published currency.
    if (!figures.baseCurrency.empty() && figures.baseCurrency != "UNKNOWN" && figures.baseFare > 0)
        equivalent = "/" + figures.baseCurrency + AmountText(figures.baseFare, figures.baseDecPos, '.') + endItem
                     + "EQ";
    return "FBUFARE" + equivalent + "/" + figures.publishedCurrency
           + AmountText(figures.publishedFare, figures.publishedDecPos, '.') + endItem + "TTL/" + endItem + "FC/"
           + figures.fareConstruction + figures.fareBasisList;
}

bool EndBooking(HostSession& host, const std::string& receivedFrom)
{
    const std::string name = Trim(receivedFrom);
    // A blank received-from is sent as "P", e.g. "R.P" + end item + "ER".
    SendTerminalCommand(host, "R." + (name.empty() ? std::string("P") : name) + host.identity.EndItem + "ER");
    // Without the warning no second "ER" is sent and false is returned.
    if (!ReplyContainsText(host, kFareGuaranteeWarning))
        return false;
    SendTerminalCommand(host, "ER");
    return true;
}

BookingEnd EndBookingHolding(HostSession& host, const std::string& receivedFrom,
                             const std::vector<std::string>& fareNums)
{
    try {
        return EndBooking(host, receivedFrom) ? BookingEnd::Ended : BookingEnd::NotEnded;
    } catch (const HostCallError& error) {
        // A failure that surely never reached the host propagates, so the caller can cancel the
        // fares knowing the booking was not ended.
        if (!error.mayHaveReachedHost())
            throw;
        host.Message(DescribeHostCallError(error) + "\r\n\r\n" + FaresLeftStoredMessage(fareNums));
        return BookingEnd::Uncertain;
    }
}

bool ReplyHasTextOnAnyLine(const HostSession& host, const std::string& text)
{
    TerminalReply reply;
    CopyReplyLines(Terminal(host), reply);
    // Both sides are upper-cased, so "data accepted" matches "DATA ACCEPTED".
    const std::string wanted = ToUpper(text);
    return std::any_of(reply.arrLines.begin(), reply.arrLines.end(),
                       [&](const std::string& line) { return ToUpper(line).find(wanted) != std::string::npos; });
}

bool ReplyIsFareQuote(const HostSession& host)
{
    ITerminalObject& terminal = Terminal(host);
    if (terminal.GetLineCount() < 2)
        return false;
    // Line index 1 is the reply's second line; exactly seven characters are compared.
    return terminal.GetLine(1).compare(0, 7, "   PSGR") == 0;
}

bool CancelRunFares(HostSession& host, const std::vector<int32_t>& fareNums)
{
    bool allSent = true;
    for (int32_t fareNum : fareNums) {
        // Numbers of zero or below are skipped.
        if (fareNum <= 0)
            continue;
        try {
            SendTerminalCommand(host, "FX" + std::to_string(fareNum));
        } catch (const HostCallError& error) {
            // One failed cancel is reported and the loop goes on, so every later fare is still
            // tried.
            host.Message(DescribeHostCallError(error) + "\r\n\r\n" + FaresLeftStoredMessage({std::to_string(fareNum)}));
            allSent = false;
        }
    }
    return allSent;
}

} // namespace tolvik
