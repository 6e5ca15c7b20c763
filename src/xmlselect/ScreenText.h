#pragma once
#include <string>
#include <vector>

namespace tolvik::xmlselect {

// The prompt line that ends the last page of a display.
inline constexpr const char* kPromptLine = "><";

// Turns the screen text of one terminal transaction into reply lines, the way
// the terminal object hands them out through GetLine:
//  - lines end at CR LF, LF or a lone CR; a break at the very end of the text
//    starts no further line;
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

} // namespace tolvik::xmlselect
