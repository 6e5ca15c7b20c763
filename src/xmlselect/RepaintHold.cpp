#include "xmlselect/RepaintHold.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>

namespace tolvik::xmlselect {

RepaintHold::RepaintHold()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

RepaintHold::~RepaintHold()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
    // The widget's repaint manager still counts its request as sent: it asks
    // for no other until one is handled.
    for (const QPointer<QObject>& receiver : m_held)
        if (receiver)
            QCoreApplication::postEvent(receiver, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

bool RepaintHold::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::UpdateRequest && (watched->isWidgetType() || watched->isWindowType())) {
        if (std::find(m_held.begin(), m_held.end(), watched) == m_held.end())
            m_held.emplace_back(watched);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tolvik::xmlselect
