// OpenWebRX's bands.json read entry by entry and written back.
#include "bands/files/openwebrx_plan.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bands/files/json_fields.h"
#include "bands/files/json_shape.h"
#include "bands/files/json_stream.h"
#include "bands/files/openwebrx_modulations.h"
#include "bands/files/plan_reading.h"
#include "bands/files/plan_writing.h"

namespace tavrimon::plans {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kEntry = "a band";
constexpr std::string_view kFrequencyObject = "a frequency";

class OpenwebrxReader {
 public:
  bool take(const JsonPlace&, JsonNode& node) {
    if (!expectJsonObject(node, kEntry, messages_)) return true;
    checkJsonKeys(keys_, node, {"name", "lower_bound", "upper_bound", "frequencies", "tags"},
                  kEntry, messages_);
    const std::optional<std::string> name = jsonString(node, "name", true, messages_);
    const std::optional<Hertz> lower = jsonHertzMember(node, "lower_bound", 1, messages_);
    const std::optional<Hertz> upper = jsonHertzMember(node, "upper_bound", 1, messages_);
    if (!name || !lower || !upper) return true;
    if (*upper < *lower) {
      // OpenWebRX finds a band where lower_bound <= f <= upper_bound: never here.
      messages_.warning(node.line, 0,
                        "band " + inQuotes(*name) +
                            " is left out: its upper_bound is below its lower_bound, so "
                            "OpenWebRX finds it at no frequency");
      return true;
    }
    Band band{*name, *lower, *upper, {}, {}, {}, fileLine(node.line)};
    if (const JsonNode* frequencies = jsonMember(node, "frequencies"))
      readFrequencies(*frequencies, band);
    if (const JsonNode* tags = jsonMember(node, "tags");
        tags != nullptr && tags->kind != JsonKind::Array)
      messages_.error(tags->line, 0, "'tags' must be an array");
    std::stable_sort(
        band.singles.begin(), band.singles.end(),
        [](const SingleFrequency& a, const SingleFrequency& b) { return a.hz < b.hz; });
    plan_.bands.push_back(std::move(band));
    return true;
  }

  PlanFileReading finish(const JsonStreamEnd& end) && {
    if (end.error) {
      messages_.error(end.error->line, end.error->column, end.error->text);
    } else if (end.top != JsonKind::Array) {
      messages_.error(1, 0, "OpenWebRX's bands are a JSON array");
    }
    return std::move(messages_).finish(std::move(plan_));
  }

 private:
  void readFrequencies(const JsonNode& frequencies, Band& band) {
    if (!expectJsonObject(frequencies, "'frequencies'", messages_)) return;
    for (std::size_t i = 0; i < frequencies.keys.size(); ++i) {
      const JsonNode& value = frequencies.items[i];
      if (!isOpenwebrxModulation(frequencies.keys[i])) {
        messages_.warning(value.line, 0,
                          "the frequencies under " + inQuotes(frequencies.keys[i]) +
                              " are left out: OpenWebRX knows no such modulation");
        continue;
      }
      if (value.kind == JsonKind::Array) {
        for (const JsonNode& item : value.items) readFrequency(frequencies.keys[i], item, band);
      } else {
        readFrequency(frequencies.keys[i], value, band);
      }
    }
  }

  void readFrequency(const std::string& mode, const JsonNode& value, Band& band) {
    const JsonNode* number = &value;
    if (value.kind == JsonKind::Object) {
      checkJsonKeys(keys_, value, {"frequency", "underlying"}, kFrequencyObject, messages_);
      number = jsonMember(value, "frequency");
      if (number == nullptr) {
        messages_.error(value.line, 0, "'frequency' is missing");
        return;
      }
      if (const JsonNode* underlying = jsonMember(value, "underlying");
          underlying != nullptr && underlying->kind != JsonKind::String)
        messages_.error(underlying->line, 0, "'underlying' must be a string");
    }
    const std::optional<Hertz> hz = jsonHertz(*number, mode, 1, messages_);
    if (!hz) return;
    if (!holds(band, *hz)) {
      messages_.warning(number->line, 0,
                        "the " + mode + " frequency " + number->text +
                            " is left out: it is not "
                            "within its band " +
                            inQuotes(band.name) + ", as OpenWebRX asks");
      return;
    }
    band.singles.push_back(SingleFrequency{*hz, mode, fileLine(number->line), mode});
  }

  Plan plan_;
  PlanMessages messages_;
  UnknownNames keys_{"key"};
};

// The modulation OpenWebRX keys a frequency by: its mode's, else its use's,
// in lower case; none when neither is one OpenWebRX knows.
std::optional<std::string> modulationOf(const SingleFrequency& single) {
  for (const std::string& text : {single.mode, single.use}) {
    std::string key = text;
    for (char& c : key) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (isOpenwebrxModulation(key)) return key;
  }
  return std::nullopt;
}

// A band's single frequencies keyed by modulation, one number or a list
// where a modulation has several; those with none are counted in `unkeyed`.
Json frequenciesOf(const Band& band, std::size_t& usesLeft, std::size_t& unkeyed) {
  std::vector<std::pair<std::string, std::vector<Hertz>>> byMode;
  for (const SingleFrequency& single : band.singles) {
    const std::optional<std::string> key = modulationOf(single);
    if (!key) {
      ++unkeyed;
      continue;
    }
    if (!single.use.empty() && single.use != *key && single.use != single.mode) ++usesLeft;
    auto found =
        std::find_if(byMode.begin(), byMode.end(), [&](const auto& e) { return e.first == *key; });
    if (found == byMode.end()) found = byMode.insert(byMode.end(), {*key, {}});
    found->second.push_back(single.hz);
  }
  Json frequencies = Json::object();
  for (const auto& [mode, hertz] : byMode) {
    frequencies[mode] = hertz.size() == 1 ? Json(hertz.front()) : Json(hertz);
  }
  return frequencies;
}

}  // namespace

PlanFileReading readOpenwebrxPlan(std::string_view bytes) {
  OpenwebrxReader reader;
  const JsonStreamEnd end = streamJson(
      bytes, [&](const JsonPlace& place, JsonNode& node) { return reader.take(place, node); });
  return std::move(reader).finish(end);
}

std::string writeOpenwebrxPlan(const Plan& plan, std::vector<std::string>& lost) {
  Json bands = Json::array();
  std::size_t usesLeft = 0;
  std::size_t unkeyed = 0;
  for (const Band& band : plan.bands) {
    Json entry = {
        {"name", band.name}, {"lower_bound", band.lowerHz}, {"upper_bound", band.upperHz}};
    Json frequencies = frequenciesOf(band, usesLeft, unkeyed);
    if (!frequencies.empty()) entry["frequencies"] = std::move(frequencies);
    bands.push_back(std::move(entry));
  }
  sayLostDetails(lost, "OpenWebRX JSON", plan, {});
  sayLost(lost, "OpenWebRX JSON keeps no segments",
          countSegments(plan, [](const Segment&) { return true; }), "segment", "segments");
  sayLost(lost, "OpenWebRX JSON names a frequency by its mode only", usesLeft, "use", "uses");
  sayLost(lost, "OpenWebRX keys frequencies by a modulation it knows", unkeyed,
          "frequency without one", "frequencies without one");
  sayLost(lost, "OpenWebRX JSON keeps no notes", plan.notes.size(), "note", "notes");
  return bands.dump(4, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool fitsOpenwebrxPlan(std::string_view bytes, std::string_view) {
  return firstJsonCharacter(bytes) == '[' && mentionsJsonKey(bytes, "lower_bound");
}

}  // namespace tavrimon::plans
