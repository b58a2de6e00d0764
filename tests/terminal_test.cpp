// Runs the built program on a POSIX terminal (a pseudo-terminal) for what
// only such a terminal has: the modes the program holds it in and gives back,
// whatever signal or stop comes; libedit's own keys and its handling of every
// byte typed; a dumb terminal; a shell's redirections. What holds at every
// console, Windows' too, is tested in console_test.cpp.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/program_under_test.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/terminal_session.h"

namespace {

using std::chrono::milliseconds;

class Terminal : public testing::Test {
 protected:
  void SetUp() override { directory_.write_file("raw1.dat", "3 5 7 5\n"); }
  scratch_directory directory_;
};

// The pause takes one key press, without Enter or echo, and gives the
// terminal back as it found it.
TEST_F(Terminal, ThePauseTakesAKeyAtATimeThenRestoresTheTerminal) {
  // With a line editor and without one (a dumb terminal).
  for (const char* type : {"xterm", "dumb"}) {
    SCOPED_TRACE(type);
    terminal_setup setup;
    setup.type = type;
    terminal_session session(directory_.path(), program_command(), setup);
    ASSERT_TRUE(session.started());
    const tcflag_t modes_at_start = session.local_modes();
    ASSERT_TRUE(session.wait_for(prompt_text));
    ASSERT_TRUE(session.type("3 0\n"));
    ASSERT_TRUE(session.wait_for(pause_prompt)) << session.screen();
    ASSERT_TRUE(session.stays_quiet(milliseconds(300)));
    EXPECT_EQ(session.local_modes() & (ECHO | ICANON), 0U);

    ASSERT_TRUE(session.type("x"));  // one key, no Enter
    const int status = session.wait_for_end();
    ASSERT_TRUE(WIFEXITED(status)) << session.screen();
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(session.local_modes(), modes_at_start);
  }
}

// At a terminal set for reads that return at once with nothing typed (min 0,
// as a program that polls may leave it), the pause still waits for its key,
// and gives the terminal back so set. (A dumb one: the line editor would set
// it for its own reads before the pause.)
TEST_F(Terminal, ThePauseWaitsForItsKeyWhereReadsWouldNot) {
  terminal_setup setup;
  setup.type = "dumb";
  const std::string script = "stty min 0 time 0 && exec " + program_command().front();
  terminal_session session(directory_.path(), {"/bin/sh", "-c", script}, setup);
  ASSERT_TRUE(session.started());
  terminal_modes expected_modes = session.modes();
  expected_modes.characters[VMIN] = 0;
  expected_modes.characters[VTIME] = 0;
  const std::string expected =
      success + listings_3575 + "\n" + prompt_text + "3 0\n" + pause_prompt;
  ASSERT_TRUE(session.wait_for(prompt_text));
  ASSERT_TRUE(session.type("3 0\r"));
  ASSERT_EQ(screen_once_it_shows(session, expected), screen_of(expected));
  ASSERT_TRUE(session.stays_quiet(milliseconds(300)));
  ASSERT_TRUE(session.running()) << session.screen();

  ASSERT_TRUE(session.type("x"));
  const int status = session.wait_for_end();
  ASSERT_TRUE(WIFEXITED(status)) << session.screen();
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(session.shown(), screen_of(expected + "\n"));
  EXPECT_EQ(session.modes(), expected_modes);
}

TEST_F(Terminal, CtrlCDuringThePauseStillRestoresTheTerminal) {
  terminal_session session(directory_.path(), program_command());
  ASSERT_TRUE(session.started());
  const tcflag_t modes_at_start = session.local_modes();
  ASSERT_TRUE(session.wait_for(prompt_text));
  ASSERT_TRUE(session.type("-1 0\n"));
  ASSERT_TRUE(session.wait_for(pause_prompt));
  ASSERT_TRUE(session.stays_quiet(milliseconds(100)));

  ASSERT_TRUE(session.type("\x03"));
  const int status = session.wait_for_end();
  ASSERT_TRUE(WIFSIGNALED(status)) << session.screen();
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  EXPECT_EQ(session.local_modes(), modes_at_start);
}

// A stop during the pause, under a shell's job control: Ctrl-Z, which the
// program sees, or SIGSTOP, which it cannot. After "fg" the pause takes one
// key as before, in the key mode again and its prompt shown again, whatever
// the shell did to the terminal meanwhile.
struct stop_case {
  const char* shell;
  bool by_ctrl_z;  // else SIGSTOP, sent to the program from outside
};

void PrintTo(const stop_case& c, std::ostream* os) {
  *os << c.shell << (c.by_ctrl_z ? " and Ctrl-Z" : " and SIGSTOP");
}

// Each shell, each way of stopping.
const stop_case stop_cases[] = {
    {"/bin/bash", true}, {"/bin/dash", true}, {"/bin/bash", false}, {"/bin/dash", false}};

std::string stop_case_name(const testing::TestParamInfo<stop_case>& info) {
  return std::string(info.param.shell).substr(5) + (info.param.by_ctrl_z ? "_ctrl_z" : "_sigstop");
}

class StopDuringThePause : public testing::TestWithParam<stop_case> {
 protected:
  void SetUp() override { directory_.write_file("raw1.dat", "3 5 7 5\n"); }
  scratch_directory directory_;
};

// The process the shell started last: the program, run as its job.
pid_t child_of(pid_t shell) {
  std::ifstream children("/proc/" + std::to_string(shell) + "/task/" + std::to_string(shell) +
                         "/children");
  pid_t child = 0;
  children >> child;
  return child;
}

// An interactive shell, with job control. Without line editing of its own, it
// reads its commands in the terminal's own line mode, which is what the
// program must give back.
std::vector<std::string> interactive_shell(const std::string& shell) {
  if (shell == "/bin/bash") return {shell, "--norc", "--noprofile", "--noediting", "-i"};
  return {shell, "-i"};
}

TEST_P(StopDuringThePause, TakesTheTerminalAgainOnResuming) {
  const std::string shell = GetParam().shell;
  if (access(shell.c_str(), X_OK) != 0) GTEST_SKIP() << shell << " is not here";
  terminal_session session(directory_.path(), interactive_shell(shell));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for(shell_prompt)) << session.screen();
  const tcflag_t shell_modes = session.local_modes();
  ASSERT_NE(shell_modes & ECHO, 0U);

  ASSERT_TRUE(session.type(program_command().front() + "\n"));
  ASSERT_TRUE(session.wait_for(prompt_text)) << session.screen();
  ASSERT_TRUE(session.type("-1 0\n"));
  ASSERT_TRUE(session.wait_for(pause_prompt)) << session.screen();
  ASSERT_TRUE(session.stays_quiet(milliseconds(200)));
  ASSERT_EQ(session.local_modes() & (ECHO | ICANON), 0U);

  // Twice: a stop after a resume is met as the first was.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(testing::Message() << "stop " << round);
    const std::size_t before_stop = session.screen().size();
    if (GetParam().by_ctrl_z) {
      ASSERT_TRUE(session.type("\x1a"));
      ASSERT_TRUE(session.wait_for(shell_prompt, before_stop)) << session.screen();
      EXPECT_EQ(session.local_modes(), shell_modes) << "the terminal was not given back";
    } else {
      const pid_t program = child_of(session.pid());
      ASSERT_GT(program, 0);
      ASSERT_EQ(kill(program, SIGSTOP), 0);
      ASSERT_TRUE(session.wait_for(shell_prompt, before_stop)) << session.screen();
    }

    const std::size_t before_resume = session.screen().size();
    ASSERT_TRUE(session.type("fg\n"));
    ASSERT_TRUE(session.wait_for(pause_prompt, before_resume)) << session.screen();
    ASSERT_TRUE(session.stays_quiet(milliseconds(200)));
    EXPECT_EQ(session.local_modes() & (ECHO | ICANON), 0U) << "the pause is not waiting for a key";
    // The pause's text drawn again, byte for byte, and nothing after it.
    const std::string resumed = session.screen().substr(before_resume);
    EXPECT_EQ(resumed.substr(resumed.size() - std::min(resumed.size(), pause_prompt.size())),
              pause_prompt)
        << testing::PrintToString(resumed);
  }

  const std::size_t before_key = session.screen().size();
  ASSERT_TRUE(session.type("x"));  // one key, no Enter
  ASSERT_TRUE(session.wait_for(shell_prompt, before_key)) << session.screen();
  if (GetParam().by_ctrl_z) {
    EXPECT_EQ(session.local_modes(), shell_modes);
  }
  ASSERT_TRUE(session.type("echo \"status $?\"\n"));  // after fg, the status of the job
  EXPECT_TRUE(session.wait_for("status 0", before_key)) << session.screen();
  ASSERT_TRUE(session.type("exit\n"));
}

INSTANTIATE_TEST_SUITE_P(Shells, StopDuringThePause, testing::ValuesIn(stop_cases), stop_case_name);

// A terminal whose modes cannot be read fails the run, with the system's
// reason, where the program first needs them: the pause, which then waits for
// no key it cannot take, or, with the line editor, the first question, before
// any key is read.
TEST_F(Terminal, ATerminalThatCannotBeTakenFails) {
  if (program_has_a_sanitizer) GTEST_SKIP() << "AddressSanitizer must be the first library loaded";
  const std::string failure = "datapairs: standard input: Input/output error\n";
  const std::string listed = success + listings_3575 + "\n";
  const std::string failed_in_the_pause =
      listed + prompt_text + "-1 0\n" + pause_prompt + "\n" + failure;
  for (const char* type : {"dumb", "xterm"}) {
    SCOPED_TRACE(type);
    terminal_setup setup;
    setup.type = type;
    setup.environment = {"LD_PRELOAD=" DATAPAIRS_UNREADABLE_TERMINAL};
    terminal_session session(directory_.path(), program_command(), setup);
    ASSERT_TRUE(session.started());
    std::string expected = listed + failure;
    if (std::string(type) == "dumb") {
      ASSERT_TRUE(session.wait_for(prompt_text)) << session.screen();
      ASSERT_TRUE(session.type("-1 0\n"));
      expected = failed_in_the_pause;
    }
    const int status = session.wait_for_end();
    ASSERT_TRUE(WIFEXITED(status)) << session.screen();
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(screen_once_it_shows(session, expected), screen_of(expected));
  }
}

// A signal that the program was started with ignored (SIGINT under nohup, or
// in the background of a shell without job control) stays ignored while the
// pause holds the terminal.
TEST_F(Terminal, ASignalIgnoredAtTheStartStaysIgnoredDuringThePause) {
  const std::string script = "trap '' INT; " + program_command().front() + "; echo \"status $?\"";
  terminal_session session(directory_.path(), {"/bin/sh", "-c", script});
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for(prompt_text)) << session.screen();
  ASSERT_TRUE(session.type("-1 0\n"));
  ASSERT_TRUE(session.wait_for(pause_prompt)) << session.screen();
  ASSERT_TRUE(session.stays_quiet(milliseconds(200)));
  const pid_t program = child_of(session.pid());
  ASSERT_GT(program, 0);
  ASSERT_EQ(kill(program, SIGINT), 0);
  EXPECT_TRUE(session.stays_quiet(milliseconds(300)));
  ASSERT_TRUE(session.type("x"));
  EXPECT_TRUE(session.wait_for("status 0")) << session.screen();
}

// A key that sends several bytes (an arrow key) ends the pause as one key:
// the rest of it does not spill into what reads the terminal next.
TEST_F(Terminal, AKeyOfSeveralBytesEndsThePauseWhole) {
  const std::string script = program_command().front() + "; read line; echo \"read [$line]\"";
  // With a line editor and without one (a dumb terminal).
  for (const char* type : {"xterm", "dumb"}) {
    SCOPED_TRACE(type);
    terminal_setup setup;
    setup.type = type;
    terminal_session session(directory_.path(), {"/bin/sh", "-c", script}, setup);
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.wait_for(prompt_text)) << session.screen();
    ASSERT_TRUE(session.type("-1 0\n"));
    ASSERT_TRUE(session.wait_for(pause_prompt)) << session.screen();
    ASSERT_TRUE(session.stays_quiet(milliseconds(200)));
    ASSERT_TRUE(session.type("\x1b[A"));
    ASSERT_TRUE(session.wait_for(pause_prompt + "\r\n")) << session.screen();
    ASSERT_TRUE(session.stays_quiet(milliseconds(200)));
    ASSERT_TRUE(session.type("z\n"));
    EXPECT_TRUE(session.wait_for("read [z]")) << session.screen();
  }
}

// Input that arrives unseen (a pipe) leaves the prompt standing at the end of
// its line on the screen; a message about it begins a line of its own. So does
// one in a log of what the program says, with the answers typed at the
// terminal: the line end typed was echoed on the screen, not in the log.
TEST_F(Terminal, AMessageAfterAPromptBeginsALineOfItsOwn) {
  const std::string said = success + listings_3575 + "\n" + prompt_text + "\n" +
                           skipped_line("\"q\" is not an integer") + "\n" + prompt_text +
                           pause_prompt;
  {
    directory_.write_file("answers", "q\n-1 0\n");
    terminal_session session(directory_.path(),
                             {"/bin/sh", "-c", program_command().front() + " < answers"});
    ASSERT_TRUE(session.started());
    EXPECT_EQ(screen_once_it_shows(session, said), screen_of(said));
  }
  terminal_session session(directory_.path(),
                           {"/bin/sh", "-c", program_command().front() + " >log 2>&1; cat log"});
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.type("q\r-1 0\r"));
  // The pause holds the terminal, without echo, once it waits for its key.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((session.local_modes() & ECHO) != 0 && std::chrono::steady_clock::now() < deadline)
    session.stays_quiet(milliseconds(10));
  ASSERT_TRUE(session.type("x"));
  const std::string shown = "q\n-1 0\n" + said + "\n";
  EXPECT_EQ(screen_once_it_shows(session, shown), screen_of(shown));
  EXPECT_NE(session.wait_for_end(), -1);
}

}  // namespace

namespace {

// A signal that ends the program while it holds the terminal in modes of its
// own (the line editor's during a question, the key mode of the pause), under a
// shell that runs it and then shows the terminal's modes: the terminal is given
// back as it was found, and the shell sees the program ended by that very signal.
struct ending_signal_case {
  const char* shell;
  bool during_a_question;  // else during the pause
  int signal_number;
  const char* name;
};

void PrintTo(const ending_signal_case& c, std::ostream* os) {
  *os << c.shell << (c.during_a_question ? ", a question" : ", the pause") << " and SIG" << c.name;
}

class EndingSignal : public testing::TestWithParam<ending_signal_case> {
 protected:
  void SetUp() override { directory_.write_file("raw1.dat", "3 5 7 5\n"); }
  scratch_directory directory_;
};

// What the screen shows between `from` and `to`, both past `at`.
std::string between(const std::string& screen, const std::string& from, const std::string& to,
                    std::size_t at = 0) {
  const std::size_t start = screen.find(from, at);
  if (start == std::string::npos) return "(no " + from + ")";
  const std::size_t end = screen.find(to, start + from.size());
  if (end == std::string::npos) return "(no " + to + ")";
  return screen.substr(start + from.size(), end - start - from.size());
}

TEST_P(EndingSignal, GivesTheTerminalBackAndEndsByThatSignal) {
  const ending_signal_case& c = GetParam();
  if (access(c.shell, X_OK) != 0) GTEST_SKIP() << c.shell << " is not here";
  // No core file for the signals whose default action leaves one. Reads that
  // return at once (min 0), as the program's own modes never have them, so
  // that its modes cannot pass for the ones found.
  const std::string script =
      "ulimit -c 0; stty min 0 time 0; echo modes-before; stty -a; echo modes-end; " +
      program_command().front() + "; echo \"status $?\"; stty -a; echo modes-end";
  terminal_session session(directory_.path(), {c.shell, "-c", script});
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for(prompt_text)) << session.screen();
  if (c.during_a_question) {
    ASSERT_TRUE(session.type("1"));  // half a pair, in the line editor's hands
    ASSERT_TRUE(session.wait_for(prompt_text + "1")) << session.screen();
  } else {
    ASSERT_TRUE(session.type("3 0\n"));
    ASSERT_TRUE(session.wait_for(pause_prompt)) << session.screen();
  }
  ASSERT_TRUE(session.stays_quiet(milliseconds(200))) << testing::PrintToString(
      session.screen().substr(session.screen().size() > 200 ? session.screen().size() - 200 : 0));
  ASSERT_EQ(session.local_modes() & (ECHO | ICANON), 0U) << "the terminal is not the program's";

  const pid_t program = child_of(session.pid());
  ASSERT_GT(program, 0);
  ASSERT_EQ(kill(program, c.signal_number), 0);
  const std::string status = "status " + std::to_string(128 + c.signal_number) + "\r\n";
  ASSERT_TRUE(session.wait_for(status)) << session.screen();
  ASSERT_TRUE(session.wait_for("modes-end", session.screen().find(status)));
  EXPECT_EQ(between(session.screen(), status, "modes-end"),
            between(session.screen(), "modes-before\r\n", "modes-end"));
  EXPECT_NE(session.wait_for_end(), -1);
}

std::vector<ending_signal_case> ending_signal_cases() {
  const std::pair<int, const char*> signals[] = {
      {SIGHUP, "HUP"},   {SIGINT, "INT"},   {SIGQUIT, "QUIT"},   {SIGTERM, "TERM"},
      {SIGUSR1, "USR1"}, {SIGUSR2, "USR2"}, {SIGALRM, "ALRM"},   {SIGVTALRM, "VTALRM"},
      {SIGPROF, "PROF"}, {SIGXCPU, "XCPU"}, {SIGXFSZ, "XFSZ"},   {SIGPIPE, "PIPE"},
      {SIGILL, "ILL"},   {SIGTRAP, "TRAP"}, {SIGABRT, "ABRT"},   {SIGBUS, "BUS"},
      {SIGFPE, "FPE"},   {SIGSEGV, "SEGV"}, {SIGSYS, "SYS"},     {SIGSTKFLT, "STKFLT"},
      {SIGPOLL, "POLL"}, {SIGPWR, "PWR"},   {SIGRTMIN, "RTMIN"}, {SIGRTMAX, "RTMAX"},
  };
  std::vector<ending_signal_case> cases;
  for (const char* shell : {"/bin/dash", "/bin/bash"}) {
    for (const bool during_a_question : {true, false}) {
      for (const auto& s : signals)
        cases.push_back({shell, during_a_question, s.first, s.second});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal, testing::ValuesIn(ending_signal_cases()),
                         [](const testing::TestParamInfo<ending_signal_case>& info) {
                           return std::string(info.param.shell).substr(5) +
                                  (info.param.during_a_question ? "_question_" : "_pause_") +
                                  info.param.name;
                         });

}  // namespace

namespace {

// At a terminal the questions are read through a line editor: a line can be
// edited and earlier ones recalled, and the numbers keep their meaning.
struct answered_line {
  std::string line;
  std::string answer;
};

struct editing_case {
  const char* name;
  std::vector<answered_line> lines_before;  // typed and answered first
  std::string keys;                         // then these, Enter among them
  std::string shown;                        // the line they make, as the screen shows it
  std::string answer;                       // the answer to it, with its line end
};

void PrintTo(const editing_case& c, std::ostream* os) {
  *os << c.name;
}

class LineEditing : public testing::TestWithParam<editing_case> {
 protected:
  void SetUp() override { directory_.write_file("raw1.dat", "3 5 7 5\n"); }
  scratch_directory directory_;
};

// The whole screen shows each line once, as the editor left it, with its
// answer below it, as the same lines from a pipe would read with the lines
// echoed.
TEST_P(LineEditing, AnswersTheLineAsEdited) {
  const editing_case& c = GetParam();
  terminal_session session(directory_.path(), program_command());
  ASSERT_TRUE(session.started());
  const terminal_modes modes_at_start = session.modes();
  std::string expected = success + listings_3575 + "\n" + prompt_text;
  ASSERT_EQ(screen_once_it_shows(session, expected), screen_of(expected));
  for (const answered_line& before : c.lines_before) {
    ASSERT_TRUE(session.type(before.line + "\r"));
    expected += before.line + "\n" + before.answer + "\n" + prompt_text;
    ASSERT_EQ(screen_once_it_shows(session, expected), screen_of(expected));
  }
  ASSERT_TRUE(session.type(c.keys));
  expected += c.shown + "\n" + c.answer + "\n" + prompt_text;
  EXPECT_EQ(screen_once_it_shows(session, expected), screen_of(expected));

  ASSERT_EQ(end_the_run(session), "");
  EXPECT_EQ(session.shown(), screen_of(expected + "-1 0\n" + pause_prompt + "\n"));
  EXPECT_EQ(session.modes(), modes_at_start);
}

const answered_line one_seven = {"1 7", exists};
const answered_line zero_seven = {"0 7", does_not_exist};
const answered_line two_five = {"2 5", exists};

INSTANTIATE_TEST_SUITE_P(
    Keys, LineEditing,
    testing::Values(
        editing_case{"left_arrow_moves_back",
                     {},
                     "7\x1b[D"
                     "1 \r",
                     "1 7",
                     exists},
        // Ctrl-B back over the 9, Ctrl-D deletes it; Ctrl-A, Ctrl-K kill a line.
        editing_case{"emacs_keys",
                     {},
                     "2 9\x02\x04"
                     "5\r",
                     "2 5",
                     exists},
        editing_case{"kill_the_line",
                     {},
                     "0 0\x01\x0b"
                     "1 7\r",
                     "1 7",
                     exists},
        editing_case{"ctrl_r_searches_back",
                     {one_seven, zero_seven},
                     "\x12"
                     "1\r",
                     "1 7",
                     exists},
        // Ctrl-R again looks further back, past the line it found.
        editing_case{"ctrl_r_again_searches_further_back",
                     {one_seven, two_five, zero_seven},
                     "\x12"
                     "7\x12\r",
                     "1 7",
                     exists},
        // Ctrl-G leaves the search, whether it found a line or not, and
        // gives back the line as it was.
        editing_case{"ctrl_g_leaves_a_search_that_found",
                     {zero_seven},
                     "2 \x12"
                     "0\x07"
                     "5\r",
                     "2 5",
                     exists},
        editing_case{"ctrl_g_leaves_a_search_that_failed",
                     {zero_seven},
                     "2 \x12"
                     "09\x07"
                     "5\r",
                     "2 5",
                     exists},
        // The cursor too: at the start of the line, where Ctrl-A put it.
        editing_case{"ctrl_g_puts_the_cursor_back",
                     {zero_seven},
                     "5\x01\x12"
                     "0\x07"
                     "2 \r",
                     "2 5",
                     exists},
        // Escape and an editing key leave the search, keeping the line
        // found, and the key does its edit; Ctrl-G is then a key like
        // any other and goes into the line.
        editing_case{
            "ctrl_g_after_the_search_is_typed",
            {one_seven},
            "\x12"
            "1\x1b\x05\x07\r",
            "1 7^G",
            exists + "\n" + prompt_text + "\n" + skipped_line("\"\\a\" is not an integer")},
        // Escape and a key that makes no editing key are dropped in the
        // search too, which goes on, for Ctrl-G to leave.
        editing_case{"escape_and_a_key_that_makes_none_in_a_search",
                     {zero_seven},
                     "2 \x12"
                     "0\x1bq\x07"
                     "5\r",
                     "2 5",
                     exists},
        // So is a second Ctrl-G, once the first has left the search.
        editing_case{
            "ctrl_g_twice",
            {zero_seven},
            "2 \x12"
            "0\x07"
            "5\x07\r",
            "2 5^G",
            exists + "\n" + prompt_text + "\n" + skipped_line("\"\\a\" is not an integer")},
        // Any other editing key ends the search, so that Ctrl-G after it goes
        // into the line.
        editing_case{"an_editing_key_ends_the_search",
                     {one_seven},
                     "\x12"
                     "1\x01\x07\r",
                     "^G1 7",
                     skipped_line("\"\\a1\" is not an integer")},
        // A key looked for that is no editing key keeps the search going,
        // where it finds nothing, for Ctrl-G to leave.
        editing_case{"a_key_looked_for_keeps_the_search",
                     {zero_seven},
                     "2 \x12"
                     "~\xc2\x80\x1f\x07"
                     "5\r",
                     "2 5",
                     exists},
        // The search's erase keys (Backspace, Ctrl-H, Ctrl-W) keep it going.
        editing_case{"ctrl_g_leaves_a_search_after_its_erase_keys",
                     {zero_seven},
                     "2 \x12"
                     "0 xy\x7f\x08\x17\x07"
                     "5\r",
                     "2 5",
                     exists},
        // Ctrl-W in the search takes back a word of what was typed to
        // look for, and the search goes on from what is left.
        editing_case{"ctrl_w_takes_back_a_word_in_the_search",
                     {two_five, {"2 7", does_not_exist}},
                     "\x12"
                     "2 7\x17"
                     "5\r",
                     "2 5",
                     exists},
        // Ctrl-V takes the next key into the line whole, even one that
        // edits nothing and would be dropped (F5), and Insert does the
        // same; each reaches the program as typed.
        editing_case{"ctrl_v_takes_a_key_of_several_bytes",
                     {},
                     "1 \x16\x1b[15~\x1b[2~\x1b\x1b[D7\r",
                     "1 ^[[15~^[^[[D7",
                     skipped_line("\"\\x1b[15~\\x1b\\x1b[D7\" is not an integer")},
        // Each of the README's keys, in a line that shows what it did.
        editing_case{"right_and_ctrl_f_move_on", {}, "1 \x02\x02\x06\x1b[C7\r", "1 7", exists},
        editing_case{"ctrl_e_moves_to_the_end",
                     {},
                     "1 \x01\x05"
                     "7\r",
                     "1 7",
                     exists},
        editing_case{"home_and_end_move_to_the_ends", {}, "7\x1b[H1 \x1b[F\r", "1 7", exists},
        editing_case{"delete_deletes_under_the_cursor", {}, "1 77\x02\x1b[3~\r", "1 7", exists},
        editing_case{"ctrl_u_kills_the_line",
                     {},
                     "0 0\x15"
                     "1 7\r",
                     "1 7",
                     exists},
        editing_case{"ctrl_y_puts_back_what_was_killed", {}, "1 7\x15\x19\r", "1 7", exists},
        editing_case{
            "ctrl_t_swaps_before_and_under_the_cursor", {}, " 17\x02\x02\x14\r", "1 7", exists},
        editing_case{"ctrl_v_takes_an_editing_key_as_typed",
                     {},
                     "1 \x16\x01 7\r",
                     "1 ^A 7",
                     skipped_line("\"\\x01\" is not an integer")},
        editing_case{"alt_b_moves_back_a_word",
                     {},
                     "7\x1b"
                     "b1 \r",
                     "1 7",
                     exists},
        editing_case{"alt_f_moves_on_a_word",
                     {},
                     "2 7\x01\x1b"
                     "f\x7f"
                     "1\r",
                     "1 7",
                     exists},
        editing_case{"alt_d_deletes_the_next_word",
                     {},
                     "1 0 7\x01\x1b"
                     "f\x1b"
                     "d\r",
                     "1 7",
                     exists},
        editing_case{"alt_w_copies_from_the_mark",
                     {},
                     "1 7\x01" + std::string(1, '\0') + "\x05\x1bw \x19\r",
                     "1 7 1 7",
                     exists + "\n" + prompt_text + exists},
        editing_case{"alt_p_recalls_a_line_that_begins_the_same",
                     {one_seven, zero_seven},
                     "1\x1bp\r",
                     "1 7",
                     exists},
        editing_case{"alt_n_recalls_a_later_line_that_begins_the_same",
                     {zero_seven, one_seven, {"0 5", exists}},
                     "\x10\x10\x10\x01\x06\x1bn\r",
                     "0 5",
                     exists},
        editing_case{"ctrl_p_and_ctrl_n_recall",
                     {one_seven, zero_seven},
                     "\x10\x10\x0e\r",
                     "0 7",
                     does_not_exist},
        editing_case{"up_and_down_recall",
                     {one_seven, zero_seven},
                     "\x1b[A\x1b[A\x1b[B\r",
                     "0 7",
                     does_not_exist},
        editing_case{"ctrl_j_sends_the_line", {}, "1 7\n", "1 7", exists},
        // Ctrl-D deletes the character under the cursor, and at the end
        // of a line that is not empty, nothing.
        editing_case{"ctrl_d_deletes_under_the_cursor", {}, "1 77\x04\x02\x04\r", "1 7", exists},
        // Escape and a key that makes no editing key with it are dropped.
        editing_case{"escape_and_a_key_that_makes_none", {}, "2 \x1bq5\r", "2 5", exists},
        // An empty line is no line to recall: up gives the one before it.
        // (The pair goes on on the next line, which has no prompt.)
        editing_case{"an_empty_line_is_not_recalled",
                     {zero_seven},
                     "\r\x1b[A\x7f"
                     "5\r",
                     "\n0 5",
                     exists},
        // Ctrl-@ sends a NUL, which the editor takes as a key (it sets the
        // mark) and not as a byte of the line.
        editing_case{"a_nul_is_a_key",
                     {},
                     std::string("\0"
                                 "1 7\r",
                                 5),
                     "1 7",
                     exists},
        // A character of several bytes is one character of the line: shown
        // as itself, and one Backspace takes it back. (The 5 ends the pair;
        // the next token, typed on its line, is in before its question is
        // drawn: its message follows that question.)
        editing_case{
            "a_character_of_several_bytes",
            {},
            "2 \xc3\xa9\x7f"
            "5\xc3\xa9\r",
            "2 5\xc3\xa9",
            exists + "\n" + prompt_text + "\n" + skipped_line("\"\xc3\xa9\" is not an integer")},
        editing_case{"two_pairs_on_a_line",
                     {},
                     "0 7 2 5\r",
                     "0 7 2 5",
                     does_not_exist + "\n" + prompt_text + exists},
        editing_case{"longer_than_the_terminal",
                     {},
                     std::string(100, ' ') + "1 7\r",
                     std::string(100, ' ') + "1 7",
                     exists},
        // Longer than the program reads at once (64 KiB): handed out in
        // parts, the line is read whole.
        editing_case{"longer_than_a_read",
                     {},
                     "1" + std::string(70000, ' ') + "7\r",
                     "1" + std::string(70000, ' ') + "7",
                     exists}),
    [](const testing::TestParamInfo<editing_case>& info) { return info.param.name; });

// Up recalls the last 500 lines of the run and no more: after 501 lines, the
// 501st press of Up stays at the oldest line kept, the second typed.
TEST_F(Terminal, UpRecallsTheLast500Lines) {
  terminal_session session(directory_.path(), program_command());
  ASSERT_TRUE(session.started());
  std::string expected = success + listings_3575 + "\n" + prompt_text;
  ASSERT_EQ(screen_once_it_shows(session, expected), screen_of(expected));
  std::vector<answered_line> lines = {{"2 5", exists}, {"0 5", exists}};
  lines.resize(501, {"0 7", does_not_exist});
  // Each line typed once the question is asked, as a person does.
  for (const answered_line& typed : lines) {
    const std::size_t before = session.screen().size();
    ASSERT_TRUE(session.type(typed.line + "\r"));
    ASSERT_TRUE(session.wait_for("!!\r\n\r\n" + prompt_text, before)) << session.screen();
    expected += typed.line + "\n" + typed.answer + "\n" + prompt_text;
  }
  ASSERT_EQ(screen_once_it_shows(session, expected), screen_of(expected));
  std::string ups;
  for (int press = 0; press < 501; ++press)
    ups += "\x1b[A";
  ASSERT_TRUE(session.type(ups + "\r"));
  expected += "0 5\n" + exists + "\n" + prompt_text;
  EXPECT_EQ(screen_once_it_shows(session, expected), screen_of(expected));
  EXPECT_EQ(end_the_run(session), "");
}

// A window made narrower while a line is being typed, once or twice: the
// editor takes its new width, so that going to the start of a line longer
// than the window moves the cursor up to the row where the line begins.
// Whether `signal_number`, sent to the process `pid`, has been delivered to
// it, within a few seconds (Linux tells, in /proc).
bool signal_taken(pid_t pid, int signal_number) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  const std::uint64_t bit = std::uint64_t{1} << (signal_number - 1);
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::uint64_t pending = 0;
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0)
        pending |= std::stoull(line.substr(7), nullptr, 16);
    }
    if (!status.eof()) return false;
    if ((pending & bit) == 0) return true;
    std::this_thread::sleep_for(milliseconds(1));
  }
  return false;
}

// The first key after the window narrows is drawn at the new width: on a line
// now longer than the window, Backspace, or a character typed at its end,
// draws it again over rows of the new width, below what the window cut.
TEST_F(Terminal, TheFirstKeyAfterTheWindowNarrowsTakesTheNewWidth) {
  struct first_key {
    std::string key;
    std::string line;  // as the new width shows it
    std::string rest;  // what ends the line
  };
  const first_key keys[] = {{"\x7f", "5)1\n", "5\r"}, {"5", "5)1\n             75\n", "\r"}};
  const std::string typed =
      success + listings_3575 + "\n" + prompt_text + "1" + std::string(30, ' ') + "7";
  for (const first_key& key : keys) {
    terminal_session session(directory_.path(), program_command());
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.wait_for(prompt_text));
    ASSERT_TRUE(session.type("1" + std::string(30, ' ') + "7"));
    ASSERT_EQ(screen_once_it_shows(session, typed), screen_of(typed));
    ASSERT_TRUE(session.resize(20, 24));
    // Once the program has taken the window's signal and waits for a key again.
    ASSERT_TRUE(signal_taken(session.pid(), SIGWINCH));
    ASSERT_TRUE(session.waits_to_read());
    ASSERT_TRUE(session.type(key.key));
    std::string expected;  // the screen as it was, cut at 20 columns
    std::istringstream rows(screen_of(typed));
    for (std::string row; std::getline(rows, row);)
      expected += row.substr(0, 20) + "\n";
    expected += "ir: (ex. 17 8 or 60\n" + key.line;
    EXPECT_EQ(shown_once_it_is(session, expected), expected) << testing::PrintToString(key.key);
    ASSERT_TRUE(session.type(key.rest));
    EXPECT_TRUE(session.wait_for("Data does not exist!!")) << session.screen();
  }
}

TEST_F(Terminal, TheEditorTakesTheWindowsNewWidth) {
  // What Ctrl-A draws, on a line longer than the window, after the window
  // took each of `widths` in turn, each seen by the program.
  const auto start_of_line_after = [this](const std::vector<unsigned short>& widths) {
    terminal_session session(directory_.path(), program_command());
    EXPECT_TRUE(session.started());
    EXPECT_TRUE(session.wait_for(prompt_text));
    EXPECT_TRUE(session.type("1"));
    EXPECT_TRUE(session.wait_for(prompt_text + "1")) << session.screen();
    for (const unsigned short width : widths) {
      EXPECT_TRUE(session.resize(width, 24));
      EXPECT_TRUE(signal_taken(session.pid(), SIGWINCH));
      EXPECT_TRUE(session.waits_to_read());
    }
    EXPECT_TRUE(session.type(std::string(30, ' ') + "7"));
    EXPECT_TRUE(session.wait_for("7", session.screen().rfind('1'))) << session.screen();
    EXPECT_TRUE(session.waits_to_read());
    const std::size_t before = session.screen().size();
    EXPECT_TRUE(session.type("\x01"));  // Ctrl-A
    EXPECT_TRUE(session.wait_for("\x1b[", before)) << session.screen();
    EXPECT_TRUE(session.waits_to_read());
    std::string moved = session.screen().substr(before);
    EXPECT_TRUE(session.type("\r"));
    EXPECT_TRUE(session.wait_for("Data exists!!", before)) << session.screen();
    EXPECT_EQ(end_the_run(session), "");
    return moved;
  };
  const std::string narrower = start_of_line_after({20});
  EXPECT_TRUE(std::regex_search(narrower, std::regex("\x1b\\[[0-9]*A")))
      << testing::PrintToString(narrower);
  // A second resize is taken as the first was: the line is where a single
  // resize to the last width puts it.
  EXPECT_EQ(start_of_line_after({20, 10}), start_of_line_after({10}));
  EXPECT_NE(start_of_line_after({10}), narrower);
}

// How many times `sought` stands in `screen`.
std::size_t times_in(const std::string& screen, const std::string& sought) {
  std::size_t times = 0;
  for (std::size_t at = screen.find(sought); at != std::string::npos;
       at = screen.find(sought, at + 1))
    ++times;
  return times;
}

// However little memory the program is given at a terminal, it ends as a
// complete run or as one that says memory ran out, never by a signal, with a
// line typed, a search and a recall: over the limits where libedit cannot set
// up, may run out, or reads every line.
TEST_F(Terminal, NoLimitOnMemoryEndsTheRunByASignal) {
  if (program_has_a_sanitizer)
    GTEST_SKIP() << "AddressSanitizer needs more address space than this test leaves";
  struct ending {
    int status;
    std::string shown;
  };
  const auto run_within = [this](std::uint64_t limit) {
    // prlimit limits itself, then runs the program in its place.
    std::vector<std::string> command = {"prlimit", "--as=" + std::to_string(limit), "--"};
    for (const std::string& word : program_command())
      command.push_back(word);
    terminal_session session(directory_.path(), command);
    // Each line once its question is on the screen, while the program runs;
    // the pause's key once the pause holds the terminal. (Where the editor has
    // no room the terminal reads the lines, and takes Ctrl-R for its own.)
    const auto shows = [&session](const std::function<bool(const std::string&)>& seen) {
      while (!seen(session.shown())) {
        if (session.has_ended()) return false;
        session.stays_quiet(milliseconds(5));  // reads what comes meanwhile
      }
      return true;
    };
    std::size_t questions = 0;
    bool running = true;
    // Each line asks the next question, read either way.
    for (const char* keys : {"1 7\r",
                             "\x12"
                             "1 7\r",
                             "\x1b[A\r", "-1 0\r"}) {
      ++questions;
      running = running && shows([questions](const std::string& shown) {
                  return times_in(shown, prompt_text) >= questions;
                }) &&
                session.type(keys);
    }
    const auto pausing = [&session](const std::string& shown) {
      return shown.find("Press any key") != std::string::npos &&
             (session.local_modes() & ECHO) == 0;
    };
    if (running && shows(pausing)) session.type("x");
    const int status = session.wait_for_end();
    session.stays_quiet(milliseconds(20));  // what was left to read
    return ending{status, session.shown()};
  };
  const auto whole = [](const ending& end) {
    return WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0;
  };
  std::uint64_t enough = 2 << 20;
  while (!whole(run_within(enough))) {
    enough += 256 << 10;
    ASSERT_LT(enough, std::uint64_t{64} << 20) << "no whole run within 64 MiB";
  }
  const std::string out_of_memory = "datapairs: memory: " + std::string(std::strerror(ENOMEM));
  int edited = 0;
  for (std::uint64_t limit = enough; limit <= enough + (6 << 20); limit += 64 << 10) {
    const ending end = run_within(limit);
    SCOPED_TRACE(testing::Message() << "address space " << (limit >> 10) << " KiB");
    ASSERT_TRUE(WIFEXITED(end.status)) << "wait status " << end.status << "\n" << end.shown;
    if (WEXITSTATUS(end.status) == 1) {
      EXPECT_NE(end.shown.find(out_of_memory), std::string::npos) << end.shown;
      continue;
    }
    EXPECT_EQ(WEXITSTATUS(end.status), 0) << end.shown;
    // The search and the recall answer the line again only in the editor.
    if (times_in(end.shown, exists) == 3) ++edited;
  }
  EXPECT_GT(edited, 0) << "the editor read no line at any limit";
}

// The whole screen of a run at a terminal reads as the same run from a pipe
// would, with what was typed echoed where it was typed: each question drawn
// once, each answer below its line, the pause's text last, and nothing else.
TEST_F(Terminal, TheScreenShowsEachQuestionOnce) {
  terminal_session session(directory_.path(), program_command());
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for(prompt_text));
  for (const char* typo : {"q\r", "1 x\r"}) {
    const std::size_t before = session.screen().size();
    ASSERT_TRUE(session.type(typo));
    ASSERT_TRUE(session.wait_for("skipped\r\n\r\n" + prompt_text, before)) << session.screen();
  }
  const std::size_t before = session.screen().size();
  ASSERT_TRUE(session.type("1 7\r"));
  ASSERT_TRUE(session.wait_for("!!\r\n\r\n" + prompt_text, before)) << session.screen();
  EXPECT_EQ(end_the_run(session), "");
  EXPECT_EQ(visible(session.screen()),
            success + listings_3575 + "\n" + prompt_text + "q\n" +
                skipped_line("\"q\" is not an integer") + "\n" + prompt_text + "1 x\n" +
                skipped_line("\"x\" is not an integer") + "\n" + prompt_text + "1 7\n" + exists +
                "\n" + prompt_text + "-1 0\n" + pause_prompt + "\n");
}

// A terminal that hangs up where the shell told the program to ignore the
// hang-up (nohup) ends the run with status 1, said as a failure of standard
// input (here kept in a file, as nohup keeps it), and the program does not go
// on waiting at a terminal that is gone: whether the hang-up comes while the
// line editor waits for a key (its read fails) or while the program is
// stopped (once it goes on, the terminal reads as ended), with a whole pair
// typed or with a character cut short.
TEST_F(Terminal, AnIgnoredHangUpEndsTheRun) {
  for (const bool while_stopped : {false, true}) {
    for (const std::string typed : {"1 7", "1 7\xc3"}) {
      SCOPED_TRACE(testing::Message() << (while_stopped ? "while stopped" : "while reading")
                                      << ", typed " << testing::PrintToString(typed));
      std::vector<std::string> command = {"sh", "-c", "trap '' HUP; exec \"$@\" 2>said", "sh"};
      for (const std::string& word : program_command())
        command.push_back(word);
      terminal_session session(directory_.path(), command);
      ASSERT_TRUE(session.started());
      ASSERT_TRUE(session.wait_for(prompt_text));
      ASSERT_TRUE(session.type(typed));
      ASSERT_TRUE(session.wait_for(prompt_text + "1 7")) << session.screen();
      ASSERT_TRUE(session.stays_quiet(milliseconds(100)));
      if (while_stopped) {
        ASSERT_EQ(kill(session.pid(), SIGSTOP), 0);
        ASSERT_TRUE(session.stays_quiet(milliseconds(100)));
      }
      session.hang_up();
      if (while_stopped) {
        ASSERT_TRUE(session.stays_quiet(milliseconds(100)));
        ASSERT_EQ(kill(session.pid(), SIGCONT), 0);
      }
      const int status = session.wait_for_end();
      ASSERT_TRUE(WIFEXITED(status)) << status;
      EXPECT_EQ(WEXITSTATUS(status), 1);
      std::ifstream said(directory_.path() + "/said");
      const std::string message((std::istreambuf_iterator<char>(said)),
                                std::istreambuf_iterator<char>());
      EXPECT_EQ(message, "datapairs: standard input: " + std::string(std::strerror(EIO)) + "\n");
    }
  }
}

// A program in the background of a shell with job control, told to ignore
// the signals that would stop it for using the terminal, cannot read it: the
// read fails, every time. The run ends with status 1 and says so, and leaves
// the terminal's modes as the shell had them, without waiting or trying again.
TEST_F(Terminal, AReadThatFailsAtTheTerminalEndsTheRun) {
  terminal_session session(directory_.path(), interactive_shell("/bin/bash"));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for(shell_prompt)) << session.screen();
  const terminal_modes shell_modes = session.modes();
  ASSERT_TRUE(session.type("(trap '' TTIN TTOU; exec " + program_command().front() +
                           " 2>said) & wait $!; echo \"status $?\"\n"));
  // The echoed command holds "status " too: the shell's line begins a line.
  ASSERT_TRUE(session.wait_for("\nstatus ")) << session.screen();
  ASSERT_TRUE(session.wait_for("\r\n", session.screen().find("\nstatus "))) << session.screen();
  EXPECT_NE(session.screen().find("\nstatus 1\r\n"), std::string::npos) << session.screen();
  std::ifstream said(directory_.path() + "/said");
  const std::string message((std::istreambuf_iterator<char>(said)),
                            std::istreambuf_iterator<char>());
  EXPECT_EQ(message, "datapairs: standard input: " + std::string(std::strerror(EIO)) + "\n");
  EXPECT_EQ(session.modes(), shell_modes);
  ASSERT_TRUE(session.type("exit\n"));
}

// Ctrl-D on an empty line is the end of the input, which ends the questions.
// Ctrl-L clears the screen and draws the question and the line again at its
// top, where the answer follows it. Twice.
TEST_F(Terminal, CtrlLClearsTheScreenAndDrawsTheLineAgain) {
  terminal_session session(directory_.path(), program_command());
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for(prompt_text));
  const std::string cleared = screen_of(prompt_text + "1 \n");
  const std::string answered = screen_of(prompt_text + "1 7\n" + exists + "\n" + prompt_text);
  for (int twice = 0; twice < 2; ++twice) {
    ASSERT_TRUE(session.takes("1 \x0c"));
    EXPECT_EQ(session.shown(), cleared);
    ASSERT_TRUE(session.takes("7\r"));
    EXPECT_EQ(session.shown(), answered);
  }
}

TEST_F(Terminal, CtrlDOnAnEmptyLineEndsTheQuestions) {
  terminal_session session(directory_.path(), program_command());
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for(prompt_text));
  ASSERT_TRUE(session.type("\x04"));
  ASSERT_TRUE(session.wait_for(pause_prompt)) << session.screen();
  ASSERT_TRUE(session.type("x"));
  const int status = session.wait_for_end();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // As the same end of the input from a pipe: Ctrl-D draws nothing.
  session.stays_quiet(milliseconds(20));  // what was left to read
  EXPECT_EQ(session.shown(),
            screen_of(success + listings_3575 + "\n" + prompt_text + pause_prompt + "\n"));
}

// At a terminal the program edits lines with libedit: a stand-in preloaded in
// its place says so and ends it. (The end-to-end tests show the same stand-in
// quiet when standard input is a pipe.)
TEST_F(Terminal, TheLineEditorIsLibedit) {
  if (program_has_a_sanitizer) GTEST_SKIP() << "AddressSanitizer must be the first library loaded";
  terminal_setup setup;
  setup.environment = {"LD_PRELOAD=" DATAPAIRS_LIBEDIT_SPY};
  terminal_session session(directory_.path(), program_command(), setup);
  ASSERT_TRUE(session.started());
  const int status = session.wait_for_end();
  ASSERT_TRUE(WIFEXITED(status)) << session.screen();
  EXPECT_EQ(WEXITSTATUS(status), 99);
  EXPECT_TRUE(session.wait_for("libedit called: ")) << session.screen();
}

// Where the terminal is "dumb", or unknown, or libedit cannot make an editor
// or its history, the program reads it plainly, as it always has: an arrow key
// is only characters.
TEST_F(Terminal, ATerminalWithoutTheLineEditorIsReadPlainly) {
  struct plain_case {
    const char* type;
    const char* refused;  // what libedit cannot make, or null
  };
  const plain_case cases[] = {
      {"dumb", nullptr}, {"", nullptr}, {"xterm", "el_init"}, {"xterm", "history_winit"}};
  const std::string first_question = success + listings_3575 + "\n" + prompt_text;
  // The terminal echoes Escape as ^[.
  const std::string arrow_answered =
      "^[[A\n" + skipped_line("\"\\x1b[A\" is not an integer") + "\n" + prompt_text;
  // A typo after a pair answered on its line: the message follows the next
  // question on a line of its own.
  const std::string typo_after_a_pair = "1 7 x\n" + exists + "\n" + prompt_text + "\n" +
                                        skipped_line("\"x\" is not an integer") + "\n" +
                                        prompt_text;
  for (const plain_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "TERM=" << c.type << (c.refused ? ", no " : "")
                                    << (c.refused ? c.refused : ""));
    // AddressSanitizer must be the first library loaded.
    if (program_has_a_sanitizer && c.refused != nullptr) continue;
    terminal_setup setup;
    setup.type = c.type;
    if (c.refused != nullptr) {
      setup.environment = {"LD_PRELOAD=" DATAPAIRS_LIBEDIT_REFUSAL,
                           std::string("DATAPAIRS_LIBEDIT_REFUSES=") + c.refused};
    }
    terminal_session session(directory_.path(), program_command(), setup);
    ASSERT_TRUE(session.started());
    std::string expected = first_question;
    ASSERT_EQ(screen_once_it_shows(session, expected), screen_of(expected));
    EXPECT_NE(session.local_modes() & ICANON, 0U);
    ASSERT_TRUE(session.type("\x1b[A\n"));
    expected += arrow_answered;
    EXPECT_EQ(screen_once_it_shows(session, expected), screen_of(expected));
    // Twice.
    for (int twice = 0; twice < 2; ++twice) {
      ASSERT_TRUE(session.type("1 7 x\n"));
      expected += typo_after_a_pair;
      EXPECT_EQ(screen_once_it_shows(session, expected), screen_of(expected));
    }
    ASSERT_EQ(end_the_run(session), "");
    expected += "-1 0\n";
    EXPECT_EQ(session.shown(), screen_of(expected + pause_prompt + "\n"));
  }
}

// A stop while a pair is half typed, under a shell's job control: Ctrl-Z,
// which the program sees, or SIGSTOP, which it cannot. The shell gets its
// terminal modes back; after "fg" the prompt and the half-typed line are drawn
// again, and the pair is answered as typed.
class StopDuringAQuestion : public StopDuringThePause {};

TEST_P(StopDuringAQuestion, DrawsTheLineAgainOnResuming) {
  const std::string shell = GetParam().shell;
  if (access(shell.c_str(), X_OK) != 0) GTEST_SKIP() << shell << " is not here";
  terminal_session session(directory_.path(), interactive_shell(shell));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for(shell_prompt)) << session.screen();
  const terminal_modes shell_modes = session.modes();

  ASSERT_TRUE(session.type(program_command().front() + "\n"));
  ASSERT_TRUE(session.wait_for(prompt_text)) << session.screen();
  ASSERT_TRUE(session.type("1"));
  ASSERT_TRUE(session.wait_for(prompt_text + "1")) << session.screen();
  ASSERT_TRUE(session.stays_quiet(milliseconds(200)));
  const terminal_modes editing = session.modes();

  // Stops `typed` into the line, and resumes: the line is drawn again, in the
  // editor's modes.
  std::size_t before_resume = 0;
  const auto stop_and_resume = [&](const std::string& typed) {
    const std::size_t before_stop = session.screen().size();
    if (GetParam().by_ctrl_z) {
      ASSERT_TRUE(session.type("\x1a"));
    } else {
      const pid_t program = child_of(session.pid());
      ASSERT_GT(program, 0);
      ASSERT_EQ(kill(program, SIGSTOP), 0);
    }
    ASSERT_TRUE(session.wait_for(shell_prompt, before_stop)) << session.screen();
    if (GetParam().by_ctrl_z) {
      EXPECT_EQ(session.modes(), shell_modes) << "the terminal was not given back";
    }

    before_resume = session.screen().size();
    // Enter, which a terminal sends as a carriage return: after SIGSTOP the
    // terminal still has the editor's modes, in which a line feed is not one.
    ASSERT_TRUE(session.type("fg\r"));
    ASSERT_TRUE(session.wait_for(prompt_text, before_resume)) << session.screen();
    ASSERT_TRUE(session.wait_for(typed, session.screen().find(prompt_text, before_resume)))
        << session.screen();
    ASSERT_TRUE(session.stays_quiet(milliseconds(200)));
    EXPECT_EQ(session.modes(), editing) << "the editor's modes were not taken again";
  };
  // Twice: a stop after a resume is met as the first was; and in the next
  // question, whose line the editor takes anew.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(testing::Message() << "stop " << round);
    stop_and_resume("1");
  }
  ASSERT_TRUE(session.type(" 7\r"));
  ASSERT_TRUE(session.wait_for("Data exists!!\r\n\r\n" + prompt_text, before_resume))
      << session.screen();
  // The line drawn again and then typed on, once, and the next question after it.
  ASSERT_TRUE(session.stays_quiet(milliseconds(200)));
  const std::string answered = "\n" + prompt_text + "1 7\n" + exists + "\n" + prompt_text + "\n";
  const std::string shown = session.shown();
  EXPECT_EQ(shown.substr(shown.size() - std::min(shown.size(), answered.size())), answered);
  ASSERT_TRUE(session.type("2"));
  ASSERT_TRUE(session.wait_for(prompt_text + "2", before_resume)) << session.screen();
  {
    SCOPED_TRACE("a stop in the next question");
    stop_and_resume("2");
  }
  ASSERT_TRUE(session.type(" 5\r"));
  ASSERT_TRUE(session.wait_for("Data exists!!", before_resume)) << session.screen();

  ASSERT_TRUE(session.type("-1 0\r"));
  ASSERT_TRUE(session.wait_for(pause_prompt, before_resume)) << session.screen();
  const std::size_t before_key = session.screen().size();
  ASSERT_TRUE(session.type("x"));
  ASSERT_TRUE(session.wait_for(shell_prompt, before_key)) << session.screen();
  EXPECT_EQ(session.modes(), shell_modes);
  ASSERT_TRUE(session.type("echo \"status $?\"\n"));
  EXPECT_TRUE(session.wait_for("status 0", before_key)) << session.screen();
  ASSERT_TRUE(session.type("exit\n"));
}

INSTANTIATE_TEST_SUITE_P(Shells, StopDuringAQuestion, testing::ValuesIn(stop_cases),
                         stop_case_name);

}  // namespace

namespace {

// Every byte typed at the line editor reaches the program as it would from a
// pipe, in the C locale and in a UTF-8 one, whether or not it is a character
// of the locale's encoding: the same answers, the same messages. A byte that
// is a character in neither is shown on the line as \U+DC and its hex digits.
struct typed_bytes_case {
  const char* name;
  const char* locale;
  std::string line;      // typed, then Enter
  const char* shown_as;  // how the line shows its stray byte in C and C.UTF-8, or null
};

// A locale whose character set is Latin-1, where every byte is a character
// and 0x80 to 0x9F are the C1 controls.
constexpr char latin1_locale[] = "C.ISO-8859-1";

void PrintTo(const typed_bytes_case& c, std::ostream* os) {
  *os << c.name << " in " << c.locale;
}

class TypedBytes : public testing::TestWithParam<typed_bytes_case> {
 protected:
  // The Latin-1 locale, made where the system keeps none.
  static void SetUpTestSuite() {
    locales_ = new scratch_directory;
    const process_result made = run_process(
        {"localedef", "-i", "C", "-f", "ISO-8859-1", locales_->path() + "/" + latin1_locale},
        locales_->path(), "");
    ASSERT_EQ(made.exit_status, 0) << made.err;
  }
  static void TearDownTestSuite() {
    delete locales_;
    locales_ = nullptr;
  }

  void SetUp() override { directory_.write_file("raw1.dat", "3 5 7 5\n"); }

  // The program's settings for the case's locale.
  static std::vector<std::string> environment(const typed_bytes_case& c) {
    return {"LOCPATH=" + locales_->path(), std::string("LC_ALL=") + c.locale};
  }

  static scratch_directory* locales_;
  scratch_directory directory_;
};

scratch_directory* TypedBytes::locales_ = nullptr;

// The answers and the messages in `text`, in order, each in a line of its own.
std::string answers_and_messages(const std::string& text) {
  static const std::regex said("Data exists!!|Data does not exist!!|datapairs: [^\r\n]*");
  std::string found;
  for (auto match = std::sregex_iterator(text.begin(), text.end(), said);
       match != std::sregex_iterator(); ++match) {
    found += match->str() + '\n';
  }
  return found;
}

TEST_P(TypedBytes, AreAnsweredAsFromAPipe) {
  const typed_bytes_case& c = GetParam();
  const std::string lines[] = {c.line, "2 5", "-1 0"};

  process_setup piped;
  for (const std::string& line : lines)
    piped.input += line + '\n';
  piped.input += 'x';
  piped.environment = environment(c);
  const process_result from_a_pipe = run_process(program_command(), directory_.path(), piped);
  ASSERT_EQ(from_a_pipe.exit_status, 0);
  const std::string expected =
      answers_and_messages(from_a_pipe.out) + answers_and_messages(from_a_pipe.err);

  terminal_setup setup;
  setup.environment = environment(c);
  terminal_session session(directory_.path(), program_command(), setup);
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for(prompt_text)) << session.screen();
  for (const std::string& line : lines) {
    const std::size_t before = session.screen().size();
    ASSERT_TRUE(session.type(line + "\r"));
    ASSERT_TRUE(session.wait_for(&line == &lines[2] ? pause_prompt : prompt_text, before))
        << session.screen();
  }
  ASSERT_TRUE(session.type("x"));
  const int status = session.wait_for_end();
  ASSERT_TRUE(WIFEXITED(status)) << session.screen();
  EXPECT_EQ(WEXITSTATUS(status), 0);
  if (c.shown_as != nullptr) {
    EXPECT_NE(session.screen().find(c.shown_as), std::string::npos) << session.screen();
  }
  // On the screen the messages stand between the answers; from a pipe they
  // come apart, on standard error.
  std::string answers;
  std::string messages;
  std::istringstream shown(answers_and_messages(session.screen()));
  for (std::string line; std::getline(shown, line);)
    (line.rfind("datapairs: ", 0) == 0 ? messages : answers) += line + '\n';
  EXPECT_EQ(answers + messages, expected) << session.screen();
}

std::vector<typed_bytes_case> typed_bytes_cases() {
  const typed_bytes_case lines[] = {
      {"e_acute_in_utf8", "", "1 \xc3\xa9", nullptr},
      {"e_acute_in_latin1", "", "1 \xe9 7", "1 \\U+DCE9 7"},
      {"a_lone_lead_byte_before_ascii", "",
       "1 \xc3"
       "7 0 5",
       nullptr},
      {"byte_80", "", "\x80 1 7", "\\U+DC80 1 7"},
      {"byte_ff", "", "\xff 1 7", "\\U+DCFF 1 7"},
      {"minus_sign", "",
       "\xe2\x88\x92"
       "1 7",
       nullptr},
      {"one_half", "", "2 5 \xc2\xbd", nullptr},
      // Tab is white space between numbers, as from a pipe.
      {"tabs_between_numbers", "", "1\t7 0\t\t5", nullptr},
      // The control keys that are not editing keys go into the line as typed.
      {"control_keys", "", "1 \x07\x0f\x1d\x1e\x1f 7", nullptr},
      {"ctrl_x_then_a_digit", "",
       "\x18"
       "1 7",
       nullptr},
      // The C1 controls of Unicode, the first, NEL and the last.
      {"c1_controls_utf8", "", "1\xc2\x80\xc2\x85\xc2\x9f 7", nullptr},
      // In Latin-1 the same bytes alone are the C1 controls.
      {"c1_controls", "", "1\x80\x85\x9f 7", nullptr},
  };
  std::vector<typed_bytes_case> cases;
  for (const char* locale : {"C", "C.UTF-8", latin1_locale}) {
    for (const typed_bytes_case& line : lines) {
      const bool latin1 = std::string(locale) == latin1_locale;
      cases.push_back({line.name, locale, line.line, latin1 ? nullptr : line.shown_as});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Locales, TypedBytes, testing::ValuesIn(typed_bytes_cases()),
                         [](const testing::TestParamInfo<typed_bytes_case>& info) {
                           const std::string locale = info.param.locale;
                           return std::string(info.param.name) + (locale == "C" ? "_c"
                                                                  : locale == latin1_locale
                                                                      ? "_latin1"
                                                                      : "_utf8");
                         });

}  // namespace

namespace {

// Every key that a terminal's terminfo entry names is one key: an editing key
// does what the README's own key for it does, and any other is dropped whole,
// in the middle of a line and inside a search.
struct terminal_key {
  std::string name;  // the terminal's, and the capability's
  std::string keys;  // what the terminal sends
};

void PrintTo(const terminal_key& key, std::ostream* os) {
  *os << key.name << " " << testing::PrintToString(key.keys);
}

// A terminfo string as infocmp writes it, unescaped.
std::string unescaped(const std::string& written) {
  std::string bytes;
  for (std::size_t at = 0; at < written.size(); ++at) {
    const char c = written[at];
    if (c == '^' && at + 1 < written.size()) {
      const char next = written[++at];
      bytes += next == '?' ? '\x7f' : static_cast<char>(next & 0x1f);
    } else if (c == '\\' && at + 1 < written.size()) {
      const char next = written[++at];
      // The keys of these entries escape nothing but Escape.
      bytes += next == 'E' || next == 'e' ? '\x1b' : next;
    } else {
      bytes += c;
    }
  }
  return bytes;
}

// What infocmp lists of the terminfo entry of `terminal`, one capability a line.
std::string terminfo_of(const std::string& terminal) {
  std::string listed;
  FILE* const infocmp = popen(("infocmp -1x " + terminal).c_str(), "r");
  if (infocmp == nullptr) return listed;
  char chunk[4096];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, infocmp)) > 0;)
    listed.append(chunk, got);
  pclose(infocmp);
  return listed;
}

// The keys of the terminfo entries of the terminals people use most, each
// sequence once; not kmous, which begins a mouse report, not a key, nor the
// keys of one control character the terminal itself takes (kspd, Ctrl-Z),
// but Backspace.
std::vector<terminal_key> terminal_keys() {
  std::vector<terminal_key> keys;
  for (const char* terminal : {"xterm-256color", "screen-256color", "linux"}) {
    std::istringstream lines(terminfo_of(terminal));
    for (std::string line; std::getline(lines, line);) {
      const std::size_t start = line.find_first_not_of('\t');
      const std::size_t equals = line.find('=');
      if (start == std::string::npos || line[start] != 'k' || equals == std::string::npos ||
          line.back() != ',')
        continue;
      const std::string capability = line.substr(start, equals - start);
      const std::string sent = unescaped(line.substr(equals + 1, line.size() - equals - 2));
      if (capability == "kmous" || (sent[0] != '\x1b' && capability != "kbs")) continue;
      if (std::any_of(keys.begin(), keys.end(),
                      [&](const terminal_key& key) { return key.keys == sent; }))
        continue;
      std::string name = std::string(terminal) + "_" + capability;
      std::replace(name.begin(), name.end(), '-', '_');
      keys.push_back({name, sent});
    }
  }
  return keys;
}

// The README's key that does what `keys` does, or null for a key that edits
// nothing.
const char* same_as(const std::string& keys) {
  static const std::pair<const char*, const char*> same[] = {
      {"\x1b[D", "\x02"},
      {"\x1bOD", "\x02"},
      {"\x1b[C", "\x06"},
      {"\x1bOC", "\x06"},
      {"\x1b[H", "\x01"},
      {"\x1bOH", "\x01"},
      {"\x1b[1~", "\x01"},
      {"\x1b[7~", "\x01"},
      {"\x1b[F", "\x05"},
      {"\x1bOF", "\x05"},
      {"\x1b[4~", "\x05"},
      {"\x1b[8~", "\x05"},
      {"\x1b[3~", "\x04"},
      {"\x1b[2~", "\x16"},
      {"\x1b[A", "\x10"},
      {"\x1bOA", "\x10"},
      {"\x1b[B", "\x0e"},
      {"\x1bOB", "\x0e"},
      {"\x1b[1;5D",
       "\x1b"
       "b"},
      {"\x1b[5D",
       "\x1b"
       "b"},
      {"\x1b\x1b[D",
       "\x1b"
       "b"},
      {"\x1bOd",
       "\x1b"
       "b"},
      {"\x1b[1;5C",
       "\x1b"
       "f"},
      {"\x1b[5C",
       "\x1b"
       "f"},
      {"\x1b\x1b[C",
       "\x1b"
       "f"},
      {"\x1bOc",
       "\x1b"
       "f"},
      {"\x7f", "\x08"},
  };
  for (const auto& [key, readme_key] : same) {
    if (keys == key) return readme_key;
  }
  return nullptr;
}

class TerminalKey : public testing::TestWithParam<terminal_key> {
 protected:
  void SetUp() override { directory_.write_file("raw1.dat", "3 5 7 5\n"); }

  // The whole screen once the program has read the lines `before` and then
  // `keys`, and waits for more.
  std::string shown_after(const std::vector<std::string>& before, const std::string& keys) {
    terminal_session session(directory_.path(), program_command());
    EXPECT_TRUE(session.started());
    EXPECT_TRUE(session.waits_to_read());
    for (const std::string& line : before)
      EXPECT_TRUE(session.takes(line + "\r")) << session.screen();
    const std::size_t before_keys = session.screen().size();
    EXPECT_TRUE(session.takes(keys)) << session.screen();
    // Whatever the keys do, the program draws what they did: the screen is
    // read after them.
    EXPECT_GT(session.screen().size(), before_keys);
    return session.shown();
  }

  scratch_directory directory_;
};

TEST_P(TerminalKey, EditsAsItsREADMEKeyOrIsDropped) {
  const std::string& key = GetParam().keys;
  const char* const same = same_as(key);
  // In the line `1 57`, between the 5 and the 7.
  const std::string in_line = "1 57\x02";
  EXPECT_EQ(shown_after({}, in_line + key + "0\r"),
            shown_after({}, in_line + (same ? same : "") + "0\r"));
  // In a search that found `1 57`: an editing key ends the search as Escape
  // and a key that only ends it (Ctrl-@) do, and does its edit, but for
  // Backspace, which takes back what was looked for as Ctrl-H does; any other
  // key is dropped and the search goes on.
  const std::string search =
      "\x12"
      "7";
  std::string ended = same ? same : "";
  if (same && ended != "\x08") ended = std::string("\x1b") + '\0' + ended;
  EXPECT_EQ(shown_after({"1 57"}, search + key + "0\r"),
            shown_after({"1 57"}, search + ended + "0\r"));
}

INSTANTIATE_TEST_SUITE_P(Terminfo, TerminalKey, testing::ValuesIn(terminal_keys()),
                         [](const testing::TestParamInfo<terminal_key>& info) {
                           return info.param.name;
                         });

}  // namespace
