// A stored fare (display action D) through every reader: the private and
// published stored quote readers, the passenger-type collectors and the
// segment reader with the fare-basis list built from it.
#include "fuzz/FuzzSupport.h"
#include "quote/PassengerTypeQuotes.h"
#include "quote/StoredFareHousekeeping.h"
#include "quote/StoredQuoteReader.h"

using namespace tolvik;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    test::RecordingMessenger messenger;
    AgentChoices selection;
    AgencyAPI api;
    api.messenger = &messenger;
    fuzz::SmallBooking(api, selection);
    auto channel = std::make_unique<test::FakeXmlChannel>();
    channel->fallback = fuzz::Text(data, size);
    api.objXmlChannel = std::move(channel);
    api.strPrivateFareNum = "1";
    api.strPublishedFareNum = "2";
    const int rows = api.arrNames.RowCount();

    ReadPrivateStoredQuote(api.Work(), selection);
    ReadPublishedStoredQuote(api.Work(), selection);
    for (PassengerTypeQuoteList list :
         {GetPrivateTypeQuotes(api, api, api, selection), GetConfirmTypeQuotes(api, api, api, selection)}) {
        ReadSegmentFareInfo(api.Work(), selection, list);
        ReadSegmentFareInfo(api.Work(), selection, list); // a second read replaces the first
        FUZZ_CHECK(list.lngCount >= 0 && list.lngCount + 1 == static_cast<int32_t>(list.arrItems.size()));
        for (int32_t i = 1; i <= list.lngCount; ++i) {
            const SegmentFareInfoList& segments = list.arrItems[static_cast<size_t>(i)].segmentList;
            FUZZ_CHECK(segments.intSegmentCount + 1 == static_cast<int>(segments.arrSegments.size()));
            (void)BuildSegmentFareBasisList(api, api, segments);
        }
    }
    FUZZ_CHECK(api.arrNames.RowCount() == rows && api.arrNames.ColumnCount() == 23);
    FUZZ_CHECK(fuzz::PlaceholderRowEmpty(api.arrNames));
    return 0;
}
