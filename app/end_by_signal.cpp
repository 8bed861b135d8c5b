/*
 * Raises a signal under its default action; should the process outlive SIGINT, 2, the status is
 * 130.
 */
#include "app/end_by_signal.h"

#include <csignal>

namespace tavrimon {

int endBySignal(int signal) {
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  return 128 + signal;
}

}  // namespace tavrimon
