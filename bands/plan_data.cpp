// The six band plans, made once, on first use, from the constant data the
// build wrote from the screens.
#include "bands/plan_data.h"

#include <string>

#include "bands/built_in_plan_data.h"

namespace tavrimon::plans {

namespace {

SourceLine sourceOf(const built_in::SourceData& source) {
  return {source.table, source.index, source.line, source.column};
}

Band bandOf(const built_in::BandData& data) {
  Band band{std::string(data.name), data.lowerHz, data.upperHz, {}, {}, {}};
  band.segments.reserve(data.segments.size());
  for (const built_in::SegmentData& segment : data.segments) {
    band.segments.push_back(
        {segment.lowerHz, segment.upperHz, std::string(segment.use), sourceOf(segment.source)});
  }
  band.singles.reserve(data.singles.size());
  for (const built_in::SingleData& single : data.singles)
    band.singles.push_back({single.hz, std::string(single.use), sourceOf(single.source)});
  band.notes.assign(data.notes.begin(), data.notes.end());
  return band;
}

Plan planOf(const built_in::PlanData& data) {
  Plan plan{};
  plan.id = data.id;
  plan.menuLetter = data.menuLetter;
  plan.title = data.title;
  plan.edition = data.edition;
  plan.bands.reserve(data.bands.size());
  for (const built_in::BandData& band : data.bands) plan.bands.push_back(bandOf(band));
  plan.notes.reserve(data.notes.size());
  for (const built_in::NoteData& note : data.notes)
    plan.notes.push_back({std::string(note.heading), {note.lines.begin(), note.lines.end()}});
  plan.planNotes.assign(data.planNotes.begin(), data.planNotes.end());
  return plan;
}

std::vector<Plan> makePlans() {
  std::vector<Plan> plans;
  plans.reserve(built_in::planData().size());
  for (const built_in::PlanData& data : built_in::planData()) plans.push_back(planOf(data));
  return plans;
}

}  // namespace

// Never destroyed: made once for the whole run, it is still there for
// whatever runs at exit, and the exit does not spend on taking it apart.
const std::vector<Plan>& allPlans() {
  static const std::vector<Plan>& plans = *new std::vector<Plan>(makePlans());
  return plans;
}

}  // namespace tavrimon::plans
