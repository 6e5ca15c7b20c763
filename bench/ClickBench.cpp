// The CPU a click costs at the window, against its floor: two whole-window
// repaints of the same window in the same process (a click hides one screen
// and shows another). Three clicks on the built-in simulated host:
//   quote-and-back  Start to Quote, then Back (both timed, one loop),
//   payment Next    the single payment screen's Next (its Back not timed),
//   confirmation    the single-payment Confirm (the way back to it not timed).
// Each click is timed with the events it causes (painting included), by the
// CPU time of the whole process, so that work handed to other threads counts.
// Rounds alternate click and floor; the report gives medians and their ratio,
// the context switches per click (voluntary ones are waits, on Qt's paint
// threads for one; involuntary ones are the scheduler's) and the threads of the
// process: Qt's paint threads show as "Thread (pooled)" and stay for 30 s.
//
// `click_bench actions [ROUNDS]` times the actions box instead: the entries of
// one single-payment confirmation at 99 passengers appended in one click, less
// the same click appending nothing, per entry.
//
//   click_bench [ROUNDS]            (default 30)
//   click_bench actions [ROUNDS]    (default 15)
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "bench/LargeBooking.h"
#include "confirm/SinglePaymentStep.h"
#include "script/ScriptParser.h"
#include "script/ScriptRunner.h"
#include "script/ScriptTranscript.h"
#include "script/ScriptedMessenger.h"
#include "sim/SimulatedHost.h"
#include "tests/support/ThreadNames.h"
#include "ui/ShellStyle.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace tolvik;

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Voluntary switches are waits (on a paint thread, say); involuntary ones are
// the scheduler taking the core away, which a loaded machine does.
struct ContextSwitches {
    long voluntary = 0;
    long involuntary = 0;

    static ContextSwitches Now()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return {usage.ru_nvcsw, usage.ru_nivcsw};
    }
    ContextSwitches operator-(const ContextSwitches& earlier) const
    {
        return {voluntary - earlier.voluntary, involuntary - earlier.involuntary};
    }
    ContextSwitches& operator+=(const ContextSwitches& more)
    {
        voluntary += more.voluntary;
        involuntary += more.involuntary;
        return *this;
    }
};

// The process's threads by name, sorted ("Thread (pooled)" are Qt's fill threads).
QStringList Threads()
{
    QStringList names = tolvik::test::ThreadNames();
    names.sort();
    return names;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// The window on a simulated host, shown, with a scripted agent at it.
struct Session {
    test::TempFolder folder;
    std::shared_ptr<sim::SimulatedHost> host;
    std::shared_ptr<IHostObjectFactory> factory;
    script::ScriptTranscript transcript;
    script::ScriptedMessenger messenger{transcript};
    std::unique_ptr<ui::frmMain> window;
    std::unique_ptr<script::ScriptRunner> runner;

    explicit Session(const std::string& scenario)
    {
        std::string error;
        host = scenario.empty() ? sim::MakeSimulatedHost("", error)
                                : sim::MakeSimulatedHostFromText(scenario, "bench", error);
        if (!host)
            throw std::runtime_error(error);
        factory = sim::AsFactory(host);
        QFile::copy(QStringLiteral(TOLVIK_SOURCE_DIR "/dist/test.ini"),
                    QString::fromStdString(folder.Path() + "/test.ini"));
        if (!transcript.Open("/dev/null", error))
            throw std::runtime_error(error);
        ui::InstallShellStyle();
        window = std::make_unique<ui::frmMain>(*factory, messenger, folder.Path());
        if (!window->Load())
            throw std::runtime_error("the window did not start");
        window->show();
        window->activateWindow();
        script::ProcessPendingEvents();
        runner = std::make_unique<script::ScriptRunner>(*window, transcript, messenger);
        runner->SetScreensBuilder([this] { window->BuildAllScreens(); });
    }
    ~Session() { window->Unload(); }

    void Run(const std::string& script)
    {
        const script::ParsedScript parsed = script::ParseScript(script);
        if (!parsed.errors.empty())
            throw std::runtime_error("bad bench script: " + parsed.errors.front().message);
        for (const script::ScriptAction& action : parsed.actions)
            runner->Perform(action);
    }

    // CPU seconds of the script's actions, with the events they cause. Out of
    // line, as TwoRepaints, so that instructions can be counted where the
    // machine is loaded: valgrind --tool=callgrind --collect-atstart=no
    // --toggle-collect='*Session::Timed*' click_bench ROUNDS
    [[gnu::noinline]] double Timed(const std::string& script)
    {
        const script::ParsedScript parsed = script::ParseScript(script);
        const double start = CpuSeconds();
        for (const script::ScriptAction& action : parsed.actions)
            runner->Perform(action);
        return CpuSeconds() - start;
    }

    [[gnu::noinline]] double TwoRepaints()
    {
        script::ProcessPendingEvents();
        const double start = CpuSeconds();
        window->repaint();
        window->repaint();
        return CpuSeconds() - start;
    }
};

struct ClickCase {
    const char* name;
    std::string untimedBefore; // brings the window to the click
    std::string timed;
    std::string untimedAfter;
};

const char* const kSelection = "select lsvNamesMain 3\n"
                               "choose cmbNamesPsgrCode 1\n"
                               "tab 3\n"
                               "click optQuoteNett01\n"
                               "type txtQuoteNettAi AGT1\n";
const char* const kToPayment = "tab 3\n"
                               "click cmdQuoteStartToQuote\n"
                               "click cmdSinglePrivateQuoteNext\n"
                               "clear txtSinglePaymentNetPrice(0)\n"
                               "type txtSinglePaymentNetPrice(0) 3500\n"
                               "clear txtSinglePaymentNetPrice(1)\n"
                               "type txtSinglePaymentNetPrice(1) 2800\n"
                               "click cmdSinglePaymentNetPriceNext\n"
                               "choose cmbSinglePaymentFormOfPay01 0\n";

int ClickRatios(int rounds)
{
    const QStringList threadsAtStart = Threads();
    Session session("");
    session.Run(kSelection);
    const std::vector<ClickCase> cases{
        {"quote-and-back", "tab 3\n", "click cmdQuoteStartToQuote\nclick cmdSinglePrivateQuoteBack\n", ""},
        {"payment Next", kToPayment, "click cmdSinglePaymentNext\n", "click cmdSinglePaymentConfirmBack\n"},
        {"confirmation", std::string(kToPayment) + "click cmdSinglePaymentNext\nanswer No\n",
         "click cmdSinglePaymentConfirmConfirm\n", ""},
    };
    std::printf("%-16s %12s %14s %8s %28s\n", "click", "CPU ms", "2 repaints ms", "ratio",
                "switches/click (vol./invol.)");
    const QStringList threadsBefore = Threads();
    for (const ClickCase& c : cases) {
        std::vector<double> clicks, floors, ratios;
        ContextSwitches switches;
        for (int i = 0; i < rounds; ++i) {
            session.Run(c.untimedBefore);
            double floor = 0;
            if (i % 2 == 0)
                floor = session.TwoRepaints();
            const ContextSwitches switchesBefore = ContextSwitches::Now();
            const double click = session.Timed(c.timed);
            switches += ContextSwitches::Now() - switchesBefore;
            session.Run(c.untimedAfter);
            if (i % 2 != 0)
                floor = session.TwoRepaints();
            clicks.push_back(click);
            floors.push_back(floor);
            ratios.push_back(click / floor);
        }
        std::printf("%-16s %12.3f %14.3f %8.2f %19.1f / %.1f\n", c.name, Median(clicks) * 1e3, Median(floors) * 1e3,
                    Median(ratios), static_cast<double>(switches.voluntary) / rounds,
                    static_cast<double>(switches.involuntary) / rounds);
    }
    const QStringList threadsAfter = Threads();
    std::printf("threads at start:               %s\n", qPrintable(threadsAtStart.join(QStringLiteral(", "))));
    std::printf("threads before the first click: %s\nthreads after the last click:  %s\n",
                qPrintable(threadsBefore.join(QStringLiteral(", "))),
                qPrintable(threadsAfter.join(QStringLiteral(", "))));
    return 0;
}

int ActionsBoxCost(int rounds)
{
    // The entries of one confirmation at 99 passengers, as the host received them.
    std::vector<std::string> entries;
    {
        bench::LargeRun run;
        run.messenger.answers = {MessageAnswer::No};
        SinglePaymentNext(run.api.Work(), run.choices, run.choices.payment);
        const size_t before = run.host->ReceivedEntries().size();
        ConfirmSinglePaymentClick(run.api.Work(), run.choices);
        entries.assign(run.host->ReceivedEntries().begin() + static_cast<std::ptrdiff_t>(before),
                       run.host->ReceivedEntries().end());
    }
    Session session(bench::LargeScenario());
    auto* actions = session.window->findChild<QPlainTextEdit*>(QStringLiteral("txtActions"));
    const auto click = [&](bool withEntries) {
        actions->setPlainText(QStringLiteral("--- Actions ---"));
        script::ProcessPendingEvents();
        const double start = CpuSeconds();
        session.window->RunClick([&] {
            if (withEntries)
                for (const std::string& entry : entries)
                    session.window->api().appendToActions("\r\nCmd : " + entry);
        });
        script::ProcessPendingEvents();
        return CpuSeconds() - start;
    };
    std::vector<double> perEntry;
    for (int i = 0; i < rounds; ++i) {
        double full = 0, empty = 0;
        if (i % 2 == 0) {
            full = click(true);
            empty = click(false);
        } else {
            empty = click(false);
            full = click(true);
        }
        perEntry.push_back((full - empty) / static_cast<double>(entries.size()));
    }
    std::printf("actions box: %zu entries a click (a confirmation at %d passengers), %.2f us an entry (median of "
                "%d)\n",
                entries.size(), bench::kPassengers, Median(perEntry) * 1e6, rounds);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool actions = argc > 1 && std::string(argv[1]) == "actions";
    const int roundsArg = actions ? 2 : 1;
    const int rounds = argc > roundsArg ? std::atoi(argv[roundsArg]) : (actions ? 15 : 30);
    if (rounds < 1) {
        std::cerr << "usage: click_bench [ROUNDS] | click_bench actions [ROUNDS]\n";
        return 2;
    }
    try {
        return actions ? ActionsBoxCost(rounds) : ClickRatios(rounds);
    } catch (const std::exception& e) {
        std::cerr << "click_bench: " << e.what() << '\n';
        return 1;
    }
}
