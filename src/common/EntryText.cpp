/*
 * Checks agent texts for characters that must not go into a terminal entry, and words the refusal.
 * RefuseAgentTexts walks the texts in list order. FirstForbiddenCharacter finds the first bad
 * character. ForbiddenCharacterMessage names that character and picks the reason by whether it is
 * a control character.
 */
#include "common/EntryText.h"

#include <cstdio>

namespace tolvik {

bool IsControlCharacter(char c)
{
    // The unsigned cast keeps bytes from 0x80 up, which are negative as a signed char, from
    // counting as control characters.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

std::optional<char> FirstForbiddenCharacter(std::string_view text)
{
    for (char c : text)
        if (c == '+' || c == '|' || IsControlCharacter(c))
            return c;
    return std::nullopt;
}

std::string ForbiddenCharacterName(char c)
{
    switch (c) {
    case '+':
        return "\"+\"";
    case '|':
        return "\"|\"";
    case '\n':
        return "a line feed";
    case '\r':
        return "a carriage return";
    case '\t':
        return "a tab";
    case '\0':
        return "a null character";
    case '\x7f':
        return "a delete character";
    default:
        break;
    }
    // Other control characters are named by hex code, so 0x1B gives "control character 0x1B".
    // Eight bytes hold "0x", two digits and the terminator.
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
    return std::string("control character ") + code;
}

std::string ForbiddenCharacterMessage(const std::string& field, char c)
{
    const char* why = IsControlCharacter(c) ? "the host cannot take control characters in an entry"
                                            : "the host would read it as the end of the entry";
    return field + " may not contain " + ForbiddenCharacterName(c) + ": " + why + ".";
}

std::optional<std::string> RefuseAgentTexts(const std::vector<AgentText>& texts)
{
    for (const AgentText& agentText : texts)
        if (const std::optional<char> c = FirstForbiddenCharacter(agentText.text))
            return ForbiddenCharacterMessage(agentText.field, *c);
    return std::nullopt;
}

} // namespace tolvik
