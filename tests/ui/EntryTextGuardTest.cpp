// The boxes whose text goes into an entry refuse "+", "|" and control
// characters as the agent types or pastes them: the edit does not happen and
// a message names the field and the character.
#include "ui/EntryTextGuard.h"
#include "tests/support/FakeHost.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QtTest>

using tolvik::MessageIcon;
using tolvik::Workstation;
using tolvik::test::RecordingMessenger;

// Each test adds named boxes to a fresh window and calls GuardEntryTexts over that window. It then
// checks the box text and the messages that m_messenger recorded. A box that is not named, or that
// is created after the call, is not exercised here.
class EntryTextGuardTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pastedTextIsRefusedWhole_data();
    void pastedTextIsRefusedWhole();
    void typedForbiddenCharacterIsLeftOut();
    void cleanPasteAndMaximumLengthSayNothing();
    void boxesOutsideTheEntriesAreLeftAlone();

private:
    QLineEdit* Box(const QString& name, const QString& text = QString());
    void Paste(QLineEdit* box, const QString& text);
    QStringList Messages() const;

    // Owns every box made by Box, so deleting it in cleanup removes the boxes from one test before
    // the next test starts.
    QWidget* m_window = nullptr;
    // Holds every message the guard shows, with its text and icon; init empties it so each test
    // sees only its own messages.
    RecordingMessenger m_messenger;
    Workstation m_workstation;
};

void EntryTextGuardTest::init()
{
    m_window = new QWidget;
    m_messenger.shown.clear();
    // The guard reaches the messenger only through the workstation, so this must be set before any
    // test calls GuardEntryTexts.
    m_workstation.messenger = &m_messenger;
}

void EntryTextGuardTest::cleanup()
{
    // Qt deletes a widget's children with it, so the boxes go too; resetting the pointer keeps a
    // stale window out of the next test.
    delete m_window;
    m_window = nullptr;
}

QLineEdit* EntryTextGuardTest::Box(const QString& name, const QString& text)
{
    // Parenting to m_window lets cleanup free the box. The object name is what the tests vary to
    // choose between a guarded box and one that is left alone.
    auto* box = new QLineEdit(text, m_window);
    box->setObjectName(name);
    return box;
}

// As the agent does it: the box has the focus, its text is selected and the
// clipboard's text pasted over it.
void EntryTextGuardTest::Paste(QLineEdit* box, const QString& text)
{
    // Showing and activating the window comes first so the box can really take focus. QVERIFY
    // returns early from this void helper, which fails the test if the window never becomes
    // active.
    m_window->show();
    m_window->activateWindow();
    box->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QApplication::clipboard()->setText(text);
    // Selecting all first makes the paste replace the whole text, so a refused paste must leave
    // the old text intact.
    box->selectAll();
    box->paste();
}

QStringList EntryTextGuardTest::Messages() const
{
    // Only the texts, in the order they were shown; tests that care about the icon read
    // m_messenger.shown directly.
    QStringList texts;
    for (const tolvik::MessageBoxRequest& request : m_messenger.shown)
        texts << QString::fromStdString(request.text);
    return texts;
}

// The message names the field by its label, not by its object name. An index in the name is shown
// in the label: "(1)" appears as "Form of Payment 2" for the slot box and as "(CH)" for the net
// fare row. "+" and "|" are quoted, line feed and tab are named in words, and other control
// characters are given as hex, as with 0x01.
void EntryTextGuardTest::pastedTextIsRefusedWhole_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("message");
    QTest::newRow("received from with the end item")
        << "txtOperatorID02"
        << "P+XI"
        << "Received From may not contain \"+\": the host would read it as the end of the entry.";
    QTest::newRow("account with the mapped end item")
        << "txtQuoteAccount"
        << "AC|XI"
        << "Account may not contain \"|\": the host would read it as the end of the entry.";
    QTest::newRow("card info with a line feed")
        << "txtSinglePaymentCardNo"
        << "VI4111111111111111\nFX1"
        << "Card Info may not contain a line feed: the host cannot take control characters in an entry.";
    QTest::newRow("second slot's additional info with a control character")
        << "txtMultiPaymentFormOfPayAdditionInfo(1)" << QStringLiteral("REF\x01")
        << "Additional Info (Form of Payment 2) may not contain control character 0x01: the host cannot take "
           "control characters in an entry.";
    QTest::newRow("endorsement with a tab")
        << "txtQuoteTicketMod(6)"
        << "NON\tEND"
        << "Endorsement may not contain a tab: the host cannot take control characters in an entry.";
    QTest::newRow("net fare of the child row")
        << "txtSinglePaymentNetPrice(1)"
        << "+2800"
        << "Net Fare (CH) may not contain \"+\": the host would read it as the end of the entry.";
}

void EntryTextGuardTest::pastedTextIsRefusedWhole()
{
    QFETCH(QString, box);
    QFETCH(QString, pasted);
    QFETCH(QString, message);
    // The box starts as "KEPT", so an unchanged text proves the whole paste was refused rather
    // than only the bad character being dropped.
    QLineEdit* edit = Box(box, QStringLiteral("KEPT"));
    tolvik::ui::GuardEntryTexts(m_window, m_workstation);

    Paste(edit, pasted);

    QCOMPARE(edit->text(), QStringLiteral("KEPT"));
    // Comparing with a one-item list checks that exactly one message was shown, and that it was
    // shown as an error.
    QCOMPARE(Messages(), QStringList{message});
    QCOMPARE(m_messenger.shown.front().icon, MessageIcon::Error);
}

// Typing is checked key by key. Only the "+" keystroke is refused, so "P+XI" becomes "PXI" and a
// single message is shown for the one bad key.
void EntryTextGuardTest::typedForbiddenCharacterIsLeftOut()
{
    QLineEdit* edit = Box(QStringLiteral("txtOperatorID02"));
    tolvik::ui::GuardEntryTexts(m_window, m_workstation);
    m_window->show();
    edit->setFocus();

    QTest::keyClicks(edit, QStringLiteral("P+XI"));

    QCOMPARE(edit->text(), QStringLiteral("PXI"));
    QCOMPARE(Messages(), QStringList{QStringLiteral(
                             "Received From may not contain \"+\": the host would read it as the end of the entry.")});
}

// Clipping by the box's own maximum length is not a refusal. With a length of 2, "CXA" is pasted
// as "CX", a further "Z" is ignored, and neither shows a message.
void EntryTextGuardTest::cleanPasteAndMaximumLengthSayNothing()
{
    QLineEdit* edit = Box(QStringLiteral("txtQuoteTicketMod(1)"));
    edit->setMaxLength(2);
    tolvik::ui::GuardEntryTexts(m_window, m_workstation);

    Paste(edit, QStringLiteral("CXA"));
    QCOMPARE(edit->text(), QStringLiteral("CX"));
    QTest::keyClicks(edit, QStringLiteral("Z"));
    QCOMPARE(edit->text(), QStringLiteral("CX"));
    QVERIFY(Messages().isEmpty());
}

void EntryTextGuardTest::boxesOutsideTheEntriesAreLeftAlone()
{
    QLineEdit* amount = Box(QStringLiteral("txtMultiPaymentFormOfPay(0)"));
    tolvik::ui::GuardEntryTexts(m_window, m_workstation);
    // The guard is expected to work through a validator on the boxes it matches. A slot amount box
    // must keep none, so its own number checks are left untouched.
    QCOMPARE(amount->validator(), nullptr);
}

QTEST_MAIN(EntryTextGuardTest)
#include "EntryTextGuardTest.moc"
