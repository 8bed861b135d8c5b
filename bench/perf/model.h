// The model: what each key leads to, from the program's own menu and plans.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "bands/band_plans.h"
#include "console/screen/text_screen.h"
#include "console/steps/screen_steps.h"

namespace tavrimon::perf {

enum class Move { MenuToPage, PageTurn, PageToMenu, Quit };

struct Press {
  std::string key;
  Move move;
  std::string band;
  std::string label;
  bool firstPass;  // part of the one pass through every page of every band
};

struct Band {
  const char* key;
  const char* name;
  std::span<const tavrimon::Step> (*steps)();
};

inline constexpr Band kBands[] = {
    {"a", "HF", tavrimon::hfBandPlan},          {"b", "50 MHz", tavrimon::band50MHzPlan},
    {"c", "70 MHz", tavrimon::band70MHzPlan},   {"d", "144 MHz", tavrimon::band144MHzPlan},
    {"e", "432 MHz", tavrimon::band432MHzPlan}, {"f", "1200 MHz", tavrimon::band1200MHzPlan},
};

int pagesOf(std::span<const Step> list);
// Every page of every band in turn; then `cycles` more visits of the 70 MHz
// page and of every HF page; then Q.
std::vector<Press> walkScript(int cycles);
// The model's screen at each wait for a key, the main loop run with one
// press of `script` typed at each wait: entry i is the screen before press i,
// holding the text window's scrolls since entry i - 1.
std::vector<TextScreen> modelScreens(const std::vector<Press>& script);

}  // namespace tavrimon::perf
