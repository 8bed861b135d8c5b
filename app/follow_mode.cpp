#include "app/follow_mode.h"

#include <fcntl.h>
#include <poll.h>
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
#include "app/follow/follow_lines.h"
#include "app/follow/rig_session.h"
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

class StandardOutput final : public FollowOutput {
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

// Whether standard output's reader has gone (a pipe's error or hang-up).
bool outputGone() {
  pollfd output{STDOUT_FILENO, 0, 0};
  return poll(&output, 1, 0) > 0 && output.revents != 0;
}

struct FollowEnd {
  int signal = 0;  // the signal that ended it, or 0 when its output closed
  bool writeFailed = false;
};

FollowEnd follow(const CommandLine& line, RigServer server, PlanSelection selection,
                 std::optional<RigGuardSettings> guard) {
  std::unique_ptr<ToneSink> sink;
  std::unique_ptr<TunePlayer> tunes;
  if (line.cues) {
    sink = makeToneSink(soundChoiceFromEnvironment());
    tunes = std::make_unique<TunePlayer>(*sink);
  }
  SignalEvents& signals = signal_handlers::events();
  RigSocketLink link(std::move(server.resolved),
                     {{signals.wakeDescriptor(), true}, {STDOUT_FILENO, false}});
  StandardOutput output(tunes.get());
  WatchedPlans plans(std::move(selection.plans), std::move(selection.leftOut));
  FollowLines lines(output, {rigAddressText(server.address), line.json, localeCharset(), &plans,
                             std::move(guard)});
  RigSession session(link, lines);
  // The one wait: for the session's next step, its socket, a signal, or the
  // output's reader going away.
  int signal = 0;
  for (;;) {
    session.advance();
    if (lines.closed()) break;
    if (link.wait(session.due()) != RigLink::Wake::Other) continue;
    const SignalEventsPending pending = signals.takeWoken();
    if (pending.suspend != 0) signal_handlers::stopProcess(pending.suspend);
    signal = pending.terminate;
    if (signal != 0 || outputGone()) break;
  }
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
  std::optional<RigModeStart> start = rigModeStart(line, "--follow");
  if (!start) return kMisusedStatus;
  signal_handlers::install();
  const FollowEnd end =
      follow(line, std::move(start->server), std::move(start->selection), std::move(start->guard));
  if (end.signal == 0) return end.writeFailed ? kWriteFailedStatus : kSuccessStatus;
  signal_handlers::uninstall();
  return endBySignal(end.signal);
}

}  // namespace tavrimon
