/*
 * Reports a window as shown only for an expose event that finds the window actually exposed.
 */
#include "WindowShown.h"

#include <QEvent>
#include <QWindow>

namespace config {

QWindow* WindowShownBy(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Expose)
        return nullptr;
    auto* window = qobject_cast<QWindow*>(watched);
    return window != nullptr && window->isExposed() ? window : nullptr;
}

} // namespace config
