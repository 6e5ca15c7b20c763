/*
 * Checks that the stored private fare gave every ticked passenger a numeric private fare and
 * total, and that a private currency is known, and tells the agent when it did not.
 * ReadPrivateFiguresOfTicked reads the stored private quote first and only then scans the ticked
 * rows, so the check sees the table as that read left it.
 */
#include "quote/PrivateFigures.h"

#include "booking/TableColumns.h"
#include "common/TextNumbers.h"
#include "quote/StoredQuoteReader.h"

#include <string>

namespace tolvik {

namespace {

bool Ticked(const NamesTabView& names, int row)
{
    // Table rows start at 2 while the Names tab view starts at index 0. Row 2 gives position 1 and
    // reads rows[0], and rows outside the view count as not ticked.
    const size_t position = static_cast<size_t>(row - 1);
    return position >= 1 && position <= names.rows.size() && names.rows[position - 1].ticked;
}

std::string UnreadPrivateFareMessage(const BookingTables& booking, const std::string& hostError, int row)
{
    const std::string unread = "The stored private fare could not be read from the host";
    // With a host error the passenger is not named, so the row passed in may be 0.
    if (!hostError.empty())
        return unread + ":\r\n" + hostError + "\r\nPlease quote again.";
    const TextTable& names = booking.arrNames;
    return unread + " for passenger " + Trim(names.at(names_col::kAbsNameNum, row)) + " "
           + names.at(names_col::kFirstName, row) + ", " + names.at(names_col::kLastName, row)
           + ".\r\nPlease quote again.";
}

} // namespace

bool HasPrivateFigures(const BookingTables& booking, const QuoteState& quote, int row)
{
    return IsNumeric(booking.arrNames.at(names_col::kPrivateFare, row))
           && IsNumeric(booking.arrNames.at(names_col::kPrivateTotal, row)) && !Trim(quote.strPrivateCurrency).empty();
}

std::optional<int> FirstTickedPassengerWithoutPrivateFigures(const BookingTables& booking, const QuoteState& quote,
                                                             const NamesTabView& names)
{
    for (int row = 2; row <= booking.arrNames.RowCount(); ++row)
        if (Ticked(names, row) && !HasPrivateFigures(booking, quote, row))
            return row;
    return std::nullopt;
}

bool ReadPrivateFiguresOfTicked(QuoteWork work, const AgentChoices& choices)
{
    const PrivateStoredQuoteRead read = ReadPrivateStoredQuote(work, choices);
    const std::optional<int> row = FirstTickedPassengerWithoutPrivateFigures(work.booking, work.quote, choices.names);
    // Success needs both a read without host error and no ticked passenger lacking figures.
    if (read.hostError.empty() && !row)
        return true;
    work.host.Message(UnreadPrivateFareMessage(work.booking, read.hostError, row.value_or(0)), kApplicationTitle,
                      MessageIcon::Error);
    return false;
}

} // namespace tolvik
