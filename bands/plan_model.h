// The band plans' data model: plans, their bands, the segments and single
// frequencies in them, and the notes; each item knows the screen line (or
// the plan file's line) it was read from. The readers fill it in;
// plan_data.h holds the built-in plans and looks a frequency up.
//
// The built-in plans' text is UTF-8, converted from the code page 437 the
// screens store, with the box drawing and the padding around it stripped; a
// plan read from a file holds UTF-8 too (PlanOrigin says where a plan came
// from).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bands/hertz.h"

namespace tavrimon::plans {

// Where an item was read from: a screen table and its entry (0-based), or,
// for a plan file, its line and column (1-based; 0 where unknown).
struct SourceLine {
  std::string_view table;
  std::size_t index = 0;
  std::size_t line = 0;
  std::size_t column = 0;
  bool operator==(const SourceLine&) const = default;
};

// A range [lowerHz, upperHz], both edges included, and its use as the screen
// words it.
// modes, licenceClasses, maxBandwidthHz (0: none given), stepHz (0: none)
// and colour ("#RRGGBB" or "#AARRGGBB" as a file wrote it, or empty) are what
// plan files can say beyond the screens.
struct Segment {
  Hertz lowerHz = 0;
  Hertz upperHz = 0;
  std::string use;
  SourceLine source;
  std::vector<std::string> modes = {};
  Hertz maxBandwidthHz = 0;
  std::vector<std::string> licenceClasses = {};
  Hertz stepHz = 0;
  std::string colour = {};
  bool operator==(const Segment&) const = default;
};

struct SingleFrequency {
  Hertz hz = 0;
  std::string use;
  SourceLine source;
  std::string mode = {};  // the mode a file names it by, or empty
  bool operator==(const SingleFrequency&) const = default;
};

// A prose note as the screen prints it, one string per screen line; the
// heading is empty where the screen gives the block none.
struct Note {
  std::string heading;
  std::vector<std::string> lines;
  bool operator==(const Note&) const = default;
};

// A band holds [lowerHz, upperHz], both edges included: an edge two bands
// share is in both. notes are indices into Plan::notes; source is where a
// plan file gives the band (its first entry's line for an assembled one;
// empty for the built-in plans). An assembled band is one a reader grouped
// from entries that carry no band (gqrx, SDR#, AetherSDR): it holds only
// what its segments and single frequencies hold, not the gaps between them.
struct Band {
  std::string name;
  Hertz lowerHz;
  Hertz upperHz;
  std::vector<Segment> segments;
  std::vector<SingleFrequency> singles;
  std::vector<std::size_t> notes;
  SourceLine source = {};
  bool assembled = false;
  bool operator==(const Band&) const = default;
};

// Whether hz lies in the range, edges included.
inline bool holds(const Segment& segment, Hertz hz) {
  return segment.lowerHz <= hz && hz <= segment.upperHz;
}
inline bool holds(const Band& band, Hertz hz) {
  return band.lowerHz <= hz && hz <= band.upperHz;
}

// The document a plan follows and where to find it: "IARU Region 1 HF
// Band Plan", an address, the date it is in force from ("2023-06-01").
struct PlanSource {
  std::string document;
  std::string address;
  std::string date;
  bool operator==(const PlanSource&) const = default;
};

// Where a plan came from: built in (file empty), or a plan file and its
// format ("gqrx", "sdrpp", "openwebrx", "sdrsharp", "aethersdr", "tavrimon").
struct PlanOrigin {
  std::string file;
  std::string format;
  bool builtIn() const { return file.empty(); }
  bool operator==(const PlanOrigin&) const = default;
};

// id is "hf", "50", "70", "144", "432" or "1200" for the built-in plans
// (a plan file's is its name without directory or extension); menuLetter the
// main menu's key for it (upper case), 0 for a plan file; planNotes the
// notes of the whole plan.
struct Plan {
  std::string id;
  char menuLetter = 0;
  std::string title;
  std::string edition;
  std::vector<Band> bands;
  std::vector<Note> notes;
  std::vector<std::size_t> planNotes;
  PlanSource source = {};
  std::string region = {};   // "IARU Region 1", or empty
  std::string country = {};  // a national plan's country, or empty
  std::string author = {};   // who wrote the file, or empty
  PlanOrigin origin = {};
  bool operator==(const Plan&) const = default;
};

// The lowest lower edge and the highest upper edge of the plan's bands (0
// for a plan of none).
inline Hertz lowestEdge(const Plan& plan) {
  Hertz lowest = plan.bands.empty() ? 0 : plan.bands.front().lowerHz;
  for (const Band& band : plan.bands) lowest = band.lowerHz < lowest ? band.lowerHz : lowest;
  return lowest;
}

inline Hertz highestEdge(const Plan& plan) {
  Hertz highest = 0;
  for (const Band& band : plan.bands) highest = band.upperHz > highest ? band.upperHz : highest;
  return highest;
}

}  // namespace tavrimon::plans
