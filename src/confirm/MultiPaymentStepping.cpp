/*
 * Drives the multi-payment path through three entry points. MultiPrivateQuoteNext and
 * MultiPaymentConfirmBack both end in StartOver, which marks the ticked passengers "TO SET" and
 * loads the first into MultiPaymentState. MultiPaymentNext checks the slots and writes the current
 * passenger, or every ticked passenger of its type, into arrNames. It then loads the next row
 * still "TO SET" or, when none is left, cancels the held stored fares and moves to confirmation.
 * Each load rewrites the shared tax and total texts, which the next store then reads.
 */
#include "confirm/MultiPaymentStepping.h"

#include "booking/TableColumns.h"
#include "common/TextNumbers.h"
#include "confirm/MultiPaymentNumbers.h"
#include "confirm/MultiReceivableEntry.h"
#include "quote/FareQuoteRun.h"
#include "quote/PrivateFigures.h"
#include "quote/StoredFareHousekeeping.h"
#include "quote/StoredQuoteReader.h"

namespace tolvik {

namespace {

// Cancels the private and then the published stored fare. False when an "FX"
// did not reach the host (reported): that fare is still held and the handler stops.
bool CancelHeldFares(HostSession& host, QuoteState& quote)
{
    // When the private cancel fails, the published cancel is not attempted at all.
    return CancelPrivateStoredFare(host, quote) && CancelPublishedStoredFare(host, quote);
}

// Refuses, naming the passenger, when a ticked passenger has no private fare to pay for.
bool RefuseUnquotedPassenger(const Workstation& workstation, const BookingTables& booking, const NamesTabView& names)
{
    const std::optional<int> row = FirstTickedPassengerWithoutPrivateFare(booking, names);
    // No ticked passenger lacks a private fare: nothing is shown and the caller goes on.
    if (!row)
        return false;
    workstation.Message(PassengerWithoutPrivateFareMessage(booking, *row), kApplicationTitle, MessageIcon::Error);
    return true;
}

// Marks the ticked passengers "TO SET" and loads the first one with its whole
// total in slot 1: the three labels show that total as collected.
MultiPaymentStart StartOver(const Workstation& workstation, BookingTables& booking, const QuoteState& quote,
                            const NamesTabView& names, MultiPaymentState& state, const std::string& netPrice)
{
    MultiPaymentStart start;
    MarkNamesToSet(booking, names);
    // The caption is taken after marking, so it counts the passengers just set to "TO SET".
    start.nextCaption = MultiPaymentNextCaption(CountNamesToSet(booking));
    if (const std::optional<int> row = FirstRowToSet(booking)) {
        SetPassengerTotals(workstation, booking, state, *row, netPrice, quote.intPrivateDecPos);
        const std::string& currency = quote.strPublishedCurrency;
        MultiPassengerLoad load;
        load.row = *row;
        load.labels.total = TotalLabelText(currency, state.strTotalToBeCollected);
        // The collected label repeats the total text as it stands and the difference is written as
        // 0, to match slot 1 holding the whole total and slots 2 and 3 holding 0.
        load.labels.collected = "Amount Collected        :  " + currency + " " + state.strTotalToBeCollected;
        load.labels.difference = "Difference Remaining  :  " + currency + " 0";
        load.name02 = PassengerNumberLabel(booking, *row);
        load.name03 = PassengerNameLabel(booking, *row);
        start.first = load;
    }
    return start;
}

// The passenger on the screen: the first row whose name number is the whole
// part of the number in the passenger frame.
std::optional<int> CurrentPassengerRow(const BookingTables& booking, const std::string& name02)
{
    const std::optional<double> shown = ParseNumber(name02);
    if (!shown)
        return std::nullopt;
    // Only the whole part of the shown number is matched: shown "3" finds the first row, from row
    // 2 on, whose absolute name number parses to exactly 3. A non-number gives nullopt, and then
    // nothing is stored.
    const double wanted = static_cast<double>(WholePart(*shown));
    for (int row = 2; row <= booking.arrNames.RowCount(); ++row) {
        const std::optional<double> number = ParseNumber(booking.arrNames.at(names_col::kAbsNameNum, row));
        if (number && *number == wanted)
            return row;
    }
    return std::nullopt;
}

// The rows one Next stores: the current passenger, or with apply-all every
// ticked passenger whose type code starts like the current one's.
std::vector<int> RowsToStore(const BookingTables& booking, const NamesTabView& names, int current, bool applyAll)
{
    if (!applyAll)
        return {current};
    // Passenger row r maps to Names list row r - 1 and so to names.rows[r - 2]; row 3, for
    // example, reads rows[1]. Rows outside the list have no type (nullopt).
    auto typeOf = [&names](int row) -> std::optional<std::string> {
        const size_t listRow = static_cast<size_t>(row - 1);
        if (listRow < 1 || listRow > names.rows.size())
            return std::nullopt;
        // Only the first two characters of the passenger code are compared; a shorter code is
        // compared whole.
        return names.rows[listRow - 1].passengerCode.substr(0, 2);
    };
    const std::optional<std::string> type = typeOf(current);
    std::vector<int> rows;
    // The current row is included only when it is itself ticked; rows are checked in order from 2
    // up to the table's row count.
    for (int row = 2; row <= booking.arrNames.RowCount(); ++row)
        if (TickedOnNamesTab(names, row) && typeOf(row) == type)
            rows.push_back(row);
    return rows;
}

void StorePassenger(const Workstation& workstation, BookingTables& booking, const QuoteState& quote,
                    const MultiPaymentState& state, const MultiPaymentView& view, int row)
{
    TextTable& names = booking.arrNames;
    // The entry is built from strTotalToBeCollected and the slots as they stand, so every row
    // stored under apply-all gets the current passenger's total and slots.
    names.at(names_col::kReceivable, row) = BuildReceivableEntry(state.strTotalToBeCollected,
                                                                 quote.strPublishedCurrency, view,
                                                                 quote.intPrivateDecPos, workstation.decimalSeparator);
    // Each stored slot overwrites the IF column, so the last stored slot's IF wins. The ASF column
    // is written only by credit-card slots, again with the last one winning, and is left as it was
    // when no stored slot pays by card.
    for (const PaymentSlotView& slot : view.paymentSlots) {
        if (!SlotIsStored(slot))
            continue;
        names.at(names_col::kIf, row) = Trim(slot.ifValue);
        if (FormAtMultiListPosition(slot.formOfPay) == FormOfPayment::CreditCard)
            names.at(names_col::kAsf, row) = Trim(slot.asf);
    }
    names.at(names_col::kMultiCd, row) = Trim(view.cd);
    names.at(names_col::kMultiVc, row) = Trim(view.vc);
    names.at(names_col::kMultiNetPrice, row) = Trim(view.net);
}

MultiPaymentStart Refused()
{
    MultiPaymentStart start;
    start.refused = true;
    return start;
}

std::string PublishedQuoteText(const QuoteState& quote)
{
    // The text is a heading and a blank line, followed by each stored line ending in CR LF.
    std::string text = "Published Fare Quote Screen \r\n\r\n";
    for (const std::string& line : quote.arrPublishedQuoteLines)
        text += line + "\r\n";
    return text;
}

} // namespace

MultiPaymentStart MultiPrivateQuoteNext(QuoteWork work, const AgentChoices& choices, MultiPaymentState& state)
{
    if (!ReadPrivateFiguresOfTicked(work, choices))
        return Refused();
    if (!CancelHeldFares(work.host, work.quote))
        return Refused();
    // Reached only once the private figures were read and both held fares cancelled.
    ReadPublishedStoredQuote(work, choices);
    // The net price is passed as "0", so SetPassengerTotals makes the first passenger's total its
    // tax amount alone.
    return StartOver(work.host, work.booking, work.quote, choices.names, state, "0");
}

MultiPaymentStart MultiPaymentConfirmBack(const Workstation& workstation, BookingTables& booking,
                                          const QuoteState& quote, const NamesTabView& names, MultiPaymentState& state,
                                          const std::string& netPrice)
{
    // Nothing is read from or cancelled on the host here; only the unquoted-passenger check can
    // refuse.
    if (RefuseUnquotedPassenger(workstation, booking, names))
        return Refused();
    return StartOver(workstation, booking, quote, names, state, netPrice);
}

MultiPaymentNextResult MultiPaymentNext(QuoteWork work, const NamesTabView& names, MultiPaymentState& state,
                                        const MultiPaymentView& view)
{
    using Outcome = MultiPaymentNextResult::Outcome;
    MultiPaymentNextResult result;
    // The first refusal returns with outcome Refused and nothing stored: slot contents are checked
    // first, then passengers without a private fare.
    if (const std::optional<PaymentRefusal> refusal = CheckPaymentSlots(view, work.quote.strPublishedCurrency,
                                                                        work.host.decimalSeparator)) {
        work.host.Message(refusal->text, kApplicationTitle, refusal->icon);
        return result;
    }
    if (RefuseUnquotedPassenger(work.host, work.booking, names))
        return result;

    // When the frame's number matches no row, nothing is stored, but the next row still "TO SET"
    // is loaded all the same.
    if (const std::optional<int> current = CurrentPassengerRow(work.booking, view.name02))
        for (int row : RowsToStore(work.booking, names, *current, view.applyAll))
            StorePassenger(work.host, work.booking, work.quote, state, view, row);

    result.nextCaption = MultiPaymentNextCaption(CountNamesToSet(work.booking));
    if (const std::optional<int> row = FirstRowToSet(work.booking)) {
        // The net price box on the screen goes into the new passenger's total.
        SetPassengerTotals(work.host, work.booking, state, *row, view.net, work.quote.intPrivateDecPos);
        result.outcome = Outcome::NextPassenger;
        result.next.row = *row;
        // The collected and difference labels come from the slot amounts still on the screen,
        // measured against the total just set for the new passenger.
        result.next.labels = LabelsAfterAmount(state, view.Amounts(), work.quote.strPublishedCurrency,
                                               work.quote.intPrivateDecPos, work.host.decimalSeparator);
        result.next.name02 = PassengerNumberLabel(work.booking, *row);
        result.next.name03 = PassengerNameLabel(work.booking, *row);
        return result;
    }

    // The held fares are cancelled only when no row is left "TO SET"; a failed cancel returns
    // outcome Refused.
    if (!CancelHeldFares(work.host, work.quote))
        return result; // the passengers stay stored; the next Next tries the cancelling again
    result.outcome = Outcome::Confirmation;
    // publishedQuoteText stays nullopt when no published quote was read.
    if (work.quote.isPublishedQuoteRead)
        result.publishedQuoteText = PublishedQuoteText(work.quote);
    return result;
}

} // namespace tolvik
