// --watch against hamlib's rigctld with its dummy radio (-m 1), on a
// pseudo-terminal read back through the terminal emulator: the view in a
// segment, on an edge, on a single frequency and outside every band; the
// keys; the server gone and back; a resize; and each way it ends, a
// terminal that takes no output too.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/fake_rig_server.h"
#include "tests/support/pty_program.h"
#include "tests/support/rig_daemon.h"

namespace tavrimon {
namespace {

using testing::PtyOptions;
using testing::PtyProgram;
using testing::RigDaemon;
using testing::VtermScreen;
using namespace std::chrono_literals;

// The lit segment's background as the terminal shows it: the view's blue,
// palette index 4 on xterm-256color.
constexpr int kLitBackground = 4;

// The daemon must already have its port, since the address is fixed here. Tests add flags, rows,
// terminal type or environment to the returned options before starting the program.
PtyOptions watchOptions(const RigDaemon& rig) {
  PtyOptions options;
  options.arguments = {"--watch", "127.0.0.1:" + std::to_string(rig.port())};
  return options;
}

// The first row showing `text`, or 0.
int rowWith(const VtermScreen& screen, std::string_view text) {
  // Rows count from 1, which leaves 0 free to mean "not found". The search goes from the top, so a
  // text shown twice gives its upper row, and a text split over two rows is not found.
  for (int row = 1; row <= screen.rows(); ++row) {
    if (screen.rowText(row).find(text) != std::string::npos) return row;
  }
  return 0;
}

// The predicate outlives this call, so it owns a copy of the text; capturing a reference to the
// parameter would leave it dangling.
std::function<bool(const VtermScreen&)> shows(std::string text) {
  return [text](const VtermScreen& screen) { return rowWith(screen, text) != 0; };
}

// Judges a whole segment by the cell in column 3 of the first row with the text. It is also false
// when the text is absent, so a test for "not lit" has to check separately that the row is there.
bool isLit(const VtermScreen& screen, std::string_view text) {
  const int row = rowWith(screen, text);
  return row != 0 && screen.cell(row, 3).background == kLitBackground;
}

// Takes the raw wait status. A program that catches the signal and then exits normally fails here,
// even with a code such as 143: it has to die of the signal itself. The assertions return from
// this helper only, so the calling test goes on.
void expectEndedBy(const std::optional<int>& status, int signal) {
  ASSERT_TRUE(status.has_value());
  ASSERT_TRUE(WIFSIGNALED(*status)) << (WIFEXITED(*status) ? WEXITSTATUS(*status) : -1);
  EXPECT_EQ(WTERMSIG(*status), signal);
}

// One frequency and what the view must show for it. An empty `lit` list means the frequency is
// outside every band, where the marker's own row must not be lit either; texts in `unlit` must be
// on screen but without the lit background.
struct TunedCase {
  const char* name;
  std::uint64_t hz;
  const char* marker;
  std::vector<const char*> lit;
  std::vector<const char*> unlit;
};

// One program follows the radio through all the cases, so their order matters: the checks after
// the loop read the screen that the last case leaves.
TEST(WatchTest, ShowsTheRadioOnItsBandAsItTunes) {
  RigDaemon rig;
  ASSERT_TRUE(rig.answers()) << "rigctld did not come up on port " << rig.port();
  ASSERT_EQ(rig.tune(14'074'000), "RPRT 0\n");
  PtyProgram program(watchOptions(rig));
  // The expected rows follow from the limits. 14.070 ends one segment and starts the next, so both
  // are lit; 14.230 lies between 14.125 and 14.300. For 14.500 the gaps are 14.500 - 14.350 = 150
  // kHz and 18.068 - 14.500 = 3.568 MHz.
  const TunedCase cases[] = {
      {"in a segment", 14'074'000, "►  14.074.000", {"14.070 ├─ Digimode, CW"}, {"14.089 ├─"}},
      {"on an edge two segments share: both hold it",
       14'070'000,
       "►  14.070.000",
       {"14.070 ├─ Digimode, CW", "14.000 ┬─ CW"},
       {"14.089 ├─"}},
      {"on a single frequency",
       14'230'000,
       "►  14.230.000",
       {"── 14.230  Calling frequency SSTV & FAX", "14.125 ├─ Phone, Contest"},
       {"14.300 ├─"}},
      {"outside every band",
       14'500'000,
       "►  14.500.000  outside every band of the plans",
       {},
       {"below: 14 MHz Band, 14000 - 14350 kHz ends at 14.350, 150 kHz below",
        "above: 18 MHz Band, 18068 - 18168 kHz starts at 18.068, 3.568 MHz above"}},
  };
  for (const TunedCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(rig.tune(c.hz), "RPRT 0\n");
    // The marker text contains the new frequency, so once it appears the screen belongs to this
    // case and no longer to the one before.
    ASSERT_TRUE(program.waitFor(shows(c.marker), 3s)) << program.screen().rowText(9);
    const VtermScreen& screen = program.screen();
    EXPECT_EQ(isLit(screen, c.marker), !c.lit.empty()) << "lit within a band only";
    for (const char* text : c.lit) EXPECT_TRUE(isLit(screen, text)) << text;
    for (const char* text : c.unlit) {
      // Presence comes first, because isLit alone would also be false for a text that is missing.
      EXPECT_NE(rowWith(screen, text), 0) << text;
      EXPECT_FALSE(isLit(screen, text)) << text;
    }
  }
  // The frequency large: block digits on rows 2 to 4, the plain form below them.
  EXPECT_EQ(program.screen().rowText(2, 1, 8), "  ▀▀██  ");
  EXPECT_EQ(program.screen().rowText(5, 1, 12), "  14.500.000");
  EXPECT_NE(
      rowWith(program.screen(), "rigctld 127.0.0.1:" + std::to_string(rig.port()) + ": following"),
      0);
}

// The transmit guard with the rig's mode: `M LSB 2400` then `F 7000500`
// shows "out of band" in words under the digits within a poll period;
// `F 7003000` clears it; the span stands beside the marker.
TEST(WatchTest, TheGuardSaysOutOfBandWithinAPollAndAMoveClearsIt) {
  // LSB lies below the dial frequency, and the view counts 2.7 kHz for it although the passband
  // set is 2400 Hz. At 7.010.000 it reaches down to 7.007.300, inside the band. At 7.000.500 it
  // reaches 6.997.800, 2.2 kHz under the edge at 7.000. At 7.003.000 it ends at 7.000.300, inside
  // again by 300 Hz.
  RigDaemon rig;
  ASSERT_TRUE(rig.answers()) << "rigctld did not come up on port " << rig.port();
  ASSERT_EQ(rig.setMode("LSB", 2400), "RPRT 0\n");
  ASSERT_EQ(rig.tune(7'010'000), "RPRT 0\n");
  PtyOptions options = watchOptions(rig);
  options.arguments.insert(options.arguments.end(), {"--mode", "rig"});
  PtyProgram program(options);
  ASSERT_TRUE(program.waitFor(shows("►  7.010.000"), 3s)) << program.screen().rowText(6);
  EXPECT_NE(rowWith(program.screen(), "◄ LSB 2.7 kHz: 7.007.300 - 7.010.000"), 0);
  EXPECT_EQ(rowWith(program.screen(), "out of band"), 0);

  ASSERT_EQ(rig.tune(7'000'500), "RPRT 0\n");
  // The clock starts once the daemon has confirmed the new frequency, so the time covers the
  // program's next poll and its redraw. The wait allows 2 s, and the 900 ms limit is checked apart
  // from it: a late warning is reported without ending the test.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(program.waitFor(shows("fault (+1): out of band, 2.2 kHz below"), 2s))
      << program.screen().rowText(6);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 900ms);
  EXPECT_EQ(rowWith(program.screen(), "out of band"), 6) << "under the digits";

  ASSERT_EQ(rig.tune(7'003'000), "RPRT 0\n");
  ASSERT_TRUE(program.waitFor(shows("►  7.003.000"), 2s));
  EXPECT_EQ(rowWith(program.screen(), "out of band"), 0) << program.screen().rowText(6);
}

// A vt100 has no colours, so the reverse attribute has to carry what the blue background shows
// elsewhere. The check uses column 3, the same cell isLit reads.
TEST(WatchTest, WithoutColourTheLitSegmentIsReversedAndWithoutATerminalItSaysSo) {
  RigDaemon rig;
  ASSERT_TRUE(rig.answers()) << "rigctld did not come up on port " << rig.port();
  ASSERT_EQ(rig.tune(14'074'000), "RPRT 0\n");
  PtyOptions options = watchOptions(rig);
  options.term = "vt100";
  PtyProgram program(options);
  ASSERT_TRUE(program.waitFor(shows("►  14.074.000"), 3s));
  const VtermScreen& screen = program.screen();
  EXPECT_TRUE(screen.cell(rowWith(screen, "14.070 ├─ Digimode, CW"), 3).reverse);
  EXPECT_FALSE(screen.cell(rowWith(screen, "14.089 ├─"), 3).reverse);
  program.type("Q");
  ASSERT_TRUE(program.waitExit(2s));

  // The same options again, now with no terminal type: the program has to give its reason and exit
  // with status 1 instead of drawing.
  options.term = "-";
  PtyProgram noTerminal(options);
  const std::optional<int> status = noTerminal.waitExit(2s);
  ASSERT_TRUE(status && WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 1);
  EXPECT_NE(noTerminal.output().find("tavrimon: needs a terminal type: TERM is not set"),
            std::string::npos)
      << noTerminal.output();
}

// Each step starts from the band the one before left. With the bands in the order 7, 10, 14, 18
// MHz, the view goes from 14 to 18, two back to 10, then 7, 10, and Home returns to the radio's
// band at 14.
TEST(WatchTest, KeysLookAtTheNeighbouringBandsAndQHandsTheTerminalBack) {
  RigDaemon rig;
  ASSERT_TRUE(rig.answers()) << "rigctld did not come up on port " << rig.port();
  ASSERT_EQ(rig.tune(14'074'000), "RPRT 0\n");
  PtyProgram program(watchOptions(rig));
  ASSERT_TRUE(program.waitFor(shows("►  14.074.000"), 3s));
  const struct {
    const char* keys;
    const char* shown;
  } steps[] = {
      {"\x1b[B", "looking at 18 MHz Band"},                       // Down
      {"\x1b[5~\x1b[5~", "looking at 10 MHz Band"},               // PgUp twice
      {"\x1b[A", "looking at 7 MHz Band"},                        // Up
      {"\x1b[6~", "looking at 10 MHz Band"},                      // PgDn
      {"\x1b[H", "14.074.000   14 MHz Band, 14000 - 14350 kHz"},  // Home
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.shown);
    // A step's keys are sent in one call, so the two PgUp sequences arrive together and both must
    // count; dropping one would stop at 14 MHz.
    program.type(step.keys);
    ASSERT_TRUE(program.waitFor(shows(step.shown), 2s)) << program.screen().rowText(5);
  }
  // Looking elsewhere, the marker stays with the radio: back on its band, it moved.
  program.type("\x1b[B");
  ASSERT_TRUE(program.waitFor(shows("looking at 18 MHz Band"), 2s));
  // The arrow with its two blanks matches a marker at any frequency, so this rules out the marker
  // anywhere on the 18 MHz view.
  EXPECT_EQ(rowWith(program.screen(), "►  "), 0);
  ASSERT_EQ(rig.tune(14'080'000), "RPRT 0\n");
  ASSERT_TRUE(program.waitFor(shows("14.080.000   looking at 18 MHz Band"), 2s));
  program.type("\x1b[H");
  ASSERT_TRUE(program.waitFor(shows("►  14.080.000"), 2s));

  program.type("q");
  const std::optional<int> status = program.waitExit(2s);
  ASSERT_TRUE(status && WIFEXITED(*status)) << status.value_or(-1);
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  // Leaving with q must undo whatever the program changed in the terminal settings, and show the
  // cursor again.
  EXPECT_TRUE(testing::sameModes(program.modes(), program.startModes()));
  EXPECT_TRUE(program.screen().cursorVisible());
  EXPECT_EQ(program.screen().cursorRow(), 25);
  EXPECT_EQ(rowWith(program.screen(), "Best 73 de"), 0) << "no farewell screen";
}

TEST(WatchTest, ShowsAPlanFileGivenByPlanWithItsOwnCharacters) {
  const std::string file = ::testing::TempDir() + "tavrimon_watch_plan.csv";
  {
    // The inner block closes the stream, which writes the file out before the program is started
    // to read it.
    std::ofstream csv(file);
    // The limits are in Hz, so 7.050 MHz falls in the first row and the second stays unlit. The
    // \xc3\xa9 pairs are UTF-8 for one accented letter. A hex escape runs on over following hex
    // digits; here l and g end it, but a letter from a to f straight after it would be swallowed.
    csv << "# min, max, mode, step, color, name\n"
           "7000000, 7100000, CW, 100, #ff00ff00, T\xc3\xa9l\xc3\xa9graphie\n"
           "7100000, 7200000, LSB, 100, #ff0000ff, Phonie\n";
  }
  RigDaemon rig;
  ASSERT_TRUE(rig.answers()) << "rigctld did not come up on port " << rig.port();
  ASSERT_EQ(rig.tune(7'050'000), "RPRT 0\n");
  PtyOptions options = watchOptions(rig);
  options.arguments.insert(options.arguments.end(), {"--plan", file});
  // XDG_CACHE_HOME names the per-user cache directory; pointing it at the temporary directory
  // keeps this run apart from the user's own cache.
  options.environment["XDG_CACHE_HOME"] = ::testing::TempDir();
  PtyProgram program(options);
  ASSERT_TRUE(program.waitFor(shows("►  7.050.000"), 3s)) << program.screen().rowText(6);
  EXPECT_TRUE(isLit(program.screen(), "T\xc3\xa9l\xc3\xa9graphie"));
  EXPECT_NE(rowWith(program.screen(), "Phonie"), 0);
  // Only the file's plan: the built-in HF plan's uses are not there.
  EXPECT_EQ(rowWith(program.screen(), "Digimode"), 0);
  std::remove(file.c_str());
}

TEST(WatchTest, SaysWhenTheServerGoesAndWhenItAnswersAgain) {
  RigDaemon rig;
  ASSERT_TRUE(rig.answers()) << "rigctld did not come up on port " << rig.port();
  ASSERT_EQ(rig.tune(7'040'000), "RPRT 0\n");
  PtyProgram program(watchOptions(rig));
  ASSERT_TRUE(program.waitFor(shows("►  7.040.000"), 3s));
  rig.stop();
  ASSERT_TRUE(program.waitFor(shows(": not answering since "), 3s)) << program.screen().rowText(24);
  EXPECT_NE(rowWith(program.screen(), "►  7.040.000"), 0) << "the last frequency stays";
  // The program got its address once, at the start, so the daemon has to come back on the same
  // port to be found again.
  ASSERT_TRUE(rig.restart());
  // The dummy radio starts again at 145 MHz.
  ASSERT_TRUE(program.waitFor(shows("►  145.000.000"), 8s)) << program.screen().rowText(24);
  EXPECT_NE(rowWith(program.screen(), ": answering again since "), 0);
}

TEST(WatchTest, LaysItselfOutAgainOnAResize) {
  RigDaemon rig;
  ASSERT_TRUE(rig.answers()) << "rigctld did not come up on port " << rig.port();
  ASSERT_EQ(rig.tune(145'500'000), "RPRT 0\n");
  PtyOptions options = watchOptions(rig);
  options.rows = 24;
  PtyProgram program(options);
  ASSERT_TRUE(program.waitFor(shows("►  145.500.000"), 3s));
  // The 144 MHz band is taller than 24 rows: scrolled to keep the marker in view.
  EXPECT_EQ(rowWith(program.screen(), "144.000 ┬─"), 0);
  EXPECT_NE(rowWith(program.screen(), "── 145.500  FM calling frequency"), 0);

  program.resize(56, 100);
  // The marker was on screen before the resize, so waiting for it could succeed on the old layout.
  // The frame's corner in column 100 can only come from the new one.
  ASSERT_TRUE(program.waitFor(
      [](const VtermScreen& screen) { return screen.rowText(6, 100, 100) == "╗"; }, 2s));
  EXPECT_NE(rowWith(program.screen(), "144.000 ┬─"), 0) << "the whole band fits";
  EXPECT_NE(program.screen().rowText(55).find("rigctld 127.0.0.1:"), std::string::npos);
  EXPECT_NE(rowWith(program.screen(), "►  145.500.000"), 0);

  program.resize(20, 70);
  ASSERT_TRUE(program.waitFor(shows("Tavrimon needs 80 x 24."), 2s));
  program.resize(24, 80);
  ASSERT_TRUE(program.waitFor(shows("►  145.500.000"), 2s));
  EXPECT_EQ(program.screen().rowText(6, 80, 80), "╗");
}

// Every signal gets a fresh program, while the one daemon serves them all. The program must hand
// the terminal back first and then still die of that very signal.
TEST(WatchTest, EachSignalEndsItAsTheFullScreenProgramDoes) {
  RigDaemon rig;
  ASSERT_TRUE(rig.answers()) << "rigctld did not come up on port " << rig.port();
  ASSERT_EQ(rig.tune(14'074'000), "RPRT 0\n");
  for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(sigabbrev_np(signal));
    PtyProgram program(watchOptions(rig));
    ASSERT_TRUE(program.waitFor(shows("►  14.074.000"), 3s));
    program.signal(signal);
    expectEndedBy(program.waitExit(2s), signal);
    EXPECT_TRUE(testing::sameModes(program.modes(), program.startModes()));
    EXPECT_TRUE(program.screen().cursorVisible());
  }
  // Stopped and continued: the terminal handed back meanwhile, the view drawn again.
  PtyOptions options = watchOptions(rig);
  options.jobControl = true;
  PtyProgram stopped(options);
  ASSERT_TRUE(stopped.waitFor(shows("►  14.074.000"), 3s));
  stopped.signal(SIGTSTP);
  ASSERT_TRUE(stopped.waitStopped());
  EXPECT_TRUE(testing::sameModes(stopped.modes(), stopped.startModes()));
  // Writes to the emulator as another program would while this one is stopped: attributes reset,
  // screen cleared, cursor home. That wipes the old marker, so the wait after SIGCONT can only be
  // met by a redraw.
  stopped.screen().feed("\x1b[0m\x1b[2J\x1b[Hsomething else");
  stopped.signal(SIGCONT);
  ASSERT_TRUE(stopped.waitFor(shows("►  14.074.000"), 3s));
  stopped.signal(SIGTERM);
  expectEndedBy(stopped.waitExit(2s), SIGTERM);

  // A request to end while the terminal takes no output: nobody reads it, and
  // each SIGWINCH has the whole view drawn again until it is full.
  PtyProgram blocked(watchOptions(rig));
  ASSERT_TRUE(blocked.waitFor(shows("►  14.074.000"), 3s));
  // Pending signals of one kind merge into one, so the pauses give the program time to take each
  // SIGWINCH and draw for it.
  for (int i = 0; i < 200; ++i) {
    blocked.signal(SIGWINCH);
    std::this_thread::sleep_for(2ms);
  }
  std::this_thread::sleep_for(300ms);
  // Proves the program is still running after the flood, so that its end below is the work of
  // SIGTERM.
  ASSERT_FALSE(testing::endsWithin(blocked.pid(), 0ms));
  blocked.signal(SIGTERM);
  // Asked by process id, before waitExit collects the status; endsWithin must leave that status
  // uncollected for the call below.
  EXPECT_TRUE(testing::endsWithin(blocked.pid(), 1500ms))
      << "still running with its output blocked";
  expectEndedBy(blocked.waitExit(2s), SIGTERM);
  EXPECT_TRUE(testing::sameModes(blocked.modes(), blocked.startModes()));

  // The terminal going away ends it as a hang-up does.
  PtyProgram hungUp(watchOptions(rig));
  ASSERT_TRUE(hungUp.waitFor(shows("►  14.074.000"), 3s));
  hungUp.hangUp();
  expectEndedBy(hungUp.waitExit(2s), SIGHUP);
}

}  // namespace
}  // namespace tavrimon

namespace tavrimon {
namespace {

// Takes a bare port, for tests that run a scripted server instead of the daemon. The 120 columns
// give the status line room for its reason on one row, which is all rowWith can match.
PtyOptions watchOptionsAt(int port) {
  PtyOptions options;
  options.arguments = {"--watch", "127.0.0.1:" + std::to_string(port)};
  options.columns = 120;
  return options;
}

TEST(WatchTest, ARadioThatStopsAnsweringIsSaidAndItsLastFrequencyDimmed) {
  // Three good replies, then hamlib's "the radio does not answer" for good.
  testing::FakeRigServer fake(
      {{"get_freq:\nFrequency: 14074000\nRPRT 0\n", "get_freq:\nFrequency: 14074000\nRPRT 0\n",
        "get_freq:\nFrequency: 14074000\nRPRT 0\n"},
       testing::FakeRigScript::AfterReply::KeepOpen,
       {}});
  PtyProgram program(watchOptionsAt(fake.port()));
  ASSERT_TRUE(program.waitFor(shows("►  14.074.000"), 3s));
  ASSERT_TRUE(program.waitFor(shows(": following; USB 2400 Hz"), 2s))
      << program.screen().rowText(24);
  // Past the script the fake stays silent: within 2 s the view says why
  // there is no frequency, never "following".
  ASSERT_TRUE(program.waitFor(shows(": not answering since "), 3s)) << program.screen().rowText(24);
  // The fault has to replace the earlier state, not stand beside it. The connection stays open, so
  // the missing reply is the only sign that something is wrong.
  EXPECT_EQ(rowWith(program.screen(), ": following"), 0);
}

TEST(WatchTest, EveryReplyFaultIsTheStatusLinesReasonAndCtrlCEndsItAsQDoes) {
  std::vector<std::string> replies(3, "get_freq:\nFrequency: 14074000\nRPRT 0\n");
  // Growing the vector keeps the three good replies and fills entries 4 to 200 with the error, so
  // the fault is repeated 197 times and does not give way to silence while the test looks.
  replies.resize(200, "get_freq:\nRPRT -5\n");
  testing::FakeRigServer fake({replies, testing::FakeRigScript::AfterReply::KeepOpen, {}});
  PtyProgram program(watchOptionsAt(fake.port()));
  ASSERT_TRUE(program.waitFor(shows("►  14.074.000"), 3s));
  ASSERT_TRUE(program.waitFor(shows("(radio not answering (RPRT -5"), 2s))
      << program.screen().rowText(24);
  // The server does answer here, only without a frequency, so the status differs from the "not
  // answering since" of a silent server.
  EXPECT_NE(rowWith(program.screen(), ": no frequency since "), 0);
  // Typed as a byte, Ctrl+C has to be read as a key and end the program with status 0, as q does.
  // A SIGINT sent to the process makes it die of the signal instead.
  program.type("\x03");
  const std::optional<int> status = program.waitExit(2s);
  ASSERT_TRUE(status && WIFEXITED(*status)) << status.value_or(-1);
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  EXPECT_TRUE(testing::sameModes(program.modes(), program.startModes()));
}

}  // namespace
}  // namespace tavrimon
