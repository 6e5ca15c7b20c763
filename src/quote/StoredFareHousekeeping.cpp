/*
 * Holds the small steps the payment and confirmation code shares: cancelling each passenger type's
 * stored fare on the host, counting passengers still marked for a receivable, cutting a receivable
 * entry into pieces across calls, and building the fare-basis items of a ticketing entry. The
 * lists and tables here are read from index or row 1 or 2 upwards; the slots before that hold no
 * data. Only NextReceivablePiece keeps state between calls, in the quote's strReceivableRest.
 */
#include "quote/StoredFareHousekeeping.h"

#include "booking/TableColumns.h"
#include "common/TextNumbers.h"
#include "host/HostConnection.h"
#include "quote/QuoteSupport.h"

#include <algorithm>

namespace tolvik {

using namespace quote_detail;

// Records are read from index 1 to UsableCount; records with no fare number (0 or below) are
// skipped. The first host failure is reported and the remaining fares are not sent.
void CancelTypeQuoteFares(HostSession& host, const PassengerTypeQuoteList& list)
{
    for (int32_t i = 1; i <= list.UsableCount(); ++i) {
        const PassengerTypeQuote& record = list.arrItems[static_cast<size_t>(i)];
        if (record.lngFareNum <= 0)
            continue;
        try {
            SendTerminalCommand(host, "FX" + std::to_string(record.lngFareNum));
        } catch (const HostCallError& error) {
            // The link is gone; one report is enough.
            ReportHostCallError(host, error);
            return;
        }
    }
}

// Table row 1 is not a passenger, so counting starts at row 2.
int32_t CountNamesToSet(const BookingTables& booking)
{
    int32_t count = 0;
    for (int row = 2; row <= booking.arrNames.RowCount(); ++row)
        if (booking.arrNames.at(names_col::kReceivable, row) == "TO SET")
            ++count;
    return count;
}

// Example: "*MR ABC/F;X/F;Y" returns "*MR ABC" and keeps "/F;X/F;Y"; then "" returns "/F;X", then
// "/F;Y", then "". An entry not starting with "*MR" returns "" and leaves the kept rest as it was.
std::string NextReceivablePiece(QuoteState& quote, const std::string& text)
{
    const std::string entry = Trim(text);
    std::string& rest = quote.strReceivableRest;
    if (!entry.empty()) {
        if (entry.rfind("*MR", 0) != 0)
            return {};
        // find gives npos when there is no "/F;", so min clamps it to the end and the whole entry
        // becomes the head.
        const size_t cut = std::min(entry.find("/F;"), entry.size());
        rest = Trim(entry.substr(cut));
        return Trim(entry.substr(0, cut));
    }
    if (rest.rfind("/F;", 0) != 0)
        return {};
    // Searching from 3 skips the "/F;" the rest starts with, so each piece keeps its own marker.
    const size_t cut = std::min(rest.find("/F;", 3), rest.size());
    std::string piece = rest.substr(0, cut);
    rest = Trim(rest.substr(cut));
    return piece;
}

std::string BuildTicketingFareBasisList(const HostLink& link, const BookingTables& booking,
                                        const FlightsTabView& flights)
{
    std::string list;
    // View row i (1-based) is table row i + 1, because table row 1 holds no flight.
    for (size_t i = 1; i <= flights.rows.size(); ++i) {
        const FlightRowView& row = flights.rows[i - 1];
        const std::string fareBasis = Trim(row.ticketingFareBasis);
        const int tableRow = static_cast<int>(i) + 1;
        if (!row.ticked || fareBasis.empty() || !booking.arrFlights.Contains(flights_col::kSegNum, tableRow))
            continue;
        list += link.identity.EndItem + "FB" + booking.arrFlights.at(flights_col::kSegNum, tableRow) + "/" + fareBasis;
    }
    return list;
}

std::string BuildSegmentFareBasisList(const HostLink& link, const BookingTables& booking,
                                      const SegmentFareInfoList& segments)
{
    std::string list;
    // Segments are read from index 1, so the count is clamped to one less than the array size.
    const int count = std::min<int>(segments.intSegmentCount, static_cast<int>(segments.arrSegments.size()) - 1);
    for (int j = 1; j <= count; ++j) {
        const SegmentFareInfo& segment = segments.arrSegments[static_cast<size_t>(j)];
        // A segment matches every flight row whose segment number parses to its relative number,
        // so one segment can add several items.
        for (int row = 2; row <= booking.arrFlights.RowCount(); ++row) {
            const std::string& segNum = booking.arrFlights.at(flights_col::kSegNum, row);
            const std::optional<double> value = ParseNumber(segNum);
            if (value && *value == segment.intRelSegNum)
                list += link.identity.EndItem + "FB" + segNum + "/" + Trim(segment.strFic);
        }
    }
    return list;
}

} // namespace tolvik
