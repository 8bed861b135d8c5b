/*
 * Checks band-plan tables and the pages that display them. Table lines hold one byte per screen
 * cell, so columns are byte positions counted from 1, and text becomes UTF-8 only for comparing
 * glyphs or for messages. The table checks build on one another: the frame first, then the
 * frequency scale, whose edges bound the entries in the usage column. For pages, the steps are
 * replayed into plain lines without a screen, and a console run from a soiled menu screen yields
 * snapshots; both are then held against the declared layouts. Failures in the boolean-like checks
 * carry the row and its text, while the expect functions report straight to the running test.
 */
#include "tests/support/band_checks.h"

#include "bands/plan_catalogue.h"

namespace tavrimon::testing {

// Both columns are inclusive: 3 to 5 takes three bytes from offset 2. A range that starts inside
// the line but runs past its end is cut short; one that starts past the end, before column 1 or
// backwards gives an empty string.
std::string cellsOf(std::string_view line, int first, int last) {
  if (first < 1 || first > last) return {};
  const auto begin = static_cast<std::size_t>(first - 1);
  if (begin >= line.size()) return {};
  return toUtf8(line.substr(begin, static_cast<std::size_t>(last - first + 1)));
}

// Gives an empty string beyond the line, which equals neither a blank nor a frame glyph, so
// callers can compare without checking the length first.
std::string glyphAt(std::string_view line, int column) {
  return cellsOf(line, column, column);
}

// An empty range counts as blank, which lets a box at column 1 pass its check of columns 1 to 0.
// Cells past the end of the line do not count as blank.
bool isBlank(std::string_view line, int first, int last) {
  for (int column = first; column <= last; ++column) {
    if (glyphAt(line, column) != " ") return false;
  }
  return true;
}

// Expands inclusive runs in the order given: {2, 4} and {7, 7} give 2, 3, 4, 7. Overlapping runs
// repeat their numbers.
std::vector<std::size_t> lineNumbers(std::span<const LineRun> runs, std::size_t count) {
  std::vector<std::size_t> numbers;
  for (const LineRun& run : runs) {
    // The first two tests guarantee that run.last is at least 1 before it is cast to unsigned. A
    // bad run throws rather than being trimmed, so a mistyped line number cannot quietly shrink a
    // check.
    if (run.first < 1 || run.first > run.last || static_cast<std::size_t>(run.last) > count) {
      throw std::out_of_range("no such line");
    }
    for (int number = run.first; number <= run.last; ++number) {
      numbers.push_back(static_cast<std::size_t>(number));
    }
  }
  return numbers;
}

// The result holds views, not copies, so the text behind the table must outlive it. Line numbers
// count from 1, hence the subtraction.
std::vector<std::string_view> pickLines(LineTable table, std::span<const LineRun> runs) {
  std::vector<std::string_view> picked;
  for (const std::size_t number : lineNumbers(runs, table.size())) {
    picked.push_back(table[number - 1]);
  }
  return picked;
}

// The span refers to the list's own array, which lasts for the duration of this call; the views
// returned point into the table and do not depend on it.
std::vector<std::string_view> pickLines(LineTable table, std::initializer_list<LineRun> runs) {
  return pickLines(table, std::span(runs.begin(), runs.size()));
}

::testing::AssertionResult allOfLength(LineTable lines, std::size_t length) {
  // The size in bytes is the width in cells here, because the lines are not yet UTF-8. An empty
  // table passes.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].size() != length) {
      return ::testing::AssertionFailure()
             << "line " << i + 1 << " is " << lines[i].size() << " long, not " << length;
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult allDistinct(LineTable lines) {
  // Views compare by content, so two separately stored lines with the same text count as a repeat.
  std::set<std::string_view> seen;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!seen.insert(lines[i]).second) {
      return ::testing::AssertionFailure() << "line " << i + 1 << " repeats an earlier one";
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult isFramedBox(LineTable lines, BoxColumns box) {
  struct Kind {
    const char* left;
    const char* divider;
    const char* right;
    const char* fill;  // every other cell between the frame's edges; none on a frame row
  };
  constexpr Kind kTop{"╔", "╤", "╗", "═"};
  constexpr Kind kBottom{"╚", "╧", "╝", "═"};
  constexpr Kind kRule{"╟", "┼", "╢", "─"};
  constexpr Kind kRow{"║", "│", "║", nullptr};
  if (lines.size() < 2) return ::testing::AssertionFailure() << "too few lines for a box";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    // Position decides the first and last lines; between them only the left glyph tells a rule
    // from a row. A line with some other left glyph is taken for a row and then fails on its left
    // edge.
    const Kind kind = i == 0                           ? kTop
                      : i + 1 == lines.size()          ? kBottom
                      : glyphAt(line, box.left) == "╟" ? kRule
                                                       : kRow;
    auto fault = [&](int column) {
      return ::testing::AssertionFailure()
             << "line " << i + 1 << ", column " << column << ": \"" << glyphAt(line, column)
             << "\" in \"" << toUtf8(line) << "\"";
    };
    // Comes first so that the later lookups up to the right edge fall inside the line, and so that
    // nothing can follow the frame.
    if (line.size() != static_cast<std::size_t>(box.right)) return fault(box.right);
    if (!isBlank(line, 1, box.left - 1)) return fault(1);
    if (glyphAt(line, box.left) != kind.left) return fault(box.left);
    if (glyphAt(line, box.divider) != kind.divider) return fault(box.divider);
    if (glyphAt(line, box.right) != kind.right) return fault(box.right);
    if (kind.fill == nullptr) continue;
    // The divider's column is skipped because its crossing glyph differs from the fill and has
    // been checked above.
    for (int column = box.left + 1; column < box.right; ++column) {
      if (column != box.divider && glyphAt(line, column) != kind.fill) return fault(column);
    }
  }
  return ::testing::AssertionSuccess();
}

// Reads a frequency into tenths of a kilohertz, so that both spellings compare directly: "14.074"
// gives 14074 * 10 = 140740 and "14.074.5" gives 140745. Text without a dot, or with groups of
// another length, gives nothing.
std::optional<long> frequencyOf(std::string_view text) {
  long value = 0;
  int digitsAfterDot = 0;
  int dots = 0;
  for (const char c : text) {
    if (c == '.') {
      // The middle group is complete only when the second dot arrives, so its three digits have to
      // be checked before the counter restarts.
      if (dots == 1 && digitsAfterDot != 3) return std::nullopt;
      ++dots;
      digitsAfterDot = 0;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (dots > 0) ++digitsAfterDot;
  }
  if (dots == 1 && digitsAfterDot == 3) return value * 10;
  if (dots == 2 && digitsAfterDot == 1) return value;
  return std::nullopt;
}

// Takes the text up to the next space or the end of the line. A blank at the column itself gives
// an empty word, as does a column outside the line.
std::string_view wordAt(std::string_view line, int column) {
  const auto begin = static_cast<std::size_t>(column - 1);
  if (begin >= line.size()) return {};
  const std::size_t end = line.find(' ', begin);
  return line.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
}

::testing::AssertionResult scaleEdges(LineTable body, BoxColumns box, int scale,
                                      std::vector<ScaleEdge>& edges) {
  // Appends one edge for each tick, with its row index in the body, for hasUsageEntries to match
  // against its own rows. After a failure the edges found up to then remain in the vector.
  for (std::size_t i = 0; i < body.size(); ++i) {
    const std::string_view line = body[i];
    const std::string tick = glyphAt(line, scale);
    // The first row must open the scale and the last must close it, so a body that passes has an
    // edge at index 0 and another at its last row, the same one if there is a single row.
    const std::string_view expectedTick = i == 0 ? "┬" : i + 1 == body.size() ? "┴" : "├";
    auto fault = [&](const char* what) {
      return ::testing::AssertionFailure()
             << "row " << i + 1 << " of the scale: " << what << " in \"" << toUtf8(line) << "\"";
    };
    // A plain stretch of the scale carries no edge, so the cells from the frame to the scale and
    // the one after it must be blank.
    if (tick == "│") {
      if (i == 0 || i + 1 == body.size()) return fault("the scale does not end in an edge");
      if (!isBlank(line, box.left + 1, scale - 1) || glyphAt(line, scale + 1) != " ") {
        return fault("text beside the scale");
      }
      continue;
    }
    if (tick != expectedTick || glyphAt(line, scale + 1) != "─") return fault("a wrong tick");
    if (glyphAt(line, scale - 1) != " " || glyphAt(line, box.left + 1) != " ") {
      return fault("the edge frequency out of place");
    }
    const std::string_view word = wordAt(line, box.left + 2);
    const auto frequency = frequencyOf(word);
    // The word must end two columns before the scale, leaving one blank. With the box's left edge
    // at 1 and the scale at 10, "14.000" fills columns 3 to 8, and 1 + 2 + 6 equals 10 - 1.
    if (!frequency || box.left + 2 + static_cast<int>(word.size()) != scale - 1) {
      return fault("no edge frequency ending left of the tick");
    }
    // Edges must rise strictly; two equal ones would enclose an empty segment.
    if (!edges.empty() && *frequency <= edges.back().frequency) {
      return fault("an edge frequency out of order");
    }
    edges.push_back({i, *frequency});
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult hasScale(LineTable body, BoxColumns box, int scale) {
  std::vector<ScaleEdge> edges;
  return scaleEdges(body, box, scale, edges);
}

::testing::AssertionResult hasUsageEntries(LineTable body, BoxColumns box, int scale, int leader) {
  std::vector<ScaleEdge> edges;
  // The scale has to hold first, since its edges are the limits the entries are measured against.
  if (auto scaleFine = scaleEdges(body, box, scale, edges); !scaleFine) return scaleFine;
  const std::set<std::string> leaders = {"──", "─-", "─┐", "─┘", "  "};
  const int entryColumn = box.divider + 2;
  bool bracketOpen = false;
  long previous = 0;
  std::size_t edge = 0;  // the edge the current segment starts at
  // Rows and edges advance together: a row belongs to the last edge at or above it. With edges at
  // rows 0 and 5, rows 0 to 4 use the first edge and row 5 moves on to the second.
  for (std::size_t i = 0; i < body.size(); ++i) {
    const std::string_view line = body[i];
    while (edge + 1 < edges.size() && edges[edge + 1].index <= i) ++edge;
    auto fault = [&](const char* what) {
      return ::testing::AssertionFailure() << "row " << i + 1 << " of the usage column: " << what
                                           << " in \"" << toUtf8(line) << "\"";
    };
    const std::string_view word = wordAt(line, entryColumn);
    // A row whose entry column does not start with a digit holds no entry and is passed over,
    // leaving the order and bracket state as they were.
    if (word.empty() || word.front() < '0' || word.front() > '9') continue;
    if (glyphAt(line, entryColumn - 1) != " ") return fault("the entry out of place");
    const auto frequency = frequencyOf(word);
    if (!frequency) return fault("a malformed frequency");
    // Two dots mark the longer form, such as "14.070.5". Its extra two characters take up the room
    // before the leader, so it needs two blanks after it instead, and with cells left empty it
    // neither opens nor closes a bracket.
    const bool halfKilohertz = word.find('.') != word.rfind('.');
    const int wordEnd = entryColumn + static_cast<int>(word.size()) - 1;
    std::string cells;
    if (halfKilohertz) {
      if (!isBlank(line, wordEnd + 1, wordEnd + 2)) return fault("no blanks after the entry");
    } else {
      // An ordinary entry ends one blank short of the leader: with the leader at column 21,
      // "14.070" must fill columns 14 to 19.
      if (wordEnd != leader - 2) return fault("the frequency does not end before the leader");
      cells = cellsOf(line, leader, leader + 1);
      if (!leaders.contains(cells)) return fault("no leader");
    }
    if (cells == "─┐") {
      if (bracketOpen) return fault("a bracket opened inside another");
      bracketOpen = true;
    } else if (cells == "─┘") {
      if (!bracketOpen) return fault("a bracket closed that was not open");
      bracketOpen = false;
    }
    // Equal frequencies may follow each other, and the order is kept across segments because
    // previous is not reset at an edge.
    if (*frequency < previous) return fault("an entry out of order");
    previous = *frequency;
    const bool pastLastEdge = edge + 1 >= edges.size();
    // Both limits are inclusive, so a boundary frequency may close one segment or open the next.
    // Between edges 140000 and 140700, "14.070" passes and "14.070.5", read as 140705, does not.
    // From the last edge on, only the lower limit applies.
    if (edges.empty() || *frequency < edges[edge].frequency ||
        (!pastLastEdge && *frequency > edges[edge + 1].frequency)) {
      return fault("an entry outside its segment");
    }
  }
  if (bracketOpen) return ::testing::AssertionFailure() << "a bracket is left open";
  return ::testing::AssertionSuccess();
}

void expectBandTable(LineTable table, BoxColumns box, int scale, int leader) {
  // Must stop here on a short table: the body below is the table without its first three lines and
  // its last, and with fewer than four lines the unsigned size - 4 would wrap round. Ten lines
  // leave a body of six.
  ASSERT_GE(table.size(), 4u) << "too few lines for a band table";
  EXPECT_TRUE(allOfLength(table, static_cast<std::size_t>(box.right)));
  EXPECT_TRUE(isFramedBox(table, box));
  EXPECT_TRUE(hasUsageEntries(table.subspan(3, table.size() - 4), box, scale, leader));
}

::testing::AssertionResult blankOutside(const Snapshot& shot, int first, int last) {
  for (std::size_t row = 0; row < shot.rows.size(); ++row) {
    const std::string& text = shot.rows[row];
    int columns = 0;  // characters, not bytes: the rows are UTF-8
    for (const char c : text) {
      // UTF-8 continuation bytes have 10 as their top bits, so skipping them counts "║", three
      // bytes long, as one column.
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;
    }
    const auto margin = static_cast<std::size_t>(first - 1);
    // Leading spaces are one byte each, so the byte offset of the first other character is also
    // its column offset. A row of spaces only gives npos, which exceeds any margin.
    const bool leftBlank = text.empty() || text.find_first_not_of(' ') >= margin;
    if (!leftBlank || columns > last) {
      return ::testing::AssertionFailure() << "row " << row + 1 << " reaches outside columns "
                                           << first << " to " << last << ": \"" << text << "\"";
    }
  }
  return ::testing::AssertionSuccess();
}

// Returns row numbers from 1, matching the rows in a page layout, not indexes into the snapshot.
std::vector<int> rowsContaining(const Snapshot& shot, std::string_view text) {
  std::vector<int> found;
  for (std::size_t row = 0; row < shot.rows.size(); ++row) {
    if (shot.rows[row].find(text) != std::string::npos) found.push_back(static_cast<int>(row) + 1);
  }
  return found;
}

::testing::AssertionResult rowColoured(const Snapshot& shot, int row, std::size_t length,
                                       Attribute attribute, std::optional<Attribute> rest) {
  // Cells before length must have exactly the given attribute. Those after it must match rest if
  // it is given; otherwise only the background bits have to be zero, so 0x0E passes and 0x1E
  // fails.
  const auto& cells = shot.attributes[static_cast<std::size_t>(row - 1)];
  for (std::size_t column = 0; column < cells.size(); ++column) {
    const bool covered = column < length;
    const bool right = covered ? cells[column] == attribute
                       : rest  ? cells[column] == *rest
                               : (cells[column] & 0x70) == 0;
    if (!right) {
      return ::testing::AssertionFailure() << "row " << row << ", column " << column + 1
                                           << " has attribute " << int{cells[column]}
                                           << (covered ? ", not " + std::to_string(int{attribute})
                                               : rest  ? ", not " + std::to_string(int{*rest})
                                                       : ", not on black");
    }
  }
  return ::testing::AssertionSuccess();
}

// Leaves the exact text unset, which makes expectPage check these rows as prose. Only the first
// row carries the prefix; the others get an empty one.
std::vector<RowLayout> proseRows(int firstRow, int count, Attribute attribute,
                                 std::string_view firstPrefix) {
  std::vector<RowLayout> rows;
  for (int i = 0; i < count; ++i) {
    rows.push_back({.row = firstRow + i,
                    .attribute = attribute,
                    .prosePrefix = std::string(i == 0 ? firstPrefix : std::string_view{})});
  }
  return rows;
}

PageLayout pageLayout(std::string name, int cursorRow,
                      std::initializer_list<std::vector<RowLayout>> parts, BlankCells blanks) {
  PageLayout page{std::move(name), cursorRow, {}, blanks};
  // Parts are joined without checking for a row described twice; expectPage catches that.
  for (const auto& part : parts) page.rows.insert(page.rows.end(), part.begin(), part.end());
  return page;
}

bool isPlainAscii(std::string_view text) {
  // Bytes above 0x7F fail whether char is signed or not: they are either negative, so below the
  // space, or greater than the tilde.
  for (const char c : text) {
    if (c < ' ' || c > '~') return false;
  }
  return true;
}

// Works out what each page should hold at its pause. A plain Pause keeps the lines, so line A,
// Pause, line B, PauseClear gives the pages {A} and {A, B}. Text printed without a line end waits
// in pending and appears only once a later step ends its line.
std::vector<std::vector<std::string>> printedPages(std::span<const Step> list) {
  constexpr auto kHeld = static_cast<std::size_t>(TextScreen::kWindowRows - 1);
  std::vector<std::vector<std::string>> pages;
  std::vector<std::string> shown;
  std::string pending;
  bool printedSincePause = false;
  auto endLine = [&](std::string_view text) {
    shown.push_back(pending + std::string(text));
    pending.clear();
    // Imitates scrolling: ending a line on the window's bottom row pushes the top line out and
    // leaves the bottom row to the cursor, so one row fewer than the window is held.
    if (shown.size() > kHeld) shown.erase(shown.begin());
    printedSincePause = true;
  };
  for (const Step& step : list) {
    switch (step.kind) {
      case StepKind::Clear:
        shown.clear();
        pending.clear();
        break;
      case StepKind::PrintText:
        pending += step.text;
        printedSincePause = true;
        break;
      case StepKind::PrintLine:
        endLine(step.text);
        break;
      case StepKind::PrintLines:
        for (const std::string_view text : step.lines) endLine(text);
        break;
      case StepKind::Pause:
      case StepKind::PauseClear:
        pages.push_back(shown);
        if (step.kind == StepKind::PauseClear) shown.clear();
        printedSincePause = false;
        break;
      default:
        break;
    }
  }
  // Lines printed after the last pause form a page of their own; without this flag, steps ending
  // in a pause would yield that page twice.
  if (printedSincePause) pages.push_back(shown);
  return pages;
}

void expectPage(const PageLayout& page, const Snapshot& shot,
                const std::vector<std::string>& printed) {
  SCOPED_TRACE("page " + page.name);
  EXPECT_EQ(shot.cursorRow, page.cursorRow);
  EXPECT_EQ(shot.cursorColumn, 1);
  EXPECT_EQ(printed.size(), static_cast<std::size_t>(page.cursorRow - 1)) << "lines printed";
  if (page.blanks.firstColumn > 1 || page.blanks.lastColumn < TextScreen::kColumns) {
    EXPECT_TRUE(blankOutside(shot, page.blanks.firstColumn, page.blanks.lastColumn));
  }
  // Indexed by row number, with slot 0 unused, so that a null pointer marks a row the layout does
  // not mention.
  std::vector<const RowLayout*> layoutOf(static_cast<std::size_t>(TextScreen::kRows) + 1);
  for (const RowLayout& row : page.rows) {
    const auto index = static_cast<std::size_t>(row.row);
    // The range is tested before the slot is read, so a bad row number cannot index outside the
    // vector. A slot already filled means two layouts claim the same row.
    ASSERT_TRUE(row.row >= 1 && row.row <= TextScreen::kRows && !layoutOf[index]) << row.row;
    layoutOf[index] = &row;
  }
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const auto index = static_cast<std::size_t>(row - 1);
    const std::string_view bytes = index < printed.size() ? printed[index] : std::string_view{};
    const std::string text = toUtf8(bytes);
    // Snapshot rows are compared without trailing blanks, so those printed are dropped here; text
    // keeps them for the exact comparison below.
    std::string shown = text;
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    EXPECT_EQ(shot.rows[index], shown);
    EXPECT_LT(bytes.size(), static_cast<std::size_t>(TextScreen::kColumns)) << text;
    const RowLayout* layout = layoutOf[static_cast<std::size_t>(row)];
    // A row without a layout must have nothing printed on it. The length of 0 puts its whole width
    // under the blank attribute, and the attribute argument before it goes unused.
    if (layout == nullptr) {
      EXPECT_EQ(text, "");
      EXPECT_TRUE(rowColoured(shot, row, 0, 0, page.blanks.attribute));
      continue;
    }
    if (layout->text) {
      EXPECT_EQ(text, *layout->text);
    } else {
      EXPECT_TRUE(isPlainAscii(bytes)) << text;
      EXPECT_TRUE(text.starts_with(layout->prosePrefix)) << text;
      EXPECT_GT(text.size(), layout->prosePrefix.size()) << "no prose after the prefix";
      // The first character after the prefix must not be a space, so extra indentation shows up.
      // The prefix's byte count serves as a column because prose is plain ASCII.
      EXPECT_NE(glyphAt(bytes, static_cast<int>(layout->prosePrefix.size()) + 1), " ") << text;
    }
    // The length comes from the unconverted bytes, one per cell; the UTF-8 text would be longer
    // wherever there are frame glyphs.
    EXPECT_TRUE(rowColoured(shot, row, bytes.size(), layout->attribute, page.blanks.attribute));
  }
}

// Soils the window with # characters on a coloured background, then puts a different colour in
// force, so that a screen which does not clear or set its own colours fails the page checks.
void enterFromMenu(TestConsole& test) {
  test.screen.setColour(14, 4);
  for (int row = 1; row < TextScreen::kWindowRows; ++row) {
    test.screen.printLine(std::string(TextScreen::kColumns - 1, '#'));
  }
  test.screen.setColour(10, 0);
}

std::vector<Snapshot> runFromMenu(TestConsole& test, std::span<const Step> steps) {
  enterFromMenu(test);
  return test.runPaged(steps);
}

void expectPagesFrom(const BandScreen& screen, std::size_t first,
                     const std::vector<Snapshot>& shots) {
  const auto printed = printedPages(screen.steps);
  ASSERT_EQ(printed.size(), screen.pages.size()) << "pages the steps print";
  // Guards the unsigned subtraction in the next check. With three pages and first at 1, two
  // snapshots are expected, compared with the second and third pages.
  ASSERT_LE(first, screen.pages.size());
  ASSERT_EQ(shots.size(), screen.pages.size() - first) << "pauses";
  for (std::size_t i = 0; i < shots.size(); ++i) {
    expectPage(screen.pages[first + i], shots[i], printed[first + i]);
  }
}

// A failed assertion in expectPagesFrom ends only that function, so the input and colour checks
// still run and the snapshots are returned regardless.
std::vector<Snapshot> expectShowsItsPages(const BandScreen& screen) {
  TestConsole test;
  const auto shots = runFromMenu(test, screen.steps);
  expectPagesFrom(screen, 0, shots);
  EXPECT_EQ(test.input.unread(), 0u) << "the last key is taken, not left for the menu";
  EXPECT_EQ(test.screen.colours(), screen.leftInForce) << "colours left in force";
  return shots;
}

// Keys are queued before the steps start, so the pages they turn leave no snapshot and the
// comparison begins after them. A new console for each case keeps unread keys from reaching the
// next.
void expectTypedAhead(const BandScreen& screen, std::span<const TypedAhead> cases) {
  for (const TypedAhead& typed : cases) {
    SCOPED_TRACE(typed.name);
    TestConsole test;
    test.input.typeAhead(typed.keys);
    const auto shots = runFromMenu(test, screen.steps);
    expectPagesFrom(screen, typed.pagesTurned, shots);
    EXPECT_EQ(test.keyboard.pollKey(), typed.leftForTheMenu);
  }
}

std::vector<PrintedLine> printedNumberedLines(const BandScreen& screen) {
  const auto printed = printedPages(screen.steps);
  std::vector<PrintedLine> lines;
  // Returns an empty list on a mismatch, since the loop below indexes both lists by page. ASSERT
  // macros cannot be used here because the function returns a value.
  if (printed.size() != screen.pages.size()) {
    ADD_FAILURE() << "the steps print " << printed.size() << " pages, not " << screen.pages.size();
    return lines;
  }
  for (std::size_t page = 0; page < screen.pages.size(); ++page) {
    for (const RowLayout& row : screen.pages[page].rows) {
      if (row.line == 0) continue;
      const auto index = static_cast<std::size_t>(row.row - 1);
      lines.push_back({row.line, index < printed[page].size() ? printed[page][index] : ""});
    }
  }
  return lines;
}

void expectQuotedLengths(const std::vector<PrintedLine>& printed,
                         std::span<const QuotedLine> quoted, const std::set<int>& unshown) {
  std::set<int> shown;
  for (const PrintedLine& line : printed) {
    SCOPED_TRACE("table line " + std::to_string(line.line) + ": \"" + toUtf8(line.text) + "\"");
    shown.insert(line.line);
    // Protects the lookup below; a number beyond the quoted lines ends the whole check, including
    // the search for lines not shown.
    ASSERT_LE(static_cast<std::size_t>(line.line), quoted.size());
    EXPECT_EQ(line.text.size(), quoted[static_cast<std::size_t>(line.line - 1)].length);
  }
  for (int line = 1; line <= static_cast<int>(quoted.size()); ++line) {
    // Lines in unshown are excused from appearing, but one that does appear is still measured
    // above.
    if (unshown.contains(line)) continue;
    EXPECT_TRUE(shown.contains(line)) << "table line " << line;
  }
}

std::string_view sourceText(plans::SourceLine source) {
  for (const plans::BuiltInPlan& plan : plans::kBuiltInPlans) {
    for (const plans::NamedTable& table : plan.screen->tables) {
      if (table.name != source.table) continue;
      // The first table of that name settles the answer; its index counts from 0. An index past
      // its end and an unknown table name both give an empty view, so callers cannot tell them
      // apart.
      return source.index < table.lines.size() ? table.lines[source.index] : std::string_view{};
    }
  }
  return {};
}

}  // namespace tavrimon::testing
