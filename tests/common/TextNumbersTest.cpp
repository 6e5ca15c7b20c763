/*
 * Tests the text and number helpers shared by host and ini-file code. ParseNumber reads a whole
 * trimmed text with a given decimal separator or gives nothing. Two rounding rules coexist:
 * RoundHalfEven sends ties to the even neighbour, while AmountText rounds halves away from zero.
 * TableAmount scales an integer amount text by a number of decimal places. PlainNumberText writes
 * the shortest form, and Trim and ToUpper are checked alongside.
 */
#include "common/TextNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace tolvik;

TEST(ParseNumber, AcceptsWhatTheHostAndTheIniFileWrite)
{
    struct Case {
        const char* text;
        char separator;
        std::optional<double> expected;
    };
    // Surrounding blanks, a sign, a bare leading or trailing separator and an exponent are
    // accepted. The wrong separator, leftover letters, a second separator, or a lone sign or
    // exponent give nothing.
    const Case cases[] = {
        {"12", '.', 12},
        {" 7.50 ", '.', 7.5},
        {"7,5", ',', 7.5},
        {"7,5", '.', std::nullopt},
        {"-3", '.', -3},
        {"+4", '.', 4},
        {".5", '.', 0.5},
        {"2.", '.', 2},
        {"1e3", '.', 1000},
        {"", '.', std::nullopt},
        {"   ", '.', std::nullopt},
        {"UNKNOWN", '.', std::nullopt},
        {"12a", '.', std::nullopt},
        {"1.2.3", '.', std::nullopt},
        {"-", '.', std::nullopt},
        {"1e", '.', std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseNumber(c.text, c.separator), c.expected);
    }
}

TEST(Rounding, HalvesGoToTheEvenNeighbourAndWholePartFloors)
{
    // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2. WholePart floors
    // rather than truncating, so -0.5 gives -1.
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(2.7), 3);
    EXPECT_EQ(WholePart(2.7), 2);
    EXPECT_EQ(WholePart(-0.5), -1);
    EXPECT_EQ(WholePart(1.0), 1);
}

TEST(TableAmount, ScalesAndWritesWithLeadingBlank)
{
    struct Case {
        const char* amount;
        int places;
        const char* expected;
    };
    // The amount is divided by 10 to the number of places, and trailing zeros are dropped: 123450
    // at 2 places gives 1234.5. A blank stands where a minus would go, text that is no number
    // counts as 0, and an 18-digit amount keeps only about 15 significant digits.
    const Case cases[] = {
        {"123450", 2, " 1234.5"}, {"15000", 0, " 15000"}, {"150000", 2, " 1500"},
        {"0", 2, " 0"},           {"-2550", 2, "-25.5"},  {"5", 2, " 0.05"},
        {"abc", 2, " 0"},         {"", 0, " 0"},          {"123456789012345678", 0, " 123456789012346000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(TableAmount(c.amount, c.places), c.expected);
    }
}

TEST(AmountText, FixedPlacesHalvesAwayFromZeroNoLeadingZero)
{
    struct Case {
        double value;
        int places;
        char separator;
        const char* expected;
    };
    // AmountText writes a fixed number of places, drops the zero before the separator and rounds
    // halves away from zero. So 0.125 gives .13 and 2.5 gives 3, unlike RoundHalfEven.
    const Case cases[] = {
        {0.5, 2, '.', ".50"},      {1500, 0, '.', "1500"},      {1234.5, 2, '.', "1234.50"}, {-0.5, 2, '.', "-.50"},
        {0.125, 2, '.', ".13"},    {-0.125, 2, '.', "-.13"},    {2.5, 0, '.', "3"},          {0, 2, '.', ".00"},
        {12.345, 2, ',', "12,35"}, {1e6, 2, '.', "1000000.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(AmountText(c.value, c.places, c.separator), c.expected);
    }
}

TEST(PlainNumberText, ShortestFormWithRegionalSeparator)
{
    EXPECT_EQ(PlainNumberText(7.5, '.'), "7.5");
    EXPECT_EQ(PlainNumberText(7.5, ','), "7,5");
    EXPECT_EQ(PlainNumberText(3000, '.'), "3000");
    // The shortest form that reads back as the same value prints 0.1 + 0.2 as 0.3.
    EXPECT_EQ(PlainNumberText(0.1 + 0.2, '.'), "0.3");
    EXPECT_EQ(PlainNumberText(-0.05, '.'), "-0.05");
    EXPECT_EQ(PlainNumberText(0, '.'), "0");
}

TEST(Trim, RemovesBlanksAndLineEndsOnly)
{
    // Only spaces and line ends at either end are removed, and inner blanks stay.
    EXPECT_EQ(Trim("  a b \r\n"), "a b");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(ToUpper("yq7"), "YQ7");
}
