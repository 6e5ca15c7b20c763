/*
 * Builds the Names tab and keeps its controls in step with each other. The tab holds a list of
 * names with a passenger-code column, the All Names box, the passenger code box with its hidden nn
 * field, the FMR Yes/No radios and the hints. Apply copies a start-up fill into the controls with
 * their signals blocked, so no handler runs, and View reads them back. A list click puts the
 * selected row's code into the code box. An agent's pick in the code box writes that code to every
 * selected row. isSettingPsgrCode keeps those two from feeding each other. FMR No saves the ticks
 * and ticks every row, and FMR Yes restores them.
 */
#include "ui/NamesTabPage.h"

#include "common/TextNumbers.h"
#include "ui/DisplayText.h"
#include "ui/ListView.h"
#include "ui/TabControls.h"
#include "ui/TabFocusWatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace tolvik::ui {

namespace {

// Column 0 holds the name; column 1 holds the passenger code.
constexpr int kCodeColumn = 1;

// Runs `started` when the agent begins to work a control with mouse, wheel or keys.
class AgentInputWatch : public QObject {
public:
    // The watch is a child of its target, so it is deleted with it.
    AgentInputWatch(QWidget* target, std::function<void()> started) : QObject(target), m_started(std::move(started))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Wheel:
            m_started();
            break;
        default:
            break;
        }
        // The event is never consumed, so the control still handles every click, key and wheel
        // turn itself.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_started;
};

// Only ASCII digits pass, and only two of them: "07" passes, while "7" and "7a" fail.
bool IsTwoDigits(const QString& text)
{
    return text.size() == 2 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9') && text[1] >= QLatin1Char('0')
           && text[1] <= QLatin1Char('9');
}

} // namespace

NamesTabPage::NamesTabPage(QWidget* container, const AgencyAPI& api, QObject* parent) : QObject(parent), m_api(api)
{
    BuildControls(container);

    connect(m_list, &ListView::AgentClicked, this, &NamesTabPage::lsvNamesMain_Click);
    connect(m_list, &ListView::AgentTicked, this, &NamesTabPage::lsvNamesMain_ItemCheck);
    connect(chkNamesAllName, &QCheckBox::toggled, this, &NamesTabPage::chkNamesAllName_Click);
    // A new entry runs the click handling here and raises the flag, so the activation that follows
    // for the same pick only clears it.
    connect(cmbNamesPsgrCode, &QComboBox::currentIndexChanged, this, [this] {
        cmbNamesPsgrCode_Click();
        m_psgrCodeClickDone = true; // the activation that may follow is the same choice
    });
    // Re-picking the current entry fires no index change, so the flag is down and the activation
    // runs the click handling instead.
    connect(cmbNamesPsgrCode, &QComboBox::activated, this, [this] {
        if (m_psgrCodeClickDone) {
            m_psgrCodeClickDone = false;
            return;
        }
        cmbNamesPsgrCode_Click();
    });
    // When the agent starts working the box, the flag is cleared, so an earlier index change
    // cannot swallow this pick's activation.
    new AgentInputWatch(cmbNamesPsgrCode, [this] { m_psgrCodeClickDone = false; });
    // Focus entering or leaving the code box repaints the list rows with PaintRows(true) or
    // PaintRows(false).
    new TabFocusWatch(
        cmbNamesPsgrCode, [this] { cmbNamesPsgrCode_GotFocus(); }, [this] { cmbNamesPsgrCode_LostFocus(); });
    // Only the radio that turns on runs the handler; toggled(false) from the other one is ignored.
    // Each switch therefore runs optNamesFmr_Click once.
    for (int i = 0; i < 2; ++i)
        connect(optNamesFmr[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optNamesFmr_Click(i);
        });
    // The nn box is validated only when it loses the focus.
    new TabFocusWatch(txtNamesPsgrCodeScnn, nullptr, [this] { txtNamesPsgrCodeScnn_Validate(); });
}

void NamesTabPage::BuildControls(QWidget* container)
{
    m_list = new ListView(container, QStringLiteral("lsvNamesMain"),
                          {QStringLiteral("Name"), QStringLiteral("Passenger Code")}, QRect(8, 8, 513, 193));
    m_list->widget()->setColumnWidth(0, 260);

    chkNamesAllName = new QCheckBox(QStringLiteral("All Names"), container);
    chkNamesAllName->setObjectName(QStringLiteral("chkNamesAllName"));
    chkNamesAllName->setGeometry(8, 206, 161, 17);

    QGroupBox* frmNamesPsgrInfo = AddFrame(container, QStringLiteral("frmNamesPsgrInfo"),
                                           QStringLiteral("Passenger Information"), QRect(8, 228, 513, 81));
    AddLabel(frmNamesPsgrInfo, "lblNamesNameInfo", QStringLiteral("Name :"), QRect(16, 22, 105, 17));
    lblNamesNameValue = AddLabel(frmNamesPsgrInfo, "lblNamesNameValue", QString(), QRect(128, 22, 377, 17));
    AddLabel(frmNamesPsgrInfo, "lblNamesPsgrCode", QStringLiteral("Passenger Code :"), QRect(16, 48, 105, 17));
    cmbNamesPsgrCode = new QComboBox(frmNamesPsgrInfo);
    cmbNamesPsgrCode->setObjectName(QStringLiteral("cmbNamesPsgrCode"));
    cmbNamesPsgrCode->setEditable(false);
    cmbNamesPsgrCode->setGeometry(128, 46, 233, 21);
    lblNamesPsgrCodeScnn = AddLabel(frmNamesPsgrInfo, "lblNamesPsgrCodeScnn", QStringLiteral("nn  ="),
                                    QRect(376, 48, 41, 17));
    lblNamesPsgrCodeScnn->setVisible(false);
    txtNamesPsgrCodeScnn = new QLineEdit(frmNamesPsgrInfo);
    txtNamesPsgrCodeScnn->setObjectName(QStringLiteral("txtNamesPsgrCodeScnn"));
    txtNamesPsgrCodeScnn->setGeometry(416, 46, 33, 19);
    txtNamesPsgrCodeScnn->setMaxLength(2);
    // The nn label and box start hidden; cmbNamesPsgrCode_Click shows them for codes starting with
    // "SC".
    txtNamesPsgrCodeScnn->setVisible(false);

    QGroupBox* frmNamesFmr = AddFrame(container, QStringLiteral("frmNamesFmr"),
                                      QStringLiteral("Multiple Forms Of Payment (FMR)"), QRect(8, 316, 513, 81));
    const char* fmrCaptions[] = {"Yes", "No"};
    for (int i = 0; i < 2; ++i) {
        optNamesFmr[i] = new QRadioButton(frmNamesFmr);
        optNamesFmr[i]->setObjectName(QStringLiteral("optNamesFmr(%1)").arg(i));
        optNamesFmr[i]->setGeometry(16 + 64 * i, 24, 17, 17);
        AddLabel(frmNamesFmr, QStringLiteral("lblNamesFmr(%1)").arg(i), QString::fromLatin1(fmrCaptions[i]),
                 QRect(36 + 64 * i, 24, 33, 17));
    }
    // FMR starts at No, and Yes is disabled for the agent; Apply can still check Yes.
    optNamesFmr[1]->setChecked(true);
    optNamesFmr[0]->setEnabled(false);
    QLabel* lblNamesFmr2 = AddLabel(frmNamesFmr, "lblNamesFmr2",
                                    QStringLiteral(
                                        "Ie., FMR means more than one payment for a stored fare per passenger.  "
                                        "For each form of payment in the multiple receivable, select the number "
                                        "of the form of payment, an amount, and a payment type from the list on tab."),
                                    QRect(144, 14, 361, 61));
    lblNamesFmr2->setWordWrap(true);
    QPalette grey = lblNamesFmr2->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    lblNamesFmr2->setPalette(grey);

    txtNamesHint = AddHints(container, QStringLiteral("Names"), 404);
}

void NamesTabPage::Apply(const NamesTabFill& fill)
{
    {
        const QSignalBlocker quiet(cmbNamesPsgrCode);
        for (const std::string& entry : fill.passengerCodes)
            cmbNamesPsgrCode->addItem(DisplayText(entry));
        // The blocker keeps this index change from writing the code into the selected rows or
        // raising m_psgrCodeClickDone.
        cmbNamesPsgrCode->setCurrentIndex(fill.passengerCodeIndex);
    }

    for (const NameRowFill& row : fill.rows)
        m_list->AddRow({DisplayText(row.name), DisplayText(row.passengerCode)});
    // List rows count from 1, so row r takes its tick and selection from fill.rows[r - 1]; row 1
    // reads element 0.
    for (int row = 1; row <= m_list->RowCount(); ++row) {
        const NameRowFill& rowFill = fill.rows[static_cast<size_t>(row - 1)];
        m_list->SetTicked(row, rowFill.ticked);
        m_list->SetSelected(row, rowFill.selected);
    }

    // The fill is what the boxes' handlers would leave: they do not run again.
    const QSignalBlocker quietAll(chkNamesAllName);
    chkNamesAllName->setChecked(fill.allNames);
    const QSignalBlocker quietYes(optNamesFmr[0]);
    const QSignalBlocker quietNo(optNamesFmr[1]);
    // With both radios blocked, optNamesFmr_Click does not run, and the saved ticks and
    // intSavedAllNames stay as they were.
    optNamesFmr[fill.fmrYes ? 0 : 1]->setChecked(true);

    // All three hint boxes are filled, so fill.hints needs at least three entries.
    for (size_t i = 0; i < txtNamesHint.size(); ++i)
        txtNamesHint[i]->setPlainText(DisplayText(fill.hints[i]));
}

NamesTabView NamesTabPage::View() const
{
    NamesTabView view;
    for (int row = 1; row <= m_list->RowCount(); ++row)
        view.rows.push_back(NameRowView{m_list->IsTicked(row), LogicText(m_list->Text(row, kCodeColumn))});
    view.scnn = LogicText(txtNamesPsgrCodeScnn->text());
    view.fmrYes = optNamesFmr[0]->isChecked();
    view.fmrNo = optNamesFmr[1]->isChecked();
    return view;
}

void NamesTabPage::lsvNamesMain_Click()
{
    // The raised flag makes the index-change handling only show or hide the nn controls, without
    // writing the code back to the rows. The flag is then cleared so the agent's next activation
    // is not swallowed. With several rows selected, the code box ends on the last row the loop
    // visits.
    for (int row : m_list->SelectedRows()) {
        isSettingPsgrCode = true;
        // A row without a known code (a PassengersType outside the list) leaves the box blank.
        cmbNamesPsgrCode->setCurrentIndex(cmbNamesPsgrCode->findText(m_list->Text(row, kCodeColumn)));
        m_psgrCodeClickDone = false;
        isSettingPsgrCode = false;
    }
    lblNamesNameValue->setText(m_list->SelectedTexts(0));
}

void NamesTabPage::lsvNamesMain_ItemCheck()
{
    m_list->FollowTicks(chkNamesAllName);
}

void NamesTabPage::chkNamesAllName_Click()
{
    m_list->FollowAllBox(chkNamesAllName);
}

void NamesTabPage::cmbNamesPsgrCode_Click()
{
    QString entry = cmbNamesPsgrCode->currentText();
    bool seaman = entry.left(2) == QLatin1String("SC");
    txtNamesPsgrCodeScnn->setVisible(seaman);
    lblNamesPsgrCodeScnn->setVisible(seaman);
    // The early return covers a change made by a list click and a blank box (index -1). So only an
    // agent's pick rewrites the code column of the selected rows.
    if (isSettingPsgrCode || cmbNamesPsgrCode->currentIndex() < 0)
        return;
    for (int row : m_list->SelectedRows())
        m_list->SetText(row, kCodeColumn, entry);
}

void NamesTabPage::cmbNamesPsgrCode_GotFocus()
{
    m_list->PaintRows(true);
}

void NamesTabPage::cmbNamesPsgrCode_LostFocus()
{
    m_list->PaintRows(false);
}

void NamesTabPage::optNamesFmr_Click(int index)
{
    const int rows = m_list->RowCount();
    // Resizing to the current row count fills new entries with false. A Yes with no earlier No
    // therefore unticks every row.
    arrSavedNameChecks.resize(static_cast<size_t>(rows), false);
    // Example: ticks [true, false] with No chosen are saved as [true, false] and become [true,
    // true]; Yes then restores [true, false].
    if (index == 0) {
        for (int row = 1; row <= rows; ++row)
            m_list->SetTicked(row, arrSavedNameChecks[static_cast<size_t>(row - 1)]);
        // This setChecked is not blocked: when the value changes, toggled fires and
        // chkNamesAllName_Click runs after the ticks are set.
        chkNamesAllName->setChecked(intSavedAllNames == 1);
    } else {
        for (int row = 1; row <= rows; ++row) {
            arrSavedNameChecks[static_cast<size_t>(row - 1)] = m_list->IsTicked(row);
            m_list->SetTicked(row, true);
        }
        intSavedAllNames = chkNamesAllName->isChecked() ? 1 : 0;
        chkNamesAllName->setChecked(true);
    }
}

void NamesTabPage::txtNamesPsgrCodeScnn_Validate()
{
    // The text is trimmed and written back only when it differs: " 07 " becomes "07" and passes,
    // while " 7 " becomes "7" and is refused.
    QString text = DisplayText(Trim(LogicText(txtNamesPsgrCodeScnn->text())));
    if (text != txtNamesPsgrCodeScnn->text())
        txtNamesPsgrCodeScnn->setText(text);
    if (text.isEmpty() || IsTwoDigits(text))
        return;
    m_api.Message("nn should either be blank or two digits");
    emit ValidationRefused();
    QLineEdit* box = txtNamesPsgrCodeScnn;
    // Focus is returned on a zero-delay timer, after the focus change that triggered the check has
    // finished. Because the timer is tied to the box, it is dropped if the box is destroyed first.
    QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
}

} // namespace tolvik::ui
