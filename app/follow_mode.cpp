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
#include "app/follow/follower.h"
#include "app/follow/rig_address.h"
#include "app/follow/rig_socket_link.h"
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
    if (*failure != EPIPE) {
      sayWriteError(stderr, *failure);
      failed_ = true;
    }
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

FollowEnd follow(const CommandLine& line, const RigAddress& address, ResolvedRig resolved) {
  std::unique_ptr<ToneSink> sink;
  std::unique_ptr<TunePlayer> tunes;
  if (line.cues) {
    sink = makeToneSink(soundChoiceFromEnvironment());
    tunes = std::make_unique<TunePlayer>(*sink);
  }
  RigSocketLink link(std::move(resolved), signal_handlers::events().wakeDescriptor(),
                     STDOUT_FILENO);
  StandardOutput output(tunes.get());
  Follower follower(link, output, {rigAddressText(address), line.json, localeCharset()});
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
  const RigAddress address =
      line.rigAddress ? parseRigAddress(*line.rigAddress) : defaultRigAddress();
  if (!address.problem.empty()) {
    say(stderr, "\"" + printableText(*line.rigAddress) + "\" is no address for --follow: " +
                    address.problem + "; give HOST, HOST:PORT, :PORT or [IPv6]:PORT");
    return kMisusedStatus;
  }
  ResolvedRig resolved = resolveRig(address);
  if (!resolved.problem.empty()) {
    say(stderr, "cannot resolve \"" + printableText(address.host) + "\": " + resolved.problem);
    return kMisusedStatus;
  }
  signal_handlers::install();
  const FollowEnd end = follow(line, address, std::move(resolved));
  if (end.signal == 0) return end.writeFailed ? kWriteFailedStatus : kSuccessStatus;
  signal_handlers::uninstall();
  return endBySignal(end.signal);
}

}  // namespace tavrimon
