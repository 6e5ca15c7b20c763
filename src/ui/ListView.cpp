/*
 * Wraps a QTreeWidget as a flat list whose rows are numbered from 1 and carry a tick box in column
 * 0. Every row access goes through Item, which maps row 1 to top-level item 0 and gives null
 * outside 1..RowCount. Such rows therefore read as empty, unticked and unselected, and writes to
 * them do nothing. Each code change raises its guard around a single Qt call, whose signal reaches
 * OnItemChanged or OnSelectionChanged synchronously while the guard is still up.
 */
#include "ui/ListView.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QHeaderView>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace tolvik::ui {

namespace {

const QColor kDarkRed(150, 0, 0);

// Selected rows of a list without the focus are drawn on a light background
// in their own text colour, so the dark red marking stays readable while the
// agent works in the box beside the list.
class RowColourDelegate : public QStyledItemDelegate {
public:
    explicit RowColourDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), m_view(view) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Only selected rows of a view that has lost the focus are recoloured; while the view has
        // the focus, the style's own selection colours stay.
        if (!(option->state & QStyle::State_Selected) || m_view->hasFocus())
            return;
        QVariant foreground = index.data(Qt::ForegroundRole);
        // Rows that PaintRows has not coloured yet hold no foreground, so they keep the style's
        // selected look.
        if (!foreground.canConvert<QBrush>())
            return;
        option->palette.setBrush(QPalette::HighlightedText, foreground.value<QBrush>());
        // A light grey stays behind the row's own colour, so a dark red row still reads as dark
        // red.
        option->palette.setColor(QPalette::Highlight, QColor(220, 220, 220));
    }

private:
    QAbstractItemView* m_view;
};

// The size of a header section as the header would measure it, but in the
// header's own type: Qt measures sections in bold (room for a highlighted
// section, which these lists never show), and that alone would load a bold
// face while the window starts.
QSize PlainSectionSize(QHeaderView* header, int section, const QString& caption)
{
    QStyleOptionHeader option;
    option.initFrom(header);
    option.section = section;
    option.text = caption;
    option.orientation = Qt::Horizontal;
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header);
}

} // namespace

ListView::ListView(QWidget* parent, const QString& objectName, const QStringList& columns, const QRect& geometry)
    : QObject(parent), m_view(new QTreeWidget(parent))
{
    m_view->setObjectName(objectName);
    m_view->setGeometry(geometry);
    m_view->setColumnCount(static_cast<int>(columns.size()));
    m_view->setHeaderLabels(columns);
    // Each section gets its plain-type size as a hint, so the header takes these sizes instead of
    // measuring each caption itself.
    for (int column = 0; column < columns.size(); ++column)
        m_view->headerItem()->setSizeHint(column, PlainSectionSize(m_view->header(), column, columns[column]));
    m_view->setRootIsDecorated(false);
    m_view->setItemsExpandable(false);
    m_view->setUniformRowHeights(true);
    // Sorting stays off because row numbers, the "n" keys and the m_ticks indices all assume that
    // list order equals insertion order.
    m_view->setSortingEnabled(false);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->header()->setSectionsMovable(false);
    m_view->setItemDelegate(new RowColourDelegate(m_view));
    connect(m_view, &QTreeWidget::itemChanged, this, &ListView::OnItemChanged);
    connect(m_view, &QTreeWidget::itemSelectionChanged, this, &ListView::OnSelectionChanged);
}

int ListView::RowCount() const
{
    return m_view->topLevelItemCount();
}

QTreeWidgetItem* ListView::Item(int row) const
{
    // For example, with 3 rows Item(3) is topLevelItem(2), while Item(4) and Item(0) are null.
    return row >= 1 && row <= RowCount() ? m_view->topLevelItem(row - 1) : nullptr;
}

void ListView::AddRow(const QStringList& texts)
{
    auto* item = new QTreeWidgetItem(texts);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    // The tick is set before the item joins the tree, so no itemChanged arrives for it and m_ticks
    // starts with the same false.
    item->setCheckState(0, Qt::Unchecked);
    // The key is computed from the count before adding, so the third row added gets "n3".
    item->setData(0, Qt::UserRole, QStringLiteral("n%1").arg(RowCount() + 1));
    m_ticks.push_back(false);
    m_view->addTopLevelItem(item);
}

QString ListView::Text(int row, int column) const
{
    QTreeWidgetItem* item = Item(row);
    return item ? item->text(column) : QString();
}

void ListView::SetText(int row, int column, const QString& text)
{
    if (QTreeWidgetItem* item = Item(row))
        item->setText(column, text);
}

bool ListView::IsTicked(int row) const
{
    QTreeWidgetItem* item = Item(row);
    return item && item->checkState(0) == Qt::Checked;
}

bool ListView::IsSelected(int row) const
{
    QTreeWidgetItem* item = Item(row);
    return item && item->isSelected();
}

bool ListView::AnyUnticked() const
{
    for (int row = 1; row <= RowCount(); ++row)
        if (!IsTicked(row))
            return true;
    return false;
}

std::vector<int> ListView::SelectedRows() const
{
    std::vector<int> rows;
    for (int row = 1; row <= RowCount(); ++row)
        if (IsSelected(row))
            rows.push_back(row);
    return rows;
}

void ListView::SetTicked(int row, bool ticked)
{
    QTreeWidgetItem* item = Item(row);
    if (!item)
        return;
    // The old value is restored rather than cleared, so a call made while the guard is already up
    // leaves it up afterwards.
    bool wasTicking = isCodeTicking;
    isCodeTicking = true;
    item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    isCodeTicking = wasTicking;
}

void ListView::SetSelected(int row, bool selected)
{
    QTreeWidgetItem* item = Item(row);
    // Rows already in the wanted state are skipped, so no selection signal fires for them.
    if (!item || item->isSelected() == selected)
        return;
    bool wasSelecting = isCodeSelecting;
    isCodeSelecting = true;
    item->setSelected(selected);
    isCodeSelecting = wasSelecting;
}

void ListView::DeselectAll()
{
    for (int row = 1; row <= RowCount(); ++row)
        SetSelected(row, false);
}

void ListView::TickAndSelectAll()
{
    for (int row = 1; row <= RowCount(); ++row) {
        SetTicked(row, true);
        SetSelected(row, true);
    }
}

void ListView::SelectTicked()
{
    for (int row = 1; row <= RowCount(); ++row)
        SetSelected(row, IsTicked(row));
}

void ListView::PaintRows(bool markSelected)
{
    for (int row = 1; row <= RowCount(); ++row) {
        QTreeWidgetItem* item = Item(row);
        // setForeground also raises itemChanged. Column 0 reaches OnItemChanged with an unchanged
        // tick, and the comparison with m_ticks stops it there.
        QBrush brush(markSelected && item->isSelected() ? kDarkRed : QColor(Qt::black));
        for (int column = 0; column < m_view->columnCount(); ++column)
            item->setForeground(column, brush);
    }
}

QString ListView::SelectedTexts(int column) const
{
    QString texts;
    // With rows 2 and 4 selected and texts "A" and "B", the result is "A / B"; with no selection
    // it is an empty string.
    for (int row : SelectedRows()) {
        if (!texts.isEmpty())
            texts += QStringLiteral(" / ");
        texts += Text(row, column);
    }
    return texts;
}

void ListView::StartSelection(QCheckBox* allBox, int32_t selectAll)
{
    DeselectAll();
    if (selectAll == 1)
        allBox->setChecked(true);
    else if (selectAll == 0)
        allBox->setChecked(false);
}

void ListView::FollowTicks(QCheckBox* allBox)
{
    // Example: with three rows, the agent unticks row 2, so rows 1 and 3 become the selection and
    // the box is cleared. This never ticks the box.
    SelectTicked();
    if (AnyUnticked())
        allBox->setChecked(false);
}

void ListView::FollowAllBox(const QCheckBox* allBox)
{
    if (allBox->isChecked())
        TickAndSelectAll();
}

void ListView::OnItemChanged(QTreeWidgetItem* item, int column)
{
    // itemChanged also reports text and colour edits; only a changed tick counts.
    if (column != 0)
        return;
    int index = m_view->indexOfTopLevelItem(item);
    // Items that are not top-level items of this list, or that have no recorded tick, are ignored.
    if (index < 0 || static_cast<size_t>(index) >= m_ticks.size())
        return;
    bool ticked = item->checkState(0) == Qt::Checked;
    // A text or colour edit of column 0 leaves the tick as recorded and ends here.
    if (m_ticks[static_cast<size_t>(index)] == ticked)
        return;
    // The record is updated for code ticks too, so the next agent change is compared with the
    // current tick.
    m_ticks[static_cast<size_t>(index)] = ticked;
    if (!isCodeTicking)
        emit AgentTicked();
}

void ListView::OnSelectionChanged()
{
    // Clicks, keyboard moves and any other selection change made outside SetSelected's guard are
    // reported.
    if (!isCodeSelecting)
        emit AgentClicked();
}

} // namespace tolvik::ui
