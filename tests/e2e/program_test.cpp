// The built program on a pseudo-terminal: it starts, shows the menu exactly,
// drops the keys the menu does not know, opens every band plan, and ends on Q
// with the farewell screen left in place and the terminal as it was.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "app/farewell_screen.h"
#include "app/main_menu.h"
#include "bands/band_plans.h"
#include "tests/support/child_process.h"
#include "tests/support/program_screens.h"
#include "tests/support/pty_program.h"
#include "tests/support/test_console.h"

// Configured into the build tree.
#include "tavrimon_version.h"

namespace tavrimon {
namespace {

using testing::CommandResult;
using testing::PtyProgram;
using testing::showsMenu;
using testing::VtermScreen;
using namespace std::chrono_literals;

// The menu as the model draws it, for comparing what the terminal shows.
// `foreground` is the colour left in force before it: the menu's blanks carry it.
struct ModelMenu {
  explicit ModelMenu(int foreground = 7) {
    test.screen.setColour(foreground, 0);
    menu.draw();
  }
  testing::TestConsole test;
  MainMenu menu{test.console};
};

TEST(ProgramTest, ShowsTheMenuDropsOtherKeysAndEndsOnQWithTheFarewellLeftInPlace) {
  PtyProgram program;
  ASSERT_TRUE(program.waitFor(showsMenu));
  ModelMenu model;
  EXPECT_EQ(testing::mismatchOf(program.screen(), model.test.screen, 256), "");
  EXPECT_FALSE(program.screen().cursorVisible());

  // Keys that match no menu row change nothing, Ctrl+C, Ctrl+Z and Ctrl+\ included.
  const std::size_t drawn = program.output().size();
  program.type("x");
  program.type("\x1bOP");
  program.type("\x03\x1a\x1c 7\r");
  program.settle(300ms);
  EXPECT_EQ(program.output().size(), drawn);

  program.type("q");
  ASSERT_TRUE(program.waitForText(10, "Best 73 de"));
  const auto status = program.waitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0);

  testing::TestConsole farewell;
  farewell.screen.setColour(10, 0);
  runSteps(farewellSteps(), farewell.console);
  EXPECT_EQ(testing::mismatchOf(program.screen(), farewell.screen, 256), "");
  EXPECT_TRUE(program.screen().cursorVisible());
  EXPECT_EQ(program.screen().cursorRow(), 11);
  EXPECT_EQ(program.screen().cursorColumn(), 1);
  EXPECT_TRUE(testing::sameModes(program.modes(), program.startModes()));
  // The hand-back: xterm's sgr0, the scroll region over all 25 rows, the cursor placed and shown.
  EXPECT_TRUE(program.output().ends_with("\x1b(B\x1b[m\x1b[1;25r\x1b[11;1H\x1b[?25h"));
}

TEST(ProgramTest, OpensEveryBandPlanAndComesBackToTheMenu) {
  PtyProgram program;
  ASSERT_TRUE(program.waitFor(showsMenu));
  struct Plan {
    const char* key;
    int pages;
    int row;
    const char* firstPageText;
  };
  const Plan plans[] = {{"a", 10, 1, "I A R U    R E G I O N    1    H F"},
                        {"B", 3, 2, "IARU Region 1 bandplan"},
                        {"c", 1, 5, "Personal beacons"},
                        {"D", 3, 5, "EME"},
                        {"e", 4, 7, "CW activity centre"},
                        {"F", 5, 1, "-==IARU R1 1240-1300 MHz BAND PLAN==-"}};
  for (const Plan& plan : plans) {
    program.type(plan.key);
    ASSERT_TRUE(program.waitForText(plan.row, plan.firstPageText)) << plan.key;
    // Extended keys turn pages like any other.
    for (int page = 0; page < plan.pages; ++page) program.type(page % 2 == 0 ? "\x1b[6~" : "q");
    ASSERT_TRUE(program.waitFor(showsMenu)) << plan.key;
  }
  ModelMenu model(11);  // the 1200 MHz plan leaves 11 on 0
  program.settle(100ms);
  EXPECT_EQ(testing::mismatchOf(program.screen(), model.test.screen, 256), "");
  program.type("Q");
  const auto status = program.waitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(WEXITSTATUS(*status), 0);
}

TEST(ProgramTest, TerminationSignalsRestoreTheTerminalAndEndByThatSignal) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    PtyProgram program;
    ASSERT_TRUE(program.waitFor(showsMenu));
    program.type("a");
    ASSERT_TRUE(program.waitForText(1, "H F"));
    program.signal(signal);
    const auto status = program.waitExit();
    ASSERT_TRUE(status.has_value()) << signal;
    EXPECT_TRUE(WIFSIGNALED(*status)) << signal;
    EXPECT_EQ(WTERMSIG(*status), signal);
    EXPECT_TRUE(program.screen().cursorVisible()) << signal;
    EXPECT_TRUE(testing::sameModes(program.modes(), program.startModes())) << signal;
  }
}

// Runs the program with `argument` and standard input from /dev/null, TERM
// set to `term`; its wait status and what it wrote to standard output and error.
CommandResult runWithoutTerminal(const char* term, const char* argument = nullptr) {
  std::vector<std::string> argv = {TAVRIMON_BINARY};
  if (argument != nullptr) argv.emplace_back(argument);
  testing::ProcessOptions options;
  if (term != nullptr) options.environment["TERM"] = term;
  options.input = testing::Stream::Null;
  return testing::runCommand(argv, options);
}

TEST(ProgramTest, WithoutATerminalSaysWhatItNeedsAndDrawsNothing) {
  const CommandResult result = runWithoutTerminal("xterm-256color");
  EXPECT_TRUE(WIFEXITED(result.waitStatus));
  EXPECT_EQ(WEXITSTATUS(result.waitStatus), 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1);
  EXPECT_NE(result.err.find("terminal"), std::string::npos);
}

TEST(ProgramTest, UnknownOrUnsetTerminalTypeSaysWhatItNeeds) {
  for (const char* term : {"no-such-terminal", "dumb", "", "-"}) {
    testing::PtyOptions options;
    options.term = term;
    PtyProgram program(options);
    const auto status = program.waitExit();
    ASSERT_TRUE(status.has_value()) << term;
    EXPECT_EQ(WEXITSTATUS(*status), 1) << term;
    // One line, and no byte that would draw or change the terminal.
    const std::string& said = program.output();
    EXPECT_EQ(said.find('\x1b'), std::string::npos) << term;
    EXPECT_NE(said.find("tavrimon: needs"), std::string::npos) << term;
    EXPECT_TRUE(testing::sameModes(program.modes(), program.startModes())) << term;
  }
}

TEST(ProgramTest, HelpAndVersionAnswerWithoutTouchingTheTerminalAndOtherArgumentsAreMisuse) {
  const CommandResult help = runWithoutTerminal("xterm-256color", "--help");
  EXPECT_EQ(WEXITSTATUS(help.waitStatus), 0);
  EXPECT_EQ(help.out.rfind("Usage: tavrimon", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");
  const CommandResult version = runWithoutTerminal("xterm-256color", "--version");
  EXPECT_EQ(WEXITSTATUS(version.waitStatus), 0);
  EXPECT_EQ(version.out, "tavrimon v" TAVRIMON_VERSION "\n");
  const CommandResult shortHelp = runWithoutTerminal("xterm-256color", "-h");
  EXPECT_EQ(WEXITSTATUS(shortHelp.waitStatus), 0);
  EXPECT_EQ(shortHelp.out, help.out);
  // A mistake is one line, naming the option meant.
  const CommandResult misused = runWithoutTerminal("xterm-256color", "--lsit");
  EXPECT_EQ(WEXITSTATUS(misused.waitStatus), 2);
  EXPECT_EQ(misused.out, "");
  EXPECT_EQ(misused.err,
            "tavrimon: unknown option \"--lsit\" (did you mean --list?); try tavrimon --help\n");
}

// Runs the program with `argument` and standard output on /dev/full, or
// closed; its wait status and what it wrote to standard error.
CommandResult runWithUnwritableOutput(const char* argument, bool closed) {
  testing::ProcessOptions options;
  options.output = closed ? testing::Stream::Closed : testing::Stream::Full;
  return testing::runCommand({TAVRIMON_BINARY, argument}, options);
}

TEST(ProgramTest, HelpAndVersionFailWhenTheirAnswerCannotBeWritten) {
  for (const char* argument : {"--help", "--version"}) {
    for (const bool closed : {false, true}) {
      SCOPED_TRACE(std::string(argument) + (closed ? " >&-" : " >/dev/full"));
      const CommandResult result = runWithUnwritableOutput(argument, closed);
      ASSERT_TRUE(WIFEXITED(result.waitStatus));
      EXPECT_EQ(WEXITSTATUS(result.waitStatus), 74);
      EXPECT_EQ(result.err, closed ? "tavrimon: write error: Bad file descriptor\n"
                                   : "tavrimon: write error: No space left on device\n");
    }
  }
}

// Whether the program ended as `expected` says: an exit status, or a signal.
struct WayOut {
  const char* name;
  bool probe;            // the fault probe rather than the program
  const char* argument;  // the probe's fault
  int signalSent;        // sent at the menu, or 0 to type a key
  int exitStatus;        // -1 when it must die of `deathSignal`
  int deathSignal;
};

TEST(ProgramTest, EveryWayOutHandsTheTerminalBackAsItWas) {
  const WayOut ways[] = {
      {"SIGQUIT", false, nullptr, SIGQUIT, -1, SIGQUIT},
      {"Illegal function call", true, "illegal", 0, 70, 0},
      {"SIGSEGV", true, "segv", 0, -1, SIGSEGV},
      {"SIGBUS", true, "bus", 0, -1, SIGBUS},
      {"SIGABRT", true, "abort", 0, -1, SIGABRT},
  };
  for (const WayOut& way : ways) {
    SCOPED_TRACE(way.name);
    testing::PtyOptions options;
    if (way.probe) {
      options.program = TAVRIMON_FAULT_PROBE;
      options.arguments = {way.argument};
    }
    PtyProgram program(options);
    ASSERT_TRUE(way.probe ? program.waitForText(1, "fault probe") : program.waitFor(showsMenu));
    EXPECT_FALSE(testing::sameModes(program.modes(), program.startModes()));
    if (way.signalSent != 0) {
      program.signal(way.signalSent);
    } else {
      program.type("x");
    }
    const auto status = program.waitExit();
    ASSERT_TRUE(status.has_value());
    if (way.exitStatus >= 0) {
      ASSERT_TRUE(WIFEXITED(*status));
      EXPECT_EQ(WEXITSTATUS(*status), way.exitStatus);
    } else {
      ASSERT_TRUE(WIFSIGNALED(*status));
      EXPECT_EQ(WTERMSIG(*status), way.deathSignal);
    }
    EXPECT_TRUE(testing::sameModes(program.modes(), program.startModes()));
    EXPECT_TRUE(program.screen().cursorVisible());
    if (way.exitStatus == 70) {
      EXPECT_NE(program.output().find("tavrimon: Illegal function call"), std::string::npos);
    }
  }
}

TEST(ProgramTest, ClosedTerminalEndsTheProgramWithinASecond) {
  PtyProgram program;
  ASSERT_TRUE(program.waitFor(showsMenu));
  program.type("a");
  ASSERT_TRUE(program.waitForText(1, "H F"));
  program.hangUp();
  const auto status = program.waitExit(1500ms);
  ASSERT_TRUE(status.has_value()) << "still running after the terminal closed";
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGHUP);
}

TEST(ProgramTest, StoppedAndContinuedItHandsBackAndRetakesTheTerminal) {
  testing::PtyOptions options;
  options.jobControl = true;
  PtyProgram program(options);
  ASSERT_TRUE(program.waitFor(showsMenu));
  program.type("c");
  ASSERT_TRUE(program.waitForText(5, "Personal beacons"));
  testing::TestConsole model;
  model.screen.setColour(10, 0);
  runSteps(band70MHzPlan().first(2), model.console);  // the page as drawn before its pause

  for (const int stop : {SIGTSTP, SIGSTOP}) {
    SCOPED_TRACE(stop == SIGTSTP ? "SIGTSTP" : "SIGSTOP");
    program.signal(stop);
    ASSERT_TRUE(program.waitStopped());
    if (stop == SIGTSTP) {
      // Stopped on its own terms: the terminal's modes are back and the cursor shows.
      EXPECT_TRUE(testing::sameModes(program.modes(), program.startModes()));
      EXPECT_TRUE(program.screen().cursorVisible());
    }
    // Whoever has the terminal meanwhile draws over it.
    program.screen().feed("\x1b[0m\x1b[2J\x1b[Hsomething else");
    program.signal(SIGCONT);
    ASSERT_TRUE(program.waitFor([&](const VtermScreen& screen) {
      return testing::mismatchOf(screen, model.screen, 256).empty();
    })) << testing::mismatchOf(program.screen(), model.screen, 256);
    EXPECT_FALSE(testing::sameModes(program.modes(), program.startModes()));
    EXPECT_FALSE(program.screen().cursorVisible());
  }
  // It still answers keys: the page's pause ends, the menu comes back.
  program.type("x");
  ASSERT_TRUE(program.waitFor(showsMenu));
  program.type("q");
  const auto status = program.waitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(WEXITSTATUS(*status), 0);
}

}  // namespace
}  // namespace tavrimon
