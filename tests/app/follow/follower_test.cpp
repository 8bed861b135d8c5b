/*
 * Drives the follower's whole loop against a fake rigctld and a recording output, with no sockets
 * and no real waiting. Requests go out through the fake link, scripted answers come back, and the
 * resulting lines, messages and cues are compared. Simulated time moves only when a receive finds
 * nothing pending or when the follower waits. The output reads that same clock to decide when to
 * ask for the end, so a run finishes only if the clock advances or the output refuses a line.
 */
#include "app/follow/follower.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavrimon {
namespace {

using namespace std::chrono_literals;
using Clock = RigLink::Clock;

// A server in simulated time: `accepts(n)` says whether the n-th connect
// (from 0) succeeds, `answer(n)` gives the bytes for the n-th request, or
// none for a server that stays silent.
class FakeLink final : public RigLink {
 public:
  std::function<bool(int)> accepts = [](int) { return true; };
  // Has no default, unlike accepts: a test must set it before the first request, or the call
  // throws std::bad_function_call.
  std::function<std::optional<std::string>(int)> answer;

  Clock::time_point now() const override { return now_; }
  Result connect(Clock::time_point) override {
    // Recorded before the outcome is known, so refused attempts count too.
    connectTimes.push_back(now_ - start_);
    const bool accepted = accepts(connects_++);
    connected = accepted;
    return accepted ? Result{} : Result{Outcome::Failed, "Connection refused"};
  }
  Result send(std::string_view request) override {
    EXPECT_TRUE(connected);
    requests.emplace_back(request);
    pending_ = answer(requestCount_++);
    return {};
  }
  Result receive(std::string& bytes, Clock::time_point until) override {
    // Silence costs the whole time up to the deadline, while a pending answer arrives at no
    // simulated cost. Taking the maximum keeps the clock from running backwards when the deadline
    // has already passed.
    if (!pending_) {
      now_ = std::max(now_, until);
      return {Outcome::TimedOut, {}};
    }
    bytes += *pending_;
    pending_.reset();
    return {};
  }
  void disconnect() override { connected = false; }
  Outcome waitUntil(Clock::time_point until) override {
    now_ = std::max(now_, until);
    return Outcome::Done;
  }
  std::chrono::nanoseconds elapsed() const { return now_ - start_; }

  bool connected = false;
  std::vector<std::string> requests;
  std::vector<std::chrono::nanoseconds> connectTimes;

 private:
  // Must stay declared before now_, which is initialised from it; members are initialised in
  // declaration order.
  Clock::time_point start_ = Clock::time_point{} + 1h;
  Clock::time_point now_ = start_;
  int connects_ = 0;
  int requestCount_ = 0;
  std::optional<std::string> pending_;
};

// Collects what the follower says; asks it to end once `runFor` has passed.
class RecordingOutput final : public FollowerOutput {
 public:
  RecordingOutput(const FakeLink& link, std::chrono::nanoseconds runFor)
      : link_(link), runFor_(runFor) {}
  bool line(const std::string& text) override {
    lines.push_back(text);
    // The refused line is still recorded: with linesTaken at 2, the third call stores its text and
    // then returns false, leaving three lines.
    return lines.size() <= linesTaken;
  }
  void message(const std::string& text) override { messages.push_back(text); }
  void cue(FollowCue cue) override { cues.push_back(cue); }
  int endingSignal(bool) override { return link_.elapsed() >= runFor_ ? SIGTERM : 0; }

  std::vector<std::string> lines;
  std::vector<std::string> messages;
  std::vector<FollowCue> cues;
  std::size_t linesTaken = 1000;

 private:
  // Held by reference, so the link has to outlive this output.
  const FakeLink& link_;
  std::chrono::nanoseconds runFor_;
};

std::string reply(std::uint64_t hz) {
  return "get_freq:\nFrequency: " + std::to_string(hz) + "\nRPRT 0\n";
}

FollowerSettings settings() {
  return {"127.0.0.1:4532", false, OutputCharset::Utf8};
}

TEST(FollowerTest, AsksWithTheExtendedFormTwiceASecondAndSaysEachChangeOnce) {
  FakeLink link;
  const std::vector<std::uint64_t> tuned = {14'074'000, 14'075'000, 14'075'000, 14'101'000,
                                            14'500'000, 14'600'000, 14'074'000};
  // The index is clamped, so after the seventh request the last frequency is repeated until the
  // run ends.
  link.answer = [&](int n) {
    return reply(tuned[std::min<std::size_t>(static_cast<std::size_t>(n), tuned.size() - 1)]);
  };
  RecordingOutput output(link, 10s);
  Follower follower(link, output, settings());
  EXPECT_EQ(follower.run(), SIGTERM);
  // 10 s at two requests a second.
  EXPECT_GE(link.requests.size(), 20u);
  EXPECT_LE(link.requests.size(), 21u);
  for (const std::string& request : link.requests) EXPECT_EQ(request, "+f\n");
  // Seven readings make four lines: 14075 kHz shares a segment with 14074, the repeat changes
  // nothing, and 14.6 MHz is as far outside the plans as 14.5. The first line brings no cue, hence
  // only three cues.
  ASSERT_EQ(output.lines.size(), 4u);
  EXPECT_TRUE(output.lines[0].starts_with("14074 kHz; plan: ")) << output.lines[0];
  EXPECT_TRUE(output.lines[1].starts_with("14101 kHz; plan: ")) << output.lines[1];
  EXPECT_EQ(output.lines[2], "14.5 MHz outside every band of the plans\n");
  EXPECT_TRUE(output.lines[3].starts_with("14074 kHz; plan: ")) << output.lines[3];
  EXPECT_EQ(output.cues, (std::vector<FollowCue>{FollowCue::NewSegment, FollowCue::LeftPlans,
                                                 FollowCue::NewSegment}));
  EXPECT_TRUE(output.messages.empty());
}

TEST(FollowerTest, AServerThatRefusesIsSaidOnceRetriedWithGrowingWaitsAndWelcomedBack) {
  FakeLink link;
  // Attempts 0 to 6 are refused and the eighth is accepted.
  link.accepts = [](int n) { return n >= 7; };
  link.answer = [](int) { return reply(14'074'000); };
  RecordingOutput output(link, 30s);
  Follower follower(link, output, settings());
  follower.run();
  ASSERT_GE(link.connectTimes.size(), 8u);
  std::vector<std::chrono::nanoseconds> waits;
  // Eight attempts have seven gaps between them. These add up to 17.75 s, which leaves over 12 s
  // of the 30 s run to show that the connection is then kept.
  for (std::size_t i = 1; i < 8; ++i)
    waits.push_back(link.connectTimes[i] - link.connectTimes[i - 1]);
  EXPECT_EQ(waits, (std::vector<std::chrono::nanoseconds>{250ms, 500ms, 1000ms, 2000ms, 4000ms,
                                                          5000ms, 5000ms}));
  EXPECT_EQ(link.connectTimes.size(), 8u);  // connected once, then stayed
  EXPECT_EQ(output.messages,
            (std::vector<std::string>{
                "cannot reach rigctld at 127.0.0.1:4532 (Connection refused); trying again",
                "rigctld at 127.0.0.1:4532 answers again; following"}));
  EXPECT_EQ(output.lines.size(), 1u);
}

TEST(FollowerTest, ASilentServerIsSaidOnceAndTriedAtMostEveryFiveSeconds) {
  FakeLink link;
  // Connecting still succeeds here; only the replies are missing. The later gaps therefore also
  // show that a successful connect alone does not bring the waits back to their shortest.
  link.answer = [](int) { return std::nullopt; };
  RecordingOutput output(link, 120s);
  Follower follower(link, output, settings());
  follower.run();
  EXPECT_EQ(output.messages,
            (std::vector<std::string>{"rigctld at 127.0.0.1:4532 stopped answering (no reply "
                                      "within 1 s); trying again"}));
  // Each try is a second's deadline and a wait of up to 5 s: no busy retrying.
  EXPECT_LE(link.connectTimes.size(), 30u);
  // The first five gaps are skipped because their waits are still growing. The fifth is 1 s of
  // deadline plus a 4 s wait; from the sixth on it is 1 s plus 5 s, giving the 6 s checked here.
  for (std::size_t i = 6; i < link.connectTimes.size(); ++i) {
    EXPECT_GE(link.connectTimes[i] - link.connectTimes[i - 1], 6s);
  }
}

TEST(FollowerTest, BadRepliesAreSaidOnceEachAndSkipped) {
  FakeLink link;
  // Repeats are suppressed by kind of fault, not by text: "junk" stays unmentioned after "lots",
  // even with an overlong line in between. The good frequency at the end shows that reading goes
  // on.
  const std::vector<std::string> replies = {
      "get_freq:\nRPRT -11\n",     "get_freq:\nRPRT -11\n",
      "Frequency: lots\nRPRT 0\n", "Frequency: " + std::string(5000, '9') + "\nRPRT 0\n",
      "Frequency: junk\nRPRT 0\n", reply(70'200'000)};
  link.answer = [&](int n) {
    return replies[std::min<std::size_t>(static_cast<std::size_t>(n), replies.size() - 1)];
  };
  RecordingOutput output(link, 5s);
  Follower follower(link, output, settings());
  follower.run();
  EXPECT_EQ(output.messages,
            (std::vector<std::string>{
                "rigctld at 127.0.0.1:4532 answered with an error (RPRT -11); skipped",
                "rigctld at 127.0.0.1:4532 sent no frequency (\"lots\"); skipped",
                "rigctld at 127.0.0.1:4532 sent a line of over 256 bytes; skipped"}));
  ASSERT_EQ(output.lines.size(), 1u);
  EXPECT_TRUE(output.lines[0].starts_with("70.2 MHz; plan: ")) << output.lines[0];
  EXPECT_EQ(link.connectTimes.size(), 1u);  // bad replies do not drop the connection
}

TEST(FollowerTest, EndsWithStatusZeroWhenItsOutputCloses) {
  FakeLink link;
  // Alternating between two bands makes every reading a change, so each one produces a line.
  link.answer = [](int n) { return reply(n % 2 == 0 ? 14'074'000 : 145'500'000); };
  RecordingOutput output(link, 60s);
  output.linesTaken = 2;
  Follower follower(link, output, settings());
  EXPECT_EQ(follower.run(), 0);
  EXPECT_EQ(output.lines.size(), 3u);
  // Ending long before the 60 s of the output's own limit shows that the refused line stopped the
  // run, not the signal.
  EXPECT_LT(link.elapsed(), 5s);
}

TEST(FollowerTest, JsonGivesOneObjectALine) {
  FakeLink link;
  link.answer = [](int) { return reply(14'500'000); };
  RecordingOutput output(link, 2s);
  Follower follower(link, output, {"127.0.0.1:4532", true, OutputCharset::Utf8});
  follower.run();
  ASSERT_EQ(output.lines.size(), 1u);
  EXPECT_EQ(output.lines[0], "{\"hz\":14500000,\"in_plan\":false,\"plans\":[]}\n");
}

// Plans that change under the follower, as an edited plan file does: the
// first `asked` lookups see one plan, the later ones another, said once.
class ChangingPlans final : public PlanSource {
 public:
  std::span<const plans::Plan> plansNow(std::vector<std::string>& messages) override {
    // The counter is raised before both tests, so lookups one to three see the old plan, and the
    // fourth brings the message together with the new one. The spans point at members, so this
    // object must outlive their use.
    if (++asked_ == 4) messages.emplace_back("plan.toml: read again; following on with it");
    return asked_ < 4 ? std::span<const plans::Plan>(&before_, 1)
                      : std::span<const plans::Plan>(&after_, 1);
  }

 private:
  static plans::Plan plan(std::string title) {
    plans::Plan made;
    made.id = "plan";
    made.title = std::move(title);
    made.origin = {"plan.toml", "tavrimon"};
    // The band runs from 7.0 to 7.2 MHz, so the test's 7.1 MHz lies inside it in both plans.
    made.bands.push_back({"40 m", 7'000'000, 7'200'000, {}, {}, {}});
    return made;
  }
  plans::Plan before_ = plan("Before");
  plans::Plan after_ = plan("After");
  int asked_ = 0;
};

TEST(FollowerTest, AnswersFromItsPlanSourceAndSaysWhatChangedInIt) {
  FakeLink link;
  link.answer = [](int) { return reply(7'100'000); };
  RecordingOutput output(link, 3s);
  ChangingPlans plans;
  FollowerSettings withPlans = settings();
  // Only a pointer is handed over; the plans are declared before the follower and so are destroyed
  // after it.
  withPlans.plans = &plans;
  Follower follower(link, output, withPlans);
  follower.run();
  // The frequency never moves, so the second line can only come from the changed plan.
  ASSERT_EQ(output.lines.size(), 2u);
  EXPECT_TRUE(output.lines[0].starts_with("7100 kHz; plan: Before; band: 40 m")) << output.lines[0];
  EXPECT_TRUE(output.lines[1].starts_with("7100 kHz; plan: After; band: 40 m")) << output.lines[1];
  EXPECT_EQ(output.messages,
            std::vector<std::string>{"plan.toml: read again; following on with it"});
}

}  // namespace
}  // namespace tavrimon
