#include "program.h"

#include <cstdio>
#include <memory>

#include "app/end_by_signal.h"
#include "console/keys/keyboard.h"
#include "console/screen/illegal_function_call.h"
#include "console/screen/text_screen.h"
#include "console/signals/signal_handlers.h"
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
  const std::unique_ptr<ToneSink> sink = makeToneSink(soundChoiceFromEnvironment());
  TunePlayer tunes(*sink);
  // Silences the player on every way out, before the sink and terminal go.
  struct ShutdownOnExit {
    TunePlayer& tunes;
    ~ShutdownOnExit() { tunes.shutdown(); }
  } shutdownOnExit{tunes};
  // A tune's waits poll nothing: the hook looks for signals and for the
  // terminal going away.
  tunes.setWaitHook([&terminal] {
    terminal.present();
    terminal.attend();
    terminal.noticeHangUp();
  });
  terminal.setSuspendHooks([&sink] { sink->setMuted(true); }, [&sink] { sink->setMuted(false); });
  Console console{screen, keyboard, tunes, [&terminal] { terminal.present(); }};
  body(console);
}

}  // namespace

int runInTerminal(const std::function<void(Console&)>& body) {
  return runHandingBack([&body] { runConsole(body); });
}

int runHandingBack(const std::function<void()>& session) {
  try {
    session();
    // A request to end that came while the terminal was being handed back.
    if (const int signal = signal_handlers::events().terminationSignal(); signal != 0) {
      return endBySignal(signal);
    }
    return kSuccessStatus;
  } catch (const TerminalUnavailable& error) {
    std::fprintf(stderr, "tavrimon: %s\n", error.what());
    return kNoTerminalStatus;
  } catch (const IllegalFunctionCall& error) {
    std::fprintf(stderr, "tavrimon: %s\n", error.what());
    return kProgramErrorStatus;
  } catch (const ProgramInterrupted& interrupted) {
    // The terminal is restored; now end as the signal would have ended us.
    return endBySignal(interrupted.signal());
  }
}

}  // namespace tavrimon
