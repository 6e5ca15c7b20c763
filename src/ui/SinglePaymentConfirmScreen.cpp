#include "ui/SinglePaymentConfirmScreen.h"

#include "ui/DisplayText.h"
#include "ui/PrivateQuoteScreens.h"
#include "ui/TabControls.h"

#include <QFrame>
#include <QGroupBox>
#include <QPlainTextEdit>

namespace tolvik::ui {

SinglePaymentConfirmScreen::SinglePaymentConfirmScreen(QWidget* container, QObject* parent) : QObject(parent)
{
    frmSinglePaymentConfirmResult = AddFrame(container, QStringLiteral("frmSinglePaymentConfirmResult"),
                                             QStringLiteral("Confirmation Result"), QRect(8, 0, 513, 460));
    txtSinglePaymentConfirm = MakeQuoteTextBox(frmSinglePaymentConfirmResult, QStringLiteral("txtSinglePaymentConfirm"));
    txtSinglePaymentConfirm->setGeometry(10, 20, 493, 210);
    auto* divider = Placed(new QFrame(frmSinglePaymentConfirmResult), QStringLiteral("linSinglePaymentConfirm"),
                           QRect(10, 235, 493, 3));
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    txtSinglePaymentConfirmShowPrivate =
        MakeQuoteTextBox(frmSinglePaymentConfirmResult, QStringLiteral("txtSinglePaymentConfirmShowPrivate"));
    txtSinglePaymentConfirmShowPrivate->setGeometry(10, 242, 493, 208);
}

void SinglePaymentConfirmScreen::ClearSinglePaymentConfirm()
{
    txtSinglePaymentConfirm->clear();
}

void SinglePaymentConfirmScreen::Show(const SinglePaymentNextResult& result, const QString& privateText)
{
    txtSinglePaymentConfirm->setPlainText(DisplayText(result.publishedText));
    txtSinglePaymentConfirmShowPrivate->setPlainText(result.copyPrivateText ? privateText : QString());
}

} // namespace tolvik::ui
