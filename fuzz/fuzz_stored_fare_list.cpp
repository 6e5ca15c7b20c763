// The list of stored fares (display action I) through GetLatestStoredFareNum
// and TakeStoredFareNumber.
#include "fuzz/FuzzSupport.h"
#include "quote/FareQuoteRun.h"

#include <cctype>

using namespace tolvik;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    test::RecordingMessenger messenger;
    AgencyAPI api;
    api.messenger = &messenger;
    auto channel = std::make_unique<test::FakeXmlChannel>();
    channel->fallback = fuzz::Text(data, size);
    api.objXmlChannel = std::move(channel);

    const std::string latest = GetLatestStoredFareNum(api);
    bool digits = latest.size() >= 2 && latest[0] == ' ';
    for (size_t i = 1; digits && i < latest.size(); ++i)
        digits = std::isdigit(static_cast<unsigned char>(latest[i])) != 0;
    FUZZ_CHECK(latest.empty() || digits);

    const size_t shownBefore = messenger.shown.size();
    const std::optional<int32_t> taken = TakeStoredFareNumber(api, "FQP1/CCX:N/S1");
    FUZZ_CHECK(!taken || *taken > 0);
    // A number that cannot be had is never forgotten silently.
    FUZZ_CHECK(taken || messenger.shown.size() > shownBefore);
    return 0;
}
