#pragma once
// A list in report view with a tick box per row, as the Names and Flights
// tabs use it: rows keyed "n1", "n2", ... in item->data(0, Qt::UserRole),
// counted from 1, never sorted, added or removed after filling.
//
// Ticks and selections set through this class are the program's own: they
// raise the guards isCodeTicking / isCodeSelecting, so AgentTicked and
// AgentClicked are emitted only for the agent's changes.
//
// Beside the list stands its "all" box (chkNamesAllName, chkFlightsAllConfirmed):
// the tab's handlers pass it in to the shared handling below.
#include <QObject>
#include <QRect>
#include <QStringList>

#include <cstdint>
#include <vector>

class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace tolvik::ui {

class ListView : public QObject {
    Q_OBJECT
public:
    ListView(QWidget* parent, const QString& objectName, const QStringList& columns, const QRect& geometry);

    QTreeWidget* widget() const { return m_view; }

    int RowCount() const;
    // Appends a row keyed "n" + its position, unticked, with `texts` as its columns.
    void AddRow(const QStringList& texts);

    QString Text(int row, int column) const;
    void SetText(int row, int column, const QString& text);

    bool IsTicked(int row) const;
    bool IsSelected(int row) const;
    bool AnyUnticked() const;
    std::vector<int> SelectedRows() const; // in list order

    void SetTicked(int row, bool ticked);
    void SetSelected(int row, bool selected);
    void DeselectAll();
    void TickAndSelectAll();
    // Every row selected exactly when it is ticked.
    void SelectTicked();

    // Selected rows dark red and the others black (markSelected), or every row black.
    void PaintRows(bool markSelected);

    // The texts of `column` in the selected rows, in list order, joined by " / ".
    QString SelectedTexts(int column) const;

    // After filling: no row selected, and the "all" box ticked (selectAll 1) or
    // cleared (0) as the agency set it; any other value leaves the box as it is.
    void StartSelection(QCheckBox* allBox, int32_t selectAll);
    // The agent ticked or unticked a row: the selection follows the ticks, and
    // the "all" box is cleared once any row is unticked.
    void FollowTicks(QCheckBox* allBox);
    // The "all" box was clicked: ticked, it ticks and selects every row;
    // cleared, it leaves the rows alone.
    void FollowAllBox(const QCheckBox* allBox);

    bool isCodeTicking = false;
    bool isCodeSelecting = false;

signals:
    void AgentTicked();  // the agent ticked or unticked a row
    void AgentClicked(); // the agent changed the selection

private:
    void OnItemChanged(QTreeWidgetItem* item, int column);
    void OnSelectionChanged();
    QTreeWidgetItem* Item(int row) const;

    QTreeWidget* m_view;
    std::vector<bool> m_ticks; // last tick seen per row, to tell tick changes from other edits
};

} // namespace tolvik::ui
