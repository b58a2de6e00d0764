// The program at a console, as a person meets it, on every platform: run on a
// pseudo-terminal, directly on Linux and under Wine for the Windows programs
// (Wine gives a program started from a terminal a console of its own). The
// prompt is on the screen while the program waits, two pairs on a line are
// both answered, a pair may span lines, a typing slip asks again, an earlier
// line can be recalled and edited (by the line editor on Linux, by the console
// itself on Windows), and the pause waits for one key, which it does not show.
// What only a POSIX terminal has (its modes, signals and stops, libedit's own
// keys) is tested in terminal_test.cpp.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <string>

#include "tests/support/program_under_test.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/terminal_session.h"

namespace {

using std::chrono::milliseconds;

// A program under Wine, and more so under an emulator, takes its time to start.
constexpr milliseconds patience(60000);

bool shows(terminal_session& session, const std::string& text, std::size_t from = 0) {
  return ::shows(session, text, from, patience);
}

std::size_t seen(const terminal_session& session) {
  return visible(session.screen()).size();
}

class Console : public testing::Test {
 protected:
  void SetUp() override {
    // Where the runner cannot give the program a working console, it says why.
    const std::string unavailable = environment_or("DATAPAIRS_NO_CONSOLE", "");
    if (!unavailable.empty()) GTEST_SKIP() << unavailable;
    directory_.write_file("raw1.dat", "3 5 7 5\n");
  }

  scratch_directory directory_;
};

TEST_F(Console, ThePromptIsOnTheScreenWhileTheProgramWaits) {
  terminal_session session(directory_.path(), program_command());
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(shows(session, prompt_text)) << visible(session.screen());
  EXPECT_TRUE(session.stays_quiet(milliseconds(500)));
  EXPECT_TRUE(session.running());
  std::size_t before = seen(session);
  ASSERT_TRUE(session.type("1 7\r"));
  EXPECT_TRUE(shows(session, "Data exists!!\n\n" + prompt_text, before))
      << visible(session.screen());
  // Two pairs on a line: both answered, the second without waiting.
  before = seen(session);
  ASSERT_TRUE(session.type("0 7 2 5\r"));
  EXPECT_TRUE(shows(session, "Data does not exist!!\n\n" + prompt_text + "Data exists!!\n", before))
      << visible(session.screen());
  EXPECT_EQ(end_the_run(session, patience), "");
}

TEST_F(Console, APairSpansLinesAndATypingSlipAsksAgain) {
  terminal_session session(directory_.path(), program_command());
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(shows(session, prompt_text)) << visible(session.screen());
  std::size_t before = seen(session);
  const std::size_t prompt_at = visible(session.screen()).rfind(prompt_text);
  ASSERT_TRUE(session.type("1\r"));
  ASSERT_TRUE(shows(session, prompt_text + "1\n", prompt_at)) << visible(session.screen());
  ASSERT_TRUE(session.type("7\r"));
  ASSERT_TRUE(shows(session, "7\nData exists!!\n\n" + prompt_text, before))
      << visible(session.screen());
  before = seen(session);
  ASSERT_TRUE(session.type("q\r"));
  EXPECT_TRUE(shows(session, skipped_line("\"q\" is not an integer") + "\n" + prompt_text, before))
      << visible(session.screen());
  EXPECT_EQ(end_the_run(session, patience), "");
}

TEST_F(Console, AnEarlierLineIsRecalledAndEdited) {
  terminal_session session(directory_.path(), program_command());
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(shows(session, prompt_text)) << visible(session.screen());
  std::size_t before = seen(session);
  ASSERT_TRUE(session.type("0 7\r"));
  ASSERT_TRUE(shows(session, "Data does not exist!!\n\n" + prompt_text, before))
      << visible(session.screen());
  before = seen(session);
  // Up, erase the 7, type 5: "0 5", which the file holds.
  ASSERT_TRUE(session.type("\x1b[A"));
  ASSERT_TRUE(shows(session, "0 7", before)) << visible(session.screen());
  ASSERT_TRUE(
      session.type("\x7f"
                   "5\r"));
  EXPECT_TRUE(shows(session, "Data exists!!", before)) << visible(session.screen());
  EXPECT_EQ(end_the_run(session, patience), "");
}

TEST_F(Console, ThePauseWaitsForOneKeyAndDoesNotShowIt) {
  terminal_session session(directory_.path(), program_command());
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(shows(session, prompt_text)) << visible(session.screen());
  ASSERT_EQ(reach_the_pause(session, "3 0\r", patience), "");
  EXPECT_TRUE(session.stays_quiet(milliseconds(1000)));
  EXPECT_TRUE(session.running()) << "the pause did not wait";
  ASSERT_EQ(press_a_key_to_end(session, patience), "");
  // All of the pause's text, its line end where it has one (a console may
  // leave out the blanks at the end of what it draws), and no key.
  std::string drawn = pause_text;
  while (!drawn.empty() && drawn.back() == ' ')
    drawn.pop_back();
  const std::size_t pause_at = visible(session.screen()).find(pause_text.substr(0, 20));
  EXPECT_TRUE(shows(session, drawn, pause_at)) << visible(session.screen());
  const std::string screen = visible(session.screen());
  EXPECT_EQ(screen.find(drawn, pause_at), pause_at) << screen;
  EXPECT_EQ(screen.find('x', pause_at), std::string::npos) << "the key was shown: " << screen;
}

}  // namespace
