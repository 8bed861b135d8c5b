/*
 * Signals take two paths here. Ordinary ones set flags and write a wake byte, and the program
 * collects them later on its own thread of control; a request to end is kept for good, the other
 * events are reported once. Fatal ones cannot wait, so their handler works from modes and bytes
 * copied into fixed storage beforehand, then lets the default action end the process.
 */
#include "console/terminal/signal_events.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace tavrimon::signal_events {

namespace {

constexpr int kTerminatingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL};

volatile std::sig_atomic_t g_terminate = 0;
volatile std::sig_atomic_t g_resized = 0;
volatile std::sig_atomic_t g_suspend = 0;
volatile std::sig_atomic_t g_continued = 0;
int g_pipe[2] = {-1, -1};

// The emergency restore, prepared in advance: a signal handler may not allocate.
termios g_emergencyModes{};
char g_emergencyBytes[256];
std::size_t g_emergencyLength = 0;
volatile std::sig_atomic_t g_emergencyArmed = 0;

extern "C" void onSignal(int signal) {
  // The write below may change errno, which the interrupted code may be about to read.
  const int savedErrno = errno;
  switch (signal) {
    case SIGWINCH:
      g_resized = 1;
      break;
    case SIGTSTP:
      g_suspend = 1;
      break;
    case SIGCONT:
      g_continued = 1;
      break;
    default:
      if (g_terminate == 0) g_terminate = signal;
  }
  const char byte = 0;
  [[maybe_unused]] const ssize_t written = write(g_pipe[1], &byte, 1);
  errno = savedErrno;
}

// A fatal signal: put back what can safely be put back, then die of it.
extern "C" void onFatalSignal(int signal) {
  if (g_emergencyArmed != 0) {
    // Cleared before the restore starts, so a second fault during it skips straight to the default
    // action.
    g_emergencyArmed = 0;
    [[maybe_unused]] const ssize_t written =
        write(STDOUT_FILENO, g_emergencyBytes, g_emergencyLength);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &g_emergencyModes);
  }
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  // The handler runs with SA_NODEFER, so the signal is not blocked and takes its default action
  // here.
  raise(signal);
}

void handle(int signal, void (*handler)(int), int flags = SA_RESTART) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
}

}  // namespace

void install() {
  if (g_pipe[0] < 0 && pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_pipe[0] = g_pipe[1] = -1;
  for (const int signal : kTerminatingSignals) handle(signal, onSignal);
  for (const int signal : {SIGWINCH, SIGTSTP, SIGCONT}) handle(signal, onSignal);
  handle(SIGPIPE, SIG_IGN);
}

void uninstall() {
  for (const int signal : kTerminatingSignals) handle(signal, SIG_DFL);
  for (const int signal : {SIGWINCH, SIGTSTP, SIGCONT}) handle(signal, SIG_DFL);
}

int wakeDescriptor() {
  return g_pipe[0];
}

SignalEventsPending take() {
  // The waits of a tune look every tick: no system call when nothing has come.
  if (g_resized == 0 && g_suspend == 0 && g_continued == 0 && g_terminate == 0) return {};
  char bytes[64];
  // The pipe does not block, so the loop ends once it is empty.
  while (g_pipe[0] >= 0 && read(g_pipe[0], bytes, sizeof bytes) > 0) {
  }
  SignalEventsPending pending;
  pending.resized = g_resized != 0;
  pending.suspend = g_suspend != 0;
  pending.continued = g_continued != 0;
  g_resized = 0;
  g_suspend = 0;
  g_continued = 0;
  // Not reset: after SIGTERM, later calls keep returning it and no longer take the early return
  // above.
  pending.terminate = g_terminate;
  return pending;
}

void stopProcess() {
  // With onSignal in place the raise would only set a flag, so the default goes in first and the
  // handler returns after the process is continued.
  handle(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);
  handle(SIGTSTP, onSignal);
}

void armEmergencyRestore(const termios& modes, const std::string& bytes) {
  g_emergencyModes = modes;
  // Capped at the buffer's size: of 300 bytes, the first 256 are kept.
  g_emergencyLength = std::min(bytes.size(), sizeof g_emergencyBytes);
  std::memcpy(g_emergencyBytes, bytes.data(), g_emergencyLength);
  g_emergencyArmed = 1;
  // SA_RESETHAND would do for one signal; the handler puts the default back itself.
  for (const int signal : kFatalSignals) handle(signal, onFatalSignal, SA_NODEFER);
}

void disarmEmergencyRestore() {
  g_emergencyArmed = 0;
  for (const int signal : kFatalSignals) handle(signal, SIG_DFL);
}

}  // namespace tavrimon::signal_events
