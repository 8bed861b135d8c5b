#include "app/follow/rig_address.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrimon {
namespace {

struct AddressCase {
  const char* text;
  const char* host;
  const char* port;
  const char* shown;
};

TEST(RigAddressTest, ReadsHostAndPortWithTheDefaultsForWhatIsLeftOut) {
  const std::vector<AddressCase> cases = {
      {"radio.local", "radio.local", "4532", "radio.local:4532"},
      {"192.168.1.5:4533", "192.168.1.5", "4533", "192.168.1.5:4533"},
      {":7356", "127.0.0.1", "7356", "127.0.0.1:7356"},
      {"[::1]:4534", "::1", "4534", "[::1]:4534"},
      {"[fe80::1]", "fe80::1", "4532", "[fe80::1]:4532"},
      {"::1", "::1", "4532", "[::1]:4532"},
  };
  // A bare "::1" is taken whole as a host, and brackets are added when it is shown so that the
  // port stays distinguishable.
  for (const AddressCase& c : cases) {
    const RigAddress address = parseRigAddress(c.text);
    EXPECT_EQ(address.problem, "") << c.text;
    EXPECT_EQ(address.host, c.host) << c.text;
    EXPECT_EQ(address.port, c.port) << c.text;
    EXPECT_EQ(rigAddressText(address), c.shown) << c.text;
  }
}

TEST(RigAddressTest, APortThatIsNoNumberABrokenBracketOrAnEmptyHostIsAProblem) {
  // Ports 0 and 65536 lie just outside the accepted range. A colon with nothing after it is an
  // error, not a request for the default.
  for (const char* text : {"host:", "host:abc", "host:0", "host:65536", "host:-1", ":4532x", "[::1",
                           "[::1]4532", "[::1]:", "host:123456", "", "[]", "[]:4532"}) {
    EXPECT_NE(parseRigAddress(text).problem, "") << text;
  }
}

}  // namespace
}  // namespace tavrimon
