#pragma once
// Reads one HTTP/1.1 answer as it arrives from the web service, in pieces of
// any size: the status line, the header fields (names in any letter case) and
// the body framed by Content-Length, the chunked coding or the end of the
// connection. The answer comes from outside: whatever it holds, the parser
// ends in Complete or Malformed (with a reason) and keeps no more than its
// limits.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolvik::xmlselect {

struct HttpAnswerLimits {
    std::size_t maxHeadBytes = 64 * 1024;        // status lines and fields, interim answers too
    std::size_t maxBodyBytes = 64 * 1024 * 1024; // a whole booking's structured data is a few MB
};

class HttpAnswerParser {
public:
    enum class State { Incomplete, Complete, Malformed };

    explicit HttpAnswerParser(HttpAnswerLimits limits = {}) : m_limits(limits) {}

    // Takes the next bytes of the connection; the state after them.
    State Feed(std::string_view bytes);
    // The connection ended: an answer whose body runs to the end is complete
    // now; any other answer cut short is malformed.
    State EndOfStream();

    State Current() const;
    bool AnyByteReceived() const { return m_anyByte; }
    // Filled once Complete.
    int Status() const { return m_status; }
    const std::string& Body() const { return m_body; }
    // The value of the first header field `name` (any letter case) of the final answer.
    std::optional<std::string> Header(std::string_view name) const;
    // Whether the connection may carry the next request: HTTP/1.1, no
    // "Connection: close", framed by its length or chunks, nothing after it.
    bool ConnectionReusable() const;
    // Why the answer is Malformed.
    const std::string& Problem() const { return m_problem; }

private:
    enum class Step { StatusLine, HeaderLine, Body, ChunkSize, ChunkData, ChunkEnd, Trailer, UntilClose, Done, Failed };

    bool Advance();
    bool TakeLine(std::string& line);
    bool OnStatusLine(const std::string& line);
    bool OnHeaderLine(const std::string& line);
    bool StartBody();
    bool OnChunkSize(const std::string& line);
    bool TakeBody(std::size_t count);
    bool Fail(std::string problem);

    HttpAnswerLimits m_limits;
    std::string m_in;      // received, not yet taken
    std::size_t m_pos = 0; // taken part of m_in
    std::size_t m_headBytes = 0;
    Step m_step = Step::StatusLine;
    bool m_anyByte = false;
    bool m_http11 = false;
    bool m_closeAfter = false;
    bool m_surplus = false;
    int m_status = 0;
    std::vector<std::pair<std::string, std::string>> m_headers;
    std::size_t m_remaining = 0; // of the body or of the current chunk
    std::string m_body;
    std::string m_problem;
};

} // namespace tolvik::xmlselect
