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

#include "bands/files/entry_uses.h"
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
  // Takes one entry of the top array and adds at most one band to the plan. It returns true on
  // every path, whether the entry was kept or dropped.
  bool take(const JsonPlace&, JsonNode& node) {
    if (!expectJsonObject(node, kEntry, messages_)) return true;
    checkJsonKeys(keys_, node, {"name", "lower_bound", "upper_bound", "frequencies", "tags"},
                  kEntry, messages_);
    // The name and both bounds are read before any is tested, so that one bad member does not keep
    // the others from being looked at.
    const std::optional<std::string> name = jsonString(node, "name", true, messages_);
    const std::optional<Hertz> lower =
        jsonHertzMember(node, "lower_bound", 1, messages_, HertzFraction::LowerEdge);
    const std::optional<Hertz> upper =
        jsonHertzMember(node, "upper_bound", 1, messages_, HertzFraction::UpperEdge);
    if (!name || !lower || !upper) return true;
    if (*upper < *lower) {
      // OpenWebRX finds a band where lower_bound <= f <= upper_bound: never here.
      messages_.leftOut(node.line, 0,
                        "band " + inQuotes(*name) +
                            " is left out: its upper_bound is below its lower_bound, so "
                            "OpenWebRX finds it at no frequency",
                        *lower, *upper);
      return true;
    }
    // The band gets its edges before its frequencies are read, because readFrequency holds each
    // frequency against them.
    Band band{*name, *lower, *upper, {}, {}, {}, fileLine(node.line)};
    if (const JsonNode* frequencies = jsonMember(node, "frequencies"))
      readFrequencies(*frequencies, band);
    // Only the shape of the tags is looked at. A wrong one is an error, yet the band is still
    // kept.
    if (const JsonNode* tags = jsonMember(node, "tags");
        tags != nullptr && tags->kind != JsonKind::Array)
      messages_.error(tags->line, 0, "'tags' must be an array");
    // Equal frequencies stay in the order the file gave them. With "ft8": 7074000 and then "cw":
    // [7030000, 7074000], the result is cw at 7030000, ft8 at 7074000, cw at 7074000.
    std::stable_sort(
        band.singles.begin(), band.singles.end(),
        [](const SingleFrequency& a, const SingleFrequency& b) { return a.hz < b.hz; });
    plan_.bands.push_back(std::move(band));
    return true;
  }

  // Ends the reading once the stream is done. It moves the plan and the messages out of the
  // reader, hence the && that asks for a reader about to be given up.
  PlanFileReading finish(const JsonStreamEnd& end) && {
    // A stream error comes first and alone: the kind of the top value is judged only when the
    // stream ended without one.
    if (end.error) {
      messages_.error(end.error->line, end.error->column, end.error->text);
    } else if (end.top != JsonKind::Array) {
      messages_.error(1, 0, "OpenWebRX's bands are a JSON array");
    }
    // The bands gathered before an error are handed on together with the messages.
    return std::move(messages_).finish(std::move(plan_));
  }

 private:
  void readFrequencies(const JsonNode& frequencies, Band& band) {
    if (!expectJsonObject(frequencies, "'frequencies'", messages_)) return;
    // keys and items run in parallel: items[i] is the value of keys[i].
    for (std::size_t i = 0; i < frequencies.keys.size(); ++i) {
      const JsonNode& value = frequencies.items[i];
      // The key is judged before its value, so whatever stands under an unknown modulation gets
      // this one warning and is not looked into.
      if (!isOpenwebrxModulation(frequencies.keys[i])) {
        messages_.warning(value.line, 0,
                          "the frequencies under " + inQuotes(frequencies.keys[i]) +
                              " are left out: OpenWebRX knows no such modulation");
        continue;
      }
      // One level of list is opened here. An empty list adds nothing, and a list inside the list
      // goes to readFrequency as if it were a single value.
      if (value.kind == JsonKind::Array) {
        for (const JsonNode& item : value.items) readFrequency(frequencies.keys[i], item, band);
      } else {
        readFrequency(frequencies.keys[i], value, band);
      }
    }
  }

  // Reads one frequency, plain or as an object, and adds it to the band under the key it stood
  // under. A refused one leaves the band as it was, with the rest of its list still read.
  void readFrequency(const std::string& mode, const JsonNode& value, Band& band) {
    // Points at the node that holds the number: the value itself, or the "frequency" member of an
    // object. The messages about the number below take their line from it.
    const JsonNode* number = &value;
    if (value.kind == JsonKind::Object) {
      checkJsonKeys(keys_, value, {"frequency", "underlying"}, kFrequencyObject, messages_);
      number = jsonMember(value, "frequency");
      if (number == nullptr) {
        messages_.error(value.line, 0, "'frequency' is missing");
        return;
      }
      // A wrong 'underlying' is reported, but the frequency beside it is still read.
      if (const JsonNode* underlying = jsonMember(value, "underlying");
          underlying != nullptr && underlying->kind != JsonKind::String)
        messages_.error(underlying->line, 0, "'underlying' must be a string");
    }
    const std::optional<Hertz> hz =
        jsonHertz(*number, mode, 1, messages_, HertzFraction::Frequency);
    if (!hz) return;
    if (!holds(band, *hz)) {
      messages_.leftOut(number->line, 0,
                        "the " + mode + " frequency " + number->text +
                            " is left out: it is not "
                            "within its band " +
                            inQuotes(band.name) + ", as OpenWebRX asks",
                        *hz, *hz);
      return;
    }
    // The mode is given both as the use and as the mode. As the two are equal, frequenciesOf
    // counts no lost use when such a plan is written back.
    band.singles.push_back(SingleFrequency{*hz, mode, fileLine(number->line), mode});
  }

  Plan plan_;
  PlanMessages messages_;
  // One for the whole file: the key checks of bands and of frequency objects share it.
  UnknownNames keys_{"key"};
};

// What a band's single frequencies lose in OpenWebRX.
struct FrequenciesLost {
  std::size_t uses = 0;         // a use beyond its modulation
  std::size_t unmodulated = 0;  // no modulation OpenWebRX knows
};

// A band's single frequencies keyed by their OpenWebRX modulation, one number
// or a list where a modulation has several: OpenWebRX shows a frequency only
// under a modulation it knows.
Json frequenciesOf(const Band& band, FrequenciesLost& lost) {
  // A list of pairs and not a map, so that modulations keep the order of their first appearance;
  // the ordered JSON then writes them in that order.
  std::vector<std::pair<std::string_view, std::vector<Hertz>>> byModulation;
  for (const SingleFrequency& single : band.singles) {
    const std::string_view key = modulationOf(single);
    if (key.empty()) {
      ++lost.unmodulated;
      continue;
    }
    // A use is lost only if it says more than the file will. With the key "ft8", an empty use or
    // "ft8" loses nothing, while "FT8 calling" with the mode "ft8" counts as one.
    if (!single.use.empty() && single.use != single.mode && single.use != key) ++lost.uses;
    auto found = std::find_if(byModulation.begin(), byModulation.end(),
                              [&](const auto& e) { return e.first == key; });
    // The insertion may move the whole list, so the iterator it returns replaces the old one.
    if (found == byModulation.end()) found = byModulation.insert(byModulation.end(), {key, {}});
    found->second.push_back(single.hz);
  }
  Json frequencies = Json::object();
  for (const auto& [modulation, hertz] : byModulation) {
    // One frequency is written as a plain number, as in "ft8": 7074000, and several as a list, as
    // in "ft8": [7074000, 14074000].
    frequencies[std::string(modulation)] = hertz.size() == 1 ? Json(hertz.front()) : Json(hertz);
  }
  return frequencies;
}

// The bands OpenWebRX is given for a band: the band itself, or, for one a
// reader grouped from a file's entries (gqrx's), each entry as a band named
// by its use, each single frequency in the first that holds it (both edges
// included, as OpenWebRX counts them) and those none holds in the grouping.
std::vector<Band> bandsOf(const Band& band) {
  // An assembled band without segments has no entries to stand for it, so it is given as itself,
  // like a band that was not assembled.
  if (!band.assembled || band.segments.empty()) return {band};
  std::vector<Band> bands;
  for (const Segment& segment : band.segments) {
    bands.push_back(Band{segment.use.empty() ? band.name : segment.use,
                         segment.lowerHz,
                         segment.upperHz,
                         {},
                         {},
                         {}});
  }
  // Has the whole grouping's name and edges, and is added last, only if some frequency fell
  // between the entries.
  Band rest{band.name, band.lowerHz, band.upperHz, {}, {}, {}};
  for (const SingleFrequency& single : band.singles) {
    // The first match wins where entries meet or overlap: with 7000000 to 7040000 and 7040000 to
    // 7100000, a frequency at 7040000 goes to the first alone and is written once.
    const auto holder = std::find_if(bands.begin(), bands.end(), [&](const Band& b) {
      return b.lowerHz <= single.hz && single.hz <= b.upperHz;
    });
    (holder != bands.end() ? holder->singles : rest.singles).push_back(single);
  }
  if (!rest.singles.empty()) bands.push_back(std::move(rest));
  return bands;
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
  // Counted over all bands, so that each kind of loss is told once for the plan and not once a
  // band.
  FrequenciesLost frequenciesLost;
  std::size_t segmentsKept = 0;
  for (const Band& given : plan.bands) {
    for (const Band& band : bandsOf(given)) {
      Json entry = {
          {"name", band.name}, {"lower_bound", band.lowerHz}, {"upper_bound", band.upperHz}};
      if (!band.singles.empty()) {
        Json frequencies = frequenciesOf(band, frequenciesLost);
        // Frequencies that all lack a known modulation leave an empty object, and the optional key
        // is then not written.
        if (!frequencies.empty()) entry["frequencies"] = std::move(frequencies);
      }
      bands.push_back(std::move(entry));
    }
    // The segments of an assembled band were each written as a band of their own, so they are
    // taken off the loss below: of 12 segments, 5 of them in assembled bands, 7 are told as lost.
    if (given.assembled) segmentsKept += given.segments.size();
  }
  sayLostDetails(lost, "OpenWebRX JSON", plan, {});
  sayLost(lost, "OpenWebRX JSON keeps no segments",
          countSegments(plan, [](const Segment&) { return true; }) - segmentsKept, "segment",
          "segments");
  sayLost(lost, "OpenWebRX JSON keys a frequency by a modulation it knows (ft8, cw, usb, nfm, ...)",
          frequenciesLost.unmodulated, "single frequency with none",
          "single frequencies with none");
  sayLost(lost, "OpenWebRX JSON names a frequency by its modulation only", frequenciesLost.uses,
          "use", "uses");
  sayLost(lost, "OpenWebRX JSON keeps no notes", plan.notes.size(), "note", "notes");
  // Indents by four and leaves non-ASCII characters as they are. With the replace handler, invalid
  // UTF-8 in a name becomes U+FFFD, where the default would throw.
  return bands.dump(4, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Judges by the text alone, without parsing it. The file name plays no part.
bool fitsOpenwebrxPlan(std::string_view bytes, std::string_view) {
  return firstJsonCharacter(bytes) == '[' && mentionsJsonKey(bytes, "lower_bound");
}

}  // namespace tavrimon::plans
