#include "io/byte_io.h"

#include <cstring>

void byte_writer::write(const char* data, std::size_t size) {
  if (error_ != 0) return;
  if (size <= capacity - held_) {
    std::memcpy(buffer_ + held_, data, size);
    held_ += size;
    return;
  }
  // Too much to hold: what is held goes first, then this straight through, so
  // the bytes keep their order and a long piece costs no copy.
  if (flush() != 0) return;
  if (size < capacity) {
    std::memcpy(buffer_, data, size);
    held_ = size;
    return;
  }
  error_ = sink_.write_all(data, size);
}

io_error byte_writer::flush() {
  if (error_ == 0 && held_ > 0) error_ = sink_.write_all(buffer_, held_);
  held_ = 0;
  return error_;
}

bool byte_reader::refill() {
  if (ended_) return false;
  if (tie_ != nullptr) tie_->flush();
  const read_outcome got = source_.read_some(buffer_, capacity);
  if (got.size == 0) {
    error_ = got.error;
    ended_ = true;
    return false;
  }
  next_ = buffer_;
  end_ = buffer_ + got.size;
  return true;
}
