// The simulated host under hostile terminal entries, structured-data requests
// and scenario texts: it answers every one as the real host would (a screen
// page, a well-formed document, a load error naming a line) and never crashes.
#include "common/XmlDom.h"
#include "host/HostConnection.h"
#include "sim/ReplyFormat.h"
#include "sim/SimulatedHost.h"
#include "tests/robustness/RobustnessSupport.h"

#include <sstream>

namespace tolvik::test {
namespace {

// Besides ordinary-looking entries, the list holds extremes: an empty entry, a run of 500
// characters, a 403-character entry and a 20-digit number.
const std::vector<std::string> kSeedEntries = {
    "OP/W*",
    "FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2",
    "FQP1.3/CCX-ABCD*1A2B:C/S1.2@YEE6M/*USD",
    "FQP1/CCX:N/S1.2",
    "FQP2*CH/CCX:N/S1-2",
    "FQ",
    "*FF1",
    "*FF2",
    "MD",
    "FX1",
    "FX99999999999999999999",
    "TMU1/ET",
    "TMU1FCASH",
    "*MR1*ID-AB/F;CASH",
    "*FB1",
    "FBUFARE USD 100+TTL USD 120",
    "FBF",
    "FBFALL",
    "R.NAME+ER",
    "R.NAME",
    "ER",
    "NP.TEXT",
    "",
    std::string(500, 'F'),
    "FQP" + std::string(400, '1'),
    "FQP1-999/S1-999",
    "TMU1FMR",
    "*MR TOTAL AMOUNT RECEIVABLE 334.50 HKD /F;S$234.50 /F;F370000000000028*D1204*A1234$100.00",
    "FBUFAREEB/",
    "R.P+ER"};

// One entry in five is sent unchanged; the other four get one to four character-level changes.
std::string Entry(Rng& rng)
{
    std::string entry = rng.Pick(kSeedEntries);
    if (!rng.OneIn(5))
        entry = MutateText(entry, rng);
    return entry;
}

// A screen page: at least one line, none wider than the screen (markers take
// no room), the last the prompt or a continuation line.
void ExpectScreenPage(ITerminalObject& terminal, const std::string& input)
{
    // At least one line must exist before GetLine(count - 1) is read. The ASSERT returns from this
    // function if there is none.
    const int16_t count = terminal.GetLineCount();
    ASSERT_GE(count, 1) << "no reply lines for " << Show(input);
    for (int16_t i = 0; i < count; ++i)
        EXPECT_LE(sim::VisibleWidth(terminal.GetLine(i)), sim::kScreenWidth)
            << "line " << i << " " << Show(terminal.GetLine(i)) << " for " << Show(input);
    // The last line must be exactly "><" or start with ")". rfind with position 0 tests only for
    // that prefix.
    const std::string last = terminal.GetLine(static_cast<int16_t>(count - 1));
    EXPECT_TRUE(last == "><" || last.rfind(")", 0) == 0) << "last line " << Show(last) << " for " << Show(input);
}

// Sends one entry as the tool does; a scripted HostCallError is the object's own way to fail.
void SendAndCheck(ITerminalObject& terminal, const std::string& entry, const std::string& context)
{
    const std::string input = context.empty() ? entry : context + " / entry " + entry;
    // Only HostCallError is caught here. Any other exception reaches the caller's ExpectNoEscape
    // and fails the test. After a HostCallError, no screen page is checked.
    try {
        terminal.SendCommand("<FORMAT>" + entry + "</FORMAT>");
    } catch (const HostCallError&) {
        return;
    }
    ExpectScreenPage(terminal, input);
}

// The header the tool sends with the shipped settings, so requests reach the answers.
const std::string kShippedHeader = BuildApplicationHeader(HostIdentity{});

void ExpectWellFormed(sim::SimulatedHost& host, const std::string& request, const std::string& context)
{
    std::string response;
    try {
        // A HostCallError ends the check without parsing. Any other exception propagates to the
        // caller.
        response = host.SubmitRequest(request, kShippedHeader);
    } catch (const HostCallError&) {
        return;
    }
    XmlDocument doc;
    // The response must both parse and have a root element.
    EXPECT_TRUE(doc.LoadXml(response)) << "response " << Show(response) << " to " << Show(context + request);
    EXPECT_TRUE(doc.Root()) << "no root element in " << Show(response) << " to " << Show(context + request);
}

std::shared_ptr<sim::SimulatedHost> DefaultHost()
{
    std::string error;
    auto host = sim::MakeSimulatedHost("", error);
    // A failed load is recorded here; callers ASSERT on the returned pointer before using it.
    EXPECT_TRUE(host) << error;
    return host;
}

TEST(SimHostRobustness, MutatedTerminalEntriesGetAScreenPage)
{
    // A fixed seed makes every run replay the same entries.
    Rng rng(20240611);
    std::shared_ptr<sim::SimulatedHost> host;
    std::unique_ptr<ITerminalObject> terminal;
    for (int i = 0; i < 3000 && !::testing::Test::HasFailure(); ++i) {
        // Over 3000 iterations, a new host is created every 150 entries, twenty hosts in all.
        if (i % 150 == 0) { // a fresh booking now and then, so the stored fares vary
            host = DefaultHost();
            ASSERT_TRUE(host);
            terminal = sim::AsFactory(host)->CreateTerminalObject();
            ASSERT_TRUE(terminal);
        }
        const std::string entry = Entry(rng);
        ExpectNoEscape([&] { SendAndCheck(*terminal, entry, ""); }, "SendCommand", entry);
    }
    // Unwrapped and half-wrapped texts are refused the same way.
    for (const std::string text :
         {"", "<FORMAT>", "</FORMAT>", "<FORMAT></FORMAT", "FORMAT>MD</FORMAT>", "<FORMAT>MD"}) {
        // These texts go straight to SendCommand without SendAndCheck's catch, so a HostCallError
        // counts as a failure here. Each text must still leave a screen page on the terminal.
        ExpectNoEscape([&] { terminal->SendCommand(text); }, "SendCommand", text);
        ExpectScreenPage(*terminal, text);
    }
}

TEST(SimHostRobustness, MutatedRequestsGetAWellFormedDocument)
{
    Rng rng(7781);
    auto host = DefaultHost();
    ASSERT_TRUE(host);
    auto terminal = sim::AsFactory(host)->CreateTerminalObject();
    // Two fares are stored first, so the fare-display requests below can refer to stored fares
    // that exist.
    terminal->SendCommand("<FORMAT>FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2</FORMAT>");
    terminal->SendCommand("<FORMAT>FQP1.3/CCX:N/S1.2@YEE6M</FORMAT>");
    // Besides the real requests, the seeds include an empty request, an unrelated element and an
    // empty root element.
    std::vector<std::string> seeds = {kCurrentPnrRequest, kFareListRequest, "", "<x/>", "<AgencyPNRBFDisplay_7_0/>"};
    for (const std::string& n : HostileTexts())
        seeds.push_back(FareDisplayRequest(n));
    // Spaced and zero-padded numbers are added alongside the plain ones.
    for (const char* n : {"1", "2", " 2 ", "0001", "3"})
        seeds.push_back(FareDisplayRequest(n));
    for (int i = 0; i < 1500 && !::testing::Test::HasFailure(); ++i) {
        // One request in four is sent unchanged; the rest get character-level changes.
        const std::string request = rng.OneIn(4) ? rng.Pick(seeds) : MutateText(rng.Pick(seeds), rng);
        ExpectNoEscape([&] { ExpectWellFormed(*host, request, ""); }, "SubmitRequest", request);
    }
}

TEST(SimHostRobustness, DeeplyNestedRequestsAndHeadersGetAWellFormedDocument)
{
    auto host = DefaultHost();
    ASSERT_TRUE(host);
    // 100000 opening tags followed by 100000 closing tags, 19 bytes per level, about 1.9 MB in
    // all.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<FareNum>";
    for (int i = 0; i < 100000; ++i)
        deep += "</FareNum>";
    const std::string request = "<AgencyPNRBFDisplay_7_0>" + deep + "</AgencyPNRBFDisplay_7_0>";
    ExpectNoEscape([&] { ExpectWellFormed(*host, request, "deep "); }, "SubmitRequest", "deep request");
    // Unlike ExpectWellFormed, this call has no HostCallError catch, so any exception fails the
    // test. The response itself is not checked.
    ExpectNoEscape([&] { host->SubmitRequest(kFareListRequest, "<Application>" + deep + "</Application>"); },
                   "SubmitRequest", "deep header");
}

// Line-level changes to a scenario: drop, duplicate, swap, a hostile value or
// key, a stray line, or character changes within one line.
std::string MutateScenario(const std::string& text, Rng& rng)
{
    // Section headers, key lines with empty or extreme values, and bare brackets or equals signs,
    // inserted at random positions.
    static const std::vector<std::string> strayLines = {"[fault]",
                                                        "entry = MD",
                                                        "entry-prefix = FQ",
                                                        "entry-match = %",
                                                        "reply = ",
                                                        "reply = " + std::string(200, 'X'),
                                                        "error-number = 0x80004005",
                                                        "response = <broken",
                                                        "times = 0",
                                                        "[display]",
                                                        "page-lines = 4",
                                                        "page-lines = 999999",
                                                        "unique-keys = padded",
                                                        "[fare]",
                                                        "type = AD",
                                                        "fare = 99999999999.99",
                                                        "fic.1 = X",
                                                        "fic.999999 = Y",
                                                        "fic.01 = Z",
                                                        "[segment]",
                                                        "segnum = 99999999999",
                                                        "[passenger]",
                                                        "absnamenum = -1",
                                                        "[surname]",
                                                        "numpsgrs = 99999999999999999999",
                                                        "[booking]",
                                                        "recloc =",
                                                        "[",
                                                        "]",
                                                        "=",
                                                        "[signin]",
                                                        "state = apollo",
                                                        "tax = XX 1e308",
                                                        "decimals = 99",
                                                        "base-currency = USD",
                                                        "base-decimals = 12",
                                                        "base-fare = 1.123456789012",
                                                        "decimals = 30",
                                                        "fare = 922337203685477.5807",
                                                        "skip = 1",
                                                        "skip = 99999999",
                                                        "[installation]",
                                                        "vendor-id = ABCD",
                                                        "source-id ="};
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops the '\n' but keeps any '\r' at the end of the line.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    const size_t changes = 1 + rng.Below(3);
    for (size_t n = 0; n < changes; ++n) {
        // at may equal lines.size(), meaning past the end. Only the insertion case uses that
        // position; the other cases require onLine.
        const size_t at = rng.Below(lines.size() + 1);
        const bool onLine = at < lines.size();
        switch (rng.Below(7)) {
        case 0:
            if (onLine)
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
            break;
        case 1:
            if (onLine)
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), lines[at]);
            break;
        case 2:
            if (onLine)
                std::swap(lines[at], lines[rng.Below(lines.size())]);
            break;
        case 3:
            if (onLine && lines[at].find('=') != std::string::npos)
                lines[at] = lines[at].substr(0, lines[at].find('=') + 1) + " " + rng.Pick(HostileTexts());
            break;
        case 4:
            if (onLine && lines[at].find('=') != std::string::npos)
                lines[at] = rng.Pick(HostileTexts()) + lines[at].substr(lines[at].find('='));
            break;
        case 5:
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), rng.Pick(strayLines));
            break;
        default:
            if (onLine)
                lines[at] = MutateText(lines[at], rng);
            break;
        }
    }
    std::string out;
    for (const std::string& line : lines)
        out += line + (rng.OneIn(20) ? "\r\n" : "\n");
    return out;
}

TEST(SimHostRobustness, MutatedScenariosLoadOrNameTheLine)
{
    Rng rng(4242);
    const std::string base = sim::DefaultScenarioText();
    int loaded = 0;
    for (int i = 0; i < 600 && !::testing::Test::HasFailure(); ++i) {
        // One scenario in ten gets character changes across the whole text instead of line-level
        // changes.
        const std::string text = rng.OneIn(10) ? MutateText(base, rng) : MutateScenario(base, rng);
        std::shared_ptr<sim::SimulatedHost> host;
        std::string error;
        ExpectNoEscape([&] { host = sim::MakeSimulatedHostFromText(text, "mutant", error); },
                       "MakeSimulatedHostFromText", text);
        if (!host) {
            // The load error must start with the name passed in, followed by ": line ".
            EXPECT_EQ(error.rfind("mutant: line ", 0), 0u) << "error " << Show(error) << " for scenario " << Show(text);
            continue;
        }
        ++loaded;
        // A loaded scenario must carry a short session through without harm.
        ExpectNoEscape(
            [&] {
                // The request checks below run even if no terminal object is created.
                auto terminal = sim::AsFactory(host)->CreateTerminalObject();
                if (terminal) {
                    // Each reply in the session must be a screen page; MD is sent twice in a row.
                    for (const char* entry :
                         {"OP/W*", "FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2", "FQP1.3/CCX-ABCD*1A2B:C/S1.2@YEE6M/*USD", "FQ",
                          "*FF1", "MD", "MD", "*FF2", "*FB1", "FBUFARE USD 1", "FBF", "TMU1/ET", "FX1", "R.NAME+ER",
                          "ER"})
                        SendAndCheck(*terminal, entry, "scenario " + text);
                }
                for (const std::string& request :
                     {kCurrentPnrRequest, kFareListRequest, FareDisplayRequest("1"), FareDisplayRequest("2")})
                    ExpectWellFormed(*host, request, "scenario " + text + " / request ");
            },
            "a session on a loaded scenario", text);
    }
    // At least 51 of the 600 scenarios must load, which guarantees the session above ran at least
    // that many times.
    EXPECT_GT(loaded, 50) << "the mutations should leave many scenarios loadable";
}

} // namespace
} // namespace tolvik::test
