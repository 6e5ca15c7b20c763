/*
 * Builds the Flights tab's controls inside the given container and wires them together: a
 * seven-column flight list, a select-all box, a flight label, the fare basis box and the hint
 * boxes. Apply loads a FlightsTabFill into these controls, and View reads back each row's tick and
 * fare basis cell. Typing in the fare basis box copies its text into the fare basis cell of every
 * selected row. Clicking a row empties the box, with isClearingFareBasis set so the rows keep
 * their value, and shows the row's flight. Gaining focus repaints the rows, and leaving the box
 * upper-cases its text first.
 */
#include "ui/FlightsTabPage.h"

#include "ui/DisplayText.h"
#include "ui/ListView.h"
#include "ui/TabControls.h"
#include "ui/TabFocusWatch.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace tolvik::ui {

namespace {

// This is the zero-based index of "Ticketing Fare Basis", the last of the seven columns built in
// BuildControls.
constexpr int kFareBasisColumn = 6;

} // namespace

FlightsTabPage::FlightsTabPage(QWidget* container, const AgencyAPI& api, QObject* parent) : QObject(parent), m_api(api)
{
    BuildControls(container);

    connect(m_list, &ListView::AgentClicked, this, &FlightsTabPage::lsvFlightsFlight_Click);
    connect(m_list, &ListView::AgentTicked, this, &FlightsTabPage::lsvFlightsFlight_ItemCheck);
    connect(chkFlightsAllConfirmed, &QCheckBox::toggled, this, &FlightsTabPage::chkFlightsAllConfirmed_Click);
    connect(txtFlightsTicketingFareBass, &QLineEdit::textChanged, this,
            &FlightsTabPage::txtFlightsTicketingFareBass_Change);
    // When the box is left, the text is upper-cased before the rows are repainted.
    new TabFocusWatch(
        txtFlightsTicketingFareBass, [this] { txtFlightsTicketingFareBass_GotFocus(); },
        [this] {
            txtFlightsTicketingFareBass_Validate();
            txtFlightsTicketingFareBass_LostFocus();
        });
}

void FlightsTabPage::BuildControls(QWidget* container)
{
    m_list = new ListView(container, QStringLiteral("lsvFlightsFlight"),
                          {QStringLiteral("Flight"), QStringLiteral("Class"), QStringLiteral("Date"),
                           QStringLiteral("Route"), QStringLiteral("Status"), QStringLiteral("Time"),
                           QStringLiteral("Ticketing Fare Basis")},
                          QRect(8, 8, 513, 193));
    // The widths follow the order of the header list above, and the loop bound of 7 matches both.
    const int widths[] = {81, 41, 53, 65, 45, 81, 120};
    for (int column = 0; column < 7; ++column)
        m_list->widget()->setColumnWidth(column, widths[column]);

    chkFlightsAllConfirmed = new QCheckBox(QStringLiteral("Select all Flights"), container);
    chkFlightsAllConfirmed->setObjectName(QStringLiteral("chkFlightsAllConfirmed"));
    chkFlightsAllConfirmed->setGeometry(8, 206, 161, 17);

    QGroupBox* frmFlightsFlightInfo = AddFrame(container, QStringLiteral("frmFlightsFlightInfo"),
                                               QStringLiteral("Flight Information"), QRect(8, 228, 513, 81));
    AddLabel(frmFlightsFlightInfo, "lblFlightsFlightInfo", QStringLiteral("Flight                         :"),
             QRect(16, 22, 161, 17));
    lblFlightsFlightValue = AddLabel(frmFlightsFlightInfo, "lblFlightsFlightValue", QString(), QRect(184, 22, 321, 17));
    AddLabel(frmFlightsFlightInfo, "lblFlightsTicketingFareBass", QStringLiteral("Published Fare Basis :"),
             QRect(16, 48, 161, 17));
    txtFlightsTicketingFareBass = new QLineEdit(frmFlightsFlightInfo);
    txtFlightsTicketingFareBass->setObjectName(QStringLiteral("txtFlightsTicketingFareBass"));
    txtFlightsTicketingFareBass->setGeometry(184, 46, 161, 19);

    txtFlightsHint = AddHints(container, QStringLiteral("Flights"), 316);
}

void FlightsTabPage::Apply(const FlightsTabFill& fill)
{
    // Rows are appended in fill order, and the next loop takes list row r, counted from 1, to be
    // fill.rows[r-1]; this holds only if the list is empty when Apply starts.
    for (const FlightRowFill& row : fill.rows)
        m_list->AddRow({DisplayText(row.flight), DisplayText(row.bookingClass), DisplayText(row.date),
                        DisplayText(row.route), DisplayText(row.status), DisplayText(row.time),
                        DisplayText(row.ticketingFareBasis)});
    for (int row = 1; row <= m_list->RowCount(); ++row) {
        const FlightRowFill& rowFill = fill.rows[static_cast<size_t>(row - 1)];
        m_list->SetTicked(row, rowFill.ticked);
        m_list->SetSelected(row, rowFill.selected);
    }

    // The fill is what the box's handler would leave: it does not run again.
    const QSignalBlocker quiet(chkFlightsAllConfirmed);
    chkFlightsAllConfirmed->setChecked(fill.allFlights);

    // Only the first of the three hint boxes takes the fill's hint.
    txtFlightsHint[0]->setPlainText(DisplayText(fill.hint));
}

FlightsTabView FlightsTabPage::View() const
{
    FlightsTabView view;
    // List rows are counted from 1, so view.rows[0] describes list row 1.
    for (int row = 1; row <= m_list->RowCount(); ++row)
        view.rows.push_back(FlightRowView{m_list->IsTicked(row), LogicText(m_list->Text(row, kFareBasisColumn))});
    return view;
}

void FlightsTabPage::lsvFlightsFlight_Click()
{
    // Clearing the box fires textChanged, and without the flag the change handler would write an
    // empty fare basis into every selected row.
    isClearingFareBasis = true;
    txtFlightsTicketingFareBass->clear();
    isClearingFareBasis = false;
    // Column 0 is the Flight column.
    lblFlightsFlightValue->setText(m_list->SelectedTexts(0));
}

void FlightsTabPage::lsvFlightsFlight_ItemCheck()
{
    m_list->FollowTicks(chkFlightsAllConfirmed);
}

void FlightsTabPage::chkFlightsAllConfirmed_Click()
{
    m_list->FollowAllBox(chkFlightsAllConfirmed);
}

void FlightsTabPage::txtFlightsTicketingFareBass_Change()
{
    if (isClearingFareBasis)
        return;
    const QString text = txtFlightsTicketingFareBass->text();
    // Each selected row gets the same text, so with several rows selected one edit sets the fare
    // basis of all of them.
    for (int row : m_list->SelectedRows())
        m_list->SetText(row, kFareBasisColumn, text);
}

void FlightsTabPage::txtFlightsTicketingFareBass_Validate()
{
    UpperCaseText(txtFlightsTicketingFareBass);
}

void FlightsTabPage::txtFlightsTicketingFareBass_GotFocus()
{
    m_list->PaintRows(true);
}

void FlightsTabPage::txtFlightsTicketingFareBass_LostFocus()
{
    m_list->PaintRows(false);
}

} // namespace tolvik::ui
