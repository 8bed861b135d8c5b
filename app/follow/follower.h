// Follows the radio through a RigLink: asks for the frequency twice a second
// with the extended-response "+f" (its closing RPRT line frames every reply,
// so a reply read halfway is never taken for a whole one), and says a line
// whenever the plan, band or segments there change. A server that cannot be
// reached, goes away or takes over a second to answer is said once, then
// tried again after growing waits; a bad reply is said once and skipped.
#pragma once

#include <chrono>
#include <string>

#include "app/answers/output_charset.h"
#include "app/follow/follow_changes.h"
#include "app/follow/retry_schedule.h"
#include "app/follow/rig_link.h"
#include "app/follow/rig_reply_reader.h"
#include "app/plans/plan_source.h"

namespace tavrimon {

// Where the follower's words go, and how it learns that it should end.
class FollowerOutput {
 public:
  // A line for standard output (ending in a line feed); false when it can no
  // longer be written, which ends the follower.
  virtual bool line(const std::string& text) = 0;
  // A message for standard error, one line without "tavrimon: " or line feed.
  virtual void message(const std::string& text) = 0;
  virtual void cue(FollowCue cue) = 0;
  // The signal that asks to end, or 0. `woken`: a wait saw the signal pipe ready.
  virtual int endingSignal(bool woken) = 0;

 protected:
  ~FollowerOutput() = default;
};

struct FollowerSettings {
  std::string where;  // "127.0.0.1:4532", for messages
  bool json = false;
  OutputCharset charset = OutputCharset::Utf8;
  PlanSource* plans = nullptr;  // none: the built-in plans
};

class Follower {
 public:
  static constexpr std::chrono::milliseconds kPollPeriod{500};
  static constexpr std::chrono::milliseconds kReplyDeadline{1000};
  static constexpr std::chrono::milliseconds kConnectDeadline{1000};

  Follower(RigLink& link, FollowerOutput& output, FollowerSettings settings);

  // Follows until a signal asks to end (returns it) or the output closes (returns 0).
  int run();

 private:
  // The faults said once until the next good reply, as bits.
  enum Fault : unsigned {
    kUnreachable = 1u << 0,
    kClosed = 1u << 1,
    kSilent = 1u << 2,
    kLinkFailed = 1u << 3,
    kErrorReply = 1u << 4,
    kNoNumber = 1u << 5,
    kLineTooLong = 1u << 6,
  };
  static constexpr unsigned kServerFaults = kUnreachable | kClosed | kSilent | kLinkFailed;

  bool ask();  // one request and its reply; false when the follower must end
  bool connect();
  void lose(Fault fault, const std::string& text);
  bool handle(const RigReply& reply);  // false when the output has closed
  void report(Fault fault, const std::string& text);
  // Waits until `until`, through signals that do not end the follower; false when one does.
  bool pause(RigLink::Clock::time_point until);
  bool ending(bool woken);
  // The plans of settings_.plans now, with what changed in them said.
  std::span<const plans::Plan> plansNow();

  RigLink& link_;
  FollowerOutput& output_;
  FollowerSettings settings_;
  RigReplyReader reader_;
  FollowChanges changes_;
  RetrySchedule retries_;
  bool connected_ = false;
  bool outputClosed_ = false;
  int endingSignal_ = 0;
  unsigned reported_ = 0;
};

}  // namespace tavrimon
