// The signal events, driven as the handlers drive them: record() as a
// handler calls it, take() as the waits do, over a pipe of the test's own.
#include "console/signals/signal_events.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>

namespace tavrimon {
namespace {

// A non-blocking pipe of the test's own, made before the events that use it.
struct WakePipe {
  WakePipe() {
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) ends[0] = ends[1] = -1;
  }
  ~WakePipe() {
    close(ends[0]);
    close(ends[1]);
  }
  int ends[2] = {-1, -1};
};

class SignalEventsTest : public ::testing::Test {
 protected:
  bool wakeReadable() const {
    pollfd fd{wake_.ends[0], POLLIN, 0};
    return poll(&fd, 1, 0) == 1;
  }
  void wakeWithoutRecord() const {
    const char byte = 0;
    ASSERT_EQ(write(wake_.ends[1], &byte, 1), 1);
  }

  WakePipe wake_;
  SignalEvents events_{wake_.ends[0], wake_.ends[1]};
};

TEST_F(SignalEventsTest, EachSignalBecomesItsEventAndWakesThePipe) {
  struct Case {
    int signal;
    SignalEventsPending expected;
  };
  const Case cases[] = {
      {SIGWINCH, {true, 0, false, 0}},       {SIGTSTP, {false, SIGTSTP, false, 0}},
      {SIGTTIN, {false, SIGTTIN, false, 0}}, {SIGTTOU, {false, SIGTTOU, false, 0}},
      {SIGCONT, {false, 0, true, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signal);
    events_.record(c.signal);
    EXPECT_TRUE(wakeReadable());
    const SignalEventsPending taken = events_.take();
    EXPECT_EQ(taken.resized, c.expected.resized);
    EXPECT_EQ(taken.suspend, c.expected.suspend);
    EXPECT_EQ(taken.continued, c.expected.continued);
    EXPECT_EQ(taken.terminate, 0);
    EXPECT_FALSE(wakeReadable()) << "the pipe is left with a wake byte";
    const SignalEventsPending again = events_.take();
    EXPECT_FALSE(again.resized || again.suspend != 0 || again.continued);
  }
}

TEST_F(SignalEventsTest, EverySignalOutsideThoseAsksToEndAndTheFirstRequestStays) {
  for (const int signal :
       {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGALRM, SIGXCPU, SIGPWR, SIGRTMIN, SIGRTMAX}) {
    EXPECT_EQ(signalEventOf(signal), SignalEvent::Terminate) << signal;
  }
  events_.record(SIGTERM);
  events_.record(SIGINT);
  EXPECT_EQ(events_.terminationSignal(), SIGTERM);
  EXPECT_EQ(events_.take().terminate, SIGTERM);
  EXPECT_EQ(events_.take().terminate, SIGTERM) << "a request to end is not taken away";
  EXPECT_FALSE(wakeReadable());
}

TEST_F(SignalEventsTest, SignalsTogetherAreTakenTogether) {
  events_.record(SIGWINCH);
  events_.record(SIGTSTP);
  events_.record(SIGCONT);
  events_.record(SIGTTOU);  // a second stop: the first is the one kept
  const SignalEventsPending taken = events_.take();
  EXPECT_TRUE(taken.resized);
  EXPECT_EQ(taken.suspend, SIGTSTP);
  EXPECT_TRUE(taken.continued);
  EXPECT_FALSE(wakeReadable());
}

TEST_F(SignalEventsTest, AWakeWhoseEventWasTakenAlreadyIsStillDrained) {
  // A handler on another thread records, take() collects the record, and the
  // wake byte lands after: the next poll finds the pipe readable with nothing
  // recorded, and must not find it readable again.
  wakeWithoutRecord();
  EXPECT_TRUE(wakeReadable());
  const SignalEventsPending taken = events_.takeWoken();
  EXPECT_FALSE(taken.resized || taken.suspend != 0 || taken.continued || taken.terminate != 0);
  EXPECT_FALSE(wakeReadable()) << "poll would wake at once, forever";
}

TEST_F(SignalEventsTest, NothingComeCostsNoRead) {
  // take() looks at the word alone: a stray byte stays in the pipe until a wake is taken.
  wakeWithoutRecord();
  events_.take();
  EXPECT_TRUE(wakeReadable());
}

}  // namespace
}  // namespace tavrimon
