// Fakes of the two SDR programs' rig servers, written from their sources, on
// a loopback port of their own and served from a thread:
// - gqrx 2.17.7's remote control: any number of clients, every whole line
//   answered in turn; "f" the frequency, "m" the mode and passband, "\chk_vfo"
//   "0", "_" "Gqrx 2.17.7", anything else (so "+f") "RPRT 1";
// - SDR++'s rigctl server: one client at a time (the next is accepted only
//   once it has gone), a command of several letters run letter by letter
//   ("+f" as "+" and "f"), "\chk_vfo" "CHKVFO 0", "m" "RAW" and 0 until a
//   radio's mode is set, anything unknown "RPRT 1".
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tavrimon::testing {

class FakeSdrServer {
 public:
  enum class Kind { Gqrx, SdrPlusPlus };

  explicit FakeSdrServer(Kind kind);
  ~FakeSdrServer();
  FakeSdrServer(const FakeSdrServer&) = delete;
  FakeSdrServer& operator=(const FakeSdrServer&) = delete;

  bool answers() const { return listener_ >= 0; }
  int port() const { return port_; }
  void tune(std::uint64_t hz);
  // The mode and passband "m" answers (for SDR++: a radio's VFO).
  void setMode(std::string name, std::uint64_t passbandHz);
  // Goes away at once, its connections closed; then comes back on its port.
  void stop();
  bool restart();

 private:
  struct Client {
    int fd;
    std::string line;  // the request read so far
  };
  void serve();
  // The answer to one request line.
  std::string answer(const std::string& line);
  std::string sdrppAnswer(const std::string& command);

  Kind kind_;
  int listener_ = -1;
  int port_ = 0;
  std::mutex mutex_;  // guards the radio's state below
  std::uint64_t hz_ = 14'074'000;
  std::string mode_;
  std::uint64_t passbandHz_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace tavrimon::testing
