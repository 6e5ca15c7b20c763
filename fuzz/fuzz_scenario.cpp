// A scenario file through the simulated host's loader; a host that loads then
// answers the tool's usual entries and requests with screen pages and XML.
#include "common/XmlDom.h"
#include "fuzz/FuzzSupport.h"
#include "host/HostConnection.h"
#include "sim/SimulatedHost.h"

using namespace tolvik;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    const auto host = sim::MakeSimulatedHostFromText(fuzz::Text(data, size), "fuzz.scn", error);
    if (!host) {
        FUZZ_CHECK(error.rfind("fuzz.scn", 0) == 0);
        return 0;
    }
    const auto factory = sim::AsFactory(host);
    const std::string header = BuildApplicationHeader(HostIdentity{});
    if (auto terminal = factory->CreateTerminalObject()) {
        for (const char* entry :
             {"OP/W*", "FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2", "FQP1.3/CCX:N/S1.2@YEE6M", "*FF1", "MD",
              "FQP1.2*CH.3/CCX:N/S1.2/*USD", "TMU1FS/ET", "*FB1", "FBUFARE HKD 100", "FBFALL", "R.P+ER", "ER", "FX1"}) {
            try {
                terminal->SendCommand("<FORMAT>" + std::string(entry) + "</FORMAT>");
            } catch (const HostCallError&) {
                continue; // a scenario fault
            }
            const int16_t count = terminal->GetLineCount();
            FUZZ_CHECK(count >= 1);
            const std::string last = terminal->GetLine(static_cast<int16_t>(count - 1));
            FUZZ_CHECK(last == "><" || last.rfind(")", 0) == 0);
        }
    }
    auto channel = factory->CreateXmlChannelObject();
    for (const std::string& request : {fuzz::kCurrentPnrRequest, fuzz::kFareListRequest, fuzz::FareDisplayRequest("1"),
                                       fuzz::FareDisplayRequest("2")}) {
        std::string response;
        try {
            response = channel->SubmitRequest(request, header);
        } catch (const HostCallError&) {
            continue;
        }
        XmlDocument doc;
        // A scenario's fault may answer malformed text on purpose; everything else is XML.
        (void)doc.LoadXml(response);
    }
    return 0;
}
