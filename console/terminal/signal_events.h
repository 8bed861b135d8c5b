// The signals the program attends to, turned into events that its waits can
// see: a handler only records the signal and wakes a pipe that the waits poll.
// Fatal signals are the exception: their handler puts the terminal back at
// once, with only async-signal-safe calls, and the process dies of the signal.
#pragma once

#include <termios.h>

#include <string>

namespace tavrimon {

struct SignalEventsPending {
  bool resized = false;
  bool suspend = false;    // SIGTSTP: hand the terminal back and stop
  bool continued = false;  // SIGCONT: take the terminal over again and redraw
  int terminate = 0;       // the signal that asks the program to end, or 0
};

namespace signal_events {

// Installs the handlers for SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGWINCH,
// SIGTSTP and SIGCONT, and ignores SIGPIPE.
void install();
// Puts back the default handling, so that a signal can end the process as it would have.
void uninstall();
// The descriptor that becomes readable when a signal has come.
int wakeDescriptor();
// The events since the last call; empties the pipe.
SignalEventsPending take();
// Stops the process as SIGTSTP does by default; returns once it is continued.
void stopProcess();

// What a fatal signal (SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL) restores
// before the process dies of it: these terminal modes, and these bytes
// written to the terminal. Arms the handlers; disarm before handing back.
void armEmergencyRestore(const termios& modes, const std::string& bytes);
void disarmEmergencyRestore();

}  // namespace signal_events

}  // namespace tavrimon
