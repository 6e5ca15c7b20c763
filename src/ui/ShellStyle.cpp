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
    const QRectF frame = QRectF(option->rect.adjusted(0, top, 0, 0)).adjusted(0.5, 0.5, -0.5, -0.5);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QColor(0, 0, 0, 48));
    painter->setBrush(QColor(0, 0, 0, 10));
    painter->drawRoundedRect(frame, 2, 2);
    painter->restore();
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
