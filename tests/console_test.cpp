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
#include <termios.h>

#include <string>

#include "tests/support/program_texts.h"
#include "tests/support/program_under_test.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/terminal_session.h"

namespace {

// The run's first screen: the listings and the first question.
const std::string first_question = success + listings_3575 + "\n" + prompt_text;

class Console : public testing::Test {
 protected:
  void SetUp() override {
    // Where the runner cannot give the program a working console, it says why.
    const std::string unavailable = environment_or("DATAPAIRS_NO_CONSOLE", "");
    if (!unavailable.empty()) GTEST_SKIP() << unavailable;
    directory_.write_file("raw1.dat", "3 5 7 5\n");
  }

  // Types `keys` once the program takes them, and says whether the screen
  // then shows `transcript`, the run so far. The program takes keys once it
  // waits in its read, where the system tells (the program started
  // directly); under a runner, which the system cannot see into, once its
  // console holds the terminal out of its line mode, with the screen of the
  // run before the keys drawn.
  static testing::AssertionResult types(terminal_session& session, const std::string& keys,
                                        const std::string& transcript) {
    if (program_runs_under_a_runner()) {
      session.shown_once(
          [&session](const std::string&) { return (session.modes().local & ICANON) == 0; });
      if (!session.type(keys)) return testing::AssertionFailure() << "the keys were not typed";
    } else if (!session.takes(keys)) {
      return testing::AssertionFailure() << testing::PrintToString(keys) << " not taken";
    }
    const std::string expected = screen_of(transcript);
    const std::string screen = session.shown_once_it_is(expected);
    if (screen == expected) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "after " << testing::PrintToString(keys) << ":\n"
                                       << screen << "\nwhere this was expected:\n"
                                       << expected;
  }

  // Ends the run, and says whether the whole screen then shows `transcript`
  // and the end.
  static testing::AssertionResult ends(terminal_session& session, const std::string& transcript) {
    const std::string expected = screen_of(transcript + "-1 0\n" + pause_text);
    if (program_runs_under_a_runner()) {
      // The pause waits for its key once its text is drawn.
      const testing::AssertionResult paused =
          types(session, "-1 0\r", transcript + "-1 0\n" + pause_text);
      if (!paused) return paused;
      if (!session.type("x")) return testing::AssertionFailure() << "the key was not typed";
      const int status = session.wait_for_end();
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return testing::AssertionFailure() << "wait status " << status << "\n" << session.shown();
    } else {
      const std::string wrong = end_the_run(session);
      if (!wrong.empty()) return testing::AssertionFailure() << wrong;
    }
    if (session.shown() == expected) return testing::AssertionSuccess();
    return testing::AssertionFailure() << session.shown() << "\nwhere this was expected:\n"
                                       << expected;
  }

  scratch_directory directory_;
};

// The run's first screen, once it is drawn.
testing::AssertionResult shows_the_first_question(terminal_session& session) {
  const std::string expected = screen_of(first_question);
  const std::string screen = session.shown_once_it_is(expected);
  if (screen == expected) return testing::AssertionSuccess();
  return testing::AssertionFailure() << screen;
}

TEST_F(Console, ThePromptIsOnTheScreenWhileTheProgramWaits) {
  terminal_session session(directory_.path(), program_command());
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(shows_the_first_question(session));
  std::string transcript = first_question + "1 7\n" + exists + "\n" + prompt_text;
  ASSERT_TRUE(types(session, "1 7\r", transcript));
  // Two pairs on a line: both answered, the second without waiting.
  transcript += "0 7 2 5\n" + does_not_exist + "\n" + prompt_text + exists + "\n" + prompt_text;
  ASSERT_TRUE(types(session, "0 7 2 5\r", transcript));
  EXPECT_TRUE(ends(session, transcript));
}

TEST_F(Console, APairSpansLinesAndATypingSlipAsksAgain) {
  terminal_session session(directory_.path(), program_command());
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(shows_the_first_question(session));
  // The pair goes on on the next line, which has no question of its own.
  std::string transcript = first_question + "1\n";
  ASSERT_TRUE(types(session, "1\r", transcript));
  transcript += "7\n" + exists + "\n" + prompt_text;
  ASSERT_TRUE(types(session, "7\r", transcript));
  // Twice: a second slip is met as the first.
  transcript += "q\n" + skipped_line(not_an_integer("\"q\"")) + "\n" + prompt_text;
  ASSERT_TRUE(types(session, "q\r", transcript));
  transcript += "1 x\n" + skipped_line(not_an_integer("\"x\"")) + "\n" + prompt_text;
  ASSERT_TRUE(types(session, "1 x\r", transcript));
  // A slip after a pair answered on its line: the message follows the next
  // question on a line of its own. Twice.
  const std::string typo_after_a_pair = "1 7 x\n" + exists + "\n" + prompt_text + "\n" +
                                        skipped_line(not_an_integer("\"x\"")) + "\n" + prompt_text;
  for (int twice = 0; twice < 2; ++twice) {
    transcript += typo_after_a_pair;
    ASSERT_TRUE(types(session, "1 7 x\r", transcript));
  }
  EXPECT_TRUE(ends(session, transcript));
}

TEST_F(Console, AnEarlierLineIsRecalledAndEdited) {
  terminal_session session(directory_.path(), program_command());
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(shows_the_first_question(session));
  std::string transcript = first_question + "0 7\n" + does_not_exist + "\n" + prompt_text;
  ASSERT_TRUE(types(session, "0 7\r", transcript));
  // Up, twice as far as there are lines: the one line stays; erase the 7,
  // type 5: "0 5", which the file holds.
  transcript += "0 7";
  ASSERT_TRUE(types(session, "\x1b[A", transcript));
  ASSERT_TRUE(types(session, "\x1b[A", transcript));
  transcript.back() = '5';
  transcript += "\n" + exists + "\n" + prompt_text;
  ASSERT_TRUE(types(session,
                    "\x7f"
                    "5\r",
                    transcript));
  EXPECT_TRUE(ends(session, transcript));
}

// The pause's text stands last on the screen while it waits, and the key
// pressed is not drawn: the screen after it is the screen before it.
TEST_F(Console, ThePauseWaitsForOneKeyAndDoesNotShowIt) {
  terminal_session session(directory_.path(), program_command());
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(shows_the_first_question(session));
  const std::string transcript = first_question + "3 0\n" + pause_text;
  ASSERT_TRUE(types(session, "3 0\r", transcript));
  EXPECT_FALSE(session.has_ended()) << "the pause did not wait";
  ASSERT_TRUE(session.type("x"));
  const int status = session.wait_for_end();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(session.shown(), screen_of(transcript));
}

}  // namespace
