// The Format routines behind the Flights list's Date and Time columns.
#include "common/FlightFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvik {
namespace {

struct Case {
    std::string input;
    std::string expected;
};

class FormatFlightDateTest : public ::testing::TestWithParam<Case> {};

TEST_P(FormatFlightDateTest, GivesDayAndMonthName)
{
    EXPECT_EQ(FormatFlightDate(GetParam().input), GetParam().expected) << "input \"" << GetParam().input << "\"";
}

INSTANTIATE_TEST_SUITE_P(Dates, FormatFlightDateTest,
                         ::testing::Values(Case{"20031029", "29OCT"}, Case{"20040105", "05JAN"},
                                           Case{"20031105", "05NOV"}, Case{"20041231", "31DEC"},
                                           Case{"20040229", "29FEB"},
                                           // no such month: the day alone
                                           Case{"20031329", "29"}, Case{"20030015", "15"},
                                           // short or malformed texts never crash and keep the day
                                           Case{"", ""}, Case{"7", "7"}, Case{"12", "12"}, Case{"20031", "31"},
                                           Case{"2003AB29", "29"}, Case{"20031 29", "29"}, Case{"2003-1-29", "29"},
                                           // six characters: the month is there, the day is the last two
                                           Case{"200310", "10OCT"}));

class FormatFlightTimeTest : public ::testing::TestWithParam<Case> {};

TEST_P(FormatFlightTimeTest, PadsToFourCharacters)
{
    EXPECT_EQ(FormatFlightTime(GetParam().input), GetParam().expected) << "input \"" << GetParam().input << "\"";
}

INSTANTIATE_TEST_SUITE_P(Times, FormatFlightTimeTest,
                         ::testing::Values(Case{"", "0000"}, Case{"5", "0005"}, Case{"45", "0045"}, Case{"930", "0930"},
                                           Case{"545", "0545"}, Case{"1415", "1415"}, Case{"2355", "2355"},
                                           Case{"12345", "12345"}));

} // namespace
} // namespace tolvik
