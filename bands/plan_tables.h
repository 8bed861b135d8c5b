// The tables each plan's screen prints from, named and with their roles, so
// that the plans can be read as data from the screens' own text; each is
// defined beside its screen's text. The box-drawn plans are one table each.
#pragma once

#include <span>

#include "bands/table_line.h"

namespace tavrimon::plans {

std::span<const NamedTable> hfPlanTables();
std::span<const NamedTable> band50MHzPlanTables();
std::span<const NamedTable> band70MHzPlanTables();
std::span<const NamedTable> band144MHzPlanTables();
std::span<const NamedTable> band432MHzPlanTables();
std::span<const NamedTable> band1200MHzPlanTables();

}  // namespace tavrimon::plans
