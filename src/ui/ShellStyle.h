#pragma once
// The program's style: the platform's own, except that the Fusion style's
// frames around captioned groups, text boxes, lists and panels are drawn here
// as plain rectangles, with the same pixels. Fusion decodes a picture on the
// first paint of any group frame (and decoding makes Qt look through its image
// format plugins: about a tenth of the window's first paint), and strokes the
// other frames as antialiased paths: most of what a click costs to repaint.
// Fusion's scroll bars and header sections keep their pixels too, drawn in
// pieces small enough that Qt paints them on the window's own thread.
#include <QBrush>
#include <QFont>
#include <QProxyStyle>
#include <QRect>

#include <functional>

class QPainter;
class QPixmap;
class QStyleOptionSlider;

namespace tolvik::ui {

class ShellStyle : public QProxyStyle {
public:
    ShellStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    QPixmap ScrollBarPicture(const QStyleOptionSlider& bar, const QWidget* widget) const;
    void DrawGroupFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    bool DrawLineEditPanel(const QStyleOption* option, QPainter* painter) const;
    bool DrawPlainFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;

    bool m_fusion = false;
};

// Calls `draw` with the parts of `rect` (in the painter's coordinates) that
// the painter paints on, each at most `maxRows` tall and `maxColumns` wide
// and inside one rectangle of its clip (the paint event's region included).
// Qt's raster engine hands a blend of about a hundred spans and more (a fill a
// span a row and a clip rectangle, a thin line a span a pixel) to a pool of
// threads; for a window this size waking them costs more than the fill, and
// every click would start and switch threads. Drawn in such parts, nothing is.
void ForEachPaintedTile(QPainter& painter, const QRect& rect, int maxRows, int maxColumns,
                        const std::function<void(const QRect&)>& draw);

// Fills `rect` with `brush` in bands of a few dozen rows (see above).
void FillInBands(QPainter& painter, const QRect& rect, const QBrush& brush);

// The window's type: 8.25 pt, set like a classic form's: fully hinted, without
// kerning or ligatures. Latin text then needs no shaping, and glyphs snap to
// the pixel grid by the font's own instructions: crisp at 96 dots per inch, and
// cheaper to load than through the automatic hinter.
QFont ShellFont(const QFont& base);

// Makes the program's style the application's style (once), and the window's
// type the application's: Qt lays out a text box's text in the application's
// type before the box takes its own, and a second face would be loaded only
// for that.
void InstallShellStyle();

} // namespace tolvik::ui
