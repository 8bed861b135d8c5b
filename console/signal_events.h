// The signals the program attends to, turned into events that its waits can
// see: a handler only records the signal and wakes a pipe that the waits poll.
#pragma once

namespace tavrimon {

struct SignalEventsPending {
  bool resized = false;
  int terminate = 0;  // the signal that asks the program to end, or 0
};

namespace signal_events {

// Installs the handlers for SIGTERM, SIGHUP, SIGINT, SIGQUIT and SIGWINCH, and ignores SIGPIPE.
void install();
// Puts back the default handling, so that a signal can end the process as it would have.
void uninstall();
// The descriptor that becomes readable when a signal has come.
int wakeDescriptor();
// The events since the last call; empties the pipe.
SignalEventsPending take();

}  // namespace signal_events

}  // namespace tavrimon
