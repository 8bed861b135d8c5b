#include "main_menu.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "app/author_details.h"
#include "app/farewell_screen.h"
#include "bands/plan_catalogue.h"
#include "console/keys/keyboard.h"
#include "console/screen/text_screen.h"
#include "console/tunes/tune_player.h"

namespace tavrimon {

namespace {

constexpr std::string_view kBannerTop =
    " ┌────────────────────────────────────────────────────────────────────────────┐ "_cp437;
constexpr std::string_view kBannerLeft = " │"_cp437;
constexpr std::string_view kBannerRight = "│ "_cp437;
constexpr std::string_view kBannerBottom =
    " └────────────────────────────────────────────────────────────────────────────┘ "_cp437;
constexpr std::string_view kProgramName = "  Tavrimon "_cp437;
constexpr std::string_view kVersion = "v1.1"_cp437;
constexpr std::string_view kSeparator = " - "_cp437;
constexpr std::string_view kCreditPrefix = "by "_cp437;
constexpr std::string_view kCreditGap = " "_cp437;
constexpr std::string_view kReleaseDate = " - 13/12/99  "_cp437;
constexpr std::string_view kTitle = "  I A R U   R E G I O N   1   B A N D   P L A N"_cp437;
constexpr std::string_view kFrameTop =
    "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓"_cp437;
constexpr std::string_view kFrameLeft = "▓▓▓▓"_cp437;
constexpr std::string_view kPanelBar =
    "████████████████████████████████████████████████████████████"_cp437;
constexpr std::string_view kFrameRight = "▓▓▓▓▓"_cp437;
constexpr std::string_view kShadowRight = "▒▒▓▓▓"_cp437;
constexpr std::string_view kShadowBottom =
    "▓▓▓▓▓▓▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▓▓▓"_cp437;

constexpr std::string_view kMenuTone = "b";

// The key that ends the program from the menu, and its label on the panel.
constexpr char kExitLetter = 'Q';
constexpr std::string_view kExitLabel = "EXIT";

// What a key chosen on the menu does: a plan's screen, or none for the farewell.
struct MenuChoice {
  char letter;                   // upper case; the lower case chooses it too
  const PlanScreen* bandScreen;  // none for the farewell
};

constexpr std::array<MenuChoice, plans::kBuiltInPlans.size() + 1> kChoices = [] {
  std::array<MenuChoice, plans::kBuiltInPlans.size() + 1> list{};
  for (std::size_t i = 0; i < plans::kBuiltInPlans.size(); ++i)
    list[i] = {plans::kBuiltInPlans[i].menuLetter, plans::kBuiltInPlans[i].screen};
  list.back() = {kExitLetter, nullptr};
  return list;
}();

constexpr char lowerCase(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The choice whose key text equals `key` as a whole, if any.
const MenuChoice* choiceFor(const std::string& key) {
  if (key.size() != 1) return nullptr;
  for (const MenuChoice& choice : kChoices) {
    if (key.front() == choice.letter || key.front() == lowerCase(choice.letter)) return &choice;
  }
  return nullptr;
}

// A banner cell holding the double rule is drawn in yellow, the rest in white.
constexpr int bannerForeground(char code) {
  return code == "═"_cp437[0] ? 14 : 15;
}

// Calls `run(begin, end, foreground)` for each run of cells of one colour in `cells`.
constexpr void forEachColourRun(std::string_view cells, auto&& run) {
  std::size_t start = 0;
  while (start < cells.size()) {
    const int foreground = bannerForeground(cells[start]);
    std::size_t end = start;
    while (end < cells.size() && bannerForeground(cells[end]) == foreground) ++end;
    run(start, end, foreground);
    start = end;
  }
}

// Each banner row takes its left edge, a colour and a text per run of
// cells, and its right edge.
constexpr std::size_t kBannerRowStepCount = [] {
  std::size_t count = 0;
  for (const std::string_view cells : kBannerRows) {
    count += 4;
    forEachColourRun(cells, [&count](std::size_t, std::size_t, int) { count += 2; });
  }
  return count;
}();

// Rows 2 to 6: the call sign's block letters between the banner's edges,
// white on red with the double rule in yellow.
constexpr std::array<Step, kBannerRowStepCount> kBannerRowSteps = [] {
  using namespace steps;
  std::array<Step, kBannerRowStepCount> list{};
  std::size_t next = 0;
  for (const std::string_view cells : kBannerRows) {
    list[next++] = colour(14, 12);
    list[next++] = text(kBannerLeft);
    forEachColourRun(cells, [&](std::size_t begin, std::size_t end, int foreground) {
      list[next++] = colour(foreground, 12);
      list[next++] = text(cells.substr(begin, end - begin));
    });
    list[next++] = colour(14, 12);
    list[next++] = line(kBannerRight);
  }
  return list;
}();

using namespace steps;

// The panel: a key cap and a label in each cell of two columns over four
// rows. The plans run down the left column and on down the right; the exit
// stands at the foot of the right column. A row whose right cell is empty
// gives its left label the width of both.
constexpr std::size_t kPanelRows = 4;
constexpr std::size_t kLeftLabelWidth = 31;
constexpr std::size_t kRightLabelWidth = 23;
constexpr std::size_t kCapWidth = 3;
constexpr std::size_t kWideLabelWidth = kLeftLabelWidth + kCapWidth + kRightLabelWidth;
// A label's first word ends in this column, so that the band numbers line up.
constexpr std::size_t kFirstWordEnd = 5;
constexpr std::size_t kNoChoice = kChoices.size();

// Each panel row's cells, left and right: an index into kChoices, or kNoChoice.
constexpr auto kPanelCells = [] {
  std::array<std::array<std::size_t, 2>, kPanelRows> cells{};
  for (auto& row : cells) row = {kNoChoice, kNoChoice};
  for (std::size_t i = 0; i < plans::kBuiltInPlans.size(); ++i)
    cells[i % kPanelRows][i / kPanelRows] = i;
  cells[kPanelRows - 1][1] = kChoices.size() - 1;
  return cells;
}();

// A choice's key cap (" A ") and its label, blank-padded to the widest cell.
struct PanelText {
  std::array<char, kCapWidth> cap;
  std::array<char, kWideLabelWidth> label;
};

constexpr std::array<PanelText, kChoices.size()> kPanelTexts = [] {
  std::array<PanelText, kChoices.size()> texts{};
  for (std::size_t i = 0; i < kChoices.size(); ++i) {
    const std::string_view name =
        i < plans::kBuiltInPlans.size() ? plans::kBuiltInPlans[i].menuLabel : kExitLabel;
    texts[i].cap = {' ', kChoices[i].letter, ' '};
    texts[i].label.fill(' ');
    const std::size_t firstWord = std::min(name.find(' '), name.size());
    const std::size_t start = kFirstWordEnd - firstWord;
    for (std::size_t c = 0; c < name.size(); ++c) texts[i].label[start + c] = name[c];
  }
  return texts;
}();

constexpr std::size_t kPanelStepCount = [] {
  std::size_t count = 0;
  for (const auto& row : kPanelCells) {
    count += 4;
    for (const std::size_t cell : row) count += cell == kNoChoice ? 0 : 4;
  }
  return count;
}();

// The panel's rows: green key caps, blue labels on grey.
constexpr std::array<Step, kPanelStepCount> kPanelSteps = [] {
  std::array<Step, kPanelStepCount> list{};
  std::size_t next = 0;
  for (const auto& row : kPanelCells) {
    list[next++] = spaces(6);
    list[next++] = text(kFrameLeft);
    for (std::size_t column = 0; column < row.size(); ++column) {
      if (row[column] == kNoChoice) continue;
      const PanelText& cell = kPanelTexts[row[column]];
      const std::size_t width = column == 1           ? kRightLabelWidth
                                : row[1] == kNoChoice ? kWideLabelWidth
                                                      : kLeftLabelWidth;
      list[next++] = colour(14, 2);
      list[next++] = text({cell.cap.data(), cell.cap.size()});
      list[next++] = colour(9, 7);
      list[next++] = text({cell.label.data(), width});
    }
    list[next++] = colour(14, 0);
    list[next++] = line(kShadowRight);
  }
  return list;
}();

constexpr std::array kBannerTopSteps = {clear(), hideKeyLine(), colour(14, 12), line(kBannerTop)};

// Laid out by hand: each source row holds the steps of one stretch of the screen.
// clang-format off
constexpr std::array kAbovePanelSteps = {
    line(kBannerBottom),
    // The credit line.
    colour(11, 11), locate(9, 17), text(kProgramName), text(kVersion), text(kSeparator),
    text(kCreditPrefix), text(kAuthor.callSign), text(kCreditGap), text(kAuthor.creditMark),
    line(kReleaseDate),
    colour(15, 0), locate(11, 15), line(kTitle),
    // The frame and the panel's top bar.
    locate(13, 7), colour(14, 0), line(kFrameTop),
    spaces(6), text(kFrameLeft), colour(7, 0), text(kPanelBar), colour(14, 0), line(kFrameRight),
};

constexpr std::array kBelowPanelSteps = {
    // The panel's bottom bar, its shadow and the frame's bottom.
    spaces(6), text(kFrameLeft), colour(7, 0), text(kPanelBar), colour(14, 0), line(kShadowRight),
    spaces(6), line(kShadowBottom),
    spaces(6), line(kFrameTop),
};
// clang-format on

constexpr auto kMenuScreen =
    join(kBannerTopSteps, kBannerRowSteps, kAbovePanelSteps, kPanelSteps, kBelowPanelSteps);

}  // namespace

MainMenu::MainMenu(Console& console) : console_(console) {}

void MainMenu::draw() {
  runSteps(kMenuScreen, console_);
}

void MainMenu::run() {
  for (;;) {
    draw();
    // The tone is queued once the menu is out, so that it never holds the frame back.
    console_.presentNow();
    console_.tunes.play(kMenuTone);
    console_.screen.setColour(10, 0);
    const MenuChoice* choice = nullptr;
    while (choice == nullptr) {
      choice = choiceFor(console_.keyboard.waitKey());
    }
    if (choice->bandScreen == nullptr) {
      runFarewell(console_);
      return;
    }
    runSteps(choice->bandScreen->steps, console_);
  }
}

}  // namespace tavrimon
