// The booking response (current PNR) through RetrieveCurrentBooking.
#include "booking/BookingRetrieval.h"
#include "fuzz/FuzzSupport.h"

using namespace tolvik;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string response = fuzz::Text(data, size);
    // Each input runs twice: with the tables reset to one placeholder row and to none, so
    // retrieval is checked both with and without an existing placeholder.
    for (bool startEmpty : {false, true}) {
        test::RecordingMessenger messenger;
        AgencyAPI api;
        api.messenger = &messenger;
        auto channel = std::make_unique<test::FakeXmlChannel>();
        // Every request gets the fuzz input as its answer.
        channel->fallback = response;
        api.objXmlChannel = std::move(channel);
        api.arrNames.Reset(startEmpty ? 0 : 1);
        api.arrFlights.Reset(startEmpty ? 0 : 1);
        const std::string result = RetrieveCurrentBooking(api, api);
        FUZZ_CHECK(result == "OK" || result == "NO RLOC" || result.empty());
        // The table widths must hold on every result, empty and NO RLOC included.
        FUZZ_CHECK(api.arrNames.ColumnCount() == 23 && api.arrFlights.ColumnCount() == 10);
        if (result == "OK") {
            FUZZ_CHECK(api.arrNames.RowCount() >= 1 && api.arrFlights.RowCount() >= 1);
            FUZZ_CHECK(fuzz::PlaceholderRowEmpty(api.arrNames) && fuzz::PlaceholderRowEmpty(api.arrFlights));
            // Rows from 2 on hold the retrieved names, and each must be left NOT FINISHED.
            for (int row = 2; row <= api.arrNames.RowCount(); ++row)
                FUZZ_CHECK(api.arrNames.at(5, row) == "NOT FINISHED");
        }
    }
    return 0;
}
