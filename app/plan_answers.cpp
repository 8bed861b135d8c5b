/*
 * Looks frequencies up in the plans and puts the answers into words. answerFrequency does all the
 * looking up, including a second try in other units when no plan holds the frequency, and the text
 * functions only read what it stored. An answer points into the plans instead of copying them, so
 * the plans have to outlive it.
 */
#include "plan_answers.h"

#include <array>

#include "app/plan_names.h"
#include "app/plan_notes.h"

namespace tavrimon {

namespace {

// The units tried, in this order, when a number is in no plan.
constexpr std::array<FrequencyUnit, 4> kOtherUnits = {FrequencyUnit::MHz, FrequencyUnit::kHz,
                                                      FrequencyUnit::Hz, FrequencyUnit::GHz};

std::optional<OtherUnitPlace> otherUnitPlace(const FrequencyReading& reading) {
  // The first unit that lands in a plan wins, so the order of kOtherUnits decides between several.
  // A number 14074 read as MHz is tried as kHz next, which gives 14074000 Hz.
  for (FrequencyUnit unit : kOtherUnits) {
    if (unit == reading.unit) continue;
    const std::optional<plans::Hertz> hz = hertzOf(reading.number, unit);
    // A unit in which the number has no value in hertz, or comes to 0, is passed over.
    if (!hz || *hz == 0) continue;
    const std::vector<plans::Answer> places = plans::lookUp(*hz);
    if (!places.empty()) return OtherUnitPlace{unit, *hz, places.front().plan};
  }
  return std::nullopt;
}

// The number is not converted, only named with `unit`, so the suggestion repeats what was typed
// under another unit.
std::string typedFrequency(const FrequencyReading& reading, FrequencyUnit unit) {
  return numberText(reading.number) + " " + std::string(unitName(unit));
}

std::string placeText(const FrequencyAnswer& answer, const plans::Answer& place,
                      OutputCharset charset) {
  const plans::Plan& plan = *place.plan;
  const plans::Band& band = *place.band;
  std::string text = planFrequency(plan, answer.reading.hz) + "\n";
  text += "  plan: " + fromCp437(plan.title, charset);
  if (!plan.edition.empty()) text += ", " + fromCp437(plan.edition, charset);
  text += "\n  band: " + fromCp437(bandLabel(plan, band), charset) + "\n";
  for (const plans::Segment* segment : place.segments) {
    text += "  ";
    appendItemLine(text, planSpan(plan, segment->lowerHz, segment->upperHz), segment->use, charset);
  }
  for (const plans::SingleFrequency* single : place.singles) {
    text += "  at ";
    appendItemLine(text, planFrequency(plan, single->hz), single->use, charset);
  }
  // A band can hold the frequency while its segments leave a gap there; the line says so, as the
  // answer would otherwise end at the band.
  if (place.segments.empty() && place.singles.empty())
    text += "  no segment of the band holds it\n";
  if (!band.notes.empty())
    text += "  notes: " + fromCp437(noteNames(plan, band.notes), charset) + "\n";
  return text;
}

}  // namespace

FrequencyAnswer answerFrequency(std::string input, const FrequencyReading& reading) {
  FrequencyAnswer answer{std::move(input), reading, plans::lookUp(reading.hz), std::nullopt};
  // Set only when there are no places, the one case in which frequencyAnswerText reads it.
  if (answer.places.empty()) answer.otherUnit = otherUnitPlace(reading);
  return answer;
}

bool everyFrequencyPlaced(std::span<const FrequencyAnswer> answers) {
  // With no answers at all the result is true.
  for (const FrequencyAnswer& answer : answers) {
    if (answer.places.empty()) return false;
  }
  return true;
}

std::string frequencyAnswerText(const FrequencyAnswer& answer, OutputCharset charset) {
  if (answer.places.empty()) {
    std::string text = typedFrequency(answer.reading, answer.reading.unit) + " is in no plan";
    if (answer.otherUnit) {
      text += "; " + typedFrequency(answer.reading, answer.otherUnit->unit) + " is in " +
              planShortName(*answer.otherUnit->plan);
    }
    return text + "\n";
  }
  std::string text;
  for (const plans::Answer& place : answer.places) text += placeText(answer, place, charset);
  return text;
}

std::string frequencyAnswersText(std::span<const FrequencyAnswer> answers, OutputCharset charset) {
  std::string text;
  for (const FrequencyAnswer& answer : answers) {
    // Each answer's text ends in a line feed, so this one leaves an empty line between answers;
    // the places within one answer follow each other without it.
    if (!text.empty()) text += '\n';
    text += frequencyAnswerText(answer, charset);
  }
  return text;
}

}  // namespace tavrimon
