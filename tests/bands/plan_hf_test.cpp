// The HF band plan screen, run on the console model: every page as the user
// sees it at each wait, the colours, typed-ahead keys, and the layout rules
// of the table rows.
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bands/band_plans.h"
#include "tests/support/band_checks.h"
#include "tests/support/test_console.h"

namespace tavrimon::testing {
namespace {

constexpr Attribute kTitle = 0x5F;    // 15 on 5
constexpr Attribute kHeading = 0x79;  // 9 on 15, shown on light grey
constexpr Attribute kTable = 0x0A;    // 10 on 0
constexpr Attribute kNotes = 0x0B;    // 11 on 0

// The published plan's lines as the screen must show them; entry n is table line n.
constexpr QuotedLine kQuoted[] = {
    // Title and column heads.
    {58, " I A R U    R E G I O N    1    H F    B A N D    P L A N "},
    {50, "       (as adopted at the 1996 General Conference)"},
    {58, "──────────────────────────────────────────────────────────"},
    {57, " FREQUENCY SEGMENT      T Y P E    O F    E M I S S I O N"},
    {12, "       (KHZ)"},
    // 1.8 MHz.
    {15, " 1.8  MHz Band "},
    {27, " 1810  -  1838           CW"},
    {51, " 1838  -  1840           Digimode except packet, CW"},
    {58, " 1840  -  1842           Digimode except packet, Phone, CW"},
    {34, " 1842  -  2000           Phone, CW"},
    // 3.5 MHz.
    {15, " 3.5  MHz Band "},
    {47, " 3500  -  3510           Intercontinental DX CW"},
    {57, " 3500  -  3560           CW, Contest preferred segment CW"},
    {27, " 3560  -  3580           CW"},
    {37, " 3580  -  3590           Digimode, CW"},
    {56, " 3590  -  3600           Digimode (Packet preferred), CW"},
    {44, " 3600  -  3620           Phone, Digimode, CW"},
    {67, " 3600  -  3650           Phone, Contest preferred segment Phone, CW"},
    {34, " 3650  -  3775           Phone, CW"},
    {67, " 3700  -  3800           Phone, Contest preferred segment phone, CW"},
    {46, " 3730  -  3740           SSTV & FAX, Phone, CW"},
    {54, " 3775  -  3800           Intercontinental DX Phone, CW"},
    // 7 MHz.
    {15, " 7    MHz Band "},
    {27, " 7000  -  7035           CW"},
    {62, " 7035  -  7040           Digimode except packet, SSTV, FAX, CW"},
    {69, " 7040  -  7045           Digimode except packet, SSTV, FAX, Phone, CW"},
    {34, " 7045  -  7100           Phone, CW"},
    // 10 MHz.
    {15, " 10   MHz Band "},
    {27, " 10100 - 10140           CW"},
    {51, " 10140 - 10150           Digimode except packet, CW"},
    // 14 MHz.
    {15, " 14   MHz Band "},
    {27, " 14000 - 14070           CW"},
    {57, " 14000 - 14060           CW, Contest preferred segment CW"},
    {37, " 14070 - 14089           Digimode, CW"},
    {70, " 14089 - 14099           Digimode (non-automatic packet preferred), CW"},
    {29, " 14099 - 14101           IBP "},
    {74, " 14101 - 14112           Digimode (store and forward preferred), Phone, CW"},
    {34, " 14112 - 14125           Phone, CW"},
    {67, " 14125 - 14300           Phone, Contest preferred segment Phone, CW"},
    {53, " 14230                   Calling frequency SSTV & FAX"},
    {34, " 14300 - 14350           Phone, CW"},
    // 18 MHz.
    {15, " 18   MHz Band "},
    {27, " 18068 - 18100           CW"},
    {37, " 18100 - 18109           Digimode, CW"},
    {28, " 18109 - 18111           IBP"},
    {34, " 18111 - 18168           Phone, CW"},
    // 21 MHz.
    {15, " 21   MHz Band "},
    {27, " 21000 - 21080           CW"},
    {37, " 21080 - 21100           Digimode, CW"},
    {56, " 21100 - 21120           Digimode (packet preferred), CW"},
    {27, " 21120 - 21149           CW"},
    {28, " 21149 - 21151           IBP"},
    {34, " 21151 - 21450           Phone, CW"},
    {53, " 21340                   Calling frequency SSTV & FAX"},
    // 24 MHz.
    {15, " 24   MHz Band "},
    {27, " 24890 - 24920           CW"},
    {37, " 24920 - 24929           Digimode, CW"},
    {28, " 24921 - 24931           IBP"},
    {34, " 24931 - 24990           Phone, CW"},
    // 28 MHz.
    {15, " 28   MHz Band "},
    {27, " 28000 - 28050           CW"},
    {37, " 28050 - 28120           Digimode, CW"},
    {56, " 28120 - 28150           Digimode (packet preferred), CW"},
    {27, " 28150 - 28190           CW"},
    {49, " 28190 - 28199           Regional time shared IBP"},
    {51, " 28199 - 28201           World wide time shared IBP"},
    {44, " 28201 - 28225           Continuous-duty IBP"},
    {34, " 28225 - 29200           Phone, CW"},
    {53, " 28680                   Calling frequency SSTV & FAX"},
    {58, " 29200 - 29300           Digimode (NBFM packet), Phone, CW"},
    {44, " 29300 - 29510           Satellite down-link"},
    {34, " 29510 - 29700           Phone, CW"},
    // Notes title and the two pieces of the expression row, and the row after it.
    {11, " N O T E S "},
    {15, "The expression "},
    {48, " includes all modes of this form of transmission"},
    {45, "(RTTY, Amtor, Pactor, Packet, etc)           "},
};

struct NoteBlock {
  std::string_view heading;  // empty for a block without one
  int lines;
};

// The note blocks in order: each one's heading and its number of text lines.
constexpr NoteBlock kNoteBlocks[] = {
    {"", 2},
    {"", 1},
    {"1.8 MHz band ** ", 7},
    {"3.5 MHz band **", 4},
    {"7 MHz band **", 5},
    {"10 MHz band **", 9},
    {"14 MHz band **", 4},
    {"SSTV/FAX **", 4},
    {"SATELLITE frequencies **", 3},
    {"EXPERIMENTATION with NBFM Packet Radio on 29 MHz Band **", 3},
    {"", 1},
};

const std::set<int> kBandHeadings = {6, 11, 23, 28, 31, 42, 47, 55, 60};
const std::set<int> kSingleFrequencyRows = {40, 54, 69};

// Note block `n` (from 1) from `firstRow` on: its heading, if any, then its prose.
std::vector<RowLayout> noteBlock(int firstRow, int n) {
  const NoteBlock& block = kNoteBlocks[n - 1];
  std::vector<RowLayout> rows;
  if (!block.heading.empty()) {
    rows.push_back({.row = firstRow++, .attribute = kNotes, .text = std::string(block.heading)});
  }
  const auto prose = proseRows(firstRow, block.lines, kNotes);
  rows.insert(rows.end(), prose.begin(), prose.end());
  return rows;
}

// The row "The expression ... includes all modes ...": the term sits between the
// row's two quoted pieces.
std::vector<RowLayout> expressionRow(int row) {
  return {
      {.row = row,
       .attribute = kNotes,
       .text = std::string(kQuoted[74 - 1].text) + "Digimode" + std::string(kQuoted[75 - 1].text)}};
}

// The screen and what the user sees at each wait, page by page.
BandScreen screen() {
  const NumberedLines quoted(kQuoted);
  return {
      hfBandPlan(),
      {
          pageLayout("table 1", 15,
                     {quoted.rows(1, {1}, kTitle), quoted.rows(3, {2, 3, 4, 5, 3}, kTable),
                      quoted.rows(9, {6}, kHeading), quoted.rows(11, {through(7, 10)}, kTable)}),
          pageLayout("table 2", 21,
                     {quoted.rows(1, {11}, kHeading), quoted.rows(3, {through(12, 22)}, kTable),
                      quoted.rows(15, {23}, kHeading), quoted.rows(17, {through(24, 27)}, kTable)}),
          pageLayout("table 3", 18,
                     {quoted.rows(1, {28}, kHeading), quoted.rows(3, {through(29, 30)}, kTable),
                      quoted.rows(6, {31}, kHeading), quoted.rows(8, {through(32, 41)}, kTable)}),
          pageLayout("table 4", 17,
                     {quoted.rows(1, {42}, kHeading), quoted.rows(3, {through(43, 46)}, kTable),
                      quoted.rows(8, {47}, kHeading), quoted.rows(10, {through(48, 54)}, kTable)}),
          pageLayout("table 5", 22,
                     {quoted.rows(1, {55}, kHeading), quoted.rows(3, {through(56, 59)}, kTable),
                      quoted.rows(8, {60}, kHeading), quoted.rows(10, {through(61, 72)}, kTable)}),
          pageLayout("notes 1", 20,
                     {quoted.rows(1, {73}, kTitle), noteBlock(4, 1), noteBlock(7, 2),
                      expressionRow(8), quoted.rows(9, {76}, kNotes), noteBlock(11, 3)}),
          pageLayout("notes 2", 14, {noteBlock(1, 4), noteBlock(7, 5)}),
          pageLayout("notes 3", 12, {noteBlock(1, 6)}),
          pageLayout("notes 4", 18, {noteBlock(1, 7), noteBlock(7, 8), noteBlock(13, 9)}),
          pageLayout("notes 5", 7, {noteBlock(1, 10), noteBlock(6, 11)}),
      },
      {11, 0},  // light cyan on black
  };
}

TEST(HfBandPlanRun, ShowsTenPagesOneKeyEachAsLaidOut) {
  expectShowsItsPages(screen());
}

TEST(HfBandPlanRun, KeysTypedAheadTurnOnePageEach) {
  const TypedAhead cases[] = {{"three keys waiting: straight to table 4", "abc", 3, ""}};
  expectTypedAhead(screen(), cases);
}

// The table rows as printed keep the published layout: their stated lengths,
// the band headings' form, a frequency row's hyphen in column 8 and its use
// from column 26, and rising lower edges within each band.
TEST(HfBandPlanText, TableRowsKeepTheirLayout) {
  const auto printed = printedNumberedLines(screen());
  expectQuotedLengths(printed, kQuoted, {74, 75});  // 74 and 75: the expression row's pieces
  int lowerEdge = 0;
  for (const auto& [line, text] : printed) {
    SCOPED_TRACE("table line " + std::to_string(line) + ": \"" + toUtf8(text) + "\"");
    if (kBandHeadings.contains(line)) {
      EXPECT_EQ(text.size(), 15u);
      EXPECT_TRUE(isBlank(text, 1, 1) && !isBlank(text, 2, 2) && isBlank(text, 6, 6));
      EXPECT_EQ(cellsOf(text, 7, 15), "MHz Band ");
      lowerEdge = 0;
      continue;
    }
    if (line < 7 || line > 72) continue;
    const std::string_view lower = wordAt(text, 2);
    EXPECT_TRUE(lower.size() == 4 || lower.size() == 5);
    EXPECT_EQ(lower.find_first_not_of("0123456789"), std::string_view::npos);
    if (kSingleFrequencyRows.contains(line)) {
      EXPECT_TRUE(isBlank(text, 2 + static_cast<int>(lower.size()), 25));
    } else {
      EXPECT_EQ(glyphAt(text, 8), "-");
      EXPECT_TRUE(isBlank(text, 7, 7) && isBlank(text, 9, 9) && isBlank(text, 15, 25));
      EXPECT_NE(glyphAt(text, 14), " ");
    }
    EXPECT_NE(glyphAt(text, 26), " ");
    const int edge = std::stoi(std::string(lower));
    EXPECT_GE(edge, lowerEdge) << "a row out of order";
    lowerEdge = edge;
  }
}

}  // namespace
}  // namespace tavrimon::testing
