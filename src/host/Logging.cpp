#include "host/Logging.h"

#include "host/HostObjects.h"

#include <cctype>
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

} // namespace

std::string MaskCardNumbers(const std::string& text)
{
    std::string out = text;
    size_t i = 0;
    while (i < out.size()) {
        if (!IsDigit(out[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < out.size() && IsDigit(out[end]))
            ++end;
        const size_t length = end - i;
        if (length >= 13 && length <= 19)
            out.replace(i, length - 4, length - 4, 'X');
        i = end;
    }
    return out;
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
    localtime_r(&now, &local);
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
    const std::string line = MaskCardNumbers(text) + "\r\n";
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
    try {
        const int count = terminal.GetLineCount();
        for (int index = 0; index < count - 1; ++index)
            WriteLogLine(terminal.GetLine(static_cast<int16_t>(index)));
    } catch (const std::exception&) {
    }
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
