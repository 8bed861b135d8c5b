#include "app/follow/rig_requests.h"

#include <gtest/gtest.h>

#include <utility>

namespace tavrimon {
namespace {

TEST(RigRequestsTest, TheFrequencyRequestNamesTheVfoOnlyForAServerInVfoMode) {
  EXPECT_EQ(frequencyRequest(false), "+f\n");
  EXPECT_EQ(frequencyRequest(true), "+f currVFO\n");
}

TEST(RigRequestsTest, ReadsVfoModeFromTheAnswerToChkVfo) {
  const std::pair<const char*, bool> cases[] = {
      {"1", true},         {"0", false},         {"CHKVFO 1", true},  {"CHKVFO 0", false},
      {"ChkVFO: 1", true}, {"ChkVFO: 0", false}, {"RPRT -11", false}, {"", false},
      {"11", false},       {"1 ", false},
  };
  for (const auto& [answer, vfoMode] : cases) EXPECT_EQ(saysVfoMode(answer), vfoMode) << answer;
}

}  // namespace
}  // namespace tavrimon
