#pragma once
// The transaction log logs.txt (the Logging module).
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace tolvik {

class ITerminalObject;

class TransactionLog {
public:
    using Clock = std::function<std::string()>;              // time of day, regional long format
    using Problem = std::function<void(const std::string&)>; // told once when the log cannot be written

    TransactionLog() = default;
    ~TransactionLog();
    TransactionLog(const TransactionLog&) = delete;
    TransactionLog& operator=(const TransactionLog&) = delete;

    void SetClock(Clock clock) { m_clock = std::move(clock); }
    void SetProblemReporter(Problem problem) { m_problem = std::move(problem); }
    bool HasProblemReporter() const { return static_cast<bool>(m_problem); }

    void OpenLog(const std::string& path);
    void WriteLogLine(const std::string& text);
    void LogRequest(const std::string& entry);
    void LogResponse(ITerminalObject& terminal);
    // The same for a reply already read: all its lines but the last.
    void LogResponseLines(const std::vector<std::string>& lines);
    void CloseLog();
    bool IsOpen() const { return m_open; }

private:
    void ReportProblemOnce(const std::string& what);
    std::string TimeOfDay() const;
    Clock m_clock;
    Problem m_problem;
    std::FILE* m_file = nullptr;
    bool m_open = false;
    bool m_problemReported = false;
};

// Every run of 13 or more consecutive digits, all but its last four replaced by X
// (a card number typed straight before its expiry makes a run longer than 19),
// and so every card number written in groups with single blanks or dashes
// between them ("4111 1111 1111 1111" gives "XXXX XXXX XXXX 1111").
std::string MaskCardNumbers(const std::string& text);

// The lines of one host reply with their card numbers masked, also a number the
// host's 64-column wrap has cut across two lines: the lines are read as one
// text, without the terminal's markers ("<CARRIAGE_RETURN/>"), and only digits
// become X, so every line keeps its length and markers.
std::vector<std::string> MaskCardNumbersInLines(std::vector<std::string> lines);

// The log is single-byte text: UTF-8 characters up to U+00FF become their Latin-1
// byte, others "?"; bytes that are not UTF-8 stay as they are.
std::string ToSingleByteText(const std::string& text);

} // namespace tolvik
