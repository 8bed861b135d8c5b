// The band plans' data model: plans, their bands, the segments and single
// frequencies in them, and the notes; each item knows the screen line it was
// read from. The readers fill it in; plan_data.h builds and looks it up.
//
// All text is in code page 437 as the screens store it, with the box drawing
// and the padding around it stripped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrimon::plans {

using Hertz = std::uint64_t;

// Which screen table an item was read from and which entry (0-based) of it.
struct SourceLine {
  std::string_view table;
  std::size_t index;
};

// A range [lowerHz, upperHz) and its use as the screen words it.
struct Segment {
  Hertz lowerHz;
  Hertz upperHz;
  std::string use;
  SourceLine source;
};

struct SingleFrequency {
  Hertz hz;
  std::string use;
  SourceLine source;
};

// A prose note as the screen prints it, one string per screen line; the
// heading is empty where the screen gives the block none.
struct Note {
  std::string heading;
  std::vector<std::string> lines;
};

// A band holds [lowerHz, upperHz): its upper edge belongs to the next band
// up, if any, not to this one. notes are indices into Plan::notes.
struct Band {
  std::string name;
  Hertz lowerHz;
  Hertz upperHz;
  std::vector<Segment> segments;
  std::vector<SingleFrequency> singles;
  std::vector<std::size_t> notes;
};

// id is "hf", "50", "70", "144", "432" or "1200"; menuLetter the main menu's
// key for it (upper case); planNotes the notes of the whole plan.
struct Plan {
  std::string_view id;
  char menuLetter;
  std::string title;
  std::string edition;
  std::vector<Band> bands;
  std::vector<Note> notes;
  std::vector<std::size_t> planNotes;
};

}  // namespace tavrimon::plans
