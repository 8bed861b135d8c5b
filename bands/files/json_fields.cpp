// JSON entries' members read with messages that name their lines.
#include "bands/files/json_fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "bands/files/plan_numbers.h"

namespace tavrimon::plans {

// The pointer returned points into `object.items`, so it holds only while that node lives and its
// items stay unchanged. A node that is not an object gives null just as an absent key does, so the
// callers below would report the key as missing.
const JsonNode* jsonMember(const JsonNode& object, std::string_view key) {
  if (object.kind != JsonKind::Object) return nullptr;
  // The last of a key given twice, as the programs' JSON readers take it.
  for (std::size_t i = object.keys.size(); i-- > 0;) {
    if (object.keys[i] == key) return &object.items[i];
  }
  return nullptr;
}

bool expectJsonObject(const JsonNode& node, std::string_view what, PlanMessages& messages) {
  if (node.kind == JsonKind::Object) return true;
  // A node knows its line but not its column, so the messages here pass 0 for the column.
  messages.error(
      node.line, 0,
      std::string(what) + " must be an object, not " + std::string(jsonKindName(node.kind)));
  return false;
}

std::optional<std::string> jsonString(const JsonNode& object, std::string_view key, bool required,
                                      PlanMessages& messages) {
  const JsonNode* member = jsonMember(object, key);
  if (member == nullptr) {
    // An absent optional member gives an empty string, not none, so none always means that an
    // error was reported. A member written as null is present and still fails the kind check
    // below.
    if (!required) return std::string();
    messages.error(object.line, 0, inQuotes(key) + " is missing");
    return std::nullopt;
  }
  if (member->kind != JsonKind::String) {
    messages.error(
        member->line, 0,
        inQuotes(key) + " must be a string, not " + std::string(jsonKindName(member->kind)));
    return std::nullopt;
  }
  return member->text;
}

namespace {

// A number finer than a hertz as `fraction` takes it, or none.
std::optional<Hertz> wholeHertz(std::string_view text, Hertz unit, HertzFraction fraction) {
  double value = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: a number followed by anything else gives none, as does one out
  // of a double's range.
  if (failure != std::errc() || end != text.data() + text.size()) return std::nullopt;
  value *= static_cast<double>(unit);
  // With a unit of 1000, 7074.0003 becomes about 7074000.3: 7074001 as a lower edge, 7074000 as an
  // upper edge or a single frequency.
  value = fraction == HertzFraction::LowerEdge   ? std::ceil(value)
          : fraction == HertzFraction::UpperEdge ? std::floor(value)
                                                 : std::round(value);
  // Tested before the cast, which is undefined for a value the target type cannot hold; written as
  // a negation so that a NaN fails too.
  if (!(value >= 0 && value <= static_cast<double>(kHighestFrequencyHz))) return std::nullopt;
  return static_cast<Hertz>(value);
}

}  // namespace

std::optional<Hertz> jsonHertz(const JsonNode& node, std::string_view key, Hertz unit,
                               PlanMessages& messages, HertzFraction fraction) {
  if (node.kind != JsonKind::Number) {
    messages.error(
        node.line, 0,
        inQuotes(key) + " must be a number, not " + std::string(jsonKindName(node.kind)));
    return std::nullopt;
  }
  // Read from the text first, so a number accepted here never passes through the double in
  // `wholeHertz`.
  const HertzReading reading = hertzFromDecimal(node.text, unit);
  // Only a fraction of a hertz is rounded. Any other problem, or a rounded value out of range,
  // falls through to the error below with the first reading's reason.
  if (reading.problem == kNotWholeHertz && fraction != HertzFraction::Refused) {
    if (const std::optional<Hertz> hz = wholeHertz(node.text, unit, fraction)) {
      messages.warning(node.line, 0,
                       inQuotes(key) + " " + node.text + " is finer than a hertz: taken as " +
                           std::to_string(*hz) + " Hz");
      return hz;
    }
  }
  if (!reading.ok()) {
    messages.error(node.line, 0,
                   inQuotes(key) + " " + node.text + " " + std::string(reading.problem));
    return std::nullopt;
  }
  return reading.hz;
}

std::optional<Hertz> jsonHertzMember(const JsonNode& object, std::string_view key, Hertz unit,
                                     PlanMessages& messages, HertzFraction fraction) {
  const JsonNode* member = jsonMember(object, key);
  if (member == nullptr) {
    // With no member to point at, the message names the line of the object.
    messages.error(object.line, 0, inQuotes(key) + " is missing");
    return std::nullopt;
  }
  return jsonHertz(*member, key, unit, messages, fraction);
}

void checkJsonKeys(UnknownNames& names, const JsonNode& object,
                   std::initializer_list<std::string_view> known, std::string_view where,
                   PlanMessages& messages) {
  // Goes through the keys themselves, not `jsonMember`, so each occurrence of a repeated key is
  // checked with its own line.
  for (std::size_t i = 0; i < object.keys.size(); ++i)
    names.check(object.keys[i], object.items[i].line, 0, known, where, messages);
}

}  // namespace tavrimon::plans
