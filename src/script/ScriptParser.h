#pragma once
// The text of a scripted agent session: one action a line. Free of Qt so the
// parser can be tested on its own.
#include <string>
#include <vector>

namespace tolvik::script {

enum class ScriptVerb {
    Click,  // click NAME
    Tab,    // tab N            (1-based tab of tspMain)
    Tick,   // tick NAME ROW    (1-based list row)
    Untick, // untick NAME ROW
    Select, // select NAME [ROW ...]
    Type,   // type NAME TEXT
    Clear,  // clear NAME
    Paste,  // paste NAME TEXT  (replaces the whole text; \n \r \t \\ \xHH escapes)
    Enter,  // enter NAME
    Leave,  // leave NAME
    Choose, // choose NAME POSITION (0-based drop-down item)
    Answer, // answer Yes|No
    Dump,   // dump NAME        (dump host: the simulated host's booking state)
    Close,  // close
};

// `dump host` writes the simulated host's booking state instead of a control's;
// it is the only action that may follow `close`.
inline constexpr const char* kHostDumpName = "host";

const char* ScriptVerbName(ScriptVerb verb);

struct ScriptAction {
    int lineNumber = 0;   // 1-based line of the script
    std::string lineText; // the line as written (without its line end)
    ScriptVerb verb = ScriptVerb::Close;
    std::string name;         // control objectName, when the verb takes one
    std::vector<int> numbers; // tab, rows or position
    std::string text;         // type: the keystrokes; paste: the text, escapes decoded; answer: "Yes" or "No"
};

struct ScriptError {
    int lineNumber = 0;
    std::string lineText;
    std::string message;
};

struct ParsedScript {
    std::vector<ScriptAction> actions;
    std::vector<ScriptError> errors; // empty when the script is sound
};

// Parses a whole script. Lines end in LF (a CR before it is dropped); blank
// lines and lines whose first non-blank character is '#' are skipped.
ParsedScript ParseScript(const std::string& script);

// "line 7: \"click cmdX\": message", the form every script problem is told in.
std::string DescribeScriptLine(int lineNumber, const std::string& lineText, const std::string& message);

} // namespace tolvik::script
