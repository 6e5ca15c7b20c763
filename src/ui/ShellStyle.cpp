#include "ui/ShellStyle.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>

#include <QStyleOption>
#include <algorithm>

namespace tolvik::ui {

namespace {

constexpr int kGroupFrameTopGap = 3; // between the caption's line and the frame

} // namespace

ShellStyle::ShellStyle()
{
    m_fusion = baseStyle() && baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

void ShellStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    if (element != PE_FrameGroupBox || !m_fusion) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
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
    painter->fillRect(box.adjusted(1, 1, -1, -1), QColor(0, 0, 0, 10));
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
