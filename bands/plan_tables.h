// The tables the HF and 1240-1300 MHz screens print from, named and with
// their roles, so that those plans can be read as data from the screens' own
// text; each is defined beside its screen's text. (The box-drawn plans are
// one table each, band_plans.h.)
#pragma once

#include <span>

#include "bands/table_line.h"

namespace tavrimon::plans {

std::span<const NamedTable> hfPlanTables();
std::span<const NamedTable> band1200MHzPlanTables();

}  // namespace tavrimon::plans
