// The reader of the HF plan's list of bands.
//
// Grammar, line by line:
//   heading  := " " NUMBER " "+ "MHz Band" " "*     starts a band ("14   MHz Band")
//   segment  := " " KHZ " "* "-" " "* KHZ " "+ use   [lower, upper] in kHz
//   single   := " " KHZ " "+ use                    a single frequency in kHz
// KHZ is whole kilohertz in digits; use is the rest of the line, trimmed.
// Rows belong to the band whose heading is above them; a band runs from its
// lowest lower edge to its highest upper edge. Rows keep their order, and
// they may overlap.
#pragma once

#include <span>
#include <vector>

#include "bands/plan_model.h"
#include "bands/table_line.h"

namespace tavrimon::plans {

// The bands of `lines`, named as their headings read with single blanks
// ("14 MHz Band"); throws PlanReadError on a line the grammar does not allow.
std::vector<Band> readHfList(std::span<const TableLine> lines);

}  // namespace tavrimon::plans
