// A private PulseAudio daemon with a null sink, and a recording of what is
// played into it, for hearing the program's tunes as they come out.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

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
    daemon_ = spawn({"pulseaudio", "-n", "-F", directory_ + "/default.pa", "--daemonize=no",
                     "--exit-idle-time=-1", "--use-pid-file=no", "--system=false",
                     "--log-target=file:" + directory_ + "/daemon.log"});
    ready_ = waitForServer();
  }
  ~PulseRecorder() {
    stopRecording();
    if (daemon_ > 0) {
      kill(daemon_, SIGTERM);
      waitpid(daemon_, nullptr, 0);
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
    recorder_ = spawn({"parecord", "--server=" + server(), "--device=tavrimon.monitor", "--raw",
                       "--format=s16le", "--rate=48000", "--channels=1", "--latency-msec=10",
                       directory_ + "/recording.raw"});
  }
  // Ends the recording and returns its samples.
  std::vector<std::int16_t> stopRecording() {
    if (recorder_ <= 0) return {};
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(recorder_, SIGINT);
    waitpid(recorder_, nullptr, 0);
    recorder_ = -1;
    std::ifstream file(directory_ + "/recording.raw", std::ios::binary);
    std::vector<std::int16_t> samples;
    std::int16_t sample = 0;
    while (file.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
    return samples;
  }

 private:
  std::string socket() const { return directory_ + "/native"; }

  pid_t spawn(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    setenv("HOME", directory_.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", directory_.c_str(), 1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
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
  pid_t daemon_ = -1;
  pid_t recorder_ = -1;
  bool ready_ = false;
};

}  // namespace tavrimon::testing
