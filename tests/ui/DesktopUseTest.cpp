// The window as a person uses it at a desk: the keyboard rules, and text that
// does not fit its control.
#include "tests/support/FakeHost.h"
#include "ui/ShellStyle.h"
#include "ui/TextFit.h"
#include "ui/frmMain.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolTip>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using tolvik::test::FakeFactory;
using tolvik::test::RecordingMessenger;
using tolvik::ui::frmMain;
using tolvik::ui::Screen;

namespace {

// Indexed by passenger number minus one, so passengers 2 and 3 carry the surname that is too long
// for the column.
const char* const kSurnames[] = {"CHAN", "WONGSAKULPHANICHKARNCHANA", "WONGSAKULPHANICHKARNCHANA", "LEE", "HO", "NG"};

// Six passengers, two with a surname longer than the Names list's column.
std::string Booking()
{
    // The booking reply is built as one XML string: six passenger blocks, then one segment and the
    // record locator.
    std::string xml = "<AgencyPNRBFDisplay_7_0><PNRBFRetrieve><Control/>";
    for (int i = 1; i <= 6; ++i) {
        const std::string n = std::to_string(i);
        // Each passenger gets its own name entry with one person and a first name holding its
        // number, so every list row differs.
        xml += "<LNameInfo><LNameNum>" + n + "</LNameNum><NumPsgrs>1</NumPsgrs><NameType/><LName>" + kSurnames[i - 1]
               + "</LName></LNameInfo><FNameInfo><PsgrNum>1</PsgrNum><AbsNameNum>" + n
               + "</AbsNameNum><FName>PASSENGER NUMBER " + n + " MR</FName></FNameInfo>";
    }
    // A single CX segment for all six passengers, then the record locator closes the reply.
    xml += "<AirSeg><SegNum>1</SegNum><Status>HK</Status><Dt>20261215</Dt><DayChg>00</DayChg><AirV>CX</AirV>"
           "<NumPsgrs>6</NumPsgrs><StartAirp>HKG</StartAirp><EndAirp>LHR</EndAirp><StartTm>2350</StartTm>"
           "<EndTm>620</EndTm><BIC>Y</BIC><FltNum>251</FltNum></AirSeg>"
           "<GenPNRInfo><RecLoc>ABC123</RecLoc></GenPNRInfo></PNRBFRetrieve></AgencyPNRBFDisplay_7_0>";
    return xml;
}

// Members are destroyed in reverse order, so the window goes before the messenger, the factory and
// the folder it was given.
struct Rig {
    QTemporaryDir folder;
    FakeFactory factory;
    RecordingMessenger messenger;
    std::unique_ptr<frmMain> window;

    Rig()
    {
        // The terminal answers entries matching "OP/W*" with a work-area reply, and the channel
        // answers "CurrentPNR" with the six-passenger booking.
        factory.terminal.repliesFor["OP/W*"].push_back({" *GALILEO* WORK AREA A", "><"});
        factory.channel.responses.emplace_back("CurrentPNR", Booking());
        window = std::make_unique<frmMain>(factory, messenger, folder.path().toStdString());
        // The agent has looked at each screen long before a key is pressed on it.
        window->chainClickGuard().SetClock([now = int64_t{0}]() mutable { return now += 100000; });
        // Throws so that a failed start-up stops the test instead of leaving it to work on a
        // half-built window.
        if (!window->Load())
            throw std::runtime_error("the start-up failed");
        window->BuildAllScreens();
        window->show();
        window->activateWindow();
        // Keys and QApplication::focusWidget() act on the active window, so the tests need it
        // active before they send input.
        if (!QTest::qWaitForWindowActive(window.get()))
            throw std::runtime_error("the window did not become active");
    }
    // Throws with the control's name instead of returning null, so a missing control fails with a
    // readable message.
    template <typename T = QWidget>
    T* Find(const char* name) const
    {
        T* control = window->findChild<T*>(QString::fromLatin1(name));
        if (!control)
            throw std::runtime_error(std::string("no control ") + name);
        return control;
    }
};

// Sends press and release synchronously through sendEvent with no text, and can set the
// auto-repeat flag that a held key carries.
void SendKey(QWidget* to, int key, Qt::KeyboardModifiers modifiers, bool autoRepeat = false)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(to, &release);
}

// The Tab stops of the shown screen, in Tab order, as Tab reaches them.
QList<QWidget*> TabStops(Rig& rig, QWidget* screen)
{
    // Presses Tab up to 200 times and collects each control inside the screen once. It stops when
    // focus is lost or comes back to the first stop collected; the cap ends the walk if focus
    // never returns.
    QList<QWidget*> stops;
    for (int i = 0; i < 200; ++i) {
        // With nothing focused yet, the first Tab goes to the window itself.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : rig.window.get(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        // The cycle check uses the first stop inside the screen; controls outside it are passed
        // over but not collected.
        if (!focused || (!stops.isEmpty() && focused == stops.first()))
            break;
        if (screen->isAncestorOf(focused) && !stops.contains(focused))
            stops << focused;
    }
    return stops;
}

} // namespace

class DesktopUseTest : public QObject {
    Q_OBJECT

private slots:
    // Installs the shell style once before every test, so focus drawing and text fitting are
    // checked under it.
    void initTestCase() { tolvik::ui::InstallShellStyle(); }
    void returnPressesTheFocusedButtonOnly_data();
    void returnPressesTheFocusedButtonOnly();
    void controlKeysSwitchTabsAsAClickDoes();
    void everyTabStopIsEditableOrAButtonAndShowsFocus_data();
    void everyTabStopIsEditableOrAButtonAndShowsFocus();
    void noReadOnlyBoxIsATabStop();
    void cutLabelsEndWithAnEllipsisAndTipTheirText();
    void multiPaymentNameKeepsTheSurname();
    void cutListCellsTipTheirText();
};

// Each row gives the focused control, the key and its modifiers, whether it is a held-key repeat,
// and how many times Back should be clicked.
void DesktopUseTest::returnPressesTheFocusedButtonOnly_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<int>("clicks");
    // clang-format off
    QTest::newRow("Return") << "cmdSinglePaymentNetPriceBack" << int(Qt::Key_Return) << 0 << false << 1;
    QTest::newRow("keypad Enter") << "cmdSinglePaymentNetPriceBack" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << 1;
    // An auto-repeated Return, as from a held key, clicks nothing.
    QTest::newRow("held Return") << "cmdSinglePaymentNetPriceBack" << int(Qt::Key_Return) << 0 << true << 0;
    QTest::newRow("Shift+Return") << "cmdSinglePaymentNetPriceBack" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false << 0;
    // Return in the net price box presses neither Back nor Next: no button is pressed from another
    // control.
    QTest::newRow("Return in a box") << "txtSinglePaymentNetPrice(0)" << int(Qt::Key_Return) << 0 << false << 0;
    // clang-format on
}

void DesktopUseTest::returnPressesTheFocusedButtonOnly()
{
    QFETCH(QString, focused);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, autoRepeat);
    QFETCH(int, clicks);
    Rig rig;
    rig.window->ShowScreen(Screen::SinglePaymentNetPrice);
    auto* back = rig.Find<QPushButton>("cmdSinglePaymentNetPriceBack");
    auto* next = rig.Find<QPushButton>("cmdSinglePaymentNetPriceNext");
    QSignalSpy backClicks(back, &QPushButton::clicked);
    QSignalSpy nextClicks(next, &QPushButton::clicked);
    QWidget* target = rig.Find(focused.toLatin1().constData());
    target->setFocus(Qt::TabFocusReason);
    QVERIFY(target->hasFocus());
    // Back's click count must match the row; Next must stay at 0 in every row.
    SendKey(target, key, Qt::KeyboardModifiers(modifiers), autoRepeat);
    QCOMPARE(backClicks.count(), clicks);
    QCOMPARE(nextClicks.count(), 0); // no button is pressed from elsewhere
}

void DesktopUseTest::controlKeysSwitchTabsAsAClickDoes()
{
    Rig rig;
    auto* tabs = rig.Find<QTabBar>("tspMain");
    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        int tab;
        const char* shown;
    };
    // The steps run in order, each starting from the focus the last one left. For example,
    // Ctrl+Tab goes from tab 0 to 1, Ctrl+PageDown to 2, Ctrl+Tab wraps 2 to 0, Ctrl+Shift+Backtab
    // wraps 0 to 2, and Ctrl+PageUp goes back to 1.
    const Step steps[] = {
        {Qt::Key_Tab, Qt::ControlModifier, 1, "frmFlightsContainer"},
        {Qt::Key_PageDown, Qt::ControlModifier, 2, "frmQuoteContainer"},
        {Qt::Key_Tab, Qt::ControlModifier, 0, "frmNamesContainer"},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 2, "frmQuoteContainer"},
        {Qt::Key_PageUp, Qt::ControlModifier, 1, "frmFlightsContainer"},
    };
    for (const Step& step : steps) {
        QWidget* from = QApplication::focusWidget() ? QApplication::focusWidget() : rig.window.get();
        SendKey(from, step.key, step.modifiers);
        QCOMPARE(tabs->currentIndex(), step.tab);
        QVERIFY2(rig.Find(step.shown)->isVisible(), step.shown);
        // As with a click, focus moves into the screen that is shown.
        QVERIFY(QApplication::focusWidget() && rig.Find(step.shown)->isAncestorOf(QApplication::focusWidget()));
    }
    // From inside the screen chain, the next tab to the selected one is shown and the chain is left.
    rig.window->ShowScreen(Screen::SinglePaymentNetPrice);
    rig.Find("txtSinglePaymentNetPrice(0)")->setFocus();
    // The last step left tab 1 selected, so Ctrl+Tab from inside the chain goes to tab 2 and hides
    // the net price screen.
    SendKey(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 2);
    QVERIFY(rig.Find("frmQuoteContainer")->isVisible());
    QVERIFY(!rig.Find("frmSinglePaymentNetPriceContainer")->isVisible());
}

void DesktopUseTest::everyTabStopIsEditableOrAButtonAndShowsFocus_data()
{
    // The screen is stored as an int and cast back to Screen in the test.
    QTest::addColumn<int>("screen");
    QTest::newRow("Names") << int(Screen::Names);
    QTest::newRow("Flights") << int(Screen::Flights);
    QTest::newRow("Quote") << int(Screen::Quote);
    QTest::newRow("net price") << int(Screen::SinglePaymentNetPrice);
    QTest::newRow("payment") << int(Screen::SinglePayment);
    QTest::newRow("single confirmation") << int(Screen::SinglePaymentConfirm);
    QTest::newRow("multi payment") << int(Screen::MultiPayment);
    QTest::newRow("multi confirmation") << int(Screen::MultiPaymentConfirm);
}

void DesktopUseTest::everyTabStopIsEditableOrAButtonAndShowsFocus()
{
    QFETCH(int, screen);
    Rig rig;
    rig.window->ShowScreen(static_cast<Screen>(screen));
    QWidget* shown = rig.window->Container(static_cast<Screen>(screen));
    QVERIFY(shown->isVisible());
    const QList<QWidget*> stops = TabStops(rig, shown);
    QVERIFY(!stops.isEmpty());
    for (QWidget* stop : stops) {
        const QByteArray name = stop->objectName().toLatin1();
        if (auto* line = qobject_cast<QLineEdit*>(stop))
            QVERIFY2(!line->isReadOnly(), name.constData());
        if (auto* plain = qobject_cast<QPlainTextEdit*>(stop))
            QVERIFY2(!plain->isReadOnly(), name.constData());
        // Each stop is grabbed once while focused and once after focus moves to txtOperatorID02;
        // the two images must differ, so the focus can be seen.
        stop->setFocus(Qt::TabFocusReason);
        const QImage focused = stop->grab().toImage();
        rig.Find("txtOperatorID02")->setFocus(Qt::TabFocusReason);
        const QImage unfocused = stop->grab().toImage();
        QVERIFY2(focused != unfocused, name.constData());
    }
}

// Also those of rows and screens the Tab walk did not show, such as the net price rows'
// "Private Fare" boxes.
void DesktopUseTest::noReadOnlyBoxIsATabStop()
{
    Rig rig;
    int readOnly = 0;
    // findChildren walks every built screen, not only the one shown.
    for (QLineEdit* box : rig.window->findChildren<QLineEdit*>()) {
        if (!box->isReadOnly())
            continue;
        ++readOnly;
        // Only the TabFocus bit matters: a policy such as ClickFocus or NoFocus passes, while
        // TabFocus or StrongFocus fails.
        QVERIFY2((box->focusPolicy() & Qt::TabFocus) != Qt::TabFocus, qPrintable(box->objectName()));
    }
    for (QPlainTextEdit* box : rig.window->findChildren<QPlainTextEdit*>()) {
        if (!box->isReadOnly())
            continue;
        ++readOnly;
        QVERIFY2((box->focusPolicy() & Qt::TabFocus) != Qt::TabFocus, qPrintable(box->objectName()));
    }
    // The private price box must be read-only, so the loops above checked it.
    QVERIFY(rig.Find<QLineEdit>("txtSinglePaymentNetPricePrivatePrice(0)")->isReadOnly());
    // More than eight read-only boxes must be found, so the loops cannot pass by finding none.
    QVERIFY(readOnly > 8);
}

void DesktopUseTest::cutLabelsEndWithAnEllipsisAndTipTheirText()
{
    Rig rig;
    auto* list = rig.Find<QTreeWidget>("lsvNamesMain");
    auto* value = rig.Find<QLabel>("lblNamesNameValue");
    list->setFocus();
    list->selectAll();
    // qWait(0) lets queued events reach the label before its text is read.
    QTest::qWait(0);
    const QString whole = value->text();
    // Six selected passengers give a text joined by " / ", which means five separators.
    QVERIFY2(whole.count(QStringLiteral(" / ")) == 5, qPrintable(whole));
    QCOMPARE(tolvik::ui::CutLabelTip(value), whole);
    const QString shown = tolvik::ui::ShownLabelText(value);
    QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
    // The shown text minus its trailing ellipsis must be the start of the whole text.
    QVERIFY(whole.startsWith(shown.chopped(1)));

    // A tooltip event at point (4, 4) of the label must show the whole text.
    QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), value->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(value, &help);
    QCOMPARE(QToolTip::text(), whole);

    // A text that fits is shown whole, with no tooltip of its own.
    auto* code = rig.Find<QLabel>("lblNamesPsgrCode");
    QCOMPARE(tolvik::ui::ShownLabelText(code), code->text());
    QCOMPARE(tolvik::ui::CutLabelTip(code), QString());
}

void DesktopUseTest::multiPaymentNameKeepsTheSurname()
{
    Rig rig;
    rig.window->ShowScreen(Screen::MultiPayment);
    auto* name = rig.Find<QLabel>("lblMultiPaymentName03");
    const double designed = name->font().pointSizeF();

    name->setText(QStringLiteral("PASSENGER NUMBER 2 MR, WONGSAKULPHANICH"));
    QFont font;
    // This text is shrunk to fit instead of cut: the full text is shown, and the smaller font is
    // written into `font`, so there is no tip.
    QCOMPARE(tolvik::ui::ShownLabelText(name, &font), name->text()); // shrunk to fit, not cut
    QVERIFY(font.pointSizeF() < designed);
    QCOMPARE(tolvik::ui::CutLabelTip(name), QString());

    name->setText(QStringLiteral("PASSENGER NUMBER 2 MR WITH A VERY LONG FIRST NAME, WONGSAKULPHANICHKARNCHANA"));
    const QString shown = tolvik::ui::ShownLabelText(name, &font);
    // Too long even after shrinking, the text is cut at the front, so the surname at its end is
    // kept.
    QVERIFY2(shown.startsWith(QChar(0x2026)) && shown.endsWith(QStringLiteral(", WONGSAKULPHANICHKARNCHANA")),
             qPrintable(shown));
    QCOMPARE(tolvik::ui::CutLabelTip(name), name->text());
}

void DesktopUseTest::cutListCellsTipTheirText()
{
    Rig rig;
    auto* list = rig.Find<QTreeWidget>("lsvNamesMain");
    // Row 1 is passenger 2 with the long surname; row 0, CHAN, fits its cell.
    const QModelIndex longName = list->model()->index(1, 0);
    const QModelIndex shortName = list->model()->index(0, 0);
    QCOMPARE(tolvik::ui::CutCellTip(list, longName), longName.data().toString());
    QCOMPARE(tolvik::ui::CutCellTip(list, shortName), QString());
    QCOMPARE(list->textElideMode(), Qt::ElideRight);

    // Item views take help events on their viewport, so the event goes there at the cell's centre
    // in viewport coordinates.
    const QPoint at = list->visualRect(longName).center();
    QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &help);
    QCOMPARE(QToolTip::text(), longName.data().toString());
}

QTEST_MAIN(DesktopUseTest)
#include "DesktopUseTest.moc"
