/*
 * Hides servers of different classes behind one struct of closures, so that a caller can drive
 * each of them without knowing its type. The list holds factories, not servers: nothing runs until
 * an entry's start is called, and each call makes a server of its own.
 */
#include "tests/support/rig_server_kinds.h"

#include <memory>

#include "tests/support/fake_sdr_server.h"
#include "tests/support/gqrx_daemon.h"
#include "tests/support/rig_daemon.h"

namespace tavrimon::testing {
namespace {

// The five closures share ownership of the daemon, so it lives until the last copy of them is
// gone. The reply to a tune is dropped, so a caller learns nothing of a refused one.
template <typename Daemon>
RigServerUnderTest serverOf(std::shared_ptr<Daemon> daemon, std::string notice, bool modes,
                            bool tuningTakesTheLink = false) {
  return {[daemon] { return daemon->answers(); },
          [daemon] { return daemon->port(); },
          [daemon](std::uint64_t hz) { daemon->tune(hz); },
          [daemon] { daemon->stop(); },
          [daemon] { return daemon->restart(); },
          std::move(notice),
          modes,
          tuningTakesTheLink};
}

}  // namespace

const std::vector<RigServerKind>& rigServerKinds() {
  static const std::vector<RigServerKind> all = {
      {"rigctld -m 1",
       [] { return serverOf(std::make_shared<RigDaemon>(RigDaemon::Mode::Plain), "", true); }},
      {"rigctld -m 1 -o",
       [] { return serverOf(std::make_shared<RigDaemon>(RigDaemon::Mode::Vfo), "", true); }},
      {"rigctld -m 2 chained",
       [] { return serverOf(std::make_shared<RigDaemon>(RigDaemon::Mode::Chained), "", true); }},
      {"gqrx 2.15.9",
       [] {
         // The two flags say that it gives its mode and that a tune takes the link; the other
         // entries leave the second at false.
         return serverOf(std::make_shared<GqrxDaemon>(), "gqrx's remote control: plain replies",
                         true, true);
       }},
      {"gqrx 2.17.7 (fake)",
       [] {
         return serverOf(std::make_shared<FakeSdrServer>(FakeSdrServer::Kind::Gqrx),
                         "gqrx's remote control: plain replies", true);
       }},
      {"SDR++ (fake)",
       [] {
         return serverOf(std::make_shared<FakeSdrServer>(FakeSdrServer::Kind::SdrPlusPlus),
                         "plain replies", false);
       }},
  };
  return all;
}

}  // namespace tavrimon::testing
