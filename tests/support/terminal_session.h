#ifndef DATAPAIRS_TESTS_SUPPORT_TERMINAL_SESSION_H_
#define DATAPAIRS_TESTS_SUPPORT_TERMINAL_SESSION_H_

#include <sys/types.h>
#include <termios.h>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/program_texts.h"
#include "tests/support/terminal_screen.h"

// How long a session waits for what it waits for (the program waiting in its
// read, the screen holding what is expected, a child's status), said once: a
// busy machine, or a program under Wine, takes seconds where an idle one takes
// milliseconds, and only a fault waits it out.
constexpr std::chrono::milliseconds patience(60000);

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
// master side, reads what the terminal shows and types into it. Each wait
// below lasts up to `patience`, and says false (or gives the screen as it is)
// when it runs out.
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

  // The process that reads the terminal: the one started last of those in
  // its foreground process group (a shell's job, or the shell). 0 if none.
  pid_t reader() const;

  // Waits until `who` (0: the reader, whoever it is) waits in a read of the
  // terminal, as a person sees a program ready for a key, and all it wrote
  // before is on the screen. Linux tells, in /proc; it cannot tell of a
  // program under a runner (Wine), whose reads go through a console of its own.
  bool waits_to_read(pid_t who = 0);

  // Waits until `who` waits in a write of its standard output, as a program
  // does while the terminal holds its output back (Ctrl-S); until `who` is
  // stopped.
  bool waits_to_write(pid_t who) const;
  bool waits_stopped(pid_t who) const;

  // Types `keys` once the reader waits to read, and waits until it has read
  // them all and waits for more, with what it drew on the screen: the keys of
  // a person who types once the program shows it is ready.
  bool takes(const std::string& keys);

  // Types `command` for the shell that waits in the session for one, and waits
  // until the program it starts (or resumes) waits to read.
  bool starts(const std::string& command);

  // Types `keys` now, without waiting for them to be read: for keys that end
  // or stop what reads them, and for a program whose reads cannot be seen.
  bool type(const std::string& keys);

  // Waits until the screen, as shown(), `holds` what is expected, or the
  // program has ended and drawn all it will; returns the screen then.
  std::string shown_once(const std::function<bool(const std::string&)>& holds);
  std::string shown_once_it_is(const std::string& screen);

  // What a person sees: every line drawn so far, through libvterm, with the
  // window's sizes taken as they came.
  std::string shown();
  // Where the cursor stands on the screen shown.
  terminal_screen::position cursor();

  // Gives the window a new size, as a person dragging its edge does: the
  // program in the foreground gets SIGWINCH.
  bool resize(unsigned short columns, unsigned short rows);

  // Closes the master side, as a terminal window closing does: the terminal
  // hangs up.
  void hang_up();

  // Waits for the session's process to end, with all it drew on the screen,
  // and returns its wait status; -1 if it did not end.
  int wait_for_end();

  // Whether the session's process has ended, without reaping it.
  bool has_ended() const;

  // The terminal's settings before the session's process started, and now.
  const terminal_modes& modes_at_start() const { return modes_at_start_; }
  terminal_modes modes() const;
  // Sets the terminal's settings, as another process (stty) may meanwhile.
  bool set_modes(const terminal_modes& modes) const;

 private:
  // Reads what the terminal shows until all that was written to it before is
  // read: a mark written after it on the slave side comes through last.
  bool drain();
  // Waits until `holds` says so while the session's process runs, asking
  // every millisecond, without reading the screen (its output may be held).
  bool holds_once(const std::function<bool()>& holds) const;
  // Reads what the terminal shows next, waiting up to `milliseconds`.
  bool read_ready(int milliseconds);

  pid_t pid_ = -1;
  int master_ = -1;
  int slave_ = -1;
  bool ended_ = false;
  terminal_modes modes_at_start_;
  std::string drawn_;  // what the terminal was sent and the screen has not yet drawn
  std::unique_ptr<terminal_screen> screen_;
};

// `text` as a terminal shows it, each line end a carriage return and a line
// feed.
std::string as_shown(const std::string& text);

// The screen that the run `transcript` draws on a window of 80 by 24: the
// run as the same run from a pipe reads, with what was typed echoed where it
// was typed.
std::string screen_of(const std::string& transcript);

// Ends the questions with `line` ("-1 0\r"), presses one key, no Enter, at the
// pause, and waits for the program to end: what went wrong, with the screen,
// or nothing when it ended with status 0.
std::string end_the_run(terminal_session& session, const std::string& line = "-1 0\r");

#endif  // DATAPAIRS_TESTS_SUPPORT_TERMINAL_SESSION_H_
