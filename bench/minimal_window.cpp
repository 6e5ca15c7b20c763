// The yardsticks of bench/startup.sh: the smallest Qt Widgets program that
// shows a window of Tolvik's size and paints it once, then closes like Tolvik
// does under TOLVIK_EXIT_AFTER_FIRST_PAINT.
//
//   minimal_window          paints the window blank and ends through Qt's tear-down
//   minimal_window --text   also draws one line of text in the window's type, and
//                           ends without tearing down, as Tolvik does
#include "app/CloseAfterFirstPaint.h"
#include "ui/ShellStyle.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

class MinimalWindow : public QWidget {
public:
    explicit MinimalWindow(bool text) : m_text(text) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(236, 233, 216));
        if (m_text)
            painter.drawText(QPoint(8, 20), QStringLiteral("Record Locator"));
    }

private:
    bool m_text = false;
};

} // namespace

int main(int argc, char** argv)
{
    const bool text = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    QApplication app(argc, argv);
    if (text)
        QApplication::setFont(tolvik::ui::ShellFont(QApplication::font()));
    MinimalWindow window(text);
    window.setFixedSize(562, 624);
    window.setWindowTitle(QStringLiteral("Minimal window"));
    if (tolvik::CloseAfterFirstPaint::Wanted())
        new tolvik::CloseAfterFirstPaint(window);
    window.show();
    const int code = QApplication::exec();
    if (text) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}
