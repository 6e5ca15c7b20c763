/*
 * Builds the modal locator dialog: a label, a line edit whose validator lets in only ASCII letters
 * and digits and upper-cases them, and OK and Cancel buttons. Each text change hands the box's
 * text to RecordLocatorOf through Locator, and OK is enabled only when that gives a value. OK's
 * click accepts only under the same test. Ask runs the dialog and reads Locator again once it has
 * closed, returning nullopt on Cancel or close.
 */
#include "ui/BookingLocatorDialog.h"

#include "booking/OpenBooking.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

namespace tolvik::ui {

namespace {

// Letters and digits only, upper-cased as they are typed or pasted.
class RecordLocatorValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Invalid refuses the edit and leaves the previous text in the box, while Intermediate lets a
    // partial locator stand as it is typed. With a length of six, "ab1" becomes "AB1" and is
    // Intermediate, "AB12CD" is Acceptable, and "AB-1" is Invalid.
    State validate(QString& input, int&) const override
    {
        if (input.size() > static_cast<qsizetype>(kRecordLocatorLength))
            return Invalid;
        // The 0x80 test is needed because isLetterOrNumber alone would also pass accented and
        // other non-ASCII letters.
        for (QChar c : input)
            if (c.unicode() >= 0x80 || !c.isLetterOrNumber())
                return Invalid;
        // The validator upper-cases the input reference in place, so the line edit stores the
        // upper-cased text.
        input = input.toUpper();
        return input.size() == static_cast<qsizetype>(kRecordLocatorLength) ? Acceptable : Intermediate;
    }
};

} // namespace

BookingLocatorDialog::BookingLocatorDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBookingLocator"));
    setWindowTitle(QStringLiteral("Tolvik Ticketing: Open a Booking"));
    setModal(true);

    lblBookingLocator = new QLabel(QStringLiteral("No booking is open. Record locator of the booking to open:"), this);
    lblBookingLocator->setObjectName(QStringLiteral("lblBookingLocator"));

    txtBookingLocator = new QLineEdit(this);
    txtBookingLocator->setObjectName(QStringLiteral("txtBookingLocator"));
    txtBookingLocator->setMaxLength(static_cast<int>(kRecordLocatorLength));
    txtBookingLocator->setValidator(new RecordLocatorValidator(txtBookingLocator));
    lblBookingLocator->setBuddy(txtBookingLocator);

    cmdBookingOK = new QPushButton(QStringLiteral("OK"), this);
    cmdBookingOK->setObjectName(QStringLiteral("cmdBookingOK"));
    cmdBookingOK->setDefault(true);
    cmdBookingCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdBookingCancel->setObjectName(QStringLiteral("cmdBookingCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdBookingOK);
    buttons->addWidget(cmdBookingCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblBookingLocator);
    layout->addWidget(txtBookingLocator);
    layout->addLayout(buttons);

    connect(txtBookingLocator, &QLineEdit::textChanged, this, [this] { UpdateOk(); });
    connect(cmdBookingOK, &QPushButton::clicked, this, [this] {
        // The test is repeated here, so accept runs only for a text RecordLocatorOf takes,
        // whatever the button's state.
        if (Locator())
            accept();
    });
    connect(cmdBookingCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Run once at construction so OK starts disabled for the empty box.
    UpdateOk();
}

std::optional<std::string> BookingLocatorDialog::Locator() const
{
    return RecordLocatorOf(txtBookingLocator->text().toStdString());
}

void BookingLocatorDialog::UpdateOk()
{
    cmdBookingOK->setEnabled(Locator().has_value());
}

std::optional<std::string> BookingLocatorDialog::Ask(QWidget* parent)
{
    BookingLocatorDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The dialog still lives on the stack after exec returns, so its line edit can still be read
    // here.
    return dialog.Locator();
}

} // namespace tolvik::ui
