// Runs the built program on a pseudo-terminal, as a person at a console would
// meet it: the prompt must be on the screen while the program waits, and the
// pause must hold until one key is pressed, then give the terminal back as it was.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/program_under_test.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/terminal_session.h"

namespace {

using std::chrono::milliseconds;

// At a terminal the prompt's leading line end is the terminal's "\r\n".
const std::string prompt_text = prompt.substr(1);

class Terminal : public testing::Test {
 protected:
  void SetUp() override { directory_.write_file("raw1.dat", "3 5 7 5\n"); }
  scratch_directory directory_;
};

TEST_F(Terminal, PromptIsVisibleWhileTheProgramWaits) {
  terminal_session session(directory_.path(), program_command());
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for(prompt_text)) << session.screen();
  EXPECT_TRUE(session.running());

  ASSERT_TRUE(session.type("1 7\n"));
  ASSERT_TRUE(session.wait_for("Data exists!!\r\n\r\n" + prompt_text)) << session.screen();
  ASSERT_TRUE(session.type("0 7 2 5\n"));
  ASSERT_TRUE(session.wait_for("Data does not exist!!\r\n\r\n" + prompt_text + "Data exists!!\r\n"))
      << session.screen();
}

TEST_F(Terminal, PauseWaitsForOneKeyThenRestoresTheTerminal) {
  terminal_session session(directory_.path(), program_command());
  ASSERT_TRUE(session.started());
  const tcflag_t modes_at_start = session.local_modes();
  ASSERT_TRUE(session.wait_for(prompt_text));
  ASSERT_TRUE(session.type("3 0\n"));
  ASSERT_TRUE(session.wait_for(pause_prompt)) << session.screen();

  // Waiting for the key: still running, nothing more written, echo off.
  EXPECT_TRUE(session.stays_quiet(milliseconds(300)));
  EXPECT_TRUE(session.running());
  EXPECT_EQ(session.local_modes() & (ECHO | ICANON), 0U);

  ASSERT_TRUE(session.type("x"));  // one key, no Enter
  const int status = session.wait_for_end();
  ASSERT_TRUE(WIFEXITED(status)) << session.screen();
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(session.local_modes(), modes_at_start);
  EXPECT_TRUE(session.wait_for(pause_prompt + "\r\n"));
  EXPECT_EQ(session.screen().find('x', session.screen().find(pause_prompt)), std::string::npos)
      << "the key was echoed";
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

TEST_P(StopDuringThePause, TakesTheTerminalAgainOnResuming) {
  const std::string shell = GetParam().shell;
  if (access(shell.c_str(), X_OK) != 0) GTEST_SKIP() << shell << " is not here";
  // Without line editing, the shell reads its commands in the terminal's own
  // line mode, which is what the pause must give back.
  const std::vector<std::string> command =
      shell == "/bin/bash"
          ? std::vector<std::string>{shell, "--norc", "--noprofile", "--noediting", "-i"}
          : std::vector<std::string>{shell, "-i"};
  terminal_session session(directory_.path(), command);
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

INSTANTIATE_TEST_SUITE_P(Shells, StopDuringThePause,
                         testing::Values(stop_case{"/bin/bash", true}, stop_case{"/bin/dash", true},
                                         stop_case{"/bin/bash", false},
                                         stop_case{"/bin/dash", false}),
                         [](const testing::TestParamInfo<stop_case>& info) {
                           return std::string(info.param.shell).substr(5) +
                                  (info.param.by_ctrl_z ? "_ctrl_z" : "_sigstop");
                         });

// Input that arrives unseen (a pipe) leaves the prompt standing at the end of
// its line on the screen; a message about it begins a line of its own.
TEST_F(Terminal, AMessageAfterAPromptBeginsALineOfItsOwn) {
  directory_.write_file("answers", "q\n-1 0\n");
  terminal_session session(directory_.path(),
                           {"/bin/sh", "-c", program_command().front() + " < answers"});
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for("\r\n\r\n" + prompt_text +
                               "\r\ndatapairs: standard input: \"q\" "
                               "is not an integer; the line is skipped\r\n\r\n" +
                               prompt_text + pause_prompt))
      << session.screen();
}

}  // namespace

namespace {

// A signal that ends the program during the pause, under a shell that runs it
// and then shows the terminal's modes: the terminal is given back as it was
// found, and the shell sees the program ended by that very signal.
struct ending_signal_case {
  const char* shell;
  int signal_number;
  const char* name;
};

void PrintTo(const ending_signal_case& c, std::ostream* os) {
  *os << c.shell << " and SIG" << c.name;
}

class EndingSignalDuringThePause : public testing::TestWithParam<ending_signal_case> {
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

TEST_P(EndingSignalDuringThePause, GivesTheTerminalBackAndEndsByThatSignal) {
  const ending_signal_case& c = GetParam();
  if (access(c.shell, X_OK) != 0) GTEST_SKIP() << c.shell << " is not here";
  // No core file for the signals whose default action leaves one.
  const std::string script = "ulimit -c 0; echo modes-before; stty -a; echo modes-end; " +
                             program_command().front() +
                             "; echo \"status $?\"; stty -a; echo modes-end";
  terminal_session session(directory_.path(), {c.shell, "-c", script});
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for(prompt_text)) << session.screen();
  ASSERT_TRUE(session.type("3 0\n"));
  ASSERT_TRUE(session.wait_for(pause_prompt)) << session.screen();
  ASSERT_TRUE(session.stays_quiet(milliseconds(200)));
  ASSERT_EQ(session.local_modes() & (ECHO | ICANON), 0U) << "the pause is not waiting for a key";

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
    for (const auto& s : signals)
      cases.push_back({shell, s.first, s.second});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignalDuringThePause,
                         testing::ValuesIn(ending_signal_cases()),
                         [](const testing::TestParamInfo<ending_signal_case>& info) {
                           return std::string(info.param.shell).substr(5) + "_" + info.param.name;
                         });

}  // namespace
