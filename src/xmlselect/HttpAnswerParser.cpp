/*
 * Reads an HTTP answer as a state machine driven by m_step. Feed appends the bytes to m_in and
 * calls Advance until it reports no progress. Advance either takes one line through TakeLine and
 * hands it to the handler for the current step, or takes body bytes through TakeBody. Each handler
 * moves m_step on, and StartBody picks Done, Body, ChunkSize or UntilClose from the final answer's
 * fields. m_pos marks how much of m_in is consumed, m_headBytes counts head bytes against the
 * limit, and m_remaining counts what is left of the body or chunk. Fail ends the parse for good,
 * and EndOfStream settles an answer that is cut short.
 */
#include "xmlselect/HttpAnswerParser.h"

#include <algorithm>
#include <cstring>

namespace tolvik::xmlselect {

namespace {

// A chunk-size line is a few hex digits and perhaps an extension.
constexpr std::size_t kMaxChunkLineBytes = 1024;

// ASCII only, so field names and tokens compare case-insensitively whatever the locale.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The sizes are compared first, so std::equal never reads past b. For example, "content-length"
// matches "Content-Length".
bool SameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// These are the characters a field name may hold: letters, digits and the listed symbols. A space
// or a colon is not among them.
bool IsTokenChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
           || std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

// Only spaces and tabs are trimmed; a CR inside a line stays.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The comma-separated elements of a field value, trimmed, empty ones left out.
std::vector<std::string_view> ListElements(std::string_view value)
{
    std::vector<std::string_view> elements;
    // For example, " close , ,keep-alive" gives "close" and "keep-alive", because the blank
    // element between the commas is dropped.
    while (!value.empty()) {
        const std::size_t comma = value.find(',');
        const std::string_view element = Trim(value.substr(0, comma));
        if (!element.empty())
            elements.push_back(element);
        // With no comma left, the rest was the last element.
        if (comma == std::string_view::npos)
            break;
        value.remove_prefix(comma + 1);
    }
    return elements;
}

} // namespace

HttpAnswerParser::State HttpAnswerParser::Current() const
{
    if (m_step == Step::Done)
        return State::Complete;
    if (m_step == Step::Failed)
        return State::Malformed;
    return State::Incomplete;
}

HttpAnswerParser::State HttpAnswerParser::Feed(std::string_view bytes)
{
    // Empty input changes nothing. After a failure, later bytes are ignored and the problem stays
    // as first recorded.
    if (bytes.empty() || m_step == Step::Failed)
        return Current();
    // This is set before the Done check, so EndOfStream can tell a silent connection from one that
    // broke off mid-answer.
    m_anyByte = true;
    // Bytes after a complete answer are not parsed. They only mark the connection as not reusable.
    if (m_step == Step::Done) {
        m_surplus = true;
        return Current();
    }
    m_in.append(bytes);
    // Advance returns true while it makes progress. The loop stops when a step needs more bytes,
    // or when the step is Done or Failed.
    while (Advance()) {
    }
    // Fully consumed input is dropped at once. A partly consumed buffer is shifted only after more
    // than 64 KiB have been taken, so small feeds do not move the rest each time but the buffer
    // still cannot grow without end.
    if (m_pos == m_in.size()) {
        m_in.clear();
        m_pos = 0;
    } else if (m_pos > 64 * 1024) {
        m_in.erase(0, m_pos);
        m_pos = 0;
    }
    return Current();
}

HttpAnswerParser::State HttpAnswerParser::EndOfStream()
{
    // A body framed by the connection's end is complete exactly when the connection ends.
    if (m_step == Step::UntilClose)
        m_step = Step::Done;
    else if (m_step != Step::Done && m_step != Step::Failed)
        Fail(m_anyByte ? "the connection closed in the middle of the answer"
                       : "the connection closed before any answer");
    return Current();
}

// m_headers is cleared at each status line, so an interim answer's fields are never found here.
// The first match wins among repeated fields.
std::optional<std::string> HttpAnswerParser::Header(std::string_view name) const
{
    for (const auto& [fieldName, value] : m_headers)
        if (SameText(fieldName, name))
            return value;
    return std::nullopt;
}

bool HttpAnswerParser::ConnectionReusable() const
{
    // The answer must be HTTP/1.1, with no "close" token and no body that runs to the end
    // (StartBody sets m_closeAfter for that case), and nothing may follow it.
    return m_step == Step::Done && m_http11 && !m_closeAfter && !m_surplus;
}

// Fail returns false so a handler can end with "return Fail(...)" and stop the Advance loop. The
// input is cleared because nothing after a failure is read.
bool HttpAnswerParser::Fail(std::string problem)
{
    m_step = Step::Failed;
    m_problem = std::move(problem);
    m_in.clear();
    m_pos = 0;
    return false;
}

// One line without its line end (LF or CRLF), when a whole one is there.
bool HttpAnswerParser::TakeLine(std::string& line)
{
    // The status line, the header lines and the trailer share one budget: maxHeadBytes minus what
    // they already used. For example, with a 65536 limit and 65000 bytes used, the next line may
    // have 536 bytes including its LF. A chunk-size line gets 1024 bytes instead.
    const bool inHead = m_step == Step::StatusLine || m_step == Step::HeaderLine || m_step == Step::Trailer;
    const std::size_t limit = inHead ? m_limits.maxHeadBytes - std::min(m_headBytes, m_limits.maxHeadBytes)
                                     : kMaxChunkLineBytes;
    const std::size_t end = m_in.find('\n', m_pos);
    // With no LF yet, the parser waits for more bytes, unless the unfinished line already exceeds
    // the budget and can never fit.
    if (end == std::string::npos) {
        if (m_in.size() - m_pos > limit)
            Fail(inHead ? "its header is larger than " + std::to_string(m_limits.maxHeadBytes) + " bytes"
                        : "a chunk size line is too long");
        return false;
    }
    // The length counts the line end too, so CR and LF are charged against the head budget.
    const std::size_t length = end + 1 - m_pos;
    if (length > limit)
        return Fail(inHead ? "its header is larger than " + std::to_string(m_limits.maxHeadBytes) + " bytes"
                           : "a chunk size line is too long");
    if (inHead)
        m_headBytes += length;
    std::size_t contentEnd = end;
    // A CR is dropped only right before the LF, so lines ending in a bare LF work too. The check
    // contentEnd > m_pos keeps an empty "\n" line from reading before m_pos.
    if (contentEnd > m_pos && m_in[contentEnd - 1] == '\r')
        --contentEnd;
    line.assign(m_in, m_pos, contentEnd - m_pos);
    m_pos = end + 1;
    return true;
}

bool HttpAnswerParser::Advance()
{
    std::string line;
    switch (m_step) {
    case Step::StatusLine:
        return TakeLine(line) && OnStatusLine(line);
    case Step::HeaderLine:
        return TakeLine(line) && OnHeaderLine(line);
    case Step::Body:
    case Step::ChunkData:
    case Step::UntilClose:
        // A body that runs to the close takes all buffered bytes. Body and ChunkData take at most
        // what their length leaves.
        return TakeBody(m_step == Step::UntilClose ? m_in.size() - m_pos : m_remaining);
    case Step::ChunkSize:
        return TakeLine(line) && OnChunkSize(line);
    case Step::ChunkEnd:
        if (!TakeLine(line))
            return false;
        // The line after chunk data must be empty. Text there means the data ran longer than its
        // size line said.
        if (!line.empty())
            return Fail("a chunk does not end where its size says");
        m_step = Step::ChunkSize;
        return true;
    case Step::Trailer:
        // Trailer fields are read only to skip them, until the empty line that ends the answer.
        if (!TakeLine(line))
            return false;
        if (line.empty())
            m_step = Step::Done;
        return true;
    case Step::Done:
        // Bytes fed together with the end of the answer land here and make the connection not
        // reusable.
        if (m_pos < m_in.size())
            m_surplus = true;
        return false;
    case Step::Failed:
        return false;
    }
    return false;
}

bool HttpAnswerParser::OnStatusLine(const std::string& line)
{
    // HTTP/1.x SP 3DIGIT [SP reason]
    if (line.size() < 12 || line.compare(0, 7, "HTTP/1.") != 0 || line[7] < '0' || line[7] > '9' || line[8] != ' ')
        return Fail("it does not start with an HTTP/1.x status line");
    // Indexes 9 to 11 must be the status digits, and a reason phrase must be set off by a space.
    if (!std::all_of(line.begin() + 9, line.begin() + 12, [](char c) { return c >= '0' && c <= '9'; })
        || (line.size() > 12 && line[12] != ' '))
        return Fail("its status line has no three-digit status");
    // Three digits always convert, so stoi cannot throw here.
    m_status = std::stoi(line.substr(9, 3));
    if (m_status < 100 || m_status > 599)
        return Fail("its status " + std::to_string(m_status) + " is not an HTTP status");
    // An answer with status 101 is rejected, since this parser reads only HTTP answers.
    if (m_status == 101)
        return Fail("it switches to another protocol");
    // Only "HTTP/1.0" counts as 1.0. Any other minor digit is treated as 1.1 for reuse.
    m_http11 = line[7] != '0';
    // Fields of an earlier interim answer are discarded, so only the final answer's fields remain.
    m_headers.clear();
    m_step = Step::HeaderLine;
    return true;
}

bool HttpAnswerParser::OnHeaderLine(const std::string& line)
{
    if (line.empty()) {
        // For example, 100 Continue is followed by another status line. m_headBytes is not reset,
        // so all the heads together stay within maxHeadBytes.
        if (m_status < 200) { // an interim answer: the real one follows
            m_step = Step::StatusLine;
            return true;
        }
        return StartBody();
    }
    // A line starting with a blank would continue the previous field (obsolete folding), which is
    // refused.
    if (line.front() == ' ' || line.front() == '\t')
        return Fail("a header field is folded over two lines");
    const std::size_t colon = line.find(':');
    // The name must be non-empty token characters right up to the colon, so "Name : value" fails
    // because a space is not a token character.
    if (colon == std::string::npos || colon == 0
        || !std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(colon), IsTokenChar))
        return Fail("a header line is not a field");
    // Fields are kept in arrival order, duplicates included.
    m_headers.emplace_back(line.substr(0, colon), std::string(Trim(std::string_view(line).substr(colon + 1))));
    return true;
}

bool HttpAnswerParser::StartBody()
{
    // Elements are gathered across every field of the same name. For example, "Transfer-Encoding:
    // gzip" and "Transfer-Encoding: chunked" give two codings.
    std::vector<std::string_view> codings, lengths;
    for (const auto& [name, value] : m_headers) {
        std::vector<std::string_view> elements = ListElements(value);
        if (SameText(name, "Transfer-Encoding"))
            codings.insert(codings.end(), elements.begin(), elements.end());
        else if (SameText(name, "Content-Length"))
            lengths.insert(lengths.end(), elements.begin(), elements.end());
        else if (SameText(name, "Connection"))
            m_closeAfter = m_closeAfter || std::any_of(elements.begin(), elements.end(), [](std::string_view token) {
                               return SameText(token, "close");
                           });
    }
    // Answers with 204 and 304 have no body whatever their framing fields say. Connection was
    // still scanned above.
    if (m_status == 204 || m_status == 304) {
        m_step = Step::Done;
        return true;
    }
    if (!codings.empty()) {
        // Exactly one coding, "chunked", is accepted. "gzip, chunked" fails.
        if (codings.size() != 1 || !SameText(codings.front(), "chunked"))
            return Fail("its transfer coding is not plain chunked");
        // A length beside the chunks is ignored, the connection not trusted after.
        m_closeAfter = m_closeAfter || !lengths.empty();
        m_step = Step::ChunkSize;
        return true;
    }
    // With no framing at all, the body ends with the connection, which therefore cannot carry
    // another request.
    if (lengths.empty()) {
        m_closeAfter = true;
        m_step = Step::UntilClose;
        return true;
    }
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // Leading zeros are stripped: "007" gives "7" and "000" gives "". There find_first_not_of
    // returns npos, which min turns into the size. An empty result means zero.
    const auto withoutZeros = [](std::string_view l) { return l.substr(std::min(l.find_first_not_of('0'), l.size())); };
    const std::string_view digits = withoutZeros(lengths.front());
    // Every Content-Length element must be all digits and name the same number, so "10, 010"
    // passes and "10, 11" fails.
    const bool oneNumber = std::all_of(lengths.begin(), lengths.end(), [&](std::string_view l) {
        return std::all_of(l.begin(), l.end(), isDigit) && withoutZeros(l) == digits;
    });
    if (!oneNumber)
        return Fail("its Content-Length is not one number");
    // Eighteen decimal digits always fit in unsigned long long, so stoull cannot throw after the
    // size check.
    if (digits.size() > 18 || (!digits.empty() && std::stoull(std::string(digits)) > m_limits.maxBodyBytes))
        return Fail("its body is larger than " + std::to_string(m_limits.maxBodyBytes) + " bytes");
    m_remaining = digits.empty() ? 0 : static_cast<std::size_t>(std::stoull(std::string(digits)));
    // A zero length completes the answer without waiting for body bytes.
    m_step = m_remaining == 0 ? Step::Done : Step::Body;
    return true;
}

bool HttpAnswerParser::OnChunkSize(const std::string& line)
{
    // Chunk extensions after ';' are dropped, and so are blanks around the size.
    const std::string_view size = Trim(std::string_view(line).substr(0, line.find(';')));
    const auto isHex = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    };
    if (size.empty() || !std::all_of(size.begin(), size.end(), isHex))
        return Fail("a chunk size is not a hexadecimal number");
    // "0" is prefixed so an all-zero size like "000" parses as 0. At most 15 hex digits stay below
    // 2^60, so the sum with the body size cannot overflow.
    const std::string_view digits = size.substr(std::min(size.find_first_not_of('0'), size.size()));
    // The limit applies to the whole body: what is already taken plus this chunk.
    if (digits.size() > 15
        || m_body.size() + std::stoull("0" + std::string(digits), nullptr, 16) > m_limits.maxBodyBytes)
        return Fail("its body is larger than " + std::to_string(m_limits.maxBodyBytes) + " bytes");
    m_remaining = static_cast<std::size_t>(std::stoull("0" + std::string(digits), nullptr, 16));
    // The last chunk, "0", is followed by the trailer. m_headBytes restarts so the trailer gets
    // the full head budget.
    if (m_remaining == 0) {
        m_headBytes = 0;
        m_step = Step::Trailer;
    } else {
        m_step = Step::ChunkData;
    }
    return true;
}

bool HttpAnswerParser::TakeBody(std::size_t count)
{
    // Only buffered bytes can be taken. A count of 0 returns false, so Advance's caller waits for
    // more.
    count = std::min(count, m_in.size() - m_pos);
    if (count == 0)
        return false;
    // The limit is checked before appending, which is the only check for a body that runs to the
    // close.
    if (m_body.size() + count > m_limits.maxBodyBytes)
        return Fail("its body is larger than " + std::to_string(m_limits.maxBodyBytes) + " bytes");
    m_body.append(m_in, m_pos, count);
    m_pos += count;
    if (m_step == Step::UntilClose)
        return true;
    m_remaining -= count;
    // A sized body is complete here, while a finished chunk still expects its empty line.
    if (m_remaining == 0)
        m_step = m_step == Step::Body ? Step::Done : Step::ChunkEnd;
    return true;
}

} // namespace tolvik::xmlselect
