/*
 * Runs a program on a pseudo-terminal, types into the master side and rebuilds the screen from
 * what comes back. Bytes are read from the master in read_ready() alone, which appends them to
 * drawn_; drain() looks there for its mark, and shown() hands the bytes to the emulator and
 * empties it. Whether a program is ready is learned from /proc, not from its output, so the waits
 * poll until a deadline. takes() and starts() build on waits_to_read() and type(), and compare the
 * count of bytes read before and after typing.
 */
#include "tests/support/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "tests/support/process.h"

using std::chrono::milliseconds;

namespace {

// Written on the slave side to find where what came before it ends: an
// application program command, which the terminal would draw as nothing.
constexpr char drain_mark[] = "\x1b_datapairs-test-drained\x1b\\";

// If the settings cannot be read, the zeroed termios gives modes that are all zero.
terminal_modes modes_of(int descriptor) {
  termios mode{};
  tcgetattr(descriptor, &mode);
  terminal_modes modes;
  modes.input = mode.c_iflag;
  modes.output = mode.c_oflag;
  modes.control = mode.c_cflag;
  modes.local = mode.c_lflag;
  std::copy(std::begin(mode.c_cc), std::end(mode.c_cc), modes.characters.begin());
  return modes;
}

// What /proc says of the process `pid`: its state, its process group, and
// the processes it started; state 0 if it is gone.
struct process_status {
  char state = 0;
  pid_t group = 0;
  std::vector<pid_t> children;
};

process_status status_of(pid_t pid) {
  process_status status;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The process name stands in parentheses and may itself hold blanks or parentheses, so the
  // fields are taken after the last one: "12 (a) b) S 1 12" gives state S, parent 1 and group 12.
  // A process that is gone gives an empty line and the default status.
  const std::size_t name_end = line.rfind(')');
  if (name_end == std::string::npos) return status;
  std::istringstream fields(line.substr(name_end + 1));
  pid_t parent = 0;
  fields >> status.state >> parent >> status.group;
  std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) +
                         "/children");
  for (pid_t child = 0; children >> child;)
    status.children.push_back(child);
  return status;
}

// Whether the process `pid` sleeps in the system call `call` of `descriptor`.
bool sleeps_in(pid_t pid, long call, const char* descriptor) {
  if (status_of(pid).state != 'S') return false;
  std::ifstream calling("/proc/" + std::to_string(pid) + "/syscall");
  std::string number;
  std::string first;
  calling >> number >> first;
  // The kernel writes the call's number in decimal and its arguments in hexadecimal, so the
  // descriptor is compared as text such as "0x0".
  return number == std::to_string(call) && first == descriptor;
}

bool sleeps_in_a_read(pid_t pid) {
  return sleeps_in(pid, SYS_read, "0x0");
}

// The bytes the process `pid` has read so far, or -1 where /proc cannot tell.
long long bytes_read_by(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  for (std::string line; std::getline(io, line);) {
    // This counts what reads returned from any descriptor, not the terminal alone, so it has a
    // meaning only as a difference between two moments.
    if (line.rfind("rchar: ", 0) == 0) return std::stoll(line.substr(7));
  }
  return -1;
}

std::chrono::steady_clock::time_point deadline() {
  return std::chrono::steady_clock::now() + patience;
}

}  // namespace

terminal_session::terminal_session(const std::string& directory,
                                   const std::vector<std::string>& argv,
                                   const terminal_setup& setup)
    : screen_(std::make_unique<terminal_screen>(setup.columns, setup.rows)) {
  winsize size{};
  size.ws_col = setup.columns;
  size.ws_row = setup.rows;
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
  // Taken before the fork, since the program may change the settings as soon as it runs.
  modes_at_start_ = modes_of(slave_);
  pid_ = fork();
  if (pid_ == 0) {
    close(master_);
    // Makes the child the leader of a new session with the slave side as its controlling terminal
    // and its three standard streams; job control and the signals of keys such as Ctrl-C depend on
    // this.
    login_tty(slave_);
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
    // putenv keeps the pointer it is given, and the strings in the child's copy of setup last
    // until the exec. Coming after the settings above, an entry here can replace PS1, LC_ALL or
    // TERM.
    for (const std::string& setting : setup.environment)
      putenv(const_cast<char*>(setting.c_str()));
    exec_in_directory(argv, directory);
  }
  // The test's own hold on the slave side, for drain() to write its mark
  // with: opened anew, so that its flags are not those of the program's.
  char name[128];
  // O_NONBLOCK lets a write of the mark fail instead of hanging while the terminal holds its
  // output back, and O_NOCTTY keeps this terminal from becoming the test's own.
  const int opened = ptsname_r(master_, name, sizeof name) == 0
                         ? open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)
                         : -1;
  close(slave_);
  // This descriptor also keeps the slave side open once the program has exited, so wait_for_end()
  // can still drain what it wrote last.
  slave_ = opened;
}

terminal_session::~terminal_session() {
  // Once wait_for_end() has reaped the process, its number may belong to another, so it must not
  // be signalled again.
  if (pid_ > 0 && !ended_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

pid_t terminal_session::reader() const {
  const pid_t group = tcgetpgrp(master_);
  pid_t found = 0;
  // Breadth first from the session's process: the last found of the group is
  // the one started last.
  std::vector<pid_t> next = {pid_};
  for (std::size_t at = 0; at < next.size(); ++at) {
    const process_status status = status_of(next[at]);
    // With a shell 100 whose foreground job 101 started 102 in the same group, the walk meets 100,
    // 101 and 102 and keeps 102. A zombie still has an entry in /proc but reads nothing, so it is
    // passed over.
    if (status.state != 0 && status.state != 'Z' && status.group == group) found = next[at];
    next.insert(next.end(), status.children.begin(), status.children.end());
  }
  return found;
}

bool terminal_session::waits_to_read(pid_t who) {
  const auto until = deadline();
  while (std::chrono::steady_clock::now() < until && !has_ended()) {
    const pid_t waiting = who != 0 ? who : reader();
    // A process named by the caller must also be the reader at this moment, so a shell whose job
    // holds the foreground does not count. Draining after the sleep is seen brings in all that was
    // written before it.
    if (waiting > 0 && (who == 0 || reader() == who) && sleeps_in_a_read(waiting)) return drain();
    read_ready(1);
  }
  return false;
}

bool terminal_session::holds_once(const std::function<bool()>& holds) const {
  const auto until = deadline();
  while (!holds()) {
    if (std::chrono::steady_clock::now() >= until || has_ended()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool terminal_session::waits_to_write(pid_t who) const {
  return holds_once([who] { return sleeps_in(who, SYS_write, "0x1"); });
}

bool terminal_session::waits_stopped(pid_t who) const {
  return holds_once([who] { return status_of(who).state == 'T'; });
}

bool terminal_session::takes(const std::string& keys) {
  if (!waits_to_read()) return false;
  const pid_t who = reader();
  // The count is taken before typing, while the reader sleeps: after 10 bytes read, the keys "17
  // 8\r" make it wait for 15. Taken later, it could include some of these keys already and the
  // target would never be reached.
  const long long wanted = bytes_read_by(who) + static_cast<long long>(keys.size());
  if (!type(keys)) return false;
  const auto until = deadline();
  while (bytes_read_by(who) < wanted) {
    const char state = status_of(who).state;
    // The reader is checked rather than the session's process, because a job can end while its
    // shell lives on.
    if (std::chrono::steady_clock::now() >= until || state == 0 || state == 'Z') return false;
    read_ready(1);
  }
  return waits_to_read(who);
}

bool terminal_session::starts(const std::string& command) {
  if (!waits_to_read(pid_)) return false;
  const long long wanted = bytes_read_by(pid_) + static_cast<long long>(command.size());
  if (!type(command)) return false;
  const auto until = deadline();
  // The shell must have read the whole command and given up the foreground; otherwise its own next
  // read could pass for the program's. A program that comes and goes between two looks is not
  // seen, and the wait then runs out.
  while (bytes_read_by(pid_) < wanted || reader() == pid_) {
    if (std::chrono::steady_clock::now() >= until || has_ended()) return false;
    read_ready(1);
  }
  return waits_to_read();
}

bool terminal_session::type(const std::string& keys) {
  // Reading the screen whenever the terminal takes no more: the program shows
  // what it reads, and the terminal holds only so much either way, so keys
  // written all at once could wait on a screen that nobody reads.
  const int flags = fcntl(master_, F_GETFL);
  fcntl(master_, F_SETFL, flags | O_NONBLOCK);
  const auto until = deadline();
  std::size_t at = 0;
  while (at < keys.size() && std::chrono::steady_clock::now() < until) {
    const ssize_t written = write(master_, keys.data() + at, keys.size() - at);
    if (written > 0) {
      // A write may take only part of the keys: if 3 of 5 are taken, the next pass sends the other
      // 2.
      at += static_cast<std::size_t>(written);
    } else if (written < 0 && errno != EAGAIN) {
      break;
    } else {
      read_ready(10);
    }
  }
  fcntl(master_, F_SETFL, flags);
  // On false, some of the keys may already have been typed.
  return at == keys.size();
}

std::string terminal_session::shown_once(const std::function<bool(const std::string&)>& holds) {
  const auto until = deadline();
  for (std::string now = shown();; now = shown()) {
    if (holds(now) || std::chrono::steady_clock::now() >= until) return now;
    if (has_ended()) {
      // The program may have written more between the last look and its end, so the rest is
      // drained and drawn before the screen is returned, whether or not it holds what is expected.
      drain();
      return shown();
    }
    read_ready(10);
  }
}

std::string terminal_session::shown_once_it_is(const std::string& screen) {
  return shown_once([&screen](const std::string& now) { return now == screen; });
}

std::string terminal_session::shown() {
  screen_->draw(drawn_);
  // The emulator keeps its state between calls, so each byte must reach it once; drawn twice, it
  // would repeat text.
  drawn_.clear();
  return screen_->text();
}

terminal_screen::position terminal_session::cursor() {
  shown();
  return screen_->cursor();
}

bool terminal_session::resize(unsigned short columns, unsigned short rows) {
  winsize size{};
  size.ws_col = columns;
  size.ws_row = rows;
  if (ioctl(master_, TIOCSWINSZ, &size) != 0) return false;
  // What came before the new size is drawn at the old one.
  shown();
  // Bytes not yet read from the master will be drawn at the new size, so the screen is predictable
  // when the program is already waiting to read.
  screen_->resize(columns, rows);
  return true;
}

void terminal_session::hang_up() {
  close(master_);
  // read_ready(), started() and the destructor take -1 as closed.
  master_ = -1;
}

int terminal_session::wait_for_end() {
  const auto until = deadline();
  while (std::chrono::steady_clock::now() < until) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      ended_ = true;
      drain();
      return status;
    }
    // Reading while waiting keeps the program from blocking on a full terminal before it can exit.
    read_ready(10);
  }
  return -1;
}

bool terminal_session::has_ended() const {
  const char state = status_of(pid_).state;
  // A zombie has ended but keeps its status for wait_for_end(); state 0 means it was already
  // reaped.
  return state == 'Z' || state == 0;
}

terminal_modes terminal_session::modes() const {
  return modes_of(slave_);
}

bool terminal_session::set_modes(const terminal_modes& modes) const {
  termios mode{};
  // Starting from the current settings keeps the fields that terminal_modes does not hold, such as
  // the line speeds.
  if (tcgetattr(slave_, &mode) != 0) return false;
  mode.c_iflag = modes.input;
  mode.c_oflag = modes.output;
  mode.c_cflag = modes.control;
  mode.c_lflag = modes.local;
  std::copy(modes.characters.begin(), modes.characters.end(), std::begin(mode.c_cc));
  return tcsetattr(slave_, TCSANOW, &mode) == 0;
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

bool terminal_session::drain() {
  const std::size_t from = drawn_.size();
  const std::string mark = drain_mark;
  if (write(slave_, mark.data(), mark.size()) != static_cast<ssize_t>(mark.size())) return false;
  const auto until = deadline();
  // The mark can arrive split over two reads, so each search starts again at the old end of drawn_
  // rather than at the newest chunk.
  std::size_t at = drawn_.find(mark, from);
  for (; at == std::string::npos; at = drawn_.find(mark, from)) {
    // Nothing to read within 10 ms is no failure while the master is open; a closed master can
    // never deliver the mark, so that ends the wait at once.
    if (std::chrono::steady_clock::now() >= until || (!read_ready(10) && master_ < 0)) return false;
  }
  // Bytes written after the mark may have come in the same read; erasing the mark alone keeps
  // them.
  drawn_.erase(at, mark.size());
  return true;
}

bool terminal_session::read_ready(int milliseconds) {
  if (master_ < 0) return false;
  pollfd fd = {master_, POLLIN, 0};
  if (poll(&fd, 1, milliseconds) <= 0) return false;
  char chunk[4096];
  const ssize_t n = read(master_, chunk, sizeof chunk);
  if (n <= 0) return false;
  drawn_.append(chunk, static_cast<std::size_t>(n));
  return true;
}

std::string as_shown(const std::string& text) {
  std::string shown;
  for (const char c : text) {
    // "7\n8" becomes "7\r\n8"; with the line feed alone the emulator would draw the 8 one row down
    // but still in the second column.
    if (c == '\n') shown += '\r';
    shown += c;
  }
  return shown;
}

std::string screen_of(const std::string& transcript) {
  return screen_text(as_shown(transcript));
}

std::string end_the_run(terminal_session& session, const std::string& line) {
  if (!session.takes(line)) return "the program did not take " + line + ":\n" + session.shown();
  // takes() would not do here: it waits for another read after the key, and the program ends
  // instead.
  if (!session.type("x")) return "the terminal did not take the key";
  const int status = session.wait_for_end();
  // The -1 of a wait that ran out does not count as a normal exit, so it is reported here too.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return "the program did not end with status 0 (wait status " + std::to_string(status) + "):\n" +
           session.shown();
  }
  return std::string();
}
