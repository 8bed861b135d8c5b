/*
 * Signals leave flags here for ordinary code to collect later, with a non-blocking pipe as the
 * wake-up. Installing opens the pipe before any handler can write to it; collecting drains the
 * pipe and then reads the flags. A resize is reported once, while a request to end stays set and
 * is reported by each later collection.
 */
#include "signal_events.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace tavrimon::signal_events {

namespace {

constexpr int kTerminatingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

volatile std::sig_atomic_t g_terminate = 0;
volatile std::sig_atomic_t g_resized = 0;
int g_pipe[2] = {-1, -1};

extern "C" void onSignal(int signal) {
  const int savedErrno = errno;
  if (signal == SIGWINCH) {
    g_resized = 1;
  } else if (g_terminate == 0) {
    // The first terminating signal wins: SIGINT followed later by SIGTERM still reports SIGINT.
    g_terminate = signal;
  }
  const char byte = 0;
  [[maybe_unused]] const ssize_t written = write(g_pipe[1], &byte, 1);
  errno = savedErrno;
}

void handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

}  // namespace

void install() {
  // A repeated call keeps the open pipe.
  if (g_pipe[0] < 0 && pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_pipe[0] = g_pipe[1] = -1;
  for (const int signal : kTerminatingSignals) handle(signal, onSignal);
  handle(SIGWINCH, onSignal);
  handle(SIGPIPE, SIG_IGN);
}

void uninstall() {
  for (const int signal : kTerminatingSignals) handle(signal, SIG_DFL);
  handle(SIGWINCH, SIG_DFL);
}

int wakeDescriptor() { return g_pipe[0]; }

SignalEventsPending take() {
  char bytes[64];
  while (g_pipe[0] >= 0 && read(g_pipe[0], bytes, sizeof bytes) > 0) {
  }
  SignalEventsPending pending;
  pending.resized = g_resized != 0;
  g_resized = 0;
  pending.terminate = g_terminate;
  return pending;
}

}  // namespace tavrimon::signal_events
