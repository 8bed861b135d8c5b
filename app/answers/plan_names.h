// How the command-line modes name the plans: the unit a plan's frequencies
// are given in, its range, a short name for sentences, and the plans a name
// given to --print stands for.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/answers/output_charset.h"
#include "bands/frequency_text.h"
#include "bands/plan_data.h"

namespace tavrimon {

// kHz for a plan below 30 MHz (HF), MHz for the others.
FrequencyUnit planUnit(const plans::Plan& plan);
// `hz` in the plan's unit with the unit's name: "14074 kHz", "145.5 MHz".
std::string planFrequency(const plans::Plan& plan, Hertz hz);
// The edges lower and upper in the plan's unit: "14070 - 14089 kHz".
std::string planSpan(const plans::Plan& plan, Hertz lowerHz, Hertz upperHz);
// A band as lists name it, in code page 437: its name and its edges
// ("20 m, 14000 - 14350 kHz"), or the edges alone where the name says no more.
std::string bandLabel(const plans::Plan& plan, const plans::Band& band);
// The same in a unit found once (planUnit looks at every band), for a
// printout that names every entry of a large plan.
std::string frequencyInPlanUnit(Hertz hz, FrequencyUnit unit);
std::string spanInPlanUnit(Hertz lowerHz, Hertz upperHz, FrequencyUnit unit);
// The same two written on to `out`.
void appendFrequencyInPlanUnit(std::string& out, Hertz hz, FrequencyUnit unit);
void appendSpanInPlanUnit(std::string& out, Hertz lowerHz, Hertz upperHz, FrequencyUnit unit);
std::string bandLabel(const plans::Band& band, FrequencyUnit unit);
// One item of a list: where it is, then its use (the plan's text, with its
// abbreviations spelt out) after two blanks unless it has none, then a line feed.
void appendItemLine(std::string& out, std::string_view where, std::string_view use,
                    OutputCharset charset);
// The same after a `where` already written.
void appendItemUse(std::string& out, std::string_view use, OutputCharset charset);
// The range of all its bands: "1810 - 29700 kHz", "1240 - 1300 MHz".
std::string planRangeText(const plans::Plan& plan);
// "the HF plan", "the 1240-1300 MHz plan", "the plan mine" (a plan file's,
// by its name for --print): how a sentence names it.
std::string planShortName(const plans::Plan& plan);

// The plans `name` stands for: a plan's id or its menu letter (either
// case), or "all"; none for any other name.
std::vector<const plans::Plan*> plansNamed(std::string_view name);
// The same among `plans`.
std::vector<const plans::Plan*> plansNamed(std::span<const plans::Plan> plans,
                                           std::string_view name);
// The names plansNamed takes among `plans`, for a message: each id, "all",
// then each menu letter ("hf, 50, ..., all, a, b, ...").
std::string planNamesText(std::span<const plans::Plan> plans);

}  // namespace tavrimon
