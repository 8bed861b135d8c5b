// What --follow and --watch take from the command line before they connect:
// the rig server (its address parsed and its host resolved), the transmit
// guard's settings and the plans chosen, or what is wrong said on standard
// error.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/follow/rig_address.h"
#include "app/follow/rig_guard.h"
#include "app/follow/rig_socket_link.h"
#include "app/plans/plan_selection.h"

namespace tavrimon {

struct RigServer {
  RigAddress address;
  ResolvedRig resolved;
};

// The server `text` names for `option` ("--follow"), or the default server
// when none is given; none, said, when it is no address or does not resolve.
std::optional<RigServer> rigServerFor(const std::optional<std::string>& text,
                                      std::string_view option);

struct RigModeStart {
  RigServer server;
  std::optional<RigGuardSettings> guard;
  PlanSelection selection;
};

// The server, the guard and the plans `line` gives the rig mode `option`,
// the plans' messages said; none, each fault said, when any of them is misuse.
std::optional<RigModeStart> rigModeStart(const CommandLine& line, std::string_view option);

}  // namespace tavrimon
