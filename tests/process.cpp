/*
 * Starts a child program with fork and exec, feeds it input and collects what it writes until both
 * output streams end or the deadline passes. Both public functions go through the same runner and
 * differ only in where standard input comes from. One poll loop serves the child's pipes together,
 * so a child that fills one output while the other is quiet is still drained. The child is then
 * reaped and its wait status becomes the result.
 */
#include "tests/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>

namespace {

struct pipe_pair {
  int read_end = -1;
  int write_end = -1;
};

// Close-on-exec keeps the pipe's original descriptors out of the executed program; the copies dup2
// makes in the child do not carry the flag and survive.
pipe_pair make_pipe() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  return {fds[0], fds[1]};
}

// Moves what `fd` has to offer into `sink`; closes it, and sets it to -1, at its end.
void drain_some(int& fd, std::string& sink) {
  // One read per call, since only the first is known from poll to have something waiting. An
  // interrupted read leaves `fd` open for the next round.
  char chunk[65536];
  const ssize_t n = read(fd, chunk, sizeof chunk);
  if (n > 0) {
    sink.append(chunk, static_cast<std::size_t>(n));
  } else if (n == 0 || errno != EINTR) {
    close(fd);
    fd = -1;
  }
}

// Runs the program with `input` on a pipe, or with the file `stdin_path` as its
// standard input when that is not empty.
process_result run(const std::vector<std::string>& argv, const std::string& directory,
                   const std::string& input, const std::string& stdin_path, int timeout_seconds) {
  const pipe_pair to_child = make_pipe();
  const pipe_pair from_out = make_pipe();
  const pipe_pair from_err = make_pipe();

  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    if (stdin_path.empty()) {
      dup2(to_child.read_end, STDIN_FILENO);
    } else {
      // Opened before chdir, so a relative path is resolved in the caller's directory. Setup
      // failures here leave by _exit, which skips the parent's exit handlers and buffered output,
      // and show up as status 125, 126 or 127.
      const int file = open(stdin_path.c_str(), O_RDONLY);
      if (file < 0) _exit(125);
      dup2(file, STDIN_FILENO);
    }
    dup2(from_out.write_end, STDOUT_FILENO);
    dup2(from_err.write_end, STDERR_FILENO);
    if (chdir(directory.c_str()) != 0) _exit(126);
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv)
      args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  // While the parent held a write end of the output pipes, reading them would never reach end of
  // file.
  close(to_child.read_end);
  close(from_out.write_end);
  close(from_err.write_end);
  // A program that stops reading early must not kill the test with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);

  process_result result;
  std::size_t written = 0;
  int stdin_fd = to_child.write_end;
  // With nothing to send, closing at once gives a child reading the pipe an immediate end of file.
  if (input.empty()) {
    close(stdin_fd);
    stdin_fd = -1;
  }
  int out_fd = from_out.read_end;
  int err_fd = from_err.read_end;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  bool killed = false;
  while (out_fd >= 0 || err_fd >= 0) {
    // poll ignores negative descriptors and leaves their revents 0, so streams already closed drop
    // out.
    pollfd fds[3] = {{stdin_fd, POLLOUT, 0}, {out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      kill(child, SIGKILL);
      killed = true;
      break;
    }
    if (poll(fds, 3, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
    if (stdin_fd >= 0 && (fds[0].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
      const ssize_t n = write(stdin_fd, input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      if (n < 0 || written == input.size()) {
        close(stdin_fd);
        stdin_fd = -1;
      }
    }
    if (fds[1].revents != 0) drain_some(out_fd, result.out);
    if (fds[2].revents != 0) drain_some(err_fd, result.err);
  }
  for (const int fd : {stdin_fd, out_fd, err_fd}) {
    if (fd >= 0) close(fd);
  }

  int status = 0;
  // Reaps the child, also after a kill, so no zombie remains.
  waitpid(child, &status, 0);
  if (killed) {
    result.signal = SIGKILL;
  } else if (WIFEXITED(status)) {
    result.exit_status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  return result;
}

}  // namespace

process_result run_process(const std::vector<std::string>& argv, const std::string& directory,
                           const std::string& input, int timeout_seconds) {
  return run(argv, directory, input, "", timeout_seconds);
}

process_result run_process_reading(const std::vector<std::string>& argv,
                                   const std::string& directory, const std::string& stdin_path) {
  return run(argv, directory, "", stdin_path, 30);
}
