#include "app/follow/rig_session.h"

#include <gtest/gtest.h>

#include "app/follow/follow_lines.h"
#include "app/follow/rig_fault_text.h"

#include <algorithm>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

namespace tavrimon {
namespace {

using namespace std::chrono_literals;
using Clock = RigLink::Clock;

// What a fake server does after a request: sends `bytes`, `chunk` of them a
// receive, then does `then`.
struct Answer {
  enum class Then { StaySilent, Close, Fail };
  std::string bytes;
  std::size_t chunk = 4096;
  Then then = Then::StaySilent;
};

bool isFrequencyRequest(const std::string& request) {
  return request.starts_with("+f") || request == "f\n";
}
bool isModeRequest(const std::string& request) {
  return request.starts_with("+m") || request == "m\n";
}

// A server in simulated time: `accepts(n)` says whether the n-th connect
// (from 0) succeeds; `answer(n, k)` gives what follows the n-th frequency
// request, the k-th on its connection (both from 0). "\chk_vfo" is answered
// with `vfoAnswer`, a mode request with `modeAnswer` (by whether it is
// extended). A server with a `flood` sends it over and over on every
// connection (up to 8 MiB, so that a session that reads it all still ends).
class FakeLink final : public RigLink {
 public:
  static constexpr std::size_t kFloodLimit = 8u << 20;

  std::function<bool(int)> accepts = [](int) { return true; };
  std::function<Answer(int, int)> answer;
  std::string vfoAnswer = "0\n";
  std::function<std::string(bool extended)> modeAnswer = [](bool extended) {
    return extended ? std::string("get_mode:\nMode: USB\nPassband: 2400\nRPRT 0\n")
                    : std::string("USB\n2400\n");
  };
  std::string flood;
  // When set, answers every frequency request by its text (a server of
  // another kind); `answer` is not asked.
  std::function<std::string(const std::string&)> byRequest;
  std::string infoAnswer = "RPRT 1\n";

  Clock::time_point now() const override { return now_; }
  Result connect() override {
    connectTimes.push_back(elapsed());
    open = accepts(connects_++);
    pending_ = {};
    onConnection_ = 0;
    bytesThisConnection.push_back(0);
    return open ? Result{} : Result{Outcome::Failed, "Connection refused"};
  }
  Result connected() override { return {}; }
  Result send(std::string_view request) override {
    EXPECT_TRUE(open);
    requests.emplace_back(request);
    requestTimes.push_back(elapsed());
    if (request == "\\chk_vfo\n") {
      pending_.bytes += vfoAnswer;
    } else if (request == "_\n") {
      pending_.bytes += infoAnswer;
    } else if (byRequest && isFrequencyRequest(requests.back())) {
      pending_.bytes += byRequest(requests.back());
    } else if (isModeRequest(requests.back())) {
      pending_.bytes += modeAnswer(request.starts_with("+"));
    } else {
      const Answer next = answer(getFreqCount_++, onConnection_++);
      pending_.bytes += next.bytes;
      pending_.chunk = next.chunk;
      pending_.then = next.then;
    }
    return {};
  }
  Result receive(std::string& bytes) override {
    if (!pending_.bytes.empty()) return hand(bytes, pending_.bytes.substr(0, pending_.chunk));
    if (!flood.empty() && flooded_ < kFloodLimit) {
      std::string piece;
      while (piece.size() < 4096) piece += flood;
      flooded_ += piece.size();
      return hand(bytes, piece);
    }
    switch (pending_.then) {
      case Answer::Then::Close:
        return {Outcome::Closed, {}};
      case Answer::Then::Fail:
        return {Outcome::Failed, "Connection reset by peer"};
      case Answer::Then::StaySilent:
        break;
    }
    return {};
  }
  void disconnect() override { open = false; }
  Wake wait(Clock::time_point until) override {
    const bool ready = !pending_.bytes.empty() || (!flood.empty() && flooded_ < kFloodLimit) ||
                       pending_.then != Answer::Then::StaySilent;
    if (open && ready) return Wake::Socket;
    now_ = std::max(now_, until);
    return Wake::Time;
  }

  Clock::duration elapsed() const { return now_ - start_; }
  std::vector<std::string> getFreqRequests() const {
    std::vector<std::string> found;
    std::copy_if(requests.begin(), requests.end(), std::back_inserter(found), isFrequencyRequest);
    return found;
  }

  bool open = false;
  std::vector<std::string> requests;
  std::vector<Clock::duration> requestTimes;
  std::vector<Clock::duration> connectTimes;
  std::vector<std::size_t> bytesThisConnection;

 private:
  // Each receive takes a little time, as reading a socket does.
  static constexpr Clock::duration kReceiveTime = 50us;

  Result hand(std::string& bytes, const std::string& piece) {
    bytes += piece;
    pending_.bytes.erase(0, std::min(piece.size(), pending_.bytes.size()));
    bytesThisConnection.back() += piece.size();
    now_ += kReceiveTime;
    return {};
  }

  Clock::time_point start_ = Clock::time_point{} + 1h;
  Clock::time_point now_ = start_;
  int connects_ = 0;
  int getFreqCount_ = 0;
  int onConnection_ = 0;
  std::size_t flooded_ = 0;
  Answer pending_;
};

// Collects what --follow's line writer says.
class RecordingOutput final : public FollowOutput {
 public:
  bool line(const std::string& text) override {
    lines.push_back(text);
    return lines.size() <= linesTaken;
  }
  void message(const std::string& text) override { messages.push_back(text); }
  void cue(FollowCue cue) override { cues.push_back(cue); }

  std::vector<std::string> lines;
  std::vector<std::string> messages;
  std::vector<FollowCue> cues;
  std::size_t linesTaken = 1000;
};

// Every event of a session, for the tests of what it tells.
class RecordingEvents final : public RigEvents {
 public:
  void reading(const RigReading& reading) override { readings.push_back(reading); }
  void replyFault(const RigFault& fault) override { faults.push_back(fault); }
  void linkDown(const RigFault& why) override { downs.push_back(why); }
  void linkUp() override { ++ups; }
  void steady() override {}
  void notice(RigNotice notice, const std::string& server) override {
    notices.push_back(notice);
    servers.push_back(server);
  }

  std::vector<RigReading> readings;
  std::vector<RigFault> faults;
  std::vector<RigFault> downs;
  std::vector<RigNotice> notices;
  std::vector<std::string> servers;
  int ups = 0;
};

// Runs a mode's wait loop over the fake link for `runFor`, or until `ended`.
void drive(
    FakeLink& link, RigSession& session, Clock::duration runFor,
    const std::function<bool()>& ended = [] { return false; }) {
  while (link.elapsed() < runFor && !ended()) {
    session.advance();
    if (ended()) break;
    link.wait(session.due());
  }
}

std::string reply(std::uint64_t hz) {
  return "get_freq:\nFrequency: " + std::to_string(hz) + "\nRPRT 0\n";
}

// The n-th of `texts`, the last one again past the end.
std::function<Answer(int, int)> answers(std::vector<std::string> texts) {
  return [texts = std::move(texts)](int n, int) {
    return Answer{texts[std::min<std::size_t>(static_cast<std::size_t>(n), texts.size() - 1)]};
  };
}

FollowSettings settings() {
  return {"127.0.0.1:4532", false, OutputCharset::Utf8};
}

const std::string kFrom = "rigctld at 127.0.0.1:4532 ";

struct FollowRun {
  std::vector<std::string> lines;
  std::vector<std::string> messages;
  std::vector<FollowCue> cues;
};

FollowRun follow(FakeLink& link, Clock::duration runFor, FollowSettings with = settings(),
                 std::size_t linesTaken = 1000) {
  RecordingOutput output;
  output.linesTaken = linesTaken;
  FollowLines lines(output, std::move(with));
  RigSession session(link, lines);
  drive(link, session, runFor, [&lines] { return lines.closed(); });
  return {output.lines, output.messages, output.cues};
}

TEST(RigSessionTest, AsksWithTheExtendedFormTwiceASecondAndSaysEachChangeOnce) {
  FakeLink link;
  link.answer = answers({reply(14'074'000), reply(14'075'000), reply(14'075'000), reply(14'101'000),
                         reply(14'500'000), reply(14'600'000), reply(14'074'000)});
  const FollowRun output = follow(link, 10s);
  // Whether the server wants a VFO is asked once, on connecting.
  EXPECT_EQ(link.requests.front(), "\\chk_vfo\n");
  EXPECT_EQ(std::count(link.requests.begin(), link.requests.end(), "\\chk_vfo\n"), 1);
  for (const std::string& request : link.getFreqRequests()) EXPECT_EQ(request, "+f\n");
  ASSERT_EQ(output.lines.size(), 4u);
  // The plan is named once, before the first line.
  EXPECT_EQ(output.lines[0],
            "IARU REGION 1 HF BAND PLAN, as adopted at the 1996 General Conference\n"
            "14074 kHz; 14 MHz Band; Digimode, CW\n");
  EXPECT_TRUE(output.lines[1].starts_with("14101 kHz; 14 MHz Band; ")) << output.lines[1];
  EXPECT_EQ(output.lines[2], "14.5 MHz outside every band of the plans\n");
  EXPECT_EQ(output.lines[3], "14074 kHz; 14 MHz Band; Digimode, CW\n");
  EXPECT_EQ(output.cues, (std::vector<FollowCue>{FollowCue::NewSegment, FollowCue::LeftPlans,
                                                 FollowCue::NewSegment}));
  EXPECT_TRUE(output.messages.empty());
}

TEST(RigSessionTest, PollsTwiceASecondWhileStillAndTenTimesASecondForAFewSecondsAfterAChange) {
  FakeLink link;
  // The first reading is a change too; the radio moves at the 40th.
  link.answer = [](int n, int) { return Answer{reply(n < 40 ? 14'074'000 : 14'075'000)}; };
  RecordingEvents events;
  RigSession session(link, events);
  drive(link, session, 20s);
  // The gaps between frequency requests, as runs of the same gap; each poll
  // asks the mode after the frequency.
  std::vector<std::pair<Clock::duration, int>> runs;
  std::optional<Clock::duration> last;
  for (std::size_t i = 0; i < link.requests.size(); ++i) {
    if (!isFrequencyRequest(link.requests[i])) continue;
    if (i + 1 < link.requests.size()) {
      EXPECT_TRUE(isModeRequest(link.requests[i + 1])) << i;
    }
    if (last) {
      const Clock::duration gap =
          std::chrono::round<std::chrono::milliseconds>(link.requestTimes[i] - *last);
      if (runs.empty() || runs.back().first != gap) runs.emplace_back(gap, 0);
      ++runs.back().second;
    }
    last = link.requestTimes[i];
  }
  ASSERT_EQ(runs.size(), 4u) << ::testing::PrintToString(runs);
  EXPECT_EQ(runs[0].first, RigSession::kFastPollPeriod);
  EXPECT_EQ(runs[1].first, RigSession::kPollPeriod);
  EXPECT_EQ(runs[2].first, RigSession::kFastPollPeriod);
  EXPECT_EQ(runs[3].first, RigSession::kPollPeriod);
  // Fast for the stretch after each change, a poll more or less.
  for (const std::size_t fast : {0u, 2u}) {
    EXPECT_GE(runs[fast].second * RigSession::kFastPollPeriod, RigSession::kFastStretch - 100ms);
    EXPECT_LE(runs[fast].second * RigSession::kFastPollPeriod, RigSession::kFastStretch + 100ms);
  }
  EXPECT_EQ(events.readings.front(), (RigReading{14'074'000, RigMode{"USB", 2400}}));
}

TEST(RigSessionTest, AServerInVfoModeIsAskedForTheCurrentVfo) {
  FakeLink link;
  link.vfoAnswer = "1\n";
  link.answer = answers({"get_freq: currVFO\nFrequency: 7074000\nRPRT 0\n"});
  const FollowRun run = follow(link, 3s);
  for (const std::string& request : link.getFreqRequests()) EXPECT_EQ(request, "+f currVFO\n");
  ASSERT_EQ(run.lines.size(), 1u);
  EXPECT_NE(run.lines[0].find("\n7074 kHz; "), std::string::npos) << run.lines[0];
  EXPECT_TRUE(run.messages.empty());
}

TEST(RigSessionTest, AServerThatRefusesIsSaidOnceRetriedWithGrowingWaitsAndWelcomedBack) {
  FakeLink link;
  link.accepts = [](int n) { return n >= 7; };
  link.answer = answers({reply(14'074'000)});
  const FollowRun run = follow(link, 40s);
  ASSERT_GE(link.connectTimes.size(), 8u);
  std::vector<Clock::duration> waits;
  for (std::size_t i = 1; i < 8; ++i)
    waits.push_back(link.connectTimes[i] - link.connectTimes[i - 1]);
  EXPECT_EQ(waits,
            (std::vector<Clock::duration>{250ms, 500ms, 1000ms, 2000ms, 4000ms, 5000ms, 5000ms}));
  EXPECT_EQ(link.connectTimes.size(), 8u);  // connected once, then stayed
  // Welcomed back once it has answered for a good stretch.
  EXPECT_EQ(run.messages,
            (std::vector<std::string>{
                "cannot reach rigctld at 127.0.0.1:4532 (connection refused); trying again",
                kFrom + "answers again; following"}));
  EXPECT_EQ(run.lines.size(), 1u);
}

TEST(RigSessionTest, ASilentServerIsSaidOnceAndTriedAtMostEveryFiveSeconds) {
  FakeLink link;
  link.answer = [](int, int) { return Answer{}; };
  const FollowRun run = follow(link, 120s);
  EXPECT_EQ(
      run.messages,
      (std::vector<std::string>{kFrom + "stopped answering (no reply within 1 s); trying again"}));
  // Each try is a second's deadline and a wait of up to 5 s: no busy retrying.
  EXPECT_LE(link.connectTimes.size(), 30u);
  for (std::size_t i = 6; i < link.connectTimes.size(); ++i) {
    EXPECT_GE(link.connectTimes[i] - link.connectTimes[i - 1], 6s);
  }
}

TEST(RigSessionTest, AServerThatAnswersOncePerConnectionIsSaidOnceWithGrowingWaits) {
  FakeLink link;
  link.answer = [](int n, int k) {
    return k == 0 ? Answer{reply(n % 2 == 0 ? 14'074'000 : 7'040'000), 4096, Answer::Then::Fail}
                  : Answer{{}, 4096, Answer::Then::Fail};
  };
  const FollowRun run = follow(link, 60s);
  EXPECT_EQ(run.messages,
            std::vector<std::string>{kFrom + "failed (Connection reset by peer); trying again"});
  // Each connection answers once and is lost; the waits between them keep
  // growing, as it never answers for long.
  ASSERT_GE(link.connectTimes.size(), 7u);
  std::vector<Clock::duration> waits;
  for (std::size_t i = 1; i < 7; ++i)
    waits.push_back(std::chrono::floor<std::chrono::milliseconds>(link.connectTimes[i] -
                                                                  link.connectTimes[i - 1]));
  EXPECT_EQ(waits, (std::vector<Clock::duration>{250ms, 500ms, 1000ms, 2000ms, 4000ms, 5000ms}))
      << ::testing::PrintToString(link.connectTimes);
  // Every answer still gives its line.
  EXPECT_EQ(run.lines.size(), link.connectTimes.size());
}

TEST(RigSessionTest, AServerThatClosesALinkSoonAfterItOpenedIsLeftAloneForTheLongestWait) {
  // A server that takes one client at a time, as gqrx up to 2.17.6 does,
  // handing the link to the other client that keeps reconnecting.
  FakeLink link;
  link.answer = [](int, int k) {
    return k == 0 ? Answer{reply(14'074'000), 4096, Answer::Then::Close}
                  : Answer{{}, 4096, Answer::Then::Close};
  };
  const FollowRun run = follow(link, 60s);
  EXPECT_EQ(run.messages, (std::vector<std::string>{
                              kFrom + "closed the connection; trying again",
                              kFrom + "closed the connection soon after it was opened: another "
                                      "client may hold it; trying again"}));
  // Tried again soon the first time, as a server that went away; then only
  // after the longest wait, each time.
  ASSERT_GE(link.connectTimes.size(), 3u);
  EXPECT_LT(link.connectTimes[1] - link.connectTimes[0], 1s);
  for (std::size_t i = 2; i < link.connectTimes.size(); ++i)
    EXPECT_GE(link.connectTimes[i] - link.connectTimes[i - 1], RetrySchedule::kLongestWait);
  EXPECT_LE(link.connectTimes.size(), 13u);
}

TEST(RigSessionTest, AfterAGoodStretchTheWaitsStartAgainAndAFaultIsSaidAgain) {
  FakeLink link;
  // The first two connections answer for 8 s (the first poll ten times a
  // second for its first 3 s, as the first reading is a change), then close.
  int connection = -1;
  link.answer = [&connection](int, int k) {
    if (k == 0) ++connection;
    const bool closes = connection < 2 && k == (connection == 0 ? 40 : 16);
    return Answer{reply(14'074'000), 4096, closes ? Answer::Then::Close : Answer::Then::StaySilent};
  };
  const FollowRun run = follow(link, 40s);
  const std::string closed = kFrom + "closed the connection; trying again";
  const std::string back = kFrom + "answers again; following";
  EXPECT_EQ(run.messages, (std::vector<std::string>{closed, back, closed, back}));
  ASSERT_EQ(link.connectTimes.size(), 3u);
  // Each time the first wait again.
  EXPECT_EQ(
      std::chrono::floor<std::chrono::milliseconds>(link.connectTimes[2] - link.connectTimes[1]),
      std::chrono::floor<std::chrono::milliseconds>(link.connectTimes[1] - link.connectTimes[0]));
}

TEST(RigSessionTest, AFloodOfUnaskedDataIsDroppedAtABoundedCostSaidOnceAndRetried) {
  // Lines that look like replies, lines of noise, and bytes without a line feed.
  for (const std::string& flood : {reply(14'074'000), std::string("noise\n"), std::string("x")}) {
    SCOPED_TRACE(flood);
    FakeLink link;
    link.flood = flood;
    link.answer = answers({reply(14'074'000)});
    const FollowRun run = follow(link, 30s);
    EXPECT_EQ(run.messages,
              (std::vector<std::string>{kFrom + "sent data it was not asked for; trying again"}));
    // Each connection is given up after a few reads, well within a request's deadline...
    ASSERT_GE(link.connectTimes.size(), 4u);
    constexpr std::size_t kFewReads = 4 * 4096;
    for (const std::size_t bytes : link.bytesThisConnection) EXPECT_LE(bytes, kFewReads);
    // ...and tried again after growing waits.
    EXPECT_GE(link.connectTimes[3] - link.connectTimes[2], 1000ms);
    EXPECT_LE(link.connectTimes.size(), 12u);
  }
}

TEST(RigSessionTest, BytesAfterTheReplyAreUnaskedData) {
  for (const std::string& extra : {reply(7'040'000), std::string("RPRT -1\n"), std::string("0")}) {
    SCOPED_TRACE(extra);
    FakeLink link;
    link.answer = [extra](int n, int) {
      return Answer{n == 0 ? reply(14'074'000) + extra : reply(14'074'000)};
    };
    const FollowRun run = follow(link, 3s);
    EXPECT_EQ(run.messages,
              (std::vector<std::string>{kFrom + "sent data it was not asked for; trying again"}));
    EXPECT_EQ(link.connectTimes.size(), 2u);
    ASSERT_EQ(run.lines.size(), 1u);  // the reply asked for was taken; what followed it was not
    EXPECT_NE(run.lines[0].find("\n14074 kHz; "), std::string::npos) << run.lines[0];
  }
}

TEST(RigSessionTest, TheReplyLimitHoldsWhateverTheReadSizes) {
  // A reply of 5 KiB, its RPRT line within the same read.
  std::string records;
  while (records.size() < 5 * 1024) records += "VFO: VFOA\n";
  for (const std::size_t chunk : {std::size_t{8192}, std::size_t{512}}) {
    SCOPED_TRACE(chunk);
    FakeLink link;
    link.answer = [&](int, int) {
      return Answer{"get_freq:\n" + records + "Frequency: 14074000\nRPRT 0\n", chunk};
    };
    const FollowRun run = follow(link, 1s);
    EXPECT_EQ(run.messages,
              (std::vector<std::string>{kFrom + "sent data it was not asked for; trying again"}));
    EXPECT_TRUE(run.lines.empty());
  }
}

TEST(RigSessionTest, BadRepliesAreSaidOnceEachQuotedAsTheyCameAndSkipped) {
  FakeLink link;
  link.answer =
      answers({"get_freq:\nRPRT -11\n", "get_freq:\nRPRT -11\n", "Frequency: lots\nRPRT 0\n",
               "Frequency: " + std::string(1000, '9') + "\nRPRT 0\n", "Frequency: junk\nRPRT 0\n",
               "get_freq:\nRPRT 0\n", "RPRT abc\n", "Frequency: \x1b]0;x\a\xff\nRPRT 0\n",
               "Frequency: 0\nRPRT 0\n", "Frequency: 3000000000001\nRPRT 0\n", reply(70'200'000)});
  const FollowRun run = follow(link, 8s);
  EXPECT_EQ(run.messages,
            (std::vector<std::string>{
                kFrom + "answered with an error (RPRT -11); skipped",
                kFrom + "sent no frequency (\"lots\"); skipped",
                kFrom + "sent a line of over 256 bytes; skipped",
                kFrom + "sent a reply without a frequency (\"get_freq:\\nRPRT 0\"); skipped",
                kFrom + "sent no reply code (\"RPRT abc\"); skipped",
                kFrom + "sent a frequency out of range (\"0\"); skipped"}));
  ASSERT_EQ(run.lines.size(), 1u);
  EXPECT_NE(run.lines[0].find("\n70.2 MHz; "), std::string::npos) << run.lines[0];
  EXPECT_EQ(link.connectTimes.size(), 1u);  // bad replies do not drop the connection
}

TEST(RigSessionTest, QuotedRepliesAndTheAddressCarryNoControlBytes) {
  FakeLink link;
  link.answer = answers({"Frequency: \x1b]0;x\a\xff\nRPRT 0\n"});
  const FollowRun run = follow(link, 2s, {"\x1b[2Jhost:4532", false, OutputCharset::Utf8});
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_EQ(run.messages[0],
            "rigctld at \\x1B[2Jhost:4532 sent no frequency (\"\\x1B]0;x\\x07\\xFF\"); skipped");
}

TEST(RigSessionTest, APlainReplyWithoutItsRprtLineSaysTheServerGivesNoExtendedReplies) {
  FakeLink link;
  link.answer = answers({"14074000\n"});
  const FollowRun run = follow(link, 3s);
  EXPECT_EQ(
      run.messages,
      (std::vector<std::string>{kFrom + "sent \"14074000\" and no RPRT line within 1 s: it does "
                                        "not seem to give extended replies; trying again"}));
  EXPECT_TRUE(run.lines.empty());
}

TEST(RigSessionTest, RepliesSplitAtEveryByteGiveWhatWholeOnesGive) {
  const std::vector<std::string> texts = {reply(14'074'000), "get_freq:\nRPRT -11\n",
                                          "get_freq: VFOA\r\nFrequency: 7074000\r\nRPRT 0\r\n",
                                          "Frequency: lots\nRPRT 0\n", reply(145'500'000)};
  std::vector<FollowRun> runs;
  for (const std::size_t chunk : {std::size_t{4096}, std::size_t{1}}) {
    FakeLink link;
    link.answer = [&texts, chunk](int n, int) {
      return Answer{texts[std::min<std::size_t>(static_cast<std::size_t>(n), texts.size() - 1)],
                    chunk};
    };
    runs.push_back(follow(link, 4s));
    EXPECT_EQ(link.connectTimes.size(), 1u) << chunk;
  }
  EXPECT_EQ(runs[1].lines, runs[0].lines);
  EXPECT_EQ(runs[1].messages, runs[0].messages);
  EXPECT_EQ(runs[0].lines.size(), 3u);
  EXPECT_EQ(runs[0].messages.size(), 2u);
}

TEST(RigSessionTest, AConnectionLostInMidReplyIsSaidAndItsHalfReplyForgotten) {
  struct Case {
    Answer::Then then;
    std::size_t chunk;
    std::string message;
  };
  for (const Case& c : {Case{Answer::Then::Close, 4096, "closed the connection"},
                        Case{Answer::Then::Close, 1, "closed the connection"},
                        Case{Answer::Then::Fail, 4096, "failed (Connection reset by peer)"},
                        Case{Answer::Then::Fail, 1, "failed (Connection reset by peer)"}}) {
    SCOPED_TRACE(c.message + " " + std::to_string(c.chunk));
    FakeLink link;
    link.answer = [&c](int n, int) {
      // The next connection's reply would complete the half one into 14074000 Hz.
      return n == 0 ? Answer{"get_freq:\nFrequency: 1407", c.chunk, c.then}
                    : Answer{"4000\nFrequency: 7074000\nRPRT 0\n", c.chunk};
    };
    const FollowRun run = follow(link, 3s);
    EXPECT_EQ(run.messages, (std::vector<std::string>{kFrom + c.message + "; trying again"}));
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_NE(run.lines[0].find("\n7074 kHz; "), std::string::npos) << run.lines[0];
    EXPECT_EQ(link.connectTimes.size(), 2u);
  }
}

TEST(RigSessionTest, TheLineWriterClosesWhenALineCannotBeWritten) {
  FakeLink link;
  link.answer = [](int n, int) { return Answer{reply(n % 2 == 0 ? 14'074'000 : 145'500'000)}; };
  const FollowRun run = follow(link, 60s, settings(), 2);
  EXPECT_EQ(run.lines.size(), 3u);
  EXPECT_LT(link.elapsed(), 5s);
}

// gqrx's remote control: no extended replies in any version, errors as
// "RPRT 1", one line answered per read in 2.15.
std::string gqrxAnswer(const std::string& request) {
  return request == "f\n" ? "14074000\n" : "RPRT 1\n";
}
// SDR++'s rigctl server: "+f" taken as "+" (unknown) and "f".
std::string sdrppAnswer(const std::string& request) {
  return request == "f\n" ? "7074000\n" : "RPRT 1\n7074000\n";
}

TEST(RigSessionTest, ServersWithoutExtendedRepliesAreAskedInThePlainFormOnceTheyAnswerSo) {
  struct Case {
    const char* name;
    std::string vfoAnswer;
    std::function<std::string(const std::string&)> answer;
    std::string infoAnswer;
    std::string modeAnswer;
    RigReading reading;
    std::vector<RigNotice> notices;
    std::string server;
  };
  const std::vector<Case> cases = {
      {"gqrx 2.15",
       "RPRT 1\n",
       gqrxAnswer,
       "Gqrx 2.15.9\n",
       "USB\n2800\n",
       RigReading{14'074'000, RigMode{"USB", 2800}},
       {RigNotice::PlainReplies},
       "Gqrx 2.15.9"},
      {"gqrx 2.17",
       "0\n",
       gqrxAnswer,
       "Gqrx 2.17.7\n",
       "FM\n10000\n",
       RigReading{14'074'000, RigMode{"FM", 10000}},
       {RigNotice::PlainReplies},
       "Gqrx 2.17.7"},
      {"SDR++",
       "CHKVFO 0\n",
       sdrppAnswer,
       "RPRT 1\n",
       "RAW\n0\n",
       RigReading{7'074'000, std::nullopt},
       {RigNotice::PlainReplies, RigNotice::NoModes},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeLink link;
    link.vfoAnswer = c.vfoAnswer;
    link.byRequest = c.answer;
    link.infoAnswer = c.infoAnswer;
    link.modeAnswer = [&c](bool extended) { return extended ? "RPRT 1\n" : c.modeAnswer; };
    RecordingEvents events;
    RigSession session(link, events);
    drive(link, session, 3s);
    EXPECT_TRUE(events.faults.empty()) << events.faults.size();
    EXPECT_TRUE(events.downs.empty()) << events.downs.size();
    ASSERT_FALSE(events.readings.empty());
    EXPECT_EQ(events.readings.back(), c.reading);
    EXPECT_EQ(events.notices, c.notices);
    EXPECT_EQ(events.servers.front(), c.server);
    EXPECT_EQ(link.connectTimes.size(), 1u);
    // Decided once: after the first extended try, every request is plain,
    // and a server without modes is asked no more.
    const std::vector<std::string> asked = link.getFreqRequests();
    EXPECT_EQ(asked.front(), "+f\n");
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "+f\n"), 1);
    EXPECT_EQ(std::count(link.requests.begin(), link.requests.end(), "m\n"),
              c.reading.mode ? static_cast<long>(asked.size()) - 1 : 1);
  }
}

TEST(RigSessionTest, AnErrorToBothFormsIsTheRadiosAndTheExtendedFormIsKept) {
  // A rigctld whose radio stops answering: "RPRT -5" to every request.
  FakeLink link;
  link.byRequest = [](const std::string& request) {
    return request == "f\n" ? std::string("RPRT -5\n") : std::string("RPRT -5\n");
  };
  RecordingEvents events;
  RigSession session(link, events);
  drive(link, session, 3s);
  ASSERT_FALSE(events.faults.empty());
  EXPECT_EQ(events.faults.front(), (RigFault{RigFaultKind::ErrorReply, {}, -5}));
  EXPECT_TRUE(events.notices.empty());
  EXPECT_TRUE(events.readings.empty());
  EXPECT_EQ(rigFaultText(events.faults.front(), OutputCharset::Utf8),
            "radio not answering (RPRT -5)");
}

TEST(RigSessionTest, JsonGivesOneObjectALine) {
  FakeLink link;
  link.answer = answers({reply(14'500'000)});
  const FollowRun run = follow(link, 2s, {"127.0.0.1:4532", true, OutputCharset::Utf8});
  ASSERT_EQ(run.lines.size(), 1u);
  EXPECT_EQ(
      run.lines[0],
      "{\"hz\":14500000,\"in_plan\":false,\"plans\":[],\"mode\":\"USB\",\"passband_hz\":2400}\n");
}

// Plans that change under the follower, as an edited plan file does: the
// first `asked` lookups see one plan, the later ones another, said once.
class ChangingPlans final : public PlanSource {
 public:
  std::span<const plans::Plan> plansNow(std::vector<std::string>& messages) override {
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
    made.bands.push_back({"40 m", 7'000'000, 7'200'000, {}, {}, {}});
    return made;
  }
  plans::Plan before_ = plan("Before");
  plans::Plan after_ = plan("After");
  int asked_ = 0;
};

TEST(RigSessionTest, FindsItsCuesInThePlansOfAFixedSourceAlone) {
  // Two segments of 3 cm, where no built-in plan has a band, then the HF
  // plan's 20 m band, which the source does not hold.
  plans::Plan high;
  high.id = "high";
  high.title = "High";
  high.origin = {"high.toml", "tavrimon"};
  high.bands.push_back({"3 cm", 10'000'000'000, 10'500'000'000, {}, {}, {}});
  high.bands[0].segments.push_back({10'000'000'000, 10'100'000'000, "CW", {}});
  high.bands[0].segments.push_back({10'100'000'000, 10'500'000'000, "All modes", {}});
  FakeLink link;
  link.answer = answers({reply(10'050'000'000), reply(10'200'000'000), reply(14'074'000)});
  FixedPlans source(std::span<const plans::Plan>(&high, 1));
  FollowSettings fixed = settings();
  fixed.plans = &source;
  const FollowRun output = follow(link, 3s, fixed);
  ASSERT_EQ(output.lines.size(), 3u);
  EXPECT_TRUE(output.lines[0].starts_with("High (file high.toml)\n10050 MHz; 3 cm; CW"))
      << output.lines[0];
  EXPECT_EQ(output.lines[1], "10200 MHz; 3 cm; All modes\n");
  EXPECT_EQ(output.cues, (std::vector<FollowCue>{FollowCue::NewSegment, FollowCue::LeftPlans}));
}

TEST(RigSessionTest, AnswersFromItsPlanSourceAndSaysWhatChangedInIt) {
  FakeLink link;
  link.answer = answers({reply(7'100'000)});
  ChangingPlans plans;
  FollowSettings withPlans = settings();
  withPlans.plans = &plans;
  const FollowRun output = follow(link, 3s, withPlans);
  ASSERT_EQ(output.lines.size(), 2u);
  EXPECT_TRUE(output.lines[0].starts_with("Before")) << output.lines[0];
  EXPECT_NE(output.lines[0].find("\n7100 kHz; 40 m"), std::string::npos) << output.lines[0];
  EXPECT_TRUE(output.lines[1].starts_with("After")) << output.lines[1];
  EXPECT_NE(output.lines[1].find("\n7100 kHz; 40 m"), std::string::npos) << output.lines[1];
  EXPECT_EQ(output.messages,
            std::vector<std::string>{"plan.toml: read again; following on with it"});
}

}  // namespace
}  // namespace tavrimon
