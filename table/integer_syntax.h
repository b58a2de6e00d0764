#ifndef DATAPAIRS_TABLE_INTEGER_SYNTAX_H_
#define DATAPAIRS_TABLE_INTEGER_SYNTAX_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "io/byte_io.h"

// How a read of one integer ended.
enum class read_status {
  ok,              // `value` holds the integer
  end_of_input,    // nothing but white space was left
  not_an_integer,  // the next token does not begin with a sign or a digit
  out_of_range,    // the number lies outside the signed 32-bit range
};

// The outcome of one read. For not_an_integer and out_of_range, `text` holds the
// token that failed, or where it is longer than max_token_shown bytes, its
// first max_token_shown bytes, with `cut` set (where a character's bytes end
// is for the one who shows it to say); for out_of_range it holds the sign and the significant
// digits, and `leading_zeros` says how many zeros stood before them.
struct integer_read {
  read_status status = read_status::end_of_input;
  std::int32_t value = 0;
  std::string text;
  bool cut = false;
  std::size_t leading_zeros = 0;
};

// How much of a token that failed is kept to be shown.
constexpr std::size_t max_token_shown = 32;

// Reads one integer in the syntax that the data file and the console share:
// white space (blank, tab, line feed, carriage return, vertical tab, form feed)
// is skipped; then an optional '+' or '-' and one or more decimal digits, leading
// zeros allowed. The number ends at the first character that is not a digit, and
// that character is left unread. A number outside -2147483648..2147483647 fails
// once all its digits are taken. A token that is not a number fails too; its
// characters up to the next white space (at most max_token_shown + 1 of them) are
// taken, so that `text` can show them. Input that fails reads as its end; the
// reader keeps the error.
integer_read read_integer(byte_reader& in);

#endif  // DATAPAIRS_TABLE_INTEGER_SYNTAX_H_
