// What the plans have at a frequency: the places (plan and band) holding it,
// the segments and single frequencies there, and, when it is in no plan, the
// same number in another unit that is. The text form is a few lines a person
// reads at a glance; --at prints it, and so can any mode that answers for a
// frequency.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/answers/output_charset.h"
#include "app/guard/transmit_verdict.h"
#include "bands/frequency_text.h"
#include "bands/plan_data.h"

namespace tavrimon {

// The number of a reading in another unit, and the plan it falls in then.
struct OtherUnitPlace {
  FrequencyUnit unit;
  Hertz hz;
  const plans::Plan* plan;
};

struct FrequencyAnswer {
  std::string input;  // the text as given
  FrequencyReading reading;
  std::vector<plans::Place> places;
  std::optional<OtherUnitPlace> otherUnit;      // only when `places` is empty
  std::optional<TransmitVerdict> verdict = {};  // when a signal was asked for
};

// Looks `reading` up in `plans` (the built-in ones, plan files, or both).
FrequencyAnswer answerFrequency(std::string input, const FrequencyReading& reading,
                                std::span<const plans::Plan> plans);

// Every frequency answerFrequency may look up for `reading`: its own, then
// its number in each other unit tried when it is in no plan.
std::vector<Hertz> frequenciesLookedUp(const FrequencyReading& reading);

// One answer as text: per place the frequency in the plan's unit, the plan
// with its edition, the band, each segment holding it ("lower - upper unit
// use"), each single frequency equal to it and the band's notes by heading;
// or the sentence saying it is in no plan; then the verdict on the signal
// asked for, if any (verdictLines). Every line ends in a line feed.
// How an answer shows the band's notes: their headings on one line (width
// 0), each note's heading with its text under it wrapped to `width`
// columns, or not at all (--brief).
struct NotesLayout {
  bool shown = true;
  std::size_t width = 0;
};
std::string frequencyAnswerText(const FrequencyAnswer& answer, OutputCharset charset,
                                NotesLayout notes = {});
// What --follow has said so far: the plan named last, and the lines after
// it (without their last line feed).
struct FollowLinesSaid {
  std::string plan;
  std::string lines;
};
// What --follow says of the places lookUp gives at `hz`, short enough to be
// spoken: for each place, the plan's title with its edition (and its file)
// on a line of its own when it is not the plan said last, then the frequency in the
// plan's unit, the band (by its name where it has one) and the most
// particular use (the single frequencies' equal to it, else the narrowest
// segment's), "; " between them; or the frequency in MHz and "outside every band of the
// plans". Every line ends in a line feed; nothing when it would say again
// what it said last. `said` is updated.
std::string followLinesText(Hertz hz, std::span<const plans::Place> places, OutputCharset charset,
                            FollowLinesSaid& said);
inline constexpr std::string_view kOutsideThePlansText = "outside every band of the plans";

// One answer as --at writes it among others, as soon as it is made: its text,
// after a blank line unless it is the `first`.
std::string frequencyAnswerPart(const FrequencyAnswer& answer, bool first, OutputCharset charset,
                                NotesLayout notes = {});

}  // namespace tavrimon
