#include "ui/ShellStyle.h"

#include <QApplication>
#include <QGroupBox>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QRegion>
#include <QStyleOption>

#include <algorithm>
#include <climits>
#include <cmath>

namespace tolvik::ui {

namespace {

constexpr int kGroupFrameTopGap = 3; // between the caption's line and the frame
// Qt's raster engine hands a blend of 96 spans and more to its pool of fill
// threads. A fill inside one rectangle of the clip is a span a row; a line
// drawn with a thin pen is a span a pixel, and one call may stroke several.
constexpr int kFillBandRows = 64;
constexpr int kStrokeTileSide = 32;
// A bar whose width and height add up to no more than this strokes its outline in fewer spans.
constexpr int kShortBarSides = 95;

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

// Fusion draws a header section (a shade with lines along its top and bottom
// edges and a parting line at its right edge) into a cached picture of its
// size, a thin line a span a pixel. A wide section is drawn here in slices:
// each slice but the last is drawn as a section two pixels wider whose parting
// line is clipped away. The shade and the lines depend on the row only, so the
// pixels are Fusion's.
void ShellStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
    if (m_fusion && element == CE_HeaderSection && header && header->orientation == Qt::Horizontal
        && option->rect.width() > kStrokeTileSide && option->rect.height() <= kStrokeTileSide) {
        const QRect r = option->rect;
        QStyleOptionHeader slice = *header;
        for (int left = r.left(); left <= r.right(); left += kStrokeTileSide) {
            // The last slice takes the whole parting line, two pixels wide.
            const int remaining = r.right() + 1 - left;
            const bool last = remaining <= kStrokeTileSide + 2;
            const int width = last ? remaining : kStrokeTileSide;
            slice.rect = QRect(left, r.top(), last ? width : width + 2, r.height());
            painter->save();
            painter->setClipRect(QRect(left, r.top(), width, r.height()), Qt::IntersectClip);
            QProxyStyle::drawControl(element, &slice, painter, widget);
            painter->restore();
        }
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

// Fusion draws a scroll bar with gradients and thin lines along its whole
// length, under clip rectangles of its own. Here its picture is drawn tile by
// tile, each tile through a painter on just that part of the picture, so the
// part's edges clip every fill and line; the picture is kept in the pixmap
// cache by the bar's state and laid on the window in bands.
void ShellStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                    const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // Fusion draws a short bar in blends short enough as it is.
    if (m_fusion && control == CC_ScrollBar && bar && option->rect.width() + option->rect.height() > kShortBarSides
        && painter->device()->devicePixelRatio() == 1 && !styleHint(SH_ScrollBar_Transient, option, widget)) {
        const QPixmap picture = ScrollBarPicture(*bar, widget);
        ForEachPaintedTile(*painter, option->rect, kFillBandRows, INT_MAX, [&](const QRect& band) {
            painter->drawPixmap(band, picture, band.translated(-option->rect.topLeft()));
        });
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QPixmap ShellStyle::ScrollBarPicture(const QStyleOptionSlider& bar, const QWidget* widget) const
{
    QString key = QStringLiteral("tolvik-scrollbar");
    for (const qint64 part :
         {qint64(bar.rect.width()), qint64(bar.rect.height()), qint64(bar.state), qint64(bar.subControls),
          qint64(bar.activeSubControls), qint64(bar.orientation), qint64(bar.minimum), qint64(bar.maximum),
          qint64(bar.sliderPosition), qint64(bar.sliderValue), qint64(bar.singleStep), qint64(bar.pageStep),
          qint64(bar.upsideDown), qint64(bar.direction), bar.palette.cacheKey()})
        key += QLatin1Char(':') + QString::number(part);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;

    // The groove's shade covers the whole bar: every pixel of the picture ends opaque.
    QImage image(bar.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QStyleOptionSlider atOrigin = bar;
    atOrigin.rect.moveTo(0, 0);
    const qsizetype lineBytes = image.bytesPerLine();
    for (int top = 0; top < image.height(); top += kStrokeTileSide)
        for (int left = 0; left < image.width(); left += kStrokeTileSide) {
            const QRect tile(left, top, std::min(kStrokeTileSide, image.width() - left),
                             std::min(kStrokeTileSide, image.height() - top));
            QImage part(image.bits() + top * lineBytes + left * 4, tile.width(), tile.height(), lineBytes,
                        QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&part);
            painter.translate(-tile.topLeft());
            QProxyStyle::drawComplexControl(CC_ScrollBar, &atOrigin, &painter, widget);
        }
    picture = QPixmap::fromImage(std::move(image));
    QPixmapCache::insert(key, picture);
    return picture;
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
    FillInBands(*painter, QRect(r.left(), r.top() + 1, 1, r.height() - 2), line);
    FillInBands(*painter, QRect(r.right(), r.top() + 1, 1, r.height() - 2), line);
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
    FillInBands(*painter, QRect(leftX, topY + 2, 1, box.height() - 4), line);
    FillInBands(*painter, QRect(rightX, topY + 2, 1, box.height() - 4), line);
    const QColor cornerOutside(0, 0, 0, 28), cornerInside(0, 0, 0, 35);
    for (const QPoint corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
        const int inX = corner.x() == leftX ? 1 : -1, inY = corner.y() == topY ? 1 : -1;
        painter->fillRect(QRect(corner.x() + inX, corner.y(), 1, 1), cornerOutside);
        painter->fillRect(QRect(corner.x(), corner.y() + inY, 1, 1), cornerOutside);
        painter->fillRect(QRect(corner.x() + inX, corner.y() + inY, 1, 1), cornerInside);
    }
}

void ForEachPaintedTile(QPainter& painter, const QRect& rect, int maxRows, int maxColumns,
                        const std::function<void(const QRect&)>& draw)
{
    const QTransform& toDevice = painter.deviceTransform();
    const QPoint offset(static_cast<int>(std::lround(toDevice.dx())), static_cast<int>(std::lround(toDevice.dy())));
    const bool onPixelGrid = toDevice.type() <= QTransform::TxTranslate && toDevice.dx() == offset.x()
                             && toDevice.dy() == offset.y();
    QRegion area(rect);
    if (onPixelGrid) {
        // Where the painter paints, in the device's pixels: the paint event's region and its own clip.
        area.translate(offset);
        const QPaintEngine* engine = painter.paintEngine();
        if (engine && !engine->systemClip().isEmpty())
            area &= engine->systemClip();
        if (painter.hasClipping())
            area &= painter.clipRegion().translated(offset);
    }
    const QPoint back = onPixelGrid ? -offset : QPoint();
    if (!onPixelGrid) { // scaled, on a screen of more dots per inch: parts of as many device pixels
        maxRows = std::max(1, static_cast<int>(maxRows / std::max(1.0, std::abs(toDevice.m22()))));
        maxColumns = std::max(1, static_cast<int>(maxColumns / std::max(1.0, std::abs(toDevice.m11()))));
    }
    for (const QRect& piece : area)
        for (int top = piece.top(); top <= piece.bottom(); top += std::min(maxRows, piece.bottom() + 1 - top)) {
            const int rows = std::min(maxRows, piece.bottom() + 1 - top);
            for (int left = piece.left(); left <= piece.right();) {
                const int columns = std::min(maxColumns, piece.right() + 1 - left);
                draw(QRect(left, top, columns, rows).translated(back));
                left += columns;
            }
        }
}

void FillInBands(QPainter& painter, const QRect& rect, const QBrush& brush)
{
    ForEachPaintedTile(painter, rect, kFillBandRows, INT_MAX,
                       [&painter, &brush](const QRect& band) { painter.fillRect(band, brush); });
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
