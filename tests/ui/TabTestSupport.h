#pragma once
// Shared pieces of the selection tab tests: a bare container standing in for
// the window's frame, controls found by objectName, and the agent's actions.
#include "agency/AgencyAPI.h"
#include "tests/support/FakeHost.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>

#include <initializer_list>
#include <stdexcept>
#include <string>

namespace tolvik::test {

template <class T>
T* Control(QWidget& container, const QString& name)
{
    T* control = container.findChild<T*>(name);
    if (!control)
        throw std::runtime_error("no control " + name.toStdString());
    return control;
}

inline QTreeWidgetItem* Row(QTreeWidget* list, int row)
{
    return list->topLevelItem(row - 1);
}

inline bool Ticked(QTreeWidget* list, int row)
{
    return Row(list, row)->checkState(0) == Qt::Checked;
}

inline bool Selected(QTreeWidget* list, int row)
{
    return Row(list, row)->isSelected();
}

// The agent clicks the row's tick box.
inline void AgentTick(QTreeWidget* list, int row, bool ticked)
{
    Row(list, row)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

// The agent clicks (with the control key for more than one) so that exactly
// these rows are selected: one selection change, as a click gives.
inline void AgentSelect(QTreeWidget* list, std::initializer_list<int> rows)
{
    QItemSelection selection;
    for (int row : rows) {
        QModelIndex index = list->model()->index(row - 1, 0);
        selection.select(index, index);
    }
    list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

inline void SendFocus(QWidget* widget, QEvent::Type type, Qt::FocusReason reason = Qt::TabFocusReason)
{
    QFocusEvent event(type, reason);
    QCoreApplication::sendEvent(widget, &event);
}

inline QColor RowColour(QTreeWidget* list, int row, int column = 0)
{
    return Row(list, row)->foreground(column).color();
}

} // namespace tolvik::test
