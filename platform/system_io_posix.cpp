#include "platform/system_io_posix.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/system_io.h"

void claim_standard_descriptors() {
  for (int descriptor = standard_input; descriptor <= standard_error; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    // A pipe's read end, with its write end closed, reads as empty and
    // refuses every write (EBADF), on every system (/dev/null may be missing
    // from a mount namespace). pipe() takes the lowest free descriptors: this
    // one for the read end, as those below it are open. Where there is no
    // room for both ends, the data file, opened later, still never takes a
    // standard stream's (open_for_reading).
    int ends[2];
    if (pipe(ends) == 0) close(ends[1]);
  }
}

io_error open_for_reading(const char* name, int& descriptor) {
  // An open that waits (a FIFO with no writer yet) can be interrupted.
  do {
    descriptor = open(name, O_RDONLY | O_NOCTTY | O_CLOEXEC);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) return errno;
  if (descriptor <= standard_error) {
    // A standard stream's, which nothing could stand in for (no room for a
    // pipe): the data file would be read, or written, as it.
    close(descriptor);
    return EMFILE;
  }
  struct stat status {};
  if (fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
    close(descriptor);
    return EISDIR;
  }
  return 0;
}

void close_descriptor(int descriptor) {
  close(descriptor);
}

std::uint64_t regular_file_size(int descriptor) {
  struct stat status {};
  // A pipe or a terminal gives 0 just as an empty file does, so 0 does not mean there is nothing
  // to read.
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) return 0;
  return static_cast<std::uint64_t>(status.st_size);
}

io_error after_failure(int descriptor, io_error error, short ready) {
  if (error == EINTR) return 0;
  if (error != EAGAIN && error != EWOULDBLOCK) return error;
  pollfd wanted = {descriptor, ready, 0};
  // There is no time limit. A hang-up or an error on the descriptor ends the wait too, and the
  // repeated call then reports it.
  while (poll(&wanted, 1, -1) < 0) {
    if (errno != EINTR && errno != EAGAIN) return errno;
  }
  return 0;
}

read_outcome read_descriptor(int descriptor, char* buffer, std::size_t capacity) {
  read_outcome result;
  for (;;) {
    const ssize_t got = read(descriptor, buffer, capacity);
    // End of input comes back as size 0 with error 0.
    if (got >= 0) {
      result.size = static_cast<std::size_t>(got);
      return result;
    }
    // Retrying after EINTR keeps the pause waiting for its key when a stop and continue interrupt
    // the read.
    result.error = after_failure(descriptor, errno, POLLIN);
    if (result.error != 0) return result;
  }
}

io_error write_descriptor(int descriptor, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(descriptor, data, size);
    if (written < 0) {
      const io_error error = after_failure(descriptor, errno, POLLOUT);
      if (error != 0) return error;
      continue;
    }
    // A write may take only part: if 4 of 10 bytes go out, the next call starts at the fifth with
    // 6 left.
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

bool is_terminal(int descriptor) {
  return isatty(descriptor) != 0;
}

bool same_destination(int a, int b) {
  if (is_terminal(a) && is_terminal(b)) return true;
  struct stat first {};
  struct stat second {};
  if (fstat(a, &first) != 0 || fstat(b, &second) != 0) return false;
  // Inode numbers repeat from one file system to another, so the device must match too.
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string error_text(io_error error) {
  return std::strerror(error);
}
