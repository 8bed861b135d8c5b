// The modes that ask the plans, run as a process: the answers on standard
// output, messages on standard error, the exit status, and a terminal left
// exactly as it was.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "tests/support/child_process.h"
#include "tests/support/pty_program.h"

namespace tavrimon {
namespace {

using testing::CommandResult;
using testing::Stream;

// Runs `command` (argv[0] first) in `locale` and without sound, its standard
// output as `output` says.
CommandResult runProcess(const std::vector<std::string>& command,
                         const std::string& locale = "C.UTF-8", Stream output = Stream::Pipe) {
  testing::ProcessOptions options;
  // A fixed locale decides which bytes the program may print as they are, and no test here needs
  // sound, so the results do not depend on the caller's environment.
  options.environment = {{"LC_ALL", locale}, {"TAVRIMON_SOUND", "off"}};
  options.output = output;
  return testing::runCommand(command, options);
}

CommandResult tavrimon(std::vector<std::string> arguments, const std::string& locale = "C.UTF-8",
                       Stream output = Stream::Pipe) {
  // The program's path becomes argv[0], which runProcess expects at the front; the vector is taken
  // by value because it is changed here.
  arguments.insert(arguments.begin(), TAVRIMON_BINARY);
  return runProcess(arguments, locale, output);
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::string lowerCase(std::string text) {
  // tolower is undefined for negative values other than EOF, and a plain char above 0x7F may be
  // negative, hence the cast to unsigned char first.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

TEST(PlanModesProcessTest, TheNewcomersCommandsGetRightReadableAnswers) {
  const CommandResult at = tavrimon({"--at", "14.074"});
  EXPECT_EQ(at.exitStatus(), 0);
  EXPECT_EQ(at.err, "");
  // A search that may only match at position 0 tests how the output begins. A bare 14.074 is read
  // as MHz and answered in kHz.
  EXPECT_EQ(at.out.rfind("14074 kHz\n", 0), 0u) << at.out;
  EXPECT_TRUE(contains(at.out, "1996 General Conference")) << at.out;
  EXPECT_TRUE(contains(at.out, "  14070 - 14089 kHz  Digimode, CW\n")) << at.out;

  const CommandResult three = tavrimon({"--at", "145.500", "70.2", "1296.2"});
  EXPECT_EQ(three.exitStatus(), 0);
  EXPECT_EQ(three.err, "");
  EXPECT_TRUE(contains(three.out, "145.5 MHz\n")) << three.out;
  EXPECT_TRUE(contains(three.out, "FM calling frequency")) << three.out;
  // The two line breaks before the heading check that an empty line separates one frequency's
  // answer from the next.
  EXPECT_TRUE(contains(three.out, "\n\n70.2 MHz\n")) << three.out;
  EXPECT_TRUE(contains(three.out, "\n\n1296.2 MHz\n")) << three.out;

  const CommandResult print = tavrimon({"--print", "144"});
  EXPECT_EQ(print.exitStatus(), 0);
  EXPECT_EQ(print.err, "");
  EXPECT_TRUE(contains(print.out, "145.5 MHz  FM calling frequency\n")) << print.out;

  // tavrimon --print hf | grep -i beacon
  const CommandResult beacons = runProcess(
      {"/bin/sh", "-c", std::string("'") + TAVRIMON_BINARY + "' --print hf | grep -i beacon"});
  // The shell reports the status of the last command in the pipe, so 0 means that grep matched at
  // least one line; it says nothing about the program's own status.
  EXPECT_EQ(beacons.exitStatus(), 0) << beacons.err;
  std::istringstream lines(beacons.out);
  std::size_t count = 0;
  for (std::string line; std::getline(lines, line); ++count)
    EXPECT_TRUE(contains(lowerCase(line), "beacon")) << line;
  EXPECT_GT(count, 1u) << beacons.out;
}

TEST(PlanModesProcessTest, StatusIsOneForAFrequencyInNoPlanAndTwoForMisuse) {
  // The unit may be an argument of its own. A frequency in no plan is still an answer, so it goes
  // to standard output, with the MHz reading as a hint, and only the status tells that something
  // was not found.
  const CommandResult none = tavrimon({"--at", "14.074", "1296", "kHz"});
  EXPECT_EQ(none.exitStatus(), 1);
  EXPECT_EQ(none.err, "");
  EXPECT_TRUE(contains(none.out, "1296 kHz is in no plan; 1296 MHz is in the 1240-1300 MHz plan\n"))
      << none.out;

  for (const std::string text :
       {"14.0.74", "", "-14.074", "abc", "1234567890123456789012345678901234567890"}) {
    SCOPED_TRACE(text);
    // The good frequency comes first on purpose: the empty standard output shows that every
    // argument is checked before any answer is written.
    const CommandResult bad = tavrimon({"--at", "14.074", text});
    EXPECT_EQ(bad.exitStatus(), 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_TRUE(contains(bad.err, "tavrimon: \"" + text + "\" is no frequency")) << bad.err;
    EXPECT_TRUE(contains(bad.err, "14074 kHz")) << bad.err;
  }
  for (const std::vector<std::string>& misuse : std::vector<std::vector<std::string>>{
           {"--at"}, {"--print", "6m"}, {"--list", "--json"}, {"--print"}, {"14.074"}}) {
    const CommandResult bad = tavrimon(misuse);
    EXPECT_EQ(bad.exitStatus(), 2) << misuse.front();
    EXPECT_EQ(bad.out, "") << misuse.front();
    EXPECT_TRUE(contains(bad.err, "tavrimon: ")) << bad.err;
  }
}

TEST(PlanModesProcessTest, TheMessagesEchoWhatWasTypedInTheLocalesCharsetOnly) {
  // The bytes are a k, a two-byte UTF-8 é and a stray 0xFF. In the C locale every byte above ASCII
  // is written as an escape; in UTF-8 the é passes unchanged and only the stray byte is escaped.
  const CommandResult ascii = tavrimon({"--at", "14.074 k\xc3\xa9\xff"}, "C");
  EXPECT_EQ(ascii.exitStatus(), 2);
  EXPECT_TRUE(contains(ascii.err, "\"14.074 k\\xC3\\xA9\\xFF\" is no frequency")) << ascii.err;
  const CommandResult utf8 = tavrimon({"--print", "k\xc3\xa9\xff"}, "C.UTF-8");
  EXPECT_EQ(utf8.exitStatus(), 2);
  EXPECT_TRUE(contains(utf8.err, "no plan is named \"k\xc3\xa9\\xFF\"")) << utf8.err;
}

TEST(PlanModesProcessTest, JsonIsOneDocumentForEveryFrequency) {
  // A bare 14074000 is taken as Hz, unlike the decimal 145.500, which is taken as MHz.
  const CommandResult json = tavrimon({"--at", "14074000", "145.500", "--json"});
  EXPECT_EQ(json.exitStatus(), 0);
  const nlohmann::json document = nlohmann::json::parse(json.out);
  // This has to stop the test on a mismatch, because the lookups below index a const document with
  // [], which does not check that the element exists.
  ASSERT_EQ(document.at("frequencies").size(), 2u);
  EXPECT_EQ(document["frequencies"][0].at("hz"), 14'074'000u);
  EXPECT_EQ(document["frequencies"][0].at("plans")[0].at("plan"), "hf");
  EXPECT_EQ(document["frequencies"][1].at("plans")[0].at("plan"), "144");
}

TEST(PlanModesProcessTest, EveryAnswerNamesThePlansEditionOrThatItsScreenStatesNone) {
  const std::string none = "no edition stated; shown as of December 1999";
  struct Case {
    std::string plan;
    std::string frequency;
    std::string edition;
  };
  // One row for each plan, with a frequency that lies in it. Only hf states an edition, so the
  // other five share the fallback text.
  const Case cases[] = {
      {"hf", "14.074", "as adopted at the 1996 General Conference"},
      {"50", "50.2", none},
      {"70", "70.2", none},
      {"144", "145.5", none},
      {"432", "433.5", none},
      {"1200", "1296.2", none},
  };
  const CommandResult list = tavrimon({"--list"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plan);
    const CommandResult at = tavrimon({"--at", c.frequency});
    EXPECT_TRUE(contains(at.out, "  plan: ") && contains(at.out, ", " + c.edition + "\n"))
        << at.out;
    const CommandResult json = tavrimon({"--at", c.frequency, "--json"});
    const nlohmann::json place = nlohmann::json::parse(json.out)["frequencies"][0]["plans"][0];
    EXPECT_EQ(place.at("plan"), c.plan);
    EXPECT_EQ(place.at("edition"), c.edition);
    const CommandResult print = tavrimon({"--print", c.plan});
    // Without a line break find gives npos, and adding 1 wraps to 0, so the comparison below fails
    // in the ordinary way and substr does not throw.
    const std::size_t secondLine = print.out.find('\n') + 1;
    EXPECT_EQ(print.out.substr(secondLine, c.edition.size() + 1), c.edition + "\n") << print.out;
    // A new stream for each plan starts the search at the first row again. The space after the id
    // keeps a longer id with the same beginning from matching. When no row matches, listed ends up
    // empty and the check after the loop fails.
    std::istringstream rows(list.out);
    std::string listed;
    while (std::getline(rows, listed) && listed.rfind(c.plan + " ", 0) != 0) listed.clear();
    EXPECT_TRUE(listed.ends_with(", " + c.edition + "; built in")) << listed;
  }
}

TEST(PlanModesProcessTest, PrintTakesTheNumberMeantWhereAScreenMisprintsOneAndSaysSo) {
  const CommandResult hf = tavrimon({"--print", "hf"});
  EXPECT_TRUE(contains(hf.out, "\n24929 - 24931 kHz  IBP")) << hf.out;
  // The misprinted number does appear in the note, so only its use at the start of a range is
  // ruled out.
  EXPECT_FALSE(contains(hf.out, "24921 - ")) << hf.out;
  EXPECT_TRUE(contains(hf.out, "\n24921 is printed on the screen where 24929 is meant: "))
      << hf.out;
  const CommandResult band1200 = tavrimon({"--print", "1200"});
  EXPECT_TRUE(contains(band1200.out, "\n1297.481 - 1297.494 MHz  (blank)\n")) << band1200.out;
  // As with hf, the row takes the corrected number and the misprint is named only in the note
  // below.
  EXPECT_FALSE(contains(band1200.out, "1297.491 - ")) << band1200.out;
  EXPECT_TRUE(
      contains(band1200.out, "\n1297.491 is printed on the screen where 1297.481 is meant: "))
      << band1200.out;
}

TEST(PlanModesProcessTest, PrintAndListWriteNoEscapeByteAndNothingAboveAsciiInTheCLocale) {
  for (const std::string locale : {"C", "C.UTF-8"}) {
    SCOPED_TRACE(locale);
    for (const std::vector<std::string>& mode : std::vector<std::vector<std::string>>{
             {"--print", "all"}, {"--list"}, {"--at", "14.074", "1296.2", "50.1"}}) {
      const CommandResult run = tavrimon(mode, locale);
      EXPECT_EQ(run.exitStatus(), 0) << mode.front();
      // On empty output the loop below would check nothing and pass.
      EXPECT_FALSE(run.out.empty());
      for (char c : run.out) {
        // Where char is signed, a byte of 0x80 or more is negative and would count as a control
        // character in the test below.
        const auto byte = static_cast<unsigned char>(c);
        // The line break is the only control character allowed, which also rules out tabs and
        // carriage returns. A fatal check stops at the first bad byte, so a long listing does not
        // report thousands.
        ASSERT_FALSE(byte < 0x20 && c != '\n') << mode.front() << " " << static_cast<int>(byte);
        if (locale == "C") {
          ASSERT_LT(byte, 0x80) << mode.front();
        }
      }
    }
  }
  const CommandResult list = tavrimon({"--list"});
  // Six line breaks for six plans: the list has one row for each and no heading.
  EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 6) << list.out;
  // An id must open a row, so it is looked for after a line break or at the very start. The
  // trailing space makes it the whole id.
  for (const char* id : {"hf ", "50 ", "70 ", "144 ", "432 ", "1200 "})
    EXPECT_TRUE(contains(list.out, std::string("\n") + id) || list.out.rfind(id, 0) == 0) << id;
}

TEST(PlanModesProcessTest, HelpIsTheTableOfOptionsAndNamesEveryOne) {
  const CommandResult help = tavrimon({"--help"});
  EXPECT_EQ(help.exitStatus(), 0);
  // The expected text comes from the function linked into this test, so a new option needs no
  // change here; the loop then checks that the table names each option as a separate word.
  EXPECT_EQ(help.out, usageText());
  for (const OptionInfo& option : programOptions())
    EXPECT_TRUE(contains(help.out, " " + std::string(option.name) + " ")) << option.name;
}

TEST(PlanModesProcessTest, AnAnswerThatCannotBeWrittenIsSaidOnStandardErrorOnce) {
  for (const std::vector<std::string>& mode :
       std::vector<std::vector<std::string>>{{"--print", "all"},
                                             {"--at", "14.074", "145.500", "1296.2"},
                                             {"--at", "14.074", "145.500", "1296.2", "--json"}}) {
    for (Stream output : {Stream::Closed, Stream::Full}) {
      SCOPED_TRACE(mode.back());
      const CommandResult run = tavrimon(mode, "C.UTF-8", output);
      // A failed write has a status of its own, apart from the 1 for a frequency in no plan and
      // the 2 for misuse.
      EXPECT_EQ(run.exitStatus(), 74);
      EXPECT_EQ(run.err.rfind("tavrimon: write error: ", 0), 0u) << run.err;
      // One line is expected even where several frequencies are asked for, so a failure must not
      // be reported again for each answer.
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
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
    // The status is dereferenced below, so a program that has not ended within five seconds must
    // stop the test here.
    ASSERT_TRUE(status.has_value());
    // The exit status has a meaning only if the process ended by itself and not by a signal.
    EXPECT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), mode.back() == "nothing" ? 2 : 0);
    // This holds for the misuse case too: it writes nothing to standard output, so its message
    // reaches the terminal through standard error.
    EXPECT_FALSE(program.output().empty());
    EXPECT_EQ(program.output().find('\x1b'), std::string::npos);
    EXPECT_TRUE(testing::sameModes(program.modes(), program.startModes()));
  }
}

}  // namespace
}  // namespace tavrimon
