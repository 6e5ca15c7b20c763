#pragma once
// While a web-service call waits, the window's repaints wait too. Widgets ask
// for a repaint with an UpdateRequest posted to their window; the wait loop
// would handle it and repaint all that changed since the last entry on every
// call. For as long as the hold lives such requests are taken aside, and when
// it ends each window that asked gets one request again, handled once control
// is back in the program's own event loop: a click's work repaints the window
// once, after it, as on a host called directly. What paints itself without
// such a request (the busy indicator, see frmMain) is not held.
#include <QObject>
#include <QPointer>

#include <vector>

namespace tolvik::xmlselect {

class RepaintHold : public QObject {
public:
    RepaintHold();
    ~RepaintHold() override;
    RepaintHold(const RepaintHold&) = delete;
    RepaintHold& operator=(const RepaintHold&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QPointer<QObject>> m_held;
};

} // namespace tolvik::xmlselect
