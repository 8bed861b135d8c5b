// What the live band view's keys do: Q (or Ctrl+C) ends it; Ctrl+Z stops it; Up and Down, PgUp and
// PgDn look at the band below or above the one shown; Home goes back to the radio's band. Pure.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "app/watch/watch_bands.h"
#include "app/watch/watch_view.h"

namespace tavrimon {

enum class WatchKey { None, Quit, Suspend, Lower, Higher, RadioBand };

// What a key text from the keyboard asks.
WatchKey watchKeyOf(const std::string& key);

// The band looked at after `key`, from the one shown now: when none is
// looked at, the radio's band (or outside every band, the nearest below or
// above it; before any frequency, the lowest band).
std::optional<std::size_t> lookedAtAfter(WatchKey key, std::span<const BandInPlan> bands,
                                         const WatchState& state);

}  // namespace tavrimon
