#include "table/integer_syntax.h"

#include <cassert>

namespace {

bool is_space(int c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
bool is_digit(int c) {
  return c >= '0' && c <= '9';
}

// The first bytes of a token, kept for a message about it: one more than is
// shown, which says whether the token is cut, and where.
class token_text {
 public:
  // At most one past what is shown: a sign and a magnitude's 20 digits at
  // most come before take_while, which stops once the text is cut.
  void push(int c) {
    assert(size_ < sizeof chars_);
    chars_[size_++] = static_cast<char>(c);
  }
  bool cut() const { return size_ > max_token_shown; }
  // Puts the text shown, and whether it is cut, into `read`.
  void put_into(integer_read& read) const {
    read.text.assign(chars_, cut() ? max_token_shown : size_);
    read.cut = cut();
  }

 private:
  char chars_[max_token_shown + 1] = {};
  std::size_t size_ = 0;
};

// Takes the characters that `accepts` allows, up to one past what `text` shows.
template <typename Accepts>
void take_while(byte_reader& in, token_text& text, Accepts accepts) {
  for (int c = in.peek(); c >= 0 && accepts(c) && !text.cut(); c = in.peek()) {
    text.push(c);
    in.advance();
  }
}

// Takes the rest of a token that is not a number, after its sign if it had one.
void take_not_an_integer(byte_reader& in, int sign, integer_read& result) {
  token_text text;
  if (sign != 0) text.push(sign);
  take_while(in, text, [](int c) { return !is_space(c); });
  result.status = read_status::not_an_integer;
  text.put_into(result);
}

// Takes the rest of a number found out of range at the digit that made
// `magnitude` too large; the text shows its sign and significant digits, which
// leading zeros would push out of sight. All its digits are taken, however
// many there are.
void take_out_of_range(byte_reader& in, int sign, std::size_t leading_zeros,
                       std::uint64_t magnitude, integer_read& result) {
  token_text text;
  if (sign != 0) text.push(sign);
  for (const char digit : std::to_string(magnitude))
    text.push(digit);
  take_while(in, text, is_digit);
  while (is_digit(in.peek()))
    in.advance();
  result.status = read_status::out_of_range;
  text.put_into(result);
  result.leading_zeros = leading_zeros;
}

}  // namespace

integer_read read_integer(byte_reader& in) {
  integer_read result;
  int c = in.peek();
  while (is_space(c)) {
    in.advance();
    c = in.peek();
  }
  if (c < 0) return result;

  const int sign = c == '+' || c == '-' ? c : 0;
  if (sign != 0) {
    in.advance();
    c = in.peek();
  }
  if (!is_digit(c)) {
    take_not_an_integer(in, sign, result);
    return result;
  }

  // The magnitude of the most negative value is one more than that of the most
  // positive, so each sign gets its own limit.
  const std::uint64_t limit = sign == '-' ? 2147483648U : 2147483647U;
  std::uint64_t magnitude = 0;
  std::size_t leading_zeros = 0;
  do {
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    in.advance();
    if (magnitude > limit) {
      take_out_of_range(in, sign, leading_zeros, magnitude, result);
      return result;
    }
    leading_zeros += magnitude == 0 ? 1 : 0;
    c = in.peek();
  } while (is_digit(c));

  const auto signed_magnitude = static_cast<std::int64_t>(magnitude);
  result.status = read_status::ok;
  result.value = static_cast<std::int32_t>(sign == '-' ? -signed_magnitude : signed_magnitude);
  return result;
}
