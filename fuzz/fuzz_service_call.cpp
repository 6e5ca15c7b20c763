// Calls to the loopback XML Select service, answered without a network by a
// fresh simulated host of the built-in scenario. The first byte chooses: odd,
// a session is begun first and every "TOKEN" in the rest becomes its token, so
// the calls reach the host; even, the rest is sent as it is. Every answer is
// HTTP 200 or 500 with a SOAP document the backend reads as a result or a fault.
#include "fuzz/DefaultScenario.h"
#include "fuzz/FuzzSupport.h"
#include "simservice/ServiceCalls.h"
#include "xmlselect/SoapMessages.h"

using namespace tolvik;
namespace soap = xmlselect::soap;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const sim::Scenario& scenario = fuzz::DefaultScenario();
    simservice::ServiceCalls calls(std::make_shared<sim::SimulatedHost>(scenario), 0);

    std::string body = fuzz::Text(data + 1, size - 1);
    if (data[0] & 1) {
        const simservice::ServiceReply begun = calls.Answer(soap::BuildBeginSession("P7ZZ"));
        const soap::Answer session = soap::ParseAnswer(begun.body, soap::kBeginSession);
        FUZZ_CHECK(session.kind == soap::Answer::Kind::Result && !session.result.empty());
        for (std::size_t at = body.find("TOKEN"); at != std::string::npos;
             at = body.find("TOKEN", at + session.result.size()))
            body.replace(at, 5, session.result);
    }

    const simservice::ServiceReply reply = calls.Answer(body);
    FUZZ_CHECK(reply.status == 200 || reply.status == 500);
    const soap::Call call = soap::ParseCall(body);
    const soap::Answer answer = soap::ParseAnswer(reply.body, call.method.empty() ? soap::kBeginSession : call.method);
    FUZZ_CHECK(answer.kind == (reply.status == 200 ? soap::Answer::Kind::Result : soap::Answer::Kind::Fault));
    return 0;
}
