// The process's signal handlers. Every signal whose default would end the
// process is caught: the asynchronous ones become a request to end, taken on
// the program's own thread like SIGTERM, so that the terminal is restored
// before the process dies of the signal; the synchronous faults (SIGSEGV and
// the like) put the terminal back at once from the handler, with only
// async-signal-safe calls. SIGWINCH, the stop signals and SIGCONT become
// events too. A signal that was ignored when the program started stays ignored.
#pragma once

#include <termios.h>

#include <string_view>

#include "console/signals/signal_events.h"

namespace tavrimon::signal_handlers {

// The events the handlers record, one set for the whole process.
SignalEvents& events();

// Installs the handlers and ignores SIGPIPE.
void install();
// Puts back the default handling, so that a signal can end the process as it would have.
void uninstall();
// Stops the process as `signal` (SIGTSTP, SIGTTIN, SIGTTOU) does by default;
// returns once it is continued.
void stopProcess(int signal);

// What a fault restores before the process dies of it: these terminal
// modes, and these bytes written to `terminal` (a descriptor that does not
// block). Arms the fault handlers; disarm before handing the terminal back.
void armEmergencyRestore(int terminal, const termios& modes, std::string_view bytes);
void disarmEmergencyRestore();

}  // namespace tavrimon::signal_handlers
