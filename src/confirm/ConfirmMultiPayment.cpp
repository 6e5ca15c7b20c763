/*
 * Confirms a private fare for several passengers, each with its own forms of payment, against the
 * host. ConfirmMultiPaymentClick cancels any earlier stored fares and hands on to
 * ConfirmMultiPayment, which refuses forbidden texts and passengers not ready, then runs
 * MultiConfirmRun. For each passenger the run quotes, stores and updates a fare, ends the booking,
 * adds the receivable and then the notepad remarks. QuoteState's maps of completed receivables and
 * unsent remarks carry progress from one press of Confirm to the next, and the free functions
 * build the entries and remarks the run sends.
 */
#include "confirm/ConfirmMultiPayment.h"

#include "booking/TableColumns.h"
#include "common/TextNumbers.h"
#include "confirm/MultiPassengers.h"
#include "confirm/MultiPaymentNumbers.h"
#include "confirm/TicketModifierEntry.h"
#include "host/HostConnection.h"
#include "host/Logging.h"
#include "quote/AgentEntryTexts.h"
#include "quote/FareQuoteCommand.h"
#include "quote/FareQuoteRun.h"
#include "quote/PrivateFigures.h"
#include "quote/StoredFareHousekeeping.h"

#include <utility>
#include <vector>

namespace tolvik {

namespace {

constexpr const char* kFailedQuote = "Failed private fare quote";
constexpr const char* kFailedConfirm = "Failed to confirm private fare to air line";
constexpr const char* kFailedEndBooking = "Failed End Booking";
constexpr const char* kQuitQuestion = "Quit?\r\n\r\n Yes - Close program\r\n No  - Continue next fare quote";
// Remark texts are cut to this many characters before NP. is put in front of each.
constexpr size_t kRemarkLength = 80;

// The text cut into pieces of at most `length` characters, a character never split.
std::vector<std::string> Chunks(const std::string& text, size_t length)
{
    std::vector<std::string> chunks;
    std::string chunk;
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character: they join the chunk but are not
        // counted, so a cut only happens before a leading byte. With length 2, 'aéb' gives 'aé'
        // and 'b', and empty text gives no chunks.
        const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
        if (!continuation && characters == length) {
            chunks.push_back(chunk);
            chunk.clear();
            characters = 0;
        }
        if (!continuation)
            ++characters;
        chunk += text[i];
    }
    if (!chunk.empty())
        chunks.push_back(chunk);
    return chunks;
}

std::string ReceivedFromEntry(const QuoteTabView& quote, const std::string& endItem)
{
    const std::string name = Trim(quote.receivedFrom);
    // A blank received-from name becomes P; a name such as SMITH gives R.SMITH, then the end item,
    // then ER.
    return "R." + (name.empty() ? std::string("P") : name) + endItem + "ER";
}

FareBuildFigures FiguresOf(const BookingTables& booking, const QuoteState& quote, int row,
                           const std::string& fareBasisList)
{
    const TextTable& names = booking.arrNames;
    FareBuildFigures figures;
    figures.publishedCurrency = quote.strPublishedCurrency;
    // Fare cells are read with '.', whatever the workstation separator, and a cell that is not a
    // number counts as 0.
    figures.publishedFare = NumberOrZero(names.at(names_col::kPublishedFare, row));
    figures.publishedDecPos = quote.intPublishedDecPos;
    figures.baseCurrency = names.at(names_col::kBaseCurrency, row);
    figures.baseFare = NumberOrZero(names.at(names_col::kBaseFare, row));
    figures.baseDecPos = quote.intPublishedBaseDecPos;
    figures.fareConstruction = names.at(names_col::kFareConstruction, row);
    figures.fareBasisList = fareBasisList;
    return figures;
}

// One run of the confirmation: the fares it stored, and the end it takes.
//
// The host has no entry that takes a receivable or a notepad remark back, and
// cancelling a fare leaves both in the booking. So a passenger whose
// receivable the host has taken is complete and stays so: a later refusal
// cancels only the fares of passengers not yet complete, and a Confirm pressed
// again passes over the passengers an earlier one completed. Each passenger
// thus keeps one fare with one receivable and one set of remarks, and no
// receivable is left on a cancelled fare.
class MultiConfirmRun {
public:
    MultiConfirmRun(QuoteWork work, const AgentChoices& choices) : m_work(work), m_choices(choices) {}

    ConfirmOutcome Run()
    {
        const std::string segments = MultiSegmentList(m_work.booking, m_choices.flights);
        const std::string fareBasisList = BuildTicketingFareBasisList(m_work.host, m_work.booking, m_choices.flights);
        // Passengers are read from row 2 of arrNames onward. A row completed by an earlier Confirm
        // is visited even when unticked, so its remaining remarks still go out.
        for (int row = 2; row <= m_work.booking.arrNames.RowCount(); ++row) {
            const bool completed = m_work.quote.arrCompletedReceivables.contains(row);
            if (!completed && !TickedOnNamesTab(m_choices.names, row))
                continue;
            try {
                if (completed)
                    SendUnsentAfterReceivable(row); // ticked or not: its receivable is in the booking
                else if (!ConfirmPassenger(row, segments, fareBasisList))
                    return Failed();
            } catch (const HostCallError& error) {
                m_work.host.Message(DescribeHostCallError(error));
                return Failed();
            }
        }
        // Only a run that gets through every row clears both maps, so the next Confirm starts with
        // no passenger complete.
        m_work.quote.arrCompletedReceivables.clear();
        m_work.quote.arrUnsentAfterReceivable.clear();
        m_work.host.Message(kAllDataAccepted);
        const MessageAnswer answer = m_work.host.Message(kQuitQuestion, kApplicationTitle, MessageIcon::None,
                                                         MessageButtons::YesNo);
        // Yes closes the program, and No leaves the tool open for the next fare quote.
        return answer == MessageAnswer::Yes ? ConfirmOutcome::Exit : ConfirmOutcome::Continue;
    }

private:
    // False after a refusal, which has been shown.
    bool ConfirmPassenger(int row, const std::string& segments, const std::string& fareBasisList)
    {
        // The command is written into the row's quote-command cell through the reference before it
        // is sent.
        std::string& command = m_work.booking.arrNames.at(names_col::kQuoteCommand, row);
        command = MultiPrivateQuoteCommand(m_work.booking, m_choices.quote, row, segments);
        SendTerminalCommand(m_work.host, command);
        if (!ReplyIsFareQuote(m_work.host))
            return Refused(kFailedQuote);
        const std::optional<int32_t> fareNum = TakeStoredFareNumber(m_work.host, command);
        // A missing fare number ends the passenger without calling Refused.
        if (!fareNum)
            return false;
        // From here the fare sits in m_runList, so any later refusal, in this row or a later one,
        // cancels it in Failed.
        m_runList.push_back(*fareNum);
        const std::string n = std::to_string(*fareNum);

        // After storing, the entries go out in this order: net remittance, ticket modifiers, fare
        // build display and update, FBFALL, end of booking, then the receivable. Each reply check
        // stops the passenger through Refused.
        SendNetRemittanceUpdate(m_work.host, m_work.quote, m_choices.quote, *fareNum);
        SendTerminalCommand(m_work.host, MultiTicketModifierEntry(m_work.host, m_work.booking, m_work.quote,
                                                                  m_choices.quote, row, *fareNum));
        if (!ReplyContainsText(m_work.host, kTicketModifiersUpdated))
            return Refused(kFailedConfirm);

        SendTerminalCommand(m_work.host, "*FB" + n);
        // An error from building or sending the update is shown and counted as a refusal of this
        // passenger, so the run still goes on to Failed.
        try {
            SendTerminalCommand(m_work.host,
                                FareBuildUpdateEntry(FiguresOf(m_work.booking, m_work.quote, row, fareBasisList),
                                                     m_work.host.identity.EndItem));
        } catch (const HostCallError& error) {
            m_work.host.Message(DescribeHostCallError(error));
            return Refused(kFailedConfirm);
        }
        if (!ReplyHasTextOnAnyLine(m_work.host, kDataAccepted))
            return Refused(kFailedConfirm);
        SendTerminalCommand(m_work.host, "FBFALL");

        switch (EndBookingHolding(m_work.host, m_choices.quote.receivedFrom, {n})) {
        case BookingEnd::Ended:
            break;
        case BookingEnd::NotEnded:
            return Refused(kFailedEndBooking);
        // An uncertain end takes the fare out of m_runList so that Failed does not cancel it, and
        // returns without a Refused message.
        case BookingEnd::Uncertain:
            std::erase(m_runList, *fareNum); // the booking may have been ended with it filed
            return false;
        }

        // The receivable goes in only after the booking has ended with the fare filed.
        SendTerminalCommand(m_work.host, "TMU" + n + "FMR");
        const std::string& receivable = m_work.booking.arrNames.at(names_col::kReceivable, row);
        SendTerminalCommand(m_work.host, receivable);
        if (!ReplyContainsText(m_work.host, kTicketModifiersUpdated))
            return Refused(kFailedConfirm);
        // Once the host has taken the receivable, the passenger is recorded complete and its fare
        // leaves m_runList, so no later failure cancels it.
        m_work.quote.arrCompletedReceivables[row] = receivable;
        std::erase(m_runList, *fareNum);
        m_completedInRun.push_back({row, *fareNum});
        std::vector<std::string> after = NotepadRemarks(m_work.booking, m_work.quote, row);
        after.push_back(ReceivedFromEntry(m_choices.quote, m_work.host.identity.EndItem));
        // The remarks and the received-from entry are stored before any is sent, so whatever a
        // failed send leaves behind is found by a later Confirm.
        m_work.quote.arrUnsentAfterReceivable[row] = std::move(after);
        SendUnsentAfterReceivable(row);
        return true;
    }

    // A failed call leaves its entry and the rest for a Confirm pressed again
    // (the entry may have reached the host: a remark twice rather than none).
    void SendUnsentAfterReceivable(int row)
    {
        const auto found = m_work.quote.arrUnsentAfterReceivable.find(row);
        if (found == m_work.quote.arrUnsentAfterReceivable.end())
            return;
        std::vector<std::string>& unsent = found->second;
        // Each entry is erased only after its send returns, so a throw leaves it first in the
        // list. The map entry goes only when the list is empty.
        while (!unsent.empty()) {
            SendTerminalCommand(m_work.host, unsent.front());
            unsent.erase(unsent.begin());
        }
        m_work.quote.arrUnsentAfterReceivable.erase(found);
    }

    bool Refused(const char* caption)
    {
        ShowCommandError(m_work.host, caption);
        return false;
    }

    // The fares of passengers completed in this run stay: their receivables are
    // in the ended booking and cannot be taken back. The agent is told which.
    ConfirmOutcome Failed()
    {
        // Only fares stored in this run whose passengers are not complete are cancelled.
        CancelRunFares(m_work.host, m_runList);
        if (!m_completedInRun.empty()) {
            std::string kept;
            // Each kept passenger is listed on its own line, with name number, name label and fare
            // number.
            for (const auto& [row, fareNum] : m_completedInRun)
                kept += "\r\npassenger " + Trim(m_work.booking.arrNames.at(names_col::kAbsNameNum, row)) + " "
                        + PassengerNameLabel(m_work.booking, row) + ": stored fare " + std::to_string(fareNum);
            m_work.host.Message("These passengers are complete in the booking, with their forms of payment; their "
                                "stored fares were filed and stay:"
                                + kept + "\r\nConfirm again goes on with the passengers left.");
        }
        return ConfirmOutcome::Failed;
    }

    QuoteWork m_work;
    // A reference: the choices must outlive the run.
    const AgentChoices& m_choices;
    // Fare numbers stored in this run whose passengers are not yet complete; Failed cancels them.
    std::vector<int32_t> m_runList;
    // Passengers completed in this run, reported by Failed.
    std::vector<std::pair<int, int32_t>> m_completedInRun; // row, fare number
};

} // namespace

std::string MultiSegmentList(const BookingTables& booking, const FlightsTabView& flights)
{
    std::string list;
    // flights.rows[i-1] matches arrFlights row i+1, and ticked rows outside the table are skipped.
    // Ticked rows with segment numbers 1 and 3 give '1.3'.
    for (size_t i = 1; i <= flights.rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        if (!flights.rows[i - 1].ticked || !booking.arrFlights.Contains(flights_col::kSegNum, row))
            continue;
        if (!list.empty())
            list += ".";
        list += booking.arrFlights.at(flights_col::kSegNum, row);
    }
    return list;
}

std::string MultiPrivateQuoteCommand(const BookingTables& booking, const QuoteTabView& quote, int row,
                                     const std::string& segmentList)
{
    // The private fares are named as in every other private quote: without an
    // account, "*" and the pseudo city alone is no entry the host takes.
    std::string command = "FQP" + Trim(booking.arrNames.at(names_col::kAbsNameNum, row)) + "/C"
                          + Trim(quote.ticketModifiers.platingCarrier.text) + PrivateFarePiece(quote);
    // contract01 puts C after the colon and wins over contract02 or contract03, which put P; with
    // none ticked the colon stands bare. For example, name number 2.1 with contract01 and segments
    // 1.3 gives FQP2.1/C, then the carrier and the private piece, then :C/S1.3.
    command += ":";
    if (quote.contract01)
        command += "C";
    else if (quote.contract02 || quote.contract03)
        command += "P";
    return command + "/S" + segmentList;
}

std::string MultiTicketModifierEntry(const Workstation& workstation, const BookingTables& booking,
                                     const QuoteState& quote, const QuoteTabView& quoteTab, int row, int32_t fareNum)
{
    const TextTable& names = booking.arrNames;
    const TicketModifiersView& modifiers = quoteTab.ticketModifiers;
    // The commission goes in with a Z in front.
    TicketModifierEntry entry(fareNum, "Z" + Trim(modifiers.commission.text));
    const std::string line1 = Trim(modifiers.endorsement.line1), line2 = Trim(modifiers.endorsement.line2);
    // Endorsement lines from the tab come first. With both lines blank, forceClearEndorsement
    // equal to 1 sends two empty lines.
    if (!line1.empty() || !line2.empty())
        entry.Endorsement(line1, line2);
    else if (quoteTab.forceClearEndorsement == 1)
        entry.Endorsement("", "");
    if (const std::string cd = Trim(modifiers.cd.text); !cd.empty())
        entry.Cd(cd);
    if (const std::string vc = Trim(modifiers.vc.text); !vc.empty())
        entry.Vc(vc);
    if (const std::string asf = Trim(names.at(names_col::kAsf, row)); !asf.empty())
        entry.Asf(asf);
    if (const std::string ifValue = Trim(names.at(names_col::kIf, row)); !ifValue.empty())
        entry.If(ifValue);
    // The net price is read with the workstation's separator, unlike the fare cells in FiguresOf.
    const double netPrice = PaymentNumberOrZero(names.at(names_col::kMultiNetPrice, row), workstation.decimalSeparator);
    entry.NetFare(quote.strPrivateCurrency, netPrice, quote.intPrivateDecPos);
    // The row's own CD and VC cells are passed after the net fare as they stand, untrimmed.
    entry.Cd(names.at(names_col::kMultiCd, row)).Vc(names.at(names_col::kMultiVc, row));
    return entry.Text();
}

std::vector<std::string> NotepadRemarks(const BookingTables& booking, QuoteState& quote, int row)
{
    std::vector<std::string> remarks;
    // Each piece becomes 'PSGR n: ' plus the piece, then is masked, trimmed and cut into
    // 80-character chunks. A 170-character text gives three NP. remarks of 80, 80 and 10
    // characters.
    const std::string prefix = "PSGR " + Trim(booking.arrNames.at(names_col::kAbsNameNum, row)) + ": ";
    // The first call passes the row's receivable and later calls pass empty text.
    // NextReceivablePiece gets the mutable quote state, and the loop ends on the first empty
    // piece.
    for (std::string piece = NextReceivablePiece(quote, booking.arrNames.at(names_col::kReceivable, row));
         !piece.empty(); piece = NextReceivablePiece(quote, "")) {
        // A remark is free text any reader of the booking sees: a card number in
        // it keeps only its last four digits (the receivable itself holds it whole).
        for (const std::string& chunk : Chunks(MaskCardNumbers(Trim(prefix + piece)), kRemarkLength))
            remarks.push_back("NP." + chunk);
    }
    return remarks;
}

std::optional<std::string> PassengerNotReadyForConfirm(const Workstation& workstation, const BookingTables& booking,
                                                       const QuoteState& quote, const NamesTabView& names)
{
    const TextTable& table = booking.arrNames;
    // Only ticked rows are checked, in row order, and the first problem found is the message
    // returned.
    for (int row = 2; row <= table.RowCount(); ++row) {
        if (!TickedOnNamesTab(names, row))
            continue;
        const std::string who = "passenger " + Trim(table.at(names_col::kAbsNameNum, row)) + " "
                                + PassengerNameLabel(booking, row);
        const std::string& receivable = table.at(names_col::kReceivable, row);
        if (receivable == kToSet || receivable == kNotApplicable || Trim(receivable).empty())
            return "The forms of payment of " + who + " have not been entered.";
        const auto completed = quote.arrCompletedReceivables.find(row);
        // A passenger completed earlier must keep the same receivable text, because the one
        // already in the booking stays.
        if (completed != quote.arrCompletedReceivables.end() && completed->second != receivable)
            return "The forms of payment of " + who
                   + " cannot be changed: an earlier Confirm already added its receivable to the booking."
                     "\r\nNothing was sent.";
        if (!HasPrivateFigures(booking, quote, row))
            return "The private fare quote has no fare for " + who + ".\r\nPlease quote again.";
        const std::string& baseCurrency = table.at(names_col::kBaseCurrency, row);
        // The base fare has to be a number only when a base currency is set and is not UNKNOWN.
        // Fares here are read with '.', and the net price with the workstation separator.
        const bool hasBase = !baseCurrency.empty() && baseCurrency != "UNKNOWN";
        if (!IsNumeric(table.at(names_col::kPublishedFare, row)) || Trim(quote.strPublishedCurrency).empty()
            || (hasBase && !IsNumeric(table.at(names_col::kBaseFare, row))))
            return "The published fare quote has no fare for " + who + ".\r\nPlease quote again.";
        if (!IsPaymentNumeric(table.at(names_col::kMultiNetPrice, row), workstation.decimalSeparator))
            return "The net price of " + who + " is not a number.";
    }
    return std::nullopt;
}

ConfirmOutcome ConfirmMultiPayment(QuoteWork work, const AgentChoices& choices)
{
    // Forbidden texts and unready passengers are refused before anything is sent to the host.
    if (RefuseForbiddenTexts(work.host, ConfirmationTexts(choices.names, choices.flights, choices.quote)))
        return ConfirmOutcome::Failed;
    if (const std::optional<std::string> refusal = PassengerNotReadyForConfirm(work.host, work.booking, work.quote,
                                                                               choices.names)) {
        work.host.Message(*refusal, kApplicationTitle, MessageIcon::Error);
        return ConfirmOutcome::Failed;
    }
    return MultiConfirmRun(work, choices).Run();
}

ConfirmOutcome ConfirmMultiPaymentClick(QuoteWork work, const AgentChoices& choices)
{
    if (RefuseForbiddenTexts(work.host, ConfirmationTexts(choices.names, choices.flights, choices.quote)))
        return ConfirmOutcome::Failed;
    // The private fare is cancelled first; if that fails, the published one is left alone and
    // nothing is confirmed.
    if (!CancelPrivateStoredFare(work.host, work.quote) || !CancelPublishedStoredFare(work.host, work.quote))
        return ConfirmOutcome::Failed;
    return ConfirmMultiPayment(work, choices);
}

} // namespace tolvik
