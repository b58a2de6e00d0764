#include "platform/terminal_hold_posix.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The signals whose default action ends the process and that can be caught.
// The real-time signals, which end it too, are added where they exist.
constexpr int ending_signals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
#ifdef SIGLOST
    SIGLOST,
#endif
};

// What the handlers reach: the program's only state outside its functions.
// hold_terminal sets every field but the last two before a handler can run.
struct held_terminal {
  int descriptor;      // the terminal held
  termios found;       // the modes the terminal had when it was taken
  termios held;        // the modes the program holds it in
  const char* redraw;  // what to write again after a stop, or null
  std::size_t redraw_size;
  volatile sig_atomic_t continued;
  volatile sig_atomic_t resized;
  struct sigaction previous[NSIG];  // the actions replaced, by signal number
  bool caught[NSIG];                // none until the first hold, as a global starts
};
held_terminal terminal;

// Ends the process by `signal_number` with the terminal as it was found. The
// handler was installed with SA_RESETHAND, so the default action is back; the
// signal, raised again, is delivered as the handler returns.
void give_back_and_end(int signal_number) {
  tcsetattr(terminal.descriptor, TCSANOW, &terminal.found);
  raise(signal_number);
}

// Stopped by Ctrl-Z: gives the shell its terminal modes back, then stops as
// the signal would have. take_again takes the terminal again.
void give_back_and_stop(int signal_number) {
  const int saved_errno = errno;
  tcsetattr(terminal.descriptor, TCSANOW, &terminal.found);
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
  // Continued: the stop is over.
  sigprocmask(SIG_BLOCK, &just_this, nullptr);
  sigaction(signal_number, &handler, nullptr);
  errno = saved_errno;
}

// Continued after a stop of any kind. While the program was stopped the shell
// set its own modes and wrote its own lines, so the held modes are taken again
// and what stood on the screen is written again; but only in the foreground,
// since a background process that set the terminal's modes would be stopped
// again (SIGTTOU), and "fg" continues it once more.
void take_again(int /*signal_number*/) {
  const int saved_errno = errno;
  terminal.continued = 1;
  if (tcgetpgrp(terminal.descriptor) == getpgrp()) {
    tcsetattr(terminal.descriptor, TCSANOW, &terminal.held);
    if (terminal.redraw != nullptr) {
      const ssize_t written = write(STDOUT_FILENO, terminal.redraw, terminal.redraw_size);
      static_cast<void>(written);
    }
  }
  errno = saved_errno;
}

void note_resize(int /*signal_number*/) {
  terminal.resized = 1;
}

// The signals after which a holder may have to draw again.
constexpr int redraw_signals[] = {SIGTSTP, SIGCONT, SIGWINCH};

// Sets the flags of the redraw signals' actions: the held terminal's
// handlers, or an action the program was started with (ignored), which the
// flags leave as it is.
void set_redraw_flags(int flags) {
  for (const int signal_number : redraw_signals) {
    struct sigaction action {};
    sigaction(signal_number, nullptr, &action);
    action.sa_flags = flags;
    sigaction(signal_number, &action, nullptr);
  }
}

// Installs `handler` for `signal_number`, keeping the action it replaces,
// unless the signal is ignored: a signal the shell told us to ignore stays so.
// The handlers block every other signal while they run.
void catch_signal(int signal_number, void (*handler)(int), int flags) {
  struct sigaction& previous = terminal.previous[signal_number];
  if (sigaction(signal_number, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = handler;
  sigfillset(&action.sa_mask);
  action.sa_flags = flags;
  terminal.caught[signal_number] = sigaction(signal_number, &action, nullptr) == 0;
}

}  // namespace

int hold_terminal(int descriptor, const char* redraw, std::size_t redraw_size) {
  if (tcgetattr(descriptor, &terminal.found) != 0) return errno;
  terminal.descriptor = descriptor;
  terminal.held = terminal.found;
  terminal.held.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  terminal.held.c_cc[VMIN] = 1;
  terminal.held.c_cc[VTIME] = 0;
  terminal.redraw = redraw;
  terminal.redraw_size = redraw_size;
  terminal.continued = 0;
  terminal.resized = 0;
  for (const int signal_number : ending_signals)
    catch_signal(signal_number, give_back_and_end, SA_RESETHAND);
#if defined(SIGRTMIN) && defined(SIGRTMAX)
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number)
    catch_signal(signal_number, give_back_and_end, SA_RESETHAND);
#endif
  // Restarted: a read or write of the terminal that a stop or a new size
  // interrupts goes on after it, for a stream that fails a write drops what
  // it held (a line end, say). read_held_terminal alone is ended by them.
  catch_signal(SIGTSTP, give_back_and_stop, SA_RESTART);
  catch_signal(SIGCONT, take_again, SA_RESTART);
  catch_signal(SIGWINCH, note_resize, SA_RESTART);
  tcsetattr(descriptor, TCSANOW, &terminal.held);
  return 0;
}

void held_modes_are_current() {
  termios now{};
  if (tcgetattr(terminal.descriptor, &now) == 0) terminal.held = now;
}

ssize_t read_held_terminal(char* buffer, std::size_t size) {
  for (;;) {
    set_redraw_flags(0);
    const ssize_t got = read(terminal.descriptor, buffer, size);
    const int read_error = errno;
    set_redraw_flags(SA_RESTART);
    // The held modes wait for a byte: a read that gives none is of a terminal
    // that hung up, or whose modes another process changed (stty min 0), and
    // those are taken again.
    if (got != 0 || tcsetattr(terminal.descriptor, TCSANOW, &terminal.held) != 0) {
      errno = read_error;
      return got;
    }
  }
}

bool continued_since_asked() {
  const bool continued = terminal.continued != 0;
  terminal.continued = 0;
  return continued;
}

bool resized_since_asked() {
  const bool resized = terminal.resized != 0;
  terminal.resized = 0;
  return resized;
}

void release_terminal(bool drop_input) {
  tcsetattr(terminal.descriptor, drop_input ? TCSAFLUSH : TCSANOW, &terminal.found);
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    if (!terminal.caught[signal_number]) continue;
    sigaction(signal_number, &terminal.previous[signal_number], nullptr);
    terminal.caught[signal_number] = false;
  }
}
