// The live band view as a pure function: from the plans, the radio's
// frequency, the band looked at, the link's state and the terminal's size
// to a screen of cells. Rows, top to bottom: the plan and its edition; the
// frequency in block digits, then in its plain form with the band; the band
// as a scale in a box (the segments holding the frequency lit, a marker at
// it), or, outside every band, the nearest band edges below and above; the
// band's notes; the link's state and the keys; a blank row, where the
// terminal is handed back. With the transmit guard on, a row under the
// digits says its verdict (a fault in red, a warning in yellow, and in
// words), and the signal's span stands beside the marker.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/follow/rig_events.h"
#include "app/guard/transmit_verdict.h"
#include "bands/plan_data.h"
#include "console/screen/cell_grid.h"

namespace tavrimon {

// How the link to rigctld stands, for the status row.
enum class LinkState { Connecting, Following, NotAnswering, AnsweringAgain };

// The guard's verdict in the view's words, made when a reading comes.
struct WatchVerdict {
  std::string signal;  // the mode and width: "LSB 2.7 kHz"
  std::string span;    // beside the marker: "◄ LSB 2.7 kHz: 6.998.800 - 7.001.500"
  // Each finding, its weight and words ("out of band, 1.2 kHz below ..."), in order.
  std::vector<std::pair<FindingWeight, std::string>> findings;
};

// The words of `verdict`, with the side of the dial the signal fills.
WatchVerdict watchVerdict(const TransmitVerdict& verdict);

struct WatchState {
  std::optional<Hertz> radioHz;  // none before the first reply
  // The band (an index into bandsInOrder) looked at by keys; none: the radio's.
  std::optional<std::size_t> lookedAt;
  std::string where;  // rigctld's address, "127.0.0.1:4532"
  LinkState link = LinkState::Connecting;
  std::string since;   // when the link came to that state, "16:40:02"
  std::string reason;  // why the link is down or the last reply was skipped, or empty
  // The frequency shown is no longer the radio's: no reply has given one for
  // a poll period. Its digits and marker are dimmed.
  bool stale = false;
  std::string frequencySince;           // when the last frequency came, "16:40:02"
  std::optional<RigMode> mode;          // the radio's mode, where the server gives it
  std::string notice;                   // what the server was found to be ("plain replies")
  bool guardOn = false;                 // the transmit guard was asked for
  std::optional<WatchVerdict> verdict;  // none: no mode the guard knows
  std::string planNote;  // what last changed in the plan files ("f.toml: read again; ...")
};

CellGrid watchView(std::span<const plans::Plan> plans, const WatchState& state, int rows,
                   int columns);

}  // namespace tavrimon
