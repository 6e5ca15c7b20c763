#include "host/Logging.h"

#include "host/HostObjects.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <exception>

namespace tolvik {

namespace {

constexpr const char* kRequestMarker = "?????????? Request ???????????";
constexpr const char* kResponseMarker = "========== Response ==========";

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr size_t kCardDigits = 13;

size_t DigitRunEnd(const std::string& text, size_t from)
{
    while (from < text.size() && IsDigit(text[from]))
        ++from;
    return from;
}

// A card number as printed on the card: groups of digits joined by single
// blanks or dashes ("4111 1111 1111 1111", "3782-822463-10005"), together at
// least 13 digits. The first group has at least four digits and every other
// at least three, so that numbers written side by side ("1 2355 0545",
// "100 200") are not taken for one. The end of the number starting at
// `from`, or `from` when none starts there.
size_t GroupedCardEnd(const std::string& text, size_t from)
{
    size_t end = DigitRunEnd(text, from);
    if (end - from < 4)
        return from;
    size_t digits = end - from, groups = 1;
    while (end + 1 < text.size() && (text[end] == ' ' || text[end] == '-') && IsDigit(text[end + 1])) {
        const size_t next = DigitRunEnd(text, end + 1);
        const size_t length = next - (end + 1);
        if (length < 3 || length >= kCardDigits)
            break;
        digits += length;
        ++groups;
        end = next;
    }
    return groups >= 2 && digits >= kCardDigits ? end : from;
}

// Every digit of [from, to) but the last four becomes X; blanks and dashes stay.
void MaskAllButLastFour(std::string& text, size_t from, size_t to)
{
    size_t kept = 0;
    for (size_t i = to; i-- > from;) {
        if (!IsDigit(text[i]))
            continue;
        if (kept < 4)
            ++kept;
        else
            text[i] = 'X';
    }
}

} // namespace

std::string ToSingleByteText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        bool valid = length > 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!valid) { // not UTF-8: already a single byte
            out += text[i++];
            continue;
        }
        unsigned long code = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += code < 0x100 ? static_cast<char>(code) : '?';
        i += length;
    }
    return out;
}

std::string MaskCardNumbers(const std::string& text)
{
    std::string out = text;
    size_t i = 0;
    while (i < out.size()) {
        if (!IsDigit(out[i])) {
            ++i;
            continue;
        }
        const size_t runEnd = DigitRunEnd(out, i);
        if (runEnd - i >= kCardDigits) {
            MaskAllButLastFour(out, i, runEnd);
            i = runEnd;
            continue;
        }
        const size_t groupedEnd = GroupedCardEnd(out, i);
        if (groupedEnd > runEnd) {
            MaskAllButLastFour(out, i, groupedEnd);
            i = groupedEnd;
            continue;
        }
        i = runEnd;
    }
    return out;
}

namespace {

// The length of the terminal marker ("<SOM/>", "<CARRIAGE_RETURN/>") that starts
// at `from`, or 0.
size_t MarkerLength(const std::string& line, size_t from)
{
    if (line[from] != '<')
        return 0;
    size_t end = from + 1;
    while (end < line.size() && ((line[end] >= 'A' && line[end] <= 'Z') || line[end] == '_'))
        ++end;
    return end > from + 1 && line.compare(end, 2, "/>") == 0 ? end + 2 - from : 0;
}

} // namespace

std::vector<std::string> MaskCardNumbersInLines(std::vector<std::string> lines)
{
    struct Place {
        size_t line, index;
    };
    std::string joined;
    std::vector<Place> places;
    for (size_t l = 0; l < lines.size(); ++l)
        for (size_t i = 0; i < lines[l].size();) {
            if (const size_t marker = MarkerLength(lines[l], i)) {
                i += marker;
                continue;
            }
            joined += lines[l][i];
            places.push_back({l, i});
            ++i;
        }
    const std::string masked = MaskCardNumbers(joined);
    for (size_t k = 0; k < masked.size(); ++k)
        if (masked[k] != joined[k])
            lines[places[k].line][places[k].index] = masked[k];
    return lines;
}

TransactionLog::~TransactionLog()
{
    if (m_file)
        std::fclose(m_file);
}

std::string TransactionLog::TimeOfDay() const
{
    if (m_clock)
        return m_clock();
    std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char buffer[64];
    size_t length = std::strftime(buffer, sizeof buffer, "%X", &local);
    return std::string(buffer, length);
}

void TransactionLog::ReportProblemOnce(const std::string& what)
{
    if (m_problemReported)
        return;
    m_problemReported = true;
    if (m_problem)
        m_problem(what);
}

void TransactionLog::OpenLog(const std::string& path)
{
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
        m_open = false;
    }
    // Binary mode: the CR LF line ends and the single-byte text go out as they are.
    m_file = std::fopen(path.c_str(), "ab");
    if (!m_file) {
        ReportProblemOnce("cannot open " + path + ": " + std::strerror(errno));
        return;
    }
    m_open = true;
    WriteLogLine("************* Open log file at " + TimeOfDay() + "****************");
}

void TransactionLog::WriteLogLine(const std::string& text)
{
    if (!m_open)
        return;
    const std::string line = ToSingleByteText(MaskCardNumbers(text)) + "\r\n";
    // Flushed line by line so that a crash of the tool loses nothing already sent.
    const bool written = std::fwrite(line.data(), 1, line.size(), m_file) == line.size();
    const bool flushed = std::fflush(m_file) == 0;
    if (!written || !flushed)
        ReportProblemOnce(std::string("cannot write: ") + std::strerror(errno));
}

void TransactionLog::LogRequest(const std::string& entry)
{
    if (!m_open)
        return;
    WriteLogLine(kRequestMarker);
    WriteLogLine(entry);
}

void TransactionLog::LogResponse(ITerminalObject& terminal)
{
    if (!m_open)
        return;
    WriteLogLine(kResponseMarker);
    // A terminal that fails while the reply is read ends the reply there:
    // the log keeps what was read and the caller goes on.
    std::vector<std::string> lines;
    try {
        const int count = terminal.GetLineCount();
        for (int index = 0; index < count - 1; ++index)
            lines.push_back(terminal.GetLine(static_cast<int16_t>(index)));
    } catch (const std::exception&) {
    }
    for (const std::string& line : MaskCardNumbersInLines(std::move(lines)))
        WriteLogLine(line);
}

void TransactionLog::LogResponseLines(const std::vector<std::string>& lines)
{
    if (!m_open)
        return;
    WriteLogLine(kResponseMarker);
    std::vector<std::string> logged(lines.begin(), lines.end() - (lines.empty() ? 0 : 1));
    for (const std::string& line : MaskCardNumbersInLines(std::move(logged)))
        WriteLogLine(line);
}

void TransactionLog::CloseLog()
{
    if (!m_open)
        return;
    WriteLogLine("************* Close log file at " + TimeOfDay() + "**************");
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    m_open = false;
    if (!closed)
        ReportProblemOnce(std::string("cannot close: ") + std::strerror(errno));
}

} // namespace tolvik
