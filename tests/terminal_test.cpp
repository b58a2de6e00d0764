// Runs the built program on a pseudo-terminal, as a person at a console would
// meet it: the prompt must be on the screen while the program waits, and the
// pause must hold until one key is pressed, then give the terminal back as it was.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/scratch_directory.h"

namespace {

using std::chrono::milliseconds;

// What a shell started by a test writes when it waits for a command.
constexpr char shell_prompt[] = "shell-waits> ";

// The program running on the slave side of a pseudo-terminal; the test holds
// the master side, reads what the terminal would show and types into it.
class terminal_session {
 public:
  // Runs `argv` (by default the program itself) in `directory`.
  explicit terminal_session(const std::string& directory,
                            const std::vector<std::string>& argv = {DATAPAIRS_PROGRAM}) {
    pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
    if (pid_ == 0) {
      if (chdir(directory.c_str()) != 0) _exit(126);
      std::vector<char*> args;
      args.reserve(argv.size() + 1);
      for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
      args.push_back(nullptr);
      setenv("PS1", shell_prompt, 1);
      execvp(args[0], args.data());
      _exit(127);
    }
  }
  ~terminal_session() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  terminal_session(const terminal_session&) = delete;
  terminal_session& operator=(const terminal_session&) = delete;

  bool started() const { return pid_ > 0 && master_ >= 0; }

  // Reads the screen until it holds `text` (from position `from` on), or
  // `patience` runs out.
  bool wait_for(const std::string& text, std::size_t from = 0,
                milliseconds patience = milliseconds(10000)) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (screen_.find(text, from) == std::string::npos) {
      if (!read_some(deadline)) return false;
    }
    return true;
  }

  // True when nothing more appears on the screen within `quiet`.
  bool stays_quiet(milliseconds quiet) {
    const std::size_t before = screen_.size();
    read_some(std::chrono::steady_clock::now() + quiet);
    return screen_.size() == before;
  }

  void type(const std::string& keys) const {
    ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  // Waits for the program to end and returns its wait status; -1 if it did not
  // end within `patience`.
  int wait_for_end(milliseconds patience = milliseconds(10000)) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        ended_ = true;
        return status;
      }
      read_some(std::chrono::steady_clock::now() + milliseconds(20));
    }
    return -1;
  }

  bool running() const { return waitpid(pid_, nullptr, WNOHANG) == 0; }

  // The terminal's local modes as the program left them (or has them now).
  tcflag_t local_modes() const {
    termios mode{};
    tcgetattr(master_, &mode);
    return mode.c_lflag;
  }

  const std::string& screen() const { return screen_; }

 private:
  bool read_some(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd fd = {master_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) return false;
    char chunk[4096];
    const ssize_t n = read(master_, chunk, sizeof chunk);
    if (n <= 0) return false;
    screen_.append(chunk, static_cast<std::size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int master_ = -1;
  bool ended_ = false;
  std::string screen_;
};

const std::string prompt = "Please input data pair: (ex. 17 8 or 60 5)";
const std::string pause_text = "Press any key to continue . . . ";

class Terminal : public testing::Test {
 protected:
  void SetUp() override { directory_.write_file("raw1.dat", "3 5 7 5\n"); }
  scratch_directory directory_;
};

TEST_F(Terminal, PromptIsVisibleWhileTheProgramWaits) {
  terminal_session session(directory_.path());
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for(prompt)) << session.screen();
  EXPECT_TRUE(session.running());

  session.type("1 7\n");
  ASSERT_TRUE(session.wait_for("Data exists!!\r\n\r\n" + prompt)) << session.screen();
  session.type("0 7 2 5\n");
  ASSERT_TRUE(session.wait_for("Data does not exist!!\r\n\r\n" + prompt + "Data exists!!\r\n"))
      << session.screen();
}

TEST_F(Terminal, PauseWaitsForOneKeyThenRestoresTheTerminal) {
  terminal_session session(directory_.path());
  ASSERT_TRUE(session.started());
  const tcflag_t modes_at_start = session.local_modes();
  ASSERT_TRUE(session.wait_for(prompt));
  session.type("3 0\n");
  ASSERT_TRUE(session.wait_for(pause_text)) << session.screen();

  // Waiting for the key: still running, nothing more written, echo off.
  EXPECT_TRUE(session.stays_quiet(milliseconds(300)));
  EXPECT_TRUE(session.running());
  EXPECT_EQ(session.local_modes() & (ECHO | ICANON), 0U);

  session.type("x");  // one key, no Enter
  const int status = session.wait_for_end();
  ASSERT_TRUE(WIFEXITED(status)) << session.screen();
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(session.local_modes(), modes_at_start);
  EXPECT_TRUE(session.wait_for(pause_text + "\r\n"));
  EXPECT_EQ(session.screen().find('x', session.screen().find(pause_text)), std::string::npos)
      << "the key was echoed";
}

TEST_F(Terminal, CtrlCDuringThePauseStillRestoresTheTerminal) {
  terminal_session session(directory_.path());
  ASSERT_TRUE(session.started());
  const tcflag_t modes_at_start = session.local_modes();
  ASSERT_TRUE(session.wait_for(prompt));
  session.type("-1 0\n");
  ASSERT_TRUE(session.wait_for(pause_text));
  ASSERT_TRUE(session.stays_quiet(milliseconds(100)));

  session.type("\x03");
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

  session.type(std::string(DATAPAIRS_PROGRAM) + "\n");
  ASSERT_TRUE(session.wait_for(prompt)) << session.screen();
  session.type("-1 0\n");
  ASSERT_TRUE(session.wait_for(pause_text)) << session.screen();
  ASSERT_TRUE(session.stays_quiet(milliseconds(200)));
  ASSERT_EQ(session.local_modes() & (ECHO | ICANON), 0U);

  const std::size_t before_stop = session.screen().size();
  session.type("\x1a");  // Ctrl-Z
  ASSERT_TRUE(session.wait_for(shell_prompt, before_stop)) << session.screen();
  EXPECT_EQ(session.local_modes(), shell_modes) << "the terminal was not given back";

  const std::size_t before_resume = session.screen().size();
  session.type("fg\n");
  ASSERT_TRUE(session.wait_for(pause_text, before_resume)) << session.screen();
  ASSERT_TRUE(session.stays_quiet(milliseconds(200)));
  EXPECT_EQ(session.local_modes() & (ECHO | ICANON), 0U) << "the pause is not waiting for a key";

  const std::size_t before_key = session.screen().size();
  session.type("x");  // one key, no Enter
  ASSERT_TRUE(session.wait_for(shell_prompt, before_key)) << session.screen();
  EXPECT_EQ(session.local_modes(), shell_modes);
  session.type("echo \"status $?\"\n");  // after fg, the status of the job
  EXPECT_TRUE(session.wait_for("status 0", before_key)) << session.screen();
  session.type("exit\n");
}

INSTANTIATE_TEST_SUITE_P(Shells, StopDuringThePause, testing::Values("/bin/bash", "/bin/dash"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param).substr(5);
                         });

}  // namespace
