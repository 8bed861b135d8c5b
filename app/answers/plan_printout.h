// A plan as linear text, one item a line, for grep, a printer, a screen
// reader or a braille display: title and edition; band by band each segment
// as "lower - upper unit  use" with its single frequencies under it; then
// the notes as paragraphs. And the list of the plans, one a line. No box
// drawing, colour or control byte; in the ASCII charset nothing above ASCII.
#pragma once

#include <span>
#include <string>

#include "app/answers/output_charset.h"
#include "bands/files/amateur_bands.h"
#include "bands/plan_data.h"

namespace tavrimon {

std::string printedPlan(const plans::Plan& plan, OutputCharset charset);
// Several plans, a blank line between them.
std::string printedPlans(std::span<const plans::Plan* const> plans, OutputCharset charset);

// The answer for an amateur band asked by its name ("20m"): its name and
// edges in the plans, then each plan's band within it, as --print prints it,
// after a line naming the plan (and its file); or that it is in no plan.
// `found` says which.
std::string bandAnswerText(const plans::AmateurBand& asked, std::span<const plans::Plan> plans,
                           OutputCharset charset, bool& found);

// Each plan on a line: the name --print takes, its range, its title and
// edition, and where it comes from ("built in", or its file and format).
std::string planList(std::span<const plans::Plan> plans, OutputCharset charset);

}  // namespace tavrimon
