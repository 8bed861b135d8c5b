// What an entry is used for, as the foreign formats' programs need it said:
// the demodulator to tune it with, the colour to paint it in, the SDR++
// type and the OpenWebRX modulation. A file's own mode decides where it
// names one those programs know; else the kind of use its text names
// ("Phone; CW" is phone, "IBP" a beacon), from the tables in entry_uses.cpp.
#pragma once

#include <string_view>

#include "bands/plan_model.h"

namespace tavrimon::plans {

// A kind of use: the words that name it, its colour ("#RRGGBB"), the
// demodulator SDR# and gqrx tune it with ("CW", "USB", "NFM", ...), its
// SDR++ band type, and its OpenWebRX modulation (empty where it has none).
struct UseKind {
  std::string_view name;  // "CW", "phone", "beacons"
  std::string_view colour;
  std::string_view demodulator;
  std::string_view sdrppType;
  std::string_view modulation;
};

// The kind whose word comes first in `text` (a word is matched at the start
// of a word, ignoring case); the kind "other" where none does.
const UseKind& useKindOf(std::string_view text);

// The demodulator SDR# and gqrx tune the segment with: its first mode that
// names one, else its use's kind's; phone below 10 MHz is on the lower
// sideband, as amateurs work it.
std::string_view demodulatorOf(const Segment& segment);
std::string_view demodulatorOf(const SingleFrequency& single);

// The segment's colour as the model keeps it ("#RRGGBB" or "#AARRGGBB"), or
// its use's kind's; a single frequency's is its use's kind's.
std::string_view colourOf(const Segment& segment);
std::string_view colourOf(const SingleFrequency& single);

// The step `demodulator` is usually tuned in (a segment's own step first).
Hertz usualStep(std::string_view demodulator);

// The OpenWebRX modulation a single frequency is a dial frequency of: its
// mode's, else the first mode its use names ("FT8 calling"), else its use's
// kind's; empty where none is one OpenWebRX knows.
std::string_view modulationOf(const SingleFrequency& single);

// The SDR++ band type for a band: the type its text names where SDR++'s
// colour table has it ("broadcast"), else its kind's, "amateur" for the
// amateur uses and where no kind is named.
std::string_view sdrppTypeOf(std::string_view text);

}  // namespace tavrimon::plans
