/*
 * Turns the faults and notices of a rig session into short English reasons. rigFaultText picks the
 * words by the fault's kind and adds its raw detail, which goes through printableText on the way,
 * directly or by quotedReply. The texts neither name the server nor end in a full stop, so a
 * caller can set them in a longer sentence. No state is kept between calls.
 */
#include "app/follow/rig_fault_text.h"

#include "app/answers/printable_text.h"
#include "app/follow/rig_reply_reader.h"
#include "app/follow/rig_session.h"

namespace tavrimon {

namespace {

// hamlib's error codes whose meaning an operator can act on.
std::string errorReplyText(long code) {
  const std::string rprt = "RPRT " + std::to_string(code);
  if (code == -5) return "radio not answering (" + rprt + ")";
  if (code == -6) return "radio link broken (" + rprt + ")";
  if (code == -20) return "radio switched off (" + rprt + ")";
  // Any other code is told by its number alone: -1 gives "error reply (RPRT -1)".
  return "error reply (" + rprt + ")";
}

// "1 s", "500 ms": a deadline as the faults name it.
std::string durationText(std::chrono::milliseconds span) {
  // Whole seconds are said as seconds: 1000 gives "1 s", but 1500 stays "1500 ms".
  if (span.count() % 1000 == 0) return std::to_string(span.count() / 1000) + " s";
  return std::to_string(span.count()) + " ms";
}

// "Connection refused" as a reason within a sentence: "connection refused".
std::string lowered(std::string text) {
  // Only an ASCII capital in first place changes ('C' is 67, 'c' 99); text that starts with
  // anything else, or is empty, stays as it is.
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] + 32);
  return text;
}

}  // namespace

std::string quotedReply(const std::string& text, OutputCharset charset) {
  std::string out = "\"";
  std::size_t start = 0;
  // The text is split at its line feeds before printableText sees it, so that each one shows as a
  // backslash and an n. A text that ends in a line feed leaves an empty last piece, which is valid
  // for substr; an empty text gives just the two quotes.
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    out += printableText(std::string_view(text).substr(start, end - start), charset) + "\\n";
  return out + printableText(std::string_view(text).substr(start), charset) + "\"";
}

std::string rigFaultText(const RigFault& fault, OutputCharset charset) {
  const std::string& detail = fault.detail;
  // There is no default case, so a compiler that warns about unhandled enumerators can point here
  // when a kind is added.
  switch (fault.kind) {
    case RigFaultKind::Unreachable:
      return lowered(printableText(detail, charset));
    case RigFaultKind::Closed:
      return "closed the connection";
    case RigFaultKind::ClosedSoon:
      return "closed the connection soon after it was opened: another client may hold it";
    case RigFaultKind::Silent:
      // The time comes from the session's own constant, so the words stay true when the deadline
      // is changed.
      return "stopped answering (no reply within " + durationText(RigSession::kReplyDeadline) + ")";
    case RigFaultKind::SilentAtFirst:
      return "no reply within " + durationText(RigSession::kReplyDeadline) +
             ": another client may hold it";
    case RigFaultKind::NotExtended:
      return "sent " + quotedReply(detail, charset) + " and no RPRT line within " +
             durationText(RigSession::kReplyDeadline) +
             ": it does not seem to give extended replies";
    case RigFaultKind::Unasked:
      return "sent data it was not asked for";
    case RigFaultKind::LinkFailed:
      return "failed (" + printableText(detail, charset) + ")";
    case RigFaultKind::ErrorReply:
      // The one kind that is told by `code`; the others use `detail` or fixed words.
      return errorReplyText(fault.code);
    case RigFaultKind::NoNumber:
      return "sent no frequency (" + quotedReply(detail, charset) + ")";
    case RigFaultKind::OutOfRange:
      return "sent a frequency out of range (" + quotedReply(detail, charset) + ")";
    case RigFaultKind::NoFrequency:
      return "sent a reply without a frequency (" + quotedReply(detail, charset) + ")";
    case RigFaultKind::NoMode:
      return "sent a reply without a mode (" + quotedReply(detail, charset) + ")";
    case RigFaultKind::NoCode:
      return "sent no reply code (" + quotedReply(detail, charset) + ")";
    case RigFaultKind::LineTooLong:
      return "sent a line of over " + std::to_string(RigReplyReader::kMaxLineBytes) + " bytes";
  }
  // Reached only by a value that is none of the enumerators.
  return {};
}

std::string rigNoticeText(RigNotice notice, const std::string& server) {
  switch (notice) {
    case RigNotice::PlainReplies:
      // The server's name only chooses between two fixed texts and is not copied into them, so it
      // needs no printableText. The space belongs to the match: "Gqrx 2.15.9" fits, "Gqrx" alone
      // does not.
      return server.starts_with("Gqrx ") ? "gqrx's remote control: plain replies" : "plain replies";
    case RigNotice::NoModes:
      return "no mode given; following the frequency alone";
  }
  return {};
}

}  // namespace tavrimon
