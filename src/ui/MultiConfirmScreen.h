#pragma once
// The content of the multi-payment confirmation screen: the published quote
// above a dividing line, the private quote below it.
#include <string>

class QGroupBox;
class QPlainTextEdit;
class QWidget;

namespace tolvik::ui {

struct MultiConfirmScreen {
    QGroupBox* frame = nullptr;             // frmMultiPaymentConfirmResult
    QPlainTextEdit* published = nullptr;    // txtMultiPaymentConfirm
    QPlainTextEdit* privateQuote = nullptr; // txtMultiPaymentConfirmShowPrivate

    // Texts with CR LF line ends.
    void Show(const std::string& publishedText, const std::string& privateText);
};

// Builds the frame "Confirmation Result" and its two boxes inside `container`.
MultiConfirmScreen BuildMultiConfirmScreen(QWidget* container);

} // namespace tolvik::ui
