/*
 * Creates one bold chain button on its container's bottom row and registers it with the chain's
 * guard before returning it.
 */
#include "ui/ScreenChain.h"

#include <QPushButton>

namespace tolvik::ui {

QPushButton* AddChainButton(ScreenChain& chain, QWidget* container, const char* objectName, const char* caption,
                            bool forward)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), container);
    button->setObjectName(QString::fromLatin1(objectName));
    QFont bold = button->font();
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    button->setFont(bold);
    // A forward button at x 424 ends at 521, the right edge of the 513-wide frames placed at x 8.
    button->setGeometry(forward ? 424 : 320, 472, 97, 33);
    button->setAutoDefault(false);
    button->setDefault(false);
    chain.GuardChainButton(button);
    return button;
}

} // namespace tolvik::ui
