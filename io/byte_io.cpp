#include "io/byte_io.h"

#include <cstring>

// The buffers are left as they are: only what is written or read into them is
// ever taken out.
byte_writer::byte_writer(byte_sink& sink, std::size_t capacity)
    : sink_(sink), capacity_(capacity), buffer_(new char[capacity]) {}

byte_reader::byte_reader(byte_source& source, std::size_t capacity)
    : source_(source), capacity_(capacity), buffer_(new char[capacity]) {}

void byte_writer::write(const char* data, std::size_t size) {
  if (error_ != 0) return;
  if (size <= capacity_ - held_) {
    std::memcpy(buffer_.get() + held_, data, size);
    held_ += size;
    return;
  }
  // Too much to hold: what is held goes first, then this straight through, so
  // the bytes keep their order and a long piece costs no copy.
  send();
  if (error_ != 0) return;
  if (size < capacity_) {
    std::memcpy(buffer_.get(), data, size);
    held_ = size;
    return;
  }
  error_ = sink_.write_all(data, size);
}

io_error byte_writer::flush() {
  send();
  return error_;
}

void byte_writer::send() {
  if (error_ == 0 && held_ > 0) error_ = sink_.write_all(buffer_.get(), held_);
  held_ = 0;
}

bool byte_reader::refill() {
  if (ended_) return false;
  if (tie_ != nullptr) tie_->flush();
  const read_outcome got = source_.read_some(buffer_.get(), capacity_);
  if (got.size == 0) {
    error_ = got.error;
    ended_ = true;
    return false;
  }
  next_ = buffer_.get();
  end_ = next_ + got.size;
  return true;
}
