// Compiled into each executable that runs the built program, with its path.
#include "tests/support/program_under_test.h"

namespace tavrimon::testing {

const char* programUnderTest() {
  return TAVRIMON_BINARY;
}

}  // namespace tavrimon::testing
