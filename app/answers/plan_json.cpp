#include "app/answers/plan_json.h"

#include <nlohmann/json.hpp>

#include "app/answers/plan_names.h"
#include "app/answers/plan_notes.h"
#include "app/answers/verdict_text.h"

namespace tavrimon {

namespace {

using Json = nlohmann::ordered_json;

// Where an answer's object stands in the document: inside "frequencies".
constexpr std::string_view kElementIndent = "    ";

// A note's paragraphs in UTF-8, a line feed between them.
std::string paragraphsText(const plans::Note& note) {
  std::string text;
  for (const std::string& paragraph : noteParagraphs(note)) {
    if (!text.empty()) text += '\n';
    text += fromUtf8(paragraph, OutputCharset::Utf8);
  }
  return text;
}

// Where the frequency stands on a band or segment: "inside", "lower" or
// "upper" (on that edge), "shared" (on an edge it shares with another).
std::string_view edgeName(plans::EdgePlace edge) {
  switch (edge) {
    case plans::EdgePlace::LowerEdge:
      return "lower";
    case plans::EdgePlace::UpperEdge:
      return "upper";
    case plans::EdgePlace::SharedEdge:
      return "shared";
    case plans::EdgePlace::Inside:
      break;
  }
  return "inside";
}

Json placeJson(const plans::Place& place) {
  const plans::Plan& plan = *place.plan;
  const auto utf8 = [](std::string_view text) { return fromUtf8(text, OutputCharset::Utf8); };
  Json segments = Json::array();
  for (std::size_t i = 0; i < place.segments.size(); ++i) {
    const plans::Segment& segment = *place.segments[i];
    const plans::EdgePlace edge =
        i < place.segmentEdges.size() ? place.segmentEdges[i] : plans::EdgePlace::Inside;
    segments.push_back({{"lower_hz", segment.lowerHz},
                        {"upper_hz", segment.upperHz},
                        {"use", utf8(segment.use)},
                        {"edge", std::string(edgeName(edge))}});
  }
  Json singles = Json::array();
  for (const plans::SingleFrequency* single : place.singles) {
    singles.push_back({{"hz", single->hz}, {"use", utf8(single->use)}});
  }
  Json notes = Json::array();
  for (std::size_t note : place.band->notes) {
    notes.push_back({{"heading", utf8(plan.notes.at(note).heading)},
                     {"text", paragraphsText(plan.notes.at(note))}});
  }
  return {{"plan", std::string(plan.id)},
          {"title", utf8(plan.title)},
          {"edition", utf8(plan.edition)},
          {"band",
           {{"name", utf8(place.band->name)},
            {"lower_hz", place.band->lowerHz},
            {"upper_hz", place.band->upperHz},
            {"edge", std::string(edgeName(place.bandEdge))}}},
          {"segments", segments},
          {"single_frequencies", singles},
          {"notes", notes}};
}

// Where no edge is named, null.
Json optionalHertz(const std::optional<Hertz>& hz) {
  return hz ? Json(*hz) : Json(nullptr);
}

Json verdictSignalJson(const TransmitVerdict& verdict) {
  return {{"mode", std::string(verdict.signal.mode->name)},
          {"width_hz", verdict.signal.widthHz},
          {"lower_hz", verdict.span.lowerHz},
          {"upper_hz", verdict.span.upperHz}};
}

Json findingsJson(const TransmitVerdict& verdict) {
  Json findings = Json::array();
  for (const Finding& finding : verdict.findings) {
    findings.push_back({{"kind", std::string(findingKindName(finding.kind))},
                        {"text", findingText(verdict, finding, OutputCharset::Utf8)},
                        {"edge_hz", optionalHertz(finding.edgeHz)},
                        {"distance_hz", finding.distanceHz}});
  }
  return findings;
}

Json answerJson(const FrequencyAnswer& answer) {
  Json places = Json::array();
  for (const plans::Place& place : answer.places) places.push_back(placeJson(place));
  Json json = {{"input", answer.input},
               {"hz", answer.reading.hz},
               {"in_plan", !answer.places.empty()},
               {"plans", places}};
  if (answer.verdict) {
    const TransmitVerdict& verdict = *answer.verdict;
    json["signal"] = verdictSignalJson(verdict);
    json["findings"] = findingsJson(verdict);
  }
  if (answer.otherUnit) {
    json["other_unit"] = {{"unit", std::string(unitName(answer.otherUnit->unit))},
                          {"hz", answer.otherUnit->hz},
                          {"plan", std::string(answer.otherUnit->plan->id)}};
  }
  return json;
}

}  // namespace

std::string verdictJsonMembers(const TransmitVerdict& verdict, OutputCharset charset) {
  const Json members = {{"signal", verdictSignalJson(verdict)},
                        {"findings", findingsJson(verdict)}};
  std::string text =
      members.dump(-1, ' ', charset == OutputCharset::Ascii, Json::error_handler_t::replace);
  // The object's braces go: its members join another object.
  text.front() = ',';
  text.pop_back();
  return text;
}

std::string frequencyLineJson(Hertz hz, std::span<const plans::Place> places,
                              OutputCharset charset) {
  Json found = Json::array();
  for (const plans::Place& place : places) found.push_back(placeJson(place));
  const Json line = {{"hz", hz}, {"in_plan", !places.empty()}, {"plans", found}};
  return line.dump(-1, ' ', charset == OutputCharset::Ascii, Json::error_handler_t::replace) + "\n";
}

std::string frequencyAnswerJsonPart(const FrequencyAnswer& answer, bool first,
                                    OutputCharset charset) {
  // The input is the user's own bytes and may be no valid UTF-8: replace
  // what is not rather than fail.
  const std::string object = answerJson(answer).dump(2, ' ', charset == OutputCharset::Ascii,
                                                     Json::error_handler_t::replace);
  // Indented as an element of the document's array: a string's line feeds
  // are escapes, so every line feed here ends a line of the object.
  std::string part = first ? "\n" : ",\n";
  part += kElementIndent;
  for (char c : object) {
    part += c;
    if (c == '\n') part += kElementIndent;
  }
  return part;
}

std::string_view frequencyAnswersJsonClose(bool none) {
  return none ? "]\n}\n" : "\n  ]\n}\n";
}

}  // namespace tavrimon
