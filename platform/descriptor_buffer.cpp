#include "platform/descriptor_buffer.h"

#include <cstring>

#include "platform/system_io.h"

descriptor_output_buffer::descriptor_output_buffer(int descriptor) : descriptor_(descriptor) {
  setp(buffer_, buffer_ + capacity);
}

bool descriptor_output_buffer::write_out(const char* data, std::size_t size) {
  if (error_ != 0) return false;
  error_ = write_all(descriptor_, data, size);
  return error_ == 0;
}

bool descriptor_output_buffer::empty_buffer() {
  const auto pending = static_cast<std::size_t>(pptr() - pbase());
  setp(buffer_, buffer_ + capacity);
  return pending == 0 ? error_ == 0 : write_out(buffer_, pending);
}

descriptor_output_buffer::int_type descriptor_output_buffer::overflow(int_type c) {
  if (!empty_buffer()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize descriptor_output_buffer::xsputn(const char* data, std::streamsize size) {
  const auto wanted = static_cast<std::size_t>(size);
  if (wanted <= static_cast<std::size_t>(epptr() - pptr())) {
    std::memcpy(pptr(), data, wanted);
    pbump(static_cast<int>(size));
    return size;
  }
  // Too much to hold: what is held goes first, then this straight through.
  if (!empty_buffer() || !write_out(data, wanted)) return 0;
  return size;
}

int descriptor_output_buffer::sync() {
  return empty_buffer() ? 0 : -1;
}

descriptor_input_buffer::descriptor_input_buffer(int descriptor) : descriptor_(descriptor) {
  setg(buffer_, buffer_, buffer_);
}

descriptor_input_buffer::int_type descriptor_input_buffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (ended_) return traits_type::eof();
  const read_result got = read_some(descriptor_, buffer_, capacity);
  if (got.size == 0) {
    // An error ends the input for good; a plain end could be followed by more
    // (a terminal's Ctrl-D), but nothing here reads past the first end.
    error_ = got.error;
    ended_ = true;
    return traits_type::eof();
  }
  setg(buffer_, buffer_, buffer_ + got.size);
  return traits_type::to_int_type(*gptr());
}
