#include "app/answers/plan_names.h"

#include <algorithm>

#include "app/answers/printable_text.h"
#include "app/answers/use_glossary.h"

namespace tavrimon {

namespace {

constexpr Hertz kTopOfHf = 30'000'000;

char upperCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return upperCase(x) == upperCase(y); });
}

Hertz lowestEdge(const plans::Plan& plan) {
  Hertz lowest = plan.bands.empty() ? 0 : plan.bands.front().lowerHz;
  for (const plans::Band& band : plan.bands) lowest = std::min(lowest, band.lowerHz);
  return lowest;
}

Hertz highestEdge(const plans::Plan& plan) {
  Hertz highest = 0;
  for (const plans::Band& band : plan.bands) highest = std::max(highest, band.upperHz);
  return highest;
}

}  // namespace

FrequencyUnit planUnit(const plans::Plan& plan) {
  return highestEdge(plan) <= kTopOfHf ? FrequencyUnit::kHz : FrequencyUnit::MHz;
}

std::string planFrequency(const plans::Plan& plan, Hertz hz) {
  const FrequencyUnit unit = planUnit(plan);
  return frequencyInUnit(hz, unit) + " " + std::string(unitName(unit));
}

std::string planSpan(const plans::Plan& plan, Hertz lowerHz, Hertz upperHz) {
  return frequencyInUnit(lowerHz, planUnit(plan)) + " - " + planFrequency(plan, upperHz);
}

std::string bandLabel(const plans::Plan& plan, const plans::Band& band) {
  const std::string edges = planSpan(plan, band.lowerHz, band.upperHz);
  const auto withoutBlanks = [](std::string_view text) {
    std::string kept;
    for (char c : text) {
      if (c != ' ') kept += c;
    }
    return kept;
  };
  if (band.name.empty() || withoutBlanks(band.name) == withoutBlanks(edges)) return edges;
  return band.name + ", " + edges;
}

void appendItemLine(std::string& out, const plans::Plan& plan, std::string_view where,
                    std::string_view use, OutputCharset charset) {
  out += where;
  if (!use.empty()) {
    out += "  ";
    const std::size_t start = out.size();
    appendPlanText(out, plan, use, charset);
    explainAbbreviations(out, start);
  }
  out += '\n';
}

void appendPlanText(std::string& out, const plans::Plan& plan, std::string_view text,
                    OutputCharset charset) {
  if (plan.origin.builtIn()) {
    appendFromCp437(out, text, charset);
  } else {
    appendFromUtf8(out, text, charset);
  }
}

std::string planText(const plans::Plan& plan, std::string_view text, OutputCharset charset) {
  std::string out;
  appendPlanText(out, plan, text, charset);
  return out;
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
  names += names.empty() ? "all" : ", all";
  for (const plans::Plan& plan : plans) {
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
    const bool letter = plan.menuLetter != 0 && name.size() == 1 &&
                        upperCase(name.front()) == upperCase(plan.menuLetter);
    if (all || letter || sameIgnoringCase(name, plan.id)) named.push_back(&plan);
  }
  return named;
}

}  // namespace tavrimon
