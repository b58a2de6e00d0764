#include "tests/support/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tests/support/process.h"

using std::chrono::milliseconds;

terminal_session::terminal_session(const std::string& directory,
                                   const std::vector<std::string>& argv,
                                   const terminal_setup& setup) {
  winsize size{};
  size.ws_col = setup.columns;
  size.ws_row = setup.rows;
  sizes_.push_back({0, setup.columns, setup.rows});
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ == 0) {
    // As a person's terminal starts it: no signal ignored or blocked, whatever
    // this test was started with (in the background, say, with SIGINT ignored).
    for (int signal_number = 1; signal_number < NSIG; ++signal_number)
      signal(signal_number, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    setenv("PS1", shell_prompt, 1);
    setenv("LC_ALL", default_locale, 1);
    if (setup.type.empty()) {
      unsetenv("TERM");
    } else {
      setenv("TERM", setup.type.c_str(), 1);
    }
    for (const std::string& setting : setup.environment)
      putenv(const_cast<char*>(setting.c_str()));
    exec_in_directory(argv, directory);
  }
}

terminal_session::~terminal_session() {
  if (pid_ > 0 && !ended_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

bool terminal_session::wait_for(const std::string& text, std::size_t from, milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (screen_.find(text, from) == std::string::npos) {
    if (!read_some(deadline)) return false;
  }
  return true;
}

bool terminal_session::stays_quiet(milliseconds quiet) {
  const std::size_t before = screen_.size();
  read_some(std::chrono::steady_clock::now() + quiet);
  return screen_.size() == before;
}

namespace {

// Whether the process `pid` has ended, and waits to be reaped.
bool is_zombie(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t name_end = line.rfind(')');
  return name_end == std::string::npos || line.compare(name_end, 3, ") Z") == 0;
}

// The bytes the process `pid` has read so far, or -1 where /proc cannot tell.
long long bytes_read_by(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  for (std::string line; std::getline(io, line);) {
    if (line.rfind("rchar: ", 0) == 0) return std::stoll(line.substr(7));
  }
  return -1;
}

}  // namespace

bool terminal_session::waits_to_read(milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  const std::string waiting_in = "/proc/" + std::to_string(pid_) + "/syscall";
  while (std::chrono::steady_clock::now() < deadline) {
    // The call the process is blocked in, its number then its arguments, or
    // "running".
    std::ifstream call(waiting_in);
    if (!call || is_zombie(pid_)) return false;
    std::string number;
    std::string descriptor;
    call >> number >> descriptor;
    if (number == std::to_string(SYS_read) && descriptor == "0x0") {
      // All it wrote before the read is there to take now.
      while (read_ready(0)) {
      }
      return true;
    }
    read_some(std::chrono::steady_clock::now() + milliseconds(5));
  }
  return false;
}

bool terminal_session::type(const std::string& keys) {
  // Reading the screen whenever the terminal takes no more: the program shows
  // what it reads, and the terminal holds only so much either way, so keys
  // written all at once could wait on a screen that nobody reads.
  const int flags = fcntl(master_, F_GETFL);
  fcntl(master_, F_SETFL, flags | O_NONBLOCK);
  const auto deadline = std::chrono::steady_clock::now() + milliseconds(10000);
  std::size_t at = 0;
  while (at < keys.size() && std::chrono::steady_clock::now() < deadline) {
    const ssize_t written = write(master_, keys.data() + at, keys.size() - at);
    if (written > 0) {
      at += static_cast<std::size_t>(written);
    } else if (written < 0 && errno != EAGAIN) {
      break;
    } else {
      read_some(std::chrono::steady_clock::now() + milliseconds(10));
    }
  }
  fcntl(master_, F_SETFL, flags);
  return at == keys.size();
}

bool terminal_session::resize(unsigned short columns, unsigned short rows) {
  winsize size{};
  size.ws_col = columns;
  size.ws_row = rows;
  if (ioctl(master_, TIOCSWINSZ, &size) != 0) return false;
  sizes_.push_back({screen_.size(), columns, rows});
  return true;
}

std::string terminal_session::shown() const {
  terminal_screen drawn(sizes_.front().columns, sizes_.front().rows);
  std::size_t at = 0;
  for (const size_change& change : sizes_) {
    drawn.draw(screen_.substr(at, change.at - at));
    drawn.resize(change.columns, change.rows);
    at = change.at;
  }
  drawn.draw(screen_.substr(at));
  return drawn.text();
}

void terminal_session::hang_up() {
  close(master_);
  master_ = -1;
}

int terminal_session::wait_for_end(milliseconds patience) {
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

bool terminal_session::has_ended() const {
  return is_zombie(pid_);
}

bool terminal_session::running() const {
  return waitpid(pid_, nullptr, WNOHANG) == 0;
}

tcflag_t terminal_session::local_modes() const {
  termios mode{};
  tcgetattr(master_, &mode);
  return mode.c_lflag;
}

terminal_modes terminal_session::modes() const {
  termios mode{};
  tcgetattr(master_, &mode);
  terminal_modes modes;
  modes.input = mode.c_iflag;
  modes.output = mode.c_oflag;
  modes.control = mode.c_cflag;
  modes.local = mode.c_lflag;
  std::copy(std::begin(mode.c_cc), std::end(mode.c_cc), modes.characters.begin());
  return modes;
}

bool terminal_modes::operator==(const terminal_modes& other) const {
  return input == other.input && output == other.output && control == other.control &&
         local == other.local && characters == other.characters;
}

std::ostream& operator<<(std::ostream& out, const terminal_modes& modes) {
  out << std::hex << "input " << modes.input << ", output " << modes.output << ", control "
      << modes.control << ", local " << modes.local << ", characters";
  for (const cc_t character : modes.characters)
    out << ' ' << static_cast<unsigned>(character);
  return out << std::dec;
}

bool terminal_session::takes(const std::string& keys, milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  const long long before = bytes_read_by(pid_);
  if (before < 0 || !type(keys)) return false;
  const auto wanted = before + static_cast<long long>(keys.size());
  while (bytes_read_by(pid_) < wanted) {
    if (std::chrono::steady_clock::now() >= deadline || is_zombie(pid_)) return false;
    read_some(std::min(deadline, std::chrono::steady_clock::now() + milliseconds(5)));
  }
  return waits_to_read(
      std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now()));
}

bool terminal_session::read_some(std::chrono::steady_clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
  return left.count() > 0 && read_ready(static_cast<int>(left.count()));
}

bool terminal_session::read_ready(int timeout) {
  pollfd fd = {master_, POLLIN, 0};
  if (poll(&fd, 1, timeout) <= 0) return false;
  char chunk[4096];
  const ssize_t n = read(master_, chunk, sizeof chunk);
  if (n <= 0) return false;
  screen_.append(chunk, static_cast<std::size_t>(n));
  return true;
}

std::string visible(const std::string& screen) {
  std::string text;
  for (std::size_t at = 0; at < screen.size(); ++at) {
    const char c = screen[at];
    if (c == '\x1b' && at + 1 < screen.size() && screen[at + 1] == '[') {
      at += 2;
      while (at < screen.size() && (screen[at] < 0x40 || screen[at] > 0x7e))
        ++at;
    } else if (c == '\x1b' && at + 1 < screen.size() && screen[at + 1] == ']') {
      while (at < screen.size() && screen[at] != '\a')
        ++at;
    } else if (c != '\r') {
      text += c;
    }
  }
  return text;
}

bool shows(terminal_session& session, const std::string& text, std::size_t from,
           milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (visible(session.screen()).find(text, from) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    session.stays_quiet(milliseconds(50));
  }
  return settles(session, std::chrono::duration_cast<milliseconds>(
                              deadline - std::chrono::steady_clock::now()));
}

bool settles(terminal_session& session, milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!session.stays_quiet(milliseconds(300))) {
    if (std::chrono::steady_clock::now() > deadline) return false;
  }
  return true;
}

std::string screen_of(const std::string& transcript) {
  return screen_text(as_shown(transcript));
}

std::string screen_once_it_shows(terminal_session& session, const std::string& transcript,
                                 milliseconds patience) {
  return shown_once_it_is(session, screen_of(transcript), patience);
}

std::string shown_once_it_is(terminal_session& session, const std::string& screen,
                             milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (session.shown() != screen && std::chrono::steady_clock::now() < deadline)
    session.stays_quiet(milliseconds(20));
  return session.shown();
}

std::string reach_the_pause(terminal_session& session, const std::string& line,
                            milliseconds patience) {
  const std::size_t before = visible(session.screen()).size();
  if (!session.type(line)) return "the terminal did not take " + line;
  if (!shows(session, pause_begins, before, patience)) {
    return "no pause after " + line + ":\n" + visible(session.screen());
  }
  return std::string();
}

std::string press_a_key_to_end(terminal_session& session, milliseconds patience) {
  if (!session.type("x")) return "the terminal did not take the key";
  const int status = session.wait_for_end(patience);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return "the program did not end with status 0 (wait status " + std::to_string(status) + "):\n" +
           visible(session.screen());
  }
  return std::string();
}

std::string end_the_run(terminal_session& session, milliseconds patience) {
  std::string wrong = reach_the_pause(session, "-1 0\r", patience);
  if (wrong.empty()) wrong = press_a_key_to_end(session, patience);
  return wrong;
}

std::string as_shown(const std::string& text) {
  std::string shown;
  for (const char c : text) {
    if (c == '\n') shown += '\r';
    shown += c;
  }
  return shown;
}
