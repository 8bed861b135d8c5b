// The built program inside tmux: every screen exactly as the model holds it
// under each terminal type and locale, the keys of each terminal family, and
// terminals of other sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app/farewell_screen.h"
#include "app/main_menu.h"
#include "bands/band_plans.h"
#include "console/screen/cp437.h"
#include "console/terminal/terminal_style.h"
#include "tests/e2e/tmux_pane.h"
#include "tests/support/test_console.h"

namespace tavrimon {
namespace {

using testing::PaneCell;
using testing::PaneScreen;
using testing::TmuxOptions;
using testing::TmuxPane;
using namespace std::chrono_literals;

// ---- The model's screens

TextScreen menuModel(ColourPair inForce) {
  testing::TestConsole test;
  test.screen.setColour(inForce.foreground, inForce.background);
  MainMenu menu(test.console);
  menu.draw();
  return test.screen;
}

// A band plan run from the menu: the screen at each of its pauses, and the
// menu that follows it (drawn in the colours the plan leaves in force).
struct PlanModel {
  const char* key;
  std::vector<TextScreen> pages;
  TextScreen menuAfter;
};

PlanModel planModel(const char* key, std::span<const Step> steps) {
  testing::TestConsole test;
  test.screen.setColour(10, 0);  // the menu leaves 10 on 0 in force
  PlanModel model{key, {}, {}};
  test.input.onWait = [&] {
    model.pages.push_back(test.screen);
    test.input.typeOnWait("x");
  };
  runSteps(steps, test.console);
  model.menuAfter = menuModel(test.screen.colours());
  return model;
}

const std::vector<PlanModel>& planModels() {
  static const std::vector<PlanModel> plans = {
      planModel("a", hfBandPlan()),     planModel("b", band50MHzPlan()),
      planModel("c", band70MHzPlan()),  planModel("d", band144MHzPlan()),
      planModel("e", band432MHzPlan()), planModel("f", band1200MHzPlan()),
  };
  return plans;
}

const PlanModel& hfModel() {
  return planModels()[0];
}
const PlanModel& band70MHzModel() {
  return planModels()[2];
}

TextScreen farewellModel() {
  testing::TestConsole test;
  test.screen.setColour(10, 0);
  runSteps(farewellSteps(), test.console);
  return test.screen;
}

// ---- Comparing what tmux shows with the model

// How the model's screens show under one terminal type and locale.
struct Rendition {
  int colours;  // as terminfo gives them for the TERM
  bool utf8;
};

// What tmux shows, in the C locale, for a glyph the program sends through the
// terminal's line-drawing set: double lines as single ones, blocks as the
// solid block, shades as the checker board. `fallback` is the ASCII stand-in
// for a terminal whose set lacks the piece (vt220's and xterm's have no block).
struct LineDrawnForm {
  std::string_view glyph;
  std::string_view shown;
  std::string_view fallback;
};

constexpr LineDrawnForm kLineDrawnForms[] = {
    {"─", "─", ""}, {"═", "─", ""},  {"│", "│", ""},  {"║", "│", ""},  {"┌", "┌", ""},
    {"╔", "┌", ""}, {"┐", "┐", ""},  {"╗", "┐", ""},  {"└", "└", ""},  {"╚", "└", ""},
    {"┘", "┘", ""}, {"╝", "┘", ""},  {"├", "├", ""},  {"╟", "├", ""},  {"┤", "┤", ""},
    {"╢", "┤", ""}, {"┬", "┬", ""},  {"╤", "┬", ""},  {"┴", "┴", ""},  {"╧", "┴", ""},
    {"┼", "┼", ""}, {"█", "▮", "#"}, {"▄", "▮", "#"}, {"▀", "▮", "#"}, {"▓", "▒", ""},
    {"▒", "▒", ""}, {"░", "▒", ""},  {"±", "±", ""},
};

std::string describe(const PaneCell& cell) {
  std::string text = "\"" + cell.text + "\" " + std::to_string(cell.foreground) + " on " +
                     std::to_string(cell.background);
  if (cell.bold) text += " bold";
  if (cell.reverse) text += " reverse";
  if (cell.lineDrawing) text += " line-drawing";
  return text;
}

std::string describe(const std::string& glyph, const TerminalStyle& style) {
  std::string text = "\"" + glyph + "\" " + std::to_string(style.foreground) + " on " +
                     std::to_string(style.background);
  if (style.bold) text += " bold";
  if (style.reverse) text += " reverse";
  return text;
}

// Whether `shown` is `glyph`, in `style`, as the rendition draws it.
bool showsGlyph(const PaneCell& shown, const std::string& glyph, char32_t code,
                const TerminalStyle& style, const Rendition& rendition) {
  const bool sameStyle = shown.foreground == style.foreground &&
                         shown.background == style.background && shown.bold == style.bold &&
                         shown.reverse == style.reverse;
  if (rendition.utf8 || code < 0x7F) return sameStyle && shown.text == glyph && !shown.lineDrawing;
  // A full block is also a blank filled with the block's colour: its
  // background, or reverse video on a terminal without colours.
  if (code == U'█' && shown.text == " ") {
    return rendition.colours >= 8 ? shown.background == style.foreground && !shown.reverse
                                  : shown.reverse != style.reverse;
  }
  for (const LineDrawnForm& form : kLineDrawnForms) {
    if (form.glyph != glyph) continue;
    return sameStyle &&
           ((shown.lineDrawing && shown.text == form.shown) ||
            (!form.fallback.empty() && !shown.lineDrawing && shown.text == form.fallback));
  }
  ADD_FAILURE() << "no C-locale form known for \"" << glyph << "\"";
  return false;
}

// The first cell of rows 1 to `rows` where the pane does not show the model,
// described; empty when all match. A blank is checked for its background and
// reverse only: an erased cell keeps no foreground. Cells of a larger pane
// outside the model's 80 x 25 must be blank.
std::string mismatchOf(const PaneScreen& shown, const TextScreen& model, const Rendition& rendition,
                       int rows = TextScreen::kRows) {
  for (int row = 1; row <= shown.rows(); ++row) {
    for (int column = 1; column <= shown.columns(); ++column) {
      const PaneCell& cell = shown.cell(row, column);
      const std::string where =
          "row " + std::to_string(row) + " column " + std::to_string(column) + ": ";
      if (row > rows || column > TextScreen::kColumns) {
        if (cell.text != " ") return where + "shows " + describe(cell) + " outside the screen";
        continue;
      }
      const Cell& expected = model.cell(row, column);
      const char32_t code = kCp437ToUnicode[expected.code];
      std::string glyph;
      appendUtf8(glyph, code);
      // On eight colours the bright foregrounds are bold with 30-37, and tmux
      // reports them just so.
      const TerminalStyle style = styleOf(expected.attribute, rendition.colours);
      const bool matches = code == U' ' ? cell.text == " " && cell.reverse == style.reverse &&
                                              (cell.background == testing::kUnknownColour ||
                                               cell.background == style.background)
                                        : showsGlyph(cell, glyph, code, style, rendition);
      if (!matches) return where + "shows " + describe(cell) + ", model " + describe(glyph, style);
    }
  }
  return {};
}

// Waits until the pane shows `model`; fails with the first differing cell.
::testing::AssertionResult shows(TmuxPane& pane, const TextScreen& model,
                                 const Rendition& rendition, int rows = TextScreen::kRows) {
  if (pane.waitFor(
          [&](const PaneScreen& s) { return mismatchOf(s, model, rendition, rows).empty(); })) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << mismatchOf(pane.last(), model, rendition, rows);
}

// ---- Every screen under each terminal type and locale

struct TerminalCase {
  const char* term;
  int colours;
  // The line-drawing set is the terminal's own rather than the VT100's that
  // tmux draws; its boxes cannot be checked through tmux in the C locale.
  bool ownLineDrawingSet = false;
};

constexpr TerminalCase kTerminals[] = {
    {"xterm-256color", 256},
    {"xterm", 8},
    {"screen", 8},
    {"tmux-256color", 256},
    {"linux", 8},
    {"vt220", 0},
    // rxvt-unicode's acsc puts the block and other pieces on letters ("0E",
    // "hF", ...) that only its own font draws.
    {"rxvt-unicode", 88, true},
};

struct ScreensCase {
  TerminalCase terminal;
  const char* locale;
};

void PrintTo(const ScreensCase& c, std::ostream* out) {
  *out << c.terminal.term << " in " << c.locale;
}

class TmuxScreens : public ::testing::TestWithParam<ScreensCase> {};

TEST_P(TmuxScreens, ShowEveryScreenAsTheModelHoldsItAndEndWithTheFarewell) {
  const auto& [terminal, locale] = GetParam();
  const bool utf8 = std::string_view(locale) != "C";
  if (!testing::terminfoKnows(terminal.term))
    GTEST_SKIP() << "infocmp does not know " << terminal.term;
  TmuxPane pane({.term = terminal.term, .locale = locale, .viewer = true});
  ASSERT_TRUE(pane.started()) << pane.error();
  const Rendition rendition{terminal.colours, utf8};

  ASSERT_TRUE(shows(pane, menuModel({7, 0}), rendition)) << "the menu";
  EXPECT_FALSE(pane.cursor().visible);
  for (const PlanModel& plan : planModels()) {
    pane.type(plan.key);
    for (std::size_t page = 0; page < plan.pages.size(); ++page) {
      ASSERT_TRUE(shows(pane, plan.pages[page], rendition)) << plan.key << " page " << page + 1;
      EXPECT_FALSE(pane.cursor().visible) << plan.key << " page " << page + 1;
      pane.type("x");
    }
    ASSERT_TRUE(shows(pane, plan.menuAfter, rendition)) << "the menu after " << plan.key;
  }

  pane.type("q");
  const auto status = pane.waitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);
  EXPECT_TRUE(shows(pane, farewellModel(), rendition)) << "the farewell";
  const testing::PaneCursor cursor = pane.cursor();
  EXPECT_TRUE(cursor.visible);
  EXPECT_EQ(cursor.row, 11);
  EXPECT_EQ(cursor.column, 1);

  if (!utf8) {
    // The whole session, down to the cursor shown at the end, in 7-bit bytes.
    ASSERT_TRUE(pane.waitForOutput("\x1b[?25h"));
    const std::string output = pane.output();
    const auto high = std::find_if(output.begin(), output.end(),
                                   [](char c) { return static_cast<unsigned char>(c) > 127; });
    EXPECT_EQ(high, output.end()) << "a byte above 127 at offset " << (high - output.begin());
  }
}

std::vector<ScreensCase> screensCases() {
  std::vector<ScreensCase> cases;
  for (const TerminalCase& terminal : kTerminals) {
    cases.push_back({terminal, "C.UTF-8"});
    if (!terminal.ownLineDrawingSet) cases.push_back({terminal, "C"});
  }
  return cases;
}

std::string caseName(std::string text) {
  for (char& c : text) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return text;
}

INSTANTIATE_TEST_SUITE_P(Terminals, TmuxScreens, ::testing::ValuesIn(screensCases()),
                         [](const ::testing::TestParamInfo<ScreensCase>& instance) {
                           return caseName(std::string(instance.param.terminal.term) + "_" +
                                           instance.param.locale);
                         });

// ---- Keys as each terminal family sends them

struct KeyCase {
  std::string name;
  std::string bytes;
  bool loneEscape = false;  // decided only once ESCDELAY has passed with nothing after it
};

constexpr int kFunctionKeyNumbers[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};

std::string csi(const std::string& body) {
  return "\x1b[" + body;
}

// The keys every family sends alike.
std::vector<KeyCase> commonKeys() {
  // The Escape comes before a key that starts with ESC: should the two be
  // read together after all (the menu's tone holds off reading for half a
  // second), ESC ESC is still Escape and then that key.
  std::vector<KeyCase> keys = {
      {"Up", csi("A")},       {"Down", csi("B")},       {"Right", csi("C")},
      {"Left", csi("D")},     {"Insert", csi("2~")},    {"Delete", csi("3~")},
      {"Page Up", csi("5~")}, {"Page Down", csi("6~")}, {"Ctrl+C", "\x03"},
      {"Ctrl+Z", "\x1a"},     {"Ctrl+\\", "\x1c"},      {"Escape", "\x1b", true},
  };
  for (const char letter : std::string_view("aqfzQ")) {
    keys.push_back({std::string("Alt+") + letter, std::string("\x1b") + letter});
  }
  return keys;
}

// xterm, and the terminals that send as it does (tmux, screen, vt220): F1-F4
// as SS3 P-S, the others as CSI n ~, a modifier as CSI 1;m P or CSI n;m ~.
std::vector<KeyCase> xtermKeys() {
  std::vector<KeyCase> keys = commonKeys();
  const std::pair<const char*, int> modifiers[] = {
      {"", 1}, {"Shift+", 2}, {"Ctrl+", 5}, {"Alt+", 3}};
  for (const auto& [prefix, m] : modifiers) {
    for (int f = 1; f <= (m == 1 ? 12 : 10); ++f) {
      const std::string name = prefix + std::string("F") + std::to_string(f);
      const std::string number = std::to_string(kFunctionKeyNumbers[f - 1]);
      const char final = static_cast<char>('P' + f - 1);
      if (f <= 4) {
        keys.push_back(
            {name, m == 1 ? std::string("\x1bO") + final : csi("1;" + std::to_string(m)) + final});
      } else {
        keys.push_back({name, csi(number + (m == 1 ? "" : ";" + std::to_string(m)) + "~")});
      }
    }
  }
  const std::vector<KeyCase> editing = {
      {"Home", csi("H")},
      {"End", csi("F")},
      {"Home (keypad mode)", "\x1bOH"},
      {"End (keypad mode)", "\x1bOF"},
      {"Home (tmux)", csi("1~")},
      {"End (tmux)", csi("4~")},
      {"Up (keypad mode)", "\x1bOA"},
      {"Shift+Tab", csi("Z")},
  };
  keys.insert(keys.end(), editing.begin(), editing.end());
  return keys;
}

// rxvt-unicode: F1-F12 as CSI n ~; Shift+F1-F10 as the numbers of F11-F20,
// Shift+F11 and F12 with the ending $, Ctrl with the ending ^; Alt (Meta) as
// ESC before the key's own sequence.
std::vector<KeyCase> rxvtKeys() {
  std::vector<KeyCase> keys = commonKeys();
  constexpr int kShiftNumbers[] = {23, 24, 25, 26, 28, 29, 31, 32, 33, 34};
  for (int f = 1; f <= 12; ++f) {
    const std::string number = std::to_string(kFunctionKeyNumbers[f - 1]);
    const std::string name = "F" + std::to_string(f);
    keys.push_back({name, csi(number + "~")});
    if (f > 10) {
      keys.push_back({"Shift+" + name, csi(number + "$")});
      continue;
    }
    keys.push_back({"Shift+" + name, csi(std::to_string(kShiftNumbers[f - 1]) + "~")});
    keys.push_back({"Ctrl+" + name, csi(number + "^")});
  }
  const std::vector<KeyCase> editing = {
      {"Home", csi("7~")}, {"End", csi("8~")}, {"Shift+Tab", csi("Z")}};
  keys.insert(keys.end(), editing.begin(), editing.end());
  for (int f = 1; f <= 10; ++f) {
    keys.push_back({"Alt+F" + std::to_string(f),
                    "\x1b" + csi(std::to_string(kFunctionKeyNumbers[f - 1]) + "~")});
  }
  return keys;
}

// The Linux console: F1-F5 as ESC [ [ A-E, the others as CSI n ~, Shift+F1-F10
// as F11-F20; Ctrl+Fn sends what Fn does and Alt+Fn switches consoles, so
// neither reaches a program.
std::vector<KeyCase> linuxKeys() {
  std::vector<KeyCase> keys = commonKeys();
  constexpr int kShiftNumbers[] = {23, 24, 25, 26, 28, 29, 31, 32, 33, 34};
  for (int f = 1; f <= 12; ++f) {
    const std::string name = "F" + std::to_string(f);
    keys.push_back({name, f <= 5 ? std::string("\x1b[[") + static_cast<char>('A' + f - 1)
                                 : csi(std::to_string(kFunctionKeyNumbers[f - 1]) + "~")});
    if (f <= 10) keys.push_back({"Shift+" + name, csi(std::to_string(kShiftNumbers[f - 1]) + "~")});
  }
  const std::vector<KeyCase> editing = {{"Home", csi("1~")},
                                        {"End", csi("4~")},
                                        {"Shift+Tab", "\x1b\t"}};  // kcbt of terminfo's linux
  keys.insert(keys.end(), editing.begin(), editing.end());
  return keys;
}

struct KeyFamilyCase {
  const char* name;
  const char* term;
  int colours;
  std::vector<KeyCase> (*keys)();
};

const KeyFamilyCase kKeyFamilies[] = {
    {"xterm", "xterm-256color", 256, xtermKeys},
    {"tmux", "tmux-256color", 256, xtermKeys},
    {"rxvt", "rxvt-unicode", 88, rxvtKeys},
    {"linux", "linux", 8, linuxKeys},
};

void PrintTo(const KeyFamilyCase& c, std::ostream* out) {
  *out << c.name << " keys with TERM=" << c.term;
}

class TmuxKeys : public ::testing::TestWithParam<KeyFamilyCase> {
 protected:
  void SetUp() override {
    if (!testing::terminfoKnows(GetParam().term))
      GTEST_SKIP() << "infocmp does not know " << GetParam().term;
    pane_.emplace(TmuxOptions{.term = GetParam().term});
    ASSERT_TRUE(pane_->started()) << pane_->error();
    ASSERT_TRUE(shows(*pane_, menuModel({7, 0}), rendition())) << "the menu";
  }
  Rendition rendition() const { return {GetParam().colours, true}; }

  std::optional<TmuxPane> pane_;
};

bool sameCells(const TextScreen& a, const TextScreen& b) {
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      if (!(a.cell(row, column) == b.cell(row, column))) return false;
    }
  }
  return true;
}

TEST_P(TmuxKeys, EachKeyTurnsOnePageOfABandPlan) {
  TmuxPane& pane = *pane_;
  const PlanModel& hf = hfModel();
  // A key that turned no page would go unseen between two pages alike.
  for (std::size_t page = 0; page < hf.pages.size(); ++page) {
    const TextScreen& next = page + 1 < hf.pages.size() ? hf.pages[page + 1] : hf.menuAfter;
    ASSERT_FALSE(sameCells(hf.pages[page], next)) << "HF pages " << page + 1 << " and " << page + 2;
  }
  pane.type(hf.key);
  ASSERT_TRUE(shows(pane, hf.pages[0], rendition()));
  std::size_t page = 0;  // the page shown; one past the last is the menu after the plan
  for (const KeyCase& key : GetParam().keys()) {
    pane.type(key.bytes);
    ++page;
    const bool backAtMenu = page == hf.pages.size();
    ASSERT_TRUE(shows(pane, backAtMenu ? hf.menuAfter : hf.pages[page], rendition()))
        << key.name << " did not turn exactly one page, from page " << page << " of the HF plan";
    if (backAtMenu) {
      pane.type(hf.key);
      page = 0;
      ASSERT_TRUE(shows(pane, hf.pages[0], rendition()));
    }
  }
}

TEST_P(TmuxKeys, SequencesOfNoKeyTurnNoPage) {
  TmuxPane& pane = *pane_;
  const PlanModel& hf = hfModel();
  const KeyCase unknown[] = {
      {"ESC [ 99 ~", csi("99~")},
      {"ESC [ 1 ; 2 X", csi("1;2X")},
      {"ESC [ [ Z", "\x1b[[Z"},
      {"ESC O Z", "\x1bOZ"},
  };
  pane.type(hf.key);
  ASSERT_TRUE(shows(pane, hf.pages[0], rendition()));
  std::size_t page = 0;
  for (const KeyCase& sequence : unknown) {
    // With a key in the same write: had the sequence been a key too, both
    // would be taken at once and the page after next would show.
    pane.type(sequence.bytes + "x");
    ASSERT_TRUE(shows(pane, hf.pages[++page], rendition())) << sequence.name;
  }
  pane.type("x");
  EXPECT_TRUE(shows(pane, hf.pages[++page], rendition())) << "a key after them all";
}

// The bytes recorded from the pane once they have stopped growing: the
// program is idle and all it wrote has come through.
std::size_t settledOutputSize(const TmuxPane& pane) {
  std::size_t size = pane.output().size();
  for (int quiet = 0; quiet < 10;) {
    std::this_thread::sleep_for(20ms);
    const std::size_t now = pane.output().size();
    quiet = now == size ? quiet + 1 : 0;
    size = now;
  }
  return size;
}

TEST_P(TmuxKeys, TheMenuIgnoresEachKeyAndWritesNothing) {
  TmuxPane& pane = *pane_;
  const TextScreen menu = menuModel({7, 0});
  const std::size_t before = settledOutputSize(pane);
  for (const KeyCase& key : GetParam().keys()) {
    pane.type(key.bytes);
    // A lone Escape is told from the start of a sequence only by the time
    // that passes after it (ESCDELAY, 25 ms).
    if (key.loneEscape) std::this_thread::sleep_for(200ms);
    EXPECT_EQ(mismatchOf(pane.screen(), menu, rendition()), "") << key.name;
  }
  EXPECT_EQ(settledOutputSize(pane), before) << "bytes written for keys the menu ignores";
  EXPECT_FALSE(pane.exitStatus().has_value()) << "the program ended";
  // Still running and at the menu: a menu key works as ever.
  const PlanModel& plan = band70MHzModel();
  pane.type(plan.key);
  EXPECT_TRUE(shows(pane, plan.pages[0], rendition()));
}

INSTANTIATE_TEST_SUITE_P(Families, TmuxKeys, ::testing::ValuesIn(kKeyFamilies),
                         [](const ::testing::TestParamInfo<KeyFamilyCase>& instance) {
                           return std::string(instance.param.name);
                         });

// ---- Terminals of other sizes

struct SizeCase {
  int columns;
  int rows;
};

void PrintTo(const SizeCase& c, std::ostream* out) {
  *out << c.columns << " x " << c.rows;
}

class TmuxSize : public ::testing::TestWithParam<SizeCase> {};

constexpr Rendition kXterm256{256, true};

TEST_P(TmuxSize, ShowsEverythingAtTheTopLeft) {
  const auto [columns, rows] = GetParam();
  TmuxPane pane({.columns = columns, .rows = rows});
  ASSERT_TRUE(pane.started()) << pane.error();
  const int modelRows = std::min(rows, TextScreen::kRows);
  EXPECT_TRUE(shows(pane, menuModel({7, 0}), kXterm256, modelRows)) << "the menu";
  EXPECT_FALSE(pane.cursor().visible);
  pane.type(hfModel().key);
  EXPECT_TRUE(shows(pane, hfModel().pages[0], kXterm256, modelRows)) << "the HF plan";
}

INSTANTIATE_TEST_SUITE_P(Sizes, TmuxSize, ::testing::Values(SizeCase{80, 24}, SizeCase{100, 30}),
                         [](const ::testing::TestParamInfo<SizeCase>& instance) {
                           return std::to_string(instance.param.columns) + "x" +
                                  std::to_string(instance.param.rows);
                         });

// The size notice for a terminal of `columns` x `rows`: two lines, each
// centred, the pair in the middle rows, and nothing else.
::testing::AssertionResult isSizeNotice(const PaneScreen& shown, int columns, int rows) {
  const std::string lines[] = {
      "Tavrimon needs 80 x 24.",
      "This terminal is " + std::to_string(columns) + " x " + std::to_string(rows) + "."};
  int top = 0;
  for (int row = 1; row < shown.rows() && top == 0; ++row) {
    if (shown.rowText(row).find(lines[0]) != std::string::npos) top = row;
  }
  if (top == 0) return ::testing::AssertionFailure() << "no \"" << lines[0] << "\"";
  const int above = top - 1;
  const int below = shown.rows() - (top + 1);
  if (std::abs(above - below) > 1) {
    return ::testing::AssertionFailure()
           << "rows " << top << " and " << top + 1 << " are not in the middle";
  }
  for (int row = 1; row <= shown.rows(); ++row) {
    const std::string text = shown.rowText(row);
    const bool noticeRow = row == top || row == top + 1;
    const std::string expected = noticeRow ? lines[row - top] : "";
    const std::size_t left = noticeRow ? text.find(expected) : 0;
    if (noticeRow && left == std::string::npos) {
      return ::testing::AssertionFailure()
             << "row " << row << " is \"" << text << "\", not \"" << expected << "\"";
    }
    const std::size_t right = text.size() - left - expected.size();
    if (noticeRow && (left > right + 1 || right > left + 1)) {
      return ::testing::AssertionFailure()
             << "\"" << expected << "\" is not centred: " << left << " and " << right << " blanks";
    }
    if (text != std::string(left, ' ') + expected + std::string(right, ' ')) {
      return ::testing::AssertionFailure() << "row " << row << " is \"" << text << "\"";
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(TmuxSizeNotice, TooSmallAtStartSaysWhatItNeedsUntilTheTerminalGrows) {
  const SizeCase tooSmall[] = {{70, 20}, {79, 25}, {80, 23}};
  for (const SizeCase& size : tooSmall) {
    const int columns = size.columns;
    const int rows = size.rows;
    SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows));
    TmuxPane pane({.columns = columns, .rows = rows});
    ASSERT_TRUE(pane.started()) << pane.error();
    EXPECT_TRUE(pane.waitFor([&](const PaneScreen& s) {
      return static_cast<bool>(isSizeNotice(s, columns, rows));
    })) << isSizeNotice(pane.last(), columns, rows).message();
    pane.resize(80, 25);
    EXPECT_TRUE(shows(pane, menuModel({7, 0}), kXterm256))
        << "the menu once the terminal has grown";
    EXPECT_FALSE(pane.cursor().visible);
  }
}

TEST(TmuxSizeChange, AResizeWhileAPageWaitsShowsThatPageAgainAndTakesNoKey) {
  TmuxPane pane;
  ASSERT_TRUE(pane.started()) << pane.error();
  const PlanModel& hf = hfModel();
  ASSERT_TRUE(shows(pane, menuModel({7, 0}), kXterm256));
  pane.type(hf.key);
  ASSERT_TRUE(shows(pane, hf.pages[0], kXterm256));
  pane.type("x");
  ASSERT_TRUE(shows(pane, hf.pages[1], kXterm256));

  pane.resize(100, 30);
  EXPECT_TRUE(shows(pane, hf.pages[1], kXterm256)) << "at 100 x 30";
  pane.resize(70, 20);
  EXPECT_TRUE(pane.waitFor([](const PaneScreen& s) {
    return static_cast<bool>(isSizeNotice(s, 70, 20));
  })) << isSizeNotice(pane.last(), 70, 20).message();
  pane.resize(80, 25);
  EXPECT_TRUE(shows(pane, hf.pages[1], kXterm256)) << "back at 80 x 25";
  EXPECT_FALSE(pane.cursor().visible);
  pane.type("x");
  EXPECT_TRUE(shows(pane, hf.pages[2], kXterm256)) << "the next key turns one page";
}

}  // namespace
}  // namespace tavrimon
