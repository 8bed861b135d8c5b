// The rigctld server that --follow and --watch take from the command line:
// the address parsed and its host resolved, or what is wrong said on
// standard error.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/follow/rig_address.h"
#include "app/follow/rig_socket_link.h"

namespace tavrimon {

struct RigServer {
  RigAddress address;
  ResolvedRig resolved;
};

// The server `text` names for `option` ("--follow"), or the default server
// when none is given; none, said, when it is no address or does not resolve.
std::optional<RigServer> rigServerFor(const std::optional<std::string>& text,
                                      std::string_view option);

}  // namespace tavrimon
