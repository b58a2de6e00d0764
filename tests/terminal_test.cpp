// Runs the built program on a pseudo-terminal, as a person at a console would
// meet it: the prompt must be on the screen while the program waits, and the
// pause must hold until one key is pressed, then give the terminal back as it was.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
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

// Ctrl-Z during the pause, under a shell's job control: the terminal is the
// shell's again while the program is stopped, and after "fg" the pause takes
// one key as before, its prompt shown again.
class StopDuringThePause : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { directory_.write_file("raw1.dat", "3 5 7 5\n"); }
  scratch_directory directory_;
};

TEST_P(StopDuringThePause, GivesTheTerminalBackAndTakesItAgainOnResuming) {
  const std::string shell = GetParam();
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

  ASSERT_TRUE(session.type(std::string(DATAPAIRS_PROGRAM) + "\n"));
  ASSERT_TRUE(session.wait_for(prompt_text)) << session.screen();
  ASSERT_TRUE(session.type("-1 0\n"));
  ASSERT_TRUE(session.wait_for(pause_prompt)) << session.screen();
  ASSERT_TRUE(session.stays_quiet(milliseconds(200)));
  ASSERT_EQ(session.local_modes() & (ECHO | ICANON), 0U);

  const std::size_t before_stop = session.screen().size();
  ASSERT_TRUE(session.type("\x1a"));  // Ctrl-Z
  ASSERT_TRUE(session.wait_for(shell_prompt, before_stop)) << session.screen();
  EXPECT_EQ(session.local_modes(), shell_modes) << "the terminal was not given back";

  const std::size_t before_resume = session.screen().size();
  ASSERT_TRUE(session.type("fg\n"));
  ASSERT_TRUE(session.wait_for(pause_prompt, before_resume)) << session.screen();
  ASSERT_TRUE(session.stays_quiet(milliseconds(200)));
  EXPECT_EQ(session.local_modes() & (ECHO | ICANON), 0U) << "the pause is not waiting for a key";

  const std::size_t before_key = session.screen().size();
  ASSERT_TRUE(session.type("x"));  // one key, no Enter
  ASSERT_TRUE(session.wait_for(shell_prompt, before_key)) << session.screen();
  EXPECT_EQ(session.local_modes(), shell_modes);
  ASSERT_TRUE(session.type("echo \"status $?\"\n"));  // after fg, the status of the job
  EXPECT_TRUE(session.wait_for("status 0", before_key)) << session.screen();
  ASSERT_TRUE(session.type("exit\n"));
}

INSTANTIATE_TEST_SUITE_P(Shells, StopDuringThePause, testing::Values("/bin/bash", "/bin/dash"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param).substr(5);
                         });

}  // namespace
