// Plan files hold UTF-8, the built-in plans code page 437: every writer is
// handed a plan whose text is UTF-8, and the live view, which draws code
// page 437 cells, one whose text is code page 437, each made here once.
#pragma once

#include "bands/plan_model.h"

namespace tavrimon::plans {

// `plan` with all its text in UTF-8: a built-in plan's converted from code
// page 437, a file plan's as it is. The copy keeps its origin, so it is for
// writing a file, not for the answers, which convert by origin themselves.
Plan planInUtf8(const Plan& plan);

// `plan` with all its text in code page 437: a file plan's converted from
// UTF-8 ("?" for a character the code page lacks), a built-in plan's as it
// is. The copy keeps its origin too: it is for drawing cells.
Plan planInCp437(const Plan& plan);

}  // namespace tavrimon::plans
