#include "app/follow/rig_session.h"

#include <vector>

namespace tavrimon {

namespace {

using Outcome = RigLink::Outcome;

// hamlib's codes for a function the radio does not have.
bool saysNotAvailable(const RigReply& reply) {
  return reply.bare || reply.code == -4 || reply.code == -11;
}

RigFaultKind faultOf(RigReplyKind kind) {
  switch (kind) {
    case RigReplyKind::ErrorReply:
      return RigFaultKind::ErrorReply;
    case RigReplyKind::NoNumber:
      return RigFaultKind::NoNumber;
    case RigReplyKind::OutOfRange:
      return RigFaultKind::OutOfRange;
    case RigReplyKind::NoMode:
      return RigFaultKind::NoMode;
    case RigReplyKind::NoCode:
      return RigFaultKind::NoCode;
    case RigReplyKind::LineTooLong:
      return RigFaultKind::LineTooLong;
    case RigReplyKind::NoFrequency:
    case RigReplyKind::Frequency:
    case RigReplyKind::Mode:
    case RigReplyKind::Line:
      break;
  }
  return RigFaultKind::NoFrequency;
}

}  // namespace

RigSession::RigSession(RigLink& link, RigEvents& events)
    : link_(link), events_(events), due_(link.now()) {}

void RigSession::advance() {
  const Clock::time_point now = link_.now();
  std::string bytes;
  switch (phase_) {
    case Phase::Waiting:
      if (now >= due_) startConnecting();
      return;
    case Phase::Connecting: {
      const RigLink::Result result = link_.connected();
      if (result.outcome == Outcome::Done) {
        onConnected();
      } else if (result.outcome != Outcome::Pending) {
        lose({RigFaultKind::Unreachable, result.detail});
      } else if (now >= due_) {
        lose({RigFaultKind::Unreachable,
              "no answer within " + std::to_string(kConnectDeadline.count() / 1000) + " s"});
      }
      return;
    }
    case Phase::Asking:
      if (!take(bytes)) return;
      if (!bytes.empty()) readReply(bytes);
      if (phase_ == Phase::Asking && link_.now() >= due_) timedOut();
      return;
    case Phase::Settling:
      // The rest of the split answer is read and let go.
      if (!take(bytes)) return;
      if (now >= due_) {
        dialect_ = RigDialect::Plain;
        ask(RigQuestion::Frequency);
      }
      return;
    case Phase::Resting:
      // Whatever comes between polls was not asked for; and a server that
      // closed the link is found out before it is asked.
      if (!take(bytes)) return;
      if (!bytes.empty()) {
        lose({RigFaultKind::Unasked, {}});
      } else if (now >= due_) {
        cycleStart_ = now;
        cycle_.reset();
        ask(RigQuestion::Frequency);
      }
      return;
  }
}

void RigSession::startConnecting() {
  const RigLink::Result result = link_.connect();
  if (result.outcome == Outcome::Failed || result.outcome == Outcome::Closed) {
    lose({RigFaultKind::Unreachable, result.detail});
    return;
  }
  phase_ = Phase::Connecting;
  due_ = link_.now() + kConnectDeadline;
  if (result.outcome == Outcome::Done) onConnected();
}

void RigSession::onConnected() {
  openedAt_ = link_.now();
  answered_ = false;
  vfoMode_ = false;
  dialect_ = RigDialect::Extended;
  dialectKnown_ = false;
  modesGiven_ = true;
  ask(RigQuestion::CheckVfo);
}

void RigSession::ask(RigQuestion question) {
  question_ = question;
  reader_.expect(question, dialect_);
  taken_ = 0;
  const RigLink::Result sent = link_.send(rigRequest(question, dialect_, vfoMode_));
  if (sent.outcome == Outcome::Closed) {
    lose({RigFaultKind::Closed, {}});
    return;
  }
  if (sent.outcome != Outcome::Done) {
    lose({RigFaultKind::LinkFailed, sent.detail});
    return;
  }
  phase_ = Phase::Asking;
  due_ = link_.now() + kReplyDeadline;
}

bool RigSession::take(std::string& bytes) {
  const RigLink::Result got = link_.receive(bytes);
  if (got.outcome == Outcome::Done) return true;
  if (got.outcome == Outcome::Closed) {
    lose({RigFaultKind::Closed, {}});
  } else {
    lose({RigFaultKind::LinkFailed, got.detail});
  }
  return false;
}

void RigSession::readReply(std::string_view bytes) {
  answered_ = true;
  std::vector<RigReply> replies;
  const std::size_t read = reader_.read(bytes, replies);
  taken_ += read;
  // More than any answer is, or bytes past the answer's end.
  if (taken_ > RigReplyReader::kMaxReplyBytes) {
    lose({RigFaultKind::Unasked, {}});
    return;
  }
  if (replies.empty()) return;
  const RigReply& reply = replies.front();
  // Bytes past the answer's end were not asked for; but what follows a bare
  // error to the extended request may be the rest of a split answer.
  const bool probing =
      question_ == RigQuestion::Frequency && !dialectKnown_ && dialect_ == RigDialect::Extended;
  if (read < bytes.size() && !(probing && reply.kind == RigReplyKind::ErrorReply && reply.bare)) {
    lose({RigFaultKind::Unasked, {}});
    return;
  }
  onReply(reply);
}

void RigSession::onReply(const RigReply& reply) {
  switch (question_) {
    case RigQuestion::CheckVfo:
      vfoMode_ = saysVfoMode(reply.text);
      cycleStart_ = link_.now();
      cycle_.reset();
      ask(RigQuestion::Frequency);
      return;
    case RigQuestion::Frequency:
      onFrequency(reply);
      return;
    case RigQuestion::Mode:
      onMode(reply);
      return;
    case RigQuestion::Info:
      onInfo(reply);
      return;
  }
}

void RigSession::onFrequency(const RigReply& reply) {
  if (!dialectKnown_) {
    const bool bareError = reply.kind == RigReplyKind::ErrorReply && reply.bare;
    if (dialect_ == RigDialect::Extended && bareError) {
      // Perhaps a server without extended replies: let the rest of its
      // answer come, then ask in the plain form.
      phase_ = Phase::Settling;
      due_ = link_.now() + kSettle;
      return;
    }
    if (dialect_ == RigDialect::Plain && bareError) {
      // It refuses the plain form too: an error of the radio's, not of the form.
      dialect_ = RigDialect::Extended;
    } else {
      dialectKnown_ = true;
    }
  }
  if (reply.kind != RigReplyKind::Frequency) {
    skip(reply);
    endCycle();
    return;
  }
  cycle_ = RigReading{reply.hz, std::nullopt};
  // A plain server is asked once what it calls itself, for the notice.
  if (dialect_ == RigDialect::Plain && !saidPlain_) {
    ask(RigQuestion::Info);
    return;
  }
  askMode();
}

void RigSession::onInfo(const RigReply& reply) {
  saidPlain_ = true;
  const bool named = reply.kind == RigReplyKind::Line && !reply.text.starts_with("RPRT");
  events_.notice(RigNotice::PlainReplies, named ? reply.text : std::string());
  askMode();
}

void RigSession::askMode() {
  if (modesGiven_) {
    ask(RigQuestion::Mode);
  } else {
    goodReading();
  }
}

void RigSession::onMode(const RigReply& reply) {
  const bool raw = reply.kind == RigReplyKind::Mode && reply.text == "RAW" && reply.hz == 0;
  const bool notAvailable = reply.kind == RigReplyKind::ErrorReply &&
                            (dialect_ == RigDialect::Plain || saysNotAvailable(reply));
  if (raw || notAvailable) {
    // SDR++ without a radio answers "RAW" and 0: it has no mode to give.
    modesGiven_ = false;
    if (!saidNoModes_) {
      saidNoModes_ = true;
      events_.notice(RigNotice::NoModes, {});
    }
  } else if (reply.kind == RigReplyKind::Mode) {
    cycle_->mode = RigMode{reply.text, reply.hz};
  } else {
    skip(reply);
  }
  goodReading();
}

void RigSession::goodReading() {
  const Clock::time_point now = link_.now();
  const RigReading reading = *cycle_;
  if (!up_) {
    up_ = true;
    events_.linkUp();
  }
  if (last_ != reading) fastUntil_ = now + kFastStretch;
  last_ = reading;
  events_.reading(reading);
  if (!wellSince_) wellSince_ = now;
  if (!steady_ && now - *wellSince_ >= kGoodStretch) {
    steady_ = true;
    retries_.reset();
    events_.steady();
  }
  endCycle();
}

void RigSession::skip(const RigReply& reply) {
  wellSince_.reset();
  steady_ = false;
  events_.replyFault({faultOf(reply.kind), reply.text, reply.code});
}

void RigSession::endCycle() {
  if (phase_ == Phase::Waiting) return;
  const Clock::time_point now = link_.now();
  const std::chrono::milliseconds period = now < fastUntil_ ? kFastPollPeriod : kPollPeriod;
  phase_ = Phase::Resting;
  // A late reply moves the beat rather than asking twice at once.
  due_ = cycleStart_ + period;
  if (due_ < now) due_ = now + period;
}

void RigSession::timedOut() {
  if (question_ == RigQuestion::Info) {
    // A server that does not say what it is is followed all the same.
    onInfo({RigReplyKind::NoCode, 0, 0, {}});
    return;
  }
  const std::string unfinished = reader_.unfinishedReply();
  if (question_ == RigQuestion::Mode && dialect_ == RigDialect::Plain && !unfinished.empty() &&
      unfinished.find('\n') == std::string::npos) {
    // A mode without its passband line, as older SDR++ answers: no modes from it.
    RigReply none{RigReplyKind::ErrorReply, 0, 1, {}, true};
    onMode(none);
    return;
  }
  if (!unfinished.empty() && dialect_ == RigDialect::Extended) {
    lose({RigFaultKind::NotExtended, unfinished});
  } else {
    lose({answered_ ? RigFaultKind::Silent : RigFaultKind::SilentAtFirst, {}});
  }
}

void RigSession::lose(RigFault why) {
  // A frequency read before the link went is still the radio's.
  const bool afterFrequency = question_ == RigQuestion::Mode || question_ == RigQuestion::Info;
  if (phase_ == Phase::Asking && afterFrequency && cycle_) {
    const RigReading reading = *cycle_;
    cycle_.reset();
    if (!up_) {
      up_ = true;
      events_.linkUp();
    }
    last_ = reading;
    events_.reading(reading);
  }
  link_.disconnect();
  if (why.kind == RigFaultKind::Closed && lastClosedByServer_ &&
      link_.now() - openedAt_ < kSoonClosed)
    why.kind = RigFaultKind::ClosedSoon;
  lastClosedByServer_ = why.kind == RigFaultKind::Closed || why.kind == RigFaultKind::ClosedSoon;
  up_ = false;
  wellSince_.reset();
  steady_ = false;
  phase_ = Phase::Waiting;
  const bool taken = why.kind == RigFaultKind::ClosedSoon;
  events_.linkDown(why);
  due_ = link_.now() + (taken ? retries_.longestWait() : retries_.nextWait());
}

}  // namespace tavrimon
