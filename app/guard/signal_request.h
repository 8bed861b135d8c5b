// A signal as the command line or a line of input asks for it: a mode's
// name and a width's text ("2.7k", "2700", "500 Hz", or "rig" for the rig's
// passband), read into the mode and the width; and a line of `--at -`'s
// input, "FREQUENCY [MODE [WIDTH]]", split into those three texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/guard/transmit_signal.h"

namespace tavrimon {

struct SignalRequest {
  const SignalMode* mode = nullptr;  // none: the rig's ("rig", --follow and --watch)
  std::optional<Hertz> widthHz;      // none: the mode's usual width
  bool rigWidth = false;             // "rig": the rig's passband
};

// The request, or a problem in one line (the texts quoted as given, to be
// made printable by the caller's charset: `printable` does it).
struct SignalRequestParse {
  std::optional<SignalRequest> request;
  std::string problem;
};

// Reads `mode` (any case; "rig" for the rig's) and `width` (empty: the
// mode's usual width). A width is read as --at reads a frequency, but a bare
// number is in hertz.
SignalRequestParse readSignalRequest(std::string_view mode, std::string_view width,
                                     std::string (*printable)(std::string_view));

// A width's text alone: hertz, or none with the reason in `problem`.
std::optional<Hertz> readSignalWidth(std::string_view text, std::string_view& problem);

// The signal at `dialHz`: the request's mode, else the rig's (`rigMode`,
// hamlib's name; none when the rig gives none or one the guard does not
// know); the request's width, else `rigWidthHz` where it asks for the rig's
// and has one, else the mode's usual width.
std::optional<TransmitSignal> signalAt(const SignalRequest& request, Hertz dialHz,
                                       std::string_view rigMode = {}, Hertz rigWidthHz = 0);

// A line of input split at white space: the frequency (a unit given as a
// word of its own joined to it, "14074 kHz"), the mode, and the rest as the
// width.
inline constexpr std::string_view kRigWord = "rig";

struct SignalLine {
  std::string frequency;
  std::string mode;
  std::string width;
};
SignalLine splitSignalLine(std::string_view line);

}  // namespace tavrimon
