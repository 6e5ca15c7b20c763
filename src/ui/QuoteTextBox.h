#pragma once
// The text box of the quote and confirmation screens.
#include <QString>

class QPlainTextEdit;
class QWidget;

namespace tolvik::ui {

// A read-only, fixed-pitch, multi-line box with a vertical scroll bar, as the
// quote and confirmation screens use.
QPlainTextEdit* MakeQuoteTextBox(QWidget* parent, const QString& objectName);

} // namespace tolvik::ui
