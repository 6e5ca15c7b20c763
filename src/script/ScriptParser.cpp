/*
 * Turns the text of a scripted session into a list of actions, one per non-blank, non-comment
 * line. Each line has a verb word taken from kVerbs, and the verb decides what must follow:
 * nothing, Yes or No, numbers, a control name, or a control name followed by free text. Problems
 * are gathered with their line numbers rather than stopping the parse, so one pass reports every
 * bad line. After the first close, only `dump host` is accepted.
 */
#include "script/ScriptParser.h"

#include <array>
#include <optional>
#include <string_view>

namespace tolvik::script {

namespace {

// Only space and tab separate words; other whitespace is part of a word.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

struct VerbInfo {
    std::string_view word;
    ScriptVerb verb;
};

// The table serves both for parsing verbs and for naming them in ScriptVerbName.
constexpr std::array<VerbInfo, 14> kVerbs{{
    {"click", ScriptVerb::Click},
    {"tab", ScriptVerb::Tab},
    {"tick", ScriptVerb::Tick},
    {"untick", ScriptVerb::Untick},
    {"select", ScriptVerb::Select},
    {"type", ScriptVerb::Type},
    {"clear", ScriptVerb::Clear},
    {"paste", ScriptVerb::Paste},
    {"enter", ScriptVerb::Enter},
    {"leave", ScriptVerb::Leave},
    {"choose", ScriptVerb::Choose},
    {"answer", ScriptVerb::Answer},
    {"dump", ScriptVerb::Dump},
    {"close", ScriptVerb::Close},
}};

// Splits off the next blank-separated word; `pos` ends on the first blank after it.
std::string_view NextWord(std::string_view line, size_t& pos)
{
    // When only blanks remain, the word is empty; RemainingWords uses that to stop.
    while (pos < line.size() && IsBlank(line[pos]))
        ++pos;
    const size_t start = pos;
    while (pos < line.size() && !IsBlank(line[pos]))
        ++pos;
    return line.substr(start, pos - start);
}

std::vector<std::string_view> RemainingWords(std::string_view line, size_t pos)
{
    std::vector<std::string_view> words;
    for (std::string_view word = NextWord(line, pos); !word.empty(); word = NextWord(line, pos))
        words.push_back(word);
    return words;
}

// A whole number of at most nine digits, nothing else.
std::optional<int> ParseWholeNumber(std::string_view word)
{
    // At most nine digits keeps the value below 1,000,000,000, so the int cannot overflow; signs
    // are rejected.
    if (word.empty() || word.size() > 9)
        return std::nullopt;
    int value = 0;
    for (char c : word) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The text of a paste with its escapes decoded: \n, \r, \t, \\ and \x
// followed by two hexadecimal digits. Returns the problem text, empty when sound.
std::string DecodePasteText(std::string_view written, std::string& text)
{
    // Decoded characters are appended to `text`. On an error the text decoded so far stays there.
    for (size_t i = 0; i < written.size(); ++i) {
        if (written[i] != '\\') {
            text += written[i];
            continue;
        }
        if (++i == written.size())
            return "paste text ends in a lone backslash (write \\\\ for one)";
        switch (written[i]) {
        case 'n':
            text += '\n';
            break;
        case 'r':
            text += '\r';
            break;
        case 't':
            text += '\t';
            break;
        case '\\':
            text += '\\';
            break;
        case 'x': {
            // A digit past the end counts as invalid, so "\x4" at the end of the text is an error,
            // not a short read.
            const int high = i + 1 < written.size() ? HexValue(written[i + 1]) : -1;
            const int low = i + 2 < written.size() ? HexValue(written[i + 2]) : -1;
            if (high < 0 || low < 0)
                return "\\x in a paste text needs two hexadecimal digits";
            // Example: "\x0A" gives high 0 and low 10, which makes character 10; i then moves past
            // both digits.
            text += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default:
            return std::string("unknown escape \\") + written[i] + " in a paste text (\\n \\r \\t \\\\ \\xHH)";
        }
    }
    return {};
}

std::string Quoted(std::string_view word)
{
    return "\"" + std::string(word) + "\"";
}

// Parses one action line; returns the problem text, empty when sound.
std::string ParseAction(std::string_view line, ScriptAction& action)
{
    size_t pos = 0;
    const std::string_view verbWord = NextWord(line, pos);
    const VerbInfo* info = nullptr;
    // No match leaves info null. That also covers an empty line after blanks, since its verb word
    // is empty.
    for (const VerbInfo& candidate : kVerbs)
        if (candidate.word == verbWord)
            info = &candidate;
    if (!info)
        return "unknown action " + Quoted(verbWord)
               + " (click, tab, tick, untick, select, type, clear, paste, enter, leave, choose, answer, dump, close)";
    action.verb = info->verb;
    const std::string verb(verbWord);

    // close, answer and tab take no control name, so they are settled before the name is read.
    if (action.verb == ScriptVerb::Close) {
        if (!RemainingWords(line, pos).empty())
            return "close takes nothing after it";
        return {};
    }
    if (action.verb == ScriptVerb::Answer) {
        const auto words = RemainingWords(line, pos);
        if (words.size() != 1 || (words[0] != "Yes" && words[0] != "No"))
            return "answer takes Yes or No";
        action.text = std::string(words[0]);
        return {};
    }
    if (action.verb == ScriptVerb::Tab) {
        const auto words = RemainingWords(line, pos);
        if (words.size() != 1)
            return "tab takes one tab number";
        const auto number = ParseWholeNumber(words[0]);
        if (!number || *number < 1)
            return "tab number " + Quoted(words[0]) + " is not a whole number from 1";
        action.numbers.push_back(*number);
        return {};
    }

    const std::string_view name = NextWord(line, pos);
    if (name.empty())
        return verb + " needs a control name";
    action.name = std::string(name);

    if (action.verb == ScriptVerb::Type) {
        // Exactly one blank separates the name from the text; any further
        // blanks are keystrokes.
        if (pos + 1 >= line.size())
            return "type needs a text after the control name";
        action.text = std::string(line.substr(pos + 1));
        return {};
    }
    if (action.verb == ScriptVerb::Paste) {
        // As with type, exactly one blank separates the name from the text.
        if (pos + 1 >= line.size())
            return "paste needs a text after the control name";
        // Whatever DecodePasteText reports becomes this line's problem.
        return DecodePasteText(line.substr(pos + 1), action.text);
    }

    const auto words = RemainingWords(line, pos);
    switch (action.verb) {
    case ScriptVerb::Click:
    case ScriptVerb::Clear:
    case ScriptVerb::Enter:
    case ScriptVerb::Leave:
    case ScriptVerb::Dump:
        if (!words.empty())
            return verb + " takes only a control name";
        return {};
    case ScriptVerb::Tick:
    case ScriptVerb::Untick:
    case ScriptVerb::Choose: {
        // tick and untick take a 1-based row, while choose takes a 0-based position, so 0 is
        // allowed only for choose.
        const bool isRow = action.verb != ScriptVerb::Choose;
        if (words.size() != 1)
            return verb
                   + (isRow ? " takes a control name and one row number" : " takes a control name and one position");
        const auto number = ParseWholeNumber(words[0]);
        if (!number || (isRow && *number < 1))
            return (isRow ? "row " : "position ") + Quoted(words[0])
                   + (isRow ? " is not a whole number from 1" : " is not a whole number from 0");
        action.numbers.push_back(*number);
        return {};
    }
    case ScriptVerb::Select:
        // select may take no rows at all, and every row given must be 1 or more.
        for (std::string_view word : words) {
            const auto number = ParseWholeNumber(word);
            if (!number || *number < 1)
                return "row " + Quoted(word) + " is not a whole number from 1";
            action.numbers.push_back(*number);
        }
        return {};
    // Every verb has returned by this point, so this is only reached in theory.
    default:
        return {};
    }
}

} // namespace

const char* ScriptVerbName(ScriptVerb verb)
{
    // The words are string literals, so data() points to text that ends in a null.
    for (const VerbInfo& info : kVerbs)
        if (info.verb == verb)
            return info.word.data();
    return "?";
}

ParsedScript ParseScript(const std::string& script)
{
    ParsedScript parsed;
    int lineNumber = 0;
    int closeLine = 0;
    size_t start = 0;
    // A final LF does not produce an extra empty line, because start then equals the size and the
    // loop stops.
    while (start < script.size()) {
        size_t end = script.find('\n', start);
        if (end == std::string::npos)
            end = script.size();
        std::string_view line(script.data() + start, end - start);
        start = end + 1;
        // Skipped blank and comment lines still count, so the numbers match the script as written.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        size_t first = 0;
        while (first < line.size() && IsBlank(line[first]))
            ++first;
        if (first == line.size() || line[first] == '#')
            continue;

        ScriptAction action;
        action.lineNumber = lineNumber;
        action.lineText = std::string(line);
        const std::string problem = ParseAction(line, action);
        if (!problem.empty()) {
            parsed.errors.push_back({lineNumber, action.lineText, problem});
            continue;
        }
        // A bad line never counts as the close. After the close a second close is rejected too,
        // and closeLine keeps the first.
        if (closeLine != 0 && !(action.verb == ScriptVerb::Dump && action.name == kHostDumpName)) {
            parsed.errors.push_back({lineNumber, action.lineText,
                                     "only dump host may follow the close on line " + std::to_string(closeLine)});
            continue;
        }
        if (action.verb == ScriptVerb::Close)
            closeLine = lineNumber;
        parsed.actions.push_back(std::move(action));
    }
    return parsed;
}

std::string DescribeScriptLine(int lineNumber, const std::string& lineText, const std::string& message)
{
    return "line " + std::to_string(lineNumber) + ": \"" + lineText + "\": " + message;
}

} // namespace tolvik::script
