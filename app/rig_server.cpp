#include "app/rig_server.h"

#include <cstdio>

#include "app/answers/printable_text.h"
#include "app/command_output.h"

namespace tavrimon {

std::optional<RigServer> rigServerFor(const std::optional<std::string>& text,
                                      std::string_view option) {
  RigServer server{text ? parseRigAddress(*text) : defaultRigAddress(), {}};
  if (!server.address.problem.empty()) {
    say(stderr, "\"" + printableText(text.value_or("")) + "\" is no address for " +
                    std::string(option) + ": " + server.address.problem +
                    "; give HOST, HOST:PORT, :PORT or [IPv6]:PORT");
    return std::nullopt;
  }
  server.resolved = resolveRig(server.address);
  if (!server.resolved.problem.empty()) {
    say(stderr, "cannot resolve \"" + printableText(server.address.host) +
                    "\": " + server.resolved.problem);
    return std::nullopt;
  }
  return server;
}

}  // namespace tavrimon
