/*
 * Creates the quote text box as a child of the given parent.
 */
#include "ui/QuoteTextBox.h"

#include <QFontDatabase>
#include <QPlainTextEdit>

namespace tolvik::ui {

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
    // Lines wrap at the box's width, so with the horizontal bar off no line runs out of sight
    // sideways.
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return box;
}

} // namespace tolvik::ui
