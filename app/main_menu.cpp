#include "main_menu.h"

#include <array>

#include "app/author_details.h"
#include "app/farewell_screen.h"
#include "bands/band_plans.h"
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

// One item of the menu panel: its key cap and its label.
struct MenuItem {
  std::string_view keyCap;
  std::string_view label;
};

// The panel's rows 15 to 18, left item first; a row may have one item.
struct MenuRow {
  MenuItem left;
  MenuItem right;
};

constexpr std::array<MenuRow, 4> kMenuRows = {{
    {{" A "_cp437, "   HF Band Plan                "_cp437},
     {" E "_cp437, "  432 MHz Band Plan    "_cp437}},
    {{" B "_cp437, "   50 MHz Band Plan            "_cp437},
     {" F "_cp437, " 1200 MHz Band Plan    "_cp437}},
    {{" C "_cp437, "   70 MHz Band Plan                                      "_cp437}, {}},
    {{" D "_cp437, "  144 MHz Band Plan            "_cp437},
     {" Q "_cp437, " EXIT                  "_cp437}},
}};

constexpr std::string_view kMenuTone = "b";

// What a key chosen on the menu does.
struct MenuChoice {
  std::string_view upper;
  std::string_view lower;
  std::span<const Step> (*bandScreen)();  // none for the farewell
};

constexpr std::array<MenuChoice, 7> kChoices = {{
    {"A", "a", hfBandPlan},
    {"B", "b", band50MHzPlan},
    {"C", "c", band70MHzPlan},
    {"D", "d", band144MHzPlan},
    {"E", "e", band432MHzPlan},
    {"F", "f", band1200MHzPlan},
    {"Q", "q", nullptr},
}};

// The choice whose key text equals `key` as a whole, if any.
const MenuChoice* choiceFor(const std::string& key) {
  for (const MenuChoice& choice : kChoices) {
    if (key == choice.upper || key == choice.lower) return &choice;
  }
  return nullptr;
}

// A banner cell holding the double rule is drawn in yellow, the rest in white.
int bannerForeground(char code) {
  return code == "═"_cp437[0] ? 14 : 15;
}

// One banner row in runs of equal colour.
void appendBannerRow(std::vector<Step>& out, std::string_view cells) {
  std::size_t start = 0;
  while (start < cells.size()) {
    const int foreground = bannerForeground(cells[start]);
    std::size_t end = start;
    while (end < cells.size() && bannerForeground(cells[end]) == foreground) ++end;
    out.push_back(steps::colour(foreground, 12));
    out.push_back(steps::text(cells.substr(start, end - start)));
    start = end;
  }
}

void appendPanelRow(std::vector<Step>& out, const MenuRow& row) {
  out.insert(out.end(), {steps::spaces(6), steps::text(kFrameLeft)});
  for (const MenuItem& item : {row.left, row.right}) {
    if (item.keyCap.empty()) continue;
    out.insert(out.end(), {steps::colour(14, 2), steps::text(item.keyCap), steps::colour(9, 7),
                           steps::text(item.label)});
  }
  out.insert(out.end(), {steps::colour(14, 0), steps::line(kShadowRight)});
}

}  // namespace

MainMenu::MainMenu(Console& console) : console_(console) {
  credit_ = "by ";
  credit_ += kAuthor.callSign;
  credit_ += ' ';
  credit_ += kAuthor.creditMark;

  using namespace steps;
  drawing_ = {clear(), hideKeyLine(), colour(14, 12), line(kBannerTop)};
  for (const std::string_view cells : kBannerRows) {
    drawing_.insert(drawing_.end(), {colour(14, 12), text(kBannerLeft)});
    appendBannerRow(drawing_, cells);
    drawing_.insert(drawing_.end(), {colour(14, 12), line(kBannerRight)});
  }
  drawing_.insert(drawing_.end(),
                  {line(kBannerBottom), colour(11, 11),   locate(9, 17), text(kProgramName),
                   text(kVersion),      text(kSeparator), text(credit_), line(kReleaseDate),
                   colour(15, 0),       locate(11, 15),   line(kTitle),  locate(13, 7),
                   colour(14, 0),       line(kFrameTop),  spaces(6),     text(kFrameLeft),
                   colour(7, 0),        text(kPanelBar),  colour(14, 0), line(kFrameRight)});
  for (const MenuRow& row : kMenuRows) appendPanelRow(drawing_, row);
  drawing_.insert(drawing_.end(),
                  {spaces(6), text(kFrameLeft), colour(7, 0), text(kPanelBar), colour(14, 0),
                   line(kShadowRight), spaces(6), line(kShadowBottom), spaces(6), line(kFrameTop)});
}

void MainMenu::draw() {
  runSteps(drawing_, console_);
}

void MainMenu::run() {
  for (;;) {
    draw();
    console_.tunes.play(kMenuTone);
    console_.screen.setColour(10, 0);
    const MenuChoice* choice = nullptr;
    while (choice == nullptr) {
      keyBuffer_ = console_.keyboard.waitKey();
      choice = choiceFor(keyBuffer_);
    }
    if (choice->bandScreen == nullptr) {
      runFarewell(console_);
      return;
    }
    runSteps(choice->bandScreen(), console_);
  }
}

}  // namespace tavrimon
