/*
 * One application-wide event filter takes paint and tooltip events of widgets inside the watched
 * window. A plain single-line label whose text is wider than its text rectangle is painted here
 * instead, in a font shrunk as far as AllowShrinking allows and then elided, while the label's own
 * text stays whole; its tooltip then shows the whole text. For item views, a tooltip over the
 * viewport shows a cell's full text when the style's text rectangle, less the focus margins, is
 * too narrow. The shrink limit and cut end live as dynamic properties on each label and are read
 * back at every paint.
 */
#include "ui/TextFit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolTip>

namespace tolvik::ui {

namespace {

// AllowShrinking writes these properties; FittingFont and ElideMode read them.
constexpr const char* kMinPointSize = "tolvikMinPointSize";
constexpr const char* kElideMode = "tolvikElideMode";

// Plain single-line labels only: rich text, wrapped text, pictures and
// mnemonics lay themselves out.
bool IsPlainLine(const QLabel* label)
{
    // A label with a buddy is left alone because its text may carry a mnemonic; AutoText counts as
    // plain only when mightBeRichText says no.
    return !label->wordWrap() && !label->buddy() && label->pixmap().isNull() && !label->text().isEmpty()
           && label->textFormat() != Qt::RichText
           && (label->textFormat() == Qt::PlainText || !Qt::mightBeRichText(label->text()));
}

// Mirrors the label's own text area: contents rect less the margin on every side, then the indent
// on the aligned side. Example: a 100-pixel contents rect with margin 2 leaves 96; a left indent
// of 5 leaves 91.
QRect TextRect(const QLabel* label)
{
    const int margin = label->margin();
    QRect rect = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    const int indent = label->indent();
    if (indent > 0) {
        const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        if (align & Qt::AlignLeft)
            rect.setLeft(rect.left() + indent);
        else if (align & Qt::AlignRight)
            rect.setRight(rect.right() - indent);
    }
    return rect;
}

bool Fits(const QFont& font, const QString& text, int width)
{
    return QFontMetrics(font).horizontalAdvance(text) <= width;
}

// The label's type, shrunk until the text fits or the smallest allowed size is reached.
QFont FittingFont(const QLabel* label, int width)
{
    QFont font = label->font();
    const double smallest = label->property(kMinPointSize).toDouble();
    // Steps of 0.5 pt, stopping when the text fits or the next step would go under the minimum.
    // Example: 9 pt with minimum 7.5 tries 8.5, 8 and 7.5 at most. An unset property reads as 0,
    // which blocks shrinking.
    while (!Fits(font, label->text(), width) && font.pointSizeF() - 0.5 >= smallest && smallest > 0)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    return font;
}

Qt::TextElideMode ElideMode(const QLabel* label)
{
    const QVariant mode = label->property(kElideMode);
    // Without AllowShrinking the cut falls at the end.
    return mode.isValid() ? static_cast<Qt::TextElideMode>(mode.toInt()) : Qt::ElideRight;
}

bool PaintFitted(QLabel* label)
{
    if (!IsPlainLine(label))
        return false;
    const QRect rect = TextRect(label);
    // Returning false lets the event reach the label, which paints its text unchanged.
    if (Fits(label->font(), label->text(), rect.width()))
        return false; // the label paints itself
    QFont font;
    const QString shown = ShownLabelText(label, &font);
    QPainter painter(label);
    painter.setFont(font);
    const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    // The label's palette, enabled state and foreground role keep the text coloured as the label
    // would colour it.
    label->style()->drawItemText(&painter, rect, static_cast<int>(align), label->palette(), label->isEnabled(), shown,
                                 label->foregroundRole());
    return true;
}

bool ShowTip(QWidget* widget, QHelpEvent* help, const QString& tip)
{
    // False passes the event on, so the widget's own tooltip still shows.
    if (tip.isEmpty())
        return false; // the control's own tooltip, if any
    QToolTip::showText(help->globalPos(), tip, widget);
    return true;
}

} // namespace

void AllowShrinking(QLabel* label, double minPointSize, Qt::TextElideMode cutWhere)
{
    label->setProperty(kMinPointSize, minPointSize);
    label->setProperty(kElideMode, static_cast<int>(cutWhere));
}

QString ShownLabelText(const QLabel* label, QFont* font)
{
    const int width = TextRect(label).width();
    const QFont fitting = FittingFont(label, width);
    if (font)
        *font = fitting;
    // The font is still reported for other labels, but their text comes back uncut.
    if (!IsPlainLine(label))
        return label->text();
    return QFontMetrics(fitting).elidedText(label->text(), ElideMode(label), width);
}

QString CutLabelTip(const QLabel* label)
{
    if (!IsPlainLine(label))
        return QString();
    const int width = TextRect(label).width();
    // Empty when the text fits once shrunk as far as allowed.
    return Fits(FittingFont(label, width), label->text(), width) ? QString() : label->text();
}

QString CutCellTip(const QAbstractItemView* view, const QModelIndex& index)
{
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return QString();
    // The option is set up as the view's item painting would see it; a check indicator narrows the
    // text rectangle the style returns.
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    option.rect = view->visualRect(index);
    option.text = text;
    option.features = QStyleOptionViewItem::HasDisplay;
    const QVariant font = index.data(Qt::FontRole);
    option.font = font.isValid() ? font.value<QFont>() : view->font();
    option.fontMetrics = QFontMetrics(option.font);
    if (index.data(Qt::CheckStateRole).isValid())
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
    option.widget = view;
    QStyle* style = view->style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    // Example: a focus margin of 2 gives 3 pixels a side, so a 100-pixel text rect fits text up to
    // 94 pixels wide.
    return option.fontMetrics.horizontalAdvance(text) > textRect.width() - 2 * margin ? text : QString();
}

TextFit::TextFit(QWidget* window) : QObject(window), m_window(window)
{
    // Filtering the application sees events of every widget; the filter narrows to descendants of
    // the window, which owns this object as its parent.
    qApp->installEventFilter(this);
}

bool TextFit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Paint && event->type() != QEvent::ToolTip)
        return QObject::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // isAncestorOf leaves out the window itself and widgets of other windows.
    if (!widget || !m_window->isAncestorOf(widget))
        return QObject::eventFilter(watched, event);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (event->type() == QEvent::Paint)
            return PaintFitted(label);
        return ShowTip(label, static_cast<QHelpEvent*>(event), CutLabelTip(label));
    }
    // An item view's tooltip events arrive at its viewport, so the view is found as the viewport's
    // parent.
    auto* view = qobject_cast<QAbstractItemView*>(widget->parentWidget());
    if (event->type() == QEvent::ToolTip && view && view->viewport() == widget) {
        auto* help = static_cast<QHelpEvent*>(event);
        return ShowTip(widget, help, CutCellTip(view, view->indexAt(help->pos())));
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tolvik::ui
