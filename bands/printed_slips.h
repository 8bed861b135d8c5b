// The numbers the screens misprint (kPrintedSlips, diagram_exceptions.h),
// corrected in the lines the plans are read from, and the notes that say so.
#pragma once

#include <span>
#include <vector>

#include "bands/diagram_exceptions.h"
#include "bands/plan_model.h"
#include "bands/table_line.h"

namespace tavrimon::plans {

// `screen`'s lines with each of `slips` on them corrected, in place; returns
// the slips corrected. Throws std::logic_error where a slip's line lacks its
// number.
std::vector<const PrintedSlip*> correctSlips(ScreenText& screen,
                                             std::span<const PrintedSlip> slips = kPrintedSlips);

// A note for each of `slips`, headed kSlipNoteHeading and giving its reason,
// linked to the band that holds an item read from the slip's line.
void noteSlips(Plan& plan, const std::vector<const PrintedSlip*>& slips);

}  // namespace tavrimon::plans
