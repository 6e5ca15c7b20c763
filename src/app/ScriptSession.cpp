#include "app/ScriptSession.h"

#include "app/HostBackend.h"
#include "script/ScriptParser.h"
#include "script/ScriptRecordingHost.h"
#include "script/ScriptRunner.h"
#include "script/ScriptTranscript.h"
#include "script/ScriptedMessenger.h"
#include "ui/BookingLocatorDialog.h"
#include "ui/ShellStyle.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace tolvik {

namespace {

void Tell(const std::string& text)
{
    std::cerr << "tolvik: " << text << std::endl;
}

bool ReadWholeFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

// Focus events reach a window only while it is the active one.
void ShowAndActivate(QWidget& window)
{
    window.show();
    window.activateWindow();
    QElapsedTimer timer;
    timer.start();
    while (!window.isActiveWindow() && timer.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!window.isActiveWindow())
            QThread::msleep(5);
    }
    if (!window.isActiveWindow())
        Tell("warning: the window did not become active; focus handling may not run");
    script::ProcessPendingEvents();
}

// Whether `action` is one for the booking dialog: it names one of its controls.
bool IsDialogAction(QWidget& dialog, const script::ScriptAction& action)
{
    if (action.name.empty() || action.name == script::kHostDumpName)
        return false;
    return dialog.findChild<QWidget*>(QString::fromStdString(action.name)) != nullptr;
}

// The booking dialog of a scripted session, before the window shows: the
// script's next actions that name its controls are done on it, in order.
// When the next action is none of them while it is still open, it is
// cancelled, as by an agent who has no locator to give (a script written for
// a session whose booking is open).
class ScriptedLocatorSource {
public:
    ScriptedLocatorSource(const std::vector<script::ScriptAction>& actions, size_t& next,
                          script::ScriptTranscript& transcript, script::ScriptedMessenger& messenger, std::string given)
        : m_actions(actions), m_next(next), m_transcript(transcript), m_messenger(messenger), m_given(std::move(given))
    {
    }

    std::optional<std::string> operator()()
    {
        if (!m_given.empty())
            return std::exchange(m_given, std::string());
        if (!m_stop.empty())
            return std::nullopt;
        ui::BookingLocatorDialog dialog;
        ShowAndActivate(dialog);
        script::ScriptRunner runner(dialog, m_transcript, m_messenger);
        while (dialog.isVisible() && m_next < m_actions.size() && IsDialogAction(dialog, m_actions[m_next])) {
            const script::ScriptAction& action = m_actions[m_next++];
            try {
                runner.Perform(action);
            } catch (const std::exception& problem) {
                m_stop = script::DescribeScriptLine(action.lineNumber, action.lineText, problem.what());
                break;
            }
        }
        const bool accepted = !dialog.isVisible() && dialog.result() == QDialog::Accepted;
        if (dialog.isVisible())
            dialog.reject();
        return accepted && m_stop.empty() ? dialog.Locator() : std::nullopt;
    }

    // The action that could not be done on the dialog, as the session tells it; empty when none.
    const std::string& Stop() const { return m_stop; }

private:
    const std::vector<script::ScriptAction>& m_actions;
    size_t& m_next;
    script::ScriptTranscript& m_transcript;
    script::ScriptedMessenger& m_messenger;
    std::string m_given;
    std::string m_stop;
};

} // namespace

int RunScriptedSession(const AppOptions& options)
{
    script::ScriptTranscript transcript;
    std::string error;
    if (!transcript.Open(options.transcript, error)) {
        Tell(error);
        return 1;
    }

    std::string scriptText;
    if (!ReadWholeFile(options.script, scriptText)) {
        Tell("cannot read the script " + options.script);
        return 1;
    }
    const script::ParsedScript script = script::ParseScript(scriptText);
    if (!script.errors.empty()) {
        for (const script::ScriptError& problem : script.errors)
            Tell("script " + options.script + " "
                 + script::DescribeScriptLine(problem.lineNumber, problem.lineText, problem.message));
        return 1;
    }

    const HostBackend backend = MakeHostBackend(options, error);
    if (!backend.factory) {
        if (options.host == "sim")
            Tell("cannot load the scenario " + (options.scenario.empty() ? std::string("(built-in)") : options.scenario)
                 + ": " + error);
        else
            Tell(error);
        return 1;
    }
    script::ScriptRecordingHost recorder(backend.factory, transcript);
    script::ScriptedMessenger messenger(transcript);
    ui::InstallShellStyle();
    ui::frmMain window(recorder, messenger, options.folder);
    int exitCode = 0;
    const auto stop = [&](const std::string& where, const std::string& message) {
        Tell("script " + options.script + " " + where + message);
        exitCode = 1;
    };

    // The web service's session starts with no booking open: the script (or
    // --booking) names one in the booking dialog.
    size_t nextAction = 0;
    auto locatorSource = std::make_shared<ScriptedLocatorSource>(script.actions, nextAction, transcript, messenger,
                                                                 options.booking);
    if (options.host == "xmlselect")
        window.SetRecordLocatorSource([locatorSource] { return (*locatorSource)(); });

    bool started = false;
    try {
        started = window.Load();
    } catch (const script::UnansweredQuestion& question) {
        stop("start-up: ", question.what());
    } catch (const std::exception& failure) {
        stop("start-up: ", std::string("unexpected failure: ") + failure.what());
    }
    if (!locatorSource->Stop().empty())
        stop("", locatorSource->Stop());
    if (!started) {
        // A refused start-up has shown its message and run the shut-down.
        window.Unload();
        return exitCode;
    }

    ShowAndActivate(window);
    script::ScriptRunner runner(window, transcript, messenger);
    runner.SetHostDump(backend.describeHost);
    runner.SetScreensBuilder([&window] { window.BuildAllScreens(); });
    for (; nextAction < script.actions.size() && exitCode == 0; ++nextAction) {
        const script::ScriptAction& action = script.actions[nextAction];
        const std::string where = script::DescribeScriptLine(action.lineNumber, action.lineText, "");
        try {
            runner.Perform(action);
            // A handler may have swallowed the exception of an unanswered question.
            if (messenger.HasUnansweredQuestion())
                throw script::ScriptStop(messenger.UnansweredMessage());
        } catch (const script::ScriptStop& problem) {
            stop(where, problem.what());
        } catch (const script::UnansweredQuestion& question) {
            stop(where, question.what());
        } catch (const std::exception& failure) {
            stop(where, std::string("unexpected failure: ") + failure.what());
        }
        // After a close only `dump host` follows: it reads the host after the shut-down.
        if (exitCode != 0)
            break;
    }

    // The shut-down runs once, whoever closes the window.
    try {
        if (window.isVisible())
            window.close();
        script::ProcessPendingEvents();
        window.Unload();
    } catch (const script::UnansweredQuestion& question) {
        stop("shut-down: ", question.what());
    } catch (const std::exception& failure) {
        stop("shut-down: ", std::string("unexpected failure: ") + failure.what());
    }
    if (exitCode == 0 && messenger.QueuedAnswers() > 0)
        Tell("warning: " + std::to_string(messenger.QueuedAnswers())
             + " scripted answer(s) left over: no question came up for them");
    return exitCode;
}

} // namespace tolvik
