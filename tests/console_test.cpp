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

// The run's first screen: the listings and the first question.
const std::string first_question = success + listings_3575 + "\n" + prompt_text;

// Whether the program takes keys now, as a person types a moment after reading
// the screen: once it waits in its read, where the system tells (the program
// started directly); under a runner, which the system cannot see into, once
// the screen has been still for a moment, since a console may be drawn before
// it takes keys. (A key typed in the instant between two lines, while the line
// editor has given the terminal back, is echoed by the terminal and drawn
// again by the editor.)
bool takes_keys(terminal_session& session) {
  return program_runs_under_a_runner() ? settles(session, patience)
                                       : session.waits_to_read(patience);
}

// Types `keys` once the program takes them.
bool type_when_it_takes_keys(terminal_session& session, const std::string& keys) {
  return takes_keys(session) && session.type(keys);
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
  std::string transcript = first_question;
  ASSERT_EQ(screen_once_it_shows(session, transcript, patience), screen_of(transcript));
  EXPECT_TRUE(session.stays_quiet(milliseconds(500)));
  EXPECT_TRUE(session.running());
  ASSERT_TRUE(type_when_it_takes_keys(session, "1 7\r"));
  transcript += "1 7\n" + exists + "\n" + prompt_text;
  EXPECT_EQ(screen_once_it_shows(session, transcript, patience), screen_of(transcript));
  // Two pairs on a line: both answered, the second without waiting.
  ASSERT_TRUE(type_when_it_takes_keys(session, "0 7 2 5\r"));
  transcript += "0 7 2 5\n" + does_not_exist + "\n" + prompt_text + exists + "\n" + prompt_text;
  EXPECT_EQ(screen_once_it_shows(session, transcript, patience), screen_of(transcript));
  ASSERT_TRUE(takes_keys(session));
  EXPECT_EQ(end_the_run(session, patience), "");
  EXPECT_EQ(session.shown(), screen_of(transcript + "-1 0\n" + pause_text));
}

TEST_F(Console, APairSpansLinesAndATypingSlipAsksAgain) {
  terminal_session session(directory_.path(), program_command());
  ASSERT_TRUE(session.started());
  std::string transcript = first_question;
  ASSERT_EQ(screen_once_it_shows(session, transcript, patience), screen_of(transcript));
  // The pair goes on on the next line, which has no question of its own.
  ASSERT_TRUE(type_when_it_takes_keys(session, "1\r"));
  transcript += "1\n";
  ASSERT_EQ(screen_once_it_shows(session, transcript, patience), screen_of(transcript));
  ASSERT_TRUE(type_when_it_takes_keys(session, "7\r"));
  transcript += "7\n" + exists + "\n" + prompt_text;
  ASSERT_EQ(screen_once_it_shows(session, transcript, patience), screen_of(transcript));
  // Twice: a second slip is met as the first.
  for (const char* slip : {"q", "1 x"}) {
    ASSERT_TRUE(type_when_it_takes_keys(session, std::string(slip) + "\r"));
    const char* const message =
        slip[0] == 'q' ? "\"q\" is not an integer" : "\"x\" is not an integer";
    transcript.append(slip).append("\n").append(skipped_line(message)).append("\n");
    transcript += prompt_text;
    EXPECT_EQ(screen_once_it_shows(session, transcript, patience), screen_of(transcript));
  }
  // A slip after a pair answered on its line: the message follows the next
  // question on a line of its own. Twice.
  const std::string typo_after_a_pair = "1 7 x\n" + exists + "\n" + prompt_text + "\n" +
                                        skipped_line("\"x\" is not an integer") + "\n" +
                                        prompt_text;
  for (int twice = 0; twice < 2; ++twice) {
    ASSERT_TRUE(type_when_it_takes_keys(session, "1 7 x\r"));
    transcript += typo_after_a_pair;
    EXPECT_EQ(screen_once_it_shows(session, transcript, patience), screen_of(transcript));
  }
  ASSERT_TRUE(takes_keys(session));
  EXPECT_EQ(end_the_run(session, patience), "");
  EXPECT_EQ(session.shown(), screen_of(transcript + "-1 0\n" + pause_text));
}

TEST_F(Console, AnEarlierLineIsRecalledAndEdited) {
  terminal_session session(directory_.path(), program_command());
  ASSERT_TRUE(session.started());
  std::string transcript = first_question;
  ASSERT_EQ(screen_once_it_shows(session, transcript, patience), screen_of(transcript));
  ASSERT_TRUE(type_when_it_takes_keys(session, "0 7\r"));
  transcript += "0 7\n" + does_not_exist + "\n" + prompt_text;
  ASSERT_EQ(screen_once_it_shows(session, transcript, patience), screen_of(transcript));
  // Up, twice as far as there are lines: the one line stays; erase the 7,
  // type 5: "0 5", which the file holds.
  ASSERT_TRUE(type_when_it_takes_keys(session, "\x1b[A"));
  ASSERT_EQ(screen_once_it_shows(session, transcript + "0 7", patience),
            screen_of(transcript + "0 7"));
  ASSERT_TRUE(type_when_it_takes_keys(session, "\x1b[A"));
  ASSERT_EQ(screen_once_it_shows(session, transcript + "0 7", patience),
            screen_of(transcript + "0 7"));
  ASSERT_TRUE(type_when_it_takes_keys(session,
                                      "\x7f"
                                      "5\r"));
  transcript += "0 5\n" + exists + "\n" + prompt_text;
  EXPECT_EQ(screen_once_it_shows(session, transcript, patience), screen_of(transcript));
  ASSERT_TRUE(takes_keys(session));
  EXPECT_EQ(end_the_run(session, patience), "");
  EXPECT_EQ(session.shown(), screen_of(transcript + "-1 0\n" + pause_text));
}

// The pause's text stands last on the screen while it waits, and the key
// pressed is not drawn: the screen after it is the screen before it.
TEST_F(Console, ThePauseWaitsForOneKeyAndDoesNotShowIt) {
  terminal_session session(directory_.path(), program_command());
  ASSERT_TRUE(session.started());
  const std::string transcript = first_question + "3 0\n" + pause_text;
  ASSERT_EQ(screen_once_it_shows(session, first_question, patience), screen_of(first_question));
  ASSERT_TRUE(takes_keys(session));
  ASSERT_EQ(reach_the_pause(session, "3 0\r", patience), "");
  EXPECT_EQ(screen_once_it_shows(session, transcript, patience), screen_of(transcript));
  EXPECT_TRUE(session.stays_quiet(milliseconds(1000)));
  EXPECT_TRUE(session.running()) << "the pause did not wait";
  ASSERT_EQ(press_a_key_to_end(session, patience), "");
  EXPECT_EQ(session.shown(), screen_of(transcript));
}

}  // namespace
