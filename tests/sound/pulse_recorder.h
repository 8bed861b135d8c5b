// A private PulseAudio daemon with a null sink, and a recording of what is
// played into it, for hearing the program's tunes as they come out.
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"

namespace tavrimon::testing {

class PulseRecorder {
 public:
  static constexpr int kSampleRate = 48000;

  PulseRecorder() {
    char pattern[] = "/tmp/tavrimon-pulse-XXXXXX";
    directory_ = mkdtemp(pattern);
    std::ofstream(directory_ + "/default.pa")
        << "load-module module-null-sink sink_name=tavrimon rate=48000 channels=1 norewinds=1\n"
        << "load-module module-native-protocol-unix auth-anonymous=1 socket=" << socket() << "\n"
        << "set-default-sink tavrimon\n";
    spawn(daemon_, {"pulseaudio", "-n", "-F", directory_ + "/default.pa", "--daemonize=no",
                    "--exit-idle-time=-1", "--use-pid-file=no", "--system=false",
                    "--log-target=file:" + directory_ + "/daemon.log"});
    ready_ = waitForServer();
  }
  ~PulseRecorder() {
    stopRecording();
    if (daemon_) {
      daemon_->signal(SIGTERM);
      daemon_->reap();
    }
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
  PulseRecorder(const PulseRecorder&) = delete;
  PulseRecorder& operator=(const PulseRecorder&) = delete;

  bool ready() const { return ready_; }
  // The value of PULSE_SERVER that reaches this daemon.
  std::string server() const { return "unix:" + socket(); }

  void startRecording() {
    spawn(recorder_, {"parecord", "--server=" + server(), "--device=tavrimon.monitor", "--raw",
                      "--format=s16le", "--rate=48000", "--channels=1", "--latency-msec=10",
                      directory_ + "/recording.raw"});
  }
  // Ends the recording and returns its samples.
  std::vector<std::int16_t> stopRecording() {
    if (!recorder_) return {};
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    recorder_->signal(SIGINT);
    recorder_->reap();
    recorder_.reset();
    std::ifstream file(directory_ + "/recording.raw", std::ios::binary);
    std::vector<std::int16_t> samples;
    std::int16_t sample = 0;
    while (file.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
    return samples;
  }

 private:
  std::string socket() const { return directory_ + "/native"; }

  // Starts `arguments` into `child`, quiet. HOME and XDG_RUNTIME_DIR are set
  // in this process, so that the daemon and every client started after it keep
  // their files in the daemon's directory.
  void spawn(std::optional<ChildProcess>& child, std::vector<std::string> arguments) {
    setenv("HOME", directory_.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", directory_.c_str(), 1);
    ProcessOptions quiet;
    quiet.output = Stream::Null;
    quiet.errors = Stream::Null;
    child.emplace(std::move(arguments), quiet);
  }
  bool waitForServer() {
    for (int i = 0; i < 100; ++i) {
      struct stat info {};
      if (stat(socket().c_str(), &info) == 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  std::string directory_;
  std::optional<ChildProcess> daemon_;
  std::optional<ChildProcess> recorder_;
  bool ready_ = false;
};

}  // namespace tavrimon::testing
