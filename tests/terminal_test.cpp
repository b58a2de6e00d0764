// Runs the built program on a POSIX terminal (a pseudo-terminal) for what
// only such a terminal has: the modes the program holds it in and gives back,
// whatever signal or stop comes; libedit's own keys and its handling of every
// byte typed; a dumb terminal; a shell's redirections. What holds at every
// console, Windows' too, is tested in console_test.cpp.
//
// Each test types as a person does, once the program waits for keys
// (terminal_session::takes), and compares the whole screen as libvterm shows
// it, or the part of it that a step drew.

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
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/program_texts.h"
#include "tests/support/program_under_test.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/terminal_session.h"

namespace {

// The run's first screen: the listings and the first question.
const std::string first_question = success + listings_3575 + "\n" + prompt_text;

// A test whose runs read the file 3 5 7 5 in a directory of their own; `Base`
// is testing::Test, or testing::TestWithParam of a table's row.
template <typename Base>
class in_a_directory : public Base {
 protected:
  void SetUp() override { directory_.write_file("raw1.dat", "3 5 7 5\n"); }
  scratch_directory directory_;
};

class Terminal : public in_a_directory<testing::Test> {};

// `modes` as `stty min 0 time 0` leaves them: reads return at once, with
// nothing typed, as the program's own modes never have them.
terminal_modes reading_at_once(terminal_modes modes) {
  modes.characters[VMIN] = 0;
  modes.characters[VTIME] = 0;
  return modes;
}

// The program, run by `sh -c` after `before` and followed by `after`.
std::vector<std::string> in_a_script(const std::string& before, const std::string& after) {
  return {"/bin/sh", "-c", before + program_command().front() + after};
}

// An interactive shell, with job control. Without line editing of its own, it
// reads its commands in the terminal's own line mode, which is what the
// program must give back.
std::vector<std::string> interactive_shell(const std::string& shell) {
  if (shell == "/bin/bash") return {shell, "--norc", "--noprofile", "--noediting", "-i"};
  return {shell, "-i"};
}

// What a shell started in a session shows when it waits for a command, as the
// screen reads: without the blank at the end of its prompt.
const std::string shell_prompt_shown = std::string(shell_prompt, sizeof shell_prompt - 2);

// The last line of a screen.
std::string last_line(std::string screen) {
  if (!screen.empty()) screen.pop_back();  // its line end
  const std::size_t start = screen.rfind('\n');
  return start == std::string::npos ? screen : screen.substr(start + 1);
}

// How many times `sought` stands in `screen`.
std::size_t times_in(const std::string& screen, const std::string& sought) {
  std::size_t times = 0;
  for (std::size_t at = screen.find(sought); at != std::string::npos;
       at = screen.find(sought, at + 1))
    ++times;
  return times;
}

// Whether `signal_number`, sent to the process `pid`, has been delivered to
// it (Linux tells, in /proc), within the session's patience.
bool signal_taken(pid_t pid, int signal_number) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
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
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// A new window size is taken once the program has taken its signal and waits
// for a key again.
testing::AssertionResult resized(terminal_session& session, unsigned short columns) {
  if (!session.resize(columns, 24)) return testing::AssertionFailure() << "no resize";
  if (!signal_taken(session.pid(), SIGWINCH)) return testing::AssertionFailure() << "no signal";
  if (!session.waits_to_read()) return testing::AssertionFailure() << "no read after the signal";
  return testing::AssertionSuccess();
}

// What `path` in `directory` holds.
std::string file_text(const std::string& directory, const std::string& path) {
  std::ifstream file(directory + "/" + path);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The pause takes one key press, without Enter or echo, and gives the terminal
// back as it found it: with the line editor and without one (a dumb
// terminal), and at a terminal set for reads that return at once with nothing
// typed (min 0, as a program that polls may leave it), where the pause still
// waits. A key that sends several bytes (an arrow key) ends the pause as one
// key: the rest of it does not spill into what reads the terminal next, here
// the shell's `read`.
struct pause_case {
  const char* name;
  const char* type;
  const char* before;  // the script's command before the program
  const char* after;   // and after it: what reads the terminal next, or nothing
  std::string key;
};

void PrintTo(const pause_case& c, std::ostream* os) {
  *os << c.name;
}

class Pause : public in_a_directory<testing::TestWithParam<pause_case>> {};

TEST_P(Pause, TakesAKeyAtATimeThenRestoresTheTerminal) {
  const pause_case& c = GetParam();
  terminal_setup setup;
  setup.type = c.type;
  terminal_session session(directory_.path(), in_a_script(c.before, c.after), setup);
  ASSERT_TRUE(session.started());
  const terminal_modes found = std::strlen(c.before) > 0 ? reading_at_once(session.modes_at_start())
                                                         : session.modes_at_start();
  ASSERT_TRUE(session.takes("3 0\r")) << session.shown();
  const std::string paused = first_question + "3 0\n" + pause_prompt + "\n";
  EXPECT_EQ(session.shown(), screen_of(paused));
  EXPECT_EQ(session.modes().local & (ECHO | ICANON), 0U);

  ASSERT_TRUE(session.type(c.key));  // one key, no Enter
  if (std::strlen(c.after) == 0) {
    const int status = session.wait_for_end();
    ASSERT_TRUE(WIFEXITED(status)) << session.shown();
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(session.modes(), found);
    EXPECT_EQ(session.shown(), screen_of(paused));
    return;
  }
  ASSERT_TRUE(session.waits_to_read(session.pid())) << session.shown();
  EXPECT_EQ(session.modes(), found);
  ASSERT_TRUE(session.type("z\n"));
  ASSERT_TRUE(WIFEXITED(session.wait_for_end())) << session.shown();
  EXPECT_EQ(session.shown(), screen_of(paused + "z\nread [z]\n"));
}

constexpr char read_a_line[] = "; read line; echo \"read [$line]\"";

INSTANTIATE_TEST_SUITE_P(
    Keys, Pause,
    testing::Values(pause_case{"a_key", "xterm", "", read_a_line, "x"},
                    pause_case{"a_key_at_a_dumb_terminal", "dumb", "", read_a_line, "x"},
                    pause_case{"a_key_where_reads_would_not_wait", "dumb",
                               "stty min 0 time 0 && exec ", "", "x"},
                    pause_case{"an_arrow_key", "xterm", "", read_a_line, "\x1b[A"},
                    pause_case{"an_arrow_key_at_a_dumb_terminal", "dumb", "", read_a_line,
                               "\x1b[A"}),
    [](const testing::TestParamInfo<pause_case>& info) { return info.param.name; });

// With the line editor before it and without one (a dumb terminal), whose
// modes the pause takes from the terminal alone.
TEST_F(Terminal, CtrlCDuringThePauseStillRestoresTheTerminal) {
  for (const char* type : {"xterm", "dumb"}) {
    SCOPED_TRACE(type);
    terminal_setup setup;
    setup.type = type;
    terminal_session session(directory_.path(), program_command(), setup);
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.takes("-1 0\r")) << session.shown();
    ASSERT_TRUE(session.type("\x03"));
    const int status = session.wait_for_end();
    ASSERT_TRUE(WIFSIGNALED(status)) << session.shown();
    EXPECT_EQ(WTERMSIG(status), SIGINT);
    EXPECT_EQ(session.modes(), session.modes_at_start());
  }
}

// A signal that comes while libedit sets the terminal up, before the program
// holds it, ends the run by that signal with the terminal as it was found
// (set for reads that return at once, which libedit's own modes do not have).
TEST_F(Terminal, ASignalWhileTheEditorSetsUpLeavesTheTerminalAsFound) {
  if (program_has_a_sanitizer) GTEST_SKIP() << "AddressSanitizer must be the first library loaded";
  terminal_setup setup;
  setup.environment = {"LD_PRELOAD=" DATAPAIRS_LIBEDIT_INTERRUPTED};
  terminal_session session(directory_.path(), in_a_script("stty min 0 time 0 && exec ", ""), setup);
  ASSERT_TRUE(session.started());
  const terminal_modes found = reading_at_once(session.modes_at_start());
  const int status = session.wait_for_end();
  ASSERT_TRUE(WIFSIGNALED(status)) << session.shown();
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_EQ(session.modes(), found);
}

// A stop under a shell's job control, during the pause or while a pair is half
// typed: Ctrl-Z, which the program sees, or SIGSTOP, which it cannot. The shell
// gets its terminal modes back; after "fg" the program takes the terminal
// again, in its own modes, and draws again what it showed: the pause's text,
// which then takes one key as before, or the prompt and the half-typed line,
// which is answered as typed. Twice, and in the next question, whose line the
// editor takes anew.
struct stop_case {
  const char* shell;
  bool by_ctrl_z;  // else SIGSTOP, sent to the program from outside
};

void PrintTo(const stop_case& c, std::ostream* os) {
  *os << c.shell << (c.by_ctrl_z ? " and Ctrl-Z" : " and SIGSTOP");
}

const stop_case stop_cases[] = {
    {"/bin/bash", true}, {"/bin/dash", true}, {"/bin/bash", false}, {"/bin/dash", false}};

std::string stop_case_name(const testing::TestParamInfo<stop_case>& info) {
  return std::string(info.param.shell).substr(5) + (info.param.by_ctrl_z ? "_ctrl_z" : "_sigstop");
}

// `text` as a regular expression that matches it alone.
std::string matching_only(const std::string& text) {
  static const std::regex special(R"([\\^$.|?*+()\[\]{}])");
  return std::regex_replace(text, special, R"(\$&)");
}

// Whether `screen` is the program's `parts`, each whole, with the shell's
// lines of one stop and resume between each two: a stop message and one
// prompt, ending a line, and none of the program's text.
testing::AssertionResult shows_with_the_shell_between(const std::string& screen,
                                                      const std::vector<std::string>& parts) {
  std::string pattern = matching_only(parts.front());
  for (std::size_t part = 1; part < parts.size(); ++part)
    pattern += "([\\s\\S]*?)" + matching_only(parts[part]);
  std::smatch match;
  if (!std::regex_match(screen, match, std::regex(pattern)))
    return testing::AssertionFailure() << "the program's text differs:\n" << screen;
  for (std::size_t between = 1; between < match.size(); ++between) {
    const std::string shells = match[between];
    if (shells.find("Stopped") == std::string::npos || shells.back() != '\n' ||
        times_in(shells, shell_prompt_shown) != 1 ||
        shells.find(prompt_text) != std::string::npos ||
        shells.find(pause_prompt.substr(0, 5)) != std::string::npos)
      return testing::AssertionFailure()
             << "not the shell's lines of a stop: " << testing::PrintToString(shells) << "\n"
             << screen;
  }
  return testing::AssertionSuccess();
}

class Stop : public in_a_directory<testing::TestWithParam<stop_case>> {
 protected:
  void SetUp() override {
    if (access(GetParam().shell, X_OK) != 0) GTEST_SKIP() << GetParam().shell << " is not here";
    in_a_directory::SetUp();
  }

  // An interactive shell in a session, which knows the program as $PROGRAM:
  // the command typed, and what the shell says of the job, stay shorter than
  // a line however long the program's path is.
  terminal_session shell() const {
    terminal_setup setup;
    setup.environment = {"PROGRAM=" + program_command().front()};
    return terminal_session(directory_.path(), interactive_shell(GetParam().shell), setup);
  }
  static constexpr char start_the_program[] = "\"$PROGRAM\"\n";

  // The screen once the shell has started the program and its first question
  // is asked; the pause's text as the screen shows it; the shell's lines once
  // the run has ended and its status is asked.
  static std::string run_started() {
    return shell_prompt + std::string(start_the_program) + first_question;
  }
  const std::string pause_shown = pause_prompt.substr(0, pause_prompt.size() - 1);
  const std::string ended = "\n" + std::string(shell_prompt) + "echo \"status $?\"\nstatus 0\n" +
                            shell_prompt_shown + "\n";

  // Stops the program that reads the terminal and resumes it with "fg": what
  // went wrong, or nothing. The shell's modes are `shell_modes` while it waits.
  static testing::AssertionResult stop_and_resume(terminal_session& session,
                                                  const terminal_modes& shell_modes) {
    const pid_t program = session.reader();
    if (program == session.pid()) return testing::AssertionFailure() << "no program reads";
    const terminal_modes held = session.modes();
    if (GetParam().by_ctrl_z ? !session.type("\x1a") : kill(program, SIGSTOP) != 0)
      return testing::AssertionFailure() << "no stop";
    if (!session.waits_to_read(session.pid()))
      return testing::AssertionFailure() << "the shell did not take the terminal:\n"
                                         << session.shown();
    // After SIGSTOP the terminal keeps the program's modes.
    if (GetParam().by_ctrl_z && session.modes() != shell_modes)
      return testing::AssertionFailure() << "the terminal was not given back: " << session.modes();
    // Enter, which a terminal sends as a carriage return: after SIGSTOP the
    // terminal still has the program's modes, in which a line feed is not one.
    if (!session.starts("fg\r"))
      return testing::AssertionFailure() << "the program did not resume:\n" << session.shown();
    if (session.modes() != held)
      return testing::AssertionFailure()
             << "the program's modes were not taken again: " << session.modes();
    return testing::AssertionSuccess();
  }
};

TEST_P(Stop, DuringThePauseTakesTheTerminalAgainOnResuming) {
  terminal_session session = shell();
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.waits_to_read(session.pid())) << session.shown();
  const terminal_modes shell_modes = session.modes();
  ASSERT_TRUE(session.starts(start_the_program)) << session.shown();
  ASSERT_TRUE(session.takes("-1 0\r")) << session.shown();
  ASSERT_EQ(session.modes().local & (ECHO | ICANON), 0U);
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(testing::Message() << "stop " << round);
    ASSERT_TRUE(stop_and_resume(session, shell_modes));
    EXPECT_EQ(last_line(session.shown()), pause_shown);
    EXPECT_EQ(session.cursor().column, static_cast<int>(pause_prompt.size()));
  }
  ASSERT_TRUE(session.type("x"));  // one key, no Enter
  ASSERT_TRUE(session.waits_to_read(session.pid())) << session.shown();
  ASSERT_TRUE(session.takes("echo \"status $?\"\n")) << session.shown();
  EXPECT_EQ(session.modes(), shell_modes);
  EXPECT_TRUE(shows_with_the_shell_between(
      session.shown(), {run_started() + "-1 0\n" + pause_shown, pause_shown, pause_shown + ended}));
}

TEST_P(Stop, DuringAQuestionDrawsTheLineAgainOnResuming) {
  terminal_session session = shell();
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.waits_to_read(session.pid())) << session.shown();
  const terminal_modes shell_modes = session.modes();
  ASSERT_TRUE(session.starts(start_the_program)) << session.shown();
  ASSERT_TRUE(session.takes("1")) << session.shown();
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(testing::Message() << "stop " << round);
    ASSERT_TRUE(stop_and_resume(session, shell_modes));
    EXPECT_EQ(last_line(session.shown()), prompt_text + "1");
  }
  ASSERT_TRUE(session.takes(" 7\r")) << session.shown();
  ASSERT_TRUE(session.takes("2")) << session.shown();
  ASSERT_TRUE(stop_and_resume(session, shell_modes)) << "a stop in the next question";
  EXPECT_EQ(last_line(session.shown()), prompt_text + "2");
  ASSERT_TRUE(session.takes(" 5\r")) << session.shown();
  ASSERT_TRUE(session.takes("-1 0\r")) << session.shown();
  ASSERT_TRUE(session.type("x"));
  ASSERT_TRUE(session.waits_to_read(session.pid())) << session.shown();
  ASSERT_TRUE(session.takes("echo \"status $?\"\n")) << session.shown();
  EXPECT_EQ(session.modes(), shell_modes);
  // Each line drawn again where the shell left the cursor and then typed on,
  // once, and the next question after it.
  EXPECT_TRUE(shows_with_the_shell_between(
      session.shown(),
      {run_started() + "1", prompt_text + "1",
       prompt_text + "1 7\n" + exists + "\n" + prompt_text + "2",
       prompt_text + "2 5\n" + exists + "\n" + prompt_text + "-1 0\n" + pause_shown + ended}));
}

// A stop that comes while the terminal holds the program's output back
// (Ctrl-S), once a line is ended: the line end waits to go out. Once the
// output goes on (Ctrl-Q) and the program is resumed, nothing it wrote is
// lost, and the next question is drawn once.
TEST_P(Stop, WhileTheOutputIsHeldLosesNothing) {
  terminal_session session = shell();
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.starts(start_the_program)) << session.shown();
  const pid_t program = session.reader();
  ASSERT_TRUE(session.takes("1 7")) << session.shown();
  ASSERT_TRUE(session.type("\x13\r"));
  ASSERT_TRUE(session.waits_to_write(program)) << session.shown();
  ASSERT_TRUE(GetParam().by_ctrl_z ? session.type("\x1a") : kill(program, SIGSTOP) == 0);
  ASSERT_TRUE(session.waits_stopped(program)) << session.shown();
  ASSERT_TRUE(session.type("\x11"));
  ASSERT_TRUE(session.starts("fg\r")) << session.shown();
  ASSERT_TRUE(session.takes("9 9\r")) << session.shown();
  // The line end comes after the shell's lines.
  EXPECT_TRUE(shows_with_the_shell_between(
      session.shown(),
      {run_started() + "1 7", "\n" + exists + "\n" + prompt_text + "9 9\n" + pause_shown + "\n"}));
}

INSTANTIATE_TEST_SUITE_P(Shells, Stop, testing::ValuesIn(stop_cases), stop_case_name);

// A terminal whose modes cannot be read fails the run, with the system's
// reason, where the program first needs them: the pause, which then waits for
// no key it cannot take, or, with the line editor, the first question, before
// any key is read.
TEST_F(Terminal, ATerminalThatCannotBeTakenFails) {
  if (program_has_a_sanitizer) GTEST_SKIP() << "AddressSanitizer must be the first library loaded";
  const std::string failure = failure_line("standard input", EIO);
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
      ASSERT_TRUE(session.waits_to_read()) << session.shown();
      ASSERT_TRUE(session.type("-1 0\n"));
      expected = failed_in_the_pause;
    }
    const int status = session.wait_for_end();
    ASSERT_TRUE(WIFEXITED(status)) << session.shown();
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(session.shown(), screen_of(expected));
  }
}

// A signal that the program was started with ignored (SIGINT under nohup, or
// in the background of a shell without job control; SIGTSTP where a shell
// has no job control) stays ignored while the line editor and the pause hold
// the terminal.
TEST_F(Terminal, ASignalIgnoredAtTheStartStaysIgnoredWhileTheTerminalIsHeld) {
  const std::string screen = screen_of(first_question + "1 7\n" + exists + "\n" + prompt_text +
                                       "-1 0\n" + pause_prompt + "\nstatus 0\n");
  for (const int signal_number : {SIGINT, SIGTSTP}) {
    SCOPED_TRACE(strsignal(signal_number));
    const std::string trap =
        "trap '' " + std::string(signal_number == SIGINT ? "INT" : "TSTP") + "; ";
    terminal_session session(directory_.path(), in_a_script(trap, "; echo \"status $?\""));
    ASSERT_TRUE(session.started());
    for (const char* keys : {"1", " 7\r-1 0\r"}) {
      ASSERT_TRUE(session.takes(keys)) << session.shown();
      const pid_t program = session.reader();
      ASSERT_NE(program, session.pid());
      ASSERT_EQ(kill(program, signal_number), 0);
      ASSERT_TRUE(signal_taken(program, signal_number));
      ASSERT_TRUE(session.waits_to_read(program)) << session.shown();
    }
    ASSERT_TRUE(session.type("x"));
    ASSERT_TRUE(WIFEXITED(session.wait_for_end()));
    EXPECT_EQ(session.shown(), screen);
  }
}

// Where standard error is kept apart (a file), a message about an answer is
// its line alone: only a screen that shows both streams needs a line begun
// for it. Read plainly at a dumb terminal, for an answer typed on the line of
// an earlier pair and for one typed after its question alike.
TEST_F(Terminal, AMessageKeptInAFileIsItsLineAlone) {
  terminal_setup setup;
  setup.type = "dumb";
  std::vector<std::string> command = {"sh", "-c", "exec \"$@\" 2>said", "sh"};
  for (const std::string& word : program_command())
    command.push_back(word);
  terminal_session session(directory_.path(), command, setup);
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.takes("1 7 x\r")) << session.shown();
  ASSERT_TRUE(session.takes("y\r")) << session.shown();
  ASSERT_TRUE(session.takes("-1 0\r")) << session.shown();
  ASSERT_TRUE(session.type("x"));
  const int status = session.wait_for_end();
  ASSERT_TRUE(WIFEXITED(status)) << session.shown();
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(file_text(directory_.path(), "said"),
            skipped_line(not_an_integer("\"x\"")) + skipped_line(not_an_integer("\"y\"")));
  EXPECT_EQ(session.shown(), screen_of(first_question + "1 7 x\n" + exists + prompt + prompt +
                                       "y\n" + prompt + "-1 0\n" + pause_prompt + "\n"));
}

// Input that arrives unseen (a file) leaves the prompt standing at the end of
// its line on the screen; a message about it begins a line of its own. So does
// one in a log of what the program says, with the answers typed at the
// terminal: the line end typed was echoed on the screen, not in the log.
TEST_F(Terminal, AMessageAfterAPromptBeginsALineOfItsOwn) {
  const std::string said = success + listings_3575 + "\n" + prompt_text + "\n" +
                           skipped_line(not_an_integer("\"q\"")) + "\n" + prompt_text +
                           pause_prompt;
  {
    directory_.write_file("answers", "q\n-1 0\n");
    terminal_session session(directory_.path(), in_a_script("", " < answers"));
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(WIFEXITED(session.wait_for_end()));
    EXPECT_EQ(session.shown(), screen_of(said));
  }
  terminal_session session(directory_.path(), in_a_script("", " >log 2>&1; cat log"));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.takes("q\r-1 0\r")) << session.shown();
  ASSERT_TRUE(session.type("x"));
  ASSERT_TRUE(WIFEXITED(session.wait_for_end()));
  EXPECT_EQ(session.shown(), screen_of("q\n-1 0\n" + said + "\n"));
}

// A signal that ends the program while it holds the terminal in modes of its
// own (the line editor's during a question, the key mode of the pause) gives
// the terminal back as it was found, and the shell that ran it sees the
// program ended by that very signal. (A shell run with -c takes no part in
// what the program does with the terminal: one shell runs them all.)
struct ending_signal_case {
  bool during_a_question;  // else during the pause
  int signal_number;
  const char* name;
};

void PrintTo(const ending_signal_case& c, std::ostream* os) {
  *os << (c.during_a_question ? "a question" : "the pause") << " and SIG" << c.name;
}

class EndingSignal : public in_a_directory<testing::TestWithParam<ending_signal_case>> {};

TEST_P(EndingSignal, GivesTheTerminalBackAndEndsByThatSignal) {
  const ending_signal_case& c = GetParam();
  // No core file for the signals whose default action leaves one. Reads that
  // return at once (min 0), as the program's own modes never have them, so
  // that its modes cannot pass for the ones found.
  terminal_session session(directory_.path(),
                           in_a_script("ulimit -c 0; stty min 0 time 0; ", "; echo \"status $?\""));
  ASSERT_TRUE(session.started());
  const terminal_modes found = reading_at_once(session.modes_at_start());
  // Half a pair, in the line editor's hands; or the pause.
  ASSERT_TRUE(session.takes(c.during_a_question ? "1" : "3 0\r")) << session.shown();
  ASSERT_EQ(session.modes().local & (ECHO | ICANON), 0U) << "the terminal is not the program's";
  const pid_t program = session.reader();
  ASSERT_NE(program, session.pid());
  ASSERT_EQ(kill(program, c.signal_number), 0);
  ASSERT_TRUE(WIFEXITED(session.wait_for_end())) << session.shown();
  EXPECT_EQ(session.modes(), found);
  const std::string status = "status " + std::to_string(128 + c.signal_number);
  const std::string last = last_line(session.shown());
  EXPECT_EQ(last.substr(last.size() - std::min(last.size(), status.size())), status);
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
  for (const bool during_a_question : {true, false}) {
    for (const auto& s : signals)
      cases.push_back({during_a_question, s.first, s.second});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal, testing::ValuesIn(ending_signal_cases()),
                         [](const testing::TestParamInfo<ending_signal_case>& info) {
                           return std::string(info.param.during_a_question ? "question_"
                                                                           : "pause_") +
                                  info.param.name;
                         });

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

class LineEditing : public in_a_directory<testing::TestWithParam<editing_case>> {};

// The whole screen shows each line once, as the editor left it, with its
// answer below it, as the same lines from a pipe would read with the lines
// echoed.
TEST_P(LineEditing, AnswersTheLineAsEdited) {
  const editing_case& c = GetParam();
  terminal_session session(directory_.path(), program_command());
  ASSERT_TRUE(session.started());
  std::string expected = first_question;
  for (const answered_line& before : c.lines_before) {
    ASSERT_TRUE(session.takes(before.line + "\r"));
    expected += before.line + "\n" + before.answer + "\n" + prompt_text;
    ASSERT_EQ(session.shown(), screen_of(expected));
  }
  // A line at a time, as a person types the next once it is asked for.
  for (std::size_t at = 0, end; at < c.keys.size(); at = end) {
    end = std::min(c.keys.find_first_of("\r\n", at), c.keys.size() - 1) + 1;
    ASSERT_TRUE(session.takes(c.keys.substr(at, end - at))) << session.shown();
  }
  expected += c.shown + "\n" + c.answer + "\n" + prompt_text;
  EXPECT_EQ(session.shown(), screen_of(expected));

  ASSERT_EQ(end_the_run(session), "");
  EXPECT_EQ(session.shown(), screen_of(expected + "-1 0\n" + pause_prompt + "\n"));
  EXPECT_EQ(session.modes(), session.modes_at_start());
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
        editing_case{"ctrl_g_after_the_search_is_typed",
                     {one_seven},
                     "\x12"
                     "1\x1b\x05\x07\r",
                     "1 7^G",
                     exists + "\n" + prompt_text + "\n" + skipped_line(not_an_integer("\"\\a\""))},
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
        editing_case{"ctrl_g_twice",
                     {zero_seven},
                     "2 \x12"
                     "0\x07"
                     "5\x07\r",
                     "2 5^G",
                     exists + "\n" + prompt_text + "\n" + skipped_line(not_an_integer("\"\\a\""))},
        // Any other editing key ends the search, so that Ctrl-G after it goes
        // into the line.
        editing_case{"an_editing_key_ends_the_search",
                     {one_seven},
                     "\x12"
                     "1\x01\x07\r",
                     "^G1 7",
                     skipped_line(not_an_integer("\"\\a1\""))},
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
        // Nothing looked for yet: Backspace takes back nothing (libedit
        // sounds the bell), and the search goes on.
        editing_case{"backspace_with_nothing_looked_for",
                     {two_five, zero_seven},
                     "\x12\x7f"
                     "7\x17"
                     "5\r",
                     "2 5",
                     exists},
        // Backspace takes back the character last looked for, so that Ctrl-W
        // after it takes back the word before that one.
        editing_case{"ctrl_w_after_a_backspace_in_the_search",
                     {two_five, zero_seven},
                     "\x12"
                     "2 x\x7f\x17"
                     "0\r",
                     "0 7",
                     does_not_exist},
        // Ctrl-W takes back a Ctrl-R as a blank, with the word before it:
        // here all of "2 ", and the search goes on from nothing.
        editing_case{"ctrl_w_takes_back_a_ctrl_r",
                     {two_five, zero_seven},
                     "\x12"
                     "2 \x12\x17"
                     "0\r",
                     "0 7",
                     does_not_exist},
        // An editing key that begins with Escape (Home) ends the search and
        // does what it does.
        editing_case{"an_escape_key_ends_the_search",
                     {one_seven},
                     "\x12"
                     "1\x1b[H\x07\r",
                     "^G1 7",
                     skipped_line(not_an_integer("\"\\a1\""))},
        // A key of several bytes that edits nothing (F5, Alt with Up) is
        // dropped in the search too.
        editing_case{"a_long_key_that_makes_none_in_a_search",
                     {zero_seven},
                     "2 \x12"
                     "0\x1b[15~\x1b\x1b[A\x07"
                     "5\r",
                     "2 5",
                     exists},
        // Escape twice is dropped in the search, which goes on.
        editing_case{"escape_twice_in_a_search",
                     {zero_seven},
                     "2 \x12"
                     "0\x1b\x1b\x07"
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
                     skipped_line(not_an_integer("\"\\x1b[15~\\x1b\\x1b[D7\""))},
        // Backspace in such a key (Alt-Backspace) goes in as typed too.
        editing_case{"ctrl_v_takes_alt_backspace",
                     {},
                     "1 \x16\x1b\x7f"
                     "7\r",
                     "1 ^[^?7",
                     skipped_line(not_an_integer("\"\\x1b\\x7f\\x37\""))},
        // Each of the manual page's keys, in a line that shows what it did.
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
                     skipped_line(not_an_integer("\"\\x01\""))},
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
            exists + "\n" + prompt_text + "\n" + skipped_line(not_an_integer("\"\xc3\xa9\""))},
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
  std::string expected = first_question;
  std::vector<answered_line> lines = {{"2 5", exists}, {"0 5", exists}};
  lines.resize(501, {"0 7", does_not_exist});
  for (const answered_line& typed : lines) {
    ASSERT_TRUE(session.takes(typed.line + "\r"));
    expected += typed.line + "\n" + typed.answer + "\n" + prompt_text;
  }
  ASSERT_EQ(session.shown(), screen_of(expected));
  std::string ups;
  for (int press = 0; press < 501; ++press)
    ups += "\x1b[A";
  ASSERT_TRUE(session.takes(ups + "\r"));
  expected += "0 5\n" + exists + "\n" + prompt_text;
  EXPECT_EQ(session.shown(), screen_of(expected));
  EXPECT_EQ(end_the_run(session), "");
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
  const std::string typed = first_question + "1" + std::string(30, ' ') + "7";
  for (const first_key& key : keys) {
    SCOPED_TRACE(testing::PrintToString(key.key));
    terminal_session session(directory_.path(), program_command());
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.takes("1" + std::string(30, ' ') + "7"));
    ASSERT_EQ(session.shown(), screen_of(typed));
    ASSERT_TRUE(resized(session, 20));
    ASSERT_TRUE(session.takes(key.key));
    std::string expected;  // the screen as it was, cut at 20 columns
    std::istringstream rows(screen_of(typed));
    for (std::string row; std::getline(rows, row);)
      expected += row.substr(0, 20) + "\n";
    expected += prompt_text.substr(20, 19) + "\n" + key.line;
    EXPECT_EQ(session.shown(), expected);
    ASSERT_TRUE(session.takes(key.rest));
    const std::string answer = does_not_exist.substr(0, 20) + "\n" + does_not_exist.substr(20);
    EXPECT_NE(session.shown().find("\n" + answer), std::string::npos) << session.shown();
  }
}

// A new window size during a search is taken without a key of its own in
// what the search looks for: the line found is answered. Twice.
TEST_F(Terminal, ANewWindowSizeDuringASearchLeavesWhatItLooksFor) {
  terminal_session session(directory_.path(), program_command());
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.takes("1 7\r"));
  const std::string answered = "1 7\n" + exists + "\n" + prompt_text;
  std::string expected = first_question + answered;
  for (const unsigned short width : {70, 60}) {
    ASSERT_TRUE(session.takes("\x12"));
    ASSERT_TRUE(resized(session, width));
    ASSERT_TRUE(session.takes("7\r"));
    expected += answered;
  }
  EXPECT_EQ(end_the_run(session), "");
  EXPECT_EQ(session.shown(), screen_of(expected + "-1 0\n" + pause_prompt + "\n"));
}

// A window made narrower while a line is being typed, once or twice: the
// editor takes its new width, so that going to the start of a line longer
// than the window moves the cursor up to the row where the line begins.
TEST_F(Terminal, TheEditorTakesTheWindowsNewWidth) {
  // Where the cursor stands before and after Ctrl-A, on a line longer than
  // the window, after the window took each of `widths` in turn.
  const auto start_of_line_after = [this](const std::vector<unsigned short>& widths) {
    terminal_session session(directory_.path(), program_command());
    EXPECT_TRUE(session.started());
    EXPECT_TRUE(session.takes("1"));
    for (const unsigned short width : widths)
      EXPECT_TRUE(resized(session, width));
    EXPECT_TRUE(session.takes(std::string(30, ' ') + "7"));
    const terminal_screen::position at_the_end = session.cursor();
    EXPECT_TRUE(session.takes("\x01"));  // Ctrl-A
    const terminal_screen::position at_the_start = session.cursor();
    EXPECT_TRUE(session.takes("\r"));
    EXPECT_EQ(end_the_run(session), "");
    return std::make_pair(at_the_end, at_the_start);
  };
  const auto narrower = start_of_line_after({20});
  EXPECT_LT(narrower.second.row, narrower.first.row);
  // A second resize is taken as the first was: the line is where a single
  // resize to the last width puts it.
  EXPECT_EQ(start_of_line_after({20, 10}), start_of_line_after({10}));
  EXPECT_FALSE(start_of_line_after({10}) == narrower);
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
    // Each line once the program waits for it, while it runs; the pause's key
    // once the pause holds the terminal. (Where the editor has no room the
    // terminal reads the lines, and takes Ctrl-R for its own: the program
    // reads less than was typed.)
    for (const char* keys : {"1 7\r",
                             "\x12"
                             "1 7\r",
                             "\x1b[A\r", "-1 0\r"}) {
      if (!session.waits_to_read() || !session.type(keys)) break;
      const std::size_t asked = times_in(session.shown(), prompt_text);
      session.shown_once([asked](const std::string& shown) {
        return times_in(shown, prompt_text) > asked ||
               shown.find(pause_begins) != std::string::npos;
      });
    }
    if (session.waits_to_read() && (session.modes().local & ECHO) == 0) session.type("x");
    const int status = session.wait_for_end();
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
  std::string out_of_memory = failure_line("memory", ENOMEM);
  out_of_memory.pop_back();  // it may be the screen's last line, with no line end after it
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

// Another process that sets the terminal for reads that return at once, with
// nothing typed (stty min 0), while the editor waits for a key: the editor
// takes its modes again and waits on, and the answer is the line typed. Twice.
TEST_F(Terminal, ModesChangedFromOutsideAreTakenAgain) {
  terminal_session session(directory_.path(), program_command());
  ASSERT_TRUE(session.started());
  for (const char* pair : {"1 7", "2 5"}) {
    ASSERT_TRUE(session.takes(std::string(pair, 1))) << session.shown();
    const terminal_modes editing = session.modes();
    ASSERT_TRUE(session.set_modes(reading_at_once(editing)));
    ASSERT_TRUE(session.takes(pair + 1)) << session.shown();
    EXPECT_EQ(session.modes(), editing);
    ASSERT_TRUE(session.takes("\r")) << session.shown();
  }
  EXPECT_EQ(end_the_run(session), "");
  EXPECT_EQ(session.shown(),
            screen_of(first_question + "1 7\n" + exists + "\n" + prompt_text + "2 5\n" + exists +
                      "\n" + prompt_text + "-1 0\n" + pause_prompt + "\n"));
  EXPECT_EQ(session.modes(), session.modes_at_start());
}

// The whole screen of a run at a terminal reads as the same run from a pipe
// would, with what was typed echoed where it was typed: each question drawn
// once, each answer below its line, the pause's text last, and nothing else.
TEST_F(Terminal, TheScreenShowsEachQuestionOnce) {
  terminal_session session(directory_.path(), program_command());
  ASSERT_TRUE(session.started());
  for (const char* line : {"q\r", "1 x\r", "1 7\r"})
    ASSERT_TRUE(session.takes(line)) << session.shown();
  EXPECT_EQ(end_the_run(session), "");
  EXPECT_EQ(
      session.shown(),
      screen_of(first_question + "q\n" + skipped_line(not_an_integer("\"q\"")) + "\n" +
                prompt_text + "1 x\n" + skipped_line(not_an_integer("\"x\"")) + "\n" + prompt_text +
                "1 7\n" + exists + "\n" + prompt_text + "-1 0\n" + pause_prompt + "\n"));
}

// A terminal that hangs up where the shell told the program to ignore the
// hang-up (nohup) ends the run with status 1, said as a failure of standard
// input (here kept in a file, as nohup keeps it), and the program does not go
// on waiting at a terminal that is gone: whether the hang-up comes while the
// line editor waits for a key (its read finds the end), after a new window
// size interrupted that wait, or while the program is stopped (once it goes
// on, the terminal reads as ended), with a whole pair typed or with a
// character cut short.
TEST_F(Terminal, AnIgnoredHangUpEndsTheRun) {
  enum class when { reading, after_a_resize, stopped };
  for (const when moment : {when::reading, when::after_a_resize, when::stopped}) {
    for (const std::string typed : {"1 7", "1 7\xc3"}) {
      SCOPED_TRACE(testing::Message() << (moment == when::stopped          ? "while stopped"
                                          : moment == when::after_a_resize ? "after a resize"
                                                                           : "while reading")
                                      << ", typed " << testing::PrintToString(typed));
      std::vector<std::string> command = {"sh", "-c", "trap '' HUP; exec \"$@\" 2>said", "sh"};
      for (const std::string& word : program_command())
        command.push_back(word);
      terminal_session session(directory_.path(), command);
      ASSERT_TRUE(session.started());
      ASSERT_TRUE(session.takes(typed));
      if (moment == when::after_a_resize) {
        ASSERT_TRUE(resized(session, 70));
      }
      if (moment == when::stopped) {
        ASSERT_EQ(kill(session.pid(), SIGSTOP), 0);
        ASSERT_TRUE(signal_taken(session.pid(), SIGSTOP));
      }
      session.hang_up();
      if (moment == when::stopped) {
        ASSERT_EQ(kill(session.pid(), SIGCONT), 0);
      }
      const int status = session.wait_for_end();
      ASSERT_TRUE(WIFEXITED(status)) << status;
      EXPECT_EQ(WEXITSTATUS(status), 1);
      EXPECT_EQ(file_text(directory_.path(), "said"), failure_line("standard input", EIO));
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
  ASSERT_TRUE(session.waits_to_read(session.pid())) << session.shown();
  const terminal_modes shell_modes = session.modes();
  const std::string command = "(trap '' TTIN TTOU; exec " + program_command().front() +
                              " 2>said) & wait $!; echo \"status $?\"";
  ASSERT_TRUE(session.type(command + "\n"));
  // The shell waits for a command again once the run has ended.
  const std::string screen = session.shown_once([](const std::string& shown) {
    return last_line(shown) == shell_prompt_shown && times_in(shown, shell_prompt_shown) == 2;
  });
  EXPECT_NE(screen.find("\nstatus 1\n"), std::string::npos) << screen;
  EXPECT_EQ(file_text(directory_.path(), "said"), failure_line("standard input", EIO));
  EXPECT_EQ(session.modes(), shell_modes);
}

// Ctrl-L clears the screen and draws the question and the line again at its
// top, where the answer follows it. Twice.
TEST_F(Terminal, CtrlLClearsTheScreenAndDrawsTheLineAgain) {
  terminal_session session(directory_.path(), program_command());
  ASSERT_TRUE(session.started());
  const std::string cleared = screen_of(prompt_text + "1 \n");
  const std::string answered = screen_of(prompt_text + "1 7\n" + exists + "\n" + prompt_text);
  for (int twice = 0; twice < 2; ++twice) {
    ASSERT_TRUE(session.takes("1 \x0c"));
    EXPECT_EQ(session.shown(), cleared);
    ASSERT_TRUE(session.takes("7\r"));
    EXPECT_EQ(session.shown(), answered);
  }
}

// Ctrl-D on an empty line is the end of the input, which ends the questions;
// as the same end of the input from a pipe, it draws nothing.
TEST_F(Terminal, CtrlDOnAnEmptyLineEndsTheQuestions) {
  terminal_session session(directory_.path(), program_command());
  ASSERT_TRUE(session.started());
  ASSERT_EQ(end_the_run(session, "\x04"), "");
  EXPECT_EQ(session.shown(), screen_of(first_question + pause_prompt + "\n"));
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
  ASSERT_TRUE(WIFEXITED(status)) << session.shown();
  EXPECT_EQ(WEXITSTATUS(status), 99);
  EXPECT_EQ(session.shown(), "libedit called: el_init\n");
}

// An up arrow read plainly, as the terminal gives it (echoing Escape as ^[),
// and the question asked again.
const std::string arrow_answered =
    "^[[A\n" + skipped_line(not_an_integer("\"\\x1b[A\"")) + "\n" + prompt_text;

// Where the terminal is "dumb", or unknown, or one that libedit does not edit
// at (emacs, whose shell window edits), or libedit cannot make an editor or
// its history or tell whether it edits, or the system has no /dev/null for
// libedit's complaints, the
// program reads it plainly, as it always has: an arrow key is only characters.
TEST_F(Terminal, ATerminalWithoutTheLineEditorIsReadPlainly) {
  struct plain_case {
    const char* type;        // TERM; empty: unset
    const char* refused;     // what libedit cannot make, or null
    bool set_empty = false;  // TERM set, to nothing
    bool without_dev_null = false;
  };
  const plain_case cases[] = {{"dumb", nullptr},    {"", nullptr},
                              {"", nullptr, true},  {"emacs", nullptr},
                              {"xterm", "el_init"}, {"xterm", "history_winit"},
                              {"xterm", "el_get"},  {"xterm", nullptr, false, true}};
  // A typo after a pair answered on its line: the message follows the next
  // question on a line of its own.
  const std::string typo_after_a_pair = "1 7 x\n" + exists + "\n" + prompt_text + "\n" +
                                        skipped_line(not_an_integer("\"x\"")) + "\n" + prompt_text;
  bool no_namespace = false;
  for (const plain_case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "TERM=" << c.type << (c.set_empty ? " (set)" : "") << (c.refused ? ", no " : "")
                 << (c.refused ? c.refused : "") << (c.without_dev_null ? ", no /dev/null" : ""));
    // AddressSanitizer must be the first library loaded.
    if (program_has_a_sanitizer && c.refused != nullptr) continue;
    terminal_setup setup;
    setup.type = c.type;
    if (c.set_empty) setup.environment = {"TERM="};
    if (c.refused != nullptr) {
      setup.environment = {"LD_PRELOAD=" DATAPAIRS_LIBEDIT_REFUSAL,
                           std::string("DATAPAIRS_LIBEDIT_REFUSES=") + c.refused};
    }
    std::vector<std::string> command = program_command();
    if (c.without_dev_null) {
      command = without_dev_null(command);
      if (command.empty()) {
        no_namespace = true;
        continue;
      }
    }
    terminal_session session(directory_.path(), command, setup);
    ASSERT_TRUE(session.started());
    std::string expected = first_question;
    ASSERT_TRUE(session.waits_to_read());
    EXPECT_EQ(session.shown(), screen_of(expected));
    EXPECT_NE(session.modes().local & ICANON, 0U);
    ASSERT_TRUE(session.takes("\x1b[A\n"));
    expected += arrow_answered;
    EXPECT_EQ(session.shown(), screen_of(expected));
    // Twice.
    for (int twice = 0; twice < 2; ++twice) {
      ASSERT_TRUE(session.takes("1 7 x\n"));
      expected += typo_after_a_pair;
      EXPECT_EQ(session.shown(), screen_of(expected));
    }
    ASSERT_EQ(end_the_run(session, "-1 0\n"), "");
    expected += "-1 0\n";
    EXPECT_EQ(session.shown(), screen_of(expected + pause_prompt + "\n"));
  }
  if (no_namespace) GTEST_SKIP() << "a system without /dev/null needs CAP_SYS_ADMIN";
}

// Where the room for libedit cannot be taken again after a line, the program
// reads the lines after it plainly, as the terminal gives them, where it
// would otherwise call libedit with no room: an arrow key typed then is only
// characters, twice.
TEST_F(Terminal, WithNoRoomForTheLineEditorLaterLinesAreReadPlainly) {
  if (program_has_a_sanitizer) GTEST_SKIP() << "AddressSanitizer must be the first library loaded";
  terminal_setup setup;
  setup.environment = {"LD_PRELOAD=" DATAPAIRS_LIBEDIT_ROOM_REFUSAL};
  terminal_session session(directory_.path(), program_command(), setup);
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.takes("1 7\r")) << session.shown();
  ASSERT_TRUE(session.takes("\x1b[A\r")) << session.shown();
  ASSERT_TRUE(session.takes("\x1b[A\r")) << session.shown();
  ASSERT_EQ(end_the_run(session), "");
  EXPECT_EQ(session.shown(),
            screen_of(first_question + "1 7\n" + exists + "\n" + prompt_text + arrow_answered +
                      arrow_answered + "-1 0\n" + pause_prompt + "\n"));
}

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

// Columns enough for the longest line a case draws.
constexpr unsigned short wide = 300;

// A locale whose character set is Latin-1, where every byte is a character
// and 0x80 to 0x9F are the C1 controls.
constexpr char latin1_locale[] = "C.ISO-8859-1";

void PrintTo(const typed_bytes_case& c, std::ostream* os) {
  *os << c.name << " in " << c.locale;
}

class TypedBytes : public in_a_directory<testing::TestWithParam<typed_bytes_case>> {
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

  // The program's settings for the case's locale.
  static std::vector<std::string> environment(const typed_bytes_case& c) {
    return {"LOCPATH=" + locales_->path(), std::string("LC_ALL=") + c.locale};
  }

  static scratch_directory* locales_;
};

scratch_directory* TypedBytes::locales_ = nullptr;

// The answers and the messages in `text`, in order, each in a line of its own.
std::string answers_and_messages(const std::string& text) {
  const auto line = [](const std::string& answer) { return answer.substr(0, answer.size() - 1); };
  static const std::regex said(line(exists) + "|" + line(does_not_exist) + "|datapairs: [^\n]*");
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
  // As a terminal would show them: a byte of no character of UTF-8 (a
  // message quotes a Latin-1 character as it came) reads as U+FFFD.
  const std::string expected = answers_and_messages(screen_text(as_shown(from_a_pipe.out), wide)) +
                               answers_and_messages(screen_text(as_shown(from_a_pipe.err), wide));

  // Wide enough for every message to stand on a line of its own.
  terminal_setup setup;
  setup.columns = wide;
  setup.environment = environment(c);
  terminal_session session(directory_.path(), program_command(), setup);
  ASSERT_TRUE(session.started());
  for (const std::string& line : lines)
    ASSERT_TRUE(session.takes(line + "\r")) << session.shown();
  ASSERT_TRUE(session.type("x"));
  const int status = session.wait_for_end();
  ASSERT_TRUE(WIFEXITED(status)) << session.shown();
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string screen = session.shown();
  if (c.shown_as != nullptr) {
    EXPECT_NE(screen.find(c.shown_as), std::string::npos) << screen;
  }
  // On the screen the messages stand between the answers; from a pipe they
  // come apart, on standard error.
  std::string answers;
  std::string messages;
  std::istringstream shown(answers_and_messages(screen));
  for (std::string line; std::getline(shown, line);)
    (line.rfind("datapairs: ", 0) == 0 ? messages : answers) += line + '\n';
  EXPECT_EQ(answers + messages, expected) << screen;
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
      // U+FB00, above the code points that stand for bytes that decode to none.
      {"ligature_ff", "", "1 \xef\xac\x80 7", nullptr},
      // U+DD00, just above them, encoded: no character, three such bytes.
      {"an_encoded_surrogate", "", "1 \xed\xb4\x80 7", "1 \\U+DCED\\U+DCB4\\U+DC80 7"},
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

// Every key that a terminal's terminfo entry names is one key: an editing key
// does what the manual page's own key for it does, and any other is dropped whole,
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

// The manual page's key that does what `keys` does, or null for a key that edits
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

class TerminalKey : public in_a_directory<testing::TestWithParam<terminal_key>> {
 protected:
  // The whole screen once the program has read the lines `before` and then
  // `keys`, and waits for more.
  std::string shown_after(const std::vector<std::string>& before, const std::string& keys) {
    terminal_session session(directory_.path(), program_command());
    EXPECT_TRUE(session.started());
    for (const std::string& line : before)
      EXPECT_TRUE(session.takes(line + "\r")) << session.shown();
    EXPECT_TRUE(session.takes(keys)) << session.shown();
    return session.shown();
  }
};

TEST_P(TerminalKey, EditsAsItsListedKeyOrIsDropped) {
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
