// The reader of the 1240-1300 MHz table.
//
// Grammar, line by line (code page 437):
//   table     := top heading block row ("├─┤" row)* bottom
//   top, bottom                          "┌...┐", "└...┘"
//   heading   := "│" title "  " ... "│"  the column heads; title is the first
//   block     := "├─┬─┤" part ("├─┤" label part)* "├─┴─┤"
//                the first block: a narrow left column of edges, each part
//                one segment from the edge on its first line to the edge on
//                its second, all named by the label on the inner rule
//   part      := ("│" FREQ? "│" entries? "│")+
//   row       := line+                   a row of the one-column part
//   line      := "│" edges? entries? "│" edges begin in the first two columns
//   edges     := FREQ " " FREQ use       a segment [lower, upper) and its use
//              | FREQ use                opens a segment whose upper edge is
//                                        the next line's lone FREQ
//              | FREQ                    closes the open segment
//   entries   := (text)? (entry)*        text at the front, after no use of
//                                        its own, runs on from the line above
//   entry     := FREQ " " FREQ use | FREQ "-" FREQ use     a sub-segment
//              | FREQ use                                  a single frequency
// FREQ is MHz as the table writes it ("1240.000", "1300.00", "1296.9875").
// A use runs on over the following lines of its row that hold text only,
// joined with a blank. A frequency in parentheses inside a use ("ch. RM0
// (1291.000)") is a single frequency named by the word before it ("channel RM0").
#pragma once

#include <span>
#include <string>

#include "bands/plan_model.h"
#include "bands/table_line.h"

namespace tavrimon::plans {

struct Table1200 {
  std::string heading;  // the first column's title
  Band band;            // from the lowest edge to the highest; name left empty
};

// Reads `lines` (the table from its top edge to its bottom edge, in the order
// the screen prints them); throws PlanReadError on a line the grammar does
// not allow.
Table1200 read1200Table(std::span<const TableLine> lines);

}  // namespace tavrimon::plans
