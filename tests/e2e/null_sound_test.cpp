// The program on sound devices that take samples faster than they play them
// (ALSA's null device, and the same through the plug layer): the closing
// tune still keeps its time, so Q to exit takes the tune's length.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/support/pty_program.h"

namespace tavrimon {
namespace {

using namespace std::chrono_literals;
using testing::PtyOptions;
using testing::PtyProgram;

TEST(NullSoundTest, QToExitTakesTheClosingTunesLengthOnADeviceThatNeverBlocks) {
  for (const char* device : {"null", "plug:null"}) {
    SCOPED_TRACE(device);
    PtyOptions options;
    options.environment = {{"TAVRIMON_SOUND", device}};
    PtyProgram program(options);
    ASSERT_TRUE(program.waitForText(9, "Tavrimon v1.1"));
    program.settle(1000ms);  // the menu tone sounds and ends
    const auto typed = PtyProgram::Clock::now();
    program.type("q");
    const auto status = program.waitExit(10s);
    const auto took = PtyProgram::Clock::now() - typed;
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    // The closing tune lasts 2979.71 ms; waitExit looks every 20 ms and
    // settles 50 ms once the program has ended.
    const double ms = std::chrono::duration<double, std::milli>(took).count();
    EXPECT_GE(ms, 2900.0);
    EXPECT_LE(ms, 4500.0);
  }
}

}  // namespace
}  // namespace tavrimon
