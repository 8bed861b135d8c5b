// The path of the program a test executable runs: each executable that runs
// it is built with its own (see tavrimon_runs_program in this directory's
// CMakeLists.txt), so that the compiled support library needs none.
#pragma once

namespace tavrimon::testing {

const char* programUnderTest();

}  // namespace tavrimon::testing
