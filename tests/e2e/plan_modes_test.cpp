// The modes that ask the plans, run as a process: the answers on standard
// output, messages on standard error, the exit status, and a terminal left
// exactly as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "tests/support/pty_program.h"

namespace tavrimon {
namespace {

struct ProcessRun {
  int status = -1;  // the exit status, or -1 when it did not exit
  std::string out;
  std::string err;
};

enum class Output { Pipe, Closed, Full };

// Runs `command` (argv[0] first) with pipes for its output, in `locale`.
ProcessRun runProcess(const std::vector<std::string>& command,
                      const std::string& locale = "C.UTF-8", Output output = Output::Pipe) {
  int outPipe[2];
  int errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("LC_ALL", locale.c_str(), 1);
    setenv("TAVRIMON_SOUND", "off", 1);
    dup2(errPipe[1], STDERR_FILENO);
    if (output == Output::Pipe) dup2(outPipe[1], STDOUT_FILENO);
    if (output == Output::Closed) close(STDOUT_FILENO);
    if (output == Output::Full) {
      const int full = open("/dev/full", O_WRONLY);
      dup2(full, STDOUT_FILENO);
    }
    close(outPipe[0]);
    close(outPipe[1]);
    close(errPipe[0]);
    close(errPipe[1]);
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(outPipe[1]);
  close(errPipe[1]);
  ProcessRun result;
  // The answers are small; read standard output, then standard error.
  char buffer[4096];
  for (ssize_t n; (n = read(outPipe[0], buffer, sizeof buffer)) > 0;)
    result.out.append(buffer, static_cast<std::size_t>(n));
  for (ssize_t n; (n = read(errPipe[0], buffer, sizeof buffer)) > 0;)
    result.err.append(buffer, static_cast<std::size_t>(n));
  close(outPipe[0]);
  close(errPipe[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

ProcessRun tavrimon(std::vector<std::string> arguments, const std::string& locale = "C.UTF-8",
                    Output output = Output::Pipe) {
  arguments.insert(arguments.begin(), TAVRIMON_BINARY);
  return runProcess(arguments, locale, output);
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::string lowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

TEST(PlanModesProcessTest, TheNewcomersCommandsGetRightReadableAnswers) {
  const ProcessRun at = tavrimon({"--at", "14.074"});
  EXPECT_EQ(at.status, 0);
  EXPECT_EQ(at.err, "");
  EXPECT_EQ(at.out.rfind("14074 kHz\n", 0), 0u) << at.out;
  EXPECT_TRUE(contains(at.out, "1996 General Conference")) << at.out;
  EXPECT_TRUE(contains(at.out, "  14070 - 14089 kHz  Digimode, CW\n")) << at.out;

  const ProcessRun three = tavrimon({"--at", "145.500", "70.2", "1296.2"});
  EXPECT_EQ(three.status, 0);
  EXPECT_EQ(three.err, "");
  EXPECT_TRUE(contains(three.out, "145.5 MHz\n")) << three.out;
  EXPECT_TRUE(contains(three.out, "FM calling frequency")) << three.out;
  EXPECT_TRUE(contains(three.out, "\n\n70.2 MHz\n")) << three.out;
  EXPECT_TRUE(contains(three.out, "\n\n1296.2 MHz\n")) << three.out;

  const ProcessRun print = tavrimon({"--print", "144"});
  EXPECT_EQ(print.status, 0);
  EXPECT_EQ(print.err, "");
  EXPECT_TRUE(contains(print.out, "145.5 MHz  FM calling frequency\n")) << print.out;

  // tavrimon --print hf | grep -i beacon
  const ProcessRun beacons = runProcess(
      {"/bin/sh", "-c", std::string("'") + TAVRIMON_BINARY + "' --print hf | grep -i beacon"});
  EXPECT_EQ(beacons.status, 0) << beacons.err;
  std::istringstream lines(beacons.out);
  std::size_t count = 0;
  for (std::string line; std::getline(lines, line); ++count)
    EXPECT_TRUE(contains(lowerCase(line), "beacon")) << line;
  EXPECT_GT(count, 1u) << beacons.out;
}

TEST(PlanModesProcessTest, StatusIsOneForAFrequencyInNoPlanAndTwoForMisuse) {
  const ProcessRun none = tavrimon({"--at", "14.074", "1296", "kHz"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, "");
  EXPECT_TRUE(contains(none.out, "1296 kHz is in no plan; 1296 MHz is in the 1240-1300 MHz plan\n"))
      << none.out;

  for (const std::string text :
       {"14.0.74", "", "-14.074", "abc", "1234567890123456789012345678901234567890"}) {
    SCOPED_TRACE(text);
    const ProcessRun bad = tavrimon({"--at", "14.074", text});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_TRUE(contains(bad.err, "tavrimon: \"" + text + "\" is no frequency")) << bad.err;
    EXPECT_TRUE(contains(bad.err, "14074 kHz")) << bad.err;
  }
  for (const std::vector<std::string>& misuse : std::vector<std::vector<std::string>>{
           {"--at"}, {"--print", "6m"}, {"--list", "--json"}, {"--print"}, {"14.074"}}) {
    const ProcessRun bad = tavrimon(misuse);
    EXPECT_EQ(bad.status, 2) << misuse.front();
    EXPECT_EQ(bad.out, "") << misuse.front();
    EXPECT_TRUE(contains(bad.err, "tavrimon: ")) << bad.err;
  }
}

TEST(PlanModesProcessTest, JsonIsOneDocumentForEveryFrequency) {
  const ProcessRun json = tavrimon({"--at", "14074000", "145.500", "--json"});
  EXPECT_EQ(json.status, 0);
  const nlohmann::json document = nlohmann::json::parse(json.out);
  ASSERT_EQ(document.at("frequencies").size(), 2u);
  EXPECT_EQ(document["frequencies"][0].at("hz"), 14'074'000u);
  EXPECT_EQ(document["frequencies"][0].at("plans")[0].at("plan"), "hf");
  EXPECT_EQ(document["frequencies"][1].at("plans")[0].at("plan"), "144");
}

TEST(PlanModesProcessTest, PrintAndListWriteNoEscapeByteAndNothingAboveAsciiInTheCLocale) {
  for (const std::string locale : {"C", "C.UTF-8"}) {
    SCOPED_TRACE(locale);
    for (const std::vector<std::string>& mode : std::vector<std::vector<std::string>>{
             {"--print", "all"}, {"--list"}, {"--at", "14.074", "1296.2", "50.1"}}) {
      const ProcessRun run = tavrimon(mode, locale);
      EXPECT_EQ(run.status, 0) << mode.front();
      EXPECT_FALSE(run.out.empty());
      for (char c : run.out) {
        const auto byte = static_cast<unsigned char>(c);
        ASSERT_FALSE(byte < 0x20 && c != '\n') << mode.front() << " " << static_cast<int>(byte);
        if (locale == "C") {
          ASSERT_LT(byte, 0x80) << mode.front();
        }
      }
    }
  }
  const ProcessRun list = tavrimon({"--list"});
  EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 6) << list.out;
  for (const char* id : {"hf ", "50 ", "70 ", "144 ", "432 ", "1200 "})
    EXPECT_TRUE(contains(list.out, std::string("\n") + id) || list.out.rfind(id, 0) == 0) << id;
}

TEST(PlanModesProcessTest, HelpIsTheTableOfOptionsAndNamesEveryOne) {
  const ProcessRun help = tavrimon({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, usageText());
  for (const OptionInfo& option : programOptions())
    EXPECT_TRUE(contains(help.out, "  " + std::string(option.name))) << option.name;
}

TEST(PlanModesProcessTest, AnAnswerThatCannotBeWrittenIsSaidOnStandardError) {
  for (Output output : {Output::Closed, Output::Full}) {
    const ProcessRun run = tavrimon({"--print", "all"}, "C.UTF-8", output);
    EXPECT_EQ(run.status, 74);
    EXPECT_TRUE(contains(run.err, "tavrimon: write error: ")) << run.err;
  }
}

TEST(PlanModesProcessTest, OnATerminalTheModesLeaveItsModesAloneAndWriteNoEscapeByte) {
  for (const std::vector<std::string>& mode : std::vector<std::vector<std::string>>{
           {"--at", "14.074"}, {"--print", "1200"}, {"--list"}, {"--at", "nothing"}}) {
    SCOPED_TRACE(mode.front());
    testing::PtyOptions options;
    options.arguments = mode;
    testing::PtyProgram program(options);
    const auto status = program.waitExit(std::chrono::seconds(5));
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), mode.back() == "nothing" ? 2 : 0);
    EXPECT_FALSE(program.output().empty());
    EXPECT_EQ(program.output().find('\x1b'), std::string::npos);
    EXPECT_TRUE(testing::sameModes(program.modes(), program.startModes()));
  }
}

}  // namespace
}  // namespace tavrimon
