#include "app/watch_mode.h"

#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <ctime>
#include <memory>

#include "app/answers/printable_text.h"
#include "app/command_output.h"
#include "app/follow/follow_changes.h"
#include "app/follow/follow_cues.h"
#include "app/follow/rig_fault_text.h"
#include "app/follow/rig_guard.h"
#include "app/follow/rig_session.h"
#include "app/follow/rig_socket_link.h"
#include "app/plans/plan_folder.h"
#include "app/plans/plan_selection.h"
#include "app/plans/plan_source.h"
#include "app/plans/watched_plans.h"
#include "app/program.h"
#include "app/rig_server.h"
#include "app/watch/watch_keys.h"
#include "app/watch/watch_view.h"
#include "console/screen/cell_grid.h"
#include "console/signals/signal_handlers.h"
#include "console/terminal/terminal.h"
#include "console/tunes/tone_sink_choice.h"
#include "console/tunes/tune_player.h"

namespace tavrimon {

namespace {

// The local time now, "16:40:02", for the status row.
std::string clockText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

using Clock = RigLink::Clock;

// The live view on the terminal: the rig session's events change its
// state, its keys move through the bands, and the loop presents it after
// each wake when anything has changed.
class WatchScreen final : public RigEvents {
 public:
  // A frequency older than this is stale: its poll, and the next, gave none.
  static constexpr Clock::duration kStaleAfter = 2 * RigSession::kPollPeriod;

  // The largest terminal the view lays itself out for; a larger one gets the size notice.
  static constexpr int kLargestRows = 1000;
  static constexpr int kLargestColumns = 1000;

  WatchScreen(PlanSource& source, std::string where, std::optional<RigGuardSettings> guard)
      : source_(source) {
    std::vector<std::string> messages;
    plans_ = source_.plansNow(messages);
    bands_ = bandsInOrder(plans_);
    state_.where = std::move(where);
    state_.guardOn = guard.has_value();
    if (guard) guard_.emplace(std::move(*guard));
    state_.since = clockText();
    terminal_.setLargest(kLargestRows, kLargestColumns);
    terminal_.setResizeHook([this] { layOut(); });
    terminal_.present();
  }

  Terminal& terminal() { return terminal_; }
  // Where the cues play (--cues); none: they do not sound.
  void playCuesOn(TunePlayer* tunes) { tunes_ = tunes; }

  void reading(const RigReading& reading) override {
    takeUpPlans(reading.hz);
    lastFrequencyAt_ = Clock::now();
    state_.frequencySince = clockText();
    faultSinceFrequency_ = false;
    // A radio that stays where it is costs no layout.
    if (state_.radioHz == reading.hz && state_.mode == reading.mode && !state_.stale &&
        state_.reason.empty() && !dirty_)
      return;
    state_.radioHz = reading.hz;
    state_.mode = reading.mode;
    state_.stale = false;
    state_.reason.clear();
    const FollowChange change = changes_.next(reading.hz, plans_);
    RigGuardJudgement judgement;
    if (guard_) {
      judgement = guard_->judge(reading, plans_);
      state_.verdict.reset();
      if (judgement.verdict) state_.verdict = watchVerdict(*judgement.verdict);
    }
    if (tunes_ != nullptr) {
      if (judgement.faultBegun) {
        tunes_->play(cueTune(FollowCue::Fault));
      } else if (change.say && change.cue != FollowCue::None) {
        tunes_->play(cueTune(change.cue));
      }
    }
    dirty_ = true;
  }
  void replyFault(const RigFault& fault) override {
    state_.reason = rigFaultText(fault, OutputCharset::Utf8);
    faultSinceFrequency_ = true;
    dirty_ = true;
  }
  void linkDown(const RigFault& why) override {
    state_.reason = rigFaultText(why, OutputCharset::Utf8);
    faultSinceFrequency_ = true;
    if (state_.link != LinkState::Connecting) changeLink(LinkState::NotAnswering);
    dirty_ = true;
  }
  void linkUp() override {
    changeLink(state_.link == LinkState::Connecting ? LinkState::Following
                                                    : LinkState::AnsweringAgain);
    state_.reason.clear();
    dirty_ = true;
  }
  void steady() override {}
  void notice(RigNotice notice, const std::string& server) override {
    if (notice == RigNotice::PlainReplies) state_.notice = rigNoticeText(notice, server);
    dirty_ = true;
  }

  // When the frequency shown turns stale, if it is not yet.
  Clock::time_point staleAt() const {
    if (!state_.radioHz || state_.stale) return Clock::time_point::max();
    return lastFrequencyAt_ + kStaleAfter;
  }
  // Brings the terminal up to date with what the events and the time have changed.
  void refresh() {
    const bool stale = state_.radioHz && (faultSinceFrequency_ || Clock::now() >= staleAt());
    if (stale && !state_.stale) {
      state_.stale = true;
      dirty_ = true;
    }
    if (!dirty_) return;
    dirty_ = false;
    layOut();
    terminal_.present();
  }
  // Takes the keys and signals that woke the wait; false when a key ends the view.
  bool takeKeys() {
    terminal_.awaitInput(KeyClock::now());  // takes what woke the wait, without waiting
    for (std::string key = keyboard_.pollKey(); !key.empty(); key = keyboard_.pollKey()) {
      const WatchKey pressed = watchKeyOf(key);
      if (pressed == WatchKey::Quit) return false;
      if (pressed == WatchKey::Suspend) {
        // Stopped as the shell's Ctrl+Z stops a job: the terminal handed back first.
        std::raise(SIGTSTP);
        terminal_.attend();
        continue;
      }
      state_.lookedAt = lookedAtAfter(pressed, plans_, bands_, state_);
      dirty_ = true;
    }
    return true;
  }

 private:
  // The plans as their files are now: an edited plan is taken up, and what
  // changed, or a warning about an entry left out that would have held `hz`,
  // is said on the status line.
  void takeUpPlans(Hertz hz) {
    std::vector<std::string> messages;
    const std::span<const plans::Plan> plans = source_.plansNow(messages);
    source_.leftOutAt(hz, messages);
    if (messages.empty()) return;
    plans_ = plans;
    bands_ = bandsInOrder(plans_);
    if (state_.lookedAt && *state_.lookedAt >= bands_.size()) state_.lookedAt.reset();
    state_.planNote = printableText(messages.back(), OutputCharset::Utf8);
    dirty_ = true;
  }
  void changeLink(LinkState link) {
    state_.link = link;
    state_.since = clockText();
  }
  void layOut() {
    grid_.update(watchView(plans_, state_, std::min(terminal_.rows(), kLargestRows),
                           std::min(terminal_.columns(), kLargestColumns)));
  }

  PlanSource& source_;
  std::span<const plans::Plan> plans_;
  std::vector<BandInPlan> bands_;
  FollowChanges changes_;
  std::optional<RigGuard> guard_;
  TunePlayer* tunes_ = nullptr;
  WatchState state_;
  Clock::time_point lastFrequencyAt_;
  bool faultSinceFrequency_ = false;
  bool dirty_ = false;
  CellGrid grid_{TextScreen::kRows, TextScreen::kColumns, {}};
  Terminal terminal_{grid_};
  Keyboard keyboard_{terminal_, terminal_.keyOptions()};
};

void watch(const CommandLine& line, RigServer server, PlanSelection selection,
           std::optional<RigGuardSettings> guard) {
  const std::string where = rigAddressText(server.address);
  WatchedPlans watched(std::move(selection.plans), std::move(selection.leftOut));
  WatchScreen screen(watched, where, std::move(guard));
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
  RigSocketLink link(std::move(server.resolved),
                     {{signal_handlers::events().wakeDescriptor(), true}, {STDIN_FILENO, true}});
  RigSession session(link, screen);
  // The one wait: for the session's next step, its socket, the frequency
  // shown turning stale, a key or a signal.
  for (;;) {
    session.advance();
    screen.refresh();
    if (link.wait(std::min(session.due(), screen.staleAt())) != RigLink::Wake::Other) continue;
    // Q hands the terminal back through the destructors, as after the
    // menu's Q but without its farewell.
    if (!screen.takeKeys()) return;
  }
}

}  // namespace

int runWatchMode(const CommandLine& line) {
  std::setlocale(LC_ALL, "");
  std::optional<RigModeStart> start = rigModeStart(line, "--watch");
  if (!start) return kMisusedStatus;
  return runHandingBack([&] {
    watch(line, std::move(start->server), std::move(start->selection), std::move(start->guard));
  });
}

}  // namespace tavrimon
