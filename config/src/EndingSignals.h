// The signals that end the settings program from outside: a logout's
// SIGTERM, Ctrl+C's SIGINT and a closed terminal's SIGHUP close the dialog as
// Cancel does, so the settings file is left as it was and the program
// returns 0. A message written to a pipe whose reader has gone fails quietly
// instead of ending the program.
#pragma once

class QDialog;

namespace config {

// First thing in the program, before SDL or Qt start: a signal that comes
// early waits for the dialog. A signal the program was started ignoring (as
// under nohup) stays ignored.
void RouteEndingSignals();

// Once the dialog exists: a signal that came, or comes, closes it as Cancel.
void CloseOnEndingSignal(QDialog& dialog);

} // namespace config
