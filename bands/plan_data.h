// The six band plans as data, read from the lines their screens print: each
// plan's title and edition, its bands, their segments and single frequencies,
// and the notes that belong to a band or to the whole plan.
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

// Built once, on first use, from the screens' tables.
const std::vector<Plan>& allPlans();

// The text of the screen line `source` names, as the screen stores it; empty
// for a table or entry there is not.
std::string_view sourceText(SourceLine source);

struct Answer {
  const Plan* plan;
  const Band* band;
  std::vector<const Segment*> segments;
  std::vector<const SingleFrequency*> singles;
};

// Every plan and band whose range holds hz (normally none or one), with the
// band's segments that contain hz in the plan's order and its single
// frequencies equal to hz.
std::vector<Answer> lookUp(Hertz hz);

}  // namespace tavrimon::plans
