/*
 * Turns typed text into a signal in stages: splitSignalLine cuts an input line into texts,
 * readSignalRequest checks a mode and a width and words any problem, and signalAt joins the
 * request to a dial frequency. The rig's own mode and passband enter only in signalAt, so one
 * request can be applied again as the rig changes.
 */
#include "app/guard/signal_request.h"

#include "bands/ascii_case.h"
#include "bands/frequency_text.h"

namespace tavrimon {

namespace {

constexpr std::string_view kWidthForms = "give one as 2.7k, 2700 (hertz) or \"500 Hz\"";

bool isBlank(char c) {
  // Compares fixed characters, so neither the locale nor a negative char matters, as they would
  // with std::isspace.
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The next word of `text` from `at` on, moving `at` past it.
std::string_view nextWord(std::string_view text, std::size_t& at) {
  while (at < text.size() && isBlank(text[at])) ++at;
  const std::size_t start = at;
  while (at < text.size() && !isBlank(text[at])) ++at;
  return text.substr(start, at - start);
}

}  // namespace

std::optional<Hertz> readSignalWidth(std::string_view text, std::string_view& problem) {
  const FrequencyParse parse = parseFrequency(text);
  if (!parse.reading) {
    problem = parse.problem;
    return std::nullopt;
  }
  std::optional<Hertz> hz = parse.reading->hz;
  // Without a typed unit the number is read again as hertz: "2700" gives 2700, while "2.7" is no
  // whole number of hertz and leaves hz empty.
  if (!parse.reading->unitTyped) hz = hertzOf(parse.reading->number, FrequencyUnit::Hz);
  if (!hz) {
    problem = "a bare number is whole hertz";
  } else if (*hz == 0) {
    problem = "a signal has a width";
    hz.reset();
  }
  return hz;
}

SignalRequestParse readSignalRequest(std::string_view mode, std::string_view width,
                                     std::string (*printable)(std::string_view)) {
  SignalRequest request;
  request.mode = findSignalMode(mode);
  // "rig" passes with the mode left null, which tells signalAt to look up the rig's; an empty mode
  // is refused.
  if (request.mode == nullptr && !sameIgnoringCase(mode, kRigWord))
    return {std::nullopt,
            "no mode is named \"" + printable(mode) + "\"; give one of " + signalModeNames()};
  if (sameIgnoringCase(width, kRigWord)) {
    request.rigWidth = true;
  } else if (!width.empty()) {
    std::string_view problem;
    request.widthHz = readSignalWidth(width, problem);
    if (!request.widthHz)
      return {std::nullopt, "\"" + printable(width) + "\" is no width (" + std::string(problem) +
                                "); " + std::string(kWidthForms)};
  }
  return {request, {}};
}

std::optional<TransmitSignal> signalAt(const SignalRequest& request, Hertz dialHz,
                                       std::string_view rigMode, Hertz rigWidthHz) {
  const SignalMode* mode = request.mode != nullptr ? request.mode : findSignalMode(rigMode);
  if (mode == nullptr) return std::nullopt;
  Hertz width = mode->usualWidthHz;
  // A rig passband of 0 counts as unknown and leaves the mode's usual width in place.
  if (request.widthHz) {
    width = *request.widthHz;
  } else if (request.rigWidth && rigWidthHz != 0) {
    width = rigWidthHz;
  }
  return TransmitSignal{mode, dialHz, width};
}

SignalLine splitSignalLine(std::string_view line) {
  SignalLine split;
  std::size_t at = 0;
  split.frequency = nextWord(line, at);
  // Looks ahead on a copy of the position: in "14074 USB" the second word is no unit, so `at`
  // stays put and the word is read again as the mode.
  std::size_t after = at;
  const std::string_view second = nextWord(line, after);
  if (isFrequencyUnit(second)) {
    split.frequency += ' ';
    split.frequency += second;
    at = after;
  }
  split.mode = nextWord(line, at);
  while (at < line.size() && isBlank(line[at])) ++at;
  std::size_t end = line.size();
  while (end > at && isBlank(line[end - 1])) --end;
  // Inner blanks are kept, so "500 Hz" stays one width; a line that ends early leaves this text
  // empty.
  split.width = line.substr(at, end - at);
  return split;
}

}  // namespace tavrimon
