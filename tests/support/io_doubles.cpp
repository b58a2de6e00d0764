/*
 * Serves bytes from a string in memory and records what is written, keeping its position between
 * calls so that a failure falls at a chosen byte.
 */
#include "tests/support/io_doubles.h"

#include <algorithm>
#include <cstring>

read_outcome string_source::read_some(char* buffer, std::size_t capacity) {
  ++reads_;
  // With five bytes, a stop of 3 and pieces of 2, the reads give 2, then 1, then the error.
  const std::size_t end = std::min(stop_, text_.size());
  if (given_ == end) {
    if (error_ != 0) ++failed_reads_;
    return {0, error_};
  }
  const std::size_t size = std::min({end - given_, capacity, piece_});
  std::memcpy(buffer, text_.data() + given_, size);
  given_ += size;
  return {size, 0};
}

io_error string_sink::write_all(const char* data, std::size_t size) {
  pieces_.emplace_back(data, size);
  text_.append(data, size);
  return 0;
}

io_error failing_sink::write_all(const char* data, std::size_t size) {
  pieces_.emplace_back(data, size);
  // With a limit of 10 and 8 bytes kept, a write of 5 keeps 2 and fails.
  const std::size_t room = fail_after_ - std::min(fail_after_, text_.size());
  text_.append(data, std::min(size, room));
  return size <= room ? 0 : error_;
}

std::string read_rest(byte_reader& in) {
  std::string text;
  for (int c = in.peek(); c >= 0; c = in.peek()) {
    text += static_cast<char>(c);
    in.advance();
  }
  return text;
}
