#include "app/follow_mode.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "app/answers/printable_text.h"
#include "app/command_output.h"
#include "app/follow/follower.h"
#include "app/follow/rig_address.h"
#include "app/follow/rig_socket_link.h"
#include "app/plan_modes.h"
#include "app/plans/plan_folder.h"
#include "app/plans/watched_plans.h"
#include "console/terminal/signal_handlers.h"
#include "console/tunes/tone_sink_choice.h"
#include "console/tunes/tune_player.h"

namespace tavrimon {

namespace {

// Each sets every setting it relies on, as settings carry over between
// tunes, and plays in the background so that following never waits for it.
// A short high tone for another place in the plans; a lower double tone for
// leaving them.
constexpr std::string_view kNewSegmentCue = "MBMNT120O5L16C";
constexpr std::string_view kLeftPlansCue = "MBMNT120O3L16CP16C";

class StandardOutput final : public FollowerOutput {
 public:
  explicit StandardOutput(TunePlayer* tunes) : tunes_(tunes) {}

  bool line(const std::string& text) override {
    const std::optional<int> failure = writeFailure(stdout, text);
    if (!failure) return true;
    // A reader that went away ends the follower quietly; anything else is said.
    if (*failure != EPIPE) sayWriteError(stderr, *failure);
    return false;
  }
  void message(const std::string& text) override { say(stderr, text); }
  void cue(FollowCue cue) override {
    if (tunes_ == nullptr) return;
    tunes_->play(cue == FollowCue::LeftPlans ? kLeftPlansCue : kNewSegmentCue);
  }
  int endingSignal(bool woken) override {
    SignalEvents& events = signal_handlers::events();
    const SignalEventsPending pending = woken ? events.takeWoken() : events.take();
    if (pending.suspend != 0) signal_handlers::stopProcess(pending.suspend);
    return pending.terminate;
  }

 private:
  TunePlayer* tunes_;
};

int follow(const CommandLine& line, const RigAddress& address, ResolvedRig resolved,
           PlanSelection selection) {
  std::unique_ptr<ToneSink> sink;
  std::unique_ptr<TunePlayer> tunes;
  if (line.cues) {
    sink = makeToneSink(soundChoiceFor(std::getenv("TAVRIMON_SOUND"), std::getenv("SSH_CONNECTION"),
                                       std::getenv("PULSE_SERVER")));
    tunes = std::make_unique<TunePlayer>(*sink);
  }
  RigSocketLink link(std::move(resolved), signal_handlers::events().wakeDescriptor());
  StandardOutput output(tunes.get());
  WatchedPlans plans(std::move(selection.plans));
  Follower follower(link, output, {rigAddressText(address), line.json, localeCharset(), &plans});
  const int signal = follower.run();
  if (tunes) tunes->shutdown();
  return signal;
}

}  // namespace

int runFollowMode(const CommandLine& line) {
  std::setlocale(LC_CTYPE, "");
  const RigAddress address = parseRigAddress(line.rigAddress);
  if (!address.problem.empty()) {
    say(stderr, "\"" + line.rigAddress + "\" is no address for --follow: " + address.problem +
                    "; give HOST, HOST:PORT, :PORT or [IPv6]:PORT");
    return kMisusedStatus;
  }
  ResolvedRig resolved = resolveRig(address);
  if (!resolved.problem.empty()) {
    say(stderr, "cannot resolve \"" + address.host + "\": " + resolved.problem);
    return kMisusedStatus;
  }
  PlanSelection selection = selectPlans(line.plans, planFolderFromEnvironment());
  for (const std::string& message : selection.messages) say(stderr, printableText(message));
  if (selection.refused) return kMisusedStatus;
  signal_handlers::install();
  const int signal = follow(line, address, std::move(resolved), std::move(selection));
  if (signal == 0) return kSuccessStatus;
  signal_handlers::uninstall();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  return 128 + signal;
}

}  // namespace tavrimon
