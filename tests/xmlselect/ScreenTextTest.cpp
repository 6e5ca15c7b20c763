#include "xmlselect/ScreenText.h"

#include <gtest/gtest.h>

namespace tolvik::xmlselect {
namespace {

using Lines = std::vector<std::string>;

TEST(ScreenTextTest, LineBreaksMarkersAndPrompt)
{
    struct Case {
        const char* name;
        std::string text;
        Lines lines;
    };
    const Case cases[] = {
        {"LF", ">FQP1\n   PSGR  FARE\n><", {">FQP1", "   PSGR  FARE", "><"}},
        {"CR LF", ">FQP1\r\n   PSGR\r\n><", {">FQP1", "   PSGR", "><"}},
        {"lone CR", ">FQP1\r   PSGR\r><", {">FQP1", "   PSGR", "><"}},
        {"break at the end starts no line", " *GALILEO*\n><\n", {" *GALILEO*", "><"}},
        {"empty lines inside stay", "A\n\nB\n><", {"A", "", "B", "><"}},
        {"markers stay where they stand", " *<CARRIAGE_RETURN/>\n<SOM/>><", {" *<CARRIAGE_RETURN/>", "<SOM/>><"}},
        {"continuation line ends a page", "LINE 1\n)><", {"LINE 1", ")><"}},
        {"missing prompt is added", "INVALID FORMAT", {"INVALID FORMAT", "><"}},
        {"missing prompt after a final break", "INVALID FORMAT\n", {"INVALID FORMAT", "><"}},
        {"empty text", "", {"><"}},
        {"blanks are kept", "   \n><", {"   ", "><"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenTextToLines(c.text), c.lines) << c.name;
}

TEST(ScreenTextTest, SimulatedHostLinesComeBackUnchanged)
{
    const Lines pages[] = {
        {">OP/W*", " *GALILEO*  WORK AREA A", "><"},
        {">FQP1.2", "   PSGR                  FARE", "", "    ADT      PRIVATE FARE SELECTED", ")><"},
        {"SIGN IN", "><"},
    };
    for (const Lines& lines : pages)
        EXPECT_EQ(ScreenTextToLines(LinesToScreenText(lines)), lines);
}

} // namespace
} // namespace tolvik::xmlselect
