#pragma once
// What the stand-in answers, read from a small text table (UTF-8), one
// directive a line, its text after one blank kept as it is:
//   entry TEXT          the reply to the terminal entry TEXT (inside <FORMAT>..</FORMAT>)
//   line TEXT           one reply line (TEXT may be empty)
//   null-line           one reply line given as a null BSTR
//   lines N PREFIX      N reply lines PREFIX0 .. PREFIX(N-1)
//   fetch TEXT          what FetchText gives after the entry
//   request TEXT        the response to requests that contain TEXT
//   response TEXT       that response
//   fail HEX [TEXT]     the entry or request fails with that HRESULT, and
//                       with TEXT as its error description when given
// Lines starting with "#" and empty lines are skipped.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace tolvik::standin {

struct Failure {
    HRESULT result = E_FAIL;
    std::wstring description; // empty: no error info
};

struct ReplyLine {
    std::wstring text;
    bool isNull = false;
};

struct TerminalAnswer {
    std::wstring entry;
    std::vector<ReplyLine> lines;
    std::wstring fetchText;
    std::optional<Failure> failure;
};

struct RequestAnswer {
    std::wstring contains;
    std::wstring response;
    std::optional<Failure> failure;
};

struct Table {
    std::vector<TerminalAnswer> entries;
    std::vector<RequestAnswer> requests;
};

// The table of the file named by TOLVIK_STANDIN_TABLE; empty without one.
Table LoadTable();

// Appends one line (UTF-8, CR LF) to the file named by TOLVIK_STANDIN_JOURNAL.
void Journal(const std::wstring& line);

} // namespace tolvik::standin
