/*
 * Pins the exact request text built for each question and reply form, and how the answer to the
 * VFO-mode question is read back, as plain string comparisons without a link or session.
 */
#include "app/follow/rig_requests.h"

#include <gtest/gtest.h>

#include <utility>

namespace tavrimon {
namespace {

TEST(RigRequestsTest, EachQuestionInEachFormNamingTheVfoOnlyForAServerInVfoMode) {
  EXPECT_EQ(rigRequest(RigQuestion::CheckVfo, RigDialect::Extended, false), "\\chk_vfo\n");
  EXPECT_EQ(rigRequest(RigQuestion::Frequency, RigDialect::Extended, false), "+f\n");
  EXPECT_EQ(rigRequest(RigQuestion::Frequency, RigDialect::Extended, true), "+f currVFO\n");
  EXPECT_EQ(rigRequest(RigQuestion::Mode, RigDialect::Extended, false), "+m\n");
  EXPECT_EQ(rigRequest(RigQuestion::Mode, RigDialect::Extended, true), "+m currVFO\n");
  EXPECT_EQ(rigRequest(RigQuestion::Frequency, RigDialect::Plain, false), "f\n");
  // The plain form leaves out the VFO name even when the last argument is true.
  EXPECT_EQ(rigRequest(RigQuestion::Mode, RigDialect::Plain, true), "m\n");
}

TEST(RigRequestsTest, ReadsVfoModeFromTheAnswerToChkVfo) {
  // Error replies and an empty answer count as no VFO mode, and "11" and "1 " show that a leading
  // 1 is not enough.
  const std::pair<const char*, bool> cases[] = {
      {"1", true},         {"0", false},         {"CHKVFO 1", true},  {"CHKVFO 0", false},
      {"ChkVFO: 1", true}, {"ChkVFO: 0", false}, {"RPRT -11", false}, {"", false},
      {"11", false},       {"1 ", false},
  };
  for (const auto& [answer, vfoMode] : cases) EXPECT_EQ(saysVfoMode(answer), vfoMode) << answer;
}

}  // namespace
}  // namespace tavrimon
