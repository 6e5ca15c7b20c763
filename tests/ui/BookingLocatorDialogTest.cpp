// The booking dialog: six letters and digits, upper-cased as typed, OK only
// for six; nothing else gets into the box, typed or pasted.
#include "ui/BookingLocatorDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using tolvik::ui::BookingLocatorDialog;

// Each private slot runs as one test function under QTEST_MAIN, and a slot ending in _data
// supplies the rows for the slot of the same name, which then runs once per row.
class BookingLocatorDialogTest : public QObject {
    Q_OBJECT

private slots:
    void typedTextIsUpperCasedAndOkWaitsForSix();
    void otherCharactersNeverGetIn_data();
    void otherCharactersNeverGetIn();
    void okAndCancel();
};

namespace {

// Finds the line edit by its object name and returns null if the dialog has none by that name;
// only the first test checks for null before using it.
QLineEdit* Box(BookingLocatorDialog& dialog)
{
    return dialog.findChild<QLineEdit*>(QStringLiteral("txtBookingLocator"));
}
QPushButton* Button(BookingLocatorDialog& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
}

} // namespace

void BookingLocatorDialogTest::typedTextIsUpperCasedAndOkWaitsForSix()
{
    BookingLocatorDialog dialog;
    QLineEdit* box = Box(dialog);
    QPushButton* ok = Button(dialog, "cmdBookingOK");
    QVERIFY(box && ok);
    // With the box empty, OK starts disabled.
    QVERIFY(!ok->isEnabled());
    QTest::keyClicks(box, QStringLiteral("zx7q4"));
    QCOMPARE(box->text(), QStringLiteral("ZX7Q4"));
    QVERIFY(!ok->isEnabled());
    // Five characters give no locator: the optional stays empty until the sixth.
    QVERIFY(!dialog.Locator());
    QTest::keyClicks(box, QStringLiteral("k"));
    QVERIFY(ok->isEnabled());
    // value_or("") turns an absent locator into an empty string, so a missing value fails the
    // comparison instead of throwing.
    QCOMPARE(dialog.Locator().value_or(""), std::string("ZX7Q4K"));
    // A seventh character does not get in.
    QTest::keyClicks(box, QStringLiteral("Q"));
    QCOMPARE(box->text(), QStringLiteral("ZX7Q4K"));
}

void BookingLocatorDialogTest::otherCharactersNeverGetIn_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // Typed key by key, the '+' is dropped and the other five characters are kept in order.
    QTest::newRow("end item") << QStringLiteral("ZX7+ER") << QStringLiteral("ZX7ER");
    QTest::newRow("bar") << QStringLiteral("ZX|7Q4K") << QStringLiteral("ZX7Q4K");
    QTest::newRow("blank") << QStringLiteral("ZX 7Q4K") << QStringLiteral("ZX7Q4K");
    // The letter outside ASCII is refused even though it is a letter, leaving five characters.
    QTest::newRow("letter outside ASCII") << QStringLiteral("ZX7Q4\u00c4") << QStringLiteral("ZX7Q4");
}

void BookingLocatorDialogTest::otherCharactersNeverGetIn()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    BookingLocatorDialog dialog;
    QTest::keyClicks(Box(dialog), typed);
    QCOMPARE(Box(dialog)->text(), kept);
    // A paste of the whole text is refused as one edit.
    BookingLocatorDialog pasted;
    // insert() offers the whole string as one edit; every row's text holds a refused character, so
    // the edit is refused entirely and the box stays empty.
    Box(pasted)->insert(typed);
    QVERIFY(Box(pasted)->text().isEmpty());
}

void BookingLocatorDialogTest::okAndCancel()
{
    BookingLocatorDialog dialog;
    dialog.show();
    QTest::keyClicks(Box(dialog), QStringLiteral("ab12cd"));
    Button(dialog, "cmdBookingOK")->click();
    // OK ends the dialog as Accepted, and the locator is kept upper-cased.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Locator().value_or(""), std::string("AB12CD"));

    BookingLocatorDialog cancelled;
    cancelled.show();
    QTest::keyClicks(Box(cancelled), QStringLiteral("ab12cd"));
    Button(cancelled, "cmdBookingCancel")->click();
    QCOMPARE(cancelled.result(), int(QDialog::Rejected));
}

QTEST_MAIN(BookingLocatorDialogTest)
#include "BookingLocatorDialogTest.moc"
