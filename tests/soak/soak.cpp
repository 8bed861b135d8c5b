// Long runs of the built program on a pseudo-terminal, read back through a
// terminal emulator and compared with the screen model:
//
//   visits [N]          N band-plan visits in a row (every plan, every page),
//                       each page and menu checked exactly; resident memory,
//                       descriptors and threads after the first visit and at the end
//   flood [BYTES]       random bytes (all but Q and q) typed at the menu and in
//                       the screens; then the next keys must still be answered
//   seed N              the flood's random seed, so that several floods run
//                       side by side type different bytes
//   typeahead [VISITS]  thousands of keys typed at once, which must be taken in
//                       order, one per poll: the final screen and the time the
//                       menu tones took must be the model's
//
// With no part named, all three run with their defaults. Exits 0 when every
// part held, 1 otherwise. Not run by CTest: the defaults take hours.
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/farewell_screen.h"
#include "app/main_menu.h"
#include "bands/band_plans.h"
#include "console/tunes/silent_tone_sink.h"
#include "tests/support/program_screens.h"
#include "tests/support/pty_program.h"
#include "tests/support/test_console.h"
#include "tests/support/vterm_screen.h"

namespace tavrimon::soak {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::showsMenu;
using testing::VtermScreen;

constexpr int kColours = 256;  // xterm-256color

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// ---- The program's resources, from /proc

struct Usage {
  long rssKb = 0;
  int descriptors = 0;
  int threads = 0;
};

int entriesIn(const std::string& directory) {
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return -1;
  int count = 0;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] != '.') ++count;
  }
  closedir(dir);
  return count;
}

Usage usageOf(pid_t pid) {
  const std::string base = "/proc/" + std::to_string(pid);
  Usage usage;
  std::ifstream status(base + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) usage.rssKb = std::atol(line.c_str() + 6);
  }
  usage.descriptors = entriesIn(base + "/fd");
  usage.threads = entriesIn(base + "/task");
  return usage;
}

std::string describe(const Usage& usage) {
  return "VmRSS " + std::to_string(usage.rssKb) + " kB, " + std::to_string(usage.descriptors) +
         " descriptors, " + std::to_string(usage.threads) + " threads";
}

void updatePeak(Usage& peak, const Usage& now) {
  peak.rssKb = std::max(peak.rssKb, now.rssKb);
  peak.descriptors = std::max(peak.descriptors, now.descriptors);
  peak.threads = std::max(peak.threads, now.threads);
}

// ---- The program on a pseudo-terminal

// The harness with no copy of the output kept (a soak draws gigabytes), its
// typing done while it reads, and a fault thrown as a Failure.
class Session {
 public:
  Session() : program_(options()) {}

  // Types `bytes`, reading output meanwhile; fails when the program reads
  // nothing from the terminal for `stall`, or goes away.
  void type(std::string_view bytes, std::chrono::seconds stall = 30s) {
    switch (program_.typeWhileReading(bytes, stall)) {
      case testing::PtyProgram::Typing::Typed:
        return;
      case testing::PtyProgram::Typing::WentAway:
        throw Failure("the program went away while typing");
      case testing::PtyProgram::Typing::Stalled:
        throw Failure("the program stopped taking keys");
    }
  }
  bool waitFor(const testing::PtyProgram::Done& done, Clock::duration timeout = 5s) {
    return program_.waitFor(done, std::chrono::ceil<std::chrono::milliseconds>(timeout));
  }
  void settle(Clock::duration period) { program_.settleUntil(Clock::now() + period); }
  std::optional<int> waitExit(Clock::duration timeout = 10s) {
    const auto status = program_.waitExit(std::chrono::ceil<std::chrono::milliseconds>(timeout));
    if (status) settle(100ms);
    return status;
  }

  pid_t pid() const { return program_.pid(); }
  // Bytes the program has taken from the terminal.
  long bytesTaken() const { return program_.bytesTaken(); }
  const VtermScreen& screen() const { return program_.screen(); }
  unsigned long long outputBytes() const { return program_.outputBytes(); }

 private:
  static testing::PtyOptions options() {
    testing::PtyOptions options;
    options.rows = TextScreen::kRows;
    options.columns = TextScreen::kColumns;
    options.keepOutput = false;
    return options;
  }

  testing::PtyProgram program_;
};

// ---- The model

// What the program must show each time it waits for a key, when `keys` are
// typed one at each wait: the menu and screens run on the screen model.
struct ModelRun {
  std::vector<TextScreen> waits;  // every wait's screen, or only the last one's
  long ticks = 0;                 // ticks the menu tones held the program up, from the first key on
};

ModelRun runModel(const std::vector<std::string>& keys, bool lastOnly = false) {
  testing::TestConsole test;
  MainMenu menu(test.console);
  ModelRun run;
  std::size_t next = 0;
  long ticksAtFirstKey = 0;
  test.input.onWait = [&] {
    if (next == 0) {
      // The first menu's tone has ended before the first key comes.
      test.sink.runUntilStopped();
      ticksAtFirstKey = test.sink.ticksRun;
    }
    if (lastOnly) run.waits.clear();
    run.waits.push_back(test.screen);
    if (next < keys.size()) test.input.typeOnWait(keys[next++]);
  };
  try {
    menu.run();
  } catch (const testing::OutOfKeys&) {
  }
  run.ticks = test.sink.ticksRun - ticksAtFirstKey;
  return run;
}

bool sameScreen(const TextScreen& a, const TextScreen& b) {
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      if (a.cell(row, column) != b.cell(row, column)) return false;
    }
  }
  return true;
}

std::function<bool(const VtermScreen&)> shows(const TextScreen& model) {
  return [&model](const VtermScreen& screen) {
    return testing::mismatchOf(screen, model, kColours).empty();
  };
}

// Waits until the terminal shows `model` exactly; fails with the first difference.
void expectScreen(Session& session, const TextScreen& model, const std::string& what,
                  Clock::duration timeout = 5s) {
  if (!session.waitFor(shows(model), timeout)) {
    throw Failure(what + ": " + testing::mismatchOf(session.screen(), model, kColours));
  }
}

// The farewell as the program leaves it, and its exit status 0.
void expectFarewell(Session& session) {
  const auto status = session.waitExit(10s);
  if (!status) throw Failure("the program did not end after Q");
  if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
    throw Failure("the program ended with wait status " + std::to_string(*status) + " after Q");
  }
  testing::TestConsole farewell;
  farewell.screen.setColour(10, 0);
  runSteps(farewellSteps(), farewell.console);
  const std::string mismatch = testing::mismatchOf(session.screen(), farewell.screen, kColours);
  if (!mismatch.empty()) throw Failure("farewell screen: " + mismatch);
}

struct Plan {
  char lower;
  char upper;
  std::span<const Step> (*steps)();
  int pages = 0;
};

std::vector<Plan> plans() {
  std::vector<Plan> all = {{'a', 'A', hfBandPlan},     {'b', 'B', band50MHzPlan},
                           {'c', 'C', band70MHzPlan},  {'d', 'D', band144MHzPlan},
                           {'e', 'E', band432MHzPlan}, {'f', 'F', band1200MHzPlan}};
  for (Plan& plan : all) {
    testing::TestConsole test;
    plan.pages = static_cast<int>(test.runPaged(plan.steps()).size());
  }
  return all;
}

// ---- (a) visits

// Keys that turn a page: any key does, so a mix of kinds.
const std::vector<std::string> kPageKeys = {"x",      " ",        "\r", "\x1b[6~", "q",
                                            "\x1bOP", "\xC3\xA9", "7",  "\x1b[B"};

// The keys of one round: every plan in turn, with a key for each of its pages.
std::vector<std::string> roundKeys(const std::vector<Plan>& all, int round) {
  std::vector<std::string> keys;
  for (std::size_t p = 0; p < all.size(); ++p) {
    keys.emplace_back(1, (static_cast<int>(p) + round) % 2 == 0 ? all[p].lower : all[p].upper);
    for (int page = 0; page < all[p].pages; ++page) {
      keys.push_back(
          kPageKeys[(static_cast<std::size_t>(round) * 7 + p * 3 + static_cast<std::size_t>(page)) %
                    kPageKeys.size()]);
    }
  }
  return keys;
}

bool runVisits(long visits) {
  std::printf("== visits: %ld band-plan visits in a row\n", visits);
  const std::vector<Plan> all = plans();
  // Three rounds of the model: the first round starts from the first menu,
  // every later one from the menu after the last plan, so rounds 2 and 3 match.
  std::vector<std::string> keys;
  for (int round = 0; round < 3; ++round) {
    for (std::string& key : roundKeys(all, round)) keys.push_back(std::move(key));
  }
  const std::vector<TextScreen> waits = runModel(keys).waits;
  std::size_t roundWaits = 0;
  for (const Plan& plan : all) roundWaits += static_cast<std::size_t>(plan.pages) + 1;
  if (waits.size() != 3 * roundWaits + 1) throw Failure("the model did not wait once per key");
  for (std::size_t i = 0; i < roundWaits; ++i) {
    if (!sameScreen(waits[1 + roundWaits + i], waits[1 + 2 * roundWaits + i])) {
      throw Failure("the model's rounds differ after the first");
    }
  }

  Session session;
  expectScreen(session, waits[0], "first menu");
  const auto start = Clock::now();
  Usage first;
  Usage peak;
  for (long visit = 0; visit < visits; ++visit) {
    const long round = visit / static_cast<long>(all.size());
    const auto p = static_cast<std::size_t>(visit % static_cast<long>(all.size()));
    const std::vector<std::string> visitKeys = roundKeys(all, static_cast<int>(round % 2));
    // The waits of this visit in the model's first round, or its second for every later one.
    std::size_t at = 1 + (round == 0 ? 0 : roundWaits);
    std::size_t keyAt = 0;
    for (std::size_t q = 0; q < p; ++q) {
      at += static_cast<std::size_t>(all[q].pages) + 1;
      keyAt += static_cast<std::size_t>(all[q].pages) + 1;
    }
    const std::string where = "visit " + std::to_string(visit + 1) + " (" + all[p].lower + ")";
    session.type(visitKeys[keyAt]);
    for (int page = 1; page <= all[p].pages; ++page) {
      expectScreen(session, waits[at + static_cast<std::size_t>(page) - 1],
                   where + " page " + std::to_string(page));
      session.type(visitKeys[keyAt + static_cast<std::size_t>(page)]);
    }
    expectScreen(session, waits[at + static_cast<std::size_t>(all[p].pages)],
                 where + ", the menu after it");
    const Usage now = usageOf(session.pid());
    updatePeak(peak, now);
    if (visit == 0) {
      first = now;
      std::printf("after visit 1: %s\n", describe(first).c_str());
    }
    if ((visit + 1) % 500 == 0 || visit + 1 == visits) {
      std::printf("after visit %ld (%.0f s): %s\n", visit + 1, secondsSince(start),
                  describe(now).c_str());
      std::fflush(stdout);
    }
  }
  const Usage last = usageOf(session.pid());
  const double elapsed = secondsSince(start);
  session.type("Q");
  expectFarewell(session);
  std::printf("visits: %ld in %.0f s (%.3f s each), %llu bytes drawn\n", visits, elapsed,
              elapsed / static_cast<double>(visits), session.outputBytes());
  std::printf("first: %s\nlast:  %s\npeak:  %s\n", describe(first).c_str(), describe(last).c_str(),
              describe(peak).c_str());
  // Memory may settle a little as the allocator finds its level; it must not grow with the visits.
  const bool held = last.descriptors == first.descriptors && last.threads == first.threads &&
                    last.rssKb - first.rssKb <= 512;
  std::printf("visits: %s\n", held ? "held" : "FAILED: resources grew");
  return held;
}

// ---- (b) flood

// Reads what the program draws until it has drawn nothing for `quiet`.
void settleQuiet(Session& session, Clock::duration quiet) {
  for (auto drawn = session.outputBytes() + 1; drawn != session.outputBytes();) {
    drawn = session.outputBytes();
    session.settle(quiet);
  }
}

// Waits until the program has read `total` bytes from the terminal since
// `base`, keeping the peak of its resources meanwhile.
bool waitConsumed(Session& session, long base, long total, Clock::duration timeout, Usage& peak) {
  const auto deadline = Clock::now() + timeout;
  while (session.bytesTaken() - base < total) {
    if (Clock::now() >= deadline) return false;
    session.settle(50ms);
    updatePeak(peak, usageOf(session.pid()));
  }
  return true;
}

bool runFlood(long size, long seed) {
  std::printf("== flood: %ld random bytes, all but Q and q, seed %ld\n", size, seed);
  std::mt19937_64 random(static_cast<std::uint64_t>(seed));
  std::uniform_int_distribution<int> byte(0, 253);
  std::string flood(static_cast<std::size_t>(size), '\0');
  for (char& c : flood) {
    int value = byte(random);
    if (value >= 'Q') ++value;
    if (value >= 'q') ++value;
    c = static_cast<char>(value);
  }

  const ModelRun model =
      runModel({"c", "x"});  // the first menu, the 70 MHz page, the menu after it
  Session session;
  expectScreen(session, model.waits[0], "first menu");
  const Usage before = usageOf(session.pid());
  Usage peak = before;
  const long readBefore = session.bytesTaken();
  std::printf("before: %s\n", describe(before).c_str());
  const auto start = Clock::now();
  constexpr std::size_t kChunk = 4096;
  for (std::size_t at = 0; at < flood.size(); at += kChunk) {
    session.type(std::string_view(flood).substr(at, kChunk));
    const Usage now = usageOf(session.pid());
    updatePeak(peak, now);
    if ((at + kChunk) % (64 * 1024) == 0) {
      std::printf("typed %zu KiB, %ld bytes read (%.0f s): %s\n", (at + kChunk) / 1024,
                  session.bytesTaken() - readBefore, secondsSince(start), describe(now).c_str());
      std::fflush(stdout);
    }
  }
  if (!waitConsumed(session, readBefore, size, 600s, peak))
    throw Failure("the program did not read the whole flood");
  std::printf("flood taken in %.0f s\n", secondsSince(start));
  // The keyboard reads bytes ahead of the keys it answers, so the last keys
  // of the flood are still being answered once every byte is read: wait
  // until the program has drawn nothing for longer than a menu pass.
  settleQuiet(session, 1500ms);

  // Back to the menu: a key that is no menu choice turns pages until the plan ends.
  for (int tries = 0; !showsMenu(session.screen()); ++tries) {
    if (tries == 12) throw Failure("no menu after the flood");
    const long read = session.bytesTaken();
    session.type("x");
    if (!waitConsumed(session, read, 1, 5s, peak))
      throw Failure("the program does not answer after the flood");
    session.settle(300ms);
  }
  settleQuiet(session, 1500ms);
  // The next keys are answered exactly.
  session.type("c");
  expectScreen(session, model.waits[1], "70 MHz page after the flood");
  session.type("x");
  expectScreen(session, model.waits[2], "menu after the 70 MHz page after the flood");
  const Usage after = usageOf(session.pid());
  session.type("Q");
  expectFarewell(session);
  std::printf("before: %s\npeak:   %s\nafter:  %s\n", describe(before).c_str(),
              describe(peak).c_str(), describe(after).c_str());
  const bool held = after.descriptors == before.descriptors && after.threads == before.threads &&
                    peak.rssKb - before.rssKb <= 1024;
  std::printf("flood: %s\n", held ? "held" : "FAILED: resources grew");
  return held;
}

// ---- (c) type-ahead

// Where the program is, on the plan letters alone: the menu (plan -1), or a plan's page.
struct Position {
  int plan = -1;
  int page = 0;
  long menuPasses = 0;  // returns to the menu, each with its tone
  bool operator==(const Position&) const = default;
};

Position positionAfter(const std::vector<int>& letters, const std::vector<Plan>& all) {
  Position at;
  for (const int letter : letters) {
    if (at.plan < 0) {
      at = {letter, 1, at.menuPasses};
    } else if (at.page < all[static_cast<std::size_t>(at.plan)].pages) {
      ++at.page;
    } else {
      at = {-1, 0, at.menuPasses + 1};
    }
  }
  return at;
}

// How many single slips (a key lost, a key taken twice, two neighbours
// swapped) would change the end position or the count of menu passes.
struct Coverage {
  long slips = 0;
  long seen = 0;
};

Coverage coverageOf(const std::vector<int>& letters, const std::vector<Plan>& all) {
  const Position expected = positionAfter(letters, all);
  Coverage coverage;
  auto tryOne = [&](const std::vector<int>& slipped) {
    ++coverage.slips;
    if (!(positionAfter(slipped, all) == expected)) ++coverage.seen;
  };
  for (std::size_t i = 0; i < letters.size(); ++i) {
    std::vector<int> slipped = letters;
    slipped.erase(slipped.begin() + static_cast<std::ptrdiff_t>(i));
    tryOne(slipped);
    slipped = letters;
    slipped.insert(slipped.begin() + static_cast<std::ptrdiff_t>(i), letters[i]);
    tryOne(slipped);
    if (i + 1 < letters.size() && letters[i] != letters[i + 1]) {
      slipped = letters;
      std::swap(slipped[i], slipped[i + 1]);
      tryOne(slipped);
    }
  }
  return coverage;
}

bool runTypeAhead(long visits) {
  std::printf("== type-ahead: %ld visits' keys typed at once\n", visits);
  const std::vector<Plan> all = plans();
  // Plan letters chosen at random, and every page turned by C or c: so every
  // key means something wherever the program is, and a key lost, doubled or
  // swapped sends it elsewhere (checked below). The keys end inside HF.
  std::mt19937 random(4711);
  std::vector<int> letters;
  std::string typed;
  std::vector<std::string> keys;
  const int kSeventy = 2;
  auto add = [&](int plan, bool upper) {
    const char key = upper ? all[static_cast<std::size_t>(plan)].upper
                           : all[static_cast<std::size_t>(plan)].lower;
    letters.push_back(plan);
    typed += key;
    keys.emplace_back(1, key);
  };
  for (long visit = 0; visit < visits; ++visit) {
    const int plan = std::uniform_int_distribution<int>(0, 5)(random);
    add(plan, (visit % 2) == 1);
    for (int page = 0; page < all[static_cast<std::size_t>(plan)].pages; ++page)
      add(kSeventy, page % 2 == 0);
  }
  add(0, false);
  const int lastPages = std::uniform_int_distribution<int>(0, 9)(random);
  for (int page = 0; page < lastPages; ++page) add(kSeventy, false);

  const Position expected = positionAfter(letters, all);
  const Coverage coverage = coverageOf(letters, all);
  std::printf(
      "%zu keys; they end on HF page %d after %ld menu passes; %ld of %ld single slips would "
      "show\n",
      keys.size(), expected.page, expected.menuPasses, coverage.seen, coverage.slips);
  const ModelRun model = runModel(keys, true);
  const auto expectedTime = std::chrono::duration_cast<std::chrono::milliseconds>(
      tickOffset(static_cast<std::uint64_t>(model.ticks)));

  Session session;
  const ModelRun first = runModel({});
  expectScreen(session, first.waits[0], "first menu");
  session.settle(700ms);  // the first menu's tone ends
  const long readBefore = session.bytesTaken();
  const auto start = Clock::now();
  session.type(typed);
  const auto timeout = expectedTime + 10s;
  expectScreen(session, model.waits.back(), "the screen after the keys typed ahead", timeout);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  const long taken = session.bytesTaken() - readBefore;
  // One menu pass more or less is a whole tone, 299 ticks (513 ms), away.
  const bool onTime = std::chrono::abs(took - expectedTime) < 200ms;
  std::printf(
      "the final screen came after %lld ms; the model's menu tones take %lld ms; %ld bytes read of "
      "%zu\n",
      static_cast<long long>(took.count()), static_cast<long long>(expectedTime.count()), taken,
      typed.size());
  session.settle(500ms);
  const bool exact = testing::mismatchOf(session.screen(), model.waits.back(), kColours).empty();
  session.type("Q");  // on a page: it turns the page and is no exit; the menu comes after the
                      // plan's last page
  for (int page = expected.page; page < all[0].pages; ++page) session.type("x");
  expectScreen(session,
               runModel({"a", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x"}).waits.back(),
               "menu after HF");
  session.type("q");
  expectFarewell(session);
  const bool held = onTime && exact && taken == static_cast<long>(typed.size()) &&
                    coverage.seen == coverage.slips;
  std::printf("type-ahead: %s\n", held ? "held" : "FAILED");
  return held;
}

long numberAfter(const std::vector<std::string>& args, std::size_t& i, long fallback) {
  if (i + 1 < args.size() && !args[i + 1].empty() &&
      std::isdigit(static_cast<unsigned char>(args[i + 1][0]))) {
    return std::atol(args[++i].c_str());
  }
  return fallback;
}

}  // namespace
}  // namespace tavrimon::soak

int main(int argc, char** argv) {
  using namespace tavrimon::soak;
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::optional<long> visits;
  std::optional<long> flood;
  std::optional<long> typeAhead;
  long seed = 0x7AB21;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "visits") {
      visits = numberAfter(args, i, 10000);
    } else if (args[i] == "flood") {
      flood = numberAfter(args, i, 1L << 20);
    } else if (args[i] == "typeahead") {
      typeAhead = numberAfter(args, i, 400);
    } else if (args[i] == "seed") {
      seed = numberAfter(args, i, seed);
    } else {
      std::fprintf(stderr, "usage: %s [visits [N]] [flood [BYTES]] [typeahead [VISITS]] [seed N]\n",
                   argv[0]);
      return 2;
    }
  }
  if (!visits && !flood && !typeAhead) {
    visits = 10000;
    flood = 1L << 20;
    typeAhead = 400;
  }
  signal(SIGPIPE, SIG_IGN);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  bool held = true;
  try {
    if (visits) held = runVisits(*visits) && held;
    if (flood) held = runFlood(*flood, seed) && held;
    if (typeAhead) held = runTypeAhead(*typeAhead) && held;
  } catch (const Failure& failure) {
    std::printf("FAILED: %s\n", failure.what());
    held = false;
  }
  std::printf("soak: %s\n", held ? "held" : "FAILED");
  return held ? 0 : 1;
}
