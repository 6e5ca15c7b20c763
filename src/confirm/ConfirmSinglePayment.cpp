#include "confirm/ConfirmSinglePayment.h"

#include "booking/TableColumns.h"
#include "common/TextNumbers.h"
#include "confirm/TicketModifierEntry.h"
#include "host/HostConnection.h"
#include "quote/AgentEntryTexts.h"
#include "quote/FareQuoteRun.h"
#include "quote/StoredFareHousekeeping.h"
#include "quote/StoredQuoteReader.h"

#include <vector>

namespace tolvik {

namespace {

bool Ticked(int16_t value)
{
    return value == 1;
}

// The endorsement lines, trimmed, when the endorsement is ticked and holds text.
bool EndorsementLines(const QuoteTabView& quote, std::string& line1, std::string& line2)
{
    const EndorsementView& endorsement = quote.ticketModifiers.endorsement;
    if (!Ticked(endorsement.checked))
        return false;
    line1 = Trim(endorsement.line1);
    line2 = Trim(endorsement.line2);
    return !line1.empty() || !line2.empty();
}

std::vector<int32_t> RunFareNumbers(const PassengerTypeQuoteList& list)
{
    std::vector<int32_t> numbers;
    for (int32_t i = 1; i <= list.UsableCount(); ++i)
        numbers.push_back(list.arrItems[static_cast<size_t>(i)].lngFareNum);
    return numbers;
}

std::string PassengerName(const AgencyAPI& api, int row)
{
    return api.arrNames.at(names_col::kFirstName, row) + "," + api.arrNames.at(names_col::kLastName, row);
}

// Every ticked passenger must carry a net fare and a published fare that are
// numbers, or the entries built from them would be half-built.
bool FiguresComplete(const AgencyAPI& api, const NamesTabView& names)
{
    for (int row = 2; row <= api.arrNames.RowCount(); ++row) {
        const size_t position = static_cast<size_t>(row - 1);
        if (position > names.rows.size() || !names.rows[position - 1].ticked)
            continue;
        if (!IsNumeric(api.arrNames.at(names_col::kNetFare, row), api.decimalSeparator)) {
            api.Message("The net fare of " + PassengerName(api, row)
                            + " is not a number: please enter the net prices again. Nothing was sent.",
                        kApplicationTitle, MessageIcon::Error);
            return false;
        }
        // Both were put back by this click's published read when it failed.
        if (!IsNumeric(api.arrNames.at(names_col::kPublishedFare, row)) || Trim(api.strPublishedCurrency).empty()) {
            api.Message("The published fare of " + PassengerName(api, row)
                            + " could not be read: nothing was sent. Please quote again.",
                        kApplicationTitle, MessageIcon::Error);
            return false;
        }
    }
    return true;
}

// Refuses, with its message, when a text the confirmation writes would break its entry.
bool RefuseConfirmationTexts(const AgencyAPI& api, const SingleConfirmChoices& choices)
{
    std::vector<AgentText> texts = ConfirmationTexts(choices.names, choices.flights, choices.quote);
    for (AgentText& text : SinglePaymentTexts(choices.payment))
        texts.push_back(std::move(text));
    return RefuseForbiddenTexts(api, texts);
}

void CancelRun(AgencyAPI& api, const PassengerTypeQuoteList& list)
{
    CancelRunFares(api, RunFareNumbers(list));
}

// Phase A for one record: quote, take its fare number, update its modifiers.
// False when the run must stop (reported, nothing cancelled yet).
bool StoreAndModify(AgencyAPI& api, const SingleConfirmChoices& choices, PassengerTypeQuote& record)
{
    SendTerminalCommand(api, record.strQuoteCommand);
    if (!ReplyIsFareQuote(api)) {
        ShowCommandError(api, "Failed private fare quote");
        return false;
    }
    const std::optional<int32_t> fareNum = TakeStoredFareNumber(api, record.strQuoteCommand);
    if (!fareNum)
        return false;
    record.lngFareNum = *fareNum;

    SendNetRemittanceUpdate(api, choices.quote, record.lngFareNum);
    SendTerminalCommand(api, SingleTicketModifierEntry(api, choices, record));
    if (!ReplyContainsText(api, kTicketModifiersUpdated)) {
        ShowCommandError(api, "Failed to confirm private fare to air line");
        return false;
    }
    return true;
}

// Sends an entry whose failure counts as "not accepted": the host error
// message is shown and false returned instead of propagating.
bool SendCounted(AgencyAPI& api, const std::string& entry)
{
    try {
        SendTerminalCommand(api, entry);
        return true;
    } catch (const HostCallError& error) {
        api.Message(DescribeHostCallError(error));
        return false;
    }
}

// Phase B for one record: fare build update, endorsement clearing, filing.
bool BuildAndFile(AgencyAPI& api, const SingleConfirmChoices& choices, const PassengerTypeQuote& record)
{
    const std::string n = std::to_string(record.lngFareNum);
    SendTerminalCommand(api, "*FB" + n);

    FareBuildFigures figures;
    figures.publishedCurrency = api.strPublishedCurrency;
    figures.publishedFare = record.dblPublishedFare;
    figures.publishedDecPos = api.intPublishedDecPos;
    figures.baseCurrency = record.strBaseCurrency;
    figures.baseFare = record.dblBaseFare;
    figures.baseDecPos = api.intPublishedBaseDecPos;
    figures.fareConstruction = record.strFareConstruction;
    figures.fareBasisList = BuildSegmentFareBasisList(api, record.segmentList);

    bool latestSent = SendCounted(api, FareBuildUpdateEntry(figures, api.identity.EndItem));
    const bool fareBuildAccepted = latestSent && ReplyHasTextOnAnyLine(api, kDataAccepted);

    if (Ticked(choices.quote.forceClearEndorsement))
        latestSent = SendCounted(api, EndorsementClearingEntry(choices.quote));

    bool filingAccepted = false;
    if (latestSent && ReplyHasTextOnAnyLine(api, kDataAccepted))
        filingAccepted = SendCounted(api, record.strPsgrType.compare(0, 2, "IN") == 0 ? "FBF" : "FBFALL");

    if (fareBuildAccepted && filingAccepted)
        return true;
    ShowCommandError(api, "Error");
    return false;
}

} // namespace

std::string FormOfPaymentPiece(const SinglePaymentView& payment)
{
    const std::optional<FormOfPayment> form = FormAtSingleListPosition(payment.formOfPay);
    if (!form)
        return {};
    const std::string piece = RowOf(*form).ticketModifier;
    if (form == FormOfPayment::CreditCard)
        return piece + Trim(payment.cardNo);
    if (form == FormOfPayment::Miscellaneous)
        return piece + Trim(payment.additionInfo);
    return piece;
}

std::string SingleTicketModifierEntry(const AgencyAPI& api, const SingleConfirmChoices& choices,
                                      const PassengerTypeQuote& record)
{
    const QuoteTabView& quote = choices.quote;
    const TicketModifiersView& modifiers = quote.ticketModifiers;
    TicketModifierEntry entry(record.lngFareNum, FormOfPaymentPiece(choices.payment));

    if (const std::string rate = Trim(modifiers.commission.text); Ticked(modifiers.commission.checked) && !rate.empty())
        entry.Commission(rate);
    entry.NetFare(api.strPrivateCurrency, record.dblFare, api.intPrivateDecPos);

    std::string line1, line2;
    if (!Ticked(quote.forceClearEndorsement) && EndorsementLines(quote, line1, line2))
        entry.Endorsement(line1, line2);
    if (Ticked(modifiers.nr.checked))
        entry.NetRemit();
    if (const std::string cd = Trim(modifiers.cd.text); Ticked(modifiers.cd.checked) && !cd.empty())
        entry.Cd(cd);
    if (const std::string vc = Trim(modifiers.vc.text); Ticked(modifiers.vc.checked) && !vc.empty())
        entry.Vc(vc);
    if (Ticked(quote.ticketModEtpt)) {
        if (quote.et)
            entry.Electronic();
        else if (quote.pt)
            entry.Paper();
    }
    if (const std::string asf = Trim(record.strAsf); !asf.empty())
        entry.Asf(asf);
    if (const std::string amount = Trim(record.strIf); !amount.empty())
        entry.If(amount);
    return entry.Text();
}

std::string EndorsementClearingEntry(const QuoteTabView& quote)
{
    std::string entry = "FBUFAREEB/";
    std::string line1, line2;
    if (EndorsementLines(quote, line1, line2))
        entry += line1 + line2;
    return entry;
}

ConfirmOutcome ConfirmSinglePaymentClick(AgencyAPI& api, const SingleConfirmChoices& choices)
{
    if (RefuseConfirmationTexts(api, choices))
        return ConfirmOutcome::Failed;
    ReadPublishedStoredQuote(api, choices);
    if (!CancelPrivateStoredFare(api))
        return ConfirmOutcome::Failed;
    return ConfirmSinglePayment(api, choices);
}

ConfirmOutcome ConfirmSinglePayment(AgencyAPI& api, const SingleConfirmChoices& choices)
{
    if (RefuseConfirmationTexts(api, choices))
        return ConfirmOutcome::Failed;
    PassengerTypeQuoteList list = GetConfirmTypeQuotes(api, choices);
    if (!FiguresComplete(api, choices.names))
        return ConfirmOutcome::Failed;

    try {
        if (!ReadSegmentFareInfo(api, choices, list))
            return ConfirmOutcome::Failed;
        if (!CancelPublishedStoredFare(api))
            return ConfirmOutcome::Failed;
    } catch (const HostCallError& error) {
        api.Message(DescribeHostCallError(error));
        return ConfirmOutcome::Failed;
    }

    if (list.UsableCount() == 0) {
        api.Message(kFareQuoteCancelled, "Error", MessageIcon::Error);
        return ConfirmOutcome::Failed;
    }

    // From here on every fare stored is the run's own: whatever ends the run
    // early cancels them all before it returns.
    try {
        for (int32_t i = 1; i <= list.UsableCount(); ++i) {
            if (!StoreAndModify(api, choices, list.arrItems[static_cast<size_t>(i)])) {
                CancelRun(api, list);
                return ConfirmOutcome::Failed;
            }
        }
        for (int32_t i = 1; i <= list.UsableCount(); ++i) {
            if (!BuildAndFile(api, choices, list.arrItems[static_cast<size_t>(i)])) {
                CancelRun(api, list);
                api.Message(kFareQuoteCancelled, "Error", MessageIcon::Error);
                return ConfirmOutcome::Failed;
            }
        }
        if (!EndBooking(api, choices.quote.receivedFrom)) {
            ShowCommandError(api, "Failed End Booking");
            CancelRun(api, list);
            return ConfirmOutcome::Failed;
        }
    } catch (const HostCallError& error) {
        api.Message(DescribeHostCallError(error));
        CancelRun(api, list);
        return ConfirmOutcome::Failed;
    }

    api.Message(kAllDataAccepted);
    const MessageAnswer answer = api.Message("Exit Program?", kApplicationTitle, MessageIcon::None,
                                             MessageButtons::YesNo);
    return answer == MessageAnswer::Yes ? ConfirmOutcome::Exit : ConfirmOutcome::Continue;
}

} // namespace tolvik
