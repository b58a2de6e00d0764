#include "table/integer_syntax.h"

#include <ostream>
#include <streambuf>

namespace {

// Characters straight from a stream buffer, with no sentry per character.
class stream_buffer_source {
 public:
  explicit stream_buffer_source(std::streambuf& buffer) : buffer_(buffer) {}

  int peek() {
    const auto c = buffer_.sgetc();
    return std::streambuf::traits_type::eq_int_type(c, std::streambuf::traits_type::eof()) ? -1 : c;
  }
  void advance() { buffer_.sbumpc(); }

 private:
  std::streambuf& buffer_;
};

}  // namespace

integer_read read_integer(std::istream& in) {
  if (in.tie() != nullptr)
    in.tie()->flush();
  std::streambuf* buffer = in.rdbuf();
  if (buffer == nullptr)
    return integer_read{};
  stream_buffer_source source(*buffer);
  return read_integer_from(source);
}
