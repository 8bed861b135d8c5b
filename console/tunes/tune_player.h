// The tune player: reads tune strings into a fixed ring of 38 tone entries
// and plays them out on the sink's tick, one entry after another.
//
// The ring and its counters are shared between the program side (play,
// drain, shutdown) and the tick. All of them live in one atomic word, so that
// placing an entry with its count, starting output and shutting down are each
// one step that a tick cannot interleave; the tick never blocks or allocates.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string_view>

#include "console/tunes/tone_sink.h"
#include "console/tunes/tune.h"
#include "console/tunes/tune_reader.h"

namespace tavrimon {

class TunePlayer final : public TickTarget, private ToneEntryQueue {
 public:
  static constexpr int kQueueSize = 38;

  explicit TunePlayer(ToneSink& sink);
  TunePlayer(const TunePlayer&) = delete;
  TunePlayer& operator=(const TunePlayer&) = delete;

  // Queues the tune's entries and starts output; in foreground mode returns
  // once at most one counted entry is left and it is in its last tick or later.
  void play(std::string_view tune);
  // Waits until the queue is empty, its last entry has ended and been heard.
  void drain();
  // Stops output at once and discards what is queued.
  void shutdown();
  // One step of the output process; called by the sink's tick source.
  void tick() override;

  // Called on the program side before every look while play or drain waits:
  // the place to bring the screen up to date and to notice signals.
  void setWaitHook(std::function<void()> hook) { waitHook_ = std::move(hook); }

  const TuneSettings& settings() const { return settings_; }
  // Snapshot of the shared counters, for tests and measurements.
  int waiting() const;
  int ticksLeft() const;
  int queued() const;
  bool running() const;

 private:
  void place(const ToneEntry& entry) override;
  void startOutput();
  void awaitTick();

  ToneSink& sink_;
  TuneSettings settings_{};
  std::function<void()> waitHook_;
  bool queuedThisPlay_ = false;  // program side only

  // Written by the program side before it publishes the entry through state_;
  // read by the tick only after it has seen that publication.
  std::array<ToneEntry, kQueueSize> ring_{};
  // Shared: head, count, waiting, ticksLeft, running and stopping, packed.
  std::atomic<std::uint64_t> state_{0};
};

}  // namespace tavrimon
