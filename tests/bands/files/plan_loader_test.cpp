#include "bands/files/plan_loader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "bands/files/plan_bytes.h"

namespace tavrimon::plans {
namespace {

constexpr std::string_view kPlan =
    "title = \"t\"\n"
    "[[band]]\n"
    "name = \"40 m\"\n"
    "lower = \"7 MHz\"\n"
    "upper = \"7.2 MHz\"\n"
    "[[band.segment]]\n"
    "lower = \"7 MHz\"\n"
    "upper = \"7.1 MHz\"\n";

std::string withCrLf(std::string_view text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

TEST(PlanLoaderTest, ReadsByFormatChecksThePlanAndSaysWhereItCameFrom) {
  const PlanLoad load = loadPlanFile("/home/me/plans/forty.toml", kPlan);
  ASSERT_TRUE(load.reading.plan);
  ASSERT_NE(load.format, nullptr);
  EXPECT_EQ(load.format->name, "tavrimon");
  EXPECT_EQ(load.reading.plan->id, "forty");
  EXPECT_EQ(load.reading.plan->origin.file, "/home/me/plans/forty.toml");
  EXPECT_EQ(load.reading.plan->origin.format, "tavrimon");
  EXPECT_FALSE(load.reading.plan->origin.builtIn());
  // The shared checks ran: the stretch no segment covers is a warning, and
  // a warning keeps the plan.
  ASSERT_EQ(load.reading.messages.size(), 1u);
  EXPECT_EQ(planMessageText("forty.toml", load.reading.messages[0]),
            "forty.toml:2:1: warning: band \"40 m\" has no segment from 7.1 - 7.2 MHz");
}

TEST(PlanLoaderTest, AByteOrderMarkAndCrLfChangeNothing) {
  const PlanLoad plain = loadPlanFile("p", kPlan);
  const PlanLoad marked = loadPlanFile("p", "\xEF\xBB\xBF" + withCrLf(kPlan));
  ASSERT_TRUE(plain.reading.plan);
  ASSERT_TRUE(marked.reading.plan);
  EXPECT_EQ(marked.reading.messages, plain.reading.messages);
  EXPECT_EQ(marked.reading.plan->bands[0].segments[0].source.line, 6u);
  EXPECT_EQ(marked.reading.plan->bands[0].segments[0].upperHz, 7'100'000u);
}

TEST(PlanLoaderTest, AnErrorOfTheSharedChecksRefusesThePlan) {
  const PlanLoad load = loadPlanFile("p.toml", std::string(kPlan) +
                                                   "[[band.segment]]\n"
                                                   "lower = \"7.1 MHz\"\n"
                                                   "upper = \"7.3 MHz\"\n");
  EXPECT_FALSE(load.reading.plan);
  ASSERT_TRUE(load.reading.hasErrors());
  EXPECT_EQ(planMessageText("p.toml", load.reading.messages.front()),
            "p.toml:9:1: segment 7.1 - 7.3 MHz is outside its band \"40 m\" (7 - 7.2 MHz)");
}

std::string randomBytes(std::size_t count) {
  std::mt19937 random(19);
  std::string bytes;
  for (std::size_t i = 0; i < count; ++i) bytes += static_cast<char>(random() & 0xFF);
  return bytes;
}

TEST(PlanLoaderTest, RefusesEveryBadFileWithAMessageNamingTheLine) {
  const struct {
    std::string name;
    std::string fileName;
    std::string bytes;
    std::string shown;  // the first message as shown, or its start
  } cases[] = {
      {"over 16 MiB", "big.toml", std::string(kPlanFileByteLimit + 1, '#'),
       "big.toml: the file is over 16 MiB"},
      {"a line over 64 KiB", "long.toml", "title = \"t\"\n# " + std::string(70'000, 'x'),
       "long.toml:2: a line over 64 KiB"},
      {"NUL", "nul.toml", std::string("title = \"t\0\"", 12), "nul.toml:1:11: a NUL byte"},
      {"invalid UTF-8", "latin1.toml", "title = \"caf\xE9\"", "latin1.toml:1:13: invalid UTF-8"},
      {"truncated", "cut.toml", std::string(kPlan.substr(0, 45)), "cut.toml:4:"},
      {"random bytes", "random.toml", randomBytes(4096), "random.toml:1:"},
      {"a number past 2^64", "huge.toml",
       std::string(kPlan) + "[[band.frequency]]\nat = 18446744073709551616\n", "huge.toml:10:"},
      {"a negative number", "minus.toml", std::string(kPlan) + "[[band.frequency]]\nat = -1\n",
       "minus.toml:10:6: 'at' is negative"},
      {"no format fits", "notes.txt", "just some words\n",
       "notes.txt: fits none of the plan formats tried: tavrimon TOML"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PlanLoad load = loadPlanFile(c.fileName, c.bytes);
    EXPECT_FALSE(load.reading.plan);
    ASSERT_TRUE(load.reading.hasErrors());
    const std::string shown = planMessageText(c.fileName, load.reading.messages.front());
    EXPECT_EQ(shown.rfind(c.shown, 0), 0u) << shown;
  }
}

}  // namespace
}  // namespace tavrimon::plans
