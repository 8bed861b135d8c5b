// Fuzzes the tune reader and the tune player with any tune string.
//
// The reader must return or throw IllegalFunctionCall, read nothing past the
// string and leave the settings in range. The same tune, played in background
// mode on a manual tick sink, must queue exactly the entries the reader gives:
// the queue's counters match the entries still in it, and playing it out
// sounds every entry in order, each for its ticks.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "console/screen/illegal_function_call.h"
#include "console/tunes/tune_player.h"
#include "console/tunes/tune_reader.h"
#include "tests/support/manual_tone_sink.h"

namespace {

using tavrimon::IllegalFunctionCall;
using tavrimon::ToneEntry;
using tavrimon::TunePlayer;
using tavrimon::TuneSettings;
using tavrimon::testing::ManualToneSink;
using tavrimon::testing::SinkCall;

// Past this many ticks in all, a tune is only read, not played out (to keep each run short).
constexpr long kMaxPlayedTicks = 1L << 17;

void check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "tune: %s\n", what);
  std::abort();
}

struct RecordingQueue final : tavrimon::ToneEntryQueue {
  std::vector<ToneEntry> entries;
  void place(const ToneEntry& entry) override { entries.push_back(entry); }
};

// A heap copy of exactly `size` bytes, so that reading past the tune is caught.
struct ExactCopy {
  ExactCopy(std::string_view prefix, const std::uint8_t* data, std::size_t size)
      : size_(prefix.size() + size), bytes_(std::make_unique<char[]>(size_)) {
    std::memcpy(bytes_.get(), prefix.data(), prefix.size());
    if (size > 0) std::memcpy(bytes_.get() + prefix.size(), data, size);
  }
  std::string_view view() const { return {bytes_.get(), size_}; }

 private:
  std::size_t size_;
  std::unique_ptr<char[]> bytes_;
};

// Reads `tune` into `queue` from `settings`; false when it threw IllegalFunctionCall.
bool read(std::string_view tune, TuneSettings& settings, RecordingQueue& queue) {
  try {
    tavrimon::readTune(tune, settings, queue);
    return true;
  } catch (const IllegalFunctionCall&) {
    return false;
  }
}

void checkSettingsInRange(const TuneSettings& settings) {
  check(settings.octave <= 6, "octave out of range");
  check(settings.defaultLength >= 1 && settings.defaultLength <= 64, "length out of range");
  check(settings.tempo >= 32, "tempo out of range");
  check(settings.articulation == tavrimon::Articulation::Normal ||
            settings.articulation == tavrimon::Articulation::Legato ||
            settings.articulation == tavrimon::Articulation::Staccato,
        "articulation out of range");
}

// Every entry lasts at least a tick, and only counted entries sound: a note's tail is silent.
void checkEntries(const std::vector<ToneEntry>& entries) {
  for (const ToneEntry& entry : entries) {
    check(entry.ticks >= 1, "an entry of no ticks");
    check(entry.counted || entry.divisor == tavrimon::kSilentDivisor, "an uncounted entry sounds");
  }
}

int countedIn(std::vector<ToneEntry>::const_iterator first,
              std::vector<ToneEntry>::const_iterator last) {
  return static_cast<int>(std::count_if(first, last, [](const ToneEntry& e) { return e.counted; }));
}

// The divisors the sink was set to, in order, 18 for silence.
std::vector<std::uint16_t> soundedDivisors(const ManualToneSink& sink) {
  std::vector<std::uint16_t> divisors;
  for (const SinkCall& call : sink.calls) {
    if (call.kind == SinkCall::Kind::Tone) divisors.push_back(call.divisor);
    if (call.kind == SinkCall::Kind::Silent) divisors.push_back(tavrimon::kSilentDivisor);
  }
  return divisors;
}

std::vector<std::uint16_t> divisorsOf(std::vector<ToneEntry>::const_iterator first,
                                      std::vector<ToneEntry>::const_iterator last) {
  std::vector<std::uint16_t> divisors;
  for (; first != last; ++first) divisors.push_back(first->divisor);
  return divisors;
}

long ticksOf(std::vector<ToneEntry>::const_iterator first,
             std::vector<ToneEntry>::const_iterator last) {
  long ticks = 0;
  for (; first != last; ++first) ticks += first->ticks;
  return ticks;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The tune alone, from the starting settings.
  const ExactCopy tune("", data, size);
  TuneSettings settings;
  RecordingQueue read1;
  const bool complete = read(tune.view(), settings, read1);
  checkSettingsInRange(settings);
  checkEntries(read1.entries);

  // The same tune in background mode: read once more for the entries the player must queue.
  const ExactCopy background("mb", data, size);
  TuneSettings expectedSettings;
  RecordingQueue expected;
  check(read(background.view(), expectedSettings, expected) == complete,
        "\"mb\" first changes whether the tune reads");
  check(expected.entries == read1.entries, "\"mb\" first changes the entries");
  TuneSettings withoutMode = expectedSettings;
  withoutMode.background = settings.background;
  check(withoutMode == settings, "\"mb\" first changes other settings");
  const auto& entries = expected.entries;
  if (ticksOf(entries.begin(), entries.end()) > kMaxPlayedTicks) return 0;

  ManualToneSink sink;
  TunePlayer player(sink);
  bool played = true;
  try {
    player.play(background.view());
  } catch (const IllegalFunctionCall&) {
    played = false;
  }
  check(played == complete, "the player and the reader disagree on whether the tune reads");
  check(player.settings() == expectedSettings, "the player's settings differ from the reader's");
  checkSettingsInRange(player.settings());

  // In background mode play waits only for room: the queue ends full or with
  // the whole tune. An "mf" later in the tune leaves play waiting at the end
  // instead, until at most one counted entry, in its last tick, is left.
  const auto queued = static_cast<std::size_t>(player.queued());
  check(queued <= std::min<std::size_t>(entries.size(), TunePlayer::kQueueSize),
        "more queued than placed");
  if (!complete || player.settings().background) {
    check(queued == std::min<std::size_t>(entries.size(), TunePlayer::kQueueSize),
          "background play did not return as soon as the tune was queued");
  } else {
    check(player.waiting() <= 1 && player.ticksLeft() <= 1, "foreground play returned early");
  }
  const auto firstQueued = entries.end() - static_cast<std::ptrdiff_t>(queued);
  check(player.waiting() == countedIn(firstQueued, entries.end()),
        "waiting differs from the counted entries in the queue");
  check(soundedDivisors(sink) == divisorsOf(entries.begin(), firstQueued),
        "the entries taken from the queue are not the tune's first ones");
  if (firstQueued != entries.begin()) {
    // The entry sounding started at the tick after all before it; it has run since.
    check(player.ticksLeft() == ticksOf(entries.begin(), firstQueued) - sink.ticksRun + 1,
          "ticks left of the sounding entry do not match the ticks run");
  } else {
    check(sink.ticksRun == 0 && player.ticksLeft() == 0,
          "ticks ran with nothing taken from the queue");
  }

  // Played out: every entry sounds in order for its ticks, and one more tick stops output.
  if (!sink.on()) {
    check(!complete || entries.empty(), "a queued tune did not start output");
    return 0;
  }
  sink.runUntilStopped(kMaxPlayedTicks + 2);
  check(!sink.on(), "output did not stop after the tune");
  check(soundedDivisors(sink) == divisorsOf(entries.begin(), entries.end()),
        "the tune did not sound in order");
  check(sink.ticksRun == ticksOf(entries.begin(), entries.end()) + 1,
        "the tune did not sound for its ticks");
  check(
      player.queued() == 0 && player.waiting() == 0 && player.ticksLeft() == 0 && !player.running(),
      "counters not zero after the tune");
  return 0;
}
