#pragma once
// The private quote screen of the multi-payment path: the private quote that
// Start to Quote read, with Back to the Quote tab and Next.
#include "ui/PrivateQuoteScreens.h"

#include <QObject>
#include <QString>

class QPushButton;
class QWidget;

namespace tolvik {
struct StartToQuoteResult;
}

namespace tolvik::ui {

class ScreenChain;

class MultiPrivateQuoteScreen : public QObject {
    Q_OBJECT
public:
    // Builds frmMultiPrivateQuoteMain and its text box inside `container`.
    MultiPrivateQuoteScreen(QWidget* container, QObject* parent = nullptr);
    // Adds the screen's Back and Next buttons and wires their clicks.
    void JoinChain(ScreenChain& chain);

    // What Start to Quote left to show: Next enabled or not, the text when it gave one.
    void Show(const StartToQuoteResult& result);
    // The quote text as the box holds it.
    QString QuoteText() const;
    PrivateQuoteView View() const;

private:
    void cmdMultiPrivateQuoteBack_Click();
    void cmdMultiPrivateQuoteNext_Click();

    ScreenChain* m_chain = nullptr;
    PrivateQuoteScreen m_content;
    QPushButton* cmdMultiPrivateQuoteBack = nullptr;
    QPushButton* cmdMultiPrivateQuoteNext = nullptr;
};

} // namespace tolvik::ui
