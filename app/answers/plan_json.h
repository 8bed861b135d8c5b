// The answers of --at as one JSON document, made by nlohmann-json:
// {"frequencies": [{"input", "hz", "in_plan", "plans": [{"plan", "title",
// "edition", "band": {"name", "lower_hz", "upper_hz"}, "segments": [{"lower_hz",
// "upper_hz", "use"}], "single_frequencies": [{"hz", "use"}], "notes":
// [{"heading", "text"}]}], "other_unit": {"unit", "hz", "plan"} (only when in
// no plan and the number is in one in that unit)}]}.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/answers/output_charset.h"
#include "app/answers/plan_answers.h"

namespace tavrimon {

// The document is written in parts, each answer as soon as it is made: the
// opening, each answer's part (`first` for the first one) and the close (for
// `none` when there was no answer). Joined, they are the document indented by
// two, ending in a line feed. Text is UTF-8; in an ASCII charset every
// character above ASCII is written as a \u escape instead.
inline constexpr std::string_view kFrequencyAnswersJsonOpening = "{\n  \"frequencies\": [";
std::string frequencyAnswerJsonPart(const FrequencyAnswer& answer, bool first,
                                    OutputCharset charset);
std::string_view frequencyAnswersJsonClose(bool none);

// The guard's verdict as the members an object gains, on one line:
// ',"signal":{"mode","width_hz","lower_hz","upper_hz"},"findings":[{"kind",
// "text","edge_hz","distance_hz"}]', for --follow's lines.
std::string verdictJsonMembers(const TransmitVerdict& verdict, OutputCharset charset);

// What the plans have at `hz` as one JSON object on one line, for --follow:
// {"hz", "in_plan", "plans": [as above]}, ending in a line feed.
std::string frequencyLineJson(Hertz hz, std::span<const plans::Place> places,
                              OutputCharset charset);

}  // namespace tavrimon
