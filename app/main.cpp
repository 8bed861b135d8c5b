// The program's entry: takes over the terminal, wires the console and runs
// the main menu until the farewell screen has played its tune.
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/main_menu.h"
#include "console/illegal_function_call.h"
#include "console/keyboard.h"
#include "console/terminal.h"
#include "console/text_screen.h"
#include "console/tone_sink_choice.h"
#include "console/tune_player.h"

namespace {

// Exit status for an "Illegal function call": the program's own error.
constexpr int kProgramErrorStatus = 70;
constexpr int kNoTerminalStatus = 1;

// Runs the program; returns its exit status, or throws ProgramInterrupted.
int runProgram() {
  using namespace tavrimon;
  TextScreen screen;
  Terminal terminal(screen);
  Keyboard keyboard(terminal, terminal.keyOptions());
  const std::unique_ptr<ToneSink> sink = makeToneSink(
      soundChoiceFor(std::getenv("TAVRIMON_SOUND"), std::getenv("SSH_CONNECTION"),
                     std::getenv("PULSE_SERVER")));
  TunePlayer tunes(*sink);
  // Silences the player on every way out, before the sink and terminal go.
  struct ShutdownOnExit {
    TunePlayer& tunes;
    ~ShutdownOnExit() { tunes.shutdown(); }
  } shutdownOnExit{tunes};
  tunes.setWaitHook([&terminal] {
    terminal.present();
    terminal.attend();
  });
  Console console{screen, keyboard, tunes};
  MainMenu menu(console);
  menu.run();
  return 0;
}

}  // namespace

int main() {
  std::setlocale(LC_ALL, "");
  try {
    return runProgram();
  } catch (const tavrimon::TerminalUnavailable& error) {
    std::fprintf(stderr, "tavrimon: %s\n", error.what());
    return kNoTerminalStatus;
  } catch (const tavrimon::IllegalFunctionCall& error) {
    std::fprintf(stderr, "tavrimon: %s\n", error.what());
    return kProgramErrorStatus;
  } catch (const tavrimon::ProgramInterrupted& interrupted) {
    // The terminal is restored; now end as the signal would have ended us.
    std::signal(interrupted.signal(), SIG_DFL);
    std::raise(interrupted.signal());
    return 128 + interrupted.signal();
  }
}
