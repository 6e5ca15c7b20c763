/*
 * Converts host screen text to reply lines and back. ScreenTextToLines splits a text with line
 * breaks at them, but cuts an unbroken text into 64-column rows, where the markers take no column.
 * It then splits a closing ")><" or "><" into its own line and adds a prompt line where the last
 * line is no prompt. LinesToScreenText joins lines with LF, and LinesToUnbrokenScreenText pads
 * rows back to 64 columns.
 */
#include "xmlselect/ScreenText.h"

#include <array>

namespace tolvik::xmlselect {

namespace {

constexpr std::array<const char*, 4> kMarkers = {"<CARRIAGE_RETURN/>", "<SOM/>", "<EOM/>", "<TABSTOP/>"};

// Each search restarts at the beginning after an erase, so every occurrence of every marker goes.
std::string WithoutMarkers(std::string line)
{
    for (const std::string marker : kMarkers)
        for (std::size_t at = line.find(marker); at != std::string::npos; at = line.find(marker))
            line.erase(at, marker.size());
    return line;
}

// The length of the marker starting at `at`, or 0.
std::size_t MarkerAt(const std::string& text, std::size_t at)
{
    for (const std::string marker : kMarkers)
        if (text.compare(at, marker.size(), marker) == 0)
            return marker.size();
    return 0;
}

// Whether the line is a prompt or continuation line, markers aside.
bool EndsPage(const std::string& line)
{
    const std::string plain = WithoutMarkers(line);
    // Markers are ignored, so "<SOM/>><" counts as a prompt line.
    return plain.starts_with(">") || plain.starts_with(")");
}

bool HasLineBreak(const std::string& text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

void TrimTrailingBlanks(std::string& row)
{
    // An all-blank row becomes empty, because npos + 1 wraps to 0 and the whole row is erased.
    row.erase(row.find_last_not_of(' ') + 1);
}

// The end-of-page marker (")><" or "><") at the very end of `text` after
// something visible, taken off `text`; empty when there is none.
std::string TakeEndMarker(std::string& text)
{
    // ")><" is tried first because it also ends in "><". In the other order the ")" would stay on
    // the text line.
    for (const std::string marker : {")><", "><"}) {
        if (!text.ends_with(marker))
            continue;
        const std::string before = text.substr(0, text.size() - marker.size());
        // A marker with nothing visible before it, such as a line that is just "><" or "  ><",
        // stays where it is.
        if (WithoutMarkers(before).find_first_not_of(' ') == std::string::npos)
            return "";
        text = before;
        return marker;
    }
    return "";
}

std::vector<std::string> SplitAtLineBreaks(const std::string& screenText)
{
    std::vector<std::string> lines;
    std::string current;
    bool lineOpen = false;
    for (std::size_t i = 0; i < screenText.size(); ++i) {
        const char c = screenText[i];
        if (c == '\r' || c == '\n') {
            // CR LF counts as one break, and a lone CR or LF as one each. For example, "A\r\n\nB"
            // gives "A", "" and "B".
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
    // After a trailing break lineOpen is false, so no empty last line is added.
    if (lineOpen)
        lines.push_back(current);
    return lines;
}

// Rows of kScreenColumns visible characters; markers take no column and stay
// with the row they follow.
std::vector<std::string> CutIntoRows(const std::string& text)
{
    std::vector<std::string> rows;
    std::string row;
    std::size_t columns = 0;
    for (std::size_t i = 0; i < text.size();) {
        // A whole marker is copied into the row without using a column.
        if (const std::size_t marker = MarkerAt(text, i)) {
            row += text.substr(i, marker);
            i += marker;
            continue;
        }
        // A row is closed only when a 65th visible character arrives, so markers right after the
        // 64th stay with it. For example, 130 visible characters give rows of 64, 64 and 2.
        if (columns == kScreenColumns) {
            rows.push_back(std::move(row));
            row.clear();
            columns = 0;
        }
        row += text[i++];
        ++columns;
    }
    if (!row.empty())
        rows.push_back(std::move(row));
    // Blanks are trimmed only after cutting, so they still counted toward each row's 64 columns.
    for (std::string& each : rows)
        TrimTrailingBlanks(each);
    return rows;
}

} // namespace

std::vector<std::string> ScreenTextToLines(const std::string& screenText)
{
    std::vector<std::string> lines;
    if (HasLineBreak(screenText)) {
        lines = SplitAtLineBreaks(screenText);
        if (!lines.empty()) {
            std::string last = lines.back();
            if (const std::string marker = TakeEndMarker(last); !marker.empty()) {
                lines.back() = last;
                lines.push_back(marker);
            }
        }
    } else {
        std::string text = screenText;
        const std::string marker = TakeEndMarker(text);
        lines = CutIntoRows(text);
        if (!marker.empty())
            lines.push_back(marker);
    }
    // An empty text yields no lines and so gets just the prompt line.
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

std::string LinesToUnbrokenScreenText(const std::vector<std::string>& lines)
{
    std::vector<std::string> content = lines;
    std::string marker;
    // Only a closing line that is exactly ")><" or "><" is taken off. It is appended right after
    // the last row.
    if (!content.empty() && (content.back() == ")><" || content.back() == "><")) {
        marker = content.back();
        content.pop_back();
    }
    std::string text;
    for (std::size_t i = 0; i < content.size(); ++i) {
        text += content[i];
        // Widths leave the markers out, matching how CutIntoRows counts columns.
        const std::size_t width = WithoutMarkers(content[i]).size();
        // The last row with text before the marker is not padded. For example, "OK" followed by
        // "><" gives "OK><", which TakeEndMarker splits apart again.
        const bool lastWithText = i + 1 == content.size() && !marker.empty()
                                  && WithoutMarkers(content[i]).find_first_not_of(' ') != std::string::npos;
        if (width < kScreenColumns && !lastWithText)
            text.append(kScreenColumns - width, ' ');
    }
    return text + marker;
}

} // namespace tolvik::xmlselect
