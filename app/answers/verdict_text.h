// The transmit guard's verdict in words: the signal ("LSB 7001.5 kHz,
// 2.7 kHz: 6998.8 - 7001.5 kHz") and each finding, naming the edge and the
// distance in the plan's own units ("out of band, 1.2 kHz below the 40 m
// band's lower edge 7000 kHz").
#pragma once

#include <string>
#include <string_view>

#include "app/answers/output_charset.h"
#include "app/guard/transmit_verdict.h"

namespace tavrimon {

// A width or a distance: "200 Hz", "2.7 kHz", "1.5 MHz".
std::string widthText(Hertz hz);
// The mode, the dial, the width and the span.
std::string signalText(const TransmitVerdict& verdict, OutputCharset charset);
// The finding in words, beginning with its kind's: "out of band",
// "outside your licence", "across a segment edge", "wider than the segment
// allows", "mode not in the segment", "near a band edge".
std::string findingText(const TransmitVerdict& verdict, const Finding& finding,
                        OutputCharset charset);
// "fault", "warning" or "note".
std::string_view findingWeightName(FindingWeight weight);

// The verdict as an answer's lines: "  signal: ..." then "  fault: ...",
// "  warning: ...", "  note: ..." for each finding, or "  verdict: no
// finding"; each ending in a line feed.
std::string verdictLines(const TransmitVerdict& verdict, OutputCharset charset);
// The same on one line, for --follow: "signal: ...; fault: ...; ...".
std::string verdictLine(const TransmitVerdict& verdict, OutputCharset charset);

}  // namespace tavrimon
