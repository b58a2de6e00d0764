#ifndef DATAPAIRS_TABLE_INTEGER_SYNTAX_H_
#define DATAPAIRS_TABLE_INTEGER_SYNTAX_H_

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

// How a read of one integer ended.
enum class read_status {
  ok,              // `value` holds the integer
  end_of_input,    // nothing but white space was left
  not_an_integer,  // the next token does not begin with a sign or a digit
  out_of_range,    // the number lies outside the signed 32-bit range
};

// The outcome of one read. For not_an_integer and out_of_range, `text` holds the
// token that failed, cut to its first max_token_shown characters and "..." if
// longer; for out_of_range it holds the sign and the significant digits, and
// `leading_zeros` says how many zeros stood before them.
struct integer_read {
  read_status status = read_status::end_of_input;
  std::int32_t value = 0;
  std::string text;
  std::size_t leading_zeros = 0;
};

constexpr std::size_t max_token_shown = 32;

// Reads one integer in the syntax that the data file and the console share:
// white space (blank, tab, line feed, carriage return, vertical tab, form feed)
// is skipped; then an optional '+' or '-' and one or more decimal digits, leading
// zeros allowed. The number ends at the first character that is not a digit, and
// that character is left unread. A number outside -2147483648..2147483647 fails
// once all its digits are taken. A token that is not a number fails too; its
// characters up to the next white space (at most max_token_shown + 1 of them) are
// taken, so that `text` can show them.
//
// `Source` supplies the characters through two members:
//   int peek();      the next character as an unsigned char, or -1 at the end
//   void advance();  takes the character that peek() showed
template <typename Source>
integer_read read_integer_from(Source& source);

// Reads one integer from `in` in the syntax above. First flushes the stream tied
// to `in`, so that a prompt is on the screen before the read waits. A stream
// that fails (badbit) reads as the end of input.
integer_read read_integer(std::istream& in);

// ---------------------------------------------------------------------------
// Implementation.

namespace integer_syntax_detail {

inline bool is_space(int c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
inline bool is_digit(int c) {
  return c >= '0' && c <= '9';
}

// The first characters of a token, kept for a message about it.
class token_text {
 public:
  void push(int c) {
    if (size_ < max_token_shown) {
      chars_[size_++] = static_cast<char>(c);
    } else {
      cut_ = true;
    }
  }
  bool cut() const { return cut_; }
  std::string str() const {
    std::string text(chars_, size_);
    if (cut_) text += "...";
    return text;
  }

 private:
  char chars_[max_token_shown] = {};
  std::size_t size_ = 0;
  bool cut_ = false;
};

// Takes the characters that `accepts` allows, up to one past what `text` shows.
template <typename Source, typename Accepts>
void take_while(Source& source, token_text& text, Accepts accepts) {
  for (int c = source.peek(); c >= 0 && accepts(c) && !text.cut(); c = source.peek()) {
    text.push(c);
    source.advance();
  }
}

// Takes the rest of a token that is not a number, after its sign if it had one.
template <typename Source>
void take_not_an_integer(Source& source, int sign, integer_read& result) {
  token_text text;
  if (sign != 0) text.push(sign);
  take_while(source, text, [](int c) { return !is_space(c); });
  result.status = read_status::not_an_integer;
  result.text = text.str();
}

// Takes the rest of a number found out of range at the digit that made
// `magnitude` too large; the text shows its sign and significant digits, which
// leading zeros would push out of sight. All its digits are taken, however
// many there are.
template <typename Source>
void take_out_of_range(Source& source, int sign, std::size_t leading_zeros, std::uint64_t magnitude,
                       integer_read& result) {
  token_text text;
  if (sign != 0) text.push(sign);
  for (const char digit : std::to_string(magnitude))
    text.push(digit);
  take_while(source, text, is_digit);
  while (is_digit(source.peek()))
    source.advance();
  result.status = read_status::out_of_range;
  result.text = text.str();
  result.leading_zeros = leading_zeros;
}

}  // namespace integer_syntax_detail

template <typename Source>
integer_read read_integer_from(Source& source) {
  using integer_syntax_detail::is_digit;
  using integer_syntax_detail::is_space;

  integer_read result;
  int c = source.peek();
  while (is_space(c)) {
    source.advance();
    c = source.peek();
  }
  if (c < 0) return result;

  const int sign = c == '+' || c == '-' ? c : 0;
  if (sign != 0) {
    source.advance();
    c = source.peek();
  }
  if (!is_digit(c)) {
    integer_syntax_detail::take_not_an_integer(source, sign, result);
    return result;
  }

  // The magnitude of the most negative value is one more than that of the most
  // positive, so each sign gets its own limit.
  const std::uint64_t limit = sign == '-' ? 2147483648U : 2147483647U;
  std::uint64_t magnitude = 0;
  std::size_t leading_zeros = 0;
  do {
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    source.advance();
    if (magnitude > limit) {
      integer_syntax_detail::take_out_of_range(source, sign, leading_zeros, magnitude, result);
      return result;
    }
    leading_zeros += magnitude == 0 ? 1 : 0;
    c = source.peek();
  } while (is_digit(c));

  const auto signed_magnitude = static_cast<std::int64_t>(magnitude);
  result.status = read_status::ok;
  result.value = static_cast<std::int32_t>(sign == '-' ? -signed_magnitude : signed_magnitude);
  return result;
}

#endif  // DATAPAIRS_TABLE_INTEGER_SYNTAX_H_
