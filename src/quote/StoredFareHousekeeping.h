#pragma once
// Stored fare housekeeping: cancelling the per-type stored fares, and the small
// routines the payment and confirmation steps share.
#include "booking/BookingTables.h"
#include "common/SelectionViews.h"
#include "host/HostConnection.h"
#include "quote/PassengerTypeQuotes.h"
#include "quote/QuoteState.h"

#include <cstdint>
#include <string>

namespace tolvik {

// Sends "FX" + lngFareNum for every record whose lngFareNum is above 0.
void CancelTypeQuoteFares(HostSession& host, const PassengerTypeQuoteList& list);

// Passenger rows whose column 4 is exactly "TO SET".
int32_t CountNamesToSet(const BookingTables& booking);

// Cuts a receivable entry into its head and its "/F;" pieces: pass the entry
// first, then "" until the result is "". The rest is kept in strReceivableRest.
std::string NextReceivablePiece(QuoteState& quote, const std::string& text);

// "+FB" segment "/" fare basis for every ticked segment with a fare basis; the
// end item is the host link's.
std::string BuildTicketingFareBasisList(const HostLink& link, const BookingTables& booking,
                                        const FlightsTabView& flights);

// "+FB" segment "/" FIC for every segment entry of one passenger type.
std::string BuildSegmentFareBasisList(const HostLink& link, const BookingTables& booking,
                                      const SegmentFareInfoList& segments);

} // namespace tolvik
