#pragma once
// The program's style: the platform's own, except that the Fusion style's
// frames around captioned groups are drawn here instead of from its picture.
// Fusion decodes that picture on the first paint of any group frame, and
// decoding makes Qt look through its image format plugins: about a tenth of
// the window's first paint.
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

// Makes the program's style the application's style (once).
void InstallShellStyle();

} // namespace tolvik::ui
