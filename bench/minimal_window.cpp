// The yardstick of bench/startup.sh: the smallest Qt Widgets program that
// shows a window of Tolvik's size and paints it once, then closes like Tolvik
// does under TOLVIK_EXIT_AFTER_FIRST_PAINT.
#include "app/CloseAfterFirstPaint.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class MinimalWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(236, 233, 216));
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    MinimalWindow window;
    window.setFixedSize(562, 624);
    window.setWindowTitle(QStringLiteral("Minimal window"));
    if (tolvik::CloseAfterFirstPaint::Wanted())
        new tolvik::CloseAfterFirstPaint(window);
    window.show();
    return QApplication::exec();
}
