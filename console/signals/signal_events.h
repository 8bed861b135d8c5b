// The signals the program attends to, turned into events that its waits can
// see. A handler only records the signal in one atomic word and writes a wake
// byte to a descriptor that the waits poll; take() collects the events. The
// handlers themselves, and what fatal signals restore, are in signal_handlers.h.
#pragma once

#include <atomic>
#include <cstdint>

namespace tavrimon {

struct SignalEventsPending {
  bool resized = false;    // SIGWINCH
  int suspend = 0;         // SIGTSTP, SIGTTIN or SIGTTOU: hand the terminal back and stop by it
  bool continued = false;  // SIGCONT: take the terminal over again and redraw
  int terminate = 0;       // the signal that asks the program to end, or 0
};

// What a signal the program handles asks of it.
enum class SignalEvent { Resize, Suspend, Continue, Terminate };
SignalEvent signalEventOf(int signal);

class SignalEvents {
 public:
  // `wakeRead` and `wakeWrite` are the two ends of a non-blocking pipe.
  SignalEvents(int wakeRead, int wakeWrite) : wakeRead_(wakeRead), wakeWrite_(wakeWrite) {}
  SignalEvents(const SignalEvents&) = delete;
  SignalEvents& operator=(const SignalEvents&) = delete;

  // Records `signal` and wakes the pipe; async-signal-safe.
  void record(int signal) noexcept;
  // The events since the last take. Costs no system call when nothing has
  // come; otherwise empties the pipe. The request to end stays once made.
  SignalEventsPending take();
  // The same, for when poll has found the pipe readable: empties it even if
  // the events its bytes stand for were taken already.
  SignalEventsPending takeWoken();
  // The signal that asked the program to end, or 0; no system call.
  int terminationSignal() const;
  // Whether a request to stop or to end waits to be taken; no system call.
  bool stopOrEndWaiting() const;
  int wakeDescriptor() const { return wakeRead_; }

 private:
  void drainWake();

  int wakeRead_;
  int wakeWrite_;
  // Resized and continued as bits, the stop signal and the ending signal as
  // bytes: the one source of truth, changed only by atomic read-modify-writes.
  std::atomic<std::uint32_t> state_{0};
  static_assert(std::atomic<std::uint32_t>::is_always_lock_free);
};

}  // namespace tavrimon
