#pragma once
// Performs the actions of a scripted session on the live window, as the agent
// would type and click: every handler, validation and focus rule of the window
// runs as it does for a person.
#include "script/ScriptParser.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class QWidget;

namespace tolvik::script {

class ScriptTranscript;
class ScriptedMessenger;

// An action that cannot be done: no such control or row, or the control is
// disabled or hidden. The session stops with this message.
class ScriptStop : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ScriptRunner {
public:
    ScriptRunner(QWidget& window, ScriptTranscript& transcript, ScriptedMessenger& messenger);

    // Performs one action and handles the events it caused. Throws ScriptStop;
    // an unanswered question escapes as UnansweredQuestion.
    void Perform(const ScriptAction& action);

    // True once a `close` action closed the window.
    bool Closed() const { return m_closed; }

    // The lines `dump host` writes: the state of the host behind the window.
    // Without one, `dump host` stops the session.
    using HostDump = std::function<std::vector<std::string>()>;
    void SetHostDump(HostDump dump) { m_hostDump = std::move(dump); }
    // The window builds some screens only when first needed: a control that is
    // not found is looked for again after this has run.
    void SetScreensBuilder(std::function<void()> build) { m_buildScreens = std::move(build); }

    // The transcript lines of `dump NAME` for the control `control` of `window`.
    static std::vector<std::string> DumpLines(QWidget& window, QWidget& control, const std::string& name);

private:
    QWidget& FindControl(const std::string& name) const;
    QWidget& UsableControl(const std::string& name) const;
    template <class T>
    T& UsableControlOf(const std::string& name, const char* kind) const;
    bool GiveClickFocus(QWidget& control);
    void Type(const ScriptAction& action);
    void Clear(const ScriptAction& action);
    void Paste(const ScriptAction& action);
    void Enter(const ScriptAction& action);
    void Leave(const ScriptAction& action);
    void Tab(const ScriptAction& action);
    void TickRow(const ScriptAction& action, bool tick);
    void SelectRows(const ScriptAction& action);
    void Choose(const ScriptAction& action);

    QWidget& m_window;
    ScriptTranscript& m_transcript;
    ScriptedMessenger& m_messenger;
    HostDump m_hostDump;
    std::function<void()> m_buildScreens;
    bool m_closed = false;
};

// Handles every pending event, so that focus changes and posted work have run.
void ProcessPendingEvents();

} // namespace tolvik::script
