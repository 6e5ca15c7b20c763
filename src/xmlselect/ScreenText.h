#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace tolvik::xmlselect {

// The prompt line that ends the last page of a display.
inline constexpr const char* kPromptLine = "><";
// The width of a host screen row.
inline constexpr std::size_t kScreenColumns = 64;

// Turns the screen text of one terminal transaction into reply lines, the way
// the terminal object hands them out through GetLine:
//  - lines end at CR LF, LF or a lone CR; a break at the very end of the text
//    starts no further line;
//  - a text without any line break is a screen sent unbroken: it is cut into
//    rows of 64 columns (markers take no column) with their trailing blanks
//    removed;
//  - a continuation ")><" or an end "><" at the very end of the last line,
//    after visible text, is taken off it and becomes a line of its own;
//  - the markers "<CARRIAGE_RETURN/>", "<SOM/>", "<EOM/>" and "<TABSTOP/>" stay in
//    the line where they stand (callers remove them where they show text);
//  - a text whose last line is neither a prompt ("><" and the like, beginning
//    ">") nor a continuation line (beginning ")"), markers not counted, gets
//    the prompt line "><" added, because callers never read a reply's last line;
//  - an empty text gives the single line "><".
// The simulated host's replies always end in a prompt or continuation line, so
// its lines joined with LF come back unchanged.
std::vector<std::string> ScreenTextToLines(const std::string& screenText);

// The inverse used by the loopback service: lines joined with LF.
std::string LinesToScreenText(const std::vector<std::string>& lines);

// The same screen without line breaks: every row filled with blanks to 64
// columns, the closing ")><" or "><" right after the last row's text.
std::string LinesToUnbrokenScreenText(const std::vector<std::string>& lines);

} // namespace tolvik::xmlselect
