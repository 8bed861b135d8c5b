/*
 * Turns plan data in hertz into the wording that answers and printouts share, and resolves a typed
 * name to plans. A plan's highest edge picks one unit for the whole plan, and that unit is handed
 * down through the span and label helpers. The string-returning forms wrap the appending ones, so
 * both give the same text. Callers that write many entries can find the unit once and pass it in,
 * instead of having it worked out again for each entry.
 */
#include "app/answers/plan_names.h"

#include <algorithm>

#include "app/answers/printable_text.h"
#include "app/answers/use_glossary.h"
#include "bands/ascii_case.h"

namespace tavrimon {

namespace {

// Inclusive: a plan whose highest edge is exactly 30 MHz is still given in kHz.
constexpr Hertz kTopOfHf = 30'000'000;

}  // namespace

using plans::highestEdge;
using plans::lowestEdge;

FrequencyUnit planUnit(const plans::Plan& plan) {
  return highestEdge(plan) <= kTopOfHf ? FrequencyUnit::kHz : FrequencyUnit::MHz;
}

// Written on to the text being built, as a printed plan writes one for
// every entry.
void appendFrequencyInPlanUnit(std::string& out, Hertz hz, FrequencyUnit unit) {
  appendFrequencyInUnit(out, hz, unit);
  out += ' ';
  out += unitName(unit);
}

void appendSpanInPlanUnit(std::string& out, Hertz lowerHz, Hertz upperHz, FrequencyUnit unit) {
  appendFrequencyInUnit(out, lowerHz, unit);
  out += " - ";
  appendFrequencyInPlanUnit(out, upperHz, unit);
}

std::string frequencyInPlanUnit(Hertz hz, FrequencyUnit unit) {
  std::string text;
  appendFrequencyInPlanUnit(text, hz, unit);
  return text;
}

std::string spanInPlanUnit(Hertz lowerHz, Hertz upperHz, FrequencyUnit unit) {
  std::string text;
  appendSpanInPlanUnit(text, lowerHz, upperHz, unit);
  return text;
}

std::string planFrequency(const plans::Plan& plan, Hertz hz) {
  return frequencyInPlanUnit(hz, planUnit(plan));
}

std::string planSpan(const plans::Plan& plan, Hertz lowerHz, Hertz upperHz) {
  return spanInPlanUnit(lowerHz, upperHz, planUnit(plan));
}

std::string bandLabel(const plans::Plan& plan, const plans::Band& band) {
  return bandLabel(band, planUnit(plan));
}

std::string bandLabel(const plans::Band& band, FrequencyUnit unit) {
  const std::string edges = spanInPlanUnit(band.lowerHz, band.upperHz, unit);
  const auto withoutBlanks = [](std::string_view text) {
    std::string kept;
    for (char c : text) {
      if (c != ' ') kept += c;
    }
    return kept;
  };
  // Blanks are ignored in the comparison, so a band named "14000-14350 kHz" with the edges "14000
  // - 14350 kHz" gives the edges once, not twice.
  if (band.name.empty() || withoutBlanks(band.name) == withoutBlanks(edges)) return edges;
  return band.name + ", " + edges;
}

void appendItemLine(std::string& out, std::string_view where, std::string_view use,
                    OutputCharset charset) {
  out += where;
  appendItemUse(out, use, charset);
}

void appendItemUse(std::string& out, std::string_view use, OutputCharset charset) {
  if (!use.empty()) {
    out += "  ";
    // Taken after the two blanks, so the glossary is given the place where the use begins and not
    // the start of `out`, which may hold earlier lines.
    const std::size_t start = out.size();
    appendFromUtf8(out, use, charset);
    explainAbbreviations(out, start);
  }
  // Written even when there is no use: placeWords removes the last character of the item without
  // looking at it.
  out += '\n';
}

std::string planRangeText(const plans::Plan& plan) {
  const FrequencyUnit unit = planUnit(plan);
  return frequencyInUnit(lowestEdge(plan), unit) + " - " +
         frequencyInUnit(highestEdge(plan), unit) + " " + std::string(unitName(unit));
}

std::string planShortName(const plans::Plan& plan) {
  if (!plan.origin.builtIn()) return "the plan " + printableText(plan.id);
  if (planUnit(plan) == FrequencyUnit::kHz) return "the HF plan";
  return "the " + frequencyInUnit(lowestEdge(plan), FrequencyUnit::MHz) + "-" +
         frequencyInUnit(highestEdge(plan), FrequencyUnit::MHz) + " MHz plan";
}

std::vector<const plans::Plan*> plansNamed(std::string_view name) {
  return plansNamed(plans::allPlans(), name);
}

std::string planNamesText(std::span<const plans::Plan> plans) {
  std::string names;
  for (const plans::Plan& plan : plans) names += (names.empty() ? "" : ", ") + plan.id;
  // With no plans the list is just "all", without a leading comma.
  names += names.empty() ? "all" : ", all";
  for (const plans::Plan& plan : plans) {
    // A menu letter of 0 means the plan has none. The shift to lower case relies on a capital: 'B'
    // - 'A' + 'a' is 'b'.
    if (plan.menuLetter != 0)
      names += ", " + std::string(1, static_cast<char>(plan.menuLetter - 'A' + 'a'));
  }
  return names;
}

std::vector<const plans::Plan*> plansNamed(std::span<const plans::Plan> plans,
                                           std::string_view name) {
  std::vector<const plans::Plan*> named;
  const bool all = sameIgnoringCase(name, "all");
  for (const plans::Plan& plan : plans) {
    // The size test comes before front(), which must not be called on an empty name.
    const bool letter = plan.menuLetter != 0 && name.size() == 1 &&
                        asciiUpperCase(name.front()) == asciiUpperCase(plan.menuLetter);
    // One joined condition adds a plan once even if its id and letter both match. The pointers
    // refer into `plans`, whose storage must outlive the result.
    if (all || letter || sameIgnoringCase(name, plan.id)) named.push_back(&plan);
  }
  return named;
}

}  // namespace tavrimon
