#include "app/guard/transmit_signal.h"

#include <gtest/gtest.h>

#include "app/guard/signal_request.h"

namespace tavrimon {
namespace {

// Each mode's side of the dial at 7.1 MHz with its usual width.
TEST(TransmitSignalTest, EachModeFillsItsSideOfTheDial) {
  struct Case {
    const char* mode;
    Hertz lowerHz;
    Hertz upperHz;
  };
  const Case cases[] = {
      {"usb", 7'100'000, 7'102'700},
      {"LSB", 7'097'300, 7'100'000},
      {"PktUsb", 7'100'000, 7'102'700},
      {"PKTLSB", 7'097'300, 7'100'000},
      {"CW", 7'099'900, 7'100'100},
      {"CWR", 7'099'900, 7'100'100},
      // The mark at the dial, the space 170 Hz below (RTTY) or above (RTTYR):
      // 500 Hz around their middle.
      {"RTTY", 7'099'665, 7'100'165},
      {"RTTYR", 7'099'835, 7'100'335},
      {"AM", 7'097'000, 7'103'000},
      {"FM", 7'094'000, 7'106'000},
      {"WFM", 7'000'000, 7'200'000},
  };
  for (const Case& c : cases) {
    const SignalMode* mode = findSignalMode(c.mode);
    ASSERT_NE(mode, nullptr) << c.mode;
    const SignalSpan span = signalSpan({mode, 7'100'000, mode->usualWidthHz});
    EXPECT_EQ(span.lowerHz, c.lowerHz) << c.mode;
    EXPECT_EQ(span.upperHz, c.upperHz) << c.mode;
  }
  EXPECT_EQ(findSignalMode("SSB"), nullptr);
  // A span never reaches below 0 Hz.
  EXPECT_EQ(signalSpan({findSignalMode("LSB"), 1'000, 2'700}).lowerHz, 0u);
}

std::string asGiven(std::string_view text) {
  return std::string(text);
}

// A width in any form --at reads, a bare number in hertz; "rig" for the rig's.
TEST(TransmitSignalTest, WidthsAreReadAsFrequenciesWithBareHertz) {
  struct Case {
    const char* width;
    std::optional<Hertz> hz;
  };
  const Case cases[] = {{"2.7k", 2'700},       {"2700", 2'700},     {"500 Hz", 500},
                        {"6 kHz", 6'000},      {"0", std::nullopt}, {"2.7", std::nullopt},
                        {"wide", std::nullopt}};
  for (const Case& c : cases) {
    const SignalRequestParse parse = readSignalRequest("usb", c.width, asGiven);
    EXPECT_EQ(parse.request.has_value(), c.hz.has_value()) << c.width << ": " << parse.problem;
    if (parse.request && c.hz) {
      EXPECT_EQ(parse.request->widthHz, c.hz) << c.width;
    }
  }
  const SignalRequestParse rig = readSignalRequest("cw", "RIG", asGiven);
  ASSERT_TRUE(rig.request);
  EXPECT_TRUE(rig.request->rigWidth);
  EXPECT_EQ(signalAt(*rig.request, 7'010'000, "USB", 500)->widthHz, 500u);
  EXPECT_EQ(signalAt(*rig.request, 7'010'000, "USB", 0)->widthHz, 200u);  // no passband: the usual
  // The rig's mode where none is asked; none where the rig gives none the guard knows.
  const SignalRequestParse rigMode = readSignalRequest("rig", "", asGiven);
  ASSERT_TRUE(rigMode.request);
  EXPECT_EQ(signalAt(*rigMode.request, 7'010'000, "lsb", 2'400)->mode, findSignalMode("LSB"));
  EXPECT_EQ(signalAt(*rigMode.request, 7'010'000, "lsb", 2'400)->widthHz, 2'700u);
  EXPECT_FALSE(signalAt(*rigMode.request, 7'010'000, "", 0));
  EXPECT_FALSE(signalAt(*rigMode.request, 7'010'000, "PKTRTTY", 0));
  EXPECT_EQ(readSignalRequest("morse", "", asGiven).problem,
            "no mode is named \"morse\"; give one of " + signalModeNames());
}

// A line of input: the frequency (with a unit of its own), the mode, the width.
TEST(TransmitSignalTest, InputLinesSplitIntoFrequencyModeAndWidth) {
  struct Case {
    const char* line;
    const char* frequency;
    const char* mode;
    const char* width;
  };
  const Case cases[] = {
      {"14074000\n", "14074000", "", ""},
      {" 14074 kHz USB 2.7 kHz \r\n", "14074 kHz", "USB", "2.7 kHz"},
      {"7.0015\tLSB", "7.0015", "LSB", ""},
      {"\n", "", "", ""},
  };
  for (const Case& c : cases) {
    const SignalLine split = splitSignalLine(c.line);
    EXPECT_EQ(split.frequency, c.frequency) << c.line;
    EXPECT_EQ(split.mode, c.mode) << c.line;
    EXPECT_EQ(split.width, c.width) << c.line;
  }
}

}  // namespace
}  // namespace tavrimon
