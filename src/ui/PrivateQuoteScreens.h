#pragma once
// The content of the two private quote screens (single and multi payment):
// a captioned frame holding the read-only quote text.
#include <QString>

#include <string>

class QGroupBox;
class QPlainTextEdit;
class QWidget;

namespace tolvik::ui {

// What a private quote screen shows.
struct PrivateQuoteView {
    std::string text; // the quote as the box holds it ("\n" line ends)
    bool nextEnabled = false;
};

struct PrivateQuoteContent {
    QGroupBox* frame = nullptr;         // frmSinglePrivateQuoteMain / frmMultiPrivateQuoteMain
    QPlainTextEdit* textArea = nullptr; // txtSinglePrivateQuoteTextArea / txtMultiPrivateQuoteTextArea

    // Shows a text with CR LF line ends.
    void SetText(const std::string& text);
};

// Builds the frame "Tolvik Confirmation" and its text box inside `container`.
PrivateQuoteContent BuildPrivateQuoteContent(QWidget* container, const QString& frameName, const QString& textAreaName);

// A read-only, fixed-pitch, multi-line box with a vertical scroll bar, as the
// quote and confirmation screens use.
QPlainTextEdit* MakeQuoteTextBox(QWidget* parent, const QString& objectName);

} // namespace tolvik::ui
