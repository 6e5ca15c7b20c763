#pragma once
// A fixed-size window on a screen too small for it (a large scale factor, a
// small display): the window is shown inside a scroll area of the screen's
// available size, which follows the focus, so every control stays reachable.
// Where it fits, it is shown as it is.
#include <QRect>
#include <QScrollArea>
#include <QSize>

namespace tolvik::ui {

// The outer size for `window` of `content` size on a screen whose available
// area is `available`, leaving `frame` (the title bar and borders) around it;
// `content` when it fits.
QSize FittedOuterSize(const QSize& content, const QSize& frame, const QRect& available, int scrollBarExtent);

class ScreenFitFrame : public QScrollArea {
public:
    // Shows `window` on its screen, inside a frame when it does not fit (null
    // when it fits). The frame closes with the window, and closing the frame
    // closes the window (its own close handling runs). The caller owns both
    // and destroys the frame first.
    static ScreenFitFrame* Show(QWidget& window);

    ~ScreenFitFrame() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ScreenFitFrame(QWidget& window);
    QWidget& m_window;
};

} // namespace tolvik::ui
