#pragma once
// The transcript of a scripted session: one line per event, LF line ends,
// written at once so that a run that stops early leaves what happened so far.
#include <cstdio>
#include <string>

namespace tolvik::script {

class ScriptTranscript {
public:
    ScriptTranscript() = default;
    ~ScriptTranscript();
    ScriptTranscript(const ScriptTranscript&) = delete;
    ScriptTranscript& operator=(const ScriptTranscript&) = delete;

    // Writes to `path` (created anew), or to standard output when `path` is empty.
    // False, with `error` set, when the file cannot be created.
    bool Open(const std::string& path, std::string& error);
    void WriteLine(const std::string& line);
    void Close();

private:
    std::FILE* m_file = nullptr;
    bool m_ownsFile = false;
};

// CR LF, lone LF and lone CR as the two characters "\n" (or "\r" for a lone CR),
// so that a text of several lines stays on one transcript line.
std::string OneLine(const std::string& text);

} // namespace tolvik::script
