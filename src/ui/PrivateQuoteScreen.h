#pragma once
// The private quote screen, built once for each payment path: the private
// quote that Start to Quote read, with Back to the Quote tab and Next to the
// path's next screen (the net prices, or the payment of the first passenger).
#include <QObject>
#include <QString>

#include <string>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace tolvik {
struct StartToQuoteResult;
}

namespace tolvik::ui {

class ScreenChain;

enum class PaymentPath { Single, Multi };

// What a private quote screen shows.
struct PrivateQuoteView {
    std::string text; // the quote as the box holds it ("\n" line ends)
    bool nextEnabled = false;
};

class PrivateQuoteScreen : public QObject {
    Q_OBJECT
public:
    // Builds the frame "Tolvik Confirmation" (frmSinglePrivateQuoteMain or
    // frmMultiPrivateQuoteMain) and its text box (txtSinglePrivateQuoteTextArea
    // or txtMultiPrivateQuoteTextArea) inside `container`.
    PrivateQuoteScreen(QWidget* container, PaymentPath path, QObject* parent = nullptr);
    // Adds the screen's Back and Next buttons (cmdSinglePrivateQuoteBack, ... Next;
    // cmdMultiPrivateQuoteBack, ... Next) and wires their clicks.
    void JoinChain(ScreenChain& chain);

    // What Start to Quote left to show: Next enabled or not, the text when it gave one.
    void Show(const StartToQuoteResult& result);
    // The quote text as the box holds it.
    QString QuoteText() const;
    PrivateQuoteView View() const;

private:
    void cmdPrivateQuoteBack_Click();
    void cmdPrivateQuoteNext_Click();
    void NextToNetPrices(); // single path
    void NextToPayment();   // multi path

    PaymentPath m_path;
    ScreenChain* m_chain = nullptr;
    QGroupBox* m_frame = nullptr;
    QPlainTextEdit* m_textArea = nullptr;
    QPushButton* cmdPrivateQuoteBack = nullptr;
    QPushButton* cmdPrivateQuoteNext = nullptr;
};

} // namespace tolvik::ui
