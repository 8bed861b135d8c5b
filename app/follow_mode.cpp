#include "app/follow_mode.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <memory>
#include <string_view>

#include "app/answers/output_charset.h"
#include "app/answers/printable_text.h"
#include "app/command_output.h"
#include "app/end_by_signal.h"
#include "app/exit_status.h"
#include "app/follow/follow_cues.h"
#include "app/follow/follower.h"
#include "app/follow/rig_socket_link.h"
#include "app/plan_modes.h"
#include "app/plans/plan_folder.h"
#include "app/plans/watched_plans.h"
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
    if (*failure != EPIPE) {
      sayWriteError(stderr, *failure);
      failed_ = true;
    }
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
  // Whether a line could not be written for another reason than its reader going away.
  bool failed() const { return failed_; }

 private:
  TunePlayer* tunes_;
  bool failed_ = false;
};

bool isOpen(int descriptor) {
  return fcntl(descriptor, F_GETFD) != -1 || errno != EBADF;
}

// Standard input and error, when closed, are opened on /dev/null, so that the
// socket can never take their numbers and receive what is meant for them.
void fillClosedStandardDescriptors() {
  for (const int descriptor : {STDIN_FILENO, STDERR_FILENO}) {
    if (isOpen(descriptor)) continue;
    const int opened = open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != descriptor) {
      dup2(opened, descriptor);
      close(opened);
    }
  }
}

struct FollowEnd {
  int signal = 0;  // the signal that ended it, or 0 when its output closed
  bool writeFailed = false;
};

FollowEnd follow(const CommandLine& line, RigServer server, PlanSelection selection) {
  std::unique_ptr<ToneSink> sink;
  std::unique_ptr<TunePlayer> tunes;
  if (line.cues) {
    sink = makeToneSink(soundChoiceFromEnvironment());
    tunes = std::make_unique<TunePlayer>(*sink);
  }
  RigSocketLink link(std::move(server.resolved), signal_handlers::events().wakeDescriptor(),
                     STDOUT_FILENO);
  StandardOutput output(tunes.get());
  WatchedPlans plans(std::move(selection.plans));
  Follower follower(link, output,
                    {rigAddressText(server.address), line.json, localeCharset(), &plans});
  const int signal = follower.run();
  if (tunes) tunes->shutdown();
  return {signal, output.failed()};
}

}  // namespace

int runFollowMode(const CommandLine& line) {
  std::setlocale(LC_CTYPE, "");
  fillClosedStandardDescriptors();
  if (!isOpen(STDOUT_FILENO)) {
    sayWriteError(stderr, EBADF);
    return kWriteFailedStatus;
  }
  std::optional<RigServer> server = rigServerFor(line.rigAddress, "--follow");
  if (!server) return kMisusedStatus;
  PlanSelection selection = selectPlans(line.plans, planFolderFromEnvironment());
  for (const std::string& message : selection.messages) say(stderr, printableText(message));
  if (selection.refused) return kMisusedStatus;
  signal_handlers::install();
  const FollowEnd end = follow(line, std::move(*server), std::move(selection));
  if (end.signal == 0) return end.writeFailed ? kWriteFailedStatus : kSuccessStatus;
  signal_handlers::uninstall();
  return endBySignal(end.signal);
}

}  // namespace tavrimon
