// A scripted agent session's text through the script parser.
#include "fuzz/FuzzSupport.h"
#include "script/ScriptParser.h"

using namespace tolvik;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ui::ParsedScript parsed = ui::ParseScript(fuzz::Text(data, size));
    int previousLine = 0;
    for (const ui::ScriptAction& action : parsed.actions) {
        FUZZ_CHECK(action.lineNumber > previousLine);
        previousLine = action.lineNumber;
        FUZZ_CHECK(ui::ScriptVerbName(action.verb) != nullptr);
    }
    for (const ui::ScriptError& error : parsed.errors)
        FUZZ_CHECK(error.lineNumber >= 1 && !error.message.empty());
    return 0;
}
