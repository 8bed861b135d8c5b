// --at with the transmit guard: --mode, --width, --licence, --quiet, --json
// and `--at -`, through runPlanMode.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/plan_modes.h"
#include "tests/app/mode_run.h"

namespace tavrimon {
namespace {

using testing::ModeRun;

// The tests that need licence classes or a band edge name this outline through --plan, because
// without --plan the HF plan gives no classes.
const std::string kOutline =
    std::string(TAVRIMON_SOURCE_DIR) + "/app/examples/region1-hf-outline.toml";

// The mode on the command line "tavrimon ARGUMENTS...", standard input `input`.
ModeRun run(const std::vector<std::string>& arguments, const std::string& input = "") {
  // The temporary file stands in for standard input. The rewind has to come between writing and
  // reading, or the mode would start at the end of the file and find no lines.
  std::FILE* in = std::tmpfile();
  std::fputs(input.c_str(), in);
  std::rewind(in);
  // runMode calls with four arguments, so the lambda carries the fifth, the input stream, in its
  // capture.
  const auto mode = [in](const CommandLine& line, std::FILE* out, std::FILE* err,
                         OutputCharset charset) {
    return runPlanMode(line, out, err, charset, in);
  };
  ModeRun result = testing::runMode(mode, arguments);
  // Closed only after runMode has returned, since the mode reads from it until then; closing also
  // deletes the temporary file.
  std::fclose(in);
  return result;
}

// Works on its own copy and puts the plan in front, so the caller's arguments keep their order
// behind it.
std::vector<std::string> withOutline(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"--plan", kOutline});
  return arguments;
}

// Status 3 when a signal is out of band or outside the licence, whatever else
// is asked with it; warnings and notes leave 0; 1 and 2 keep their meanings.
TEST(GuardModesTest, StatusThreeForAFaultAndTheOthersKeepTheirMeanings) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
  };
  // LSB lies below its frequency: 7001.5 - 2.7 = 6998.8 kHz falls under the 7000 kHz edge and
  // gives 3, while 7002.7 - 2.7 = 7000 kHz just touches it and gives 0. The 500 Hz CW signal on
  // 7.0469 appears with and without --licence novice, so its 3 comes from the licence alone. A
  // frequency in no plan gives 1 when only looked up, but 3 once a mode makes it a signal.
  const Case cases[] = {
      {withOutline({"--at", "7.0015", "--mode", "LSB"}), 3},
      {withOutline({"--at", "7.0027", "--mode", "lsb"}), 0},  // at the edge: a note
      {withOutline({"--at", "7.046", "--mode", "CW", "--licence", "novice"}), 0},
      {withOutline(
           {"--at", "7.0469", "--mode", "CW", "--width", "500", "Hz", "--licence", "novice"}),
       3},
      {withOutline({"--at", "7.0469", "--mode", "CW", "--width", "500", "Hz"}), 0},
      {withOutline({"--at", "14.074", "7.3", "--mode", "USB"}), 3},  // in no plan: out of band
      {{"--at", "14.074", "7.3"}, 1},
      {{"--at", "14.020", "--mode", "USB"}, 0},  // a warning only
      {{"--at", "14.074", "--mode", "SSB"}, 2},  // no such mode
      {{"--at", "14.074", "--mode", "USB", "--width", "0"}, 2},
      {{"--at", "14.074", "--mode", "USB", "--width", "rig"}, 2},
      {{"--at", "14.074", "--width", "2.7k"}, 2},  // a width without a mode
  };
  for (const Case& c : cases) {
    const ModeRun result = run(c.arguments);
    std::string line;
    // The joined arguments name the failing case, since the loop shares its expectations.
    for (const std::string& a : c.arguments) line += a + " ";
    EXPECT_EQ(result.status, c.status) << line << result.err;
    // Misuse has to be found before anything is answered, so no partial answer may appear; the
    // other statuses do come with output.
    if (c.status == 2) {
      EXPECT_EQ(result.out, "") << line;
    }
  }
}

TEST(GuardModesTest, TheAnswerGainsTheSignalAndTheVerdict) {
  const ModeRun result = run(withOutline({"--at", "7.0015", "--mode", "LSB"}));
  // Searched as one piece, so the order is checked too: signal, then fault, then warning. The
  // fault's distance is 7000 - 6998.8 = 1.2 kHz.
  EXPECT_NE(result.out.find("\n  signal: LSB 7001.5 kHz, 2.7 kHz: 6998.8 - 7001.5 kHz\n"
                            "  fault: out of band, 1.2 kHz below the 40 m band's lower edge "
                            "7000 kHz\n  warning: wider than the segment allows, 2.7 kHz"),
            std::string::npos)
      << result.out;
  EXPECT_NE(run({"--at", "14.074", "--mode", "PKTUSB"}).out.find("\n  verdict: no finding\n"),
            std::string::npos);
}

TEST(GuardModesTest, JsonGivesEachFrequencyItsSignalAndFindings) {
  const ModeRun result = run(withOutline({"--at", "7.0015", "--mode", "LSB", "--json"}));
  const nlohmann::json document = nlohmann::json::parse(result.out);
  const nlohmann::json& answer = document["frequencies"][0];
  // Compared as parsed values, so key order and spacing don't matter. The edges are whole hertz:
  // 7001500 - 2700 = 6998800.
  EXPECT_EQ(answer["signal"], nlohmann::json::parse(R"({"mode": "LSB", "width_hz": 2700,
      "lower_hz": 6998800, "upper_hz": 7001500})"));
  const nlohmann::json& first = answer["findings"][0];
  EXPECT_EQ(first["kind"], "out_of_band");
  EXPECT_EQ(first["text"], "out of band, 1.2 kHz below the 40 m band's lower edge 7000 kHz");
  EXPECT_EQ(first["edge_hz"], 7'000'000);
  EXPECT_EQ(first["distance_hz"], 1'200);
  EXPECT_EQ(answer["findings"][1]["kind"], "too_wide");
  // Being too wide is measured against no band edge, so the key holds null.
  EXPECT_TRUE(answer["findings"][1]["edge_hz"].is_null());
  // Without --mode there is no signal.
  EXPECT_FALSE(
      nlohmann::json::parse(run({"--at", "7.0015", "--json"}).out)["frequencies"][0].contains(
          "signal"));
}

TEST(GuardModesTest, QuietPrintsNothingAndOnlySetsTheStatus) {
  const ModeRun fault = run(withOutline({"--at", "7.0015", "--mode", "LSB", "--quiet"}));
  EXPECT_EQ(fault.status, 3);
  EXPECT_EQ(fault.out, "");
  EXPECT_EQ(fault.err, "");
  // Without --quiet, --licence A on this plan draws a notice on standard error, as the next test
  // shows; here that notice must be silent as well.
  const ModeRun clear = run({"--at", "14.074", "--mode", "PKTUSB", "--quiet", "--licence", "A"});
  EXPECT_EQ(clear.status, 0);
  EXPECT_EQ(clear.out + clear.err, "");
}

TEST(GuardModesTest, APlanWithoutClassesIsSaidOnce) {
  // Both frequencies lie in the HF plan. Comparing the whole of standard error proves that the
  // notice comes once and not once for each frequency.
  const ModeRun result = run({"--at", "14.074", "14.2", "--mode", "USB", "--licence", "A"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(
      result.err,
      "tavrimon: the HF plan gives no licence classes: --licence is not checked against it\n");
}

// `--at -`: a frequency a line, with its own mode and width or the command
// line's; a line that is no frequency is said with its number and passed over.
TEST(GuardModesTest, StandardInputIsAnsweredLineByLine) {
  const ModeRun result = run(withOutline({"--at", "-", "--mode", "CW"}),
                             "7.0015 LSB\n\n7010 kHz\n7.046 cw 500 Hz\nnonsense\n14.2 USB\n");
  // The first line alone would give 3, so an unreadable line outranks a fault.
  EXPECT_EQ(result.status, 2) << result.err;
  EXPECT_TRUE(
      result.err.starts_with("tavrimon: standard input line 5: \"nonsense\" is no frequency ("))
      << result.err;
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1);
  EXPECT_NE(result.out.find("signal: LSB 7001.5 kHz"), std::string::npos);
  EXPECT_NE(result.out.find("signal: CW 7010 kHz, 200 Hz"), std::string::npos);
  EXPECT_NE(result.out.find("signal: CW 7046 kHz, 500 Hz"), std::string::npos);
  // This is the line after the unreadable one, so reading went on past it.
  EXPECT_NE(result.out.find("signal: USB 14200 kHz, 2.7 kHz"), std::string::npos);

  EXPECT_EQ(run(withOutline({"--at", "-"}), "7.0015 LSB\n7.1 USB\n").status, 3);
  // 7.12 has no mode from either place, so it is answered without a signal and the status stays 0.
  EXPECT_EQ(run(withOutline({"--at", "-"}), "7.1 USB\n7.12\n").status, 0);
  const ModeRun json = run({"--at", "-", "--json"}, "14.074 PKTUSB\n14.2 USB\n");
  EXPECT_EQ(nlohmann::json::parse(json.out)["frequencies"].size(), 2u);
  // Empty input still has to give a complete JSON document, with an empty list.
  EXPECT_EQ(run({"--at", "-", "--json"}, "").out, "{\n  \"frequencies\": []\n}\n");
}

TEST(GuardModesTest, AnOverlongInputLineIsSaidAndPassedOver) {
  // The 5000 bytes count as one line: the exact message below would not match if the rest were
  // taken for further lines. The next line is still answered.
  const ModeRun result = run({"--at", "-"}, std::string(5000, '7') + "\n14.074\n");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "tavrimon: standard input line 1 is over 1024 bytes; passed over\n");
  EXPECT_NE(result.out.find("14074 kHz"), std::string::npos);
}

}  // namespace
}  // namespace tavrimon
