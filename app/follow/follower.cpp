#include "app/follow/follower.h"

#include <vector>

#include "app/answers/plan_answers.h"
#include "app/answers/plan_json.h"

namespace tavrimon {

namespace {

constexpr std::string_view kRequest = "+f\n";

}  // namespace

Follower::Follower(RigLink& link, FollowerOutput& output, FollowerSettings settings)
    : link_(link), output_(output), settings_(std::move(settings)) {}

int Follower::run() {
  RigLink::Clock::time_point nextPoll = link_.now();
  while (!ending(false)) {
    if (!connected_ && !connect()) continue;
    nextPoll += kPollPeriod;
    if (!ask()) break;
    if (!connected_) {
      nextPoll = link_.now();
      continue;
    }
    // A late reply moves the beat rather than asking twice at once.
    if (nextPoll < link_.now()) nextPoll = link_.now() + kPollPeriod;
    if (!pause(nextPoll)) break;
  }
  return outputClosed_ ? 0 : endingSignal_;
}

bool Follower::ending(bool woken) {
  if (endingSignal_ == 0) endingSignal_ = output_.endingSignal(woken);
  return endingSignal_ != 0 || outputClosed_;
}

bool Follower::pause(RigLink::Clock::time_point until) {
  while (link_.waitUntil(until) == RigLink::Outcome::Signal) {
    if (ending(true)) return false;
  }
  return !ending(false);
}

void Follower::report(Fault fault, const std::string& text) {
  if ((reported_ & fault) != 0) return;
  reported_ |= fault;
  output_.message(text);
}

bool Follower::connect() {
  const RigLink::Result result = link_.connect(link_.now() + kConnectDeadline);
  if (result.outcome == RigLink::Outcome::Signal) {
    ending(true);
    return false;
  }
  if (result.outcome != RigLink::Outcome::Done) {
    const std::string why =
        result.outcome == RigLink::Outcome::TimedOut ? "no answer within 1 s" : result.detail;
    report(kUnreachable,
           "cannot reach rigctld at " + settings_.where + " (" + why + "); trying again");
    pause(link_.now() + retries_.nextWait());
    return false;
  }
  connected_ = true;
  reader_.reset();
  return true;
}

void Follower::lose(Fault fault, const std::string& text) {
  report(fault, "rigctld at " + settings_.where + " " + text + "; trying again");
  link_.disconnect();
  connected_ = false;
  pause(link_.now() + retries_.nextWait());
}

bool Follower::ask() {
  const RigLink::Result sent = link_.send(kRequest);
  if (sent.outcome != RigLink::Outcome::Done) {
    lose(sent.outcome == RigLink::Outcome::Closed ? kClosed : kLinkFailed,
         sent.outcome == RigLink::Outcome::Closed ? "closed the connection"
                                                  : "failed (" + sent.detail + ")");
    return !ending(false);
  }
  const RigLink::Clock::time_point deadline = link_.now() + kReplyDeadline;
  std::string bytes;
  std::vector<RigReply> replies;
  for (bool answered = false; !answered;) {
    bytes.clear();
    const RigLink::Result got = link_.receive(bytes, deadline);
    switch (got.outcome) {
      case RigLink::Outcome::Signal:
        if (ending(true)) return false;
        continue;
      case RigLink::Outcome::TimedOut:
        lose(kSilent, "stopped answering (no reply within 1 s)");
        return !ending(false);
      case RigLink::Outcome::Closed:
        lose(kClosed, "closed the connection");
        return !ending(false);
      case RigLink::Outcome::Failed:
        lose(kLinkFailed, "failed (" + got.detail + ")");
        return !ending(false);
      case RigLink::Outcome::Done:
        break;
    }
    replies.clear();
    reader_.read(bytes, replies);
    for (const RigReply& reply : replies) {
      if (!handle(reply)) return false;
      answered = answered || reply.endsReply();
    }
  }
  return true;
}

bool Follower::handle(const RigReply& reply) {
  const std::string from = "rigctld at " + settings_.where;
  switch (reply.kind) {
    case RigReplyKind::ErrorReply:
      report(kErrorReply,
             from + " answered with an error (RPRT " + std::to_string(reply.code) + "); skipped");
      return true;
    case RigReplyKind::NoNumber:
      report(kNoNumber, from + " sent no frequency (\"" + reply.text + "\"); skipped");
      return true;
    case RigReplyKind::LineTooLong:
      report(kLineTooLong, from + " sent a line of over " +
                               std::to_string(RigReplyReader::kMaxLineBytes) + " bytes; skipped");
      return true;
    case RigReplyKind::Skipped:
      return true;
    case RigReplyKind::Frequency:
      break;
  }
  if ((reported_ & kServerFaults) != 0) output_.message(from + " answers again; following");
  reported_ = 0;
  retries_.reset();
  const FollowChange change =
      settings_.plans == nullptr ? changes_.next(reply.hz) : changes_.next(reply.hz, plansNow());
  if (!change.say) return true;
  const std::string text = settings_.json
                               ? frequencyLineJson(reply.hz, change.places, settings_.charset)
                               : frequencyLineText(reply.hz, change.places, settings_.charset);
  if (!output_.line(text)) {
    outputClosed_ = true;
    return false;
  }
  if (change.cue != FollowCue::None) output_.cue(change.cue);
  return true;
}

std::span<const plans::Plan> Follower::plansNow() {
  std::vector<std::string> messages;
  const std::span<const plans::Plan> plans = settings_.plans->plansNow(messages);
  for (const std::string& message : messages) output_.message(message);
  return plans;
}

}  // namespace tavrimon
