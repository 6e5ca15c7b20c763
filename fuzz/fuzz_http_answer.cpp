// The web service's HTTP answers as the backend reads them off the
// connection. The first byte chooses the size of the pieces the rest arrives
// in and whether the connection ends after it; every answer ends complete or
// malformed with a reason, within its limits, and the same bytes read the
// same in any pieces.
#include "fuzz/FuzzSupport.h"
#include "xmlselect/HttpAnswerParser.h"

using namespace tolvik;
using xmlselect::HttpAnswerParser;

namespace {

HttpAnswerParser Read(std::string_view bytes, std::size_t piece, bool closeAfter)
{
    HttpAnswerParser parser(xmlselect::HttpAnswerLimits{4096, 16384});
    for (std::size_t at = 0; at < bytes.size(); at += piece)
        parser.Feed(bytes.substr(at, piece));
    if (closeAfter)
        parser.EndOfStream();
    return parser;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t piece = (data[0] & 0x7f) + 1;
    const bool closeAfter = (data[0] & 0x80) != 0;
    const std::string bytes = fuzz::Text(data + 1, size - 1);
    const HttpAnswerParser inPieces = Read(bytes, piece, closeAfter);
    const HttpAnswerParser whole = Read(bytes, bytes.size() + 1, closeAfter);
    FUZZ_CHECK(inPieces.Current() == whole.Current());
    FUZZ_CHECK(inPieces.Body().size() <= 16384);
    if (closeAfter)
        FUZZ_CHECK(whole.Current() != HttpAnswerParser::State::Incomplete);
    if (whole.Current() == HttpAnswerParser::State::Malformed) {
        FUZZ_CHECK(!whole.Problem().empty());
    } else if (whole.Current() == HttpAnswerParser::State::Complete) {
        FUZZ_CHECK(whole.Status() >= 200 && whole.Status() <= 599);
        FUZZ_CHECK(inPieces.Status() == whole.Status() && inPieces.Body() == whole.Body());
        FUZZ_CHECK(inPieces.ConnectionReusable() == whole.ConnectionReusable());
    }
    return 0;
}
