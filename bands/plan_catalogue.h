// The six built-in plans, one row each in the menu's order: the name --print
// takes, the menu's key and the label its panel gives the plan, the screen,
// the layout its table is drawn in (the screen holds the named tables its
// data is read from). The menu, the command line's plan names and the plans' data all read
// these rows.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "bands/band_plans.h"

namespace tavrimon::plans {

// How a plan's table is drawn, and so which reader reads it.
enum class PlanLayout {
  BandList,      // the HF list of bands and their rows (read_hf_list.h)
  ScaleDiagram,  // boxes with a scale and a usage column (read_scale_diagram.h)
  ChannelTable,  // the 1240-1300 MHz table (read_1200_table.h)
};

struct BuiltInPlan {
  std::string_view id;  // "hf", "50", ...: the plan's name on the command line
  char menuLetter;      // the main menu's key, upper case
  std::string_view menuLabel;
  const PlanScreen* screen;
  PlanLayout layout;
};

inline constexpr std::array<BuiltInPlan, 6> kBuiltInPlans = {{
    {"hf", 'A', "HF Band Plan", &kHfPlanScreen, PlanLayout::BandList},
    {"50", 'B', "50 MHz Band Plan", &k50MHzPlanScreen, PlanLayout::ScaleDiagram},
    {"70", 'C', "70 MHz Band Plan", &k70MHzPlanScreen, PlanLayout::ScaleDiagram},
    {"144", 'D', "144 MHz Band Plan", &k144MHzPlanScreen, PlanLayout::ScaleDiagram},
    {"432", 'E', "432 MHz Band Plan", &k432MHzPlanScreen, PlanLayout::ScaleDiagram},
    {"1200", 'F', "1200 MHz Band Plan", &k1200MHzPlanScreen, PlanLayout::ChannelTable},
}};

// What the plans whose screens state no edition give as one: the screens
// date themselves by the menu's credit line, 13/12/99.
inline constexpr std::string_view kEditionNotStated =
    "no edition stated; shown as of December 1999";

}  // namespace tavrimon::plans
