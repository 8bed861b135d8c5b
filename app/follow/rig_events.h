// What a rig session tells the mode that follows the radio: each reading
// (the frequency, with the mode and passband where the server gives them),
// each reply it skipped and why, the link going down (and why) and coming up
// again. --follow's line writer and --watch's view each take these and own
// what they make of them.
#pragma once

#include <optional>
#include <string>

#include "bands/hertz.h"

namespace tavrimon {

struct RigMode {
  std::string name;      // as the server names it: "USB", "FM", "PKTUSB"
  Hertz passbandHz = 0;  // 0: the server's normal one
  bool operator==(const RigMode&) const = default;
};

struct RigReading {
  Hertz hz = 0;
  // None when the server gives no mode, or its answer this time was skipped.
  std::optional<RigMode> mode;
  bool operator==(const RigReading&) const = default;
};

enum class RigFaultKind {
  // The server's: the link is given up and tried again after a wait.
  Unreachable,    // detail: what the system said, or the deadline
  Closed,         // the server closed the link
  ClosedSoon,     // ...soon after opening it: another client may hold a one-client server
  Silent,         // no reply within the deadline
  SilentAtFirst,  // no reply at all on a new link: another client may hold it
  NotExtended,    // detail: the lines that came without their RPRT line
  Unasked,        // bytes the session did not ask for
  LinkFailed,     // detail: what the system said
  // A reply's: it is skipped and the link kept.
  ErrorReply,   // code
  NoNumber,     // detail: the number as it came
  OutOfRange,   // detail: the frequency as it came
  NoFrequency,  // detail: the reply's lines
  NoMode,       // detail: the reply's lines
  NoCode,       // detail: the closing line
  LineTooLong,
};

// Whether the link is given up for `kind`.
constexpr bool dropsTheLink(RigFaultKind kind) {
  return kind < RigFaultKind::ErrorReply;
}

struct RigFault {
  RigFaultKind kind = RigFaultKind::Closed;
  std::string detail;  // raw, as it came: made printable where it is shown
  long code = 0;
  bool operator==(const RigFault&) const = default;
};

// What the session found out about the server, each said once a session.
enum class RigNotice {
  PlainReplies,  // it gives no extended replies: asked in the plain form
  NoModes,       // it gives no mode: followed by frequency alone
};

class RigEvents {
 public:
  // Every reading, changed or not.
  virtual void reading(const RigReading& reading) = 0;
  // A reply skipped; the link stays.
  virtual void replyFault(const RigFault& fault) = 0;
  // The link is given up (or could not be made); tried again after a wait.
  virtual void linkDown(const RigFault& why) = 0;
  // The first good reading since the session began or its link went down.
  virtual void linkUp() = 0;
  // The link has answered well for a good stretch: faults may be said again.
  virtual void steady() = 0;
  // `server`: what the server calls itself ("Gqrx 2.15.9"), or empty.
  virtual void notice(RigNotice notice, const std::string& server) = 0;

 protected:
  ~RigEvents() = default;
};

}  // namespace tavrimon
