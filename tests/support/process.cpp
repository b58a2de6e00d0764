/*
 * Runs a program in a child process, feeds and drains its standard streams through pipes under one
 * deadline, and reports how it ended. The child sets up its descriptors, signals, environment and
 * limits between fork and exec, while the parent polls the three pipes from a single thread. The
 * parent leaves the polling loop once both outputs have ended or the deadline has passed, then
 * closes its pipe ends and reaps the child. Setup that fails in the child shows up as an exit
 * status from 124 to 127.
 */
#include "tests/support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

struct pipe_pair {
  int read_end = -1;
  int write_end = -1;
};

// Close-on-exec keeps the pipe ends out of the program itself; the copies that dup2 makes on 0, 1
// and 2 do not carry the flag and survive.
pipe_pair make_pipe() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  return {fds[0], fds[1]};
}

// Moves what `fd` has to offer, `most` bytes at most, into `sink`; closes it,
// and sets it to -1, at its end.
void drain_some(int& fd, std::string& sink, std::size_t most = 65536) {
  char chunk[65536];
  const ssize_t n = read(fd, chunk, std::min(most, sizeof chunk));
  if (n > 0) {
    sink.append(chunk, static_cast<std::size_t>(n));
  } else if (n == 0 || errno != EINTR) {
    // An interrupted read leaves `fd` open for the next poll; any other error counts as the end.
    close(fd);
    fd = -1;
  }
}

// In the child: makes `target` the file `path` (opened with `flags`), or closes
// it, or makes it `pipe_end`.
void set_up_descriptor(int target, const std::string& path, int flags, bool closed, int pipe_end) {
  if (closed) {
    close(target);
  } else if (!path.empty()) {
    const int file = open(path.c_str(), flags);
    // _exit skips the exit handlers and stdio buffers that the child copied from the test.
    if (file < 0) _exit(125);
    dup2(file, target);
    close(file);
  } else {
    dup2(pipe_end, target);
  }
}

void close_if_open(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

void exec_in_directory(const std::vector<std::string>& argv, const std::string& directory) {
  if (chdir(directory.c_str()) != 0) _exit(126);
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& arg : argv)
    args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

process_result run_process(const std::vector<std::string>& argv, const std::string& directory,
                           const process_setup& setup) {
  pipe_pair to_child = make_pipe();
  pipe_pair from_out = make_pipe();
  pipe_pair from_err = make_pipe();
  if (setup.stdout_pipe_broken) close_if_open(from_out.read_end);

  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    set_up_descriptor(STDIN_FILENO, setup.stdin_path, O_RDONLY, setup.close_stdin,
                      to_child.read_end);
    set_up_descriptor(STDOUT_FILENO, setup.stdout_path, O_WRONLY, setup.close_stdout,
                      from_out.write_end);
    set_up_descriptor(STDERR_FILENO, setup.stderr_path, O_WRONLY, setup.close_stderr,
                      from_err.write_end);
    // An ignored signal stays ignored across exec, and the parent ignores SIGPIPE after its first
    // run, so the default has to be restored explicitly.
    signal(SIGPIPE, setup.ignore_sigpipe ? SIG_IGN : SIG_DFL);
    // Set before the caller's settings, so that an LC_ALL among them wins.
    setenv("LC_ALL", default_locale, 1);
    for (const std::string& setting : setup.environment)
      putenv(const_cast<char*>(setting.c_str()));
    if (setup.nonblocking_pipes) {
      for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO})
        fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK);
    }
    if (setup.address_space != 0) {
      const rlimit limit = {setup.address_space, setup.address_space};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(124);
    }
    if (setup.stack != 0) {
      const rlimit limit = {setup.stack, setup.stack};
      if (setrlimit(RLIMIT_STACK, &limit) != 0) _exit(124);
    }
    if (setup.descriptors != 0) {
      // Counted from the standard three: what the test itself inherited (a
      // make's job pipes, say) is not the program's.
      close_range(3, ~0U, 0);
      // The limit bounds descriptor numbers: 4 leaves room for number 3 alone beyond the standard
      // three.
      const rlimit limit = {setup.descriptors, setup.descriptors};
      if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(124);
    }
    exec_in_directory(argv, directory);
  }
  // While the parent held a write end of an output pipe, reading that pipe would never reach its
  // end.
  close_if_open(to_child.read_end);
  close_if_open(from_out.write_end);
  close_if_open(from_err.write_end);
  // A program that stops reading early must not kill the test with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);

  process_result result;
  std::size_t written = 0;
  int stdin_fd = to_child.write_end;
  if (setup.input.empty()) close_if_open(stdin_fd);
  int out_fd = from_out.read_end;
  int err_fd = from_err.read_end;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(setup.timeout_seconds);
  auto time_left = [&deadline] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                 std::chrono::steady_clock::now())
        .count();
  };
  bool killed = false;
  while (out_fd >= 0 || err_fd >= 0) {
    const bool input_due = !setup.input_due || setup.input_due();
    // poll skips negative descriptors and clears their revents, so closed streams, and input not
    // yet due, drop out here.
    pollfd fds[3] = {
        {input_due ? stdin_fd : -1, POLLOUT, 0}, {out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
    if (time_left() <= 0) {
      kill(child, SIGKILL);
      killed = true;
      break;
    }
    // While input is held back, a short wait lets `input_due` be asked again even if the program
    // writes nothing.
    const int wait = input_due ? static_cast<int>(time_left()) : 10;
    if (poll(fds, 3, wait) < 0 && errno != EINTR) break;
    if (stdin_fd >= 0 && (fds[0].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
      const ssize_t n = write(stdin_fd, setup.input.data() + written, setup.input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      // A failed write, as when the program has closed its input, drops the rest of the input
      // without failing the run.
      if (n < 0 || written == setup.input.size()) close_if_open(stdin_fd);
    }
    if (fds[1].revents != 0) {
      if (setup.output_pause_ms > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(setup.output_pause_ms));
        drain_some(out_fd, result.out, 4096);
      } else {
        drain_some(out_fd, result.out);
      }
    }
    if (fds[2].revents != 0) drain_some(err_fd, result.err);
  }
  // Closing standard input here lets a program still reading it see the end before the wait below.
  for (int* fd : {&stdin_fd, &out_fd, &err_fd})
    close_if_open(*fd);

  int status = 0;
  rusage usage{};
  // Waits without blocking, because a program can close both outputs and run on; the deadline
  // still applies to it.
  while (wait4(child, &status, WNOHANG, &usage) == 0) {
    if (!killed && time_left() <= 0) {
      kill(child, SIGKILL);
      killed = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // With 1 s and 500000 µs of user time and 0 s and 250000 µs of system time, this gives 1.75.
  result.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  if (killed) {
    result.signal = SIGKILL;
  } else if (WIFEXITED(status)) {
    result.exit_status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  return result;
}

process_result run_process(const std::vector<std::string>& argv, const std::string& directory,
                           const std::string& input, int timeout_seconds) {
  process_setup setup;
  setup.input = input;
  setup.timeout_seconds = timeout_seconds;
  return run_process(argv, directory, setup);
}

std::vector<std::string> without_dev_null(const std::vector<std::string>& argv,
                                          const std::string& redirections) {
  // The last "sh" becomes the script's $0, so "$@" starts at the first word of `argv`.
  std::vector<std::string> command = {
      "unshare",
      "--mount",
      "sh",
      "-c",
      "mount -t tmpfs -o ro none /dev && exec \"$@\" " + redirections,
      "sh"};
  // Tries a harmless command first, to learn whether a mount namespace can be made.
  if (run_process({"unshare", "--mount", "true"}, "/", "").exit_status != 0) return {};
  command.insert(command.end(), argv.begin(), argv.end());
  return command;
}
