// A scripted agent session's text through the script parser.
#include "fuzz/FuzzSupport.h"
#include "script/ScriptParser.h"

using namespace tolvik;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const script::ParsedScript parsed = script::ParseScript(fuzz::Text(data, size));
    // Starting from 0, the first action may sit on any line; each later one needs a higher line,
    // so no line yields two actions.
    int previousLine = 0;
    for (const script::ScriptAction& action : parsed.actions) {
        FUZZ_CHECK(action.lineNumber > previousLine);
        previousLine = action.lineNumber;
        FUZZ_CHECK(script::ScriptVerbName(action.verb) != nullptr);
    }
    // Errors only need a line of 1 or more and a message.
    for (const script::ScriptError& error : parsed.errors)
        FUZZ_CHECK(error.lineNumber >= 1 && !error.message.empty());
    return 0;
}
