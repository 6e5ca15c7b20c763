#pragma once
// Stored fare housekeeping: cancelling the per-type stored fares, and the small
// routines the payment and confirmation steps share.
#include "agency/AgencyAPI.h"
#include "quote/PassengerTypeQuotes.h"

#include <cstdint>
#include <string>

namespace tolvik {

// Sends "FX" + lngFareNum for every record whose lngFareNum is above 0.
void CancelTypeQuoteFares(AgencyAPI& api, const PassengerTypeQuoteList& list);

// Passenger rows whose column 4 is exactly "TO SET".
int32_t CountNamesToSet(const AgencyAPI& api);

// Cuts a receivable entry into its head and its "/F;" pieces: pass the entry
// first, then "" until the result is "". The rest is kept in strReceivableRest.
std::string NextReceivablePiece(AgencyAPI& api, const std::string& text);

// "+FB" segment "/" fare basis for every ticked segment with a fare basis.
std::string BuildTicketingFareBasisList(const AgencyAPI& api, const FlightsTabView& flights);

// "+FB" segment "/" FIC for every segment entry of one passenger type.
std::string BuildSegmentFareBasisList(const AgencyAPI& api, const SegmentFareInfoList& segments);

} // namespace tolvik
