#include "app/follow_mode.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "app/command_output.h"
#include "app/follow/follow_cues.h"
#include "app/follow/follower.h"
#include "app/follow/rig_socket_link.h"
#include "app/plan_modes.h"
#include "app/rig_server.h"
#include "console/signals/signal_handlers.h"
#include "console/tunes/tone_sink_choice.h"
#include "console/tunes/tune_player.h"

namespace tavrimon {

namespace {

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
    tunes_->play(cueTune(cue));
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

int follow(const CommandLine& line, RigServer server) {
  std::unique_ptr<ToneSink> sink;
  std::unique_ptr<TunePlayer> tunes;
  if (line.cues) {
    sink = makeToneSink(soundChoiceFromEnvironment());
    tunes = std::make_unique<TunePlayer>(*sink);
  }
  RigSocketLink link(std::move(server.resolved), signal_handlers::events().wakeDescriptor());
  StandardOutput output(tunes.get());
  Follower follower(link, output, {rigAddressText(server.address), line.json, localeCharset()});
  const int signal = follower.run();
  if (tunes) tunes->shutdown();
  return signal;
}

}  // namespace

int runFollowMode(const CommandLine& line) {
  std::setlocale(LC_CTYPE, "");
  std::optional<RigServer> server = rigServerFor(line.rigAddress, "--follow");
  if (!server) return kMisusedStatus;
  signal_handlers::install();
  const int signal = follow(line, std::move(*server));
  if (signal == 0) return kSuccessStatus;
  signal_handlers::uninstall();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  return 128 + signal;
}

}  // namespace tavrimon
