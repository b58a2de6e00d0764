#ifndef DATAPAIRS_PLATFORM_SYSTEM_IO_H_
#define DATAPAIRS_PLATFORM_SYSTEM_IO_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "io/byte_io.h"

// The operating system's descriptors as the C runtime numbers them. An error is
// the system's error number (an errno value), 0 for none.

constexpr int standard_input = 0;
constexpr int standard_output = 1;
constexpr int standard_error = 2;

// Makes sure descriptors 0, 1 and 2 are open, so that nothing the program opens
// later takes the place of a standard stream its caller closed. A closed
// standard input becomes one that reads nothing; a closed standard output or
// error becomes one on which every write fails, so that output into it is still
// a failure and not lost in silence.
void claim_standard_descriptors();

// Opens the file `name` for reading in text mode (where the platform has one),
// never as the controlling terminal and not inherited by other programs, into
// `descriptor`. Returns 0, or why it cannot be opened (and `descriptor` is
// then no descriptor). A directory is refused (EISDIR): some systems open one
// and fail only on the first read.
io_error open_for_reading(const char* name, int& descriptor);

void close_descriptor(int descriptor);

// The size of the regular file open on `descriptor`, or 0 when it is not a
// regular file or its size cannot be had.
std::uint64_t regular_file_size(int descriptor);

// Reads at most `capacity` bytes, waiting only until at least one is there, so
// that a slow source (a pipe, a terminal) gives what it has at once.
read_outcome read_descriptor(int descriptor, char* buffer, std::size_t capacity);

// Writes all `size` bytes; returns 0, or the error that stopped the writing.
io_error write_descriptor(int descriptor, const char* data, std::size_t size);

// Whether `descriptor` is a terminal (a console on Windows).
bool is_terminal(int descriptor);

// Whether what is written to descriptors `a` and `b` reaches one place: the
// same file, pipe or terminal. Any two terminals count as one screen. False
// where the system cannot tell (two pipes on Windows).
bool same_destination(int a, int b);

// The system's words for an error, e.g. "No space left on device".
std::string error_text(io_error error);

#endif  // DATAPAIRS_PLATFORM_SYSTEM_IO_H_
