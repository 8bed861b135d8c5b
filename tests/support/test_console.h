// A whole console for tests: screen model, scripted keys, a manual tone sink
// and the tune player on it, wired as the program wires them.
#pragma once

#include <span>
#include <vector>

#include "console/keys/keyboard.h"
#include "console/screen/text_screen.h"
#include "console/steps/screen_steps.h"
#include "console/tunes/tune_player.h"
#include "tests/support/manual_tone_sink.h"
#include "tests/support/screen_text.h"
#include "tests/support/scripted_key_input.h"

namespace tavrimon::testing {

struct TestConsole {
  TextScreen screen;
  ScriptedKeyInput input;
  Keyboard keyboard{input, KeyDecoderOptions{}};
  ManualToneSink sink;
  TunePlayer tunes{sink};
  Console console{screen, keyboard, tunes};

  // Runs `list` with one key ("x") typed at each wait; returns the screen as
  // it stood at every wait, in order.
  std::vector<Snapshot> runPaged(std::span<const Step> list) {
    std::vector<Snapshot> pauses;
    input.onWait = [&] {
      pauses.push_back(snapshotOf(screen));
      input.typeOnWait("x");
    };
    runSteps(list, console);
    input.onWait = nullptr;
    return pauses;
  }
};

}  // namespace tavrimon::testing
