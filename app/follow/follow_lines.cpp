#include "app/follow/follow_lines.h"

#include <vector>

#include "app/answers/plan_answers.h"
#include "app/answers/plan_json.h"
#include "app/answers/printable_text.h"
#include "app/follow/rig_fault_text.h"

namespace tavrimon {

namespace {

constexpr unsigned bitOf(RigFaultKind kind) {
  return 1u << static_cast<unsigned>(kind);
}
// The server's faults: those that drop the link.
constexpr unsigned kServerFaults = bitOf(RigFaultKind::ErrorReply) - 1;

// A JSON string of a mode name (letters, digits and underscores: nothing to escape).
std::string modeMembers(const std::optional<RigMode>& mode) {
  if (!mode) return ",\"mode\":null,\"passband_hz\":null";
  return ",\"mode\":\"" + mode->name + "\",\"passband_hz\":" + std::to_string(mode->passbandHz);
}

}  // namespace

std::string followLine(const RigReading& reading, std::span<const plans::Place> places,
                       const FollowSettings& settings) {
  if (!settings.json) return frequencyLineText(reading.hz, places, settings.charset);
  std::string object = frequencyLineJson(reading.hz, places, settings.charset);
  // The object's closing "}\n" moves behind the mode's members.
  object.resize(object.size() - 2);
  return object + modeMembers(reading.mode) + "}\n";
}

FollowLines::FollowLines(FollowOutput& output, FollowSettings settings)
    : output_(output), settings_(std::move(settings)) {
  settings_.where = printableText(settings_.where, settings_.charset);
}

void FollowLines::reading(const RigReading& reading) {
  if (closed_) return;
  const FollowChange change = changes_.next(reading.hz, plansNow());
  // In JSON a change of mode or passband is a line too.
  const bool modeChanged = settings_.json && reading.mode != lastMode_;
  lastMode_ = reading.mode;
  if (!change.say && !modeChanged) return;
  if (!output_.line(followLine(reading, change.places, settings_))) {
    closed_ = true;
    return;
  }
  if (change.say && change.cue != FollowCue::None) output_.cue(change.cue);
}

void FollowLines::replyFault(const RigFault& fault) {
  say(fault);
}

void FollowLines::linkDown(const RigFault& why) {
  say(why);
}

void FollowLines::say(const RigFault& fault) {
  const unsigned bit = bitOf(fault.kind);
  if ((said_ & bit) != 0) return;
  said_ |= bit;
  const std::string text = rigFaultText(fault, settings_.charset);
  switch (fault.kind) {
    case RigFaultKind::Unreachable:
      output_.message("cannot reach " + server() + " (" + text + "); trying again");
      return;
    case RigFaultKind::ErrorReply:
      output_.message(server() + " answered with an error" +
                      (text.starts_with("error reply") ? text.substr(11) : ": " + text) +
                      "; skipped");
      return;
    default:
      output_.message(server() + " " + text +
                      (dropsTheLink(fault.kind) ? "; trying again" : "; skipped"));
      return;
  }
}

void FollowLines::steady() {
  if ((said_ & kServerFaults) != 0) output_.message(server() + " answers again; following");
  said_ = 0;
}

void FollowLines::notice(RigNotice notice, const std::string& server) {
  output_.message(this->server() + ": " + rigNoticeText(notice, server));
}

std::span<const plans::Plan> FollowLines::plansNow() {
  if (settings_.plans == nullptr) return plans::allPlans();
  std::vector<std::string> messages;
  const std::span<const plans::Plan> plans = settings_.plans->plansNow(messages);
  // A plan file's text is anyone's: its messages are shown as printable text.
  for (const std::string& message : messages)
    output_.message(printableText(message, settings_.charset));
  return plans;
}

}  // namespace tavrimon
