#pragma once
// The confirmation screen of the single-payment path: the published quote
// above, the private quote below.
#include "confirm/SinglePaymentEntry.h"

#include <QObject>

class QGroupBox;
class QPlainTextEdit;
class QWidget;

namespace tolvik::ui {

class SinglePaymentConfirmScreen : public QObject {
    Q_OBJECT
public:
    SinglePaymentConfirmScreen(QWidget* container, QObject* parent = nullptr);

    // The window's load empties the upper box once.
    void ClearSinglePaymentConfirm();
    // What Next on the payment screen found; `privateText` is the private quote screen's text.
    void Show(const SinglePaymentNextResult& result, const QString& privateText);

private:
    QGroupBox* frmSinglePaymentConfirmResult = nullptr;
    QPlainTextEdit* txtSinglePaymentConfirm = nullptr;
    QPlainTextEdit* txtSinglePaymentConfirmShowPrivate = nullptr;
};

} // namespace tolvik::ui
