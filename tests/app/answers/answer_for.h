// The answer for a frequency typed as `text`, which the test expects to read.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/answers/plan_answers.h"
#include "bands/frequency_text.h"
#include "bands/plan_data.h"

namespace tavrimon::testing {

inline FrequencyAnswer answerFor(const std::string& text) {
  const FrequencyParse parse = parseFrequency(text);
  EXPECT_TRUE(parse.reading.has_value()) << text;
  return answerFrequency(text, parse.reading.value_or(FrequencyReading{}), plans::allPlans());
}

}  // namespace tavrimon::testing
