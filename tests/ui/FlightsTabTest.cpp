// The Flights tab: the list columns, ticks and selection, and the fare basis box.
#include "TabTestSupport.h"
#include "agency/TabFillsFrom.h"
#include "ui/FlightsTabPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <array>
#include <memory>
#include <vector>

using namespace tolvik;
using namespace tolvik::test;
using tolvik::ui::FlightsTabPage;

namespace {

// SegNum, AirV, FltNum, BIC, Dt, StartAirp, EndAirp, Status, StartTm, EndTm
using Segment = std::array<std::string, 10>;

// Shared segments in column order; kCx251's arrival "545" and kBa28's empty departure test the
// padding of the Time column, giving "2355-0545" and "0000-1415".
const Segment kCx251{"1", "CX", "251", "Y", "20031105", "HKG", "LHR", "HK", "2355", "545"};
const Segment kBa28{"2", "BA", "28", "M", "20031110", "LHR", "HKG", "HK", "", "1415"};
const Segment kCx100{"3", "CX", "100", "Y", "20031201", "HKG", "SYD", "HK", "930", "2010"};

// Declaring page last means it is destroyed first, before the container its controls live in and
// the api it was built on.
struct FlightsTab {
    QWidget container;
    RecordingMessenger messenger;
    AgencyAPI api;
    std::unique_ptr<FlightsTabPage> page;

    explicit FlightsTab(const std::vector<Segment>& segments)
    {
        container.resize(529, 521);
        api.messenger = &messenger;
        // The flight table's columns are numbered from 1, so column c takes segment[c - 1]; column
        // 1 gets SegNum.
        api.arrFlights.Reset(1);
        for (const Segment& segment : segments) {
            int r = api.arrFlights.AddRow();
            for (int column = 1; column <= 10; ++column)
                api.arrFlights.at(column, r) = segment[static_cast<size_t>(column - 1)];
        }
    }
    // FlightsTabFillFrom reads api.settings when this runs, so tests must change the settings
    // after building the fixture and before calling Fill.
    FlightsTabPage& Fill()
    {
        page = std::make_unique<FlightsTabPage>(&container, api);
        page->Apply(FlightsTabFillFrom(api, api.settings));
        return *page;
    }
    // Each accessor looks its control up by object name on every call. A wrong name is left to the
    // Control helper in TabTestSupport.
    QTreeWidget* list() { return Control<QTreeWidget>(container, "lsvFlightsFlight"); }
    QCheckBox* all() { return Control<QCheckBox>(container, "chkFlightsAllConfirmed"); }
    QLineEdit* fareBasis() { return Control<QLineEdit>(container, "txtFlightsTicketingFareBass"); }
    QLabel* flights() { return Control<QLabel>(container, "lblFlightsFlightValue"); }
    // Column 6 is "Ticketing Fare Basis"; rows are counted from 1, as in the other helpers.
    QString FareBasisOf(int row) { return Row(list(), row)->text(6); }
};

} // namespace

class FlightsTabTest : public QObject {
    Q_OBJECT
private slots:
    void rowColumns_data();
    void rowColumns();
    void fillKeysHeaderAndHint();
    void selectAllSetting_data();
    void selectAllSetting();
    void typedFareBasisGoesToSelectedRows();
    void listClickEmptiesBoxButKeepsRows();
    void typingWithoutSelectionChangesNoRow();
    void agentUntickClearsSelectAll();
    void fareBasisFocusMarksSelectedRows();
    void viewReflectsControls();
};

// Flight joins carrier and number ("CX"+"251"), Route joins the two airports, and Time pads each
// end to four digits. A date with a month that does not exist, "20031329", keeps only the day
// "29". The short "1105" also gives "05", its last two characters. The fare basis column shows the
// setting as it is.
void FlightsTabTest::rowColumns_data()
{
    QTest::addColumn<Segment>("segment");
    QTest::addColumn<QString>("fareBasisSetting");
    QTest::addColumn<QStringList>("columns");
    // clang-format off
    QTest::newRow("night flight, short arrival time")
        << kCx251 << QString() << QStringList{"CX251", "Y", "05NOV", "HKGLHR", "HK", "2355-0545", ""};
    QTest::newRow("empty departure time, fare basis setting")
        << kBa28 << "YLOWAP" << QStringList{"BA28", "M", "10NOV", "LHRHKG", "HK", "0000-1415", "YLOWAP"};
    QTest::newRow("bad month and short date")
        << Segment{"1", "QF", "1", "J", "20031329", "SYD", "LHR", "HK", "5", "45"} << QString()
        << QStringList{"QF1", "J", "29", "SYDLHR", "HK", "0005-0045", ""};
    QTest::newRow("date too short")
        << Segment{"1", "QF", "2", "J", "1105", "LHR", "SYD", "HK", "1200", "1300"} << QString()
        << QStringList{"QF2", "J", "05", "LHRSYD", "HK", "1200-1300", ""};
    // clang-format on
}

// One segment per row, so the single list row holds all seven expected texts.
void FlightsTabTest::rowColumns()
{
    QFETCH(Segment, segment);
    QFETCH(QString, fareBasisSetting);
    QFETCH(QStringList, columns);
    FlightsTab tab({segment});
    tab.api.settings.FlightsTicketingFareBasis = fareBasisSetting.toStdString();
    tab.Fill();
    QCOMPARE(tab.list()->topLevelItemCount(), 1);
    for (int column = 0; column < 7; ++column)
        QCOMPARE(Row(tab.list(), 1)->text(column), columns[column]);
}

void FlightsTabTest::fillKeysHeaderAndHint()
{
    FlightsTab tab({kCx251, kBa28, kCx100});
    tab.Fill();
    QTreeWidget* list = tab.list();
    QStringList header;
    for (int column = 0; column < list->columnCount(); ++column)
        header << list->headerItem()->text(column);
    QCOMPARE(header, (QStringList{"Flight", "Class", "Date", "Route", "Status", "Time", "Ticketing Fare Basis"}));
    for (int row = 1; row <= 3; ++row) {
        // Each row keeps "n" plus its segment number as its key, and with the default settings
        // nothing starts selected or ticked.
        QCOMPARE(Row(list, row)->data(0, Qt::UserRole).toString(), QStringLiteral("n%1").arg(row));
        QVERIFY(!Selected(list, row) && !Ticked(list, row));
    }
    QCOMPARE(tab.all()->text(), QStringLiteral("Select all Flights"));
    QVERIFY(Control<QPlainTextEdit>(tab.container, "txtFlightsHint01")
                ->toPlainText()
                .startsWith(QStringLiteral("Multiple items may be selected by pressing the control key")));
    QVERIFY(Control<QPlainTextEdit>(tab.container, "txtFlightsHint02")->toPlainText().isEmpty());
    QVERIFY(Control<QPlainTextEdit>(tab.container, "txtFlightsHint03")->isReadOnly());
}

// Only 1 ticks and selects; both 0 and 2 give an unchecked box and untouched rows.
void FlightsTabTest::selectAllSetting_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<bool>("all");
    QTest::newRow("1 ticks and selects every row") << 1 << true;
    QTest::newRow("0 clears") << 0 << false;
    QTest::newRow("other values leave the box") << 2 << false;
}

void FlightsTabTest::selectAllSetting()
{
    QFETCH(int, setting);
    QFETCH(bool, all);
    FlightsTab tab({kCx251, kBa28});
    tab.api.settings.FlightsSelectAll = setting;
    tab.Fill();
    QCOMPARE(tab.all()->isChecked(), all);
    for (int row = 1; row <= 2; ++row) {
        QCOMPARE(Ticked(tab.list(), row), all);
        QCOMPARE(Selected(tab.list(), row), all);
    }
    QVERIFY(tab.flights()->text().isEmpty()); // selection by code is no click
}

// Every keystroke copies the box text, as typed, into the selected rows only. Leaving the box
// turns both the box and those rows to upper case. The label lists the selected flights joined by
// " / ", here "CX251 / BA28". Row 3 was never selected and keeps "OLD" from the setting.
void FlightsTabTest::typedFareBasisGoesToSelectedRows()
{
    FlightsTab tab({kCx251, kBa28, kCx100});
    tab.api.settings.FlightsTicketingFareBasis = "OLD";
    tab.Fill();
    AgentSelect(tab.list(), {1, 2});
    QCOMPARE(tab.flights()->text(), QStringLiteral("CX251 / BA28"));

    QTest::keyClicks(tab.fareBasis(), QStringLiteral("yq7"));
    QCOMPARE(tab.FareBasisOf(1), QStringLiteral("yq7"));
    QCOMPARE(tab.FareBasisOf(2), QStringLiteral("yq7"));
    QCOMPARE(tab.FareBasisOf(3), QStringLiteral("OLD"));

    SendFocus(tab.fareBasis(), QEvent::FocusOut);
    QCOMPARE(tab.fareBasis()->text(), QStringLiteral("YQ7"));
    QCOMPARE(tab.FareBasisOf(1), QStringLiteral("YQ7"));
    QCOMPARE(tab.FareBasisOf(2), QStringLiteral("YQ7"));
    QCOMPARE(tab.FareBasisOf(3), QStringLiteral("OLD"));

    // emptying the box by hand empties the selected rows' fare basis
    tab.fareBasis()->clear();
    QCOMPARE(tab.FareBasisOf(1), QString());
    QCOMPARE(tab.FareBasisOf(3), QStringLiteral("OLD"));
}

// Clicking in the list empties the box without passing the empty text to the rows. Rows 1 and 2
// keep "YQ7", unlike clearing by hand. isClearingFareBasis must be false again afterwards, or
// later typing would not reach the rows.
void FlightsTabTest::listClickEmptiesBoxButKeepsRows()
{
    FlightsTab tab({kCx251, kBa28, kCx100});
    tab.Fill();
    AgentSelect(tab.list(), {1, 2});
    tab.fareBasis()->setText(QStringLiteral("YQ7"));

    AgentSelect(tab.list(), {1, 2, 3});
    QVERIFY(tab.fareBasis()->text().isEmpty());
    QVERIFY(!tab.page->isClearingFareBasis);
    QCOMPARE(tab.FareBasisOf(1), QStringLiteral("YQ7"));
    QCOMPARE(tab.FareBasisOf(2), QStringLiteral("YQ7"));
    QCOMPARE(tab.FareBasisOf(3), QString());
    QCOMPARE(tab.flights()->text(), QStringLiteral("CX251 / BA28 / CX100"));
}

// With nothing selected, a new box text has no row to go to, so both rows keep the setting's
// value.
void FlightsTabTest::typingWithoutSelectionChangesNoRow()
{
    FlightsTab tab({kCx251, kBa28});
    tab.api.settings.FlightsTicketingFareBasis = "KEEP";
    tab.Fill();
    tab.fareBasis()->setText(QStringLiteral("NEW"));
    QCOMPARE(tab.FareBasisOf(1), QStringLiteral("KEEP"));
    QCOMPARE(tab.FareBasisOf(2), QStringLiteral("KEEP"));
}

// Unticking one row unchecks "Select all" and deselects only that row. Ticking it again selects it
// but does not re-check the box. The first click on the box ticks every row again; the second
// click unchecks it.
void FlightsTabTest::agentUntickClearsSelectAll()
{
    FlightsTab tab({kCx251, kBa28, kCx100});
    tab.api.settings.FlightsSelectAll = 1;
    tab.Fill();
    AgentTick(tab.list(), 2, false);
    QVERIFY(!tab.all()->isChecked());
    QVERIFY(Selected(tab.list(), 1) && !Selected(tab.list(), 2) && Selected(tab.list(), 3));
    QVERIFY(tab.flights()->text().isEmpty());

    AgentTick(tab.list(), 2, true);
    QVERIFY(!tab.all()->isChecked());
    QVERIFY(Selected(tab.list(), 2));

    tab.all()->click();
    tab.all()->click(); // clearing it leaves the rows
    for (int row = 1; row <= 3; ++row)
        QVERIFY(Ticked(tab.list(), row));
}

// Focus on the box colours the selected row dark red, both the first column and the fare basis
// column. Losing focus turns it back to black.
void FlightsTabTest::fareBasisFocusMarksSelectedRows()
{
    FlightsTab tab({kCx251, kBa28, kCx100});
    tab.Fill();
    AgentSelect(tab.list(), {2});
    const QColor darkRed(150, 0, 0), black(Qt::black);
    SendFocus(tab.fareBasis(), QEvent::FocusIn);
    QCOMPARE(RowColour(tab.list(), 1), black);
    QCOMPARE(RowColour(tab.list(), 2), darkRed);
    QCOMPARE(RowColour(tab.list(), 2, 6), darkRed);
    QCOMPARE(RowColour(tab.list(), 3), black);
    SendFocus(tab.fareBasis(), QEvent::FocusOut);
    QCOMPARE(RowColour(tab.list(), 2), black);
    QVERIFY(!Ticked(tab.list(), 2)); // colouring is no tick
}

// View lists the rows in list order. Only row 2 is ticked, so only row 2 took the typed "Y2"; row
// 1's fare basis stays empty.
void FlightsTabTest::viewReflectsControls()
{
    FlightsTab tab({kCx251, kBa28});
    tab.Fill();
    AgentTick(tab.list(), 2, true); // ticks and selects row 2
    tab.fareBasis()->setText(QStringLiteral("Y2"));
    FlightsTabView view = tab.page->View();
    QCOMPARE(view.rows.size(), size_t(2));
    QVERIFY(!view.rows[0].ticked && view.rows[1].ticked);
    QCOMPARE(view.rows[0].ticketingFareBasis, std::string());
    QCOMPARE(view.rows[1].ticketingFareBasis, std::string("Y2"));
}

QTEST_MAIN(FlightsTabTest)
#include "FlightsTabTest.moc"
