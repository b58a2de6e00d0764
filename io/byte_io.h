#ifndef DATAPAIRS_IO_BYTE_IO_H_
#define DATAPAIRS_IO_BYTE_IO_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The program's bytes in and out, through a seam of its own. A source and a sink
// pass on what the system said; a reader and a writer over them keep the first
// failure, so that each stage can hand it back with its cause. Nothing here calls
// the system: platform/ supplies the sources and sinks over its descriptors, and
// tests supply doubles that fail on demand.

// The system's number for a failed read or write (an errno value); 0 for none.
using io_error = int;

struct read_outcome {
  std::size_t size = 0;  // bytes read; 0 with no error is the end of the input
  io_error error = 0;
};

// Where bytes come from: a file, standard input, a string in a test.
class byte_source {
 public:
  virtual ~byte_source() = default;
  // Reads at most `capacity` (at least 1) bytes into `buffer`, waiting only
  // until one is there, so that a slow source gives what it has at once.
  virtual read_outcome read_some(char* buffer, std::size_t capacity) = 0;
};

// Where bytes go.
class byte_sink {
 public:
  virtual ~byte_sink() = default;
  // Writes all `size` bytes, or stops at the first failure and returns its error.
  virtual io_error write_all(const char* data, std::size_t size) = 0;
};

// A source opened by name, or why it could not be opened.
struct opened_source {
  std::unique_ptr<byte_source> source;  // null when it could not be opened
  std::uint64_t size = 0;               // its length, where known (a regular file); else 0
  io_error error = 0;
};

// Holds what is written and hands it to the sink on flush, or when full. After
// the first failure nothing more reaches the sink and every flush fails, so a
// stage that writes many lines learns of a failure at any later flush.
class byte_writer {
 public:
  static constexpr std::size_t default_capacity = 4096;

  // Holds up to `capacity` bytes (at least 1) in a buffer of its own on the heap.
  explicit byte_writer(byte_sink& sink, std::size_t capacity = default_capacity);

  void write(const char* data, std::size_t size);
  void write(std::string_view text) { write(text.data(), text.size()); }

  // Hands what is held to the sink. Returns the first error met so far, or 0.
  io_error flush();

  io_error error() const { return error_; }

 private:
  // Hands what is held to the sink.
  void send();

  byte_sink& sink_;
  const std::size_t capacity_;
  const std::unique_ptr<char[]> buffer_;
  std::size_t held_ = 0;
  io_error error_ = 0;
};

// Takes bytes from a source a block at a time, asking it for more only when
// every byte held has been taken. The first failed read ends the input for good,
// and so does its first end: nothing reads past either.
class byte_reader {
 public:
  static constexpr std::size_t default_capacity = std::size_t{64} * 1024;

  // Takes up to `capacity` bytes (at least 1) a read, into a buffer of its own
  // on the heap.
  explicit byte_reader(byte_source& source, std::size_t capacity = default_capacity);

  // Input tied to output: `writer` is flushed before every wait for more
  // input, so that a prompt written there is seen before the read waits.
  void tie(byte_writer* writer) { tie_ = writer; }

  // The next byte, as an unsigned char, without taking it; -1 when the input
  // has ended or failed.
  int peek() {
    if (next_ == end_ && !refill()) return -1;
    return static_cast<unsigned char>(*next_);
  }
  // Takes the byte that peek() has just shown.
  void advance() { ++next_; }

  // The error of the read that failed, or 0.
  io_error error() const { return error_; }

 private:
  bool refill();

  byte_source& source_;
  const std::size_t capacity_;
  const std::unique_ptr<char[]> buffer_;
  byte_writer* tie_ = nullptr;
  const char* next_ = nullptr;
  const char* end_ = nullptr;
  bool ended_ = false;
  io_error error_ = 0;
};

#endif  // DATAPAIRS_IO_BYTE_IO_H_
