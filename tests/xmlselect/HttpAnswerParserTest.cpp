// The web service's HTTP answers as they come off the connection, in pieces
// of any size: framing, reuse of the connection, and every malformed or
// oversized answer refused with a reason.
#include "xmlselect/HttpAnswerParser.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvik::test {
namespace {

using xmlselect::HttpAnswerLimits;
using xmlselect::HttpAnswerParser;
using State = HttpAnswerParser::State;

// Feeds `bytes` in pieces of `piece` bytes (then the end of the connection
// when `closeAfter`), the state at the end.
State FeedInPieces(HttpAnswerParser& parser, const std::string& bytes, std::size_t piece, bool closeAfter)
{
    // With no bytes and no close, the state before any feed is returned.
    State state = parser.Current();
    for (std::size_t at = 0; at < bytes.size(); at += piece)
        state = parser.Feed(std::string_view(bytes).substr(at, piece));
    // When the connection closes, the EndOfStream state replaces that of the last piece.
    return closeAfter ? parser.EndOfStream() : state;
}

// 32 bytes, the Content-Length used below; the chunked case splits it as 5 + 0x1B = 32.
const std::string kEnvelope = "<soap:Envelope>R</soap:Envelope>";

// Each case is read in three piece sizes and must give the same status, body and reuse every time.
TEST(HttpAnswerParserTest, ReadsEachFramingInPiecesOfAnySize)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool closeAfter;
        int status;
        std::string body;
        bool reusable;
    };
    // The answers expected to leave the connection unusable are those with a body running to the
    // close, Connection: close, HTTP/1.0, bytes after the answer, or a length beside chunking.
    const Case cases[] = {
        {"Content-Length", "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: 32\r\n\r\n" + kEnvelope, false,
         200, kEnvelope, true},
        {"field names in any case, bare line feeds", "HTTP/1.1 500 Error\ncontent-LENGTH:32\n\n" + kEnvelope, false,
         500, kEnvelope, true},
        {"chunked, with an extension and a trailer",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n5;name=x\r\n<soap\r\n1B\r\n:Envelope>R</soap:Envelope>"
         "\r\n0\r\nX-Trailer: 1\r\n\r\n",
         false, 200, kEnvelope, true},
        {"no length: the body runs to the end", "HTTP/1.1 200 OK\r\n\r\n" + kEnvelope, true, 200, kEnvelope, false},
        {"an interim answer before the real one",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 401 Unauthorized\r\nContent-Length: 0\r\n\r\n", false, 401, "", true},
        {"no body by its status", "HTTP/1.1 204 No Content\r\n\r\n", false, 204, "", true},
        {"Connection: close", "HTTP/1.1 200 OK\r\nConnection: keep-alive, Close\r\nContent-Length: 2\r\n\r\nok", false,
         200, "ok", false},
        {"HTTP/1.0", "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok", false, 200, "ok", false},
        {"bytes after the answer", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nokHTTP/1.1", false, 200, "ok", false},
        {"a length beside the chunks",
         "HTTP/1.1 200 OK\r\nContent-Length: 9\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n", false, 200,
         "ok", false},
        {"the same length twice", "HTTP/1.1 302 Found\r\nContent-Length: 2, 2\r\nContent-Length: 002\r\n\r\nok", false,
         302, "ok", true},
    };
    for (const Case& c : cases) {
        // Pieces of 1 and 7 bytes and the whole answer at once; the 1-byte pieces split every
        // field, line end and chunk size.
        for (const std::size_t piece : {std::size_t(1), std::size_t(7), c.bytes.size()}) {
            HttpAnswerParser parser;
            // On failure, Problem puts the parser's reason in the message; ASSERT stops the case
            // so Status and Body are never read from an unfinished answer.
            ASSERT_EQ(FeedInPieces(parser, c.bytes, piece, c.closeAfter), State::Complete)
                << c.name << " in pieces of " << piece << ": " << parser.Problem();
            EXPECT_EQ(parser.Status(), c.status) << c.name;
            EXPECT_EQ(parser.Body(), c.body) << c.name;
            EXPECT_EQ(parser.ConnectionReusable(), c.reusable) << c.name << " in pieces of " << piece;
        }
    }
}

TEST(HttpAnswerParserTest, RefusesMalformedAndOversizedAnswersWithAReason)
{
    // A 256-byte head limit and a 64-byte body limit, as the reasons of the cases below show.
    const HttpAnswerLimits limits{256, 64};
    struct Case {
        const char* name;
        std::string bytes;
        bool closeAfter;
        const char* problem; // a piece of the reason
    };
    // Each interim head in its case is about 230 bytes, under 256 alone, so its refusal shows the
    // heads count together. In the chunk case, 0x20 + 0x21 = 65 bytes passes 64 as soon as the
    // second size is read.
    const Case cases[] = {
        {"not HTTP", "<html>hello</html>\r\n", false, "status line"},
        {"a TLS alert", std::string("\x15\x03\x01\x00\x02\x02\x46\n", 8), false, "status line"},
        {"status not three digits", "HTTP/1.1 20 OK\r\n", false, "three-digit"},
        {"status out of range", "HTTP/1.1 700 Odd\r\n", false, "not an HTTP status"},
        {"a protocol switch", "HTTP/1.1 101 Switching\r\n\r\n", false, "another protocol"},
        {"a folded field", "HTTP/1.1 200 OK\r\nX-A: 1\r\n  2\r\n\r\n", false, "folded"},
        {"a line that is no field", "HTTP/1.1 200 OK\r\nno colon here\r\n\r\n", false, "not a field"},
        {"a field name with a space", "HTTP/1.1 200 OK\r\nContent Length: 2\r\n\r\nok", false, "not a field"},
        {"a length that is no number", "HTTP/1.1 200 OK\r\nContent-Length: 2x\r\n\r\nok", false, "one number"},
        {"a negative length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false, "one number"},
        {"two lengths", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nok", false, "one number"},
        {"a compressed body", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n", false, "transfer coding"},
        {"a chunk size that is no number", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false,
         "hexadecimal"},
        {"a chunk longer than its size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nokay\r\n", false,
         "chunk does not end"},
        {"an endless chunk size line", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + std::string(2000, '0'),
         false, "too long"},
        {"a head over the limit", "HTTP/1.1 200 OK\r\nX-Big: " + std::string(300, 'x'), false, "header is larger"},
        {"interim answers over the limit together",
         "HTTP/1.1 100 Continue\r\nX-A: " + std::string(200, 'a')
             + "\r\n\r\nHTTP/1.1 200 OK\r\nX-B: " + std::string(200, 'b') + "\r\n\r\n",
         false, "header is larger"},
        {"a length over the limit", "HTTP/1.1 200 OK\r\nContent-Length: 65\r\n\r\n", false, "larger than 64"},
        {"a huge length", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\n", false, "larger than"},
        {"chunks over the limit",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n20\r\n" + std::string(32, 'a') + "\r\n21\r\n", false,
         "larger than 64"},
        {"a huge chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFFFFFFFFFF\r\n", false,
         "larger than"},
        {"a body to the end over the limit", "HTTP/1.1 200 OK\r\n\r\n" + std::string(65, 'a'), false, "larger than 64"},
        {"closed in the body", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", true, "middle of the answer"},
        {"closed in the head", "HTTP/1.1 200 OK\r\nContent-Le", true, "middle of the answer"},
        {"closed before any byte", "", true, "before any answer"},
    };
    for (const Case& c : cases) {
        // Each case is fed byte by byte and whole; for the empty case, both sizes are 1.
        for (const std::size_t piece : {std::size_t(1), std::max<std::size_t>(c.bytes.size(), 1)}) {
            HttpAnswerParser parser(limits);
            EXPECT_EQ(FeedInPieces(parser, c.bytes, piece, c.closeAfter), State::Malformed) << c.name;
            // Passes when the reason contains the expected piece anywhere.
            EXPECT_NE(parser.Problem().find(c.problem), std::string::npos) << c.name << ": " << parser.Problem();
            // Whatever follows changes nothing.
            EXPECT_EQ(parser.Feed("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"), State::Malformed) << c.name;
        }
    }
}

TEST(HttpAnswerParserTest, KeepsTheFieldsOfTheFinalAnswer)
{
    HttpAnswerParser parser;
    // The interim 100 answer carries its own Keep-Alive. Only the final answer's value must be
    // kept, with its outer blanks trimmed and its inner text as sent.
    const std::string bytes = "HTTP/1.1 100 Continue\r\nKeep-Alive: interim\r\n\r\nHTTP/1.1 200 OK\r\n"
                              "keep-alive:  timeout=5, max=100 \r\nContent-Length: 0\r\n\r\n";
    ASSERT_EQ(parser.Feed(bytes), State::Complete);
    // Field lookup ignores letter case.
    EXPECT_EQ(parser.Header("Keep-Alive"), "timeout=5, max=100");
    EXPECT_EQ(parser.Header("KEEP-ALIVE"), "timeout=5, max=100");
    // An absent field gives an empty result that tests false.
    EXPECT_FALSE(parser.Header("Content-Type"));
    EXPECT_TRUE(parser.AnyByteReceived());
    // A fresh parser has received nothing.
    EXPECT_FALSE(HttpAnswerParser().AnyByteReceived());
}

} // namespace
} // namespace tolvik::test
