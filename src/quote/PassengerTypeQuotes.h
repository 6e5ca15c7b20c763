#pragma once
// Passenger-type quotes: one record per passenger type taking part in the
// quote, filled from the first ticked passenger of that type.
//
// The lists are 1-based like the rest of the tables: index 0 of arrItems and
// of arrSegments is an unused placeholder, the records sit at 1 .. count.
// Add entries with Append so that the count and the vector stay in step.
#include "booking/BookingTables.h"
#include "common/SelectionViews.h"
#include "common/Workstation.h"
#include "quote/QuoteState.h"
#include "quote/QuoteWork.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tolvik {

struct SegmentFareInfo {
    int16_t intRelSegNum = 0;
    std::string strFic;
};

// The published stored fare's segment information of one passenger type.
struct SegmentFareInfoList {
    std::vector<SegmentFareInfo> arrSegments = std::vector<SegmentFareInfo>(1); // 1 .. intSegmentCount
    int16_t intSegmentCount = 0;

    void Clear();
    void Append(SegmentFareInfo info);
};

struct PassengerTypeQuote {
    int32_t lngFareNum = 0;
    std::string strQuoteCommand;
    double dblFare = 0;
    double dblPublishedFare = 0;
    std::string strPsgrType;
    std::string strAsf;
    std::string strIf;
    std::string strFareConstruction;
    std::string strBaseCurrency;
    double dblBaseFare = 0;
    SegmentFareInfoList segmentList;
    std::string strUniqueKey;
};

struct PassengerTypeQuoteList {
    int32_t lngCount = 0;
    std::vector<PassengerTypeQuote> arrItems = std::vector<PassengerTypeQuote>(1); // 1 .. lngCount

    void Append(PassengerTypeQuote item);
    // The number of records that can be read safely: lngCount, bounded by the storage.
    int32_t UsableCount() const;
};

// Records for the net price entry: dblFare = private fare (column 6), strUniqueKey.
PassengerTypeQuoteList GetPrivateTypeQuotes(const Workstation& workstation, const BookingTables& booking,
                                            QuoteState& quote, const AgentChoices& choices);
// Records for the confirmation: net fare, published fare, ASF, IF, fare
// construction, base currency and fare, strUniqueKey.
PassengerTypeQuoteList GetConfirmTypeQuotes(const Workstation& workstation, const BookingTables& booking,
                                            QuoteState& quote, const AgentChoices& choices);
// Attaches the published stored fare's SegRelatedInfo entries to the records
// whose strUniqueKey matches; replaces what an earlier call attached.
// False when the stored fare could not be loaded (reported). An unusable
// published fare number is quoted afresh on `choices` first.
bool ReadSegmentFareInfo(QuoteWork work, const AgentChoices& choices, PassengerTypeQuoteList& list);

} // namespace tolvik
