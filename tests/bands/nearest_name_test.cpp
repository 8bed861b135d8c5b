#include "bands/nearest_name.h"

#include <gtest/gtest.h>

#include <array>

namespace tavrimon {
namespace {

constexpr std::array<std::string_view, 4> kNames = {"--list", "--at", "--plan", "--print"};

TEST(NearestNameTest, TheNameWithinTwoEditsOrNone) {
  const std::pair<std::string_view, std::optional<std::string_view>> cases[] = {
      {"--lsit", "--list"},      // two letters swapped: two edits
      {"--lis", "--list"},       // one left out
      {"--listt", "--list"},     // one too many
      {"-list", "--list"},       // a dash short
      {"--plna", "--plan"},      // nearer --plan than --print
      {"--prnt", "--print"},     // one left out
      {"--a", "--at"},           // one left out
      {"--lxyz", std::nullopt},  // three edits from every name
      {"--frequency", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [typed, nearest] : cases) {
    SCOPED_TRACE(std::string(typed));
    EXPECT_EQ(nearestName(typed, kNames), nearest);
  }
}

TEST(NearestNameTest, OfTwoAsNearTheFirstAndNoneFromNoNames) {
  constexpr std::array<std::string_view, 2> equals = {"upper", "lower"};
  EXPECT_EQ(nearestName("ower", equals), "lower");
  EXPECT_EQ(nearestName("xpper", equals), "upper");
  EXPECT_EQ(nearestName("uwer", equals), "upper");  // two from each: the first
  EXPECT_EQ(nearestName("list", std::span<const std::string_view>{}), std::nullopt);
}

}  // namespace
}  // namespace tavrimon
