// --follow's side of a rig session: a line on standard output whenever the
// plan, band, segments or single frequencies at the radio's frequency change
// (and, in JSON, its mode or passband), or the transmit guard's verdict says
// something else (a fault at once, with a cue of its own), the cue that goes
// with it, and the
// session's faults and notices as messages, each fault said once until the
// server has answered well for a good stretch.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/answers/output_charset.h"
#include "app/answers/plan_answers.h"
#include "app/follow/follow_changes.h"
#include "app/follow/rig_events.h"
#include "app/follow/rig_guard.h"
#include "app/plans/plan_source.h"

namespace tavrimon {

// Where --follow's words go.
class FollowOutput {
 public:
  // A line for standard output (ending in a line feed); false when it can no
  // longer be written, which ends the mode.
  virtual bool line(const std::string& text) = 0;
  // A message for standard error, one line without "tavrimon: " or line feed.
  virtual void message(const std::string& text) = 0;
  virtual void cue(FollowCue cue) = 0;

 protected:
  ~FollowOutput() = default;
};

struct FollowSettings {
  std::string where;  // "127.0.0.1:4532", for messages (made printable there)
  bool json = false;
  OutputCharset charset = OutputCharset::Utf8;
  PlanSource* plans = nullptr;                 // none: the built-in plans
  std::optional<RigGuardSettings> guard = {};  // the transmit guard, when asked for
};

// The line for a reading at `places`, with the guard's verdict there if any:
// the one function that makes --follow's text. In words, the plan only when
// it is not the one `said` names, and nothing when neither the words nor a
// verdict would be new (`said` is updated).
std::string followLine(const RigReading& reading, std::span<const plans::Place> places,
                       const FollowSettings& settings, FollowLinesSaid& said,
                       const TransmitVerdict* verdict = nullptr);

class FollowLines final : public RigEvents {
 public:
  FollowLines(FollowOutput& output, FollowSettings settings);

  // Whether a line could not be written: the mode ends.
  bool closed() const { return closed_; }

  void reading(const RigReading& reading) override;
  void replyFault(const RigFault& fault) override;
  void linkDown(const RigFault& why) override;
  void linkUp() override {}
  void steady() override;
  void notice(RigNotice notice, const std::string& server) override;

 private:
  void say(const RigFault& fault);
  std::string server() const { return "rigctld at " + settings_.where; }
  // The plans now, with what their files say: a file read again, and the
  // warnings about entries left out that would have held `hz`.
  std::span<const plans::Plan> plansNow(Hertz hz);
  void sayWithoutClasses(const TransmitVerdict& verdict);

  FollowOutput& output_;
  FollowSettings settings_;
  FollowChanges changes_;
  std::optional<RigMode> lastMode_;
  FollowLinesSaid linesSaid_;  // so that a line names its plan only anew, and no line comes twice
  std::optional<RigGuard> guard_;
  std::vector<std::string> saidWithoutClasses_;  // the plans said to give no classes
  bool closed_ = false;
  unsigned said_ = 0;  // a bit for each fault kind said
};

}  // namespace tavrimon
