// Plan files: loading a plan of 1,000, 10,000 and 100,000 entries in the
// program's own format (in process, median of runs: it must grow linearly);
// the same 10,000 entries written in every format and loaded in process
// (each reader's MB/s; the own format's, in its writer's layout, is read
// without toml++, and its figure through toml++ follows); for each format,
// `tavrimon --plan FILE --at F` beside `tavrimon --version` from exec to
// exit, on a first run (no plan cache: the file read and loaded) and on the
// runs after it (the load from the plan cache), interleaved, medians; --print
// of 10,000 and 100,000 bands (linear, under a second); and `tavrimon --check`
// on each kind of bad file (each within a second, status 2); the plan cache
// planted or damaged; and the own format at its largest, over 16 MiB, loaded
// within its memory bound.
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "app/plans/plan_cache.h"
#include "app/plans/plan_cache_format.h"
#include "bands/files/plan_bytes.h"
#include "bands/files/plan_formats.h"
#include "bands/files/plan_loader.h"
#include "bands/files/tavrimon_plan.h"
#include "tests/support/process_launch.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kExecRuns = 101;
constexpr int kFirstRuns = 11;
constexpr double kFirstRunTargetRatio = 4.0;
constexpr double kLaterRunTargetRatio = 1.5;
constexpr double kReaderTargetMBps = 100.0;  // every foreign reader
constexpr double kLinearTargetRatio = 2.0;   // per-entry time, 100,000 beside 1,000
constexpr double kBadFileTargetMs = 1000.0;
constexpr double kPrintTargetMs = 1000.0;  // --print of 100,000 bands
constexpr long kHostilePeakKiB = 64 * 1024;
constexpr long kLargestOwnPeakKiB = 384 * 1024;  // the own format at its largest, loaded

// Each format's file name, for the format to be told by its content and
// name, and whether its entries are bands (10,000 bands of a segment each)
// or segments (a hundred bands of a hundred).
struct FormatFile {
  const char* format;
  const char* extension;
  bool entriesAreBands;
};
constexpr FormatFile kFormatFiles[] = {{"tavrimon", "toml", false},  {"gqrx", "csv", false},
                                       {"sdrpp", "json", true},      {"openwebrx", "json", true},
                                       {"aethersdr", "json", false}, {"sdrsharp", "xml", false}};

template <typename T>
T median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A plan of `entries` segments, a hundred to a band of 100 kHz from 1 GHz up.
std::string planOf(int entries) {
  std::string text = "title = \"Bench plan\"\nedition = \"" + std::to_string(entries) + "\"\n";
  constexpr long kBase = 1'000'000'000;
  for (int band = 0; band < entries / 100; ++band) {
    const long lower = kBase + band * 100'000L;
    text += "[[band]]\nname = \"band " + std::to_string(band) +
            "\"\nlower = " + std::to_string(lower) +
            "\nupper = " + std::to_string(lower + 100'000) + "\n";
    for (int s = 0; s < 100; ++s) {
      text += "[[band.segment]]\nlower = " + std::to_string(lower + s * 1000L) +
              "\nupper = " + std::to_string(lower + s * 1000L + 1000) + "\nuse = \"segment " +
              std::to_string(s) + "\"\n";
    }
  }
  return text;
}

std::string writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
  return path.string();
}

// The median of 7 runs of `read`, each of which must give a plan, in ms.
double medianMilliseconds(const std::function<bool()>& read) {
  std::vector<double> times;
  for (int run = 0; run < 7; ++run) {
    const auto start = Clock::now();
    const bool gave = read();
    const auto end = Clock::now();
    if (!gave) std::abort();
    times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  return median(times);
}

double loadMilliseconds(const std::string& text, const std::string& name = "bench.toml") {
  return medianMilliseconds(
      [&] { return tavrimon::plans::loadPlanFile(name, text).reading.plan.has_value(); });
}

struct Run {
  double milliseconds;
  int status;
  std::string out;  // with `keepOutput`
  long peakKiB = 0;
};

// Where the program keeps its plan cache during the bench.
std::string cacheHome;

// Runs the program through posix_spawn, as the modes' bench does: a fork of
// this process, which holds large plans, would cost milliseconds of its own
// in every figure. The time is the program's own, from spawn to reaped; its
// peak memory is as wait4 gives it, which counts this process's at the spawn
// too, so it is an upper bound.
Run runProgram(const std::vector<std::string>& arguments, bool keepOutput = false) {
  std::vector<std::string> argv{TAVRIMON_BINARY};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<std::string> environment = tavrimon::testing::environmentWith(
      {{"LC_ALL", "C.UTF-8"}, {"XDG_CONFIG_HOME", "/nonexistent"}, {"XDG_CACHE_HOME", cacheHome}},
      {});
  const std::vector<char*> args = tavrimon::testing::pointersTo(argv);
  const std::vector<char*> envp = tavrimon::testing::pointersTo(environment);
  int pipeEnds[2] = {-1, -1};
  if (keepOutput && ::pipe2(pipeEnds, O_CLOEXEC) != 0) std::abort();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (keepOutput)
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  else
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = Clock::now();
  pid_t pid = -1;
  const int failure = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failure != 0) std::abort();
  Run run{0, -1, {}};
  if (keepOutput) {
    ::close(pipeEnds[1]);
    char buffer[65536];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) break;
      run.out.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
  }
  int status = 0;
  rusage usage{};
  while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  const auto end = Clock::now();
  run.milliseconds = std::chrono::duration<double, std::milli>(end - start).count();
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.peakKiB = usage.ru_maxrss;
  return run;
}

void emptyCache() {
  std::filesystem::remove_all(cacheHome);
}

// A plan of `bands` bands of one segment each, from 1 GHz up.
std::string widePlanOf(int bands) {
  std::string text = "title = \"Wide plan\"\n";
  for (int band = 0; band < bands; ++band) {
    const std::string lower = std::to_string(1'000'000'000L + band * 1000L);
    const std::string upper = std::to_string(1'000'000'000L + band * 1000L + 1000);
    text += "[[band]]\nname = \"b" + std::to_string(band) + "\"\nlower = " + lower +
            "\nupper = " + upper + "\n[[band.segment]]\nlower = " + lower + "\nupper = " + upper +
            "\nuse = \"u\"\n";
  }
  return text;
}

std::string randomBytes(std::size_t count) {
  std::mt19937 random(7);
  std::string bytes;
  for (std::size_t i = 0; i < count; ++i) bytes += static_cast<char>(random() & 0xFF);
  return bytes;
}

// The plan cache planted, damaged or swapped for something that is no entry:
// each answer within a second and 64 MiB, and the same as without a cache.
bool hostileCaches(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  const std::string plan = writeFile(folder / "hostile.toml", planOf(10'000));
  std::string bytes;
  {
    std::ifstream in(plan, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::vector<std::string> at = {"--plan", plan, "--at", "1000.5"};
  emptyCache();
  const std::string cacheFolder = cacheHome + "/tavrimon/plans";
  const std::string truth = runProgram(at, true).out;  // fills the cache
  std::string entry;
  for (const auto& found : fs::directory_iterator(cacheFolder)) entry = found.path();
  // A load that answers otherwise, written in place of the program's entry
  // as a whole entry for the file's bytes and the program: taken, were its
  // owner and modes right.
  const std::string program = tavrimon::planCacheProgram(TAVRIMON_BINARY);
  const std::string forged = tavrimon::encodePlanLoad(
      {program, plan, bytes}, tavrimon::plans::loadPlanFile(plan, planOf(100)));
  const auto forge = [&] {
    emptyCache();
    runProgram(at);
    std::ofstream(entry, std::ios::binary | std::ios::trunc) << forged;
  };
  const auto ownedBy = [](const std::string& path, uid_t user) {
    if (::lchown(path.c_str(), user, static_cast<gid_t>(-1)) != 0) std::perror(path.c_str());
  };
  const struct {
    const char* name;
    std::function<void()> make;
  } cases[] = {
      {"an entry of another user's (answering otherwise)",
       [&] {
         forge();
         ownedBy(entry, 4242);
       }},
      {"its folder another user's",
       [&] {
         forge();
         ownedBy(cacheFolder, 4242);
       }},
      {"its folder writable by all (0777)",
       [&] {
         forge();
         fs::permissions(cacheFolder, fs::perms::all);
       }},
      {"an entry writable by others",
       [&] {
         forge();
         fs::permissions(entry,
                         fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_write);
       }},
      {"a 6 GB sparse entry",
       [&] {
         forge();
         fs::resize_file(entry, std::uintmax_t{6} << 30);
       }},
      {"a FIFO for an entry",
       [&] {
         forge();
         fs::remove(entry);
         ::mkfifo(entry.c_str(), 0600);
       }},
      {"a link to /dev/zero for an entry",
       [&] {
         forge();
         fs::remove(entry);
         fs::create_symlink("/dev/zero", entry);
       }},
      {"an entry with one byte flipped",
       [&] {
         emptyCache();
         runProgram(at);
         std::fstream file(entry, std::ios::in | std::ios::out | std::ios::binary);
         file.seekp(static_cast<std::streamoff>(fs::file_size(entry) - 9));
         file.put('\x7f');
       }},
  };
  const bool asRoot = ::geteuid() == 0;
  std::printf(
      "\n| plan cache (--plan <10,000 entries> --at 1000.5) | exec to exit | peak memory | "
      "status | answer as without a cache |\n|---|---|---|---|---|\n");
  // The control: the forged entry, the user's own in a sound folder, is
  // taken (so that each row below shows a refusal, not a forgery that fails).
  forge();
  const bool forgeryWorks = runProgram(at, true).out != truth;
  std::printf("| control: the forged entry, the user's own | | | | %s |\n",
              forgeryWorks ? "no, as it should be" : "YES: the forgery is no test");
  bool within = forgeryWorks;
  for (const auto& hostile : cases) {
    if (!asRoot && std::string_view(hostile.name).find("another user") != std::string_view::npos)
      continue;  // only root gives a file away
    hostile.make();
    const Run run = runProgram(at, true);
    const bool same = run.out == truth && run.status == 0;
    within =
        within && same && run.milliseconds <= kBadFileTargetMs && run.peakKiB <= kHostilePeakKiB;
    std::printf("| %s | %.1f ms | %.1f MiB | %d | %s |\n", hostile.name, run.milliseconds,
                static_cast<double>(run.peakKiB) / 1024.0, run.status, same ? "yes" : "NO");
    if (fs::exists(cacheFolder)) fs::permissions(cacheFolder, fs::perms::owner_all);
  }
  std::printf("(targets: within %.0f ms, under %ld MiB, the same answer)\n\n", kBadFileTargetMs,
              kHostilePeakKiB / 1024);
  return within;
}

// The own format at its largest: a gqrx file of 200,000 entries with every
// field, exported, is over 16 MiB; it loads (through no cache: a file that
// large is not kept) and answers as the gqrx file does, its memory bounded.
bool largestOwnFile(const std::filesystem::path& folder) {
  const std::string gqrxFile = (folder / "largest.csv").string();
  const std::string ownFile = (folder / "largest.toml").string();
  std::size_t ownBytes = 0;
  {
    std::string csv;
    for (long i = 0; i < 200'000; ++i) {
      csv += std::to_string(1'000'000 + i * 5'000) + ", " + std::to_string(1'002'700 + i * 5'000) +
             ", USB, 100, #ff00ff" + std::to_string(10 + i % 90) + ", Entry " + std::to_string(i) +
             ", every field\n";
    }
    writeFile(gqrxFile, csv);
    const tavrimon::plans::PlanLoad gqrx = tavrimon::plans::loadPlanFile(gqrxFile, csv);
    std::vector<std::string> lost;
    const std::string own =
        tavrimon::plans::findPlanFormat("tavrimon")->write(*gqrx.reading.plan, lost);
    writeFile(ownFile, own);
    ownBytes = own.size();
  }
  // The program's peak counts this process's memory at the spawn: what the
  // files were made with is given back first.
  ::malloc_trim(0);
  const std::vector<std::string> asked = {"--at", "1.001", "250.001", "999.996", "1001"};
  std::vector<std::string> fromOwn = {"--plan", ownFile};
  std::vector<std::string> fromGqrx = {"--plan", gqrxFile};
  fromOwn.insert(fromOwn.end(), asked.begin(), asked.end());
  fromGqrx.insert(fromGqrx.end(), asked.begin(), asked.end());
  std::vector<double> times;
  Run run{};
  for (int i = 0; i < 5; ++i) {
    run = runProgram(fromOwn, true);
    times.push_back(run.milliseconds);
  }
  std::string answer = run.out;
  for (std::size_t at; (at = answer.find(ownFile)) != std::string::npos;)
    answer.replace(at, ownFile.size(), gqrxFile);
  const Run truth = runProgram(fromGqrx, true);
  const bool same = answer == truth.out && run.status == truth.status;
  std::printf(
      "\n| the own format at its largest (200,000 gqrx entries with every field, exported) | file "
      "| --plan FILE --at F..., exec to exit (median of 5) | peak memory | answers as the gqrx "
      "file |\n|---|---|---|---|---|\n");
  std::printf("| %zu entries | %.1f MiB | %.0f ms | %.0f MiB | %s |\n", std::size_t{200'000},
              static_cast<double>(ownBytes) / (1 << 20), median(times),
              static_cast<double>(run.peakKiB) / 1024.0, same ? "yes" : "NO");
  std::printf("(target: it loads, under %ld MiB)\n\n", kLargestOwnPeakKiB / 1024);
  return same && ownBytes > tavrimon::plans::kPlanFileByteLimit &&
         run.peakKiB <= kLargestOwnPeakKiB;
}

}  // namespace

int main() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("tavrimon-plan-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  cacheHome = (folder / "cache").string();
  bool withinTarget = true;

  std::printf("| plan entries | file | load (median of 7) | per entry |\n|---|---|---|---|\n");
  std::vector<double> perEntry;
  for (const int entries : {1'000, 10'000, 100'000}) {
    const std::string text = planOf(entries);
    const double ms = loadMilliseconds(text);
    perEntry.push_back(ms * 1000.0 / entries);
    std::printf("| %d | %.1f KiB | %.2f ms | %.2f us |\n", entries,
                static_cast<double>(text.size()) / 1024.0, ms, perEntry.back());
  }
  const double growth = perEntry.back() / perEntry.front();
  withinTarget = withinTarget && growth <= kLinearTargetRatio;
  std::printf("per-entry time at 100,000 beside 1,000: %.2f x (target at most %.1f x)\n\n", growth,
              kLinearTargetRatio);

  // The 10,000 entries in every format, through each format's own writer.
  const tavrimon::plans::PlanLoad ofSegments =
      tavrimon::plans::loadPlanFile("bench.toml", planOf(10'000));
  const tavrimon::plans::PlanLoad ofBands =
      tavrimon::plans::loadPlanFile("bench.toml", widePlanOf(10'000));
  std::printf("| format: 10,000 entries | file | load in process (median of 7) | rate |\n");
  std::printf("|---|---|---|---|\n");
  std::vector<std::string> files;
  for (const FormatFile& kind : kFormatFiles) {
    const tavrimon::plans::PlanFormat* format = tavrimon::plans::findPlanFormat(kind.format);
    std::vector<std::string> lost;
    const std::string text =
        format->write(*(kind.entriesAreBands ? ofBands : ofSegments).reading.plan, lost);
    const std::string name = std::string("bench10000-") + kind.format + "." + kind.extension;
    files.push_back(writeFile(folder / name, text));
    const double ms = loadMilliseconds(text, name);
    const double rate = static_cast<double>(text.size()) / 1e3 / ms;
    const bool ownFormat = std::string_view(kind.format) == "tavrimon";
    if (!ownFormat) withinTarget = withinTarget && rate >= kReaderTargetMBps;
    std::printf("| %s%s | %.1f KiB | %.2f ms | %.0f MB/s%s |\n", kind.format,
                ownFormat ? " (its writer's layout, read without toml++)" : "",
                static_cast<double>(text.size()) / 1024.0, ms, rate,
                ownFormat ? "" : " (target at least 100 MB/s)");
    if (!ownFormat) continue;
    // The same file through toml++, as one in any other layout is read.
    const double tomlMs = medianMilliseconds(
        [&] { return tavrimon::plans::readTavrimonPlanThroughToml(text).plan.has_value(); });
    std::printf("| tavrimon through toml++ (any other layout) | %.1f KiB | %.2f ms | %.0f MB/s |\n",
                static_cast<double>(text.size()) / 1024.0, tomlMs,
                static_cast<double>(text.size()) / 1e3 / tomlMs);
  }

  // Each format's file answered on a first run and on the runs after it.
  const std::vector<std::string> version = {"--version"};
  runProgram(version);  // warms the page cache
  std::printf(
      "\n| `--plan <10,000 entries> --at 1000.5`, exec to exit | first run (median of %d) | "
      "later runs (median of %d) | --version | first / later beside --version |\n",
      kFirstRuns, kExecRuns);
  std::printf("|---|---|---|---|---|\n");
  for (std::size_t f = 0; f < files.size(); ++f) {
    const std::vector<std::string> at = {"--plan", files[f], "--at", "1000.5"};
    std::vector<double> firstMs;
    std::vector<double> firstVersionMs;
    for (int run = 0; run < kFirstRuns; ++run) {
      firstVersionMs.push_back(runProgram(version).milliseconds);
      emptyCache();
      firstMs.push_back(runProgram(at).milliseconds);
    }
    std::vector<double> versionMs;
    std::vector<double> atMs;
    for (int run = 0; run < kExecRuns; ++run) {
      versionMs.push_back(runProgram(version).milliseconds);
      const Run answered = runProgram(at);
      if (answered.status != 0) {
        std::fprintf(stderr, "--at over the %s plan failed: %d\n", kFormatFiles[f].format,
                     answered.status);
        return 1;
      }
      atMs.push_back(answered.milliseconds);
    }
    const double first = median(firstMs) / median(firstVersionMs);
    const double later = median(atMs) / median(versionMs);
    withinTarget = withinTarget && first <= kFirstRunTargetRatio && later <= kLaterRunTargetRatio;
    std::printf(
        "| %s | %.2f ms | %.2f ms | %.2f ms | %.2f x / %.2f x (targets at most %.0f x / %.1f x) "
        "|\n",
        kFormatFiles[f].format, median(firstMs), median(atMs), median(versionMs), first, later,
        kFirstRunTargetRatio, kLaterRunTargetRatio);
  }

  // --print in proportion to what it prints: 10,000 and 100,000 bands,
  // from the cache (the first run fills it).
  std::printf("\n| --print, exec to exit (median of 5, plan cache filled) | time | per band |\n");
  std::printf("|---|---|---|\n");
  std::vector<double> perBand;
  double printMs = 0;
  for (const int bands : {10'000, 100'000}) {
    const std::string wide = writeFile(folder / "wide.toml", widePlanOf(bands));
    const std::vector<std::string> print = {"--plan", wide, "--print", "wide"};
    runProgram(print);
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) times.push_back(runProgram(print).milliseconds);
    printMs = median(times);
    perBand.push_back(printMs * 1000.0 / bands);
    std::printf("| %d bands | %.1f ms | %.2f us |\n", bands, printMs, perBand.back());
  }
  const double printGrowth = perBand.back() / perBand.front();
  withinTarget = withinTarget && printMs <= kPrintTargetMs && printGrowth <= kLinearTargetRatio;
  std::printf(
      "100,000 bands: %.0f ms (target under %.0f ms); per band beside 10,000: %.2f x (target at "
      "most %.1f x)\n\n",
      printMs, kPrintTargetMs, printGrowth, kLinearTargetRatio);

  const struct {
    const char* name;
    std::string bytes;
  } badFiles[] = {
      {"over 16 MiB", std::string((16u << 20) + 1, '#')},
      {"a line over 64 KiB", "title = \"t\"\n# " + std::string(70'000, 'x') + "\n"},
      {"NUL bytes", std::string("title = \"t\0\"\n", 13)},
      {"invalid UTF-8", "title = \"caf\xE9\"\n"},
      {"truncated", planOf(1'000).substr(0, 30'001)},
      {"random bytes", randomBytes(1 << 20)},
      {"nested 100,000 deep", "title = \"t\"\nx = " + std::string(100'000, '[')},
      {"past 2^64", "title = \"t\"\n[[band]]\nname = \"b\"\nlower = 18446744073709551616\n"},
      {"negative", "title = \"t\"\n[[band]]\nname = \"b\"\nlower = -1\nupper = 2\n"},
  };
  std::printf("| bad file | --check, exec to exit | status |\n|---|---|---|\n");
  for (const auto& bad : badFiles) {
    const std::string path = writeFile(folder / "bad.toml", bad.bytes);
    const Run checked = runProgram({"--check", path});
    withinTarget = withinTarget && checked.milliseconds <= kBadFileTargetMs && checked.status == 2;
    std::printf("| %s | %.1f ms | %d |\n", bad.name, checked.milliseconds, checked.status);
  }
  withinTarget = hostileCaches(folder) && withinTarget;
  withinTarget = largestOwnFile(folder) && withinTarget;
  std::filesystem::remove_all(folder);
  std::printf("%s\n", withinTarget ? "within the targets" : "OVER a target");
  return 0;
}
