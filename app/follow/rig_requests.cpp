#include "app/follow/rig_requests.h"

namespace tavrimon {

std::string_view frequencyRequest(bool vfoMode) {
  return vfoMode ? "+f currVFO\n" : "+f\n";
}

bool saysVfoMode(std::string_view answer) {
  for (const std::string_view head : {"CHKVFO ", "ChkVFO: "}) {
    if (answer.starts_with(head)) answer.remove_prefix(head.size());
  }
  return answer == "1";
}

}  // namespace tavrimon
