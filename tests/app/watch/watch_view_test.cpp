/*
 * Renders the watch screen into a CellGrid for given plans, state and size, then reads it back as
 * text and colour attributes. The tests build a WatchState with tunedTo, adjust it, call
 * watchView, and look at fixed rows through textAt or search for a row with rowWith. Rows and
 * columns count from 1. Most expected texts are tied to a screen of 24 rows by 80 columns, so a
 * change of layout moves many of them together.
 */
#include "app/watch/watch_view.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "console/screen/cp437.h"

namespace tavrimon {
namespace {

// Columns `first` to `last` of `row` as UTF-8, a character a cell, trailing blanks removed.
std::string textAt(const CellGrid& grid, int row, int first = 1, int last = 0) {
  std::string text;
  // A `last` of 0 stands for the grid's right edge, which works because no column has that number.
  for (int column = first; column <= (last > 0 ? last : grid.columns()); ++column) {
    const Cell& cell = grid.cell(row, column);
    // A cell's own Unicode character wins. Only when it is 0 is the CP437 code looked up, so both
    // kinds of cell read back as the same sort of text.
    appendUtf8(text, cell.character != 0 ? cell.character : kCp437ToUnicode[cell.code]);
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Gives the first matching row from the top, or 0 when none matches. Callers use 0 both to require
// a text and to require its absence.
int rowWith(const CellGrid& grid, std::string_view text) {
  for (int row = 1; row <= grid.rows(); ++row) {
    if (textAt(grid, row).find(text) != std::string::npos) return row;
  }
  return 0;
}

// Leaves the guard, the verdict, the looked-at band and the link's time and reason at their
// defaults, so each test sets just what it is about.
WatchState tunedTo(std::optional<Hertz> hz) {
  WatchState state;
  state.radioHz = hz;
  state.where = "127.0.0.1:4532";
  state.link = LinkState::Following;
  return state;
}

TEST(WatchViewTest, TitleFrequencyScaleNotesAndStatusInTheirRows) {
  const CellGrid grid = watchView(plans::allPlans(), tunedTo(14'074'000), 24, 80);
  EXPECT_EQ(textAt(grid, 1),
            " IARU REGION 1 HF BAND PLAN, as adopted at the 1996 General Conference");
  // The title's text ends well before column 80, so this shows that its colour fills the whole
  // row.
  EXPECT_EQ(grid.cell(1, 80).attribute, attributeOf({15, 5}));
  // Only the first columns are compared: the top slice of the large digits, which take rows 2 to
  // 4.
  EXPECT_EQ(textAt(grid, 2, 1, 8), "  ▀▀██");
  EXPECT_EQ(textAt(grid, 5), "  14.074.000   14 MHz Band, 14000 - 14350 kHz");
  EXPECT_EQ(textAt(grid, 6, 1, 2), "╔═");
  EXPECT_EQ(textAt(grid, 21, 1, 2), "╚═");
  EXPECT_EQ(textAt(grid, 22), " Notes: 14 MHz band; SSTV/FAX");
  EXPECT_EQ(textAt(grid, 23),
            " rigctld 127.0.0.1:4532: following            Up/Down bands  Home radio  Q quit");
  EXPECT_EQ(textAt(grid, 24), "") << "the row the terminal is handed back on";
  const int marker = rowWith(grid, "►  14.074.000");
  ASSERT_NE(marker, 0);
  EXPECT_EQ(grid.cell(marker, 79).attribute, attributeOf({14, 1})) << "lit across the box";
}

// With the guard on: its verdict under the digits, a fault in red and a
// warning in yellow and in words, the span beside the marker, the box a row lower.
TEST(WatchViewTest, TheGuardsVerdictUnderTheDigitsAndTheSpanBesideTheMarker) {
  WatchState state = tunedTo(7'000'500);
  state.guardOn = true;
  // On LSB the signal lies below the dial: 7,000,500 less 2,700 gives 6,997,800 Hz, which is 2,200
  // Hz under the band's edge at 7,000,000.
  state.verdict =
      watchVerdict(judgeSignal(plans::allPlans(), {findSignalMode("LSB"), 7'000'500, 2'700}, ""));
  const CellGrid fault = watchView(plans::allPlans(), state, 24, 80);
  EXPECT_EQ(textAt(fault, 6),
            "  LSB 2.7 kHz  fault (+1): out of band, 2.2 kHz below the 7 MHz Band's lower ed")
      << "cut at the frame";
  // Column 3 holds the first letter of the verdict, after two blanks.
  EXPECT_EQ(fault.cell(6, 3).attribute, attributeOf({12, 0}));
  EXPECT_EQ(textAt(fault, 7, 1, 2), "╔═");
  const int marker = rowWith(fault, "►  7.000.500");
  ASSERT_NE(marker, 0);
  EXPECT_NE(textAt(fault, marker).find("◄ LSB 2.7 kHz: 6.997.800 - 7.000.500"), std::string::npos)
      << textAt(fault, marker);

  // The same state is reused with the guard still on. On USB the span now runs upwards, from
  // 7,010,000 to 7,012,700 Hz, inside the band, so the verdict drops from a fault to a warning.
  state.radioHz = 7'010'000;
  state.verdict =
      watchVerdict(judgeSignal(plans::allPlans(), {findSignalMode("USB"), 7'010'000, 2'700}, ""));
  const CellGrid warning = watchView(plans::allPlans(), state, 24, 80);
  EXPECT_TRUE(textAt(warning, 6).starts_with("  USB 2.7 kHz  warning: mode not in the segment"))
      << textAt(warning, 6);
  EXPECT_EQ(warning.cell(6, 3).attribute, attributeOf({14, 0}));

  // With the guard on but no verdict, the row stays in place and tells the user what is needed.
  state.verdict.reset();
  EXPECT_EQ(textAt(watchView(plans::allPlans(), state, 24, 80), 6),
            "  guard: no mode from the radio; give --mode");
}

TEST(WatchViewTest, ATallBandScrollsToKeepTheMarkerInView) {
  // One frequency near the bottom of the 2 m band, one further up and one near its top, so that
  // different parts of the band have to be scrolled into view.
  for (const Hertz hz : {144'050'000ull, 145'500'000ull, 145'950'000ull}) {
    SCOPED_TRACE(hz);
    const CellGrid grid = watchView(plans::allPlans(), tunedTo(hz), 24, 80);
    const int marker = rowWith(grid, "►  " + std::string(hz == 144'050'000   ? "144.050.000"
                                                         : hz == 145'500'000 ? "145.500.000"
                                                                             : "145.950.000"));
    // The box's frame is on rows 6 and 21, so the marker must be strictly between them, on rows 7
    // to 20.
    EXPECT_GT(marker, 6);
    EXPECT_LT(marker, 21);
  }
  // From here the band goes on in both directions, and the frame carries an arrow at each end.
  const CellGrid middle = watchView(plans::allPlans(), tunedTo(144'500'000), 24, 80);
  EXPECT_EQ(textAt(middle, 6, 77, 77), "↑") << "more above";
  EXPECT_EQ(textAt(middle, 21, 77, 77), "↓") << "more below";
}

TEST(WatchViewTest, OutsideEveryBandBeforeAnyFrequencyAndFarUp) {
  const CellGrid outside = watchView(plans::allPlans(), tunedTo(29'800'000), 24, 80);
  EXPECT_EQ(textAt(outside, 1), " IARU Region 1 band plans");
  // The neighbours are measured from their nearest edges: 29.800 less 29.700 MHz is 100 kHz, and
  // 50.000 less 29.800 MHz is 20.2 MHz.
  EXPECT_EQ(textAt(outside, 7, 3, 79),
            "below: 28 MHz Band, 28000 - 29700 kHz ends at 29.700, 100 kHz below");
  EXPECT_EQ(textAt(outside, 8, 3, 79), "►  29.800.000  outside every band of the plans");
  EXPECT_EQ(textAt(outside, 9, 3, 79), "above: 50 - 52 MHz starts at 50.000, 20.2 MHz above");

  // No frequency has been heard yet, so a message takes the place of the digits.
  WatchState waiting = tunedTo(std::nullopt);
  waiting.link = LinkState::Connecting;
  waiting.since = "16:40:02";
  const CellGrid first = watchView(plans::allPlans(), waiting, 24, 80);
  EXPECT_EQ(textAt(first, 3), "  waiting for the radio's frequency");
  // Columns up to 51 hold the link's state. The key help further right is left out of the
  // comparison.
  EXPECT_EQ(textAt(first, 23, 1, 51), " rigctld 127.0.0.1:4532: connecting since 16:40:02");

  // Past the width of wide digits: the narrow ones.
  const CellGrid far = watchView(plans::allPlans(), tunedTo(10'368'100'000), 24, 80);
  EXPECT_EQ(textAt(far, 2, 1, 10), "  ▀█  █▀█");
  // Distances rounded to the band's precision.
  const CellGrid near = watchView(plans::allPlans(), tunedTo(14'500'001), 24, 80);
  // The true distance is 150,001 Hz, and the odd hertz must not show.
  EXPECT_NE(rowWith(near, "ends at 14.350, 150 kHz below"), 0);
}

TEST(WatchViewTest, TheLinksStatesAndALongOneKeepsQuitAndEndsInAnEllipsis) {
  WatchState state = tunedTo(14'074'000);
  state.since = "16:40:02";
  state.link = LinkState::AnsweringAgain;
  EXPECT_EQ(textAt(watchView(plans::allPlans(), state, 24, 80), 23, 1, 56),
            " rigctld 127.0.0.1:4532: answering again since 16:40:02");
  state.link = LinkState::NotAnswering;
  const CellGrid notAnswering = watchView(plans::allPlans(), state, 24, 80);
  // The keys give way from their left, down to "Q quit".
  EXPECT_EQ(textAt(notAnswering, 23),
            " rigctld 127.0.0.1:4532: not answering since 16:40:02, retrying          Q quit");
  // A reason too long for the row ends in an ellipsis before "Q quit".
  state.reason = "sent data it was not asked for, and then a great deal more";
  const std::string cut = textAt(watchView(plans::allPlans(), state, 24, 80), 23);
  // The size is in bytes: 1 + 69 + 3 + 8 = 81. The ellipsis takes three bytes but one cell, so the
  // text ends at column 79, as the uncut status rows do.
  EXPECT_EQ(cut.size(), std::string(" ").size() + 69 + std::string("…").size() + 8) << cut;
  EXPECT_TRUE(cut.ends_with("… Q quit")) << cut;
  EXPECT_NE(textAt(watchView(plans::allPlans(), state, 24, 100), 23).find("Q quit"),
            std::string::npos)
      << "where there is room";
}

TEST(WatchViewTest, LookingAtAnotherBandShowsItWithoutTheMarker) {
  WatchState state = tunedTo(14'074'000);
  // Index 0 is the lowest band in frequency order. Row 5 still gives the radio's frequency, while
  // the box shows the other band.
  state.lookedAt = 0;
  const CellGrid grid = watchView(plans::allPlans(), state, 24, 80);
  EXPECT_EQ(textAt(grid, 5),
            "  14.074.000   looking at 1.8 MHz Band, 1810 - 2000 kHz; Home: the radio's band");
  // The radio's frequency is not in the band on show, so no row may carry the marker.
  EXPECT_EQ(rowWith(grid, "►"), 0);
  EXPECT_NE(rowWith(grid, "1.810 ┬─ CW"), 0);
}

TEST(WatchViewTest, APlanFilesTextShowsACharacterACell) {
  plans::Plan plan;
  plan.title = "Plan PL";
  plans::Band band{"Pasmo 7 MHz", 7'000'000, 7'200'000, {}, {}, {}};
  // The text mixes Polish and Cyrillic letters that CP437 lacks, so these cells have to carry
  // Unicode characters instead of codes.
  band.segments.push_back({7'000'000, 7'040'000, "Telegrafia (łączność), Морзе", {}});
  plan.bands.push_back(band);
  plan.origin = {"pl.csv", "gqrx"};
  // The span views `plan` in place without copying it, so the plan has to outlive the call.
  const CellGrid grid = watchView(std::span(&plan, 1), tunedTo(7'010'000), 24, 80);
  EXPECT_NE(rowWith(grid, "7.000 ┬─ Telegrafia (łączność), Морзе"), 0);
  // Outside its bands the title is the plan file's, not the built-in plans'.
  const CellGrid outside = watchView(std::span(&plan, 1), tunedTo(8'000'000), 24, 80);
  EXPECT_EQ(textAt(outside, 1), " Plan PL");
}

TEST(WatchViewTest, WithRowsToSpareTheNotesShowTheirTexts) {
  const CellGrid grid = watchView(plans::allPlans(), tunedTo(14'074'000), 60, 200);
  const plans::Plan& hf = plans::allPlans().front();
  // The first built-in plan must hold a band starting at 14 MHz, since the result is dereferenced
  // directly.
  const plans::Band& band = *std::find_if(hf.bands.begin(), hf.bands.end(),
                                          [](const auto& b) { return b.lowerHz == 14'000'000; });
  ASSERT_FALSE(band.notes.empty());
  // A band keeps indexes into its plan's list of notes, so the texts are looked up in the plan the
  // band came from.
  const plans::Note& note = hf.notes[band.notes.front()];
  ASSERT_FALSE(note.lines.empty());
  EXPECT_NE(rowWith(grid, note.lines.front()), 0) << note.lines.front();
  // On 80 x 24 there are none to spare: the box takes the rows.
  EXPECT_EQ(rowWith(watchView(plans::allPlans(), tunedTo(14'074'000), 24, 80), note.lines.front()),
            0);
}

TEST(WatchViewTest, EveryPlanHoldingTheFrequencyIsNamedAndTheBandsTitleSaysWhose) {
  // A copy of the built-in plans, so that one more can be added behind them.
  std::vector<plans::Plan> both(plans::allPlans().begin(), plans::allPlans().end());
  plans::Plan mine;
  mine.title = "My plan";
  mine.origin = {"mine.toml", "tavrimon"};
  // The same edges as the built-in 14 MHz band, so 14.074 MHz is held by two plans at once.
  mine.bands.push_back({"20 m", 14'000'000, 14'350'000, {}, {}, {}});
  both.push_back(mine);
  const CellGrid grid = watchView(both, tunedTo(14'074'000), 24, 120);
  EXPECT_NE(rowWith(grid, "; also My plan: 20 m"), 0) << textAt(grid, 5);
  // The box shows the built-in plan's band, and with two plans in play its frame says so.
  EXPECT_EQ(textAt(grid, 6, 1, 32), "╔══ IARU REGION 1 HF BAND PLAN ═");
}

}  // namespace
}  // namespace tavrimon
