/*
 * Drives the live Qt window from script actions. Perform first checks that the window is still
 * open, then resolves the named control by its object name, retrying once after the lazily built
 * screens have been built. It checks the control's type, visibility and enabled state, then
 * imitates the person with focus moves, synthetic key and mouse events, or the same model calls a
 * click makes. After each action it drains the event queue, so handlers and validations have run
 * before the next one. Failures leave as ScriptStop, and dump actions render a control's state as
 * transcript lines.
 */
#include "script/ScriptRunner.h"

#include "common/Messenger.h"
#include "script/ScriptTranscript.h"
#include "script/ScriptedMessenger.h"
#include "ui/DisplayText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTextEdit>
#include <QTreeWidget>

namespace tolvik::script {

namespace {

// A text in double quotes: backslash and quote escaped, line breaks as \n.
std::string Quote(const QString& text)
{
    // Quotes and backslashes are escaped before OneLine runs, so the backslash of each "\n" it
    // inserts is not doubled; for example, say "hi" becomes "say \"hi\"".
    std::string escaped;
    for (char c : ui::LogicText(text)) {
        if (c == '\\' || c == '"')
            escaped += '\\';
        escaped += c;
    }
    return "\"" + OneLine(escaped) + "\"";
}

// Counts the control's descendants too, so a composite control whose inner child holds the focus
// still has it; false when the application has no focus widget at all.
bool HasFocusWithin(const QWidget& control)
{
    const QWidget* focused = QApplication::focusWidget();
    return focused && (focused == &control || control.isAncestorOf(focused));
}

// Row `row` (from 1) of the list, which must exist and be shown.
QTreeWidgetItem& ListRow(QTreeWidget& tree, const std::string& name, int row)
{
    // Rows are numbered from 1 and only top-level items count; with 2 rows, row 3 stops with "has
    // no row 3 (it has 2 rows)".
    const int count = tree.topLevelItemCount();
    if (row > count)
        throw ScriptStop(name + " has no row " + std::to_string(row) + " (it has "
                         + (count == 1 ? std::string("1 row") : std::to_string(count) + " rows") + ")");
    QTreeWidgetItem* item = tree.topLevelItem(row - 1);
    if (item->isHidden())
        throw ScriptStop("row " + std::to_string(row) + " of " + name + " is hidden");
    return *item;
}

// Press and release are delivered synchronously through sendEvent with no modifiers: the key code
// is what KeyOf derived, and `text` carries the character the box inserts.
void SendKey(QWidget& target, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&target, &release);
}

// The key a keystroke of `text` comes from (Qt's key codes follow Latin-1 for
// printable characters, letters by their capital).
int KeyOf(const QString& text)
{
    // A surrogate pair (two UTF-16 units) has no single key code, so it is sent as Key_unknown
    // with its text.
    if (text.size() != 1)
        return Qt::Key_unknown;
    const char16_t c = text.at(0).unicode();
    if (c == '\t')
        return Qt::Key_Tab;
    // Lower-case letters map to their capital's code: 'c' gives Qt::Key_A + 2, which is Qt::Key_C.
    if (c >= 'a' && c <= 'z')
        return Qt::Key_A + (c - 'a');
    // Other printable ASCII is its own code: '5' is 0x35, which is Qt::Key_5. Control characters
    // other than tab and anything above ASCII get Key_unknown.
    if (c >= 0x20 && c < 0x7f)
        return c;
    return Qt::Key_unknown;
}

// Visibility is judged relative to the window, so a control on a page that is not shown reads
// hidden. Each word carries its leading space so it can follow the kind directly.
std::string CommonState(QWidget& window, QWidget& control)
{
    std::string state = control.isEnabled() ? " enabled" : " disabled";
    state += control.isVisibleTo(&window) ? " visible" : " hidden";
    if (HasFocusWithin(control))
        state += " focus";
    return state;
}

// A partly checked state is always "greyed", whatever words are passed; every state other than
// Checked and PartiallyChecked takes `off`.
std::string CheckWord(Qt::CheckState state, const char* on, const char* off)
{
    switch (state) {
    case Qt::Checked:
        return on;
    case Qt::PartiallyChecked:
        return "greyed";
    default:
        return off;
    }
}

} // namespace

void ProcessPendingEvents()
{
    // Twice: handlers of the first round may post events of their own.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Only references are kept: the window, transcript and messenger must outlive the runner.
ScriptRunner::ScriptRunner(QWidget& window, ScriptTranscript& transcript, ScriptedMessenger& messenger)
    : m_window(window), m_transcript(transcript), m_messenger(messenger)
{
}

// findChildren searches all descendants recursively, so object names must be unique across the
// whole window. Zero or several matches stop the session, and the screens builder runs only when
// the first search finds nothing.
QWidget& ScriptRunner::FindControl(const std::string& name) const
{
    const QString objectName = QString::fromStdString(name);
    auto found = m_window.findChildren<QWidget*>(objectName);
    if (found.isEmpty() && m_buildScreens) {
        m_buildScreens();
        found = m_window.findChildren<QWidget*>(objectName);
    }
    if (found.isEmpty())
        throw ScriptStop("there is no control named " + name);
    if (found.size() > 1)
        throw ScriptStop(std::to_string(found.size()) + " controls are named " + name);
    return *found.front();
}

// Hidden is checked before disabled, so a control that is both reports "is hidden".
QWidget& ScriptRunner::UsableControl(const std::string& name) const
{
    QWidget& control = FindControl(name);
    if (!control.isVisibleTo(&m_window))
        throw ScriptStop(name + " is hidden");
    if (!control.isEnabled())
        throw ScriptStop(name + " is disabled");
    return control;
}

// The type is checked before usability, so a wrong kind is reported with its real class even when
// the control is also hidden (e.g. "lstX is not a list (it is a QLineEdit)"). UsableControl then
// looks the name up again for the visibility and enabled checks.
template <class T>
T& ScriptRunner::UsableControlOf(const std::string& name, const char* kind) const
{
    QWidget& control = FindControl(name);
    T* typed = qobject_cast<T*>(&control);
    if (!typed)
        throw ScriptStop(name + " is not " + kind + " (it is a " + control.metaObject()->className() + ")");
    UsableControl(name);
    return *typed;
}

// A mouse action first moves the focus to the control, as a click does. False
// when the control that had the focus kept it (its validation refused), in
// which case the click never reaches the control.
bool ScriptRunner::GiveClickFocus(QWidget& control)
{
    // Controls that do not take focus on a click, or already hold it, need no focus move. A
    // control that takes focus only by tabbing therefore gets its click without gaining focus.
    if (!(control.focusPolicy() & Qt::ClickFocus) || HasFocusWithin(control))
        return true;
    control.setFocus(Qt::MouseFocusReason);
    // The focus-out handlers of the previous control run here; if their validation pulls the focus
    // back, the check below returns false.
    ProcessPendingEvents();
    return HasFocusWithin(control);
}

void ScriptRunner::Perform(const ScriptAction& action)
{
    // The host outlives the window, so its state can be read after the shut-down.
    if (action.verb == ScriptVerb::Dump && action.name == kHostDumpName) {
        if (!m_hostDump)
            throw ScriptStop("this session has no host to dump");
        for (const std::string& line : m_hostDump())
            m_transcript.WriteLine(line);
        return;
    }
    // Every other verb needs an open window: both the runner's own close and a window hidden by
    // its handlers count as closed.
    if (m_closed || !m_window.isVisible())
        throw ScriptStop("the window is closed");
    switch (action.verb) {
    case ScriptVerb::Click: {
        auto& button = UsableControlOf<QAbstractButton>(action.name, "a button, check box or option button");
        // Enabled and visible are checked again because the focus-out handlers that just ran may
        // have disabled or hidden the button.
        if (GiveClickFocus(button) && button.isEnabled() && button.isVisible())
            button.click();
        break;
    }
    case ScriptVerb::Tab:
        Tab(action);
        break;
    case ScriptVerb::Tick:
        TickRow(action, true);
        break;
    case ScriptVerb::Untick:
        TickRow(action, false);
        break;
    case ScriptVerb::Select:
        SelectRows(action);
        break;
    case ScriptVerb::Type:
        Type(action);
        break;
    case ScriptVerb::Clear:
        Clear(action);
        break;
    case ScriptVerb::Paste:
        Paste(action);
        break;
    case ScriptVerb::Enter:
        Enter(action);
        break;
    case ScriptVerb::Leave:
        Leave(action);
        break;
    case ScriptVerb::Choose:
        Choose(action);
        break;
    case ScriptVerb::Answer:
        // Only the exact, case-sensitive text "Yes" queues Yes; any other text queues No.
        m_messenger.QueueAnswer(action.text == "Yes" ? MessageAnswer::Yes : MessageAnswer::No);
        break;
    case ScriptVerb::Dump:
        // Uses FindControl rather than UsableControl, so hidden and disabled controls can be
        // dumped too.
        for (const std::string& line : DumpLines(m_window, FindControl(action.name), action.name))
            m_transcript.WriteLine(line);
        break;
    case ScriptVerb::Close:
        // m_closed is set whatever close() returns, so every later non-host action stops with "the
        // window is closed".
        m_window.close();
        m_closed = true;
        break;
    }
    // Runs after every verb except the host dump, so posted work and focus changes have settled
    // before the next action or dump.
    ProcessPendingEvents();
}

void ScriptRunner::Tab(const ScriptAction& action)
{
    auto& bar = UsableControlOf<QTabBar>("tspMain", "a tab strip");
    // The tab number counts from 1 and is the first number of the action; on a 2-tab strip, tab 3
    // stops with "(it has 2)".
    const int number = action.numbers.front();
    if (number > bar.count())
        throw ScriptStop("tspMain has no tab " + std::to_string(number) + " (it has " + std::to_string(bar.count())
                         + ")");
    const int index = number - 1;
    if (!bar.isTabVisible(index))
        throw ScriptStop("tab " + std::to_string(number) + " of tspMain is hidden");
    if (!bar.isTabEnabled(index))
        throw ScriptStop("tab " + std::to_string(number) + " of tspMain is disabled");
    if (!GiveClickFocus(bar))
        return;
    // A press and release on the tab, so the strip does exactly what it does
    // for the mouse (tabBarClicked, then the change of the current tab).
    const QPointF local = bar.tabRect(index).center();
    const QPointF global = bar.mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&bar, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&bar, &release);
}

void ScriptRunner::TickRow(const ScriptAction& action, bool tick)
{
    auto& tree = UsableControlOf<QTreeWidget>(action.name, "a list");
    const int row = action.numbers.front();
    QTreeWidgetItem* item = &ListRow(tree, action.name, row);
    // The flags are checked on the row itself: a list may mix rows with and without tick boxes, or
    // enabled and disabled rows.
    if (!(item->flags() & Qt::ItemIsUserCheckable))
        throw ScriptStop("row " + std::to_string(row) + " of " + action.name + " has no tick box");
    if (!(item->flags() & Qt::ItemIsEnabled))
        throw ScriptStop("row " + std::to_string(row) + " of " + action.name + " is disabled");
    if (!GiveClickFocus(tree))
        return;
    // Column 0 holds the tick box; setCheckState goes through the item's data, so the tree emits
    // itemChanged as it does for a mouse tick.
    item->setCheckState(0, tick ? Qt::Checked : Qt::Unchecked);
}

void ScriptRunner::SelectRows(const ScriptAction& action)
{
    auto& tree = UsableControlOf<QTreeWidget>(action.name, "a list");
    // Every row is validated before anything changes, so one bad number leaves the selection
    // untouched.
    for (int row : action.numbers)
        ListRow(tree, action.name, row);
    // An empty list of rows passes these checks and clears the selection, since ClearAndSelect
    // with an empty selection deselects everything.
    if (tree.selectionMode() == QAbstractItemView::NoSelection && !action.numbers.empty())
        throw ScriptStop(action.name + " has no selection");
    if ((tree.selectionMode() == QAbstractItemView::SingleSelection) && action.numbers.size() > 1)
        throw ScriptStop(action.name + " selects one row at a time");
    if (!GiveClickFocus(tree))
        return;

    QItemSelectionModel* model = tree.selectionModel();
    QItemSelection selection;
    for (int row : action.numbers) {
        // Rows from 1 become model rows from 0: for numbers {2, 5}, model rows 1 and 4 are
        // selected and row 5, the last one listed, becomes current.
        const QModelIndex index = tree.model()->index(row - 1, 0);
        selection.select(index, index);
    }
    // As for the mouse: the clicked row becomes current, then the selection
    // changes in one step.
    if (!action.numbers.empty())
        model->setCurrentIndex(tree.model()->index(action.numbers.back() - 1, 0), QItemSelectionModel::NoUpdate);
    model->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ScriptRunner::Type(const ScriptAction& action)
{
    auto& edit = UsableControlOf<QLineEdit>(action.name, "a text box");
    if (!GiveClickFocus(edit))
        return;
    // The caret goes to the end with nothing selected, so typed text is appended to what the box
    // holds.
    edit.deselect();
    edit.setCursorPosition(static_cast<int>(edit.text().size()));
    const QString text = QString::fromStdString(action.text);
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString keystroke(text.at(i));
        // A character outside the Basic Multilingual Plane is two UTF-16 units; both are sent as
        // one keystroke so the box never sees half a pair.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            keystroke += text.at(++i);
        SendKey(edit, KeyOf(keystroke), keystroke);
        // Events are drained after each keystroke, so validators and edit handlers react key by
        // key. A "\t" in the text moves the focus and ends the typing, and the rest of the text is
        // dropped.
        ProcessPendingEvents();
        // A keystroke may move the focus (a tab) or a handler may hide the box.
        if (!HasFocusWithin(edit) || !edit.isEnabled() || !edit.isVisible())
            break;
    }
}

void ScriptRunner::Clear(const ScriptAction& action)
{
    auto& edit = UsableControlOf<QLineEdit>(action.name, "a text box");
    if (!GiveClickFocus(edit))
        return;
    // An empty box gets no key at all, so no edit signals fire.
    if (edit.text().isEmpty())
        return;
    edit.selectAll();
    // Select-all plus Delete goes through the box's own key handling, so it behaves as a person
    // clearing the text would.
    SendKey(edit, Qt::Key_Delete, QString());
}

// The whole text selected and replaced by the pasted one in one edit, as the
// window's paste does it: the box's maximum length and its checks hold.
void ScriptRunner::Paste(const ScriptAction& action)
{
    auto& edit = UsableControlOf<QLineEdit>(action.name, "a text box");
    if (!GiveClickFocus(edit))
        return;
    // A read-only box ignores the paste silently instead of stopping the session.
    if (edit.isReadOnly())
        return;
    edit.selectAll();
    // insert() replaces the selection, so the box's whole text is swapped for the pasted one in a
    // single edit.
    edit.insert(QString::fromStdString(action.text));
}

void ScriptRunner::Enter(const ScriptAction& action)
{
    QWidget& control = UsableControl(action.name);
    // A control that takes no focus at all is an error, unlike a control that takes focus only by
    // tabbing.
    if (control.focusPolicy() == Qt::NoFocus)
        throw ScriptStop(action.name + " does not take the focus");
    if (HasFocusWithin(control))
        return;
    // Focus moves here without draining events; Perform drains them afterwards, so the previous
    // control's focus-out handling still runs.
    control.setFocus(Qt::MouseFocusReason);
}

void ScriptRunner::Leave(const ScriptAction& action)
{
    QWidget& control = UsableControl(action.name);
    if (!HasFocusWithin(control))
        return;
    // The window itself takes the focus: it has no handling of its own. A
    // validation that refuses puts the focus back into the control.
    m_window.setFocus(Qt::MouseFocusReason);
}

void ScriptRunner::Choose(const ScriptAction& action)
{
    auto& combo = UsableControlOf<QComboBox>(action.name, "a drop-down list");
    // Positions count from 0, unlike rows and tabs: with 3 items, position 3 stops the session.
    const int position = action.numbers.front();
    if (position >= combo.count())
        throw ScriptStop(action.name + " has no item at position " + std::to_string(position) + " (it has "
                         + std::to_string(combo.count()) + " items, from position 0)");
    if (!GiveClickFocus(combo))
        return;
    // setCurrentIndex emits currentIndexChanged only when the index changes.
    combo.setCurrentIndex(position);
    // activated and textActivated come only from user interaction, so they are emitted here by
    // hand for handlers that listen to them.
    emit combo.activated(position);
    emit combo.textActivated(combo.itemText(position));
}

std::vector<std::string> ScriptRunner::DumpLines(QWidget& window, QWidget& control, const std::string& name)
{
    // Every line starts with "= NAME ", so transcript lines can be matched to the dumped control.
    const std::string head = "= " + name + " ";
    const std::string state = CommonState(window, control);
    std::vector<std::string> lines;

    if (auto* tree = qobject_cast<QTreeWidget*>(&control)) {
        std::string columns;
        if (QTreeWidgetItem* header = tree->headerItem())
            for (int c = 0; c < tree->columnCount(); ++c)
                columns += " | " + Quote(header->text(c));
        // The first line holds the row count and the header texts; one line follows for each
        // top-level row, hidden rows included.
        lines.push_back(head + "list" + state + " rows=" + std::to_string(tree->topLevelItemCount()) + columns);
        for (int r = 0; r < tree->topLevelItemCount(); ++r) {
            QTreeWidgetItem* item = tree->topLevelItem(r);
            // The row's key is its column-0 UserRole text, or "n" plus its 1-based position when
            // empty; the third row without a key reads "row n3".
            QString key = item->data(0, Qt::UserRole).toString();
            if (key.isEmpty())
                key = QStringLiteral("n%1").arg(r + 1);
            std::string line = head + "row " + ui::LogicText(key);
            if (item->flags() & Qt::ItemIsUserCheckable)
                line += " " + CheckWord(item->checkState(0), "ticked", "unticked");
            line += item->isSelected() ? " selected" : " unselected";
            if (item->isHidden())
                line += " hidden";
            if (item->font(0).bold())
                line += " bold";
            const QBrush brush = item->foreground(0);
            // A colour is written only when a brush is set and is not black, so rows in default
            // text add nothing.
            if (brush.style() != Qt::NoBrush && brush.color() != QColor(Qt::black))
                line += " color=" + ui::LogicText(brush.color().name());
            for (int c = 0; c < tree->columnCount(); ++c)
                line += " | " + Quote(item->text(c));
            lines.push_back(line);
        }
        return lines;
    }

    std::string kind;
    if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
        kind = "textbox text=" + Quote(edit->text()) + state;
        if (edit->isReadOnly())
            kind += " readonly";
        // 32767 is QLineEdit's default maximum length, so only a changed limit is written.
        if (edit->maxLength() != 32767)
            kind += " maxlength=" + std::to_string(edit->maxLength());
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(&control)) {
        kind = "textarea text=" + Quote(plain->toPlainText()) + state;
    } else if (auto* rich = qobject_cast<QTextEdit*>(&control)) {
        kind = "textarea text=" + Quote(rich->toPlainText()) + state;
    } else if (auto* label = qobject_cast<QLabel*>(&control)) {
        kind = "label text=" + Quote(label->text()) + state;
    } else if (auto* check = qobject_cast<QCheckBox*>(&control)) {
        kind = "checkbox text=" + Quote(check->text()) + " " + CheckWord(check->checkState(), "ticked", "unticked")
               + state;
    } else if (auto* option = qobject_cast<QRadioButton*>(&control)) {
        kind = "option text=" + Quote(option->text()) + (option->isChecked() ? " on" : " off") + state;
    } else if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        kind = "button text=" + Quote(button->text()) + state;
    } else if (auto* combo = qobject_cast<QComboBox*>(&control)) {
        kind = "dropdown index=" + std::to_string(combo->currentIndex()) + " text=" + Quote(combo->currentText())
               + " items=" + std::to_string(combo->count()) + state;
    } else if (auto* bar = qobject_cast<QTabBar*>(&control)) {
        // The current tab is written from 1, matching the numbering of the tab action; a strip
        // with no current tab reads 0.
        kind = "tabs current=" + std::to_string(bar->currentIndex() + 1) + state;
        for (int i = 0; i < bar->count(); ++i)
            kind += " | " + Quote(bar->tabText(i));
    } else if (auto* group = qobject_cast<QGroupBox*>(&control)) {
        kind = "frame title=" + Quote(group->title()) + state;
    } else {
        kind = "frame" + state;
    }
    lines.push_back(head + kind);
    return lines;
}

} // namespace tolvik::script
