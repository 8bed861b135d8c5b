// A transmitted signal: a dial frequency, a mode (hamlib's names) and a
// width, and the span of spectrum it fills. The modes are kept as data: the
// side of the dial each fills, its usual emission width and its class.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "bands/hertz.h"
#include "bands/mode_classes.h"
#include "bands/plan_model.h"

namespace tavrimon {

// Where a mode's emission stands against the dial.
enum class SignalSide {
  Above,       // USB, PKTUSB: from the dial up
  Below,       // LSB, PKTLSB: from the dial down
  Centred,     // CW, AM, FM: around the dial
  SpaceBelow,  // RTTY: the mark at the dial, the space 170 Hz below it
  SpaceAbove,  // RTTYR: the mark at the dial, the space 170 Hz above it
};

struct SignalMode {
  std::string_view name;  // as hamlib names it, upper case
  SignalSide side;
  Hertz usualWidthHz;  // the usual emission width
  plans::ModeClass modeClass;
};

// Every mode the guard knows, in hamlib's spelling.
std::span<const SignalMode> signalModes();
// The mode named `name` (any case), or none.
const SignalMode* findSignalMode(std::string_view name);
// The modes' names for a message: "USB, LSB, CW, ...".
std::string signalModeNames();

inline constexpr Hertz kRttyShiftHz = 170;

// The span a signal fills, both edges included.
struct SignalSpan {
  Hertz lowerHz = 0;
  Hertz upperHz = 0;
};

struct TransmitSignal {
  const SignalMode* mode = nullptr;
  Hertz dialHz = 0;
  Hertz widthHz = 0;
};

// The span of `signal`, kept within [0, the highest frequency taken].
SignalSpan signalSpan(const TransmitSignal& signal);

}  // namespace tavrimon
