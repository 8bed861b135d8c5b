/*
 * Runs --at, --print and --list through runPlanMode inside the test process and checks the status,
 * the answers on standard output and the messages on standard error. Most tests go through run,
 * which hands the mode to the shared runMode helper and gets both outputs back as text. The tests
 * about when and how output is written use runRecorded instead: it opens a stream over a
 * RecordedOutput, so that each write reaching the stream's end can be looked at, or refused once
 * the room is used up. The last test writes to /dev/full for the same kind of failure from the
 * system.
 */
#include "app/plan_modes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/app/mode_run.h"

namespace tavrimon {
namespace {

using testing::ModeRun;
using testing::readBack;

// Puts the program name in front, since parsing expects the layout of main's argv, where the
// arguments begin at index 1.
CommandLine lineOf(const std::vector<const char*>& arguments) {
  std::vector<const char*> argv{"tavrimon"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

ModeRun run(const std::vector<const char*>& arguments,
            OutputCharset charset = OutputCharset::Utf8) {
  // Leaves out the input stream that runPlanMode can also take; `in` is the charset here.
  const auto mode = [](const CommandLine& line, std::FILE* out, std::FILE* err, OutputCharset in) {
    return runPlanMode(line, out, err, in);
  };
  return testing::runMode(mode, {arguments.begin(), arguments.end()}, charset);
}

// An output that keeps each write it is given apart, and takes `room` bytes
// in all: a write past them fails as on a full disc.
struct RecordedOutput {
  // The default is the largest size there is, so a test that sets no room has no limit in
  // practice.
  std::size_t room = std::string::npos;
  // One entry for each accepted call of recordWrite, so the borders between entries show where the
  // stream was flushed.
  std::vector<std::string> writes;

  std::string joined() const {
    std::string text;
    for (const std::string& write : writes) text += write;
    return text;
  }
};

ssize_t recordWrite(void* cookie, const char* data, std::size_t size) {
  auto& output = *static_cast<RecordedOutput*>(cookie);
  // Subtracting avoids the overflow that adding to the default room could cause. It can't wrap,
  // because refused writes are not stored and the total so far never exceeds the room. A write
  // that doesn't fit is refused whole: with 10 bytes left, one of 11 stores nothing.
  if (size > output.room - output.joined().size()) {
    // The reason in the expected message, "No space left on device", comes from this value.
    errno = ENOSPC;
    return -1;
  }
  output.writes.emplace_back(data, size);
  return static_cast<ssize_t>(size);
}

// Runs --at with `arguments` on `output`; the status, and what was said on
// standard error.
ModeRun runRecorded(const std::vector<const char*>& arguments, RecordedOutput& output) {
  // The stream is buffered as usual, so answers reach recordWrite separately only if the mode
  // flushes between them. `output` has to outlive the stream.
  std::FILE* out = fopencookie(&output, "w", {nullptr, recordWrite, nullptr, nullptr});
  std::FILE* err = std::tmpfile();
  const int status = runPlanMode(lineOf(arguments), out, err, OutputCharset::Utf8);
  // Closing passes on whatever is still buffered, so `output` is complete only after this. The
  // text is found there, which is why the result's own output stays empty.
  std::fclose(out);
  return {status, "", readBack(err)};
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  // Moves on by one character after each find, so overlapping matches count: "aa" is found twice
  // in "aaa".
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

TEST(PlanModesTest, AtAnswersOnStandardOutputWithStatusZeroOrOne) {
  const ModeRun found = run({"--at", "14.074", "145.500"});
  EXPECT_EQ(found.status, kSuccessStatus);
  // Searching backwards from position 0 can match only at the very start, so this tests a prefix.
  EXPECT_EQ(found.out.rfind("14074 kHz\n", 0), 0u) << found.out;
  EXPECT_NE(found.out.find("\n\n145.5 MHz\n"), std::string::npos) << found.out;
  EXPECT_EQ(found.err, "");

  // 500 without a unit is read as MHz. A frequency in no plan is an answer, not an error: it goes
  // to standard output and standard error stays empty.
  const ModeRun missing = run({"--at", "14.074", "500"});
  EXPECT_EQ(missing.status, kNotFoundStatus);
  EXPECT_NE(missing.out.find("500 MHz is in no plan\n"), std::string::npos) << missing.out;
  EXPECT_EQ(missing.err, "");

  // The number and its unit are separate arguments, and the answer has to show them joined as one
  // input.
  const ModeRun json = run({"--at", "14074", "kHz", "--json"});
  EXPECT_EQ(json.status, kSuccessStatus);
  EXPECT_EQ(json.out.rfind("{", 0), 0u) << json.out;
  EXPECT_NE(json.out.find("\"input\": \"14074 kHz\""), std::string::npos) << json.out;
}

// What marks one answer in each form: the line of its plan, the key of its
// input.
struct AnswerForm {
  bool json;
  const char* mark;
};
// Each mark occurs once per answer only while the frequency is in a plan, so the tests that use
// them ask for such frequencies.
constexpr AnswerForm kAnswerForms[] = {{false, "  plan: "}, {true, "\"input\": "}};

TEST(PlanModesTest, AtWritesEachAnswerAsSoonAsItIsMade) {
  for (const AnswerForm& form : kAnswerForms) {
    SCOPED_TRACE(form.mark);
    RecordedOutput output;
    std::vector<const char*> arguments{"--at", "14.074", "145.500", "1296.2"};
    if (form.json) arguments.push_back("--json");
    const ModeRun recorded = runRecorded(arguments, output);
    EXPECT_EQ(recorded.status, kSuccessStatus);
    std::size_t answers = 0;
    for (const std::string& write : output.writes) {
      // At most one answer per write would also hold if nothing were written; the total of three
      // below closes that gap. Together they show that the answers were flushed one by one.
      EXPECT_LE(occurrences(write, form.mark), 1u) << write;
      answers += occurrences(write, form.mark);
    }
    EXPECT_EQ(answers, 3u);
    // Flushing must not change the text, so the pieces joined have to equal an ordinary run.
    EXPECT_EQ(output.joined(), run(arguments).out);
  }
}

TEST(PlanModesTest, AWriteFailingMidwayEndsTheAnswersWithOneMessage) {
  for (const AnswerForm& form : kAnswerForms) {
    SCOPED_TRACE(form.mark);
    std::vector<const char*> arguments{"--at", "14.074", "145.500"};
    if (form.json) arguments.push_back("--json");
    const std::string whole = run(arguments).out;
    // Room for the first answer only: the second starts at the blank line
    // or at the comma before its object.
    RecordedOutput output;
    // In text, "\n\n" begins with the newline that ends the first answer, so one is added to keep
    // it: found at 300, the room is 301 bytes. In JSON the match begins at the comma, which
    // belongs to the second answer, so nothing is added.
    output.room = whole.find(form.json ? ",\n    {" : "\n\n") + (form.json ? 0 : 1);
    const ModeRun recorded = runRecorded(arguments, output);
    EXPECT_EQ(recorded.status, kWriteFailedStatus);
    // Equality with the whole of standard error rules out a second message for the same failure.
    EXPECT_EQ(recorded.err, "tavrimon: write error: No space left on device\n");
    EXPECT_EQ(output.joined(), whole.substr(0, output.room));
  }
}

TEST(PlanModesTest, ATextThatIsNoFrequencyIsMisuseNamedOnStandardErrorWithTheForms) {
  // The first frequency is good, yet nothing may be printed for it, so all the texts are checked
  // before any is answered. Both bad ones are named in the same run.
  const ModeRun bad = run({"--at", "14.074", "14.0.74", "\x1b[2J"});
  EXPECT_EQ(bad.status, kMisusedStatus);
  EXPECT_EQ(bad.out, "");
  EXPECT_NE(bad.err.find("tavrimon: \"14.0.74\" is no frequency (it is not a number)"),
            std::string::npos)
      << bad.err;
  EXPECT_NE(bad.err.find("14074 kHz"), std::string::npos);
  EXPECT_NE(bad.err.find("in MHz below 1000"), std::string::npos);
  EXPECT_NE(bad.err.find("\"\\x1B[2J\" is no frequency"), std::string::npos) << bad.err;
  // The raw escape byte must not reach the terminal, where it could act as a control sequence.
  EXPECT_EQ(bad.err.find('\x1b'), std::string::npos);
}

// What was typed comes back in the messages with every byte that is no
// printable character of the output's charset as an escape.
TEST(PlanModesTest, TheMessagesShowWhatWasTypedOnlyAsPrintableText) {
  struct EchoCase {
    std::vector<const char*> arguments;
    OutputCharset charset;
    const char* shown;
  };
  // A byte that is not valid UTF-8, such as FF, is shown as a byte. C2 9B and E2 80 AE are valid
  // but encode a control and a direction mark, so they are shown by code point. C3 A9 is a
  // printable letter and stays as it is in UTF-8, while in ASCII each of its bytes is escaped.
  const EchoCase cases[] = {
      {{"--at", "14.074\xff"}, OutputCharset::Utf8, "\"14.074\\xFF\" is no frequency"},
      {{"--at", "14.074\xc2\x9b"}, OutputCharset::Utf8, "\"14.074\\u{009B}\" is no frequency"},
      {{"--at", "14,074 k\xc3\xa9"}, OutputCharset::Utf8, "\"14,074 k\xc3\xa9\" is no frequency"},
      {{"--at", "14,074 k\xc3\xa9"},
       OutputCharset::Ascii,
       "\"14,074 k\\xC3\\xA9\" is no frequency"},
      {{"--print", "2\xe2\x80\xaem"}, OutputCharset::Utf8, "no plan is named \"2\\u{202E}m\""},
      {{"--print", "\xc3\xa9"}, OutputCharset::Ascii, "no plan is named \"\\xC3\\xA9\""},
  };
  for (const EchoCase& c : cases) {
    const ModeRun bad = run(c.arguments, c.charset);
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(bad.status, kMisusedStatus);
    EXPECT_EQ(bad.out, "");
    EXPECT_NE(bad.err.find(c.shown), std::string::npos) << bad.err;
  }
}

TEST(PlanModesTest, PrintAndListAnswerAndAnUnknownPlanIsMisuse) {
  const ModeRun print = run({"--print", "D"}, OutputCharset::Ascii);
  EXPECT_EQ(print.status, kSuccessStatus);
  EXPECT_NE(print.out.find("145.5 MHz  FM calling frequency\n"), std::string::npos) << print.out;
  // The cast matters where char is signed: a byte such as C3 would be negative there and pass the
  // comparison.
  for (char c : print.out) EXPECT_LT(static_cast<unsigned char>(c), 0x80);

  const ModeRun all = run({"--print", "all"});
  EXPECT_EQ(all.status, kSuccessStatus);
  EXPECT_NE(all.out.find("14070 - 14089 kHz  Digimode, CW\n"), std::string::npos);
  EXPECT_NE(all.out.find("1240 - "), std::string::npos);

  const ModeRun list = run({"--list"});
  EXPECT_EQ(list.status, kSuccessStatus);
  // One line for each plan, as many as the names from hf to 1200 in the message below.
  EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 6);

  const ModeRun unknown = run({"--print", "2m"});
  EXPECT_EQ(unknown.status, kMisusedStatus);
  EXPECT_EQ(unknown.out, "");
  EXPECT_NE(
      unknown.err.find("no plan is named \"2m\"; give one of hf, 50, 70, 144, 432, 1200, all, a"),
      std::string::npos)
      << unknown.err;
}

TEST(PlanModesTest, AnAnswerThatCannotBeWrittenIsSaidOnStandardErrorWithItsOwnStatus) {
  for (const char* mode : {"--list", "--print"}) {
    SCOPED_TRACE(mode);
    // Each write to this Linux device fails for lack of space, but only when the buffer is
    // flushed. The mode therefore has to flush and check before it returns, as the fclose below
    // comes too late for its status.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    std::FILE* err = std::tmpfile();
    const char* argv[] = {"tavrimon", mode, "all"};
    // --list is given without a value, so a count of 2 hides "all" from it. Making a std::string
    // compares the text and not the pointers.
    const CommandLine line = parseCommandLine(mode == std::string("--list") ? 2 : 3, argv);
    EXPECT_EQ(runPlanMode(line, full, err, OutputCharset::Utf8), kWriteFailedStatus);
    std::fclose(full);
    EXPECT_EQ(readBack(err), "tavrimon: write error: No space left on device\n");
  }
}

}  // namespace
}  // namespace tavrimon
