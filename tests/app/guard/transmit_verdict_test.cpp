#include "app/guard/transmit_verdict.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/answers/verdict_text.h"
#include "bands/files/plan_loader.h"
#include "bands/plan_data.h"
#include "bands/plan_uses.h"

namespace tavrimon {
namespace {

// The example plan in the shape of the current Region 1 HF plan: 200 / 500 /
// 2700 Hz segments with licence classes "full" and "novice".
const plans::Plan& outlinePlan() {
  static const plans::Plan plan = [] {
    const std::string path =
        std::string(TAVRIMON_SOURCE_DIR) + "/app/examples/region1-hf-outline.toml";
    std::ifstream file(path);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return *plans::loadPlanFile(path, bytes.str()).reading.plan;
  }();
  return plan;
}

struct Case {
  const char* what;
  bool builtIn;  // the built-in plans, else the outline plan file
  const char* mode;
  Hertz dialHz;
  Hertz widthHz;  // 0: the mode's usual width
  const char* licence;
  // The findings as "kind edge distance", edge 0 where none is named.
  std::vector<std::string> findings;
};

std::vector<std::string> findingsOf(const TransmitVerdict& verdict) {
  std::vector<std::string> said;
  for (const Finding& finding : verdict.findings) {
    said.push_back(std::string(findingKindName(finding.kind)) + " " +
                   std::to_string(finding.edgeHz.value_or(0)) + " " +
                   std::to_string(finding.distanceHz));
  }
  return said;
}

TransmitVerdict judged(const Case& c) {
  const SignalMode* mode = findSignalMode(c.mode);
  const TransmitSignal signal{mode, c.dialHz, c.widthHz == 0 ? mode->usualWidthHz : c.widthHz};
  if (c.builtIn) return judgeSignal(plans::allPlans(), signal, c.licence);
  return judgeSignal(std::span(&outlinePlan(), 1), signal, c.licence);
}

// Each finding at its edges, a hertz either side. The CW segment 7000 -
// 7040 kHz lists CW only and allows 200 Hz.
const std::vector<Case> kCases = {
    // Out of band and near the edge, LSB at the 40 m band's lower edge 7000 kHz:
    // the span reaches 2.7 kHz below the dial.
    {"LSB 1 Hz below the band",
     false,
     "LSB",
     7'002'699,
     0,
     "",
     {"out_of_band 7000000 1", "too_wide 0 2500", "mode_not_listed 7000000 2699"}},
    {"LSB at the band edge",
     false,
     "LSB",
     7'002'700,
     0,
     "",
     {"too_wide 0 2500", "mode_not_listed 7000000 0", "near_band_edge 7000000 0"}},
    {"the issue's LSB 7.0015",
     false,
     "LSB",
     7'001'500,
     0,
     "",
     {"out_of_band 7000000 1200", "too_wide 0 2500", "mode_not_listed 7000000 1500"}},
    // Near the band edge: 3 kHz inside the lower edge is still near, 3001 Hz is not.
    {"CW 3 kHz inside", false, "CW", 7'003'100, 0, "", {"near_band_edge 7000000 3000"}},
    {"CW 3001 Hz inside", false, "CW", 7'003'101, 0, "", {}},
    {"CW 1 Hz inside the top", false, "CW", 7'199'899, 0, "", {"near_band_edge 7200000 1"}},
    {"USB 1 Hz over the top", false, "USB", 7'197'301, 0, "", {"out_of_band 7200000 1"}},
    // A segment edge: CW (200 Hz, centred) at 7040 kHz's CW / narrow data edge.
    {"CW 1 Hz short of the edge", false, "CW", 7'039'899, 0, "", {}},
    {"CW at the edge", false, "CW", 7'039'900, 0, "", {}},
    {"CW 1 Hz over the edge", false, "CW", 7'039'901, 0, "", {"across_segment 7040000 1"}},
    // Too wide: 500 Hz allowed in the narrow data segment.
    {"RTTY 500 Hz", false, "RTTY", 7'043'000, 0, "", {}},
    {"RTTY 501 Hz", false, "RTTY", 7'043'000, 501, "", {"too_wide 0 1"}},
    // Mode not listed: phone in the narrow data segment, data in all modes.
    {"PKTUSB in all modes", false, "PKTUSB", 7'070'000, 0, "", {}},
    {"USB in narrow data", false, "USB", 7'043'000, 500, "", {"mode_not_listed 7040000 3000"}},
    // At the edge from narrow data (CW, data) to all modes at 7050 kHz: USB
    // 500 Hz wide ends there, 1 Hz short of it, or 1 Hz across.
    {"USB ends 1 Hz short of all modes",
     false,
     "USB",
     7'049'499,
     500,
     "",
     {"mode_not_listed 7050000 1"}},
    {"USB ends at all modes", false, "USB", 7'049'500, 500, "", {"mode_not_listed 7050000 0"}},
    {"USB starts at all modes", false, "USB", 7'050'000, 500, "", {}},
    {"USB 1 Hz into all modes",
     false,
     "USB",
     7'049'501,
     500,
     "",
     {"across_segment 7050000 1", "mode_not_listed 7050000 499"}},
    // Licence: novices have 7040 - 7047 kHz but not 7047 - 7050 kHz.
    {"novice 1 Hz short", false, "CW", 7'046'899, 0, "novice", {}},
    {"novice at the edge", false, "CW", 7'046'900, 0, "novice", {}},
    {"novice 1 Hz over",
     false,
     "CW",
     7'046'901,
     0,
     "NOVICE",
     {"outside_licence 7047000 1", "across_segment 7047000 1"}},
    {"full class there", false, "CW", 7'046'901, 0, "full", {"across_segment 7047000 1"}},
    // The built-in plans: no bandwidths, modes from the uses table.
    {"built-in: SSB in the CW segment",
     true,
     "USB",
     14'020'000,
     0,
     "",
     {"mode_not_listed 14000000 20000", "mode_not_listed 14000000 20000"}},
    {"built-in: FT8 in Digimode, CW", true, "PKTUSB", 14'074'000, 0, "", {}},
    {"built-in: out above 14350 kHz", true, "USB", 14'348'000, 0, "", {"out_of_band 14350000 700"}},
    {"built-in: wholly outside", true, "USB", 14'360'000, 0, "", {"out_of_band 14350000 12700"}},
    {"built-in: FM on a 2 m repeater output", true, "FM", 145'650'000, 0, "", {}},
    // Two entries of the 2 m plan hold 145.65 MHz, each said.
    {"built-in: FT8 on a 2 m repeater output",
     true,
     "PKTUSB",
     145'650'000,
     0,
     "",
     {"mode_not_listed 145600000 50000", "mode_not_listed 145600000 50000"}},
};

TEST(TransmitVerdictTest, EachFindingAtItsEdges) {
  for (const Case& c : kCases) EXPECT_EQ(findingsOf(judged(c)), c.findings) << c.what;
}

// The words, in the plan's units, naming the band, the edge and the distance.
TEST(TransmitVerdictTest, FindingsAreSaidWithEdgeAndDistance) {
  const TransmitVerdict verdict = judged({"", false, "LSB", 7'001'500, 0, "", {}});
  EXPECT_EQ(signalText(verdict, OutputCharset::Utf8),
            "LSB 7001.5 kHz, 2.7 kHz: 6998.8 - 7001.5 kHz");
  ASSERT_FALSE(verdict.findings.empty());
  EXPECT_EQ(findingText(verdict, verdict.findings.front(), OutputCharset::Utf8),
            "out of band, 1.2 kHz below the 40 m band's lower edge 7000 kHz");
  EXPECT_TRUE(verdict.faulted());

  const TransmitVerdict across = judged({"", false, "CW", 7'046'901, 0, "novice", {}});
  ASSERT_EQ(across.findings.size(), 2u);
  EXPECT_EQ(findingText(across, across.findings[0], OutputCharset::Utf8),
            "outside your licence, in 7047 - 7050 kHz \"Narrow band modes, digimode, automatic "
            "stations\", 1 Hz above its lower edge 7047 kHz, which gives the classes full");
  EXPECT_EQ(findingText(across, across.findings[1], OutputCharset::Utf8),
            "across a segment edge, 1 Hz past 7047 kHz, the upper edge of 7040 - 7047 kHz "
            "\"Narrow band modes, digimode\", into 7047 - 7050 kHz \"Narrow band modes, "
            "digimode, automatic stations\"");
  EXPECT_EQ(findingWeightName(findingWeight(across.findings[1].kind)), "warning");
}

// A plan without licence classes is named for its message, and its
// segments never fault on a licence.
TEST(TransmitVerdictTest, APlanWithoutClassesIsNamedAndNeverFaultsOnALicence) {
  const TransmitVerdict verdict = judged({"", true, "USB", 14'200'000, 0, "novice", {}});
  EXPECT_FALSE(verdict.faulted());
  ASSERT_EQ(verdict.plansWithoutClasses.size(), 1u);
  EXPECT_EQ(verdict.plansWithoutClasses.front()->id, "hf");
}

// Every use of the built-in plans' segments is in the table of uses.
TEST(TransmitVerdictTest, EveryBuiltInUseIsInTheTable) {
  for (const plans::Plan& plan : plans::allPlans()) {
    for (const plans::Band& band : plan.bands) {
      for (const plans::Segment& segment : band.segments) {
        EXPECT_TRUE(plans::classesOfUse(segment.use) || segment.use == "(blank)") << segment.use;
      }
    }
  }
}

}  // namespace
}  // namespace tavrimon
