/*
 * Splits the text of an address into host and port, and joins them again for messages.
 * parseRigAddress finds where the host ends; withPort then fills in the defaults and checks the
 * port. Nothing is thrown for bad text: the reason comes back in `problem`, so a caller looks
 * there first. The host's own form is not checked.
 */
#include "app/follow/rig_address.h"

#include <algorithm>

namespace tavrimon {

namespace {

bool isPort(std::string_view text) {
  // At most five digits keep std::stoi within int (99999 at the highest). Empty text must go
  // first: all_of accepts it and std::stoi would throw.
  if (text.empty() || text.size() > 5) return false;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const int port = std::stoi(std::string(text));
  return port >= 1 && port <= 65535;
}

RigAddress withPort(std::string host, std::string_view port) {
  RigAddress address{host.empty() ? std::string(kDefaultRigHost) : std::move(host),
                     port.empty() ? std::string(kDefaultRigPort) : std::string(port),
                     {}};
  if (!isPort(address.port))
    address.problem = "\"" + address.port + "\" is no port number (1 to 65535)";
  return address;
}

}  // namespace

RigAddress parseRigAddress(std::string_view text) {
  if (text.empty()) return {{}, {}, "no host"};
  if (text.starts_with('[')) {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) return {{}, {}, "no \"]\" after the IPv6 address"};
    if (close == 1) return {{}, {}, "no host between \"[\" and \"]\""};
    const std::string_view rest = text.substr(close + 1);
    if (!rest.empty() && !rest.starts_with(':')) return {{}, {}, "only \":PORT\" may follow \"]\""};
    if (rest == ":") return {{}, {}, "no port number after \":\""};
    // For "[::1]:4532" `close` is 4, so the host is the 3 characters from index 1, "::1".
    return withPort(std::string(text.substr(1, close - 1)),
                    rest.empty() ? std::string_view{} : rest.substr(1));
  }
  const std::size_t colon = text.find(':');
  // More than one colon and no brackets: an IPv6 address alone.
  if (colon != std::string_view::npos && text.find(':', colon + 1) != std::string_view::npos)
    return withPort(std::string(text), {});
  if (colon == std::string_view::npos) return withPort(std::string(text), {});
  const std::string_view port = text.substr(colon + 1);
  RigAddress address = withPort(std::string(text.substr(0, colon)), port);
  // withPort has already put 4532 for the empty port of "rig:", which would pass, so the problem
  // is set after it.
  if (port.empty()) address.problem = "no port number after \":\"";
  return address;
}

RigAddress defaultRigAddress() {
  return {std::string(kDefaultRigHost), std::string(kDefaultRigPort), {}};
}

std::string rigAddressText(const RigAddress& address) {
  // Brackets keep the host's colons apart from the port's, so parseRigAddress can read the text
  // back.
  const bool ipv6 = address.host.find(':') != std::string::npos;
  return (ipv6 ? "[" + address.host + "]" : address.host) + ":" + address.port;
}

}  // namespace tavrimon
