// The lines a screen prints, traced back to the table entries they came from:
// a line printed in pieces, equal entries in two tables, text of no table.
#include "bands/table_line.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/steps/screen_steps.h"

namespace tavrimon::plans {
namespace {

// Two tables and a piece of text that belongs to neither. The heading is
// stored once and viewed by both tables, as equal screen literals are.
constexpr char kHeading[] = "  Heading  ";
constexpr std::string_view kFirst[] = {kHeading, "first, two"};
constexpr std::string_view kSecond[] = {"second, one", kHeading};
constexpr std::string_view kLoose = "loose piece";
const NamedTable kTables[] = {
    {"first", TableRole::Title, kFirst},
    {"second", TableRole::Note, kSecond},
};

struct Seen {
  std::string text;
  std::string_view table;  // empty for no table
  std::size_t index;
};

std::vector<Seen> seen(std::span<const Step> steps) {
  const ScreenText screen = screenLines(steps, kTables);
  std::vector<Seen> lines;
  for (const ScreenLine& line : screen.lines) {
    lines.push_back({std::string(line.text), line.table ? line.table->name : "",
                     line.table ? line.source.index : 0});
    if (line.table) {
      EXPECT_EQ(line.source.table, line.table->name);
    }
  }
  return lines;
}

void expectLines(const std::vector<Seen>& actual, const std::vector<Seen>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i].text, expected[i].text) << "line " << i;
    EXPECT_EQ(actual[i].table, expected[i].table) << "line " << i;
    EXPECT_EQ(actual[i].index, expected[i].index) << "line " << i;
  }
}

TEST(ScreenLines, TracesEachLineToItsEntryAndAnEqualEntryToTheFirstTable) {
  const Step steps[] = {
      steps::clear(),
      steps::lines(kSecond),  // its heading is the first table's entry too
      steps::colour(1, 2),   steps::line(kFirst[1]), steps::emptyLine(), steps::line(kLoose),
  };
  expectLines(seen(steps), {
                               {"second, one", "second", 0},
                               {"  Heading  ", "first", 0},
                               {"first, two", "first", 1},
                               {"", "", 0},
                               {"loose piece", "", 0},
                           });
}

TEST(ScreenLines, JoinsALinePrintedInPiecesAndTracesItByItsFirstPiece) {
  const Step steps[] = {
      steps::text(kSecond[0]), steps::colour(3, 0),    steps::text(" + "),
      steps::line(kFirst[1]),  steps::text(kLoose),    steps::line(kSecond[0]),
      steps::line(kSecond[0]), steps::text(kFirst[1]),  // left open at the end
  };
  expectLines(seen(steps), {
                               {"second, one + first, two", "second", 0},
                               {"loose piecesecond, one", "", 0},
                               {"second, one", "second", 0},
                               {"first, two", "first", 1},
                           });
}

TEST(ScreenLines, KeepsTheJoinedTextOfManyLinesApart) {
  // Enough joined lines that their storage grows while earlier lines view it.
  std::vector<Step> steps;
  for (int i = 0; i < 40; ++i) {
    steps.push_back(steps::text(kFirst[1]));
    steps.push_back(steps::line(i % 2 == 0 ? kSecond[0] : kLoose));
  }
  const std::vector<Seen> lines = seen(steps);
  ASSERT_EQ(lines.size(), 40U);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].text, i % 2 == 0 ? "first, twosecond, one" : "first, twoloose piece");
    EXPECT_EQ(lines[i].table, "first");
    EXPECT_EQ(lines[i].index, 1U);
  }
}

}  // namespace
}  // namespace tavrimon::plans
