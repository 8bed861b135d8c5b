#include "app/follow/rig_requests.h"

namespace tavrimon {

std::string rigRequest(RigQuestion question, RigDialect dialect, bool vfoMode) {
  if (question == RigQuestion::CheckVfo) return "\\chk_vfo\n";
  if (question == RigQuestion::Info) return "_\n";
  std::string request = dialect == RigDialect::Extended ? "+" : "";
  request += question == RigQuestion::Frequency ? "f" : "m";
  // A plain server is never in VFO mode: it is asked before it is known to be plain.
  if (vfoMode && dialect == RigDialect::Extended) request += " currVFO";
  return request + "\n";
}

bool saysVfoMode(std::string_view answer) {
  for (const std::string_view head : {"CHKVFO ", "ChkVFO: "}) {
    if (answer.starts_with(head)) answer.remove_prefix(head.size());
  }
  return answer == "1";
}

}  // namespace tavrimon
