#include "platform/terminal_hold_posix.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

// A pseudo-terminal of the test's own, so that holding it touches no terminal
// the test was started at.
class TerminalHold : public testing::Test {
 protected:
  void SetUp() override {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(grantpt(master_), 0);
    ASSERT_EQ(unlockpt(master_), 0);
    terminal_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal_, 0);
  }
  void TearDown() override {
    if (terminal_ >= 0) close(terminal_);
    if (master_ >= 0) close(master_);
  }

  int master_ = -1;
  int terminal_ = -1;
};

void own_handler(int /*signal_number*/) {}

// Released, the terminal has its modes back and every signal its action as it
// was: one of the hold's handlers left behind would, at a stop between two
// holds, set the modes of a hold that is over, and the next hold would then
// take those for the modes to give back at the end.
TEST_F(TerminalHold, ReleaseGivesBackTheModesAndEverySignalsAction) {
  struct sigaction own {};
  own.sa_handler = own_handler;
  sigemptyset(&own.sa_mask);
  // Handlers of the test's own: one for a signal the hold catches, one for a
  // signal it leaves alone.
  struct sigaction saved_usr1 {};
  struct sigaction saved_urg {};
  ASSERT_EQ(sigaction(SIGUSR1, &own, &saved_usr1), 0);
  ASSERT_EQ(sigaction(SIGURG, &own, &saved_urg), 0);

  termios found{};
  ASSERT_EQ(tcgetattr(terminal_, &found), 0);
  struct sigaction before[NSIG] {};  // stays empty where a number names no signal
  for (int signal_number = 1; signal_number < NSIG; ++signal_number)
    sigaction(signal_number, nullptr, &before[signal_number]);

  ASSERT_EQ(hold_terminal(terminal_, nullptr, 0), 0);
  termios held{};
  ASSERT_EQ(tcgetattr(terminal_, &held), 0);
  EXPECT_EQ(held.c_lflag & (ICANON | ECHO), 0U);
  release_terminal(false);

  termios after{};
  ASSERT_EQ(tcgetattr(terminal_, &after), 0);
  EXPECT_EQ(after.c_lflag, found.c_lflag);
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    struct sigaction now {};
    sigaction(signal_number, nullptr, &now);
    EXPECT_EQ(now.sa_handler, before[signal_number].sa_handler) << strsignal(signal_number);
  }
  sigaction(SIGUSR1, &saved_usr1, nullptr);
  sigaction(SIGURG, &saved_urg, nullptr);
}

}  // namespace
