/*
 * Polls a rig server for its frequency over one link and turns the replies into lines, cues and
 * messages. run connects when there is no connection and otherwise asks once a period; exchange
 * sends one request and reads its one reply, which handle acts on. A failed wait goes through
 * goesOn, which may lose the link, and lose pauses before run tries again. Each new connection
 * first asks about VFO mode, because the frequency request depends on the answer. The ending
 * signal and the closed output are kept in members, which run checks between steps.
 */
#include "app/follow/follower.h"

#include <vector>

#include "app/answers/plan_answers.h"
#include "app/answers/plan_json.h"
#include "app/answers/printable_text.h"
#include "app/follow/rig_requests.h"

namespace tavrimon {

namespace {

using Outcome = RigLink::Outcome;

// "1 s", "500 ms": a deadline as messages name it.
std::string durationText(std::chrono::milliseconds span) {
  // 2000 ms gives "2 s", while 1500 ms is no whole number of seconds and stays "1500 ms".
  if (span.count() % 1000 == 0) return std::to_string(span.count() / 1000) + " s";
  return std::to_string(span.count()) + " ms";
}

}  // namespace

Follower::Follower(RigLink& link, FollowerOutput& output, FollowerSettings settings)
    : link_(link), output_(output), settings_(std::move(settings)) {
  settings_.where = printableText(settings_.where, settings_.charset);
}

int Follower::run() {
  RigLink::Clock::time_point nextPoll = link_.now();
  while (!ending(false)) {
    if (!connected_) {
      if (!connect()) continue;
      nextPoll = link_.now();
    }
    // Counted from the last due time, not from now, so that the reply's delay doesn't add up: with
    // a period of 500 ms and replies taking 80 ms, polls still fall at 0, 500 and 1000.
    nextPoll += kPollPeriod;
    exchange(frequencyRequest(vfoMode_));
    if (!connected_ || ending(false)) continue;
    // A late reply moves the beat rather than asking twice at once.
    if (nextPoll < link_.now()) nextPoll = link_.now() + kPollPeriod;
    pause(nextPoll);
  }
  // A closed output counts as a normal end, even if a signal came as well; otherwise the signal's
  // number is returned.
  return outputClosed_ ? 0 : endingSignal_;
}

bool Follower::ending(bool woken) {
  // The first ending signal is kept, and the output is not asked again after it.
  if (endingSignal_ == 0) endingSignal_ = output_.endingSignal(woken);
  return endingSignal_ != 0 || outputClosed_;
}

void Follower::pause(RigLink::Clock::time_point until) {
  for (;;) {
    const Outcome outcome = link_.waitUntil(until);
    // A signal that doesn't end the program resumes the wait for the same moment, so it neither
    // shortens nor lengthens the pause.
    if (outcome == Outcome::Signal && !ending(true)) continue;
    if (outcome == Outcome::OutputClosed) outputClosed_ = true;
    return;
  }
}

// Returns true only once the VFO check has been answered as well. On false, run's loop simply
// comes round again: the wait between tries has been made here or in lose.
bool Follower::connect() {
  const RigLink::Result result = link_.connect(link_.now() + kConnectDeadline);
  if (result.outcome == Outcome::Signal) {
    ending(true);
    return false;
  }
  if (result.outcome == Outcome::OutputClosed) {
    outputClosed_ = true;
    return false;
  }
  if (result.outcome != Outcome::Done) {
    report(Fault::Unreachable, result.outcome == Outcome::TimedOut
                                   ? "no answer within " + durationText(kConnectDeadline)
                                   : result.detail);
    pause(link_.now() + retries_.nextWait());
    return false;
  }
  connected_ = true;
  vfoMode_ = false;
  reader_.reset();
  wellSince_.reset();
  reader_.expectLine();
  // The reply to this comes back as a Line, from which handle sets vfoMode_.
  return exchange(kCheckVfoRequest);
}

bool Follower::exchange(std::string_view request) {
  // Whatever came since the last answer was not asked for; and a server that
  // closed the connection meanwhile is found out before it is asked.
  std::string bytes;
  // A deadline of now only collects what is already there, so TimedOut is the normal case and
  // means that nothing was waiting.
  RigLink::Result got = link_.receive(bytes, link_.now());
  if (got.outcome == Outcome::Done) {
    lose(Fault::Unasked);
    return false;
  }
  if (got.outcome != Outcome::TimedOut && !goesOn(got)) return false;
  const RigLink::Result sent = link_.send(request);
  if (sent.outcome != Outcome::Done) {
    goesOn(sent);
    return false;
  }
  // One deadline covers the whole reply; neither a signal nor a partial read extends it.
  const RigLink::Clock::time_point deadline = link_.now() + kReplyDeadline;
  std::size_t taken = 0;
  std::vector<RigReply> replies;
  for (;;) {
    bytes.clear();
    got = link_.receive(bytes, deadline);
    if (got.outcome != Outcome::Done) {
      if (goesOn(got)) continue;
      return false;
    }
    taken += bytes.size();
    replies.clear();
    const std::size_t read = reader_.read(bytes, replies);
    const bool whole = !replies.empty();
    // The reply is used before the check for surplus bytes, so a good frequency still counts when
    // what follows it costs the connection.
    if (whole && !handle(replies.front())) return false;
    if (whole && read == bytes.size()) return true;
    // Bytes past the answer's end, or more than any answer is.
    if (whole || taken > RigReplyReader::kMaxReplyBytes) {
      lose(Fault::Unasked);
      return false;
    }
    // The deadline holds however long the bytes keep coming.
    if (link_.now() >= deadline) {
      timedOut();
      return false;
    }
  }
}

// True means wait again. Before false, either the link has been dropped or an ending noted, so the
// caller has only to return.
bool Follower::goesOn(const RigLink::Result& result) {
  switch (result.outcome) {
    case Outcome::Done:
      return true;
    case Outcome::Signal:
      return !ending(true);
    case Outcome::OutputClosed:
      outputClosed_ = true;
      return false;
    case Outcome::TimedOut:
      timedOut();
      return false;
    case Outcome::Closed:
      lose(Fault::Closed);
      return false;
    case Outcome::Failed:
      lose(Fault::LinkFailed, result.detail);
      return false;
  }
  return false;
}

void Follower::timedOut() {
  // Read before the link is lost: text without its closing line tells a server that gives no
  // extended replies from one that says nothing.
  const std::string unfinished = reader_.unfinishedReply();
  if (unfinished.empty()) {
    lose(Fault::Silent);
  } else {
    lose(Fault::NotExtended, quoted(unfinished));
  }
}

void Follower::lose(Fault fault, const std::string& detail) {
  // The wait comes last, after the link is closed, so callers go back to run with the pause
  // already made.
  report(fault, detail);
  link_.disconnect();
  connected_ = false;
  pause(link_.now() + retries_.nextWait());
}

void Follower::report(Fault fault, const std::string& detail) {
  // Any fault, even a skipped reply, starts the good stretch again.
  wellSince_.reset();
  // A view shows each outage as it happens, however seldom the messages say it.
  if ((bitOf(fault) & kServerFaults) != 0 && !serverDown_) {
    serverDown_ = true;
    output_.answering(false);
  }
  if ((reported_ & bitOf(fault)) != 0) return;
  reported_ |= bitOf(fault);
  output_.message(messageFor(fault, detail));
}

std::string Follower::messageFor(Fault fault, const std::string& detail) const {
  const std::string from = server() + " ";
  const std::string again = "; trying again";
  const std::string skipped = "; skipped";
  switch (fault) {
    case Fault::Unreachable:
      return "cannot reach rigctld at " + settings_.where + " (" + detail + ")" + again;
    case Fault::Closed:
      return from + "closed the connection" + again;
    case Fault::Silent:
      return from + "stopped answering (no reply within " + durationText(kReplyDeadline) + ")" +
             again;
    case Fault::NotExtended:
      return from + "sent " + detail + " and no RPRT line within " + durationText(kReplyDeadline) +
             ": it does not seem to give extended replies" + again;
    case Fault::Unasked:
      return from + "sent data it was not asked for" + again;
    case Fault::LinkFailed:
      return from + "failed (" + detail + ")" + again;
    case Fault::ErrorReply:
      return from + "answered with an error (RPRT " + detail + ")" + skipped;
    case Fault::NoNumber:
      return from + "sent no frequency (" + detail + ")" + skipped;
    case Fault::OutOfRange:
      return from + "sent a frequency out of range (" + detail + ")" + skipped;
    case Fault::NoFrequency:
      return from + "sent a reply without a frequency (" + detail + ")" + skipped;
    case Fault::NoCode:
      return from + "sent no reply code (" + detail + ")" + skipped;
    case Fault::LineTooLong:
      return from + "sent a line of over " + std::to_string(RigReplyReader::kMaxLineBytes) +
             " bytes" + skipped;
  }
  return from;
}

// Splits the text at its line feeds and shows each as a backslash and n, so that a reply of
// several lines stays within a one-line message.
std::string Follower::quoted(const std::string& text) const {
  std::string out = "\"";
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    out +=
        printableText(std::string_view(text).substr(start, end - start), settings_.charset) + "\\n";
  return out + printableText(std::string_view(text).substr(start), settings_.charset) + "\"";
}

// False only when a line can't be written. A faulty reply is reported but returns true, as the
// connection itself still works.
bool Follower::handle(const RigReply& reply) {
  switch (reply.kind) {
    case RigReplyKind::Line:
      vfoMode_ = saysVfoMode(reply.text);
      return true;
    case RigReplyKind::ErrorReply:
      report(Fault::ErrorReply, std::to_string(reply.code));
      return true;
    case RigReplyKind::NoNumber:
      report(Fault::NoNumber, quoted(reply.text));
      return true;
    case RigReplyKind::OutOfRange:
      report(Fault::OutOfRange, quoted(reply.text));
      return true;
    case RigReplyKind::NoFrequency:
      report(Fault::NoFrequency, quoted(reply.text));
      return true;
    case RigReplyKind::NoCode:
      report(Fault::NoCode, quoted(reply.text));
      return true;
    case RigReplyKind::LineTooLong:
      report(Fault::LineTooLong, {});
      return true;
    case RigReplyKind::Frequency:
      break;
  }
  // The view hears of the recovery at the first good frequency, while the message waits for a
  // whole good stretch.
  if (serverDown_) {
    serverDown_ = false;
    output_.answering(true);
  }
  answeredWell();
  // Passed on for every good reading, whereas a line follows only when the plans' answer changes.
  output_.frequency(reply.hz);
  const FollowChange change = changes_.next(reply.hz, plansNow());
  if (!change.say) return true;
  const std::string text = settings_.json
                               ? frequencyLineJson(reply.hz, change.places, settings_.charset)
                               : followLinesText(reply.hz, change.places, settings_.charset, said_);
  if (!text.empty() && !output_.line(text)) {
    outputClosed_ = true;
    return false;
  }
  if (change.cue != FollowCue::None) output_.cue(change.cue);
  return true;
}

void Follower::answeredWell() {
  const RigLink::Clock::time_point now = link_.now();
  if (!wellSince_) wellSince_ = now;
  // With a stretch of 10 s, good replies from 0 to 6 s and then a fault clear nothing; the count
  // starts anew at the next good reply.
  if (now - *wellSince_ < kGoodStretch) return;
  if ((reported_ & kServerFaults) != 0) output_.message(server() + " answers again; following");
  // From here each fault can be said again, and the waits between tries start over.
  reported_ = 0;
  retries_.reset();
}

// A later call may replace the plans, so places found in this span must be used before the next
// reading.
std::span<const plans::Plan> Follower::plansNow() {
  if (settings_.plans == nullptr) return plans::allPlans();
  std::vector<std::string> messages;
  const std::span<const plans::Plan> plans = settings_.plans->plansNow(messages);
  for (const std::string& message : messages) output_.message(message);
  return plans;
}

}  // namespace tavrimon
