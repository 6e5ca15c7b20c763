// The Names tab: filling from the settings, ticks and selection, the code
// box, the FMR choice and the SCnn check.
#include "TabTestSupport.h"
#include "agency/TabFillsFrom.h"
#include "tests/support/PassengerCodes.h"
#include "ui/NamesTabPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

using namespace tolvik;
using namespace tolvik::test;
using tolvik::ui::NamesTabPage;

namespace {

// These wrap the shared passenger-code strings as QStrings so they compare directly with list
// cells and the code box. The fill tests show that passengers type 1 puts kAdult in every row,
// type 2 puts kChild and type 4 puts kSeaman.
const QString kAdult = QString::fromLatin1(kAD);
const QString kChild = QString::fromLatin1(kCH);
const QString kSeaman = QString::fromLatin1(kSC);

// The fixture owns everything one test needs. The page is made only in Fill, so a test can change
// api.settings between construction and Fill. Because page is declared last, it is destroyed
// before the api and the container it was built on.
struct NamesTab {
    QWidget container;
    RecordingMessenger messenger;
    AgencyAPI api;
    std::unique_ptr<NamesTabPage> page;

    // passengers as (first name, last name), in booking order
    explicit NamesTab(std::vector<std::pair<std::string, std::string>> passengers)
    {
        container.resize(529, 513);
        // Any message box the page raises goes to the RecordingMessenger. Tests count and read
        // these in messenger.shown instead of seeing a real dialog.
        api.messenger = &messenger;
        api.arrNames.Reset(1);
        // Each AddRow returns the new row's number, so list rows follow booking order. Tests
        // address them from 1, as in Row(list, 1) for the first passenger.
        for (const auto& [first, last] : passengers) {
            int r = api.arrNames.AddRow();
            // Column 1 takes the first name and column 2 the last name. The list then shows "LAST,
            // FIRST": for example, {"JOHN MR", "DOE"} becomes "DOE, JOHN MR".
            api.arrNames.at(1, r) = first;
            api.arrNames.at(2, r) = last;
        }
    }
    // This builds the page and applies the fill computed from the api and its current settings.
    // Calling it again resets the unique_ptr, which deletes the earlier page. Tests call it once,
    // after setting any settings.
    NamesTabPage& Fill()
    {
        page = std::make_unique<NamesTabPage>(&container, api);
        page->Apply(NamesTabFillFrom(api, api.settings));
        return *page;
    }
    // Each accessor looks its control up by object name inside the container on every call, so it
    // needs Fill to have run first.
    QTreeWidget* list() { return Control<QTreeWidget>(container, "lsvNamesMain"); }
    QCheckBox* allNames() { return Control<QCheckBox>(container, "chkNamesAllName"); }
    QComboBox* code() { return Control<QComboBox>(container, "cmbNamesPsgrCode"); }
    QLineEdit* scnn() { return Control<QLineEdit>(container, "txtNamesPsgrCodeScnn"); }
    QLabel* scnnLabel() { return Control<QLabel>(container, "lblNamesPsgrCodeScnn"); }
    QLabel* names() { return Control<QLabel>(container, "lblNamesNameValue"); }
    // Index 0 is the button labelled Yes and index 1 the one labelled No, as designedControls
    // checks through the lblNamesFmr labels.
    QRadioButton* fmr(int i) { return Control<QRadioButton>(container, QStringLiteral("optNamesFmr(%1)").arg(i)); }
};

// This builds count passengers named PAX1, PAX2 and so on, taking last names from the five-entry
// table, so count must not exceed five. For example, Passengers(3) gives (PAX1, SMITH), (PAX2,
// JONES) and (PAX3, BROWN), which the list shows as "SMITH, PAX1" and so on.
std::vector<std::pair<std::string, std::string>> Passengers(int count)
{
    const char* last[] = {"SMITH", "JONES", "BROWN", "WHITE", "GREEN"};
    std::vector<std::pair<std::string, std::string>> out;
    for (int i = 0; i < count; ++i)
        out.emplace_back("PAX" + std::to_string(i + 1), last[i]);
    return out;
}

// The scnn box is shown or hidden relative to its frame; the container itself is never shown here.
bool Shown(QWidget* widget)
{
    // isVisible() would report false for every control here, because no ancestor window is shown.
    // Asking relative to the parent tracks only the page's own show and hide calls.
    return widget->isVisibleTo(widget->parentWidget());
}

} // namespace

// QtTest runs each private slot as one test. A slot ending in _data supplies the rows for the test
// of the same name.
class NamesTabTest : public QObject {
    Q_OBJECT
private slots:
    void fillBuildsOneKeyedRowPerPassenger();
    void fillAppliesSettings_data();
    void fillAppliesSettings();
    void designedControls();
    void agentTickSelectsTickedRowsAndClearsAllNames();
    void clearingAllNamesKeepsTicks();
    void listClickNamesRowsAndShowsLastCode();
    void listClickOnSeamanRowWritesNothingBack();
    void choosingCodeWritesSelectedRows();
    void choosingTheShownCodeAgainWritesIt();
    void codeBoxFocusMarksSelectedRows();
    void fmrNoTicksAllAndYesRestores();
    void scnnValidation_data();
    void scnnValidation();
    void refusedScnnKeepsFocus();
    void viewReflectsControls();
};

// Three named passengers check the list's shape, its keys and texts, and the code box as it stands
// straight after filling.
void NamesTabTest::fillBuildsOneKeyedRowPerPassenger()
{
    NamesTab tab({{"JOHN MR", "DOE"}, {"JANE MRS", "DOE"}, {"AMY MISS", "ROE"}});
    tab.Fill();
    QTreeWidget* list = tab.list();
    QCOMPARE(list->topLevelItemCount(), 3);
    QCOMPARE(list->columnCount(), 2);
    QCOMPARE(list->headerItem()->text(0), QStringLiteral("Name"));
    QCOMPARE(list->headerItem()->text(1), QStringLiteral("Passenger Code"));
    const char* expected[] = {"DOE, JOHN MR", "DOE, JANE MRS", "ROE, AMY MISS"};
    for (int row = 1; row <= 3; ++row) {
        // The key in Qt::UserRole is "n" followed by the 1-based row number, so row 2 carries
        // "n2".
        QCOMPARE(Row(list, row)->data(0, Qt::UserRole).toString(), QStringLiteral("n%1").arg(row));
        QCOMPARE(Row(list, row)->text(0), QString::fromLatin1(expected[row - 1]));
        QVERIFY(Row(list, row)->flags() & Qt::ItemIsUserCheckable);
    }
    // Extended selection lets the agent pick several rows, which the code box then writes to
    // together.
    QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    // The box holds six passenger codes. The tests pin entry 2 and entry 5 to their exact texts.
    QCOMPARE(tab.code()->count(), 6);
    QCOMPARE(tab.code()->itemText(2), QStringLiteral("IN - Inflant fares"));
    QCOMPARE(tab.code()->itemText(5), QStringLiteral("ZZ - Youth fares"));
    // After filling, no entry is current. An entry appears only once a row is selected or a code
    // is chosen.
    QCOMPARE(tab.code()->currentIndex(), -1);
}

// Each row sets three settings and states what all three rows, the All Names box and the FMR
// buttons must show after Fill. Across these rows, only the value 1 turns on select-all or FMR
// Yes. The values -1, 0, 5 and 7 all leave rows unticked and FMR on No.
void NamesTabTest::fillAppliesSettings_data()
{
    QTest::addColumn<int>("passengersType");
    QTest::addColumn<int>("selectAll");
    QTest::addColumn<int>("multiFop");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("ticked");   // every row
    QTest::addColumn<bool>("selected"); // every row
    QTest::addColumn<bool>("allNames");
    QTest::addColumn<bool>("fmrYes");

    // clang-format off
    QTest::newRow("type 1, settings leave the rest") << 1 << -1 << -1 << kAdult << false << false << false << false;
    // From the rows below, passengers type n puts the box's entry n-1 in every row: type 2 gives
    // entry 1 (CH), type 4 gives entry 3 (SC) and type 6 gives entry 5 (ZZ).
    QTest::newRow("type 2 gives CH") << 2 << 0 << 0 << kChild << false << false << false << false;
    QTest::newRow("type 6 gives ZZ") << 6 << 5 << 7 << QStringLiteral("ZZ - Youth fares") << false << false << false << false;
    // Select-all with FMR No ticks and selects every row and ticks All Names.
    QTest::newRow("select all with FMR No") << 1 << 1 << 0 << kAdult << true << true << true << false;
    // Yes restores the still empty saved ticks, whatever the select-all setting did
    QTest::newRow("FMR Yes unticks everything") << 1 << 1 << 1 << kAdult << false << true << false << true;
    // FMR Yes alone ticks and selects nothing, and type 4 gives the seaman code to every row.
    QTest::newRow("FMR Yes without select all") << 4 << 0 << 1 << kSeaman << false << false << false << true;
    // Types 0 and 7 lie outside the six entries, so every code cell stays empty.
    QTest::newRow("type 0 names no code") << 0 << -1 << -1 << QString() << false << false << false << false;
    QTest::newRow("type 7 names no code") << 7 << -1 << -1 << QString() << false << false << false << false;
    // clang-format on
}

void NamesTabTest::fillAppliesSettings()
{
    QFETCH(int, passengersType);
    QFETCH(int, selectAll);
    QFETCH(int, multiFop);
    QFETCH(QString, code);
    QFETCH(bool, ticked);
    QFETCH(bool, selected);
    QFETCH(bool, allNames);
    QFETCH(bool, fmrYes);

    // The three rows use the passengers from the Passengers helper. The settings are written
    // before Fill, because only Fill reads them.
    NamesTab tab(Passengers(3));
    tab.api.settings.PassengersType = passengersType;
    tab.api.settings.PassengersSelectAll = selectAll;
    tab.api.settings.MultiFormOfPayment = multiFop;
    tab.Fill();

    for (int row = 1; row <= 3; ++row) {
        QCOMPARE(Row(tab.list(), row)->text(1), code);
        QCOMPARE(Ticked(tab.list(), row), ticked);
        QCOMPARE(Selected(tab.list(), row), selected);
    }
    QCOMPARE(tab.allNames()->isChecked(), allNames);
    // The two FMR buttons always hold opposite states, so checking both sides pins the whole
    // group.
    QCOMPARE(tab.fmr(0)->isChecked(), fmrYes);
    QCOMPARE(tab.fmr(1)->isChecked(), !fmrYes);
    // Yes is disabled after every fill, whatever MultiFormOfPayment says.
    QVERIFY(!tab.fmr(0)->isEnabled());
    // Filling selects rows without a click, so the names label stays empty even when select-all
    // selects every row.
    QVERIFY(tab.names()->text().isEmpty());
}

// These are the fixed captions and limits the page builds, with the hint texts matched only by
// their opening words or a fragment.
void NamesTabTest::designedControls()
{
    NamesTab tab(Passengers(1));
    tab.Fill();
    QCOMPARE(tab.allNames()->text(), QStringLiteral("All Names"));
    // The SCnn box takes at most two characters, matching the two-digit rule that scnnValidation
    // checks.
    QCOMPARE(tab.scnn()->maxLength(), 2);
    // With one type-1 passenger, no row carries the seaman code, so the SCnn box and its label
    // start hidden.
    QVERIFY(!Shown(tab.scnn()));
    QVERIFY(!Shown(tab.scnnLabel()));
    QCOMPARE(tab.scnnLabel()->text(), QStringLiteral("nn  ="));
    QCOMPARE(Control<QLabel>(tab.container, "lblNamesFmr(0)")->text(), QStringLiteral("Yes"));
    QCOMPARE(Control<QLabel>(tab.container, "lblNamesFmr(1)")->text(), QStringLiteral("No"));
    auto* hint1 = Control<QPlainTextEdit>(tab.container, "txtNamesHint01");
    QVERIFY(hint1->isReadOnly());
    QVERIFY(hint1->toPlainText().startsWith(QStringLiteral("If a name (this tab) or a segment has a checkmark")));
    QVERIFY(
        Control<QPlainTextEdit>(tab.container, "txtNamesHint02")->toPlainText().contains(QStringLiteral("ass name")));
    QVERIFY(Control<QPlainTextEdit>(tab.container, "txtNamesHint03")
                ->toPlainText()
                .startsWith(QStringLiteral("Multiple items may be selected")));
}

// AgentTick(list, row, state) acts as the agent's own tick. Select-all first ticks and selects all
// three rows.
void NamesTabTest::agentTickSelectsTickedRowsAndClearsAllNames()
{
    NamesTab tab(Passengers(3));
    tab.api.settings.PassengersSelectAll = 1;
    tab.Fill();
    QVERIFY(tab.allNames()->isChecked());

    // Unticking row 2 also deselects it and clears All Names, so the selection keeps following the
    // ticks.
    AgentTick(tab.list(), 2, false);
    QVERIFY(!tab.allNames()->isChecked());
    QVERIFY(Selected(tab.list(), 1) && !Selected(tab.list(), 2) && Selected(tab.list(), 3));
    QVERIFY(Ticked(tab.list(), 1) && !Ticked(tab.list(), 2) && Ticked(tab.list(), 3));
    // the selection set by the tick handling is no click: the label stays empty
    QVERIFY(tab.names()->text().isEmpty());

    // Ticking row 2 again selects it again, so all three rows are selected once more.
    AgentTick(tab.list(), 2, true);
    QVERIFY(!tab.allNames()->isChecked()); // ticking the last row does not tick "All Names"
    for (int row = 1; row <= 3; ++row)
        QVERIFY(Selected(tab.list(), row));
}

// Checking All Names ticks and selects every row. Unchecking it only clears the box itself.
void NamesTabTest::clearingAllNamesKeepsTicks()
{
    NamesTab tab(Passengers(3));
    tab.Fill();
    tab.allNames()->click();
    for (int row = 1; row <= 3; ++row)
        QVERIFY(Ticked(tab.list(), row) && Selected(tab.list(), row));
    tab.allNames()->click();
    QVERIFY(!tab.allNames()->isChecked());
    for (int row = 1; row <= 3; ++row)
        QVERIFY(Ticked(tab.list(), row));
}

// Row 3 is given CH by hand, so the code box can be seen to follow the last selected row rather
// than the first.
void NamesTabTest::listClickNamesRowsAndShowsLastCode()
{
    NamesTab tab(Passengers(3));
    tab.Fill();
    Row(tab.list(), 3)->setText(1, kChild);

    // The label joins the selected rows' names with " / " in row order. The box shows row 3's
    // code, and row 1 keeps its own code, because showing a code writes nothing back.
    AgentSelect(tab.list(), {1, 3});
    QCOMPARE(tab.names()->text(), QStringLiteral("SMITH, PAX1 / BROWN, PAX3"));
    QCOMPARE(tab.code()->currentText(), kChild);
    QCOMPARE(Row(tab.list(), 1)->text(1), kAdult);

    // An empty selection clears the label but leaves the box's entry as it was.
    AgentSelect(tab.list(), {});
    QVERIFY(tab.names()->text().isEmpty());
    QCOMPARE(tab.code()->currentText(), kChild); // the box keeps its entry
}

// Selecting a seaman row shows the SC code in the box and reveals the SCnn box and label. Setting
// the box from the click must not be taken as the agent choosing SC for row 1.
void NamesTabTest::listClickOnSeamanRowWritesNothingBack()
{
    NamesTab tab(Passengers(2));
    tab.Fill();
    Row(tab.list(), 2)->setText(1, kSeaman);
    AgentSelect(tab.list(), {1, 2});
    QCOMPARE(tab.code()->currentText(), kSeaman);
    QVERIFY(Shown(tab.scnn()) && Shown(tab.scnnLabel()));
    QCOMPARE(Row(tab.list(), 1)->text(1), kAdult);
    // The flag is raised only while a click sets the box, and must be back to false once the click
    // has been handled.
    QVERIFY(!tab.page->isSettingPsgrCode);
}

// Choosing entry 3 writes the seaman code into rows 1 and 2, which are selected, and leaves row 3
// alone.
void NamesTabTest::choosingCodeWritesSelectedRows()
{
    NamesTab tab(Passengers(3));
    tab.Fill();
    AgentSelect(tab.list(), {1, 2});
    tab.code()->setCurrentIndex(3);
    QCOMPARE(Row(tab.list(), 1)->text(1), kSeaman);
    QCOMPARE(Row(tab.list(), 2)->text(1), kSeaman);
    QCOMPARE(Row(tab.list(), 3)->text(1), kAdult);
    QVERIFY(Shown(tab.scnn()));
    tab.scnn()->setText(QStringLiteral("07"));

    // Switching to entry 1 writes CH and hides the SCnn box and label. The "07" already typed
    // stays in the hidden box.
    tab.code()->setCurrentIndex(1);
    QCOMPARE(Row(tab.list(), 1)->text(1), kChild);
    QVERIFY(!Shown(tab.scnn()) && !Shown(tab.scnnLabel()));
    QCOMPARE(tab.scnn()->text(), QStringLiteral("07"));
}

// Row 2 is selected last and shows AD, so entry 0 is already current when the agent picks it
// again.
void NamesTabTest::choosingTheShownCodeAgainWritesIt()
{
    NamesTab tab(Passengers(2));
    tab.Fill();
    Row(tab.list(), 1)->setText(1, kChild);
    AgentSelect(tab.list(), {1, 2});
    QCOMPARE(tab.code()->currentText(), kAdult); // the last selected row's code

    // the agent opens the list and picks the entry already shown: no index change
    emit tab.code()->activated(0);
    // No index change happens, so only activated runs the write. It turns row 1 from CH to AD and
    // leaves row 2 on AD.
    QCOMPARE(Row(tab.list(), 1)->text(1), kAdult);
    QCOMPARE(Row(tab.list(), 2)->text(1), kAdult);
}

// While the code box has focus, the selected rows are drawn in dark red in both columns. This
// shows which rows a choice will write to.
void NamesTabTest::codeBoxFocusMarksSelectedRows()
{
    NamesTab tab(Passengers(3));
    tab.Fill();
    AgentSelect(tab.list(), {1, 3});
    const QColor darkRed(150, 0, 0), black(Qt::black);

    SendFocus(tab.code(), QEvent::FocusIn);
    QCOMPARE(RowColour(tab.list(), 1), darkRed);
    // The third argument picks column 1, the code column, so the colour covers the whole row and
    // not just the name.
    QCOMPARE(RowColour(tab.list(), 1, 1), darkRed);
    QCOMPARE(RowColour(tab.list(), 2), black);
    QCOMPARE(RowColour(tab.list(), 3), darkRed);

    // opening the drop-down's list is no leaving
    SendFocus(tab.code(), QEvent::FocusOut, Qt::PopupFocusReason);
    // Focus lost for a popup reason keeps the marking, because the agent is still choosing from
    // the box.
    QCOMPARE(RowColour(tab.list(), 1), darkRed);

    // Any other loss of focus paints every row black again.
    SendFocus(tab.code(), QEvent::FocusOut);
    for (int row = 1; row <= 3; ++row)
        QCOMPARE(RowColour(tab.list(), row), black);
    QVERIFY(tab.names()->text().contains(QStringLiteral("BROWN"))); // colouring is no tick and no click
    QVERIFY(!Ticked(tab.list(), 1));
}

// MultiFormOfPayment 1 starts on Yes. The agent then ticks rows 2 and 4, the choice that No will
// save.
void NamesTabTest::fmrNoTicksAllAndYesRestores()
{
    NamesTab tab(Passengers(4));
    tab.api.settings.MultiFormOfPayment = 1;
    tab.Fill();
    QVERIFY(tab.fmr(0)->isChecked());
    AgentTick(tab.list(), 2, true);
    AgentTick(tab.list(), 4, true);

    // Clicking No saves the current ticks and the All Names state, then ticks and selects all four
    // rows and checks All Names.
    tab.fmr(1)->click();
    QVERIFY(tab.fmr(1)->isChecked() && !tab.fmr(0)->isChecked());
    for (int row = 1; row <= 4; ++row)
        QVERIFY(Ticked(tab.list(), row) && Selected(tab.list(), row));
    QVERIFY(tab.allNames()->isChecked());
    // The saved ticks are indexed from 0, so rows 2 and 4 become {false, true, false, true}. Saved
    // All Names is 0 because the box was clear before No.
    QCOMPARE(tab.page->arrSavedNameChecks, (std::vector<bool>{false, true, false, true}));
    QCOMPARE(tab.page->intSavedAllNames, 0);
    QVERIFY(!tab.fmr(0)->isEnabled()); // the agent cannot go back to Yes

    // Code choosing Yes brings the saved choice back.
    tab.fmr(0)->setChecked(true);
    // Setting Yes from code puts back exactly the saved ticks, rows 2 and 4, and clears All Names
    // to its saved state.
    QVERIFY(!Ticked(tab.list(), 1) && Ticked(tab.list(), 2) && !Ticked(tab.list(), 3) && Ticked(tab.list(), 4));
    QVERIFY(!tab.allNames()->isChecked());
}

// Leaving the SCnn box trims blanks and then accepts only an empty text or exactly two digits.
// Anything refused stays in the box in its trimmed form.
void NamesTabTest::scnnValidation_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("refused");
    // clang-format off
    QTest::newRow("two digits") << "05" << "05" << false;
    // A blank box is accepted without a message.
    QTest::newRow("blank") << "" << "" << false;
    // Blanks alone trim to empty, which is accepted.
    QTest::newRow("only blanks") << "  " << "" << false;
    QTest::newRow("one digit") << "5" << "5" << true;
    // " 5" trims to "5", which is still one digit and is refused.
    QTest::newRow("one digit after a blank") << " 5" << "5" << true;
    QTest::newRow("one digit before a blank") << "5 " << "5" << true;
    // Letters are refused and left as typed, since trimming does not change them.
    QTest::newRow("letters") << "AB" << "AB" << true;
    QTest::newRow("digit and letter") << "1A" << "1A" << true;
    // clang-format on
}

void NamesTabTest::scnnValidation()
{
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(bool, refused);
    NamesTab tab(Passengers(1));
    tab.Fill();
    // setText bypasses the two-character limit only for inputs that are already within it. Every
    // row here has at most two characters.
    tab.scnn()->setText(typed);
    // The check runs on leaving the box, so a plain focus-out event is enough to trigger it
    // without a shown window.
    SendFocus(tab.scnn(), QEvent::FocusOut);
    QCOMPARE(tab.scnn()->text(), after);
    // A refusal raises exactly one message box, and an accepted text raises none.
    QCOMPARE(tab.messenger.shown.size(), refused ? size_t(1) : size_t(0));
    if (refused) {
        const MessageBoxRequest& box = tab.messenger.shown.front();
        QCOMPARE(box.text, std::string("nn should either be blank or two digits"));
        QCOMPARE(box.caption, std::string("Tolvik"));
        QVERIFY(box.icon == MessageIcon::None && box.buttons == MessageButtons::Ok);
    }
}

// Keeping focus needs real focus changes, and those happen only in a shown, active window. That is
// why this test shows the container, unlike the others.
void NamesTabTest::refusedScnnKeepsFocus()
{
    NamesTab tab(Passengers(1));
    tab.Fill();
    // Choosing entry 3 (SC) shows the SCnn box so that it can take focus.
    tab.code()->setCurrentIndex(3);
    tab.container.show();
    QApplication::setActiveWindow(&tab.container);
    QVERIFY(QTest::qWaitForWindowActive(&tab.container));
    tab.scnn()->setFocus();
    // QTRY_VERIFY keeps processing events until focus arrives, because the focus change is not
    // guaranteed to complete at once.
    QTRY_VERIFY(tab.scnn()->hasFocus());
    tab.scnn()->setText(QStringLiteral("5"));

    // Moving to the code box with "5" typed raises one message and sends focus back to the SCnn
    // box.
    tab.code()->setFocus();
    QCOMPARE(tab.messenger.shown.size(), size_t(1));
    QTRY_VERIFY(tab.scnn()->hasFocus());

    // With "12" typed, the same move is accepted. Focus stays on the code box and the message
    // count stays at 1.
    tab.scnn()->setText(QStringLiteral("12"));
    tab.code()->setFocus();
    QTRY_VERIFY(tab.code()->hasFocus());
    QCOMPARE(tab.messenger.shown.size(), size_t(1));
}

// View reads the controls as they stand. The SCnn text is still " 7", untrimmed, because the box
// never lost focus, and FMR is No, as the default fill leaves it.
void NamesTabTest::viewReflectsControls()
{
    NamesTab tab(Passengers(3));
    tab.Fill();
    AgentTick(tab.list(), 3, true);
    Row(tab.list(), 2)->setText(1, kChild);
    tab.scnn()->setText(QStringLiteral(" 7"));
    NamesTabView view = tab.page->View();
    // view.rows counts from 0, so rows[2] is list row 3, the one ticked above, and rows[1] is row
    // 2 with CH.
    QCOMPARE(view.rows.size(), size_t(3));
    QVERIFY(!view.rows[0].ticked && !view.rows[1].ticked && view.rows[2].ticked);
    QCOMPARE(view.rows[1].passengerCode, std::string("CH - Children fares"));
    QCOMPARE(view.scnn, std::string(" 7"));
    QVERIFY(!view.fmrYes && view.fmrNo);
}

QTEST_MAIN(NamesTabTest)
#include "NamesTabTest.moc"
