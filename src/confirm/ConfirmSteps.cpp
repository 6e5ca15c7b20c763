#include "confirm/ConfirmSteps.h"

#include "common/TextNumbers.h"
#include "host/HostConnection.h"

#include <algorithm>
#include <cctype>

namespace tolvik {

void SendNetRemittanceUpdate(AgencyAPI& api, const QuoteTabView& quote, int32_t fareNum)
{
    const std::string tmu = "TMU" + std::to_string(fareNum);
    if (quote.nett01) {
        SendTerminalCommand(api, tmu + "TC@");
        if (!api.strNettAi.empty()) {
            SendTerminalCommand(api, tmu + "AI-" + api.strNettAi);
            if (!api.strNettVc.empty())
                SendTerminalCommand(api, tmu + "VC-" + api.strNettVc);
        }
    } else if (quote.nett02) {
        const std::string tourCode = Trim(quote.nettTc);
        if (!tourCode.empty())
            SendTerminalCommand(api, tmu + "TC" + tourCode);
    }
}

std::string FareBuildUpdateEntry(const FareBuildFigures& figures, const std::string& endItem)
{
    std::string equivalent;
    if (!figures.baseCurrency.empty() && figures.baseCurrency != "UNKNOWN" && figures.baseFare > 0)
        equivalent = "/" + figures.baseCurrency + AmountText(figures.baseFare, figures.baseDecPos, '.') + endItem
                     + "EQ";
    return "FBUFARE" + equivalent + "/" + figures.publishedCurrency
           + AmountText(figures.publishedFare, figures.publishedDecPos, '.') + endItem + "TTL/" + endItem + "FC/"
           + figures.fareConstruction + figures.fareBasisList;
}

bool EndBooking(AgencyAPI& api, const std::string& receivedFrom)
{
    const std::string name = Trim(receivedFrom);
    SendTerminalCommand(api, "R." + (name.empty() ? std::string("P") : name) + api.identity.EndItem + "ER");
    if (!ReplyContainsText(api, kFareGuaranteeWarning))
        return false;
    SendTerminalCommand(api, "ER");
    return true;
}

bool ReplyHasTextOnAnyLine(const AgencyAPI& api, const std::string& text)
{
    TerminalReply reply;
    CopyReplyLines(Terminal(api), reply);
    const std::string wanted = ToUpper(text);
    return std::any_of(reply.arrLines.begin(), reply.arrLines.end(),
                       [&](const std::string& line) { return ToUpper(line).find(wanted) != std::string::npos; });
}

bool ReplyIsFareQuote(const AgencyAPI& api)
{
    ITerminalObject& terminal = Terminal(api);
    if (terminal.GetLineCount() < 2)
        return false;
    return terminal.GetLine(1).compare(0, 7, "   PSGR") == 0;
}

bool CancelRunFares(AgencyAPI& api, const std::vector<int32_t>& fareNums)
{
    bool allSent = true;
    for (int32_t fareNum : fareNums) {
        if (fareNum <= 0)
            continue;
        try {
            SendTerminalCommand(api, "FX" + std::to_string(fareNum));
        } catch (const HostCallError& error) {
            api.Message(DescribeHostCallError(error));
            allSent = false;
        }
    }
    return allSent;
}

} // namespace tolvik
