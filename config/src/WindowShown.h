// When a window is on its display: the toolkit's expose of a window that is
// now exposed, the display's answer to the program's asking to show it. The
// window system's start ends there, and the dialog's own timers begin there.
#pragma once

class QEvent;
class QObject;
class QWindow;

namespace config {

// The window `event` shows on its display, or nullptr.
QWindow* WindowShownBy(QObject* watched, QEvent* event);

} // namespace config
