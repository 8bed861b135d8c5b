// A session with a rig server (hamlib's rigctld, gqrx's remote control,
// SDR++'s rigctl server): it only talks to the server and tells its events
// (rig_events.h); the mode that owns it runs the one wait loop, waiting on
// the link until `due()` and calling `advance()` after each wake.
//
// On connecting it asks whether the server wants a VFO with each command,
// then polls the frequency and the mode twice a second, ten times a second
// for a few seconds after each change (so that a view keeps up with a
// turning knob). It asks in the extended form and falls back to the plain
// one when the server answers the extended request with a bare error
// (deciding once a connection, from the answers alone). A server that cannot
// be reached, goes away, takes over a second to answer or sends what it was
// not asked for is given up and tried again after growing waits; one that
// closes a link soon after it was opened (a server that takes one client at
// a time, as gqrx up to 2.17.6, handing the link to another) is tried again
// only after the longest wait. A bad reply is told and skipped.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "app/follow/retry_schedule.h"
#include "app/follow/rig_events.h"
#include "app/follow/rig_link.h"
#include "app/follow/rig_reply_reader.h"

namespace tavrimon {

class RigSession {
 public:
  using Clock = RigLink::Clock;
  static constexpr std::chrono::milliseconds kPollPeriod{500};
  static constexpr std::chrono::milliseconds kFastPollPeriod{100};
  // How long the poll stays fast after a change of frequency or mode.
  static constexpr std::chrono::milliseconds kFastStretch{3000};
  static constexpr std::chrono::milliseconds kReplyDeadline{1000};
  static constexpr std::chrono::milliseconds kConnectDeadline{1000};
  // How long a link must answer well to count as good again: then the retry
  // waits start from the first again and the events say it is steady.
  static constexpr std::chrono::milliseconds kGoodStretch{5000};
  // After a bare error to the extended request, what else comes within this
  // is the rest of a server's split answer ("+f" taken as "+" and "f").
  static constexpr std::chrono::milliseconds kSettle{100};
  // A link the server closes within this of its opening, after it had
  // closed the last one too, may have been handed to another client.
  static constexpr std::chrono::milliseconds kSoonClosed{5000};

  RigSession(RigLink& link, RigEvents& events);

  // When the session next has to act (the mode's wait also ends earlier
  // when the link's socket is ready).
  Clock::time_point due() const { return due_; }
  // Does what has come or is due by now: connects, reads, asks.
  void advance();

 private:
  enum class Phase {
    Waiting,     // for the next try to connect
    Connecting,  // a connection under way
    Asking,      // a request sent, its reply awaited
    Settling,    // reading away the rest of a split answer
    Resting,     // until the next poll
  };

  void startConnecting();
  void onConnected();
  void ask(RigQuestion question);
  // Takes what has come; false when the link was lost meanwhile.
  bool take(std::string& bytes);
  void readReply(std::string_view bytes);
  void onReply(const RigReply& reply);
  void onFrequency(const RigReply& reply);
  void onMode(const RigReply& reply);
  void onInfo(const RigReply& reply);
  void askMode();
  void timedOut();
  void endCycle();
  void skip(const RigReply& reply);
  void lose(RigFault why);
  void goodReading();

  RigLink& link_;
  RigEvents& events_;
  RigReplyReader reader_;
  RetrySchedule retries_;
  Phase phase_ = Phase::Waiting;
  Clock::time_point due_;
  RigQuestion question_ = RigQuestion::CheckVfo;
  std::size_t taken_ = 0;  // bytes of the reply awaited read so far

  // This connection's.
  Clock::time_point openedAt_;
  bool answered_ = false;  // anything came on it
  bool vfoMode_ = false;
  RigDialect dialect_ = RigDialect::Extended;
  bool dialectKnown_ = false;
  bool modesGiven_ = true;
  Clock::time_point cycleStart_;
  std::optional<RigReading> cycle_;  // the reading this poll has made so far

  // The session's.
  bool up_ = false;
  bool lastClosedByServer_ = false;  // the server closed the last link
  bool saidPlain_ = false;
  bool saidNoModes_ = false;
  std::optional<RigReading> last_;
  Clock::time_point fastUntil_;
  std::optional<Clock::time_point> wellSince_;
  bool steady_ = false;
};

}  // namespace tavrimon
