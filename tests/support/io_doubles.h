#ifndef DATAPAIRS_TESTS_SUPPORT_IO_DOUBLES_H_
#define DATAPAIRS_TESTS_SUPPORT_IO_DOUBLES_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "io/byte_io.h"

// Sources and sinks for tests, over strings in memory, that fail on demand.

// Gives the bytes of `text` in order, at most `piece` of them a read (so that
// a test can make the reader refill anywhere), then the end.
class string_source : public byte_source {
 public:
  explicit string_source(std::string text, std::size_t piece = SIZE_MAX)
      : string_source(std::move(text), piece, SIZE_MAX, 0) {}

  read_outcome read_some(char* buffer, std::size_t capacity) override;

  // How many bytes have been given, how many reads were asked for, and how
  // many of those came after the first failure.
  std::size_t given() const { return given_; }
  std::size_t reads() const { return reads_; }
  std::size_t reads_after_failure() const { return failed_reads_ > 0 ? failed_reads_ - 1 : 0; }

 protected:
  // Stops giving bytes after the first `stop` of them, and from there on gives
  // `error` (0: the end).
  string_source(std::string text, std::size_t piece, std::size_t stop, io_error error)
      : text_(std::move(text)), piece_(piece), stop_(stop), error_(error) {}

 private:
  std::string text_;
  std::size_t piece_;
  std::size_t stop_;
  io_error error_;
  std::size_t given_ = 0;
  std::size_t reads_ = 0;
  std::size_t failed_reads_ = 0;
};

// Gives the first `fail_after` bytes of `text`, then fails every read with `error`.
class failing_source : public string_source {
 public:
  failing_source(std::string text, std::size_t fail_after, io_error error,
                 std::size_t piece = SIZE_MAX)
      : string_source(std::move(text), piece, fail_after, error) {}
};

// Keeps every byte written, and counts the writes.
class string_sink : public byte_sink {
 public:
  io_error write_all(const char* data, std::size_t size) override;

  const std::string& text() const { return text_; }
  std::size_t writes() const { return pieces_.size(); }
  // What each write was given, in order.
  const std::vector<std::string>& pieces() const { return pieces_; }

 protected:
  std::string text_;
  std::vector<std::string> pieces_;
};

// Takes the first `fail_after` bytes, then fails with `error` from the byte
// that would pass them on (a full disk takes part of a write).
class failing_sink : public string_sink {
 public:
  failing_sink(std::size_t fail_after, io_error error) : fail_after_(fail_after), error_(error) {}

  io_error write_all(const char* data, std::size_t size) override;

 private:
  std::size_t fail_after_;
  io_error error_;
};

// Takes every byte that `in` has left, to its end or its failure.
std::string read_rest(byte_reader& in);

#endif  // DATAPAIRS_TESTS_SUPPORT_IO_DOUBLES_H_
