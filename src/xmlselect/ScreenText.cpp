#include "xmlselect/ScreenText.h"

namespace tolvik::xmlselect {

namespace {

// Whether the line is a prompt or continuation line, markers aside.
bool EndsPage(std::string line)
{
    for (const std::string marker : {"<CARRIAGE_RETURN/>", "<SOM/>", "<EOM/>", "<TABSTOP/>"})
        for (std::size_t at = line.find(marker); at != std::string::npos; at = line.find(marker))
            line.erase(at, marker.size());
    return line.starts_with(">") || line.starts_with(")");
}

} // namespace

std::vector<std::string> ScreenTextToLines(const std::string& screenText)
{
    std::vector<std::string> lines;
    std::string current;
    bool lineOpen = false;
    for (std::size_t i = 0; i < screenText.size(); ++i) {
        const char c = screenText[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < screenText.size() && screenText[i + 1] == '\n')
                ++i;
            lines.push_back(current);
            current.clear();
            lineOpen = false;
        } else {
            current += c;
            lineOpen = true;
        }
    }
    if (lineOpen)
        lines.push_back(current);
    if (lines.empty() || !EndsPage(lines.back()))
        lines.emplace_back(kPromptLine);
    return lines;
}

std::string LinesToScreenText(const std::vector<std::string>& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += lines[i];
    }
    return text;
}

} // namespace tolvik::xmlselect
