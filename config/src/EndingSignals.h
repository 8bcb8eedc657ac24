// The signals that end the settings program from outside: a logout's
// SIGTERM, Ctrl+C's SIGINT and a closed terminal's SIGHUP end it at once,
// whatever window is open, as closing that window and then the dialog would:
// a context menu closes, the dialog closes as Cancel does, the message that
// the file could not be saved closes. The settings file is left as it stands
// and the program returns 0. A message written to a pipe whose reader has
// gone fails quietly instead of ending the program.
#pragma once

class QApplication;

namespace config {

// First thing in the program, before the display check, SDL or Qt start.
// Until the first window's event loop runs, a signal ends the program at
// once with 0 (nothing has been written yet; the start may be waiting on a
// display that never answers). A signal the program was started ignoring (as
// under nohup) stays ignored.
void RouteEndingSignals();

// Once the application exists: from the first event loop on, a signal closes
// the open windows.
void CloseWindowsOnEndingSignal(QApplication& application);

} // namespace config
