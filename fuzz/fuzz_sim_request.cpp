// Structured-data requests and application headers to the simulated host of
// the built-in scenario (after a private and a published quote): every answer
// is well-formed XML. The first byte chooses: even, the rest is the request
// (sent with the shipped header); odd, the rest is the header of a fare list
// request.
#include "common/XmlDom.h"
#include "fuzz/DefaultScenario.h"
#include "fuzz/FuzzSupport.h"
#include "host/HostConnection.h"
#include "sim/SimulatedHost.h"

using namespace tolvik;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const sim::Scenario& scenario = fuzz::DefaultScenario();
    const auto host = std::make_shared<sim::SimulatedHost>(scenario);
    const auto factory = sim::AsFactory(host);
    auto terminal = factory->CreateTerminalObject();
    terminal->SendCommand("<FORMAT>FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2</FORMAT>");
    terminal->SendCommand("<FORMAT>FQP1.3/CCX:N/S1.2@YEE6M</FORMAT>");
    auto channel = factory->CreateXmlChannelObject();

    const std::string rest = fuzz::Text(data + 1, size - 1);
    const bool headerFuzzed = (data[0] & 1) != 0;
    const std::string request = headerFuzzed ? fuzz::kFareListRequest : rest;
    const std::string header = headerFuzzed ? rest : BuildApplicationHeader(HostIdentity{});
    const std::string response = channel->SubmitRequest(request, header);
    XmlDocument doc;
    FUZZ_CHECK(doc.LoadXml(response));
    FUZZ_CHECK(doc.Root());
    return 0;
}
