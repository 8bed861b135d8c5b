// The reader of the box-drawn scale diagrams (the 50, 70, 144 and 432 MHz
// screens).
//
// Grammar, line by line (code page 437):
//   box       := top  row*  bottom          top "╔", rule "╟", bottom "╚"
//   row       := "║" left "│" right "║"     the divider is the row's last "│"
//   left      := heading                   no scale mark: the column's title,
//                                          before the first edge only (the
//                                          right cell there is the other title)
//              | FREQ " " tick "─"         an edge; tick "┬" first, "├" inner,
//                                          "┴" last
//              | "│" name?                 a line of the name of the segment
//                                          between the edges around it
//   right     := empty
//              | FREQ (" ──" | " ─-") use  a single frequency
//              | FREQ " ─┐"                opens a bracket over a range
//              | FREQ " ─┘"                closes it at this frequency
//              | FREQ "  " use             inside a bracket: a frequency named by
//                                          the bracket's use; outside: a single
//                                          frequency, as with a leader
//              | FREQ                      a single frequency with no use given
//              | text                      inside a bracket: its use; outside:
//                                          a use of the whole scale segment beside it
// FREQ is MHz as the tables write it ("50.000", "70.312.5"). Names and uses
// that run on over lines join with a blank (a word broken by a hyphen joins
// up). Each box is a band from its first edge to its last.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "bands/plan_model.h"
#include "bands/table_line.h"

namespace tavrimon::plans {

// What a diagram says that its grammar cannot carry: the name on the left
// column's entry `nameLine` is not part of its segment's name but the use of
// the bracket opened on entry `bracketLine`, which has no use of its own.
struct NameOfBracket {
  std::size_t nameLine;
  std::size_t bracketLine;
};

struct ScaleDiagram {
  std::string heading;      // the left column's title
  std::vector<Band> bands;  // one a box, in the order printed; names left empty
};

// Reads the boxes of `lines` (in the order the screen prints them); throws
// PlanReadError on a line the grammar does not allow.
ScaleDiagram readScaleDiagram(std::span<const TableLine> lines,
                              std::span<const NameOfBracket> exceptions = {});

}  // namespace tavrimon::plans
