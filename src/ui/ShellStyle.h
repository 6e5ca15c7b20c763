#pragma once
// The program's style: the platform's own, except that the Fusion style's
// frames around captioned groups are drawn here instead of from its picture.
// Fusion decodes that picture on the first paint of any group frame, and
// decoding makes Qt look through its image format plugins: about a tenth of
// the window's first paint.
#include <QFont>
#include <QProxyStyle>

namespace tolvik::ui {

class ShellStyle : public QProxyStyle {
public:
    ShellStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    bool m_fusion = false;
};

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
