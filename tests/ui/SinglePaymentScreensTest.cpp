// The single-payment screens on their own: which extra field each form of
// payment shows, what counts as a choice, and the net price rows' round trip.
#include "ui/SinglePaymentNetPriceScreen.h"
#include "ui/SinglePaymentScreen.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>

using tolvik::NetPriceRowsView;
using tolvik::SinglePaymentListRow;
using tolvik::ui::SinglePaymentNetPriceScreen;
using tolvik::ui::SinglePaymentScreen;

namespace {

// Each slot builds its screen on a bare container that is never shown.
class SinglePaymentScreensTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the combo position and which extra field should show. Only position 4 shows
    // the card fields and only 5 shows the additional info field.
    void formOfPaymentShowsItsOwnField_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("card");
        QTest::addColumn<bool>("misc");
        QTest::newRow("Cash") << 0 << false << false;
        QTest::newRow("Cheque") << 1 << false << false;
        QTest::newRow("Invoice Agent") << 2 << false << false;
        QTest::newRow("NON REF") << 3 << false << false;
        QTest::newRow("Credit Card") << 4 << true << false;
        QTest::newRow("Miscellaneous") << 5 << false << true;
    }
    void formOfPaymentShowsItsOwnField()
    {
        QFETCH(int, position);
        QFETCH(bool, card);
        QFETCH(bool, misc);
        QWidget container;
        SinglePaymentScreen screen(&container);
        screen.FillSinglePaymentFormOfPay();
        auto* combo = container.findChild<QComboBox*>(QStringLiteral("cmbSinglePaymentFormOfPay01"));
        QVERIFY(combo);
        QCOMPARE(combo->count(), 6);
        QCOMPARE(combo->currentText(), QStringLiteral("-- None of Selected --"));
        // Before any pick, the combo shows its placeholder and View reports -1.
        QCOMPARE(screen.View().formOfPay, -1);

        combo->setCurrentIndex(position);
        // setCurrentIndex does not emit activated, which Qt sends only for user picks, so the test
        // emits it to act as the agent.
        emit combo->activated(position);
        QCOMPARE(screen.View().formOfPay, position);
        // isHidden is used because the container is never shown, and isVisible would be false for
        // every widget.
        for (const char* name : {"lblSinglePaymentCardNo", "txtSinglePaymentCardNo", "lblSinglePaymentExpireDate"})
            QCOMPARE(!container.findChild<QWidget*>(QString::fromLatin1(name))->isHidden(), card);
        for (const char* name : {"lblSinglePaymentAdditionInfo", "txtSinglePaymentAdditionInfo"})
            QCOMPARE(!container.findChild<QWidget*>(QString::fromLatin1(name))->isHidden(), misc);
    }

    void hiddenFieldsKeepTheirTextAndTypedTextIsNoChoice()
    {
        QWidget container;
        SinglePaymentScreen screen(&container);
        screen.FillSinglePaymentFormOfPay();
        auto* combo = container.findChild<QComboBox*>(QStringLiteral("cmbSinglePaymentFormOfPay01"));
        auto* cardNo = container.findChild<QLineEdit*>(QStringLiteral("txtSinglePaymentCardNo"));
        auto* info = container.findChild<QLineEdit*>(QStringLiteral("txtSinglePaymentAdditionInfo"));
        // The additional info field takes at most 38 characters.
        QCOMPARE(info->maxLength(), 38);

        combo->setCurrentIndex(4);
        emit combo->activated(4);
        cardNo->setText(QStringLiteral("VI4111111111111111*D1230"));
        combo->setCurrentIndex(0);
        emit combo->activated(0);
        QVERIFY(cardNo->isHidden());
        // Switching to Cash hides the card number, yet View still returns the text typed while
        // Credit Card was chosen.
        QCOMPARE(screen.View().cardNo, std::string("VI4111111111111111*D1230"));

        // Typed text matching no entry counts as no choice (-1). Text equal to an entry, "Cheque",
        // gives its position 1.
        combo->setEditText(QStringLiteral("Cash please"));
        QCOMPARE(screen.View().formOfPay, -1);
        combo->setEditText(QStringLiteral("Cheque"));
        QCOMPARE(screen.View().formOfPay, 1);
    }

    void passengerListShowsTheRowsGiven()
    {
        QWidget container;
        SinglePaymentScreen screen(&container);
        // Field 0, "n2", is stored as the row's hidden data. Column c shows field c + 1: column 3
        // gets "HKD 2800" and column 5 gets "12".
        screen.ShowPassengers({SinglePaymentListRow{"n2", "A,B", "CH", "HKD  2600", "HKD 2800", "", "12"}});
        auto* list = container.findChild<QTreeWidget*>(QStringLiteral("lsvSinglePaymentFormOfPay01"));
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(list->headerItem()->text(2), QStringLiteral("Private Fare"));
        QTreeWidgetItem* row = list->topLevelItem(0);
        QCOMPARE(row->data(0, Qt::UserRole).toString(), QStringLiteral("n2"));
        QCOMPARE(row->text(3), QStringLiteral("HKD 2800"));
        QCOMPARE(row->text(5), QStringLiteral("12"));
    }

    void netPriceRowsRoundTrip()
    {
        QWidget container;
        SinglePaymentNetPriceScreen screen(&container);
        // A fresh screen reports every net price row as not visible.
        NetPriceRowsView rows = screen.View();
        for (const auto& row : rows)
            QVERIFY(!row.visible);
        // Only the second row is made visible. Its frame is titled for children, and its private
        // price box is read-only.
        rows[1] = {true, "2600", "2800", "80", ""};
        screen.Show(rows);
        auto* frame = container.findChild<QGroupBox*>(QStringLiteral("frmSinglePaymentNetPrice(1)"));
        QCOMPARE(frame->title(), QStringLiteral("CH - Children"));
        QVERIFY(
            container.findChild<QLineEdit*>(QStringLiteral("txtSinglePaymentNetPricePrivatePrice(1)"))->isReadOnly());
        const NetPriceRowsView back = screen.View();
        QVERIFY(back[1].visible);
        // View reads the third and fourth values back as netFare and asf, and the untouched first
        // row stays hidden.
        QCOMPARE(back[1].netFare, std::string("2800"));
        QCOMPARE(back[1].asf, std::string("80"));
        QVERIFY(!back[0].visible);
    }
};

} // namespace

// Creates the application and runs every private slot of the test class.
QTEST_MAIN(SinglePaymentScreensTest)
#include "SinglePaymentScreensTest.moc"
