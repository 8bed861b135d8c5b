// Checks shared by the band-plan tests: the rows a page should show, built
// from a screen's own line table by line number, and structural checks of the
// box-drawn tables that catch slips in the text (a frame or divider out of
// its column, a tick missing from the scale, a bracket left open, frequencies
// out of order). A line is code-page-437 bytes, so column c is byte c - 1.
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

#include "console/screen_steps.h"
#include "console/text_screen.h"
#include "tests/support/screen_text.h"
#include "tests/support/test_console.h"

namespace tavrimon::testing {

using LineTable = std::span<const std::string_view>;

// Cells `first` to `last` of `line` as UTF-8; cells past its end are left out.
inline std::string cellsOf(std::string_view line, int first, int last) {
  if (first < 1 || first > last) return {};
  const auto begin = static_cast<std::size_t>(first - 1);
  if (begin >= line.size()) return {};
  return toUtf8(line.substr(begin, static_cast<std::size_t>(last - first + 1)));
}

inline std::string glyphAt(std::string_view line, int column) {
  return cellsOf(line, column, column);
}

inline bool isBlank(std::string_view line, int first, int last) {
  for (int column = first; column <= last; ++column) {
    if (glyphAt(line, column) != " ") return false;
  }
  return true;
}

// Lines of a table picked by number (from 1) in the order a page shows them;
// an empty entry stands for a blank row.
class PageLines {
 public:
  explicit PageLines(LineTable table) : table_(table) {}

  PageLines& lines(std::size_t first, std::size_t last) {
    for (std::size_t number = first; number <= last; ++number) {
      if (number < 1 || number > table_.size()) throw std::out_of_range("no such line");
      picked_.push_back(table_[number - 1]);
    }
    return *this;
  }
  PageLines& line(std::size_t number) { return lines(number, number); }
  PageLines& blank(std::size_t count) {
    picked_.insert(picked_.end(), count, std::string_view{});
    return *this;
  }

  const std::vector<std::string_view>& picked() const { return picked_; }

  // The 25 rows of a snapshot of a page that shows these lines from row 1 on.
  std::vector<std::string> screenRows() const {
    if (picked_.size() > static_cast<std::size_t>(TextScreen::kWindowRows)) {
      throw std::length_error("more lines than the text window holds");
    }
    std::vector<std::string> rows;
    for (const std::string_view line : picked_) {
      std::string text = toUtf8(line);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      rows.push_back(std::move(text));
    }
    rows.resize(static_cast<std::size_t>(TextScreen::kRows));
    return rows;
  }

 private:
  LineTable table_;
  std::vector<std::string_view> picked_;
};

inline ::testing::AssertionResult allOfLength(LineTable lines, std::size_t length) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].size() != length) {
      return ::testing::AssertionFailure()
             << "line " << i + 1 << " is " << lines[i].size() << " long, not " << length;
    }
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult allDistinct(LineTable lines) {
  std::set<std::string_view> seen;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!seen.insert(lines[i]).second) {
      return ::testing::AssertionFailure() << "line " << i + 1 << " repeats an earlier one";
    }
  }
  return ::testing::AssertionSuccess();
}

// Where a box's double frame and single divider stand.
struct BoxColumns {
  int left;
  int divider;
  int right;
};

// A box over `lines`: the top edge first ("╔" "╤" "╗" over "═"), the bottom
// edge last ("╚" "╧" "╝"), and between them frame rows ("║" "│" "║") and
// heading rules ("╟" "┼" "╢" over "─"). Blank left of the frame, nothing right of it.
inline ::testing::AssertionResult isFramedBox(LineTable lines, BoxColumns box) {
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
    const Kind kind = i == 0                            ? kTop
                      : i + 1 == lines.size()           ? kBottom
                      : glyphAt(line, box.left) == "╟" ? kRule
                                                        : kRow;
    auto fault = [&](int column) {
      return ::testing::AssertionFailure()
             << "line " << i + 1 << ", column " << column << ": \"" << glyphAt(line, column)
             << "\" in \"" << toUtf8(line) << "\"";
    };
    if (line.size() != static_cast<std::size_t>(box.right)) return fault(box.right);
    if (!isBlank(line, 1, box.left - 1)) return fault(1);
    if (glyphAt(line, box.left) != kind.left) return fault(box.left);
    if (glyphAt(line, box.divider) != kind.divider) return fault(box.divider);
    if (glyphAt(line, box.right) != kind.right) return fault(box.right);
    if (kind.fill == nullptr) continue;
    for (int column = box.left + 1; column < box.right; ++column) {
      if (column != box.divider && glyphAt(line, column) != kind.fill) return fault(column);
    }
  }
  return ::testing::AssertionSuccess();
}

// A frequency as written in the tables ("50.020", "144.200", "70.312.5") in
// hundreds of hertz; nothing when `text` is not one.
inline std::optional<long> frequencyOf(std::string_view text) {
  long value = 0;
  int digitsAfterDot = 0;
  int dots = 0;
  for (const char c : text) {
    if (c == '.') {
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

// The blank-delimited word of `line` that begins at `column`.
inline std::string_view wordAt(std::string_view line, int column) {
  const auto begin = static_cast<std::size_t>(column - 1);
  if (begin >= line.size()) return {};
  const std::size_t end = line.find(' ', begin);
  return line.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
}

struct ScaleEdge {
  std::size_t index;  // in the lines checked
  long frequency;
};

// The edges of the scale at column `scale` down `body`, the rows of a band
// table between its heading and its bottom edge (or its top and bottom edge):
// every row carries either a tick ("┬─" on the first row, "┴─" on the last,
// "├─" between) with the edge's frequency ending two columns to its left, or
// "│" with blanks on both sides. Fills `edges` and fails on the first fault.
inline ::testing::AssertionResult scaleEdges(LineTable body, BoxColumns box, int scale,
                                             std::vector<ScaleEdge>& edges) {
  for (std::size_t i = 0; i < body.size(); ++i) {
    const std::string_view line = body[i];
    const std::string tick = glyphAt(line, scale);
    const std::string_view expectedTick = i == 0 ? "┬" : i + 1 == body.size() ? "┴" : "├";
    auto fault = [&](const char* what) {
      return ::testing::AssertionFailure()
             << "row " << i + 1 << " of the scale: " << what << " in \"" << toUtf8(line) << "\"";
    };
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
    if (!frequency || box.left + 2 + static_cast<int>(word.size()) != scale - 1) {
      return fault("no edge frequency ending left of the tick");
    }
    if (!edges.empty() && *frequency <= edges.back().frequency) {
      return fault("an edge frequency out of order");
    }
    edges.push_back({i, *frequency});
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult hasScale(LineTable body, BoxColumns box, int scale) {
  std::vector<ScaleEdge> edges;
  return scaleEdges(body, box, scale, edges);
}

// The usage column of `body` (as for scaleEdges): an entry is a frequency at
// divider + 2 followed by a leader of two cells at `leader` ("──", "─-", "─┐",
// "─┘" or blanks) or, when written with a half kilohertz, by two blanks.
// Brackets "─┐" and "─┘" alternate and none is left open; each entry lies in
// the scale segment it stands beside, and entries never fall down the table.
inline ::testing::AssertionResult hasUsageEntries(LineTable body, BoxColumns box, int scale,
                                                  int leader) {
  std::vector<ScaleEdge> edges;
  if (auto scaleFine = scaleEdges(body, box, scale, edges); !scaleFine) return scaleFine;
  const std::set<std::string> leaders = {"──", "─-", "─┐", "─┘", "  "};
  const int entryColumn = box.divider + 2;
  bool bracketOpen = false;
  long previous = 0;
  std::size_t edge = 0;  // the edge the current segment starts at
  for (std::size_t i = 0; i < body.size(); ++i) {
    const std::string_view line = body[i];
    while (edge + 1 < edges.size() && edges[edge + 1].index <= i) ++edge;
    auto fault = [&](const char* what) {
      return ::testing::AssertionFailure()
             << "row " << i + 1 << " of the usage column: " << what << " in \"" << toUtf8(line)
             << "\"";
    };
    const std::string_view word = wordAt(line, entryColumn);
    if (word.empty() || word.front() < '0' || word.front() > '9') continue;
    if (glyphAt(line, entryColumn - 1) != " ") return fault("the entry out of place");
    const auto frequency = frequencyOf(word);
    if (!frequency) return fault("a malformed frequency");
    const bool halfKilohertz = word.find('.') != word.rfind('.');
    const int wordEnd = entryColumn + static_cast<int>(word.size()) - 1;
    std::string cells;
    if (halfKilohertz) {
      if (!isBlank(line, wordEnd + 1, wordEnd + 2)) return fault("no blanks after the entry");
    } else {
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
    if (*frequency < previous) return fault("an entry out of order");
    previous = *frequency;
    const bool pastLastEdge = edge + 1 >= edges.size();
    if (edges.empty() || *frequency < edges[edge].frequency ||
        (!pastLastEdge && *frequency > edges[edge + 1].frequency)) {
      return fault("an entry outside its segment");
    }
  }
  if (bracketOpen) return ::testing::AssertionFailure() << "a bracket is left open";
  return ::testing::AssertionSuccess();
}

// Every row of `shot` is blank left of column `first` and right of column `last`.
inline ::testing::AssertionResult blankOutside(const Snapshot& shot, int first, int last) {
  for (std::size_t row = 0; row < shot.rows.size(); ++row) {
    const std::string& text = shot.rows[row];
    int columns = 0;  // characters, not bytes: the rows are UTF-8
    for (const char c : text) {
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;
    }
    const auto margin = static_cast<std::size_t>(first - 1);
    const bool leftBlank = text.empty() || text.find_first_not_of(' ') >= margin;
    if (!leftBlank || columns > last) {
      return ::testing::AssertionFailure() << "row " << row + 1 << " reaches outside columns "
                                           << first << " to " << last << ": \"" << text << "\"";
    }
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult everyCellIs(const Snapshot& shot, Attribute attribute) {
  for (std::size_t row = 0; row < shot.attributes.size(); ++row) {
    for (std::size_t column = 0; column < shot.attributes[row].size(); ++column) {
      if (shot.attributes[row][column] != attribute) {
        return ::testing::AssertionFailure()
               << "row " << row + 1 << ", column " << column + 1 << " has attribute "
               << int{shot.attributes[row][column]} << ", not " << int{attribute};
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// The rows (from 1) of `shot` that contain `text`.
inline std::vector<int> rowsContaining(const Snapshot& shot, std::string_view text) {
  std::vector<int> found;
  for (std::size_t row = 0; row < shot.rows.size(); ++row) {
    if (shot.rows[row].find(text) != std::string::npos) found.push_back(static_cast<int>(row) + 1);
  }
  return found;
}

// Pages as laid out by a step list of a screen that clears at every page
// break: the lines each page prints, row by row from row 1, as code-page-437
// bytes with every blank kept (trailing blanks cannot be told from cleared
// cells on the screen). printText pieces join the line that the next
// printLine ends; a page ends at each Pause or PauseClear.
inline std::vector<std::vector<std::string>> printedPages(std::span<const Step> list) {
  std::vector<std::vector<std::string>> pages(1);
  std::string pending;
  auto endLine = [&](std::string_view text) {
    pages.back().push_back(pending + std::string(text));
    pending.clear();
  };
  for (const Step& step : list) {
    switch (step.kind) {
      case StepKind::PrintText: pending += step.text; break;
      case StepKind::PrintLine: endLine(step.text); break;
      case StepKind::PrintLines:
        for (const std::string_view text : step.lines) endLine(text);
        break;
      case StepKind::Pause:
      case StepKind::PauseClear: pages.emplace_back(); break;
      default: break;
    }
  }
  if (pages.back().empty()) pages.pop_back();
  return pages;
}

// Cells 1 to `length` of `row` have `attribute`; the rest of the row is on black.
inline ::testing::AssertionResult rowColoured(const Snapshot& shot, int row, std::size_t length,
                                              Attribute attribute) {
  const auto& cells = shot.attributes[static_cast<std::size_t>(row - 1)];
  for (std::size_t column = 0; column < cells.size(); ++column) {
    const bool covered = column < length;
    if (covered ? cells[column] != attribute : (cells[column] & 0x70) != 0) {
      return ::testing::AssertionFailure()
             << "row " << row << ", column " << column + 1 << " has attribute "
             << int{cells[column]}
             << (covered ? ", not " + std::to_string(int{attribute}) : ", not on black");
    }
  }
  return ::testing::AssertionSuccess();
}

// One row of a page: a line known exactly (blanks included, as UTF-8), or a
// line of prose whose wording is free but which begins with `prosePrefix`
// and then a non-blank, is plain ASCII and ends before column 80.
struct RowLayout {
  int row = 0;
  Attribute attribute = 0;
  std::optional<std::string> text{};  // none for prose
  std::string prosePrefix{};
  int line = 0;  // the line's number in the test's table of quoted lines; 0 for none
};

struct PageLayout {
  std::string name;
  int cursorRow = 0;            // the cursor stands in column 1 of it
  std::vector<RowLayout> rows;  // rows not listed are blank on black
};

// `count` rows of prose from `firstRow` on; the first begins with `firstPrefix`.
inline std::vector<RowLayout> proseRows(int firstRow, int count, Attribute attribute,
                                        std::string_view firstPrefix = {}) {
  std::vector<RowLayout> rows;
  for (int i = 0; i < count; ++i) {
    rows.push_back({.row = firstRow + i,
                    .attribute = attribute,
                    .prosePrefix = std::string(i == 0 ? firstPrefix : std::string_view{})});
  }
  return rows;
}

inline PageLayout pageLayout(std::string name, int cursorRow,
                             std::initializer_list<std::vector<RowLayout>> parts) {
  PageLayout page{std::move(name), cursorRow, {}};
  for (const auto& part : parts) page.rows.insert(page.rows.end(), part.begin(), part.end());
  return page;
}

inline bool isPlainAscii(std::string_view text) {
  for (const char c : text) {
    if (c < ' ' || c > '~') return false;
  }
  return true;
}

// The page `shot` shows and the lines `printed` for it (one of printedPages)
// are as `page` lays them out: each row's text, blanks included, its colours
// over exactly its cells with the rest of the row on black, blank rows, and
// the cursor at the start of the row after the last line.
inline void expectPage(const PageLayout& page, const Snapshot& shot,
                       const std::vector<std::string>& printed) {
  SCOPED_TRACE("page " + page.name);
  EXPECT_EQ(shot.cursorRow, page.cursorRow);
  EXPECT_EQ(shot.cursorColumn, 1);
  EXPECT_EQ(printed.size(), static_cast<std::size_t>(page.cursorRow - 1)) << "lines printed";
  std::vector<const RowLayout*> layoutOf(static_cast<std::size_t>(TextScreen::kRows) + 1);
  for (const RowLayout& row : page.rows) {
    const auto index = static_cast<std::size_t>(row.row);
    ASSERT_TRUE(row.row >= 1 && row.row <= TextScreen::kRows && !layoutOf[index]) << row.row;
    layoutOf[index] = &row;
  }
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const auto index = static_cast<std::size_t>(row - 1);
    const std::string_view bytes = index < printed.size() ? printed[index] : std::string_view{};
    const std::string text = toUtf8(bytes);
    std::string shown = text;
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    EXPECT_EQ(shot.rows[index], shown);
    EXPECT_LT(bytes.size(), static_cast<std::size_t>(TextScreen::kColumns)) << text;
    const RowLayout* layout = layoutOf[static_cast<std::size_t>(row)];
    if (layout == nullptr) {
      EXPECT_EQ(text, "");
      EXPECT_TRUE(rowColoured(shot, row, 0, 0));
      continue;
    }
    if (layout->text) {
      EXPECT_EQ(text, *layout->text);
    } else {
      EXPECT_TRUE(isPlainAscii(bytes)) << text;
      EXPECT_TRUE(text.starts_with(layout->prosePrefix)) << text;
      EXPECT_GT(text.size(), layout->prosePrefix.size()) << "no prose after the prefix";
      EXPECT_NE(glyphAt(bytes, static_cast<int>(layout->prosePrefix.size()) + 1), " ") << text;
    }
    EXPECT_TRUE(rowColoured(shot, row, bytes.size(), layout->attribute));
  }
}

// Runs as the menu leaves the screen: another page's text in other colours
// still showing (so a missing clear shows), and 10 on 0 in force.
inline void enterFromMenu(TestConsole& test) {
  test.screen.setColour(14, 4);
  for (int row = 1; row < TextScreen::kWindowRows; ++row) {
    test.screen.printLine(std::string(TextScreen::kColumns - 1, '#'));
  }
  test.screen.setColour(10, 0);
}

}  // namespace tavrimon::testing
