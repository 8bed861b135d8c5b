/*
 * Judges what the radio would transmit at each reading and tells whether the verdict differs from
 * the last one. judge boils a verdict down to a key without distances and compares it with the key
 * kept from the call before, so readings must come in order. rigGuardSettings makes the settings
 * from the command line's words.
 */
#include "app/follow/rig_guard.h"

#include "app/answers/printable_text.h"

namespace tavrimon {

RigGuardJudgement RigGuard::judge(const RigReading& reading, std::span<const plans::Plan> plans) {
  RigGuardJudgement judgement;
  const std::optional<TransmitSignal> signal =
      signalAt(settings_.request, reading.hz, reading.mode ? reading.mode->name : "",
               reading.mode ? reading.mode->passbandHz : 0);
  std::optional<VerdictKey> key;
  if (signal) {
    judgement.verdict = judgeSignal(plans, *signal, settings_.licence);
    key = VerdictKey{signal->mode, signal->widthHz, {}, judgement.verdict->faulted()};
    for (const Finding& finding : judgement.verdict->findings) {
      // value_or's argument is worked out even when edgeHz is set, hence the test for a null
      // segment.
      const Hertz edge =
          finding.edgeHz.value_or(finding.segment != nullptr ? finding.segment->lowerHz : 0);
      key->findings.push_back({finding.kind, edge, finding.lowerEdge});
    }
  }
  // The first reading counts as changed even without a signal; later, gaining or losing the signal
  // does too.
  judgement.changed = !judgedOnce_ || key != last_;
  // Must come before last_ is replaced. A fault that goes on is not new, but one after a reading
  // without a signal is.
  judgement.faultBegun = key && key->faulted && !(last_ && last_->faulted);
  last_ = std::move(key);
  judgedOnce_ = true;
  return judgement;
}

std::optional<RigGuardSettings> rigGuardSettings(std::string_view mode, std::string_view width,
                                                 std::string_view licence, std::string& problem) {
  // None with `problem` untouched means the guard was not asked for.
  if (mode.empty() && width.empty() && licence.empty()) return std::nullopt;
  const auto printable = [](std::string_view text) { return printableText(text); };
  const SignalRequestParse parse =
      readSignalRequest(mode.empty() ? kRigWord : mode, width, printable);
  if (!parse.request) {
    problem = parse.problem;
    return std::nullopt;
  }
  return RigGuardSettings{*parse.request, std::string(licence)};
}

}  // namespace tavrimon
