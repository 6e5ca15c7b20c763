#pragma once
// While a click's host work runs, the window takes no input from the agent.
// A host call blocks the window: clicks and keys that come meanwhile wait in
// the window system's queue (or in the web service's wait loop, which leaves
// them for later) and would all be handled once the work ends, pressing
// buttons of whatever screen the work brought up. They are dropped instead.
// Message boxes the work shows are windows of their own and take input as usual.
#include <QObject>

class QWidget;

namespace tolvik::ui {

class HostWorkInputDrop : public QObject {
public:
    // From now on the agent's input to `window` is dropped.
    explicit HostWorkInputDrop(QWidget& window);
    ~HostWorkInputDrop() override;
    HostWorkInputDrop(const HostWorkInputDrop&) = delete;
    HostWorkInputDrop& operator=(const HostWorkInputDrop&) = delete;

    // Handles what the window system holds by now, dropping the agent's input
    // to the window among it. Call when the work has ended.
    void DiscardQueuedInput();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsTheWindow(QObject* target) const;

    QWidget& m_window;
};

} // namespace tolvik::ui
