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
// token that failed, cut to its first max_token_shown characters and "..." if longer.
struct integer_read {
  read_status status = read_status::end_of_input;
  std::int32_t value = 0;
  std::string text;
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
// to `in`, so that a prompt is on the screen before the read waits. Characters
// come straight from in.rdbuf(), whose buffer must not throw (those of the
// standard console streams and of string streams do not).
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
    if (cut_)
      text += "...";
    return text;
  }

 private:
  char chars_[max_token_shown] = {};
  std::size_t size_ = 0;
  bool cut_ = false;
};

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
  if (c < 0)
    return result;

  integer_syntax_detail::token_text text;
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    text.push(c);
    source.advance();
    c = source.peek();
  }

  if (!is_digit(c)) {
    while (c >= 0 && !is_space(c) && !text.cut()) {
      text.push(c);
      source.advance();
      c = source.peek();
    }
    result.status = read_status::not_an_integer;
    result.text = text.str();
    return result;
  }

  // The magnitude of the most negative value is one more than that of the most
  // positive, so each sign gets its own limit.
  const std::uint32_t limit = negative ? 2147483648U : 2147483647U;
  std::uint32_t magnitude = 0;
  bool in_range = true;
  do {
    const auto digit = static_cast<std::uint32_t>(c - '0');
    in_range = in_range && magnitude <= (limit - digit) / 10;
    if (in_range)
      magnitude = magnitude * 10 + digit;
    text.push(c);
    source.advance();
    c = source.peek();
  } while (is_digit(c));

  if (!in_range) {
    result.status = read_status::out_of_range;
    result.text = text.str();
    return result;
  }
  const std::int64_t signed_magnitude = magnitude;
  result.status = read_status::ok;
  result.value = static_cast<std::int32_t>(negative ? -signed_magnitude : signed_magnitude);
  return result;
}

#endif  // DATAPAIRS_TABLE_INTEGER_SYNTAX_H_
