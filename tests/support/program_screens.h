// The program's screens as a terminal emulator shows them, for waiting on them.
#pragma once

#include "tests/support/vterm_screen.h"

namespace tavrimon::testing {

// Whether the menu is up: its credit line and the panel's bottom edge are drawn.
bool showsMenu(const VtermScreen& screen);

}  // namespace tavrimon::testing
