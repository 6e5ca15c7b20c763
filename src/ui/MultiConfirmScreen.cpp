/*
 * Builds the confirmation frame inside a container and fills it. BuildMultiConfirmScreen creates
 * the group box, the published quote box, a sunken dividing line and the private quote box at
 * fixed positions, and returns pointers to them. Show passes both texts through DisplayText into
 * the two boxes.
 */
#include "ui/MultiConfirmScreen.h"

#include "ui/DisplayText.h"
#include "ui/QuoteTextBox.h"

#include <QFrame>
#include <QGroupBox>
#include <QPlainTextEdit>

namespace tolvik::ui {

void MultiConfirmScreen::Show(const std::string& publishedText, const std::string& privateText)
{
    published->setPlainText(DisplayText(publishedText));
    privateQuote->setPlainText(DisplayText(privateText));
}

MultiConfirmScreen BuildMultiConfirmScreen(QWidget* container)
{
    MultiConfirmScreen screen;
    // Every widget is parented into the container's tree, so the returned struct only points at
    // them.
    screen.frame = new QGroupBox(QStringLiteral("Confirmation Result"), container);
    screen.frame->setObjectName(QStringLiteral("frmMultiPaymentConfirmResult"));
    screen.frame->setGeometry(8, 0, 513, 460);
    screen.published = MakeQuoteTextBox(screen.frame, QStringLiteral("txtMultiPaymentConfirm"));
    screen.published->setGeometry(10, 20, 493, 208);
    auto* line = new QFrame(screen.frame);
    line->setObjectName(QStringLiteral("linMultiPaymentConfirm"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(10, 232, 493, 4);
    screen.privateQuote = MakeQuoteTextBox(screen.frame, QStringLiteral("txtMultiPaymentConfirmShowPrivate"));
    screen.privateQuote->setGeometry(10, 240, 493, 210);
    return screen;
}

} // namespace tolvik::ui
