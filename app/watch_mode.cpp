#include "app/watch_mode.h"

#include <unistd.h>

#include <clocale>
#include <ctime>
#include <memory>

#include "app/answers/printable_text.h"
#include "app/command_output.h"
#include "app/follow/follow_cues.h"
#include "app/follow/follower.h"
#include "app/plans/plan_folder.h"
#include "app/plans/plan_selection.h"
#include "app/plans/plan_source.h"
#include "app/program.h"
#include "app/rig_server.h"
#include "app/watch/watch_keys.h"
#include "app/watch/watch_view.h"
#include "bands/files/plan_utf8.h"
#include "console/screen/cell_grid.h"
#include "console/signals/signal_handlers.h"
#include "console/terminal/terminal.h"
#include "console/tunes/tone_sink_choice.h"
#include "console/tunes/tune_player.h"

namespace tavrimon {

namespace {

// Q was pressed: the view ends, and the terminal is handed back on the way out.
struct QuitPressed {};

// The local time now, "16:40:02", for the status row.
std::string clockText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

// The follower's output on the terminal: every reply, key, resize and
// change of the link lays the view out again and presents it. A request to
// end and Q leave by exceptions, past the follower and the link.
class WatchScreen final : public FollowerOutput {
 public:
  WatchScreen(std::span<const plans::Plan> plans, std::string where)
      : plans_(plans), bands_(bandsInOrder(plans)) {
    state_.where = std::move(where);
    state_.since = clockText();
    terminal_.setResizeHook([this] { layOut(); });
    terminal_.present();
  }

  Terminal& terminal() { return terminal_; }
  // Where the cues play (--cues); none: they do not sound.
  void playCuesOn(TunePlayer* tunes) { tunes_ = tunes; }

  bool line(const std::string& /*text*/) override { return true; }
  void message(const std::string& /*text*/) override {}
  void cue(FollowCue cue) override {
    if (tunes_ != nullptr) tunes_->play(cueTune(cue));
  }
  // Between waits, what signals have brought; after one, what woke it: a
  // signal or the keys.
  int endingSignal(bool woken) override {
    if (!woken) {
      terminal_.attend();
      return 0;
    }
    terminal_.awaitInput(KeyClock::now());  // takes what woke the wait, without waiting
    for (std::string key = keyboard_.pollKey(); !key.empty(); key = keyboard_.pollKey()) {
      const WatchKey pressed = watchKeyOf(key);
      if (pressed == WatchKey::Quit) throw QuitPressed{};
      state_.lookedAt = lookedAtAfter(pressed, bands_, state_);
    }
    show();
    return 0;
  }
  void frequency(Hertz hz) override {
    // A radio that stays where it is costs no layout.
    if (state_.radioHz == hz && state_.link != LinkState::Connecting) return;
    state_.radioHz = hz;
    if (state_.link == LinkState::Connecting) changeLink(LinkState::Following);
    show();
  }
  void answering(bool again) override {
    changeLink(again ? LinkState::AnsweringAgain : LinkState::NotAnswering);
    show();
  }

 private:
  void changeLink(LinkState link) {
    state_.link = link;
    state_.since = clockText();
  }
  void layOut() { grid_.update(watchView(plans_, state_, terminal_.rows(), terminal_.columns())); }
  void show() {
    layOut();
    terminal_.present();
  }

  std::span<const plans::Plan> plans_;
  std::vector<BandInPlan> bands_;
  TunePlayer* tunes_ = nullptr;
  WatchState state_;
  CellGrid grid_{TextScreen::kRows, TextScreen::kColumns, {}};
  Terminal terminal_{grid_};
  Keyboard keyboard_{terminal_, terminal_.keyOptions()};
};

void watch(const CommandLine& line, RigServer server, std::span<const plans::Plan> plans) {
  const std::string where = rigAddressText(server.address);
  WatchScreen screen(plans, where);
  // The sound comes up once the terminal is ours, so that nothing a sound
  // library says lands among the cells.
  std::unique_ptr<ToneSink> sink;
  std::unique_ptr<TunePlayer> tunes;
  if (line.cues) {
    sink = makeToneSink(soundChoiceFromEnvironment());
    tunes = std::make_unique<TunePlayer>(*sink);
    ToneSink& muted = *sink;
    screen.terminal().setSuspendHooks([&muted] { muted.setMuted(true); },
                                      [&muted] { muted.setMuted(false); });
  }
  // Silences the player on every way out, before the sink and the terminal go.
  struct ShutdownOnExit {
    TunePlayer* tunes;
    ~ShutdownOnExit() {
      if (tunes != nullptr) tunes->shutdown();
    }
  } shutdownOnExit{tunes.get()};
  screen.playCuesOn(tunes.get());
  // The terminal is the output here: its going away is the terminal's to notice.
  RigSocketLink link(std::move(server.resolved), signal_handlers::events().wakeDescriptor(), -1);
  link.alsoWakeOn(STDIN_FILENO);
  // The follower finds the places, and so the cues, in the plans the view shows.
  FixedPlans shown(plans);
  Follower follower(link, screen, {where, false, OutputCharset::Utf8, &shown});
  try {
    follower.run();
  } catch (const QuitPressed&) {
    // Handed back by the destructors, as after the menu's Q but without its farewell.
  }
}

}  // namespace

int runWatchMode(const CommandLine& line) {
  std::setlocale(LC_ALL, "");
  std::optional<RigServer> server = rigServerFor(line.rigAddress, "--watch");
  if (!server) return kMisusedStatus;
  const PlanSelection selection = selectPlans(line.plans, planFolderFromEnvironment());
  for (const std::string& message : selection.messages) say(stderr, printableText(message));
  if (selection.refused) return kMisusedStatus;
  // The view draws code-page-437 cells, as the band pages do.
  std::vector<plans::Plan> plans;
  for (const plans::Plan& plan : selection.plans) plans.push_back(plans::planInCp437(plan));
  return runHandingBack([&] { watch(line, std::move(*server), plans); });
}

}  // namespace tavrimon
