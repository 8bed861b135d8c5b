/*
 * Recognizes the menu by text in two fixed rows, both of which must match.
 */
#include "tests/support/program_screens.h"

#include <string>

namespace tavrimon::testing {

bool showsMenu(const VtermScreen& screen) {
  return screen.rowText(9).find("Tavrimon v1.1") != std::string::npos &&
         screen.rowText(21).find("▓▓▓▓▓▓▓▓▓▓") != std::string::npos;
}

}  // namespace tavrimon::testing
