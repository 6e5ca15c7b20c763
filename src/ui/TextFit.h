#pragma once
// Text that is wider than its control ends with "…", and the control shows the
// whole text as its tooltip. Labels are painted cut while their text stays
// whole, since handlers read it back; list cells are cut by their view.
#include <QObject>
#include <QString>
#include <Qt>

class QFont;

class QAbstractItemView;
class QLabel;
class QModelIndex;
class QWidget;

namespace tolvik::ui {

class TextFit : public QObject {
public:
    // Watches the labels and lists inside `window`; a child of `window` for
    // its lifetime.
    explicit TextFit(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
};

// `label` first shrinks its type, down to `minPointSize`, before it is cut
// (at `cutWhere`; the end where not said).
void AllowShrinking(QLabel* label, double minPointSize, Qt::TextElideMode cutWhere);

// The text as the label shows it, cut where it does not fit, and its type.
QString ShownLabelText(const QLabel* label, QFont* font = nullptr);

// The whole text when the label cuts it at its width (shrunk as far as
// allowed), else "".
QString CutLabelTip(const QLabel* label);
// The whole text of the cell when its view cuts it, else "".
QString CutCellTip(const QAbstractItemView* view, const QModelIndex& index);

} // namespace tolvik::ui
