#pragma once
// What an agent's text must not hold before it goes into a terminal entry:
// the host's end item ("+", or "|" where the access profile maps it so) ends
// the entry and runs the rest as an entry of its own, and a control character
// breaks the entry in ways nobody can predict.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvik {

// A control character: below 0x20, or DEL (0x7F).
bool IsControlCharacter(char c);

// The first character of the text that must not reach an entry ("+", "|" or a
// control character); nullopt when there is none.
std::optional<char> FirstForbiddenCharacter(std::string_view text);

// The character as a message names it: "\"+\"", "\"|\"", "a line feed",
// "a tab", "control character 0x01".
std::string ForbiddenCharacterName(char c);

// "<field> may not contain <character>: <why>." naming the character's effect.
std::string ForbiddenCharacterMessage(const std::string& field, char c);

// One text the agent typed, with the name of its field as the screen shows it.
struct AgentText {
    std::string field;
    std::string text;
};

// The message for the first text holding a forbidden character, in list order;
// nullopt when every text can go into an entry.
std::optional<std::string> RefuseAgentTexts(const std::vector<AgentText>& texts);

} // namespace tolvik
