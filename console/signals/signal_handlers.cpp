#include "console/signals/signal_handlers.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <vector>

namespace tavrimon::signal_handlers {

namespace {

// Signals whose default ends the process and that come from outside: a
// request to end. The real-time signals join them at run time.
constexpr int kEndingSignals[] = {
    SIGTERM,   SIGHUP,  SIGINT,    SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
    SIGXCPU,   SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
constexpr int kEventSignals[] = {SIGWINCH, SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT};
// Faults of the program's own making, raised while it runs: nothing may wait for them.
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL, SIGTRAP, SIGSYS};

// The emergency restore, prepared in advance: a signal handler may not allocate.
termios g_emergencyModes{};
char g_emergencyBytes[256];
std::size_t g_emergencyLength = 0;
int g_emergencyTerminal = -1;
std::atomic<bool> g_emergencyArmed{false};
static_assert(std::atomic<bool>::is_always_lock_free);

sigset_t g_ignoredAtStart;
bool g_startNoted = false;

struct WakePipe {
  int read = -1;
  int write = -1;
};

WakePipe openWakePipe() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return {};
  return {ends[0], ends[1]};
}

extern "C" void onSignal(int signal) {
  events().record(signal);
}

// A fault: put back what can safely be put back, then die of it.
extern "C" void onFatalSignal(int signal) {
  if (g_emergencyArmed.exchange(false)) {
    [[maybe_unused]] const ssize_t written =
        write(g_emergencyTerminal, g_emergencyBytes, g_emergencyLength);
    tcsetattr(STDIN_FILENO, TCSANOW, &g_emergencyModes);
  }
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  raise(signal);
}

// Handlers go in without SA_RESTART: a wait that a signal interrupts comes
// back to look at it (a stop signal raised by the kernel for a tcsetattr
// from the background would otherwise repeat forever).
void handle(int signal, void (*handler)(int), int flags = 0) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
}

std::vector<int> caughtSignals() {
  std::vector<int> signals(std::begin(kEndingSignals), std::end(kEndingSignals));
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
  signals.insert(signals.end(), std::begin(kEventSignals), std::end(kEventSignals));
  return signals;
}

// Notes, once, which signals the program was started with ignored.
void noteStart() {
  if (g_startNoted) return;
  sigemptyset(&g_ignoredAtStart);
  std::vector<int> signals = caughtSignals();
  signals.insert(signals.end(), std::begin(kFaultSignals), std::end(kFaultSignals));
  for (const int signal : signals) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) {
      sigaddset(&g_ignoredAtStart, signal);
    }
  }
  g_startNoted = true;
}

bool ignoredAtStart(int signal) {
  return sigismember(&g_ignoredAtStart, signal) == 1;
}

}  // namespace

SignalEvents& events() {
  static const WakePipe pipe = openWakePipe();
  static SignalEvents processEvents(pipe.read, pipe.write);
  return processEvents;
}

void install() {
  events();  // the pipe exists before any handler can write to it
  noteStart();
  for (const int signal : caughtSignals()) {
    if (!ignoredAtStart(signal)) handle(signal, onSignal);
  }
  handle(SIGPIPE, SIG_IGN);
}

void uninstall() {
  for (const int signal : caughtSignals()) {
    if (!ignoredAtStart(signal)) handle(signal, SIG_DFL);
  }
}

void stopProcess(int signal) {
  handle(signal, SIG_DFL);
  raise(signal);
  handle(signal, onSignal);
}

void armEmergencyRestore(int terminal, const termios& modes, std::string_view bytes) {
  // Disarmed while the prepared restore is rewritten, so that a fault
  // meanwhile writes nothing rather than a torn copy.
  g_emergencyArmed.store(false);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  g_emergencyTerminal = terminal;
  g_emergencyModes = modes;
  g_emergencyLength = std::min(bytes.size(), sizeof g_emergencyBytes);
  std::memcpy(g_emergencyBytes, bytes.data(), g_emergencyLength);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  noteStart();
  // SA_RESETHAND would do for one signal; the handler puts the default back itself.
  for (const int signal : kFaultSignals) {
    if (!ignoredAtStart(signal)) handle(signal, onFatalSignal, SA_NODEFER);
  }
  g_emergencyArmed.store(true);
}

void disarmEmergencyRestore() {
  g_emergencyArmed.store(false);
  for (const int signal : kFaultSignals) {
    if (!ignoredAtStart(signal)) handle(signal, SIG_DFL);
  }
}

}  // namespace tavrimon::signal_handlers
