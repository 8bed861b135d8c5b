// The members of a JSON plan file's entries read as a format expects them:
// strings, frequencies (from the number's text) and the keys a format does
// not know, with a message naming the line for each that is wrong.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "bands/files/json_stream.h"
#include "bands/files/plan_reading.h"
#include "bands/plan_model.h"

namespace tavrimon::plans {

// The member `key` of `object` (the last, where it is given twice), or none.
const JsonNode* jsonMember(const JsonNode& object, std::string_view key);

// Whether `node` is an object; else an error "`what` must be an object".
bool expectJsonObject(const JsonNode& node, std::string_view what, PlanMessages& messages);

// The string member `key`: none, with an error, when it is not a string or,
// if `required`, missing; empty when missing and not required.
std::optional<std::string> jsonString(const JsonNode& object, std::string_view key, bool required,
                                      PlanMessages& messages);

// How a number finer than a hertz is taken. SDR++, OpenWebRX and AetherSDR
// read their numbers as doubles, so a fraction is no fault there: a lower
// edge is taken up to the next whole hertz and an upper one down, so that a
// range holds the whole hertz it holds in the program; a single frequency is
// taken to the nearest. Each says so in a warning.
enum class HertzFraction { Refused, LowerEdge, UpperEdge, Frequency };

// The number `node` in hertz, its text read in units of `unit` hertz; none,
// with an error naming `key`, for any other value or a number that is
// negative or above the highest frequency, or (where `fraction` refuses it)
// not a whole number of hertz.
std::optional<Hertz> jsonHertz(const JsonNode& node, std::string_view key, Hertz unit,
                               PlanMessages& messages,
                               HertzFraction fraction = HertzFraction::Refused);
// The same for the member `key`, which must be there.
std::optional<Hertz> jsonHertzMember(const JsonNode& object, std::string_view key, Hertz unit,
                                     PlanMessages& messages,
                                     HertzFraction fraction = HertzFraction::Refused);

// Each of `object`'s keys checked against `known` (see UnknownNames).
void checkJsonKeys(UnknownNames& names, const JsonNode& object,
                   std::initializer_list<std::string_view> known, std::string_view where,
                   PlanMessages& messages);

}  // namespace tavrimon::plans
