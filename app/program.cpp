#include "program.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "console/keys/keyboard.h"
#include "console/screen/illegal_function_call.h"
#include "console/screen/text_screen.h"
#include "console/terminal/terminal.h"
#include "console/tunes/tone_sink_choice.h"
#include "console/tunes/tune_player.h"

namespace tavrimon {

namespace {

// Runs `body` with everything set up; what goes wrong is thrown past the
// destructors, which hand the terminal back first.
void runConsole(const std::function<void(Console&)>& body) {
  TextScreen screen;
  Terminal terminal(screen);
  Keyboard keyboard(terminal, terminal.keyOptions());
  const std::unique_ptr<ToneSink> sink = makeToneSink(soundChoiceFor(
      std::getenv("TAVRIMON_SOUND"), std::getenv("SSH_CONNECTION"), std::getenv("PULSE_SERVER")));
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
  terminal.setSuspendHooks([&sink] { sink->setMuted(true); }, [&sink] { sink->setMuted(false); });
  Console console{screen, keyboard, tunes};
  body(console);
}

}  // namespace

int runInTerminal(const std::function<void(Console&)>& body) {
  try {
    runConsole(body);
    return 0;
  } catch (const TerminalUnavailable& error) {
    std::fprintf(stderr, "tavrimon: %s\n", error.what());
    return kNoTerminalStatus;
  } catch (const IllegalFunctionCall& error) {
    std::fprintf(stderr, "tavrimon: %s\n", error.what());
    return kProgramErrorStatus;
  } catch (const ProgramInterrupted& interrupted) {
    // The terminal is restored; now end as the signal would have ended us.
    std::signal(interrupted.signal(), SIG_DFL);
    std::raise(interrupted.signal());
    return 128 + interrupted.signal();
  }
}

}  // namespace tavrimon
