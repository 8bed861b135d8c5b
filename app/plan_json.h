// The answers of --at as one JSON document, made by nlohmann-json:
// {"frequencies": [{"input", "hz", "in_plan", "plans": [{"plan", "title",
// "edition", "band": {"name", "lower_hz", "upper_hz"}, "segments": [{"lower_hz",
// "upper_hz", "use"}], "single_frequencies": [{"hz", "use"}], "notes":
// [{"heading", "text"}]}], "other_unit": {"unit", "hz", "plan"} (only when in
// no plan and the number is in one in that unit)}]}.
#pragma once

#include <span>
#include <string>

#include "app/output_charset.h"
#include "app/plan_answers.h"

namespace tavrimon {

// The document, indented, ending in a line feed. Text is UTF-8; in an ASCII
// charset every character above ASCII is written as a \u escape instead.
std::string frequencyAnswersJson(std::span<const FrequencyAnswer> answers, OutputCharset charset);

}  // namespace tavrimon
