// Where rigctld listens, as --follow takes it: HOST, HOST:PORT, :PORT or
// [IPv6]:PORT (a bare IPv6 address without a port works too); 127.0.0.1
// and 4532 where a part is left out. A host given empty ("", "[]") is none.
#pragma once

#include <string>
#include <string_view>

namespace tavrimon {

inline constexpr std::string_view kDefaultRigHost = "127.0.0.1";
inline constexpr std::string_view kDefaultRigPort = "4532";

struct RigAddress {
  std::string host;
  std::string port;
  std::string problem;  // why the text is no address, or empty
  bool operator==(const RigAddress&) const = default;
};

RigAddress parseRigAddress(std::string_view text);

// 127.0.0.1:4532, for --follow without an address.
RigAddress defaultRigAddress();

// "127.0.0.1:4532", "[::1]:4532": how messages name it.
std::string rigAddressText(const RigAddress& address);

}  // namespace tavrimon
