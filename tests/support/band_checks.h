// Checks shared by the band-plan tests. One way to describe and check a page:
// a PageLayout lists each row a pause shows (its text, blanks included, and
// its colour, or a row of free prose), where the cursor waits and what the
// cells around the rows hold; expectPage holds a snapshot and the lines the
// step list prints against it. Rows are laid out from a table of lines by
// number: the screen's own line table or the lines a test quotes. Besides,
// structural checks of the box-drawn tables catch slips in the text (a frame
// or divider out of its column, a tick missing from the scale, a bracket left
// open, frequencies out of order). A line is code-page-437 bytes, so column c
// is byte c - 1.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bands/plan_model.h"
#include "console/screen/text_screen.h"
#include "console/steps/screen_steps.h"
#include "tests/support/screen_text.h"
#include "tests/support/test_console.h"

namespace tavrimon::testing {

using LineTable = std::span<const std::string_view>;

// Cells `first` to `last` of `line` as UTF-8; cells past its end are left out.
std::string cellsOf(std::string_view line, int first, int last);

std::string glyphAt(std::string_view line, int column);

bool isBlank(std::string_view line, int first, int last);

// Line numbers `first` to `last` of a table (from 1); a single number converts
// to a run of one, so a list reads {through(1, 35), 19, 36}.
struct LineRun {
  constexpr LineRun(int line) : first(line), last(line) {}  // NOLINT: a number is a run of one
  constexpr LineRun(int firstLine, int lastLine) : first(firstLine), last(lastLine) {}
  int first;
  int last;
};

constexpr LineRun through(int first, int last) {
  return {first, last};
}

// The line numbers of `runs`, in order; throws on a number outside 1 to `count`.
std::vector<std::size_t> lineNumbers(std::span<const LineRun> runs, std::size_t count);

// The lines of `table` picked by number, in the order given.
std::vector<std::string_view> pickLines(LineTable table, std::span<const LineRun> runs);
std::vector<std::string_view> pickLines(LineTable table, std::initializer_list<LineRun> runs);

// A line a test quotes from the published plan, to hold the screen against.
struct QuotedLine {
  std::size_t length;     // in characters, as published with the line
  std::string_view text;  // UTF-8
};

::testing::AssertionResult allOfLength(LineTable lines, std::size_t length);

::testing::AssertionResult allDistinct(LineTable lines);

// Where a box's double frame and single divider stand.
struct BoxColumns {
  int left;
  int divider;
  int right;
};

// A box over `lines`: the top edge first ("╔" "╤" "╗" over "═"), the bottom
// edge last ("╚" "╧" "╝"), and between them frame rows ("║" "│" "║") and
// heading rules ("╟" "┼" "╢" over "─"). Blank left of the frame, nothing right of it.
::testing::AssertionResult isFramedBox(LineTable lines, BoxColumns box);

// A frequency as written in the tables ("50.020", "144.200", "70.312.5") in
// hundreds of hertz; nothing when `text` is not one.
std::optional<long> frequencyOf(std::string_view text);

// The blank-delimited word of `line` that begins at `column`.
std::string_view wordAt(std::string_view line, int column);

struct ScaleEdge {
  std::size_t index;  // in the lines checked
  long frequency;
};

// The edges of the scale at column `scale` down `body`, the rows of a band
// table between its heading and its bottom edge (or its top and bottom edge):
// every row carries either a tick ("┬─" on the first row, "┴─" on the last,
// "├─" between) with the edge's frequency ending two columns to its left, or
// "│" with blanks on both sides. Fills `edges` and fails on the first fault.
::testing::AssertionResult scaleEdges(LineTable body, BoxColumns box, int scale,
                                      std::vector<ScaleEdge>& edges);

::testing::AssertionResult hasScale(LineTable body, BoxColumns box, int scale);

// The usage column of `body` (as for scaleEdges): an entry is a frequency at
// divider + 2 followed by a leader of two cells at `leader` ("──", "─-", "─┐",
// "─┘" or blanks) or, when written with a half kilohertz, by two blanks.
// Brackets "─┐" and "─┘" alternate and none is left open; each entry lies in
// the scale segment it stands beside, and entries never fall down the table.
::testing::AssertionResult hasUsageEntries(LineTable body, BoxColumns box, int scale, int leader);

// A band table, `table` being all its lines: each as long as the frame is
// wide, framed as `box`, and its rows between the heading rule (line 3) and
// the bottom edge carrying the scale at `scale` and the usage entries with
// their leaders at `leader`.
void expectBandTable(LineTable table, BoxColumns box, int scale, int leader);

// Every row of `shot` is blank left of column `first` and right of column `last`.
::testing::AssertionResult blankOutside(const Snapshot& shot, int first, int last);

// The rows (from 1) of `shot` that contain `text`.
std::vector<int> rowsContaining(const Snapshot& shot, std::string_view text);

// Cells 1 to `length` of `row` have `attribute`; the rest of the row has
// `rest`, or when that is none any colour on black.
::testing::AssertionResult rowColoured(const Snapshot& shot, int row, std::size_t length,
                                       Attribute attribute, std::optional<Attribute> rest);

// One row of a page: a line known exactly (blanks included, as UTF-8), or a
// line of prose whose wording is free but which begins with `prosePrefix`
// and then a non-blank, is plain ASCII and ends before column 80.
struct RowLayout {
  int row = 0;
  Attribute attribute = 0;
  std::optional<std::string> text{};  // none for prose
  std::string prosePrefix{};
  int line = 0;  // the line's number in the table it was laid out from; 0 for none
};

// The cells of a page that no row covers: their attribute (none: any colour
// on black), and the columns every row keeps within.
struct BlankCells {
  std::optional<Attribute> attribute{};
  int firstColumn = 1;
  int lastColumn = TextScreen::kColumns;
};

struct PageLayout {
  std::string name;
  int cursorRow = 0;            // the cursor stands in column 1 of it
  std::vector<RowLayout> rows;  // rows not listed are blank
  BlankCells blanks{};
};

// `count` rows of prose from `firstRow` on; the first begins with `firstPrefix`.
std::vector<RowLayout> proseRows(int firstRow, int count, Attribute attribute,
                                 std::string_view firstPrefix = {});

PageLayout pageLayout(std::string name, int cursorRow,
                      std::initializer_list<std::vector<RowLayout>> parts, BlankCells blanks = {});

// A table of lines by number (from 1) as UTF-8, to lay a page's rows out
// from: a screen's own line table, or the lines a test quotes.
class NumberedLines {
 public:
  explicit NumberedLines(LineTable cp437) {
    for (const std::string_view line : cp437) texts_.push_back(toUtf8(line));
  }
  explicit NumberedLines(std::span<const QuotedLine> quoted) {
    for (const QuotedLine& line : quoted) texts_.emplace_back(line.text);
  }

  // Rows from `firstRow` down, one a line of `runs`, in `attribute`.
  std::vector<RowLayout> rows(int firstRow, std::span<const LineRun> runs,
                              Attribute attribute) const {
    std::vector<RowLayout> laidOut;
    int row = firstRow;
    for (const std::size_t number : lineNumbers(runs, texts_.size())) {
      laidOut.push_back({.row = row++,
                         .attribute = attribute,
                         .text = texts_[number - 1],
                         .line = static_cast<int>(number)});
    }
    return laidOut;
  }
  std::vector<RowLayout> rows(int firstRow, std::initializer_list<LineRun> runs,
                              Attribute attribute) const {
    return rows(firstRow, std::span(runs.begin(), runs.size()), attribute);
  }

 private:
  std::vector<std::string> texts_;
};

bool isPlainAscii(std::string_view text);

// What each pause of a step list shows, row by row from row 1, as the lines
// printed there in code-page-437 bytes with every blank kept (trailing blanks
// cannot be told from cleared cells on the screen): the lines printed since
// the screen was last cleared, and once they fill the text window, the last
// ones it holds above the cursor's row after it scrolls. printText pieces
// join the line that the next printLine ends. Lines printed after the last
// pause make a page of their own, so they show up as a page too many.
std::vector<std::vector<std::string>> printedPages(std::span<const Step> list);

// The page `shot` shows and the lines `printed` for it (one of printedPages)
// are as `page` lays them out: each row's text, blanks included, its colours
// over exactly its cells and the blank cells' around them, blank rows, the
// columns the rows keep within, and the cursor at the start of the row after
// the last line.
void expectPage(const PageLayout& page, const Snapshot& shot,
                const std::vector<std::string>& printed);

// Runs as the menu leaves the screen: another page's text in other colours
// still showing (so a missing clear shows), and 10 on 0 in force.
void enterFromMenu(TestConsole& test);

// Runs `steps` as the menu leaves the screen, one key typed at each wait;
// returns the screen as it stood at every wait.
std::vector<Snapshot> runFromMenu(TestConsole& test, std::span<const Step> steps);

// A band screen as its tests see it: its steps, the page each pause shows,
// and the colours it leaves in force for the menu.
struct BandScreen {
  std::span<const Step> steps;
  std::vector<PageLayout> pages;
  ColourPair leftInForce;
};

// `shots`, the pauses of a run that began with `first` pages already turned,
// show the screen's pages from there on, one each.
void expectPagesFrom(const BandScreen& screen, std::size_t first,
                     const std::vector<Snapshot>& shots);

// A run from the menu with one key at each wait: every pause shows its page,
// the last key is taken rather than left for the menu, and the screen leaves
// its colours in force. Returns the pauses, for checks of a screen's own.
std::vector<Snapshot> expectShowsItsPages(const BandScreen& screen);

// Keys typed before a screen starts: each turns one page, the pages after
// those still show as laid out, and what the screen does not take is left
// for the menu.
struct TypedAhead {
  const char* name;
  std::string keys;
  std::size_t pagesTurned;
  std::string leftForTheMenu;
};

void expectTypedAhead(const BandScreen& screen, std::span<const TypedAhead> cases);

// A row of a page laid out from a numbered line, as the steps print it.
struct PrintedLine {
  int line;
  std::string text;  // code-page-437 bytes, blanks kept
};

// The rows of `screen`'s pages laid out from numbered lines, page by page and
// row by row, each with what its step list prints there.
std::vector<PrintedLine> printedNumberedLines(const BandScreen& screen);

// Each of `printed` is as long as the line it shows is quoted to be, and every
// quoted line but those in `unshown` is printed on some page.
void expectQuotedLengths(const std::vector<PrintedLine>& printed,
                         std::span<const QuotedLine> quoted, const std::set<int>& unshown = {});

// The text of the screen line `source` names, as its plan's table stores it
// (slips and all); empty for a table or entry there is not.
std::string_view sourceText(plans::SourceLine source);

}  // namespace tavrimon::testing
