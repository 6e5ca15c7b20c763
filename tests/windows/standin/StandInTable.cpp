#include "StandInTable.h"

#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tolvik::standin {

namespace {

std::wstring Environment(const wchar_t* name)
{
    // A value that does not fit makes the call return the size it needs, which is at least the
    // buffer size, so the check below gives an empty string, the same as an unset variable.
    wchar_t value[MAX_PATH * 2];
    const DWORD length = GetEnvironmentVariableW(name, value, static_cast<DWORD>(std::size(value)));
    return length > 0 && length < std::size(value) ? std::wstring(value, length) : std::wstring();
}

std::wstring Wide(const std::string& utf8)
{
    if (utf8.empty())
        return {};
    // The first call only measures; the second converts into a string of exactly that many UTF-16
    // units.
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), units);
    return wide;
}

std::string Narrow(const std::wstring& wide)
{
    if (wide.empty())
        return {};
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                          nullptr);
    std::string utf8(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

Failure ParseFailure(const std::wstring& rest)
{
    Failure failure;
    // 'fail 8004200B Busy' gives the rest '8004200B Busy', which becomes the result 0x8004200B and
    // the description 'Busy'. With no blank, the whole text is read as the number and the
    // description stays empty, which Fail treats as no error info.
    const size_t blank = rest.find(L' ');
    failure.result = static_cast<HRESULT>(std::wcstoul(rest.substr(0, blank).c_str(), nullptr, 16));
    if (blank != std::wstring::npos)
        failure.description = rest.substr(blank + 1);
    return failure;
}

} // namespace

Table LoadTable()
{
    Table table;
    const std::wstring path = Environment(L"TOLVIK_STANDIN_TABLE");
    if (path.empty())
        return table;
    // A missing or unreadable file gives no lines, so the table stays empty.
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    std::string line;
    // Decides whether a 'fail' line belongs to the last request or the last entry; only 'entry'
    // and 'request' change it.
    bool lastWasRequest = false;
    while (std::getline(in, line)) {
        // Drops the CR of files with CR LF line ends, so the compared text holds no trailing CR.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const size_t blank = line.find(' ');
        const std::string directive = line.substr(0, blank);
        // Only the first blank separates; the rest, blanks included, is kept as it is.
        const std::wstring rest = blank == std::string::npos ? std::wstring() : Wide(line.substr(blank + 1));
        if (directive == "entry") {
            table.entries.push_back({rest, {}, {}, {}});
            lastWasRequest = false;
        } else if (directive == "request") {
            table.requests.push_back({rest, {}, {}});
            lastWasRequest = true;
        } else if (directive == "fail") {
            if (lastWasRequest && !table.requests.empty())
                table.requests.back().failure = ParseFailure(rest);
            else if (!table.entries.empty())
                table.entries.back().failure = ParseFailure(rest);
        } else if (directive == "response" && !table.requests.empty()) {
            table.requests.back().response = rest;
        } else if (table.entries.empty()) {
            continue;
        } else if (directive == "line") {
            table.entries.back().lines.push_back({rest, false});
        } else if (directive == "null-line") {
            table.entries.back().lines.push_back({{}, true});
        } else if (directive == "fetch") {
            table.entries.back().fetchText = rest;
        } else if (directive == "lines") {
            const size_t split = rest.find(L' ');
            const unsigned long count = std::wcstoul(rest.substr(0, split).c_str(), nullptr, 10);
            const std::wstring prefix = split == std::wstring::npos ? std::wstring() : rest.substr(split + 1);
            for (unsigned long i = 0; i < count; ++i)
                table.entries.back().lines.push_back({prefix + std::to_wstring(i), false});
        }
    }
    return table;
}

void Journal(const std::wstring& line)
{
    const std::wstring path = Environment(L"TOLVIK_STANDIN_JOURNAL");
    if (path.empty())
        return;
    // The file is opened in append mode on each call, so lines from every object add up in call
    // order.
    std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::app);
    out << Narrow(line) << "\r\n";
}

} // namespace tolvik::standin
