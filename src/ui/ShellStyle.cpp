#include "ui/ShellStyle.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>

#include <QStyleOption>
#include <algorithm>

namespace tolvik::ui {

namespace {

constexpr int kGroupFrameTopGap = 3; // between the caption's line and the frame
// Qt threads a fill of 96 rows and more (its spans cut into segments of 64).
constexpr int kFillBandRows = 64;

} // namespace

ShellStyle::ShellStyle()
{
    m_fusion = baseStyle() && baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

void ShellStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    if (m_fusion) {
        if (element == PE_FrameGroupBox) {
            DrawGroupFrame(option, painter, widget);
            return;
        }
        if (element == PE_PanelLineEdit && DrawLineEditPanel(option, painter))
            return;
        if (element == PE_Frame && DrawPlainFrame(option, painter, widget))
            return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

// Fusion's box of a text box: a rounded, antialiased outline of radius 2 with
// a faint shadow under its top edge. Laid down here pixel for pixel as plain
// rectangles; the focused box (one at a time, with its soft highlight) and a
// box without a frame are left to Fusion.
bool ShellStyle::DrawLineEditPanel(const QStyleOption* option, QPainter* painter) const
{
    const auto* panel = qstyleoption_cast<const QStyleOptionFrame*>(option);
    const QRect r = option->rect;
    if (!panel || panel->lineWidth <= 0 || (option->state & State_HasFocus) || r.width() < 8 || r.height() < 8
        || painter->transform().type() > QTransform::TxTranslate)
        return false;
    const int left = r.left(), top = r.top(), right = r.right(), bottom = r.bottom();
    const int w = r.width(), h = r.height();
    const QColor outline = option->palette.window().color().darker(140);
    const auto withAlpha = [](QColor color, int alpha) {
        color.setAlpha(alpha);
        return color;
    };
    painter->fillRect(QRect(left + 1, top + 1, w - 2, h - 2), option->palette.base());
    painter->fillRect(QRect(left + 2, top + 1, w - 4, 1), QColor(0, 0, 0, 18)); // the shadow under the top edge
    // The outline: solid along the edges, fading in over the two pixels of each corner.
    painter->fillRect(QRect(left + 3, top, w - 6, 1), outline);
    painter->fillRect(QRect(left + 3, bottom, w - 6, 1), outline);
    painter->fillRect(QRect(left, top + 3, 1, h - 6), outline);
    painter->fillRect(QRect(right, top + 3, 1, h - 6), outline);
    const QColor nearCorner = withAlpha(outline, 192), atCorner = withAlpha(outline, 139),
                 insideCorner = withAlpha(outline, 152);
    for (const QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
        const int inX = corner.x() == left ? 1 : -1, inY = corner.y() == top ? 1 : -1;
        painter->fillRect(QRect(corner.x() + 2 * inX, corner.y(), 1, 1), nearCorner);
        painter->fillRect(QRect(corner.x(), corner.y() + 2 * inY, 1, 1), nearCorner);
        painter->fillRect(QRect(corner.x() + inX, corner.y(), 1, 1), atCorner);
        painter->fillRect(QRect(corner.x(), corner.y() + inY, 1, 1), atCorner);
        painter->fillRect(QRect(corner.x() + inX, corner.y() + inY, 1, 1), insideCorner);
    }
    return true;
}

// Fusion's frame of a list, a multi-line box or a framed panel: a 1-pixel
// rectangle in a light outline colour, which it strokes as a path.
bool ShellStyle::DrawPlainFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const QRect r = option->rect;
    if ((widget && widget->inherits("QComboBoxPrivateContainer")) || r.width() < 2 || r.height() < 2
        || painter->transform().type() > QTransform::TxTranslate)
        return false;
    const QColor line = option->palette.window().color().darker(140).lighter(108);
    painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), line);
    painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), line);
    painter->fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), line);
    painter->fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), line);
    return true;
}

void ShellStyle::DrawGroupFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    // The frame starts below the caption's line, as Fusion places it.
    int top = kGroupFrameTopGap;
    const auto* group = qobject_cast<const QGroupBox*>(widget);
    if (!group || group->isCheckable() || !group->title().isEmpty())
        top += std::max(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget), option->fontMetrics.height());
    const QRect box = option->rect.adjusted(0, top, 0, 0); // its border pixels are the frame's line
    if (box.width() < 4 || box.height() < 4)
        return;
    // A faint fill and a 1-pixel line with rounded corners, laid down as plain
    // rectangles: the pixels of an antialiased rounded rectangle of radius 2,
    // for a fraction of the work.
    const int leftX = box.left(), topY = box.top(), rightX = box.right(), bottomY = box.bottom();
    FillInBands(*painter, box.adjusted(1, 1, -1, -1), QColor(0, 0, 0, 10));
    const QColor line(0, 0, 0, 52); // the line over half a pixel of the fill
    painter->fillRect(QRect(leftX + 2, topY, box.width() - 4, 1), line);
    painter->fillRect(QRect(leftX + 2, bottomY, box.width() - 4, 1), line);
    painter->fillRect(QRect(leftX, topY + 2, 1, box.height() - 4), line);
    painter->fillRect(QRect(rightX, topY + 2, 1, box.height() - 4), line);
    const QColor cornerOutside(0, 0, 0, 28), cornerInside(0, 0, 0, 35);
    for (const QPoint corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
        const int inX = corner.x() == leftX ? 1 : -1, inY = corner.y() == topY ? 1 : -1;
        painter->fillRect(QRect(corner.x() + inX, corner.y(), 1, 1), cornerOutside);
        painter->fillRect(QRect(corner.x(), corner.y() + inY, 1, 1), cornerOutside);
        painter->fillRect(QRect(corner.x() + inX, corner.y() + inY, 1, 1), cornerInside);
    }
}

void FillInBands(QPainter& painter, const QRect& rect, const QBrush& brush)
{
    for (int top = rect.top(); top <= rect.bottom(); top += kFillBandRows)
        painter.fillRect(QRect(rect.left(), top, rect.width(), std::min(kFillBandRows, rect.bottom() + 1 - top)),
                         brush);
}

QFont ShellFont(const QFont& base)
{
    QFont font = base;
    font.setPointSizeF(8.25);
    font.setBold(false);
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void InstallShellStyle()
{
    if (!dynamic_cast<ShellStyle*>(QApplication::style()))
        QApplication::setStyle(new ShellStyle);
    QApplication::setFont(ShellFont(QApplication::font()));
}

} // namespace tolvik::ui
