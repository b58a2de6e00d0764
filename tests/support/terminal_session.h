#ifndef DATAPAIRS_TESTS_SUPPORT_TERMINAL_SESSION_H_
#define DATAPAIRS_TESTS_SUPPORT_TERMINAL_SESSION_H_

#include <sys/types.h>
#include <termios.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/program_texts.h"
#include "tests/support/terminal_screen.h"

// What a shell started in a terminal session writes when it waits for a command.
constexpr char shell_prompt[] = "shell-waits> ";

// Every setting of a terminal: its four sets of flags and its special
// characters, so that a test can tell whether a program gave all of it back.
struct terminal_modes {
  tcflag_t input = 0;
  tcflag_t output = 0;
  tcflag_t control = 0;
  tcflag_t local = 0;
  std::array<cc_t, NCCS> characters{};
  bool operator==(const terminal_modes& other) const;
  bool operator!=(const terminal_modes& other) const { return !(*this == other); }
};
std::ostream& operator<<(std::ostream& out, const terminal_modes& modes);

// The terminal a session runs in.
struct terminal_setup {
  std::string type = "xterm";  // TERM; empty: unset
  unsigned short columns = 80;
  unsigned short rows = 24;
  std::vector<std::string> environment;  // more NAME=VALUE settings (LC_ALL: default_locale)
};

// A program running on the slave side of a pseudo-terminal; the test holds the
// master side, reads what the terminal would show and types into it.
class terminal_session {
 public:
  // Runs `argv` in `directory`, with PS1 set to shell_prompt.
  terminal_session(const std::string& directory, const std::vector<std::string>& argv,
                   const terminal_setup& setup = {});
  ~terminal_session();
  terminal_session(const terminal_session&) = delete;
  terminal_session& operator=(const terminal_session&) = delete;

  bool started() const { return pid_ > 0 && master_ >= 0; }
  pid_t pid() const { return pid_; }

  // Reads the screen until it holds `text` (from position `from` on), or
  // `patience` runs out.
  bool wait_for(const std::string& text, std::size_t from = 0,
                std::chrono::milliseconds patience = std::chrono::milliseconds(10000));

  // True when nothing more appears on the screen within `quiet`.
  bool stays_quiet(std::chrono::milliseconds quiet);

  // Reads the screen until the program waits in a read of its standard input,
  // as a person sees it ready for a key, and all it wrote before is on the
  // screen; false if `patience` runs out first or
  // the system cannot tell (Linux tells, in /proc, of the program started
  // directly, not of one a runner starts).
  bool waits_to_read(std::chrono::milliseconds patience = std::chrono::milliseconds(10000));

  // Types `keys`; false if the terminal did not take them all.
  bool type(const std::string& keys);

  // Types `keys` and reads the screen until the program has read them all and
  // waits in a read for more; false if `patience` runs out first (Linux tells
  // how much a process has read, in /proc).
  bool takes(const std::string& keys,
             std::chrono::milliseconds patience = std::chrono::milliseconds(30000));

  // Gives the window a new size, as a person dragging its edge does: the
  // program in the foreground gets SIGWINCH.
  bool resize(unsigned short columns, unsigned short rows);

  // Closes the master side, as a terminal window closing does: the terminal
  // hangs up.
  void hang_up();

  // Waits for the program to end and returns its wait status; -1 if it did not
  // end within `patience`.
  int wait_for_end(std::chrono::milliseconds patience = std::chrono::milliseconds(10000));

  bool running() const;

  // Whether the program has ended, without reaping it (wait_for_end does).
  bool has_ended() const;

  // The terminal's local modes as the program left them (or has them now).
  tcflag_t local_modes() const;
  // All of the terminal's settings, as the program left them (or has them now).
  terminal_modes modes() const;

  // What the terminal has been sent, byte for byte.
  const std::string& screen() const { return screen_; }

  // What a person sees on it: every line drawn so far, as an xterm shows it
  // (terminal_screen), with the window's sizes taken as they came.
  std::string shown() const;

 private:
  struct size_change {
    std::size_t at;  // in screen_
    unsigned short columns;
    unsigned short rows;
  };

  // Reads what the terminal shows next, waiting until `deadline`, or for
  // `timeout` milliseconds; false if nothing came.
  bool read_some(std::chrono::steady_clock::time_point deadline);
  bool read_ready(int timeout);

  pid_t pid_ = -1;
  int master_ = -1;
  bool ended_ = false;
  std::string screen_;
  std::vector<size_change> sizes_;  // the first, then each resize
};

// What a person reads on a screen: its text without the terminal's control
// sequences (a console redraws with them) and without carriage returns.
std::string visible(const std::string& screen);

// Waits until the screen has been still for a moment, as a person reads
// before typing: a console may be drawn before it takes keys. False when
// `patience` runs out first.
bool settles(terminal_session& session, std::chrono::milliseconds patience);

// Waits until the screen, as read, shows `text` after position `from` of its
// visible text, and then until it settles. False when `patience` runs out
// first.
bool shows(terminal_session& session, const std::string& text, std::size_t from,
           std::chrono::milliseconds patience);

// The screen that the run `transcript` draws on a window of 80 by 24: the
// run as the same run from a pipe reads, with what was typed echoed where it
// was typed, each line end drawn as a carriage return and a line feed.
std::string screen_of(const std::string& transcript);

// Reads the screen until its every line is `screen` (as shown() gives it), or
// `patience` runs out; returns what the screen shows then.
std::string shown_once_it_is(terminal_session& session, const std::string& screen,
                             std::chrono::milliseconds patience = std::chrono::milliseconds(10000));

// Reads the screen until a person sees screen_of(transcript) on it, every
// line of it, or `patience` runs out; returns what the screen shows then, for
// the test to compare with screen_of(transcript).
std::string screen_once_it_shows(
    terminal_session& session, const std::string& transcript,
    std::chrono::milliseconds patience = std::chrono::milliseconds(10000));

// The first line of a question as a terminal shows it: the prompt after the
// line end it begins with.
inline const std::string prompt_text = prompt.substr(1);

// `text` as a terminal shows it, each line end a carriage return and a line
// feed.
std::string as_shown(const std::string& text);

// What a person does at the program's end, each waiting up to `patience` for
// the screen; each returns what went wrong, with the screen, or nothing when
// it went as a person expects.

// Types `line`, which ends the questions, and waits for the pause to show.
std::string reach_the_pause(terminal_session& session, const std::string& line,
                            std::chrono::milliseconds patience);

// Presses one key, no Enter, at the pause: the program ends with status 0.
std::string press_a_key_to_end(terminal_session& session, std::chrono::milliseconds patience);

// Ends the questions with "-1 0", waits for the pause, presses a key: the
// program ends with status 0.
std::string end_the_run(terminal_session& session,
                        std::chrono::milliseconds patience = std::chrono::milliseconds(10000));

#endif  // DATAPAIRS_TESTS_SUPPORT_TERMINAL_SESSION_H_
