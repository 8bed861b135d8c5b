// --follow's line writer with the transmit guard, fed readings directly.
#include "app/follow/follow_lines.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace tavrimon {
namespace {

class RecordingOutput final : public FollowOutput {
 public:
  bool line(const std::string& text) override {
    lines.push_back(text);
    return true;
  }
  void message(const std::string& text) override { messages.push_back(text); }
  void cue(FollowCue cue) override { cues.push_back(cue); }

  std::vector<std::string> lines;
  std::vector<std::string> messages;
  std::vector<FollowCue> cues;
};

FollowSettings guarded(std::string mode, std::string licence = "", bool json = false) {
  std::string problem;
  FollowSettings settings{"127.0.0.1:4532", json, OutputCharset::Utf8};
  settings.guard = rigGuardSettings(mode, "", licence, problem);
  EXPECT_EQ(problem, "");
  return settings;
}

RigReading lsbAt(Hertz hz) {
  return {hz, RigMode{"LSB", 2'400}};
}

// A line when the verdict says something else, not when only a distance
// moved; the fault's cue once, as the fault begins, in place of the segment's.
TEST(FollowLinesTest, ALineWhenTheVerdictChangesAndTheFaultCueAsAFaultBegins) {
  RecordingOutput output;
  FollowLines lines(output, guarded("rig"));
  for (const Hertz hz :
       std::vector<Hertz>{7'010'000, 7'010'100, 7'000'500, 7'000'400, 7'003'000, 7'000'500})
    lines.reading(lsbAt(hz));
  ASSERT_EQ(output.lines.size(), 4u);
  EXPECT_NE(output.lines[1].find("fault: out of band"), std::string::npos) << output.lines[1];
  EXPECT_EQ(output.lines[2].find("fault:"), std::string::npos) << output.lines[2];
  EXPECT_NE(output.lines[3].find("fault: out of band"), std::string::npos) << output.lines[3];
  EXPECT_EQ(output.cues, (std::vector<FollowCue>{FollowCue::Fault, FollowCue::Fault}));
  EXPECT_TRUE(output.messages.empty());
}

// Without a mode the guard knows (the rig gives none), the line is the
// plain one; --mode over it judges.
TEST(FollowLinesTest, ARigWithoutAModeIsJudgedOnlyWithModeGiven) {
  RecordingOutput output;
  FollowLines lines(output, guarded("rig"));
  lines.reading({7'000'500, std::nullopt});
  ASSERT_EQ(output.lines.size(), 1u);
  EXPECT_EQ(output.lines[0].find("signal:"), std::string::npos);

  RecordingOutput given;
  FollowLines withMode(given, guarded("LSB"));
  withMode.reading({7'000'500, std::nullopt});
  ASSERT_EQ(given.lines.size(), 1u);
  EXPECT_NE(given.lines[0].find("; signal: LSB 7000.5 kHz, 2.7 kHz"), std::string::npos);
}

TEST(FollowLinesTest, JsonLinesGainTheSignalAndFindingsAndAPlanWithoutClassesIsSaidOnce) {
  RecordingOutput output;
  FollowLines lines(output, guarded("rig", "full", true));
  lines.reading(lsbAt(7'000'500));
  lines.reading(lsbAt(7'010'000));
  ASSERT_EQ(output.lines.size(), 2u);
  const nlohmann::json line = nlohmann::json::parse(output.lines[0]);
  EXPECT_EQ(line["signal"]["lower_hz"], 6'997'800);
  EXPECT_EQ(line["findings"][0]["kind"], "out_of_band");
  EXPECT_EQ(line["mode"], "LSB");
  EXPECT_EQ(line["passband_hz"], 2'400);
  EXPECT_EQ(output.messages,
            (std::vector<std::string>{"the HF plan gives no licence classes: --licence is not "
                                      "checked against it"}));
}

}  // namespace
}  // namespace tavrimon
