// A screen as data: an ordered list of console steps over constant text, and
// the one interpreter that carries them out.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace tavrimon {

class TextScreen;
class Keyboard;
class TunePlayer;

// The console that every screen draws on, waits on and plays through.
struct Console {
  TextScreen& screen;
  Keyboard& keyboard;
  TunePlayer& tunes;
  // Puts what the screen holds on the terminal now, as a wait for a key
  // would; empty for a console without a terminal.
  std::function<void()> present = {};
  void presentNow() const {
    if (present) present();
  }
};

enum class StepKind : std::uint8_t {
  Clear,
  SetColour,
  Locate,
  PrintText,
  PrintLine,
  PrintLines,  // printLine of each line of a table, in order
  PrintSpaces,
  PrintNumber,
  HideKeyLine,
  Pause,       // wait for any key; the screen is left as it is
  PauseClear,  // wait for any key, then clear
  Play,
};

struct Step {
  StepKind kind;
  std::string_view text{};                    // PrintText, PrintLine, Play
  std::span<const std::string_view> lines{};  // PrintLines
  int first = 0;                              // SetColour foreground, Locate row, PrintSpaces count
  int second = 0;                             // SetColour background, Locate column
  float number = 0.0f;                        // PrintNumber
};

// Builders that make a step list read like the page it draws.
namespace steps {
constexpr Step clear() {
  return {StepKind::Clear};
}
constexpr Step colour(int foreground, int background) {
  return {.kind = StepKind::SetColour, .first = foreground, .second = background};
}
constexpr Step locate(int row, int column) {
  return {.kind = StepKind::Locate, .first = row, .second = column};
}
constexpr Step text(std::string_view text) {
  return {.kind = StepKind::PrintText, .text = text};
}
constexpr Step line(std::string_view text) {
  return {.kind = StepKind::PrintLine, .text = text};
}
constexpr Step emptyLine() {
  return {.kind = StepKind::PrintLine};
}
// Lines `first` to `last` (counted from 1, both included) of `table`.
template <std::size_t N>
constexpr Step lines(const std::string_view (&table)[N], std::size_t first, std::size_t last) {
  if (first < 1 || last > N || first > last) throw "line range outside its table";
  return {.kind = StepKind::PrintLines,
          .lines = std::span(table).subspan(first - 1, last - first + 1)};
}
// Every line of `table`, in order.
template <std::size_t N>
constexpr Step lines(const std::string_view (&table)[N]) {
  return lines(table, 1, N);
}
constexpr Step spaces(int count) {
  return {.kind = StepKind::PrintSpaces, .first = count};
}
constexpr Step number(float value) {
  return {.kind = StepKind::PrintNumber, .number = value};
}
constexpr Step hideKeyLine() {
  return {StepKind::HideKeyLine};
}
constexpr Step pause() {
  return {StepKind::Pause};
}
constexpr Step pauseClear() {
  return {StepKind::PauseClear};
}
constexpr Step play(std::string_view tune) {
  return {.kind = StepKind::Play, .text = tune};
}
// One list of the steps of `lists`, in order: a screen whose parts are made
// apart, some of them computed from data, is still one constant list.
template <std::size_t... N>
constexpr std::array<Step, (N + ...)> join(const std::array<Step, N>&... lists) {
  std::array<Step, (N + ...)> joined{};
  std::size_t next = 0;
  for (const std::span<const Step> list : {std::span<const Step>(lists)...}) {
    for (const Step& step : list) joined[next++] = step;
  }
  return joined;
}
}  // namespace steps

// Carries out `list` in order on `console`.
void runSteps(std::span<const Step> list, Console& console);

}  // namespace tavrimon
