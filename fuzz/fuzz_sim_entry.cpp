// Terminal entries (one per input line) to the simulated host of the built-in
// scenario: every entry gets a screen page whose last line is the prompt or a
// continuation line, no line wider than the screen.
#include "fuzz/DefaultScenario.h"
#include "fuzz/FuzzSupport.h"
#include "sim/ReplyFormat.h"
#include "sim/SimulatedHost.h"

using namespace tolvik;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const sim::Scenario& scenario = fuzz::DefaultScenario();
    const auto host = std::make_shared<sim::SimulatedHost>(scenario);
    auto terminal = sim::AsFactory(host)->CreateTerminalObject();
    FUZZ_CHECK(terminal);
    for (const std::string& entry : fuzz::Lines(fuzz::Text(data, size), 32)) {
        // A line that begins "<" goes out as it stands, to try half-wrapped texts too.
        terminal->SendCommand(entry.rfind("<", 0) == 0 ? entry : "<FORMAT>" + entry + "</FORMAT>");
        const int16_t count = terminal->GetLineCount();
        FUZZ_CHECK(count >= 1);
        for (int16_t i = 0; i < count; ++i)
            FUZZ_CHECK(sim::VisibleWidth(terminal->GetLine(i)) <= sim::kScreenWidth);
        const std::string last = terminal->GetLine(static_cast<int16_t>(count - 1));
        FUZZ_CHECK(last == "><" || last.rfind(")", 0) == 0);
    }
    return 0;
}
