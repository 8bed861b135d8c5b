#include "console/signals/signal_events.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace tavrimon {

namespace {

constexpr std::uint32_t kResized = 1u << 0;
constexpr std::uint32_t kContinued = 1u << 1;
constexpr int kSuspendShift = 8;
constexpr int kTerminateShift = 16;
constexpr std::uint32_t kSignalMask = 0xFF;
constexpr std::uint32_t kTerminateBits = kSignalMask << kTerminateShift;

int signalAt(std::uint32_t word, int shift) {
  return static_cast<int>((word >> shift) & kSignalMask);
}

}  // namespace

SignalEvent signalEventOf(int signal) {
  switch (signal) {
    case SIGWINCH:
      return SignalEvent::Resize;
    case SIGTSTP:
    case SIGTTIN:
    case SIGTTOU:
      return SignalEvent::Suspend;
    case SIGCONT:
      return SignalEvent::Continue;
    default:
      return SignalEvent::Terminate;
  }
}

void SignalEvents::record(int signal) noexcept {
  const SignalEvent event = signalEventOf(signal);
  if (event == SignalEvent::Resize) {
    state_.fetch_or(kResized, std::memory_order_acq_rel);
  } else if (event == SignalEvent::Continue) {
    state_.fetch_or(kContinued, std::memory_order_acq_rel);
  } else {
    // The first stop signal, and the first request to end, are the ones kept.
    const int shift = event == SignalEvent::Suspend ? kSuspendShift : kTerminateShift;
    const std::uint32_t bits = (static_cast<std::uint32_t>(signal) & kSignalMask) << shift;
    std::uint32_t word = state_.load(std::memory_order_acquire);
    while (signalAt(word, shift) == 0 &&
           !state_.compare_exchange_weak(word, word | bits, std::memory_order_acq_rel)) {
    }
  }
  // The byte goes after the record, so that whoever reads it finds the record.
  const int savedErrno = errno;
  const char byte = 0;
  [[maybe_unused]] const ssize_t written = write(wakeWrite_, &byte, 1);
  errno = savedErrno;
}

SignalEventsPending SignalEvents::take() {
  // The waits of a tune look every tick: no system call when nothing has come.
  if (state_.load(std::memory_order_acquire) == 0) return {};
  return takeWoken();
}

SignalEventsPending SignalEvents::takeWoken() {
  // Drained first: every byte read stands for a record already made, which
  // the exchange below then takes; a record made meanwhile leaves its byte
  // for the next wake.
  drainWake();
  const std::uint32_t word = state_.fetch_and(kTerminateBits, std::memory_order_acq_rel);
  SignalEventsPending pending;
  pending.resized = (word & kResized) != 0;
  pending.continued = (word & kContinued) != 0;
  pending.suspend = signalAt(word, kSuspendShift);
  pending.terminate = signalAt(word, kTerminateShift);
  return pending;
}

int SignalEvents::terminationSignal() const {
  return signalAt(state_.load(std::memory_order_acquire), kTerminateShift);
}

bool SignalEvents::stopOrEndWaiting() const {
  const std::uint32_t word = state_.load(std::memory_order_acquire);
  return signalAt(word, kSuspendShift) != 0 || signalAt(word, kTerminateShift) != 0;
}

void SignalEvents::drainWake() {
  char bytes[64];
  while (wakeRead_ >= 0 && read(wakeRead_, bytes, sizeof bytes) > 0) {
  }
}

}  // namespace tavrimon
