#include "app/ScriptSession.h"

#include "app/HostBackend.h"
#include "script/ScriptParser.h"
#include "script/ScriptRecordingHost.h"
#include "script/ScriptRunner.h"
#include "script/ScriptTranscript.h"
#include "script/ScriptedMessenger.h"
#include "ui/ShellStyle.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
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
    ui::ProcessPendingEvents();
}

} // namespace

int RunScriptedSession(const AppOptions& options)
{
    ui::ScriptTranscript transcript;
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
    const ui::ParsedScript script = ui::ParseScript(scriptText);
    if (!script.errors.empty()) {
        for (const ui::ScriptError& problem : script.errors)
            Tell("script " + options.script + " "
                 + ui::DescribeScriptLine(problem.lineNumber, problem.lineText, problem.message));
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
    ui::ScriptRecordingHost recorder(backend.factory, transcript);
    ui::ScriptedMessenger messenger(transcript);
    ui::InstallShellStyle();
    ui::frmMain window(recorder, messenger, options.folder);
    int exitCode = 0;
    const auto stop = [&](const std::string& where, const std::string& message) {
        Tell("script " + options.script + " " + where + message);
        exitCode = 1;
    };

    bool started = false;
    try {
        started = window.Load();
    } catch (const ui::UnansweredQuestion& question) {
        stop("start-up: ", question.what());
    } catch (const std::exception& failure) {
        stop("start-up: ", std::string("unexpected failure: ") + failure.what());
    }
    if (!started) {
        // A refused start-up has shown its message and run the shut-down.
        window.Unload();
        return exitCode;
    }

    ShowAndActivate(window);
    ui::ScriptRunner runner(window, transcript, messenger);
    runner.SetHostDump(backend.describeHost);
    runner.SetScreensBuilder([&window] { window.BuildAllScreens(); });
    for (const ui::ScriptAction& action : script.actions) {
        const std::string where = ui::DescribeScriptLine(action.lineNumber, action.lineText, "");
        try {
            runner.Perform(action);
            // A handler may have swallowed the exception of an unanswered question.
            if (messenger.HasUnansweredQuestion())
                throw ui::ScriptStop(messenger.UnansweredMessage());
        } catch (const ui::ScriptStop& problem) {
            stop(where, problem.what());
        } catch (const ui::UnansweredQuestion& question) {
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
        ui::ProcessPendingEvents();
        window.Unload();
    } catch (const ui::UnansweredQuestion& question) {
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
