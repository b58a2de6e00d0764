#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/pause.h"
#include "platform/system_io.h"

// There is no "pause" command here, so this does what it does: prompt, take one
// key, end the line. At a terminal one key press is enough, with no Enter and no
// echo; elsewhere one character of standard input stands for the key.

namespace {

const char pause_text[] = "Press any key to continue . . . ";

constexpr int signals_that_end_the_wait[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
constexpr int signal_count = sizeof signals_that_end_the_wait / sizeof(int);

// The terminal's modes from before the pause and for the wait. They sit outside
// the functions, the program's only state that does, because the signal
// handlers must reach them: to put the terminal back when the process is ended
// or stopped during the wait, and to take the key mode again when it is continued.
struct termios mode_before_pause;
struct termios key_mode;
bool prompt_on_terminal = false;

void restore_terminal_and_reraise(int signal_number) {
  tcsetattr(STDIN_FILENO, TCSANOW, &mode_before_pause);
  // The handler was installed with SA_RESETHAND, so the signal's default action
  // is back and the raise ends the process as the signal would have.
  raise(signal_number);
}

// Stopped by Ctrl-Z: gives the shell its terminal modes back, then stops as
// the signal would have. SIGCONT's handler takes the terminal again.
void stop_with_terminal_restored(int signal_number) {
  const int saved_errno = errno;
  tcsetattr(STDIN_FILENO, TCSANOW, &mode_before_pause);

  // Stop as the signal would have: its default action, unblocked, raised.
  struct sigaction handler {};
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(signal_number, &stop, &handler);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, signal_number);
  sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  raise(signal_number);

  sigprocmask(SIG_BLOCK, &just_this, nullptr);
  sigaction(signal_number, &handler, nullptr);
  errno = saved_errno;
}

// Continued after a stop of any kind: Ctrl-Z, SIGSTOP, a debugger. While the
// program was stopped the shell set its own modes and wrote its own lines, so
// the key mode is taken again and the prompt shown again; but only in the
// foreground, since a background process that set the terminal's modes would
// be stopped again (SIGTTOU), and "fg" continues it once more.
void take_the_terminal_again(int /*signal_number*/) {
  const int saved_errno = errno;
  if (tcgetpgrp(STDIN_FILENO) == getpgrp()) {
    tcsetattr(STDIN_FILENO, TCSANOW, &key_mode);
    if (prompt_on_terminal) {
      const ssize_t written = write(STDOUT_FILENO, pause_text, sizeof pause_text - 1);
      static_cast<void>(written);
    }
  }
  errno = saved_errno;
}

// Installs `handler` for `signal_number` unless the signal is ignored, keeping
// the action it replaces in `previous`.
void catch_signal(int signal_number, void (*handler)(int), int flags, struct sigaction& previous) {
  sigaction(signal_number, nullptr, &previous);
  // A signal the shell told us to ignore stays ignored.
  if (previous.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal_number, &action, nullptr);
}

void wait_for_key_press() {
  if (tcgetattr(STDIN_FILENO, &mode_before_pause) != 0) return;
  key_mode = mode_before_pause;
  key_mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  key_mode.c_cc[VMIN] = 1;
  key_mode.c_cc[VTIME] = 0;
  prompt_on_terminal = is_terminal(standard_output);

  struct sigaction previous_actions[signal_count];
  for (int i = 0; i < signal_count; ++i) {
    catch_signal(signals_that_end_the_wait[i], restore_terminal_and_reraise, SA_RESETHAND,
                 previous_actions[i]);
  }
  struct sigaction previous_stop_action {};
  catch_signal(SIGTSTP, stop_with_terminal_restored, SA_RESTART, previous_stop_action);
  struct sigaction previous_continue_action {};
  catch_signal(SIGCONT, take_the_terminal_again, SA_RESTART, previous_continue_action);

  tcsetattr(STDIN_FILENO, TCSANOW, &key_mode);
  char key = 0;
  while (read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
  }

  // TCSAFLUSH also drops the rest of a key that sends several bytes (an arrow
  // key, say), which would otherwise spill into the shell.
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &mode_before_pause);
  sigaction(SIGCONT, &previous_continue_action, nullptr);
  sigaction(SIGTSTP, &previous_stop_action, nullptr);
  for (int i = 0; i < signal_count; ++i) {
    sigaction(signals_that_end_the_wait[i], &previous_actions[i], nullptr);
  }
}

}  // namespace

pause_outcome pause_console(byte_reader& in, byte_writer& out) {
  pause_outcome outcome;
  out.write(pause_text, sizeof pause_text - 1);
  outcome.output_error = out.flush();
  if (outcome.output_error != 0) return outcome;
  if (is_terminal(standard_input)) {
    wait_for_key_press();
  } else if (in.peek() >= 0) {
    in.advance();
  }
  outcome.input_error = in.error();
  out.write("\n");
  outcome.output_error = out.flush();
  return outcome;
}
