/*
 * Writes a session's transcript line by line to a file or to standard output. Open chooses the
 * destination and closes any earlier one first. WriteLine masks card numbers, ends each line with
 * LF and flushes it at once. Close releases the file only when it opened it, and the destructor
 * calls Close.
 */
#include "script/ScriptTranscript.h"

#include "host/Logging.h"

#include <cerrno>
#include <cstring>

namespace tolvik::script {

ScriptTranscript::~ScriptTranscript()
{
    Close();
}

bool ScriptTranscript::Open(const std::string& path, std::string& error)
{
    Close();
    if (path.empty()) {
        m_file = stdout;
        m_ownsFile = false;
        return true;
    }
    // Binary mode keeps LF line ends; a text-mode stream on Windows would turn each into CR LF.
    m_file = std::fopen(path.c_str(), "wb");
    if (!m_file) {
        error = "cannot write the transcript " + path + ": " + std::strerror(errno);
        return false;
    }
    m_ownsFile = true;
    return true;
}

void ScriptTranscript::WriteLine(const std::string& line)
{
    // Before Open, or after a failed Open or Close, lines are dropped silently.
    if (!m_file)
        return;
    // Card numbers never reach the transcript in clear: not in entries, not in
    // message boxes, not in the dump of the box the agent typed them into.
    const std::string masked = MaskCardNumbers(line);
    std::fwrite(masked.data(), 1, masked.size(), m_file);
    std::fputc('\n', m_file);
    std::fflush(m_file);
}

void ScriptTranscript::Close()
{
    // Standard output is only flushed, never closed, because the transcript does not own it.
    if (m_file && m_ownsFile)
        std::fclose(m_file);
    else if (m_file)
        std::fflush(m_file);
    m_file = nullptr;
    m_ownsFile = false;
}

std::string OneLine(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A CR LF pair becomes one "\n", not "\r\n": "a\r\nb" gives a\nb.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "\\n";
            ++i;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace tolvik::script
