#pragma once
// The small modal dialog that asks the agent, before the window shows, for
// the record locator of the booking to open: six letters and digits,
// upper-cased as typed; OK only once six are there.
#include <QDialog>

#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tolvik::ui {

class BookingLocatorDialog : public QDialog {
    Q_OBJECT
public:
    explicit BookingLocatorDialog(QWidget* parent = nullptr);

    // The locator as it stands in the box; nullopt while it is not six letters and digits.
    std::optional<std::string> Locator() const;

    // Shows the dialog modally and returns what the agent gave.
    static std::optional<std::string> Ask(QWidget* parent = nullptr);

private:
    void UpdateOk();

    QLabel* lblBookingLocator = nullptr;
    QLineEdit* txtBookingLocator = nullptr;
    QPushButton* cmdBookingOK = nullptr;
    QPushButton* cmdBookingCancel = nullptr;
};

} // namespace tolvik::ui
