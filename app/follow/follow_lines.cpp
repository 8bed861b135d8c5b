/*
 * Turns a rig session's events into output: readings become lines and cues, faults and notices
 * become messages. Each reading fetches the plans, is compared with the one before and, where a
 * guard is set, judged; a line is written only if one of these brings something new. The first
 * line that can't be written sets closed_, after which readings are ignored. Faults go through one
 * function that keeps a bit for each kind already said, until steady clears them.
 */
#include "app/follow/follow_lines.h"

#include <algorithm>
#include <vector>

#include "app/answers/plan_answers.h"
#include "app/answers/plan_json.h"
#include "app/answers/plan_names.h"
#include "app/answers/printable_text.h"
#include "app/answers/verdict_text.h"
#include "app/follow/rig_fault_text.h"

namespace tavrimon {

namespace {

// The set of kinds fits in one unsigned. Were ErrorReply's value 4, its bit would be 16, and 16 -
// 1 covers values 0 to 3; so the faults that drop the link must stay declared before ErrorReply.
constexpr unsigned bitOf(RigFaultKind kind) {
  return 1u << static_cast<unsigned>(kind);
}
// The server's faults: those that drop the link.
constexpr unsigned kServerFaults = bitOf(RigFaultKind::ErrorReply) - 1;

// A JSON string of a mode name (letters, digits and underscores: nothing to escape).
std::string modeMembers(const std::optional<RigMode>& mode) {
  // Starts with a comma, as the members are appended to an object that already has some.
  if (!mode) return ",\"mode\":null,\"passband_hz\":null";
  return ",\"mode\":\"" + mode->name + "\",\"passband_hz\":" + std::to_string(mode->passbandHz);
}

}  // namespace

std::string followLine(const RigReading& reading, std::span<const plans::Place> places,
                       const FollowSettings& settings, FollowLinesSaid& said,
                       const TransmitVerdict* verdict) {
  if (!settings.json) {
    std::string text = followLinesText(reading.hz, places, settings.charset, said);
    if (verdict == nullptr) return text;
    // The same place with a new verdict: its line again, with the verdict.
    if (text.empty()) text = said.lines + "\n";
    text.pop_back();  // its line feed
    text += "; " + verdictLine(*verdict, settings.charset);
    // The rig's receive passband is not its transmitted width: shown, used only when asked.
    if (reading.mode && reading.mode->passbandHz != 0)
      text += "; passband " + widthText(reading.mode->passbandHz);
    return text + "\n";
  }
  std::string object = frequencyLineJson(reading.hz, places, settings.charset);
  // The object's closing "}\n" moves behind the mode's members.
  object.resize(object.size() - 2);
  if (verdict != nullptr) object += verdictJsonMembers(*verdict, settings.charset);
  return object + modeMembers(reading.mode) + "}\n";
}

FollowLines::FollowLines(FollowOutput& output, FollowSettings settings)
    : output_(output), settings_(std::move(settings)) {
  // Made printable once here, as server() puts it into the messages unchanged.
  settings_.where = printableText(settings_.where, settings_.charset);
  if (settings_.guard) guard_.emplace(*settings_.guard);
}

void FollowLines::reading(const RigReading& reading) {
  if (closed_) return;
  const std::span<const plans::Plan> plans = plansNow(reading.hz);
  const FollowChange change = changes_.next(reading.hz, plans);
  // In JSON a change of mode or passband is a line too.
  const bool modeChanged = settings_.json && reading.mode != lastMode_;
  // Kept before the early return below, so that the next reading is compared with this one even
  // when nothing is said.
  lastMode_ = reading.mode;
  RigGuardJudgement judgement;
  if (guard_) judgement = guard_->judge(reading, plans);
  if (judgement.verdict) sayWithoutClasses(*judgement.verdict);
  if (!change.say && !modeChanged && !judgement.changed) return;
  const TransmitVerdict* verdict = judgement.verdict ? &*judgement.verdict : nullptr;
  const std::string text = followLine(reading, change.places, settings_, linesSaid_, verdict);
  if (!text.empty() && !output_.line(text)) {
    closed_ = true;
    return;
  }
  // At most one cue sounds for a reading, after its line is written, and a new fault takes
  // precedence over a change of place.
  if (judgement.faultBegun) {
    output_.cue(FollowCue::Fault);
  } else if (change.say && change.cue != FollowCue::None) {
    output_.cue(change.cue);
  }
}

void FollowLines::sayWithoutClasses(const TransmitVerdict& verdict) {
  for (const plans::Plan* plan : verdict.plansWithoutClasses) {
    // Remembered by name, as a pointer would not outlast a reload of the plans.
    const std::string name = planShortName(*plan);
    if (std::find(saidWithoutClasses_.begin(), saidWithoutClasses_.end(), name) !=
        saidWithoutClasses_.end())
      continue;
    saidWithoutClasses_.push_back(name);
    output_.message(printableText(name, settings_.charset) +
                    " gives no licence classes: --licence is not checked against it");
  }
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
      // "error reply" is 11 characters long: a text of "error reply X" gives "answered with an
      // error X", and other text follows a colon.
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
  // Only faults of the server itself are announced as over; skipped replies are forgotten quietly.
  // Clearing the bits lets each kind be said again.
  if ((said_ & kServerFaults) != 0) output_.message(server() + " answers again; following");
  said_ = 0;
}

void FollowLines::notice(RigNotice notice, const std::string& server) {
  // The parameter hides the member function of the same name, hence this->.
  output_.message(this->server() + ": " + rigNoticeText(notice, server));
}

// The plans may be freed when a later call reads a file again, so the span is for the current
// reading only.
std::span<const plans::Plan> FollowLines::plansNow(Hertz hz) {
  if (settings_.plans == nullptr) return plans::allPlans();
  std::vector<std::string> messages;
  const std::span<const plans::Plan> plans = settings_.plans->plansNow(messages);
  settings_.plans->leftOutAt(hz, messages);
  // A plan file's text is anyone's: its messages are shown as printable text.
  for (const std::string& message : messages)
    output_.message(printableText(message, settings_.charset));
  return plans;
}

}  // namespace tavrimon
