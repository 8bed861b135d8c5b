/*
 * Turns a key's text into a request, and the request into an index in the list of bands, lowest
 * first. No index means that the view goes by the radio's frequency. Nothing is changed here: the
 * caller has to store the result.
 */
#include "app/watch/watch_keys.h"

#include "console/keys/key_sequences.h"

namespace tavrimon {

WatchKey watchKeyOf(const std::string& key) {
  // Ctrl+C ends the live view as Q does; Ctrl+Z stops it as a shell job.
  if (key == "q" || key == "Q" || key == "\x03") return WatchKey::Quit;
  if (key == "\x1a") return WatchKey::Suspend;
  if (key == key_sequences::namedKey(key_sequences::Key::Up, 0) ||
      key == key_sequences::namedKey(key_sequences::Key::PageUp, 0))
    return WatchKey::Lower;
  if (key == key_sequences::namedKey(key_sequences::Key::Down, 0) ||
      key == key_sequences::namedKey(key_sequences::Key::PageDown, 0))
    return WatchKey::Higher;
  if (key == key_sequences::namedKey(key_sequences::Key::Home, 0)) return WatchKey::RadioBand;
  return WatchKey::None;
}

std::optional<std::size_t> lookedAtAfter(WatchKey key, std::span<const BandInPlan> bands,
                                         const WatchState& state) {
  if (key == WatchKey::RadioBand || bands.empty()) return std::nullopt;
  // Quit, Suspend and None leave the choice as it was.
  if (key != WatchKey::Lower && key != WatchKey::Higher) return state.lookedAt;
  const bool lower = key == WatchKey::Lower;
  if (state.lookedAt) {
    const std::size_t at = *state.lookedAt;
    // The ends hold: at index 0 Lower stays at 0, and Higher stays on the last band.
    if (lower) return at > 0 ? at - 1 : at;
    return at + 1 < bands.size() ? at + 1 : at;
  }
  // With no frequency yet, Lower and Higher both start at the first band.
  if (!state.radioHz) return std::size_t{0};
  const BandsAround around = bandsAround(bands, *state.radioHz);
  // The first press already steps away from the radio's band: from index 3, Lower gives 2.
  if (around.holding) {
    const std::size_t at = *around.holding;
    if (lower) return at > 0 ? at - 1 : at;
    return at + 1 < bands.size() ? at + 1 : at;
  }
  const std::optional<std::size_t> next = lower ? around.below : around.above;
  // When no band lies the way asked, the nearest on the other side is taken.
  return next ? next : (lower ? around.above : around.below);
}

}  // namespace tavrimon
