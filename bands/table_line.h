// The lines of a screen as the plan readers take them: each with its text
// and the table entry it was printed from.
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bands/plan_model.h"
#include "console/steps/screen_steps.h"

namespace tavrimon::plans {

struct TableLine {
  SourceLine source;
  std::string_view text;
};

// What a screen table holds, for the plan that is read from it.
enum class TableRole : std::uint8_t {
  Title,        // the plan's title
  Edition,      // the edition, in parentheses
  Table,        // lines of the table of segments
  BandHeading,  // a band's heading in a list of bands
  BandRows,     // the rows of a band in a list of bands
  NotesTitle,   // the title of the notes pages
  NoteHeading,  // the heading of the note whose text follows
  NoteText,     // text of the note under the last heading
  Note,         // a note without a heading, from its first entry on
  HeadedNote,   // a note whose first entry is its heading
  Other,        // printed, but holds nothing of the plan
};

// A table of a screen, by the name its lines carry in the data.
struct NamedTable {
  std::string_view name;
  TableRole role;
  std::span<const std::string_view> lines;
};

// One line as the screen prints it: the pieces printed on it joined; the
// table entry of its first piece, if it comes from one of the named tables;
// empty text for an empty line.
struct ScreenLine {
  std::string_view text;
  SourceLine source;
  const NamedTable* table;  // null for a line of no named table
};

// The lines a screen prints, in order, a line printed twice appearing twice.
// A line printed in one piece views its table's own text; a line printed in
// several views its joined text, which `joined` keeps.
struct ScreenText {
  std::vector<ScreenLine> lines;
  std::deque<std::string> joined;
};

ScreenText screenLines(std::span<const Step> screen, std::span<const NamedTable> tables);

}  // namespace tavrimon::plans
