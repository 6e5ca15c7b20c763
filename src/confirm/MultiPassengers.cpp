/*
 * Helpers the multi-payment confirmation uses to walk the booking's name rows. They mark which
 * passengers still need a receivable, find the next such passenger, check that every ticked
 * passenger has a private fare, and fill the payment screen's totals. Booking name rows start at 2
 * and map to names-tab rows by subtracting 2. The receivable column holds kToSet or kNotApplicable
 * once MarkNamesToSet has run, and FirstRowToSet reads that mark.
 */
#include "confirm/MultiPassengers.h"

#include "booking/TableColumns.h"
#include "common/TextNumbers.h"
#include "confirm/MultiPaymentNumbers.h"

namespace tolvik {

bool TickedOnNamesTab(const NamesTabView& names, int row)
{
    const size_t listRow = static_cast<size_t>(row - 1);
    // Row 2 → listRow 1 → rows[0]; rows below 2 or past the list count as unticked.
    return listRow >= 1 && listRow <= names.rows.size() && names.rows[listRow - 1].ticked;
}

void MarkNamesToSet(BookingTables& booking, const NamesTabView& names)
{
    // Every name row is overwritten, so any value the receivable column held before is replaced.
    for (int row = 2; row <= booking.arrNames.RowCount(); ++row)
        booking.arrNames.at(names_col::kReceivable, row) = TickedOnNamesTab(names, row) ? kToSet : kNotApplicable;
}

std::optional<int> FirstRowToSet(const BookingTables& booking)
{
    for (int row = 2; row <= booking.arrNames.RowCount(); ++row)
        if (booking.arrNames.at(names_col::kReceivable, row) == kToSet)
            return row;
    return std::nullopt;
}

std::string MultiPaymentNextCaption(int32_t namesToSet)
{
    // The plural caption is shown only while more than one passenger is left to set.
    return namesToSet > 1 ? "Next Psg >" : "Next >>";
}

std::optional<int> FirstTickedPassengerWithoutPrivateFare(const BookingTables& booking, const NamesTabView& names)
{
    for (int row = 2; row <= booking.arrNames.RowCount(); ++row) {
        if (!TickedOnNamesTab(names, row))
            continue;
        // Both the private fare and the private total must be numbers, since the tax is later
        // taken as their difference.
        if (!IsNumeric(booking.arrNames.at(names_col::kPrivateFare, row))
            || !IsNumeric(booking.arrNames.at(names_col::kPrivateTotal, row)))
            return row;
    }
    return std::nullopt;
}

std::string PassengerWithoutPrivateFareMessage(const BookingTables& booking, int row)
{
    return "The private fare quote has no fare for passenger " + Trim(booking.arrNames.at(names_col::kAbsNameNum, row))
           + " " + PassengerNameLabel(booking, row) + ".\r\nPlease quote again.";
}

std::string PassengerNumberLabel(const BookingTables& booking, int row)
{
    return booking.arrNames.at(names_col::kAbsNameNum, row);
}

std::string PassengerNameLabel(const BookingTables& booking, int row)
{
    return booking.arrNames.at(names_col::kFirstName, row) + ", " + booking.arrNames.at(names_col::kLastName, row);
}

void SetPassengerTotals(const Workstation& workstation, const BookingTables& booking, MultiPaymentState& state, int row,
                        const std::string& netPrice, int32_t privateDecPos)
{
    // Both amounts are the host's own to privateDecPos places; their
    // difference in binary carries noise beyond them (54444.44 - 54321.09).
    const double tax = RoundToDecimals(NumberOrZero(Trim(booking.arrNames.at(names_col::kPrivateTotal, row)))
                                           - NumberOrZero(Trim(booking.arrNames.at(names_col::kPrivateFare, row))),
                                       privateDecPos);
    const char separator = workstation.decimalSeparator;
    // The total to collect is the entered net price, read with the workstation's separator, plus
    // the tax; e.g. 500 plus 123.35 gives 623.35.
    state.strTotalToBeCollected = PlainNumberText(PaymentNumberOrZero(netPrice, separator) + tax, separator);
    state.strTaxAmount = PlainNumberText(tax, separator);
}

} // namespace tolvik
