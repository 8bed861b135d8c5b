#include "app/answers/plan_answers.h"

#include <array>

#include "app/answers/plan_names.h"
#include "app/answers/plan_notes.h"
#include "app/answers/verdict_text.h"

namespace tavrimon {

namespace {

// The units tried, in this order, when a number is in no plan.
constexpr std::array<FrequencyUnit, 4> kOtherUnits = {FrequencyUnit::MHz, FrequencyUnit::kHz,
                                                      FrequencyUnit::Hz, FrequencyUnit::GHz};

std::optional<OtherUnitPlace> otherUnitPlace(const FrequencyReading& reading,
                                             std::span<const plans::Plan> plans) {
  for (FrequencyUnit unit : kOtherUnits) {
    if (unit == reading.unit) continue;
    const std::optional<Hertz> hz = hertzOf(reading.number, unit);
    if (!hz || *hz == 0) continue;
    const std::vector<plans::Place> places = plans::lookUp(plans, *hz);
    if (!places.empty()) return OtherUnitPlace{unit, *hz, places.front().plan};
  }
  return std::nullopt;
}

std::string typedFrequency(const FrequencyReading& reading, FrequencyUnit unit) {
  return numberText(reading.number) + " " + std::string(unitName(unit));
}

// The words of one place, shared by the answer's lines and the follower's
// single line: the frequency in the plan's unit, the plan with its edition,
// the band, each segment and single frequency ("where  use"), the notes.
struct PlaceWords {
  std::string frequency;
  std::string plan;
  std::string band;
  std::vector<std::string> items;
  std::string notes;  // empty when the band has none
};

// Where the frequency stands on a band or segment, after its words: "" inside it.
std::string_view edgeWords(plans::EdgePlace edge) {
  switch (edge) {
    case plans::EdgePlace::Inside:
      return "";
    case plans::EdgePlace::LowerEdge:
      return ", at its lower edge";
    case plans::EdgePlace::UpperEdge:
      return ", at its upper edge";
    case plans::EdgePlace::SharedEdge:
      return ", at their edge";
  }
  return "";
}

PlaceWords placeWords(Hertz hz, const plans::Place& place, OutputCharset charset) {
  const plans::Plan& plan = *place.plan;
  const plans::Band& band = *place.band;
  PlaceWords words;
  words.frequency = planFrequency(plan, hz);
  words.plan = fromUtf8(plan.title, charset);
  if (!plan.edition.empty()) words.plan += ", " + fromUtf8(plan.edition, charset);
  words.band = fromUtf8(bandLabel(plan, band), charset);
  words.band += edgeWords(place.bandEdge);
  const auto addItem = [&](const std::string& where, std::string_view use, plans::EdgePlace edge) {
    std::string item;
    appendItemLine(item, where, use, charset);
    item.pop_back();  // its line feed
    words.items.push_back(item + std::string(edgeWords(edge)));
  };
  for (std::size_t i = 0; i < place.segments.size(); ++i) {
    const plans::Segment& segment = *place.segments[i];
    const plans::EdgePlace edge =
        i < place.segmentEdges.size() ? place.segmentEdges[i] : plans::EdgePlace::Inside;
    addItem(planSpan(plan, segment.lowerHz, segment.upperHz), segment.use, edge);
  }
  for (const plans::SingleFrequency* single : place.singles)
    addItem("at " + planFrequency(plan, single->hz), single->use, plans::EdgePlace::Inside);
  if (place.segments.empty() && place.singles.empty())
    words.items.emplace_back("no segment of the band holds it");
  if (!band.notes.empty()) words.notes = fromUtf8(noteNames(plan, band.notes), charset);
  return words;
}

std::string placeText(const FrequencyAnswer& answer, const plans::Place& place,
                      OutputCharset charset) {
  const PlaceWords words = placeWords(answer.reading.hz, place, charset);
  std::string text = words.frequency + "\n";
  text += "  plan: " + words.plan + "\n";
  text += "  band: " + words.band + "\n";
  for (const std::string& item : words.items) text += "  " + item + "\n";
  if (!words.notes.empty()) text += "  notes: " + words.notes + "\n";
  return text;
}

}  // namespace

FrequencyAnswer answerFrequency(std::string input, const FrequencyReading& reading,
                                std::span<const plans::Plan> plans) {
  FrequencyAnswer answer{std::move(input), reading, plans::lookUp(plans, reading.hz), std::nullopt};
  if (answer.places.empty()) answer.otherUnit = otherUnitPlace(reading, plans);
  return answer;
}

std::string frequencyAnswerText(const FrequencyAnswer& answer, OutputCharset charset) {
  std::string text;
  if (answer.places.empty()) {
    text = typedFrequency(answer.reading, answer.reading.unit) + " is in no plan";
    if (answer.otherUnit) {
      text += "; " + typedFrequency(answer.reading, answer.otherUnit->unit) + " is in " +
              planShortName(*answer.otherUnit->plan);
    }
    text += "\n";
  }
  for (const plans::Place& place : answer.places) text += placeText(answer, place, charset);
  if (answer.verdict) text += verdictLines(*answer.verdict, charset);
  return text;
}

std::string frequencyLineText(Hertz hz, std::span<const plans::Place> places,
                              OutputCharset charset) {
  if (places.empty()) {
    return frequencyInUnit(hz, FrequencyUnit::MHz) + " MHz " + std::string(kOutsideThePlansText) +
           "\n";
  }
  std::string text;
  for (const plans::Place& place : places) {
    const PlaceWords words = placeWords(hz, place, charset);
    if (text.empty()) text = words.frequency;
    text += "; plan: " + words.plan + "; band: " + words.band;
    for (const std::string& item : words.items) text += "; " + item;
  }
  return text + "\n";
}

std::string frequencyAnswerPart(const FrequencyAnswer& answer, bool first, OutputCharset charset) {
  return (first ? "" : "\n") + frequencyAnswerText(answer, charset);
}

}  // namespace tavrimon
