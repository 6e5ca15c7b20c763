#include "ui/ScreenFit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace tolvik::ui {

namespace {

// Where the window manager's frame is not known before the window is shown.
QSize TypicalFrame(const QWidget& window)
{
    const int border = 2 * window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    return QSize(border, border + window.style()->pixelMetric(QStyle::PM_TitleBarHeight));
}

} // namespace

QSize FittedOuterSize(const QSize& content, const QSize& frame, const QRect& available, int scrollBarExtent)
{
    const int roomWidth = available.width() - frame.width();
    const int roomHeight = available.height() - frame.height();
    if (content.width() <= roomWidth && content.height() <= roomHeight)
        return content;
    // A scroll bar on one side takes room from the other.
    const bool scrollsDown = content.height() > roomHeight;
    const bool scrollsAcross = content.width() + (scrollsDown ? scrollBarExtent : 0) > roomWidth;
    const int width = std::min(content.width() + (scrollsDown ? scrollBarExtent : 0), roomWidth);
    const int height = std::min(content.height() + (scrollsAcross ? scrollBarExtent : 0), roomHeight);
    return QSize(std::max(width, 1), std::max(height, 1));
}

ScreenFitFrame* ScreenFitFrame::Show(QWidget& window)
{
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QSize content = window.size();
    const int scrollBar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (!screen || FittedOuterSize(content, TypicalFrame(window), screen->availableGeometry(), scrollBar) == content) {
        window.show();
        return nullptr;
    }
    auto* frame = new ScreenFitFrame(window);
    frame->setFixedSize(FittedOuterSize(content, TypicalFrame(window), screen->availableGeometry(), scrollBar));
    frame->move(screen->availableGeometry().topLeft());
    frame->show();
    return frame;
}

ScreenFitFrame::ScreenFitFrame(QWidget& window) : m_window(window)
{
    setWindowTitle(window.windowTitle());
    setWindowIcon(window.windowIcon());
    setWindowFlags(window.windowFlags());
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setWidget(&window);
    window.show();
    window.installEventFilter(this);
    // Tab and the handlers move the focus; the control that gets it comes into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && m_window.isAncestorOf(now))
            ensureWidgetVisible(now);
    });
}

ScreenFitFrame::~ScreenFitFrame()
{
    // The window belongs to its caller.
    m_window.removeEventFilter(this);
    takeWidget();
    m_window.setParent(nullptr);
}

void ScreenFitFrame::closeEvent(QCloseEvent* event)
{
    if (m_window.isVisible() && !m_window.close()) {
        event->ignore();
        return;
    }
    event->accept();
}

// The window closed itself (Exit Program? Yes): the frame goes with it.
bool ScreenFitFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window && event->type() == QEvent::Close && event->isAccepted())
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    return QScrollArea::eventFilter(watched, event);
}

} // namespace tolvik::ui
