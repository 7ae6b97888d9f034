// Timers run while the message loop is pumped, stop at Interval 0 and may re-enter.
#include <QDeadlineTimer>
#include <functional>

#include "platform/vcl/testing/gui_test.h"

namespace {

// Pumps until `done` holds; the deadline only guards against a broken timer.
bool PumpUntil(const std::function<bool()>& done) {
  // Ten seconds, given in milliseconds.
  QDeadlineTimer deadline(10000);
  while (!done() && !deadline.hasExpired()) Application->ProcessMessages();
  // done is asked once more, so a condition met on the last pump still counts.
  return done();
}

TEST_F(GuiTest, TimerFiresWhileMessagesAreProcessed) {
  TTimer timer(nullptr);
  int ticks = 0;
  timer.OnTimer = [&](TObject* sender) {
    // The handler must be called with its own timer as sender.
    EXPECT_EQ(sender, &timer);
    ++ticks;
  };
  timer.SetInterval(1);
  EXPECT_TRUE(PumpUntil([&] { return ticks >= 3; }));
}

TEST_F(GuiTest, IntervalZeroOrDisabledStopsTheTimer) {
  struct Case {
    const char* what;
    std::function<void(TTimer&)> stop;
  } cases[] = {{"interval 0", [](TTimer& t) { t.SetInterval(0); }},
               {"disabled", [](TTimer& t) { t.SetEnabled(false); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The witness keeps ticking, so after its tenth tick the stopped timer has had many chances to
    // fire again, yet ticks must still be 1.
    TTimer timer(nullptr), witness(nullptr);
    int ticks = 0, witnessTicks = 0;
    timer.OnTimer = [&](TObject*) {
      ++ticks;
      c.stop(timer);
    };
    witness.OnTimer = [&](TObject*) { ++witnessTicks; };
    timer.SetInterval(1);
    witness.SetInterval(1);
    EXPECT_TRUE(PumpUntil([&] { return witnessTicks >= 10; }));
    EXPECT_EQ(ticks, 1);
  }
}

TEST_F(GuiTest, TimerHandlerThatPumpsSeesItsTimerAgain) {
  TTimer timer(nullptr);
  int depth = 0, deepest = 0, calls = 0;
  timer.OnTimer = [&](TObject*) {
    ++calls;
    deepest = std::max(deepest, ++depth);
    // The first call pumps messages inside its own handler until a nested call arrives, so the
    // timer must fire while its handler runs. Afterwards the outer call disables the timer.
    if (depth == 1) PumpUntil([&] { return deepest >= 2; });
    if (depth == 1) timer.SetEnabled(false);
    --depth;
  };
  timer.SetInterval(1);
  EXPECT_TRUE(PumpUntil([&] { return calls >= 2 && depth == 0; }));
  EXPECT_EQ(deepest, 2);
}

TEST_F(GuiTest, ProcessMessagesHoldingUserInputStillRunsTimers) {
  TTimer timer(nullptr);
  int ticks = 0;
  timer.OnTimer = [&](TObject*) { ++ticks; };
  timer.SetInterval(1);
  QDeadlineTimer deadline(10000);
  while (ticks < 2 && !deadline.hasExpired()) Application->ProcessMessages(true);
  EXPECT_GE(ticks, 2);
}

}  // namespace
