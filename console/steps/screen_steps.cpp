/*
 * Carries out a screen's step list by turning its entries, strictly in order, into calls on the
 * console's screen, keyboard or tune player. The kind of a step decides which of its fields are
 * read; the others are ignored. An empty list does nothing.
 */
#include "console/steps/screen_steps.h"

#include "console/keys/keyboard.h"
#include "console/screen/text_screen.h"
#include "console/tunes/tune_player.h"

namespace tavrimon {

namespace {

void runStep(const Step& step, Console& console) {
  TextScreen& screen = console.screen;
  switch (step.kind) {
    case StepKind::Clear:
      screen.clear();
      break;
    case StepKind::SetColour:
      screen.setColour(step.first, step.second);
      break;
    case StepKind::Locate:
      screen.locate(step.first, step.second);
      break;
    case StepKind::PrintText:
      screen.printText(step.text);
      break;
    case StepKind::PrintLine:
      screen.printLine(step.text);
      break;
    case StepKind::PrintLines:
      for (const std::string_view text : step.lines) screen.printLine(text);
      break;
    case StepKind::PrintSpaces:
      // The count is narrowed to 16 bits, so it must lie within -32768 to 32767 to arrive
      // unchanged.
      screen.printSpaces(static_cast<std::int16_t>(step.first));
      break;
    case StepKind::PrintNumber:
      screen.printNumber(step.number);
      break;
    case StepKind::HideKeyLine:
      screen.hideKeyLine();
      break;
    case StepKind::Pause:
      console.keyboard.waitKey();
      break;
    case StepKind::PauseClear:
      // The wait comes first, so the page stays up until a key is pressed.
      console.keyboard.waitKey();
      screen.clear();
      break;
    case StepKind::Play:
      console.tunes.play(step.text);
      break;
  }
}

}  // namespace

void runSteps(std::span<const Step> list, Console& console) {
  for (const Step& step : list) runStep(step, console);
}

}  // namespace tavrimon
