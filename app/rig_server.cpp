/*
 * Gathers what a rig mode needs before it connects: the guard's settings first, then the server,
 * then the plans. Each step that fails says why on standard error and ends the start with nullopt,
 * so no host is resolved while the guard's options are wrong.
 */
#include "app/rig_server.h"

#include <cstdio>

#include "app/answers/printable_text.h"
#include "app/command_output.h"
#include "app/plans/plan_folder.h"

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
  // Resolved only once the address has parsed; until here this member stays empty.
  server.resolved = resolveRig(server.address);
  if (!server.resolved.problem.empty()) {
    say(stderr, "cannot resolve \"" + printableText(server.address.host) +
                    "\": " + server.resolved.problem);
    return std::nullopt;
  }
  return server;
}

std::optional<RigModeStart> rigModeStart(const CommandLine& line, std::string_view option) {
  std::string problem;
  std::optional<RigGuardSettings> guard =
      rigGuardSettings(line.signalMode, line.signalWidth, line.licence, problem);
  // The problem text, not an empty guard, tells a fault: a guard left empty without a problem is
  // passed on as it is.
  if (!problem.empty()) {
    say(stderr, problem);
    return std::nullopt;
  }
  std::optional<RigServer> server = rigServerFor(line.rigAddress, option);
  if (!server) return std::nullopt;
  PlanSelection selection = selectPlansToFollow(line.plans, planFolderFromEnvironment());
  // Said before the refusal is tested, so that a refused selection still shows its messages.
  for (const std::string& message : selection.messages) say(stderr, printableText(message));
  if (selection.refused) return std::nullopt;
  return RigModeStart{std::move(*server), std::move(guard), std::move(selection)};
}

}  // namespace tavrimon
