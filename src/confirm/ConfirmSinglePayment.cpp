/*
 * Runs the single-payment confirmation. The click first refuses forbidden texts, reads the
 * published stored quote and cancels the private stored fare. ConfirmSinglePayment then checks
 * every ticked passenger's figures, reads the segment fare info and cancels the published stored
 * fare. After that it makes two passes over the usable passenger-type records: StoreAndModify
 * quotes and stores each private fare, then BuildAndFile rebuilds and files each one, and the
 * booking is ended. The fare numbers that the first pass writes into the records are the state
 * shared by all later steps, and any failure inside the run cancels every one of them above zero.
 */
#include "confirm/ConfirmSinglePayment.h"

#include "booking/TableColumns.h"
#include "common/TextNumbers.h"
#include "confirm/TicketModifierEntry.h"
#include "host/HostConnection.h"
#include "quote/AgentEntryTexts.h"
#include "quote/FareQuoteRun.h"
#include "quote/PrivateFigures.h"
#include "quote/StoredFareHousekeeping.h"
#include "quote/StoredQuoteReader.h"

#include <vector>

namespace tolvik {

namespace {

bool Ticked(int16_t value)
{
    // Only the value 1 counts as ticked; 0 or any other value is unticked.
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
    // When the endorsement is ticked, both outputs are overwritten even if they trim to empty and
    // false is returned; when it is unticked they keep the caller's values.
    return !line1.empty() || !line2.empty();
}

std::vector<int32_t> RunFareNumbers(const PassengerTypeQuoteList& list)
{
    std::vector<int32_t> numbers;
    // Items are 1-based: slot 0 is never read, so arrItems must hold at least UsableCount()+1
    // entries.
    for (int32_t i = 1; i <= list.UsableCount(); ++i)
        numbers.push_back(list.arrItems[static_cast<size_t>(i)].lngFareNum);
    return numbers;
}

std::vector<std::string> FareNumberTexts(const std::vector<int32_t>& numbers)
{
    std::vector<std::string> texts;
    for (int32_t number : numbers)
        if (number > 0)
            texts.push_back(std::to_string(number));
    return texts;
}

std::string PassengerName(const BookingTables& booking, int row)
{
    // Joined as "first,last" with no space, unlike PassengerNameLabel's ", ".
    return booking.arrNames.at(names_col::kFirstName, row) + "," + booking.arrNames.at(names_col::kLastName, row);
}

// Every ticked passenger must carry a net fare, private figures and a
// published fare that are numbers, and both quotes a currency, or the entries
// built from them would be half-built ("/NF" without its currency).
bool FiguresComplete(const Workstation& workstation, const BookingTables& booking, const QuoteState& quote,
                     const NamesTabView& names)
{
    // The first failing passenger and check stops the loop with its message, before anything is
    // sent to the host.
    for (int row = 2; row <= booking.arrNames.RowCount(); ++row) {
        const size_t position = static_cast<size_t>(row - 1);
        // Booking row r maps to names.rows[r-2], e.g. row 2 → position 1 → rows[0]; rows past the
        // end of the names list are treated as unticked.
        if (position > names.rows.size() || !names.rows[position - 1].ticked)
            continue;
        // The net price is checked against the workstation's decimal separator, while the
        // published fare below uses IsNumeric's default.
        if (!IsNumeric(booking.arrNames.at(names_col::kNetFare, row), workstation.decimalSeparator)) {
            workstation.Message("The net fare of " + PassengerName(booking, row)
                                    + " is not a number: please enter the net prices again. Nothing was sent.",
                                kApplicationTitle, MessageIcon::Error);
            return false;
        }
        if (!HasPrivateFigures(booking, quote, row)) {
            workstation.Message("The private fare of " + PassengerName(booking, row)
                                    + " could not be read: nothing was sent. Please quote again.",
                                kApplicationTitle, MessageIcon::Error);
            return false;
        }
        // Both were put back by this click's published read when it failed.
        if (!IsNumeric(booking.arrNames.at(names_col::kPublishedFare, row))
            || Trim(quote.strPublishedCurrency).empty()) {
            workstation.Message("The published fare of " + PassengerName(booking, row)
                                    + " could not be read: nothing was sent. Please quote again.",
                                kApplicationTitle, MessageIcon::Error);
            return false;
        }
    }
    return true;
}

// Refuses, with its message, when a text the confirmation writes would break its entry.
bool RefuseConfirmationTexts(const Workstation& workstation, const SingleConfirmChoices& choices)
{
    // The tab texts and the payment screen's texts are judged together, so a refusal in either
    // blocks the whole confirmation.
    std::vector<AgentText> texts = ConfirmationTexts(choices.names, choices.flights, choices.quote);
    for (AgentText& text : SinglePaymentTexts(choices.payment))
        texts.push_back(std::move(text));
    return RefuseForbiddenTexts(workstation, texts);
}

void CancelRun(HostSession& host, const PassengerTypeQuoteList& list)
{
    // The result of CancelRunFares is ignored here because each failed cancel has already been
    // reported on its own.
    CancelRunFares(host, RunFareNumbers(list));
}

// Phase A for one record: quote, take its fare number, update its modifiers.
// False when the run must stop (reported, nothing cancelled yet).
bool StoreAndModify(HostSession& host, const QuoteState& quote, const SingleConfirmChoices& choices,
                    PassengerTypeQuote& record)
{
    SendTerminalCommand(host, record.strQuoteCommand);
    // ReplyIsFareQuote reads the reply to the quote command just sent, so no other entry may come
    // between them.
    if (!ReplyIsFareQuote(host)) {
        ShowCommandError(host, "Failed private fare quote");
        return false;
    }
    const std::optional<int32_t> fareNum = TakeStoredFareNumber(host, record.strQuoteCommand);
    if (!fareNum)
        return false;
    // The number is stored before the modifiers are updated, so a modifier failure below still has
    // this fare cancelled by the caller's CancelRun.
    record.lngFareNum = *fareNum;

    // Replies to the net remittance entries are not judged; only the TMU entry sent next is
    // checked for "TICKET MODIFIERS UPDATED".
    SendNetRemittanceUpdate(host, quote, choices.quote, record.lngFareNum);
    SendTerminalCommand(host, SingleTicketModifierEntry(quote, choices, record));
    if (!ReplyContainsText(host, kTicketModifiersUpdated)) {
        ShowCommandError(host, "Failed to confirm private fare to air line");
        return false;
    }
    return true;
}

// Sends an entry whose failure counts as "not accepted": the host error
// message is shown and false returned instead of propagating.
bool SendCounted(HostSession& host, const std::string& entry)
{
    try {
        SendTerminalCommand(host, entry);
        return true;
    } catch (const HostCallError& error) {
        host.Message(DescribeHostCallError(error));
        return false;
    }
}

// Phase B for one record: fare build update, endorsement clearing, filing.
bool BuildAndFile(HostSession& host, const BookingTables& booking, const QuoteState& quote,
                  const SingleConfirmChoices& choices, const PassengerTypeQuote& record)
{
    const std::string n = std::to_string(record.lngFareNum);
    // Its reply is not judged; the fare build update below is the first entry whose reply counts.
    SendTerminalCommand(host, "*FB" + n);

    FareBuildFigures figures;
    figures.publishedCurrency = quote.strPublishedCurrency;
    figures.publishedFare = record.dblPublishedFare;
    figures.publishedDecPos = quote.intPublishedDecPos;
    figures.baseCurrency = record.strBaseCurrency;
    figures.baseFare = record.dblBaseFare;
    figures.baseDecPos = quote.intPublishedBaseDecPos;
    figures.fareConstruction = record.strFareConstruction;
    figures.fareBasisList = BuildSegmentFareBasisList(host, booking, record.segmentList);

    // fareBuildAccepted needs both a send that did not throw and "DATA ACCEPTED" on some line of
    // the reply.
    bool latestSent = SendCounted(host, FareBuildUpdateEntry(figures, host.identity.EndItem));
    const bool fareBuildAccepted = latestSent && ReplyHasTextOnAnyLine(host, kDataAccepted);

    // When clearing is forced, latestSent is overwritten, so filing then depends on the clearing
    // entry's reply instead of the fare build's.
    if (Ticked(choices.quote.forceClearEndorsement))
        latestSent = SendCounted(host, EndorsementClearingEntry(choices.quote));

    bool filingAccepted = false;
    if (latestSent && ReplyHasTextOnAnyLine(host, kDataAccepted))
        filingAccepted = SendCounted(host, record.strPsgrType.compare(0, 2, "IN") == 0 ? "FBF" : "FBFALL");

    // Example: the fare build is accepted but the clearing is rejected, so no filing is sent and
    // false is returned. The caller then cancels every fare of the run.
    if (fareBuildAccepted && filingAccepted)
        return true;
    ShowCommandError(host, "Error");
    return false;
}

} // namespace

std::string FormOfPaymentPiece(const SinglePaymentView& payment)
{
    const std::optional<FormOfPayment> form = FormAtSingleListPosition(payment.formOfPay);
    // A drop-down position outside 0..5, including -1, gives an empty piece.
    if (!form)
        return {};
    const std::string piece = RowOf(*form).ticketModifier;
    // Example: a credit card with number " 4111 " gives "F4111"; a cheque gives just "FCK".
    if (form == FormOfPayment::CreditCard)
        return piece + Trim(payment.cardNo);
    if (form == FormOfPayment::Miscellaneous)
        return piece + Trim(payment.additionInfo);
    return piece;
}

std::string SingleTicketModifierEntry(const QuoteState& quote, const SingleConfirmChoices& choices,
                                      const PassengerTypeQuote& record)
{
    const QuoteTabView& quoteTab = choices.quote;
    const TicketModifiersView& modifiers = quoteTab.ticketModifiers;
    TicketModifierEntry entry(record.lngFareNum, FormOfPaymentPiece(choices.payment));

    // The commission is added only when it is ticked and its text is non-empty after trimming.
    if (const std::string rate = Trim(modifiers.commission.text); Ticked(modifiers.commission.checked) && !rate.empty())
        entry.Commission(rate);
    // The net fare is always added, in the private currency to the private decimal places.
    entry.NetFare(quote.strPrivateCurrency, record.dblFare, quote.intPrivateDecPos);

    std::string line1, line2;
    // When clearing is forced, the endorsement is left out here, because BuildAndFile sends the
    // endorsement lines in EndorsementClearingEntry instead.
    if (!Ticked(quoteTab.forceClearEndorsement) && EndorsementLines(quoteTab, line1, line2))
        entry.Endorsement(line1, line2);
    if (Ticked(modifiers.nr.checked))
        entry.NetRemit();
    if (const std::string cd = Trim(modifiers.cd.text); Ticked(modifiers.cd.checked) && !cd.empty())
        entry.Cd(cd);
    if (const std::string vc = Trim(modifiers.vc.text); Ticked(modifiers.vc.checked) && !vc.empty())
        entry.Vc(vc);
    if (Ticked(quoteTab.ticketModEtpt)) {
        // ET wins when both are set; when ticketModEtpt is ticked and neither is set, nothing is
        // added.
        if (quoteTab.et)
            entry.Electronic();
        else if (quoteTab.pt)
            entry.Paper();
    }
    // ASF and IF come from the passenger-type record, not from the tab, and are omitted when
    // blank.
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
    // With the endorsement unticked or blank, the entry is just "FBUFAREEB/". The two lines are
    // joined without a separator.
    if (EndorsementLines(quote, line1, line2))
        entry += line1 + line2;
    return entry;
}

ConfirmOutcome ConfirmSinglePaymentClick(QuoteWork work, const SingleConfirmChoices& choices)
{
    // Refusing first keeps a refused click from reaching the host at all; ConfirmSinglePayment
    // checks again because it can also be called on its own.
    if (RefuseConfirmationTexts(work.host, choices))
        return ConfirmOutcome::Failed;
    ReadPublishedStoredQuote(work, choices);
    // The private stored fare must be gone before the run quotes and stores its own private fares;
    // a failed cancel stops here.
    if (!CancelPrivateStoredFare(work.host, work.quote))
        return ConfirmOutcome::Failed;
    return ConfirmSinglePayment(work, choices);
}

ConfirmOutcome ConfirmSinglePayment(QuoteWork work, const SingleConfirmChoices& choices)
{
    if (RefuseConfirmationTexts(work.host, choices))
        return ConfirmOutcome::Failed;
    PassengerTypeQuoteList list = GetConfirmTypeQuotes(work.host, work.booking, work.quote, choices);
    // The list is built before the figures check, and a refusal here sends nothing further.
    if (!FiguresComplete(work.host, work.booking, work.quote, choices.names))
        return ConfirmOutcome::Failed;

    try {
        if (!ReadSegmentFareInfo(work, choices, list))
            return ConfirmOutcome::Failed;
        if (!CancelPublishedStoredFare(work.host, work.quote))
            return ConfirmOutcome::Failed;
    } catch (const HostCallError& error) {
        work.host.Message(DescribeHostCallError(error));
        return ConfirmOutcome::Failed;
    }

    // Zero usable records means there is nothing to confirm, even though the published stored fare
    // was already cancelled above.
    if (list.UsableCount() == 0) {
        work.host.Message(kFareQuoteCancelled, "Error", MessageIcon::Error);
        return ConfirmOutcome::Failed;
    }

    // From here on every fare stored is the run's own: whatever ends the run
    // early cancels them all before it returns.
    try {
        // All fares are stored and modified before any is rebuilt, so a failure in this pass
        // cancels only the records whose numbers are already above zero.
        for (int32_t i = 1; i <= list.UsableCount(); ++i) {
            if (!StoreAndModify(work.host, work.quote, choices, list.arrItems[static_cast<size_t>(i)])) {
                CancelRun(work.host, list);
                return ConfirmOutcome::Failed;
            }
        }
        for (int32_t i = 1; i <= list.UsableCount(); ++i) {
            if (!BuildAndFile(work.host, work.booking, work.quote, choices, list.arrItems[static_cast<size_t>(i)])) {
                CancelRun(work.host, list);
                work.host.Message(kFareQuoteCancelled, "Error", MessageIcon::Error);
                return ConfirmOutcome::Failed;
            }
        }
        // The fare numbers go as text only for the message telling the agent which fares were left
        // stored.
        const BookingEnd end = EndBookingHolding(work.host, choices.quote.receivedFrom,
                                                 FareNumberTexts(RunFareNumbers(list)));
        if (end == BookingEnd::Uncertain)
            return ConfirmOutcome::Failed; // the booking may be ended with the fares filed: none is cancelled
        if (end == BookingEnd::NotEnded) {
            // The fare guarantee warning never came, so the booking is still open and the run's
            // fares are cancelled.
            ShowCommandError(work.host, "Failed End Booking");
            CancelRun(work.host, list);
            return ConfirmOutcome::Failed;
        }
    } catch (const HostCallError& error) {
        work.host.Message(DescribeHostCallError(error));
        CancelRun(work.host, list);
        return ConfirmOutcome::Failed;
    }

    work.host.Message(kAllDataAccepted);
    const MessageAnswer answer = work.host.Message("Exit Program?", kApplicationTitle, MessageIcon::None,
                                                   MessageButtons::YesNo);
    // On success, Yes closes the window and No brings the Names tab forward.
    return answer == MessageAnswer::Yes ? ConfirmOutcome::Exit : ConfirmOutcome::Continue;
}

} // namespace tolvik
