// Answers of the XML Select web service as the backend reads them. The first
// byte chooses the method whose answer is read (its value modulo 4: begin
// session, terminal transaction, structured data, end session); the rest is
// the body. Every answer reads as a result, a fault, or malformed with a reason.
#include "fuzz/FuzzSupport.h"
#include "xmlselect/SoapMessages.h"

using namespace tolvik;
namespace soap = xmlselect::soap;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const char* const methods[] = {soap::kBeginSession, soap::kSubmitTerminalTransaction,
                                          soap::kSubmitXmlOnSession, soap::kEndSession};
    const soap::Answer answer = soap::ParseAnswer(fuzz::Text(data + 1, size - 1), methods[data[0] % 4]);
    if (answer.kind == soap::Answer::Kind::Malformed) {
        FUZZ_CHECK(!answer.problem.empty());
    } else {
        FUZZ_CHECK(answer.problem.empty());
    }
    return 0;
}
