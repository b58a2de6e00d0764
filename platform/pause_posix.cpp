#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>

#include "platform/pause.h"

// There is no "pause" command here, so this does what it does: prompt, take one
// key, end the line. At a terminal one key press is enough, with no Enter and no
// echo; elsewhere one character of standard input stands for the key.

namespace {

constexpr int signals_that_end_the_wait[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

// The terminal's mode from before the pause. It sits outside the function
// because a signal handler must reach it to put the terminal back when the
// process is ended during the wait, Ctrl-C included.
struct termios mode_before_pause;

void restore_terminal_and_reraise(int signal_number) {
  tcsetattr(STDIN_FILENO, TCSANOW, &mode_before_pause);
  // The handler was installed with SA_RESETHAND, so the signal's default action
  // is back and the raise ends the process as the signal would have.
  raise(signal_number);
}

void wait_for_key_press() {
  if (tcgetattr(STDIN_FILENO, &mode_before_pause) != 0) return;

  struct sigaction restore_action = {};
  restore_action.sa_handler = restore_terminal_and_reraise;
  sigemptyset(&restore_action.sa_mask);
  restore_action.sa_flags = SA_RESETHAND;
  struct sigaction previous_actions[sizeof signals_that_end_the_wait / sizeof(int)];
  int handled = 0;
  for (const int signal_number : signals_that_end_the_wait) {
    struct sigaction& previous = previous_actions[handled++];
    sigaction(signal_number, nullptr, &previous);
    // A signal the shell told us to ignore stays ignored.
    if (previous.sa_handler != SIG_IGN) sigaction(signal_number, &restore_action, nullptr);
  }

  struct termios key_mode = mode_before_pause;
  key_mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  key_mode.c_cc[VMIN] = 1;
  key_mode.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &key_mode);

  char key = 0;
  while (read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
  }

  // TCSAFLUSH also drops the rest of a key that sends several bytes (an arrow
  // key, say), which would otherwise spill into the shell.
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &mode_before_pause);
  for (int i = 0; i < handled; ++i) {
    sigaction(signals_that_end_the_wait[i], &previous_actions[i], nullptr);
  }
}

}  // namespace

void pause_console() {
  std::cout << "Press any key to continue . . . " << std::flush;
  if (isatty(STDIN_FILENO)) {
    wait_for_key_press();
  } else {
    std::cin.get();
  }
  std::cout << '\n' << std::flush;
}
