/*
 * Runs the plan modes in this process on files written to a test folder and compares the exit
 * status and what each run wrote to its output and error files. Checking and exporting go through
 * files(); answering, listing and printing go through plans(), which also points the configuration
 * folder at the test folder. Several tests chain the two, saving what an export wrote and then
 * checking it or answering from it. The environment belongs to the whole process and the plan
 * cache outlives a run, so the order of calls inside a test matters.
 */
#include "app/plan_file_modes.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>

#include "app/plan_modes.h"
#include "tests/app/mode_run.h"
#include "tests/app/plans/plan_files_fixture.h"

namespace tavrimon {
namespace {

using testing::ModeRun;

class PlanFileModesTest : public testing::PlanFilesTest {
 protected:
  // Leaves XDG_CONFIG_HOME as it finds it, so a test of --to-config has to set the variable itself
  // around the call.
  static ModeRun files(const std::vector<std::string>& arguments) {
    return testing::runMode(
        [](const CommandLine& line, std::FILE* out, std::FILE* err, OutputCharset charset) {
          return runPlanFileMode(line, out, err, charset);
        },
        arguments);
  }
  // Makes the test folder the configuration folder for one run, so plans written under
  // tavrimon/plans are found and the user's own are not. The variable is removed afterwards, not
  // restored: a test that sets its own value must not call this before it is done with that value.
  ModeRun plans(const std::vector<std::string>& arguments) {
    ::setenv("XDG_CONFIG_HOME", folder().c_str(), 1);
    // The result is kept in a variable so that the environment is cleared only after the mode has
    // finished.
    ModeRun run =
        testing::runMode([](const CommandLine& line, std::FILE* out, std::FILE* err,
                            OutputCharset charset) { return runPlanMode(line, out, err, charset); },
                         arguments);
    ::unsetenv("XDG_CONFIG_HOME");
    return run;
  }
};

// The shared checks (an upper edge below the lower) come once the reader's
// own errors (the key) are mended.
TEST_F(PlanFileModesTest, CheckSaysEachFileLineAndStatusByTheWorstFinding) {
  const std::string clean = write("clean.toml", testing::smallPlan("C"));
  const std::string gappy = write("gappy.toml",
                                  "title = \"G\"\n[[band]]\nname = \"b\"\n"
                                  "lower = 1000\nupper = 2000\n"
                                  "[[band.segment]]\nlower = 1000\nupper = 1500\n");
  const std::string odd = write("odd.csv", "7000000, 7100000, CW, 10, #FF0000, 40 m\n1, 2, 3\n");
  const std::string broken = write("broken.toml",
                                   "title = \"B\"\n[[band]]\nname = \"b\"\n"
                                   "lower = 2000\nupper = 1000\nuper = 3\n");
  // The worst finding over all the files sets the status, wherever its file stands: a note leaves
  // success, a warning gives kNotFoundStatus and an error kMisusedStatus. The findings themselves
  // come in the order of the files.
  const struct {
    std::vector<std::string> files;
    int status;
    std::string out;
  } cases[] = {
      {{clean}, kSuccessStatus, ""},
      {{clean, gappy},
       kSuccessStatus,
       gappy + ":2:1: note: band \"b\" has no segment from 0.0015 - 0.002 MHz\n"},
      {{gappy, odd},
       kNotFoundStatus,
       gappy + ":2:1: note: band \"b\" has no segment from 0.0015 - 0.002 MHz\n" + odd +
           ":2: warning: left out, as gqrx ignores it: an entry needs 6 fields (min, max, mode, "
           "step, color, name), found 3\n"},
      {{broken, gappy},
       kMisusedStatus,
       broken + ":6:1: unknown key 'uper' in [[band]] (did you mean 'upper'?)\n" + gappy +
           ":2:1: note: band \"b\" has no segment from 0.0015 - 0.002 MHz\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"--check"};
    arguments.insert(arguments.end(), c.files.begin(), c.files.end());
    const ModeRun run = files(arguments);
    EXPECT_EQ(run.status, c.status) << run.out;
    EXPECT_EQ(run.out, c.out);
    // Findings are the result of --check, so they go to the output and the error file stays empty.
    EXPECT_EQ(run.err, "");
  }
}

// A file with gqrx's traits (the amateur bands first, then services that
// overlap them, a line ended by CR alone): --check lists its notes and says
// it is sound, --at answers from it, and where no entry is, it is in no plan.
TEST_F(PlanFileModesTest, AGqrxFileChecksSoundAndAnswersOnlyWhereAnEntryIs) {
  const std::string csv = write("bandplan.csv",
                                "# min, max, mode, step, color, name\n"
                                "7000000, 7100000, CW, 10, #90009470, 40m CW\n"
                                "7100000, 7200000, LSB, 10, #90009470, 40m Phone\r"
                                "430000000, 440000000, NFM, 10, #90009470, 70cm\n"
                                "5900000, 7300000, AM, 10, #99AABD26, Broadcast\n");
  const ModeRun check = files({"--check", csv});
  EXPECT_EQ(check.status, kSuccessStatus) << check.out;
  EXPECT_NE(check.out.find(":5: note: band \"Broadcast\" comes after"), std::string::npos)
      << check.out;
  // 7.074 MHz lies in both 7 - 7.1 and 5.9 - 7.3 MHz, and both entries must be in the answer.
  const ModeRun at = plans({"--plan", csv, "--at", "7.074"});
  EXPECT_EQ(at.status, kSuccessStatus) << at.err;
  EXPECT_EQ(at.err, "");
  EXPECT_NE(at.out.find("7 - 7.1 MHz  40m CW"), std::string::npos) << at.out;
  EXPECT_NE(at.out.find("5.9 - 7.3 MHz  Broadcast"), std::string::npos) << at.out;
  // 7.1 MHz is the upper edge of the CW entry and the lower edge of the Phone entry, so both
  // answer. The file lists CW first, but the answer starts with the entry above the edge.
  const ModeRun edge = plans({"--plan", csv, "--at", "7.1"});
  EXPECT_NE(edge.out.find("7.1 - 7.2 MHz  40m Phone, at their edge"), std::string::npos)
      << edge.out;
  EXPECT_LT(edge.out.find("40m Phone"), edge.out.find("40m CW")) << "the entry above first";
  // 443 MHz is past the 440 MHz end of the last entry. Being in no plan is an answer, so it goes
  // to the output, with a status of its own.
  const ModeRun nowhere = plans({"--plan", csv, "--at", "443"});
  EXPECT_EQ(nowhere.status, kNotFoundStatus) << nowhere.out;
  EXPECT_EQ(nowhere.out, "443 MHz is in no plan\n");
}

// A later run answers from the plan cache's entry with only the bands its
// frequencies need, as the first answered from the whole file: at an entry,
// on a shared edge, in no plan, and in no plan in the unit typed but in
// another; in text and in JSON.
TEST_F(PlanFileModesTest, ALaterRunAnswersFromTheCacheAsTheFirstFromTheFile) {
  const std::string csv = write("later.csv",
                                "# min, max, mode, step, color, name\n"
                                "7000000, 7100000, CW, 10, #90009470, 40m CW\n"
                                "7100000, 7200000, LSB, 10, #90009470, 40m Phone\n"
                                "14000000, 14350000, USB, 10, #90009470, 20m\n"
                                "430000000, 440000000, NFM, 10, #90009470, 70cm\n"
                                "5900000, 7300000, AM, 10, #99AABD26, Broadcast\n");
  // The second list is the case of the wrong unit: 14100000 kHz is 14.1 GHz, where no entry is,
  // while 14100000 Hz is 14.1 MHz, inside the 20m entry.
  const std::vector<std::vector<std::string>> frequencies = {{"7.074", "7.1", "443"},
                                                             {"14100000 kHz"}};
  for (const std::vector<std::string>& at : frequencies) {
    for (const bool json : {false, true}) {
      std::vector<std::string> asked = {"--plan", csv, "--at"};
      asked.insert(asked.end(), at.begin(), at.end());
      if (json) asked.push_back("--json");
      const ModeRun first = plans(asked);
      const ModeRun later = plans(asked);
      EXPECT_EQ(later.out, first.out);
      EXPECT_EQ(later.err, first.err);
      EXPECT_EQ(later.status, first.status);
      // Without the cache the next round's first run has to read the file again. Left in place, it
      // could answer both runs, and the cache would be compared with itself.
      std::filesystem::remove_all(folder() + "/cache");
    }
  }
  // The loop above only shows that two runs agree; this one holds both to the expected words. The
  // cache was just removed, so run 0 reads the file and run 1 can use the entry it left.
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(plans({"--plan", csv, "--at", "14100000 kHz"}).out,
              "14100000 kHz is in no plan; 14100000 Hz is in the plan later\n")
        << run;
  }
}

TEST_F(PlanFileModesTest, ExportWritesOnePlanInTheFormatNamed) {
  const ModeRun hf = files({"--export", "tavrimon", "hf"});
  EXPECT_EQ(hf.status, kSuccessStatus) << hf.err;
  EXPECT_NE(hf.out.find("title = \"IARU REGION 1 HF BAND PLAN\"\n"), std::string::npos);
  EXPECT_EQ(hf.err, "");
  const std::string mine = write("mine.toml", testing::smallPlan("Mine"));
  // With no plan named, --plan alone says what to export.
  const ModeRun file = files({"--export", "tavrimon", "--plan", mine});
  EXPECT_EQ(file.status, kSuccessStatus) << file.err;
  EXPECT_NE(file.out.find("title = \"Mine\"\n"), std::string::npos);

  // Each misuse must leave the output empty, so that a caller who redirects it gets no
  // half-written plan. Only a part of each message is compared. "2m" fails because the built-in
  // plans go by ids such as 144.
  const struct {
    std::vector<std::string> arguments;
    std::string says;
  } misuses[] = {
      {{"--export", "adif", "hf"}, "no plan format is named \"adif\"; give one of tavrimon"},
      {{"--export", "tavrimon"}, "--export needs a plan"},
      {{"--export", "tavrimon", "all"}, "a tavrimon plan file holds one plan"},
      {{"--export", "tavrimon", "2m"}, "no built-in plan is named \"2m\""},
      {{"--export", "tavrimon", "--plan", folder() + "/none.toml"}, "cannot read it"},
  };
  for (const auto& c : misuses) {
    const ModeRun run = files(c.arguments);
    EXPECT_EQ(run.status, kMisusedStatus) << c.says;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

// --to-config makes the plan folder (0700, each missing level), says the
// file's path, never writes over a file, and the file then answers.
TEST_F(PlanFileModesTest, ExportToConfigMakesTheFolderAndSaysThePath) {
  // Neither "new" nor "config" exists yet, so the export has to make the parents of the plan
  // folder as well.
  const std::string config = folder() + "/new/config";
  ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  const ModeRun first = files({"--export", "tavrimon", "hf", "--to-config"});
  // The same command a second time meets the file the first one wrote.
  const ModeRun again = files({"--export", "tavrimon", "hf", "--to-config"});
  // One plan gives the file its name, hf.toml above; two plans in one file are written as
  // plans.csv.
  const ModeRun gqrx = files({"--export", "gqrx", "hf", "50", "--to-config"});
  ::unsetenv("XDG_CONFIG_HOME");
  const std::string path = config + "/tavrimon/plans/hf.toml";
  EXPECT_EQ(first.status, kSuccessStatus) << first.err;
  EXPECT_EQ(first.out, "wrote " + path + "\n");
  for (const std::string& level :
       {folder() + "/new", config, config + "/tavrimon", config + "/tavrimon/plans"}) {
    struct stat status {};
    ASSERT_EQ(::stat(level.c_str(), &status), 0) << level;
    // The mask drops the file type bits from st_mode. Folders made with default permissions under
    // the common umask 022 would be 0755 and fail here.
    EXPECT_EQ(status.st_mode & 0777, 0700u) << level;
  }
  EXPECT_EQ(again.status, kWriteFailedStatus);
  EXPECT_EQ(again.out, "");
  EXPECT_NE(again.err.find(path + " is there already"), std::string::npos) << again.err;
  EXPECT_EQ(gqrx.out, "wrote " + config + "/tavrimon/plans/plans.csv\n") << gqrx.err;
  // The exported file has to pass the program's own check.
  const ModeRun check = files({"--check", path});
  EXPECT_EQ(check.status, kSuccessStatus) << check.out;
}

TEST_F(PlanFileModesTest, ExportWritesSeveralPlansAsOneWhereTheFormatHoldsOne) {
  // The band lies at 10 GHz, apart from the built-in plans, and its use holds a micro sign as two
  // UTF-8 bytes. A hex escape takes in every hex digit that follows, so the W after \xB5 ends it,
  // where a letter from A to F would not.
  const std::string high = write("high.toml",
                                 "title = \"High\"\n[[band]]\nname = \"3 cm\"\nlower = \"10 GHz\"\n"
                                 "upper = \"10.5 GHz\"\n[[band.segment]]\nlower = \"10 GHz\"\n"
                                 "upper = \"10.5 GHz\"\nuse = \"Q\xC2\xB5W\"\n");
  const ModeRun all = files({"--export", "gqrx", "all", "--plan", high});
  ASSERT_EQ(all.status, kSuccessStatus) << all.err;
  // Read back, the one file answers on HF, on 2 m and in the plan file's band.
  const std::string csv = write("all.csv", all.out);
  // One frequency for each range, all asked of the exported file alone, since --plan with a file
  // leaves the built-in plans out. 10100 MHz falls in the 10 - 10.5 GHz band of high.toml.
  for (const char* at : {"14.074", "145.5", "1296.2", "10100 MHz"}) {
    const ModeRun answer = plans({"--at", at, "--plan", csv});
    EXPECT_EQ(answer.status, kSuccessStatus) << at << "\n" << answer.out << answer.err;
  }
  EXPECT_NE(plans({"--at", "10100 MHz", "--plan", csv}).out.find("Q\xC2\xB5W"), std::string::npos);
  // Six built-in plans and the file make seven, the file last. The message goes to the error file,
  // so the output holds nothing but the plan data.
  EXPECT_NE(all.err.find("7 plans written as one gqrx bandplan.csv file: hf, 50, 70, 144, 432, "
                         "1200, high\n"),
            std::string::npos)
      << all.err;
  // Plans that overlap are written all the same, as SDR++'s and gqrx's own
  // files overlap, and said.
  const std::string mine = write("mine.toml", testing::smallPlan("Mine"));
  for (const char* format : {"sdrpp", "gqrx"}) {
    // The plan "mine" covers 7000 - 7200 kHz, wholly inside the range of hf, so the two must
    // overlap.
    const ModeRun overlapping = files({"--export", format, "hf", "--plan", mine});
    EXPECT_EQ(overlapping.status, kSuccessStatus) << overlapping.err;
    EXPECT_NE(overlapping.out, "");
    EXPECT_NE(
        overlapping.err.find("plans hf (1810 - 29700 kHz) and mine (7000 - 7200 kHz) overlap: "),
        std::string::npos)
        << overlapping.err;
  }
  // Giving the same file twice yields two bands of one name; they are neither merged nor refused.
  const ModeRun twice = files({"--export", "sdrpp", "--plan", mine, "--plan", mine});
  EXPECT_EQ(twice.status, kSuccessStatus) << twice.err;
  EXPECT_NE(twice.err.find("2 bands are named \"40 m\": each is written as it is"),
            std::string::npos)
      << twice.err;
  EXPECT_NE(files({"--export", "gqrx", "hf", "--plan", mine})
                .err.find("gqrx bandplan.csv keeps no bands, so their entries are one list"),
            std::string::npos);
}

TEST_F(PlanFileModesTest, PlanChoosesWhatTheModesAnswerFromAndRefusesABrokenFile) {
  const std::string mine = write("mine.toml", testing::smallPlan("Mine", "Q\xC2\xB5W"));
  const ModeRun at = plans({"--at", "7.1", "--plan", mine});
  EXPECT_EQ(at.status, kSuccessStatus) << at.err;
  // The whole answer is compared: 7.1 without a unit is taken as MHz and shown in kHz, and a file
  // without an edition says so.
  EXPECT_EQ(at.out, "7100 kHz\n  plan: Mine, no edition stated (file " + mine +
                        ")\n  band: 40 m, 7000 - 7200 kHz\n"
                        "  7000 - 7200 kHz  Q\xC2\xB5W\n");
  // Calls runMode directly because plans() has no way to pass a character set. In ASCII the micro
  // sign becomes a plain u.
  const ModeRun ascii =
      testing::runMode([](const CommandLine& line, std::FILE* out, std::FILE* err,
                          OutputCharset charset) { return runPlanMode(line, out, err, charset); },
                       {"--at", "7.1", "--plan", mine}, OutputCharset::Ascii);
  EXPECT_NE(ascii.out.find("  7000 - 7200 kHz  QuW\n"), std::string::npos) << ascii.out;
  // The typed unit is kept: 7100 Hz is in no plan, and the answer adds that the same number in kHz
  // would be.
  const ModeRun outside = plans({"--at", "7100 Hz", "--plan", mine});
  EXPECT_EQ(outside.status, kNotFoundStatus);
  EXPECT_EQ(outside.out, "7100 Hz is in no plan; 7100 kHz is in the plan mine\n");

  // --plan may be repeated and may mix a file's path with a built-in plan's id. The file's plan
  // goes by the file name without its extension, here "mine", which --print takes below.
  const ModeRun list = plans({"--list", "--plan", mine, "--plan", "hf"});
  EXPECT_EQ(list.status, kSuccessStatus);
  EXPECT_NE(list.out.find("mine  7000 - 7200 kHz     Mine, no edition stated; " + mine +
                          ", tavrimon format\n"),
            std::string::npos)
      << list.out;
  EXPECT_NE(list.out.find("1996 General Conference; built in\n"), std::string::npos) << list.out;

  const ModeRun print = plans({"--print", "mine", "--plan", mine});
  EXPECT_EQ(print.status, kSuccessStatus) << print.err;
  EXPECT_EQ(print.out.rfind("Mine\n", 0), 0u);

  const std::string broken = write("broken.toml", "title = 7\n");
  // A broken file stops the run with no output; the built-in plans do not step in. Column 9 is
  // where the value 7 stands in "title = 7".
  const ModeRun refused = plans({"--at", "7.1", "--plan", broken});
  EXPECT_EQ(refused.status, kMisusedStatus);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "tavrimon: " + broken + ":1:9: 'title' is a string\n");
}

TEST_F(PlanFileModesTest, WithoutPlanTheFolderIsAnsweredFromBesideTheBuiltInPlans) {
  // plans() makes the test folder the configuration folder, so this path is the user's plan
  // folder. Without --plan both sources answer: 10489.75 MHz from this file and 14.074 MHz from
  // the built-in HF plan.
  write("tavrimon/plans/qo.toml",
        "title = \"QO\"\n[[band]]\nname = \"NB\"\n"
        "lower = \"10489.5 MHz\"\nupper = \"10490 MHz\"\n");
  const ModeRun at = plans({"--at", "10489.75", "14.074"});
  EXPECT_EQ(at.status, kSuccessStatus) << at.err;
  EXPECT_NE(at.out.find("  plan: QO, no edition stated (file "), std::string::npos) << at.out;
  EXPECT_NE(at.out.find("  plan: IARU REGION 1 HF BAND PLAN"), std::string::npos) << at.out;
  // Its warning (a band without segments is no gap) is nothing: no message.
  EXPECT_EQ(at.err, "");
}

// A FIFO, a socket, a device or a folder is not read at all: no open or read
// waits for a writer that never comes.
TEST_F(PlanFileModesTest, PlanAndCheckRefuseAnythingButARegularFile) {
  const std::string fifo = folder() + "/fifo.csv";
  // No writer ever opens this FIFO, so a plain blocking open would wait for good: a mistake here
  // shows as a hanging test, not a failed check.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string socketPath = folder() + "/socket.json";
  const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The structure is zeroed and one byte is held back, so the path stays null-terminated. The test
  // folder's path has to fit in sun_path, as bind creates the socket file under exactly the name
  // given here.
  socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listening, 1), 0);
  const std::string sub = folder() + "/sub.toml";
  std::filesystem::create_directory(sub);
  const struct {
    std::string path;
    std::string_view kind;
  } cases[] = {
      {fifo, "a FIFO"}, {socketPath, "a socket"}, {"/dev/null", "a device"}, {sub, "a folder"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Both modes give the same sentence. Answering puts it in the error file behind the program's
    // name; --check lists it in the output as a finding, without that prefix, which is cut off
    // below.
    const std::string said = "tavrimon: " + c.path + ": cannot read it: it is " +
                             std::string(c.kind) + ", not a plan file\n";
    const ModeRun at = plans({"--plan", c.path, "--at", "14.074"});
    EXPECT_EQ(at.status, kMisusedStatus);
    EXPECT_EQ(at.out, "");
    EXPECT_EQ(at.err, said);
    const ModeRun check = files({"--check", c.path});
    EXPECT_EQ(check.status, kPlanErrorsStatus);
    EXPECT_EQ(check.out, said.substr(std::string_view("tavrimon: ").size()));
  }
  ::close(listening);
}

TEST_F(PlanFileModesTest, TheFolderSaysWhyAFileIsLeftOutAndTellsPlansOfOneNameApart) {
  // The underscore keeps this variable from hiding the plans() helper, which is called below.
  const std::string plans_ = folder() + "/tavrimon/plans";
  // Two files share the name "mine" and one has the name of a built-in plan; these are told apart
  // by their extensions, while qo100 keeps its short name. The editor's copy must appear neither
  // in the list nor in a message.
  write("tavrimon/plans/mine.toml", testing::smallPlan("Mine TOML"));
  write("tavrimon/plans/mine.csv", "7000000, 7100000, CW, 0, , Mine CSV\n");
  write("tavrimon/plans/hf.toml", testing::smallPlan("Not the built-in HF"));
  write("tavrimon/plans/qo100.toml", testing::smallPlan("QO-100"));
  write("tavrimon/plans/mine.toml~", "an editor's copy");
  // This has to come after the writes above, since mkfifo makes no folders. In the plan folder
  // such a file is reported and left out, and the run still succeeds, whereas under --plan it is
  // refused.
  ASSERT_EQ(::mkfifo((plans_ + "/pipe.xml").c_str(), 0600), 0);

  const ModeRun list = plans({"--list"});
  EXPECT_EQ(list.status, kSuccessStatus) << list.err;
  EXPECT_EQ(list.err, "tavrimon: " + plans_ +
                          "/pipe.xml: cannot read it: it is a FIFO, not a plan file; left out\n");
  std::vector<std::string> names;
  // Takes the first word of each line. The list has to end in a newline: the search then gives the
  // text's size and the loop stops, while a miss would be npos, and npos + 1 is 0.
  for (std::size_t at = 0; at < list.out.size(); at = list.out.find('\n', at) + 1)
    names.push_back(list.out.substr(at, list.out.find(' ', at) - at));
  // Built-in plans come first in their own order, then the folder's plans by name.
  EXPECT_EQ(names, (std::vector<std::string>{"hf", "50", "70", "144", "432", "1200", "hf.toml",
                                             "mine.csv", "mine.toml", "qo100"}))
      << list.out;

  // A name no built-in plan has chooses the folder's plan of that name.
  const ModeRun chosen = plans({"--plan", "qo100", "--at", "7.05"});
  EXPECT_EQ(chosen.status, kSuccessStatus) << chosen.err;
  EXPECT_NE(chosen.out.find("  plan: QO-100, no edition stated (file "), std::string::npos)
      << chosen.out;
  EXPECT_EQ(chosen.out.find("IARU"), std::string::npos) << "the built-in plans are not chosen";
  const ModeRun builtIn = plans({"--plan", "hf", "--at", "7.05"});
  EXPECT_EQ(builtIn.out.find("Not the built-in HF"), std::string::npos) << "a built-in name wins";
  // A name that is neither a built-in plan nor in the folder is tried as a file path, so the
  // message is the system's own for a file that does not exist.
  const ModeRun none = plans({"--plan", "nosuch", "--at", "7.05"});
  EXPECT_EQ(none.status, kMisusedStatus);
  EXPECT_EQ(none.err, "tavrimon: nosuch: cannot read it: No such file or directory\n");

  // --print says which of two plans of one name it prints.
  const ModeRun printed = plans({"--print", "hf"});
  EXPECT_EQ(printed.status, kSuccessStatus);
  EXPECT_EQ(printed.out.find("Not the built-in HF"), std::string::npos);
  // The note goes to the error file, so the printed plan stays free of it. It gives the command
  // for the other plan too.
  EXPECT_NE(printed.err.find("tavrimon: --print hf prints the built-in plan; --print hf.toml "
                             "prints the plan file " +
                             plans_ + "/hf.toml\n"),
            std::string::npos)
      << printed.err;
  // With the extension the same name reaches the folder's file, and its title is the first line
  // printed.
  const ModeRun copy = plans({"--print", "hf.toml"});
  EXPECT_EQ(copy.out.rfind("Not the built-in HF\n", 0), 0u) << copy.out;
  EXPECT_NE(copy.err.find("--print hf.toml prints the plan file"), std::string::npos) << copy.err;
}

}  // namespace
}  // namespace tavrimon
