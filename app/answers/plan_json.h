// The answers of --at as one JSON document, made by nlohmann-json:
// {"frequencies": [{"input", "hz", "in_plan", "plans": [{"plan", "title",
// "edition", "band": {"name", "lower_hz", "upper_hz"}, "segments": [{"lower_hz",
// "upper_hz", "use"}], "single_frequencies": [{"hz", "use"}], "notes":
// [{"heading", "text"}]}], "other_unit": {"unit", "hz", "plan"} (only when in
// no plan and the number is in one in that unit)}]}.
#pragma once

#include <span>
#include <string>

#include "app/answers/output_charset.h"
#include "app/answers/plan_answers.h"

namespace tavrimon {

// The document, indented, ending in a line feed. Text is UTF-8; in an ASCII
// charset every character above ASCII is written as a \u escape instead.
std::string frequencyAnswersJson(std::span<const FrequencyAnswer> answers, OutputCharset charset);

// What the plans have at `hz` as one JSON object on one line, for --follow:
// {"hz", "in_plan", "plans": [as above]}, ending in a line feed.
std::string frequencyLineJson(plans::Hertz hz, std::span<const plans::Place> places,
                              OutputCharset charset);

}  // namespace tavrimon
