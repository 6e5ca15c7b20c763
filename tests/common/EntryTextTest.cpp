/*
 * Tests how agent text is checked before it enters a terminal entry. "+" and "|" would end the
 * entry, and control characters, including NUL, DEL and 0x1F, are refused too, while bytes of
 * UTF-8 letters pass. Messages name the field and the character, and RefuseAgentTexts checks
 * labelled texts in order, reporting only the first that fails.
 */
#include "common/EntryText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace tolvik;

TEST(EntryText, FindsTheFirstCharacterThatBreaksAnEntry)
{
    struct Case {
        std::string text;
        std::optional<char> expected;
    };
    // The first forbidden character in text order is reported, so "A|B+C" gives '|'. Punctuation
    // such as / - $ * @ . , : is allowed.
    const Case cases[] = {
        {"CHAN TAI MAN", std::nullopt},
        {"", std::nullopt},
        {"NONEND/REF-$ *@-.,:", std::nullopt},
        {"P+XI", '+'},
        {"VC1|XI", '|'},
        {"A|B+C", '|'},
        {"LINE\nTWO", '\n'},
        {"CR\rLF", '\r'},
        {"TAB\tBED", '\t'},
        {std::string("NUL\0CUT", 7), '\0'},
        {"SOH\x01", '\x01'},
        {"DEL\x7f", '\x7f'},
        {"\x1f", '\x1f'},
        {"CAF\xc3\xa9", std::nullopt}, // a UTF-8 letter is no control character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FirstForbiddenCharacter(c.text), c.expected);
    }
}

TEST(EntryText, NamesTheFieldAndTheCharacter)
{
    // End-of-entry characters are quoted in the message, while control characters are named and
    // given a different reason.
    EXPECT_EQ(ForbiddenCharacterMessage("Received From", '+'),
              "Received From may not contain \"+\": the host would read it as the end of the entry.");
    EXPECT_EQ(ForbiddenCharacterMessage("VC", '|'),
              "VC may not contain \"|\": the host would read it as the end of the entry.");
    EXPECT_EQ(ForbiddenCharacterMessage("Card Info", '\n'),
              "Card Info may not contain a line feed: the host cannot take control characters in an entry.");
    EXPECT_EQ(ForbiddenCharacterName('\t'), "a tab");
    // Control characters without a name are written as two upper-case hex digits, as in 0x1B.
    EXPECT_EQ(ForbiddenCharacterName('\x01'), "control character 0x01");
    EXPECT_EQ(ForbiddenCharacterName('\x1b'), "control character 0x1B");
}

TEST(EntryText, RefusesTheFirstFieldThatHoldsOne)
{
    EXPECT_EQ(RefuseAgentTexts({{"Pseudo", "1A2B"}, {"Account", "AC"}}), std::nullopt);
    // Account is the first field that fails, so the bad Endorsement after it is never reported.
    EXPECT_EQ(RefuseAgentTexts({{"Pseudo", "1A2B"}, {"Account", "AC|XI"}, {"Endorsement", "A+B"}}),
              "Account may not contain \"|\": the host would read it as the end of the entry.");
}
