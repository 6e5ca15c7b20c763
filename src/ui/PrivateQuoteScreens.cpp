/*
 * Builds the shared content of the single and multi private quote screens: a captioned group box
 * in the given container that holds a read-only quote box. SetText writes through the textArea
 * pointer that BuildPrivateQuoteContent sets, so the build must come first.
 */
#include "ui/PrivateQuoteScreens.h"

#include "ui/DisplayText.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QPlainTextEdit>

namespace tolvik::ui {

void PrivateQuoteContent::SetText(const std::string& text)
{
    // The text goes through DisplayText first, and each call replaces the box's whole content.
    textArea->setPlainText(DisplayText(text));
}

QPlainTextEdit* MakeQuoteTextBox(QWidget* parent, const QString& objectName)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(objectName);
    box->setReadOnly(true);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(9.0);
    box->setFont(fixed);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return box;
}

PrivateQuoteContent BuildPrivateQuoteContent(QWidget* container, const QString& frameName, const QString& textAreaName)
{
    PrivateQuoteContent screen;
    screen.frame = new QGroupBox(QStringLiteral("Tolvik Confirmation"), container);
    screen.frame->setObjectName(frameName);
    screen.frame->setGeometry(8, 0, 513, 460);
    screen.textArea = MakeQuoteTextBox(screen.frame, textAreaName);
    // The box sits 10 px in from each side and 20 px down, below the caption. Its width works out
    // as 493 + 2 × 10 = 513, the frame's width.
    screen.textArea->setGeometry(10, 20, 493, 430);
    return screen;
}

} // namespace tolvik::ui
