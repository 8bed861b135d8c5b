// Follows the radio through a RigLink: on connecting asks whether the server
// wants a VFO with each command, then asks for the frequency twice a second
// with the extended-response "+f" (its closing RPRT line frames every reply,
// so a reply read halfway is never taken for a whole one), and says a line
// whenever the plan, band, segments or single frequencies there change.
// A server that cannot be reached, goes away, takes over a second to answer
// or sends what it was not asked for is said once, then tried again after
// growing waits; a bad reply is said once and skipped. Only a connection that
// has answered well for a good stretch counts as good again.
#pragma once

#include <chrono>
#include <optional>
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
  // Every frequency the radio reports, changed or not (for a view that moves with it).
  virtual void frequency(Hertz /*hz*/) {}
  // The server stops answering (each time it does) or answers again (at its
  // first good reply after that).
  virtual void answering(bool /*again*/) {}

 protected:
  ~FollowerOutput() = default;
};

struct FollowerSettings {
  std::string where;  // "127.0.0.1:4532", for messages (made printable there)
  bool json = false;
  OutputCharset charset = OutputCharset::Utf8;
  PlanSource* plans = nullptr;  // none: the built-in plans
};

class Follower {
 public:
  static constexpr std::chrono::milliseconds kPollPeriod{500};
  static constexpr std::chrono::milliseconds kReplyDeadline{1000};
  static constexpr std::chrono::milliseconds kConnectDeadline{1000};
  // How long a connection must answer well to count as good again: then the
  // retry waits start from the first again, each fault may be said again,
  // and a server that was said to fail is said to answer again.
  static constexpr std::chrono::milliseconds kGoodStretch{5000};

  Follower(RigLink& link, FollowerOutput& output, FollowerSettings settings);

  // Follows until a signal asks to end (returns it) or the output closes (returns 0).
  int run();

 private:
  // Each is said once until the server has been well for a good stretch.
  enum class Fault : unsigned {
    // The server's: the connection is given up and tried again.
    Unreachable,
    Closed,
    Silent,
    NotExtended,
    Unasked,
    LinkFailed,
    // A reply's: it is skipped.
    ErrorReply,
    NoNumber,
    OutOfRange,
    NoFrequency,
    NoCode,
    LineTooLong,
  };

  static constexpr unsigned bitOf(Fault fault) { return 1u << static_cast<unsigned>(fault); }
  // The server's faults: the first below Fault::ErrorReply.
  static constexpr unsigned kServerFaults = (1u << static_cast<unsigned>(Fault::ErrorReply)) - 1;

  // Connects and asks whether the server wants a VFO; false when that failed
  // or the follower is to end.
  bool connect();
  // Sends `request` and reads its answer; false when the connection was lost
  // or the follower is to end.
  bool exchange(std::string_view request);
  // What a result other than bytes means: true when the follower goes on
  // waiting for the answer (a signal that does not end it); else the
  // connection is lost or the follower ends.
  bool goesOn(const RigLink::Result& result);
  // The answer did not end within its deadline.
  void timedOut();
  void lose(Fault fault, const std::string& detail = {});
  bool handle(const RigReply& reply);  // false when the output has closed
  // A good reply: after a good stretch of them the server counts as well again.
  void answeredWell();
  void report(Fault fault, const std::string& detail);
  std::string messageFor(Fault fault, const std::string& detail) const;
  std::string server() const { return "rigctld at " + settings_.where; }
  // Outside text as a message quotes it: printable, line feeds as "\n".
  std::string quoted(const std::string& text) const;
  // Waits until `until`, through signals that do not end the follower.
  void pause(RigLink::Clock::time_point until);
  bool ending(bool woken);
  // The plans of settings_.plans now (the built-in ones without a source),
  // with what changed in them said.
  std::span<const plans::Plan> plansNow();

  RigLink& link_;
  FollowerOutput& output_;
  FollowerSettings settings_;
  RigReplyReader reader_;
  FollowChanges changes_;
  RetrySchedule retries_;
  bool connected_ = false;
  bool vfoMode_ = false;
  bool outputClosed_ = false;
  int endingSignal_ = 0;
  unsigned reported_ = 0;    // a bit for each Fault said
  bool serverDown_ = false;  // a server fault came after the last good reply
  // Since when the connection has answered well, without a fault.
  std::optional<RigLink::Clock::time_point> wellSince_;
};

}  // namespace tavrimon
