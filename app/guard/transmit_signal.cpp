#include "app/guard/transmit_signal.h"

#include <algorithm>
#include <array>

#include "bands/ascii_case.h"
#include "bands/frequency_text.h"

namespace tavrimon {

namespace {

using enum SignalSide;
using plans::ModeClass;

// The usual emission widths: CW 200 Hz, RTTY and the narrow data modes
// 500 Hz, SSB and packet on a sideband 2.7 kHz, AM 6 kHz, FM 12 kHz,
// broadcast FM 200 kHz.
constexpr Hertz kCwWidthHz = 200;
constexpr Hertz kNarrowDataWidthHz = 500;
constexpr Hertz kSsbWidthHz = 2'700;
constexpr Hertz kAmWidthHz = 6'000;
constexpr Hertz kFmWidthHz = 12'000;
constexpr Hertz kWfmWidthHz = 200'000;

// clang-format off
constexpr std::array<SignalMode, 19> kSignalModes = {{
    {"USB",    Above,     kSsbWidthHz,        ModeClass::Phone},
    {"LSB",    Below,     kSsbWidthHz,        ModeClass::Phone},
    {"CW",     Centred,   kCwWidthHz,         ModeClass::Cw},
    {"CWR",    Centred,   kCwWidthHz,         ModeClass::Cw},
    {"RTTY",   SpaceBelow, kNarrowDataWidthHz, ModeClass::Data},
    {"RTTYR",  SpaceAbove, kNarrowDataWidthHz, ModeClass::Data},
    {"PSK",    Centred,   kNarrowDataWidthHz, ModeClass::Data},
    {"PSKR",   Centred,   kNarrowDataWidthHz, ModeClass::Data},
    {"PKTUSB", Above,     kSsbWidthHz,        ModeClass::Data},
    {"PKTLSB", Below,     kSsbWidthHz,        ModeClass::Data},
    {"PKTFM",  Centred,   kFmWidthHz,         ModeClass::Data},
    {"PKTFMN", Centred,   kFmWidthHz,         ModeClass::Data},
    {"PKTAM",  Centred,   kAmWidthHz,         ModeClass::Data},
    {"AM",     Centred,   kAmWidthHz,         ModeClass::Am},
    {"SAM",    Centred,   kAmWidthHz,         ModeClass::Am},
    {"FM",     Centred,   kFmWidthHz,         ModeClass::Fm},
    {"FMN",    Centred,   kFmWidthHz,         ModeClass::Fm},
    {"WFM",    Centred,   kWfmWidthHz,        ModeClass::Fm},
    {"FAX",    Above,     kSsbWidthHz,        ModeClass::Image},
}};
// clang-format on

// a - b, or 0 where b is the greater.
Hertz below(Hertz a, Hertz b) {
  return a > b ? a - b : 0;
}

}  // namespace

std::span<const SignalMode> signalModes() {
  return kSignalModes;
}

const SignalMode* findSignalMode(std::string_view name) {
  for (const SignalMode& mode : kSignalModes) {
    if (sameIgnoringCase(mode.name, name)) return &mode;
  }
  return nullptr;
}

std::string signalModeNames() {
  std::string text;
  for (const SignalMode& mode : kSignalModes) {
    if (!text.empty()) text += ", ";
    text += mode.name;
  }
  return text;
}

SignalSpan signalSpan(const TransmitSignal& signal) {
  const Hertz dial = signal.dialHz;
  const Hertz width = signal.widthHz;
  // The centre of the emission; a width of an odd number of hertz leaves
  // its odd hertz above the centre.
  Hertz centre = dial;
  switch (signal.mode->side) {
    case Above:
      return {dial, std::min(dial + width, kHighestFrequencyHz)};
    case Below:
      return {below(dial, width), dial};
    case Centred:
      break;
    case SpaceBelow:
      centre = below(dial, kRttyShiftHz / 2);
      break;
    case SpaceAbove:
      centre = dial + kRttyShiftHz / 2;
      break;
  }
  return {below(centre, width / 2), std::min(centre + (width - width / 2), kHighestFrequencyHz)};
}

}  // namespace tavrimon
