// A fake rigctld on a loopback port of its own, served from a thread, for
// what hamlib's dummy radio cannot do: error replies, garbage, an endless
// line, silence, a connection closed after one answer, a flood of data
// nobody asked for.
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace tavrimon::testing {

struct FakeRigScript {
  // What the server does after each reply.
  enum class AfterReply {
    KeepOpen,
    HalfClose,  // shuts its side down, as a server that answers once does
    Reset,      // drops the connection with a reset
  };
  // The n-th get_freq request over all connections gets replies[n]; past
  // the end the server stays silent. "\chk_vfo" is answered "0", a mode
  // request with modeReply.
  std::vector<std::string> replies;
  AfterReply afterReply = AfterReply::KeepOpen;
  // When not empty: sent over and over on every connection, as fast as it is read.
  std::string flood;
  // The answer to every mode request ("+m", "m"), as hamlib's dummy radio gives it.
  std::string modeReply = "get_mode:\nMode: USB\nPassband: 2400\nRPRT 0\n";
};

class FakeRigServer {
 public:
  explicit FakeRigServer(FakeRigScript script);
  ~FakeRigServer();
  FakeRigServer(const FakeRigServer&) = delete;
  FakeRigServer& operator=(const FakeRigServer&) = delete;

  int port() const { return port_; }
  // The connections accepted so far.
  int connections() const { return connections_.load(); }

 private:
  struct Client {
    int fd;
    std::string line;  // the request read so far
  };
  void serve();
  // Answers the requests in what `client` sent; false when it is to be dropped.
  bool answer(Client& client, const char* bytes, std::size_t size);
  // Sends the flood while the client's socket takes it; false when it is gone.
  bool pour(const Client& client);

  FakeRigScript script_;
  int listener_ = -1;
  int port_ = 0;
  std::size_t next_ = 0;
  std::atomic<int> connections_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace tavrimon::testing
