// The built program and the signals that reach it from outside: a request to
// end while it is stopped, while its terminal takes no output, or from any
// signal whose default would end it; stop signals sent by another process; a
// hang-up seen only as the end of the terminal; every hand-back resetting the
// scroll region; a signal ignored at start staying ignored.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <memory>
#include <regex>
#include <thread>
#include <vector>

#include "tests/support/program_screens.h"
#include "tests/support/pty_program.h"

namespace tavrimon {
namespace {

using testing::endsWithin;
using testing::PtyOptions;
using testing::PtyProgram;
using testing::showsMenu;
using namespace std::chrono_literals;

// Several programs at once, each started and shown its menu.
std::vector<std::unique_ptr<PtyProgram>> startAtMenu(std::size_t count, PtyOptions options = {}) {
  std::vector<std::unique_ptr<PtyProgram>> programs;
  for (std::size_t i = 0; i < count; ++i) programs.push_back(std::make_unique<PtyProgram>(options));
  for (const auto& program : programs) EXPECT_TRUE(program->waitFor(showsMenu));
  return programs;
}

void expectEndedBy(const std::optional<int>& status, int signal) {
  ASSERT_TRUE(status.has_value());
  ASSERT_TRUE(WIFSIGNALED(*status)) << (WIFEXITED(*status) ? WEXITSTATUS(*status) : -1);
  EXPECT_EQ(WTERMSIG(*status), signal);
}

const char* nameOf(int signal) {
  const char* name = sigabbrev_np(signal);
  return name != nullptr ? name : "a real-time signal";
}

TEST(SignalTest, ARequestToEndWhileStoppedEndsItOnContinuingWithoutRedrawing) {
  PtyOptions options;
  options.jobControl = true;
  const int requests[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
  auto programs = startAtMenu(std::size(requests), options);
  for (std::size_t i = 0; i < programs.size(); ++i) {
    PtyProgram& program = *programs[i];
    SCOPED_TRACE(nameOf(requests[i]));
    program.signal(SIGTSTP);
    ASSERT_TRUE(program.waitStopped());
    const std::size_t handedBack = program.output().size();
    program.signal(requests[i]);
    program.signal(SIGCONT);
    const auto status = program.waitExit(2s);
    expectEndedBy(status, requests[i]);
    EXPECT_EQ(program.output().size(), handedBack) << "drew again after being continued";
    EXPECT_TRUE(testing::sameModes(program.modes(), program.startModes()));
    EXPECT_TRUE(program.screen().cursorVisible());
  }
}

TEST(SignalTest, StopSignalsFromAnotherProcessHandTheTerminalBackAsCtrlZDoes) {
  PtyOptions options;
  options.jobControl = true;
  const int stops[] = {SIGTTIN, SIGTTOU};
  auto programs = startAtMenu(std::size(stops), options);
  for (std::size_t i = 0; i < programs.size(); ++i) {
    PtyProgram& program = *programs[i];
    SCOPED_TRACE(nameOf(stops[i]));
    program.signal(stops[i]);
    ASSERT_TRUE(program.waitStopped());
    EXPECT_TRUE(testing::sameModes(program.modes(), program.startModes()));
    EXPECT_TRUE(program.screen().cursorVisible());
    program.screen().feed("\x1b[0m\x1b[2J\x1b[Hsomething else");
    program.signal(SIGCONT);
    ASSERT_TRUE(program.waitFor(showsMenu));
    EXPECT_FALSE(testing::sameModes(program.modes(), program.startModes()));
    EXPECT_FALSE(program.screen().cursorVisible());
    program.signal(SIGTERM);
    expectEndedBy(program.waitExit(), SIGTERM);
  }
}

TEST(SignalTest, ARequestToEndEndsItWhileTheTerminalTakesNoOutput) {
  const int requests[] = {SIGTERM, SIGINT};
  auto programs = startAtMenu(std::size(requests));
  for (const auto& program : programs) program->settle(300ms);  // past the menu's tone
  // Nobody reads the terminal from here on: page after page (keys a moment
  // apart, so that each page is drawn) fills what it holds, and the program
  // is left with output that the terminal does not take.
  std::string keys;
  for (int plan = 0; plan < 6; ++plan) keys += "a" + std::string(10, 'x');
  for (const char key : keys) {
    for (const auto& program : programs) program->type(std::string(1, key));
    std::this_thread::sleep_for(10ms);
  }
  std::this_thread::sleep_for(300ms);
  for (std::size_t i = 0; i < programs.size(); ++i) {
    PtyProgram& program = *programs[i];
    SCOPED_TRACE(nameOf(requests[i]));
    ASSERT_FALSE(endsWithin(program.pid(), 0ms));
    program.signal(requests[i]);
    EXPECT_TRUE(endsWithin(program.pid(), 1500ms)) << "still running with its output blocked";
    expectEndedBy(program.waitExit(), requests[i]);
    EXPECT_TRUE(testing::sameModes(program.modes(), program.startModes()));
  }
}

TEST(SignalTest, AHangUpSeenOnlyAsTheEndOfTheTerminalEndsItAtEveryMoment) {
  // A session leader that outlives the hang-up and does not pass SIGHUP on,
  // so that the program sees only its terminal going away.
  PtyOptions options;
  options.program = "/bin/sh";
  options.arguments = {"-c", "trap : HUP; \"$0\"; exit $?", TAVRIMON_BINARY};
  struct Moment {
    const char* name;
    const char* keys;
    int row;
    const char* shown;
    std::chrono::milliseconds after;  // how long after it shows
  };
  const Moment moments[] = {{"the menu's tone", "", 9, "Tavrimon v1.1", 0ms},
                            {"the menu", "", 9, "Tavrimon v1.1", 300ms},
                            {"a page", "a", 1, "H F", 300ms},
                            {"the closing tune", "q", 10, "Best 73 de", 0ms}};
  // One at a time: a terminal whose other side another child still holds does not close.
  for (const Moment& moment : moments) {
    SCOPED_TRACE(moment.name);
    PtyProgram program(options);
    ASSERT_TRUE(program.waitFor(showsMenu));
    program.type(moment.keys);
    ASSERT_TRUE(program.waitForText(moment.row, moment.shown));
    program.settle(moment.after);
    program.hangUp();
    const auto status = program.waitExit(1s);
    EXPECT_TRUE(status.has_value()) << "still running after the terminal closed";
    if (status.has_value()) {
      EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 128 + SIGHUP) << *status;
    }
  }
}

TEST(SignalTest, EverySignalThatWouldEndItRestoresTheTerminalFirst) {
  const int signals[] = {SIGUSR1,   SIGUSR2,   SIGALRM,  SIGXCPU,      SIGXFSZ,
                         SIGVTALRM, SIGPROF,   SIGTRAP,  SIGSYS,       SIGIO,
                         SIGPWR,    SIGSTKFLT, SIGRTMIN, SIGRTMIN + 7, SIGRTMAX};
  auto programs = startAtMenu(std::size(signals));
  for (std::size_t i = 0; i < programs.size(); ++i) {
    PtyProgram& program = *programs[i];
    SCOPED_TRACE(std::to_string(signals[i]) + " " + nameOf(signals[i]));
    program.signal(signals[i]);
    expectEndedBy(program.waitExit(2s), signals[i]);
    EXPECT_TRUE(testing::sameModes(program.modes(), program.startModes()));
    EXPECT_TRUE(program.screen().cursorVisible());
  }
}

TEST(SignalTest, ASignalIgnoredAtStartStaysIgnored) {
  // The program inherits the dispositions of the process that starts it, as under nohup.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction hangUp {};
  struct sigaction user {};
  sigaction(SIGHUP, &ignore, &hangUp);
  sigaction(SIGUSR1, &ignore, &user);
  PtyProgram program;
  sigaction(SIGHUP, &hangUp, nullptr);
  sigaction(SIGUSR1, &user, nullptr);

  ASSERT_TRUE(program.waitFor(showsMenu));
  program.signal(SIGHUP);
  program.signal(SIGUSR1);
  program.settle(300ms);
  EXPECT_FALSE(endsWithin(program.pid(), 0ms));
  EXPECT_TRUE(showsMenu(program.screen()));
  program.signal(SIGTERM);
  expectEndedBy(program.waitExit(), SIGTERM);
}

TEST(SignalTest, EveryHandBackResetsTheScrollRegion) {
  // xterm's sgr0, csr over all 25 rows, the cursor placed and shown.
  const std::regex handBack(R"(\x1b\(B\x1b\[m\x1b\[1;25r\x1b\[\d+;\d+H\x1b\[\?25h$)");
  const auto endsWithHandBack = [&](const std::string& output) {
    return std::regex_search(
        output.substr(output.size() - std::min<std::size_t>(output.size(), 40)), handBack);
  };
  PtyOptions options;
  options.jobControl = true;
  PtyProgram program(options);
  ASSERT_TRUE(program.waitFor(showsMenu));
  program.type("d");  // the 144 MHz listing scrolls the terminal's window
  ASSERT_TRUE(program.waitForText(5, "EME"));

  program.signal(SIGTSTP);
  ASSERT_TRUE(program.waitStopped());
  EXPECT_TRUE(endsWithHandBack(program.output())) << "stopped";
  program.signal(SIGCONT);
  ASSERT_TRUE(program.waitForText(5, "EME"));
  program.settle(100ms);
  program.signal(SIGTERM);
  expectEndedBy(program.waitExit(), SIGTERM);
  EXPECT_TRUE(endsWithHandBack(program.output())) << "ended by SIGTERM";
}

}  // namespace
}  // namespace tavrimon
