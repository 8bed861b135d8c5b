// What the foreign formats' tests share: what a read plan has at a
// frequency, the bad inputs every reader must refuse, and a small plan for
// the writers' round trips.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/answers/output_charset.h"
#include "bands/files/plan_file.h"
#include "bands/plan_data.h"
#include "bands/plan_model.h"
#include "tests/bands/files/plan_edges.h"

namespace tavrimon::plans {

inline bool failed(const PlanFileReading& reading) {
  for (const PlanMessage& message : reading.messages)
    if (message.severity == PlanSeverity::Error) return true;
  return false;
}

inline std::string messagesOf(const PlanFileReading& reading) {
  std::string text;
  for (const PlanMessage& m : reading.messages)
    text += std::to_string(m.line) + ":" + std::to_string(m.column) + ": " + m.text + "\n";
  return text;
}

// A reading that must hold a plan, with no error.
inline Plan planOf(const PlanFileReading& reading) {
  EXPECT_TRUE(reading.plan.has_value() && !failed(reading)) << messagesOf(reading);
  return reading.plan.value_or(Plan{});
}

// "band: use" for each segment holding hz and "band: use @" for each single
// frequency at hz, as lookUp finds them; "band" alone for a band holding hz
// with neither.
inline std::vector<std::string> usesAt(const Plan& plan, Hertz hz) {
  std::vector<std::string> uses;
  for (const Place& place : lookUp({&plan, 1}, hz)) {
    for (const Segment* segment : place.segments)
      uses.push_back(place.band->name + ": " + segment->use);
    for (const SingleFrequency* single : place.singles)
      uses.push_back(place.band->name + ": " + single->use + " @");
    if (place.segments.empty() && place.singles.empty()) uses.push_back(place.band->name);
  }
  return uses;
}

struct LookUpCase {
  Hertz hz;
  std::vector<std::string> uses;
};

inline void expectUses(const Plan& plan, const std::vector<LookUpCase>& cases) {
  for (const LookUpCase& c : cases) EXPECT_EQ(usesAt(plan, c.hz), c.uses) << c.hz << " Hz";
}

// A bad input: the message it must give (its severity, line and a part of
// its text).
struct BadCase {
  std::string what;
  std::string bytes;
  PlanSeverity severity;
  std::size_t line;
  std::string_view text;
};

template <typename Read>
void expectEachFound(const std::vector<BadCase>& cases, Read read) {
  for (const BadCase& c : cases) {
    const PlanFileReading reading = read(c.bytes);
    bool found = false;
    for (const PlanMessage& m : reading.messages) {
      found = found || (m.severity == c.severity && m.line == c.line &&
                        m.text.find(c.text) != std::string::npos);
    }
    EXPECT_TRUE(found) << c.what << ", got:\n" << messagesOf(reading);
    EXPECT_EQ(reading.plan.has_value(), c.severity != PlanSeverity::Error) << c.what;
  }
}

// Every segment's edges and use, and every single frequency's hertz and use,
// in band order: what a round trip must give back.
using SegmentFacts = std::tuple<Hertz, Hertz, std::string>;
using SingleFacts = std::tuple<Hertz, std::string>;

inline std::vector<SegmentFacts> segmentsOf(const Plan& plan) {
  std::vector<SegmentFacts> facts;
  for (const Band& band : plan.bands)
    for (const Segment& s : band.segments) facts.emplace_back(s.lowerHz, s.upperHz, s.use);
  return facts;
}

inline std::vector<SingleFacts> singlesOf(const Plan& plan) {
  std::vector<SingleFacts> facts;
  for (const Band& band : plan.bands)
    for (const SingleFrequency& f : band.singles) facts.emplace_back(f.hz, f.use);
  return facts;
}

// Two bands of segments and single frequencies, with what plan files can say
// of them; with `notes`, two notes and a title and edition too.
inline Plan roundTripPlan(bool notes) {
  Plan plan;
  plan.id = "test";
  Band forty{"40 m", 7'000'000, 7'200'000, {}, {}, {}};
  Segment cw{7'000'000, 7'040'000, "CW, QRP 7.030", {}, {"CW"}, 0, {"A", "B"}, 100, "#FF3060FF"};
  Segment digital{7'040'000, 7'050'000, "Narrow band modes", {}, {"DIGI"}, 500, {"A"},
                  0,         "#C03030"};
  Segment all{7'050'000, 7'200'000, "All modes", {}, {}, 2'700, {}, 0, ""};
  forty.segments = {cw, digital, all};
  forty.singles = {SingleFrequency{7'074'000, "FT8", {}, "FT8"}};
  Band two{"2 m", 144'000'000, 146'000'000, {}, {}, {}};
  two.segments = {Segment{144'000'000, 144'150'000, "CW & <EME>", {}, {"CW"}}};
  two.singles = {SingleFrequency{145'500'000, "FM", {}, "FM"}};
  plan.bands = {forty, two};
  if (notes) {
    plan.title = "Test plan";
    plan.edition = "2024";
    plan.notes = {Note{"First", {"one"}}, Note{"", {"two"}}};
    plan.bands[0].notes = {0};
    plan.planNotes = {1};
  }
  return plan;
}

// Each built-in plan written by `write` and read back by `read` with no
// error; `check` is given the plan and what was read.
template <typename Write, typename Read, typename Check>
void expectBuiltInPlansReadBack(Write write, Read read, Check check) {
  for (const Plan& plan : allPlans()) {
    std::vector<std::string> lost;
    const std::string written = write(plan, lost);
    const PlanFileReading reading = read(written);
    EXPECT_FALSE(failed(reading)) << plan.id << ":\n" << messagesOf(reading);
    if (reading.plan) check(plan, *reading.plan);
    EXPECT_FALSE(lost.empty()) << plan.id;
  }
}

// Whether any of `lost` says `text`.
inline bool says(const std::vector<std::string>& lost, std::string_view text) {
  for (const std::string& sentence : lost)
    if (sentence.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace tavrimon::plans
