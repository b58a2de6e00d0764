#include "table/integer_syntax.h"

#include <ostream>

namespace {

// Characters through the stream's own peek and ignore, which turn a failing
// buffer (a read error on a file buffer throws) into badbit, seen here as the end.
class stream_source {
 public:
  explicit stream_source(std::istream& in) : in_(in) {}

  int peek() {
    const auto c = in_.peek();
    return std::istream::traits_type::eq_int_type(c, std::istream::traits_type::eof()) ? -1 : c;
  }
  void advance() { in_.ignore(); }

 private:
  std::istream& in_;
};

}  // namespace

integer_read read_integer(std::istream& in) {
  if (in.tie() != nullptr) in.tie()->flush();
  stream_source source(in);
  return read_integer_from(source);
}
