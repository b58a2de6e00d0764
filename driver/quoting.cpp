#include "driver/quoting.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "io/utf8.h"

namespace {

struct code_point_range {
  char32_t first;
  char32_t last;
};

constexpr code_point_range hidden_characters[] = {
#include "driver/hidden_characters.inc"
};

constexpr code_point_range combining_marks[] = {
#include "driver/combining_marks.inc"
};

// Whether `code_point` lies in one of `ranges`, which are in order: the last
// range that begins at or below it reaches it.
template <std::size_t count>
bool is_in(const code_point_range (&ranges)[count], char32_t code_point) {
  const auto* after = std::upper_bound(
      std::begin(ranges), std::end(ranges), code_point,
      [](char32_t point, const code_point_range& range) { return point < range.first; });
  return after != std::begin(ranges) && code_point <= std::prev(after)->last;
}

// One character of outside text, as it stands at a place in it: its length
// in bytes, 0 when it is not seen as itself.
struct character {
  std::size_t length;
  char32_t code_point;
};

// The character at `at`: printable ASCII, or, in UTF-8, a well-formed
// sequence of a character that is not hidden; else its length is 0, and its
// first byte is to be escaped. A sequence of UTF-8's form (io/utf8.h) that
// spells a code point a shorter one could (an overlong form) is malformed, and
// the table of hidden characters holds the surrogates and the numbers past
// U+10FFFF.
character seen_character(const std::string& text, std::size_t at, character_set characters) {
  // The string's terminating NUL continues no character, so a sequence cut
  // short by the end is refused there, and nothing past it is read.
  auto byte = [&text](std::size_t k) -> char32_t { return static_cast<unsigned char>(text[k]); };
  const char32_t lead = byte(at);
  if (lead >= 0x20 && lead < 0x7f) return {1, lead};
  const std::size_t length = utf8_sequence_length(static_cast<unsigned char>(lead));
  if (characters != character_set::utf8 || length < 2) return {};
  char32_t code_point = lead & (0x7fU >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if (!is_utf8_continuation(static_cast<unsigned char>(byte(at + k)))) return {};
    code_point = code_point << 6 | (byte(at + k) & 0x3f);
  }
  // The least code point of each length, from two bytes up.
  constexpr char32_t least[] = {0x80, 0x800, 0x10000};
  if (code_point < least[length - 2] || is_in(hidden_characters, code_point)) return {};
  return {length, code_point};
}

// The character at `at` as shown after what was shown before it: a combining
// mark draws on the character before it, so it is seen as itself only after
// a glyph (`after_glyph`: a character seen as itself and no blank), never at
// the start, after a blank, or on the last digit of an escape.
character shown_character(const std::string& text, std::size_t at, character_set characters,
                          bool after_glyph) {
  const character seen = seen_character(text, at, characters);
  if (!after_glyph && seen.length > 1 && is_in(combining_marks, seen.code_point)) return {};
  return seen;
}

// One byte as a C string literal writes it: \" and \\, the controls that C
// names by a letter (\a to \r), and \xNN for the rest.
std::string escaped(unsigned char byte) {
  static const char hex_digits[] = "0123456789abcdef";
  if (byte == '"' || byte == '\\') return {'\\', static_cast<char>(byte)};
  if (byte >= '\a' && byte <= '\r') return {'\\', "abtnvfr"[byte - '\a']};
  return {'\\', 'x', hex_digits[byte >> 4], hex_digits[byte & 0xf]};
}

bool is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

std::string quote(const std::string& text, character_set characters) {
  std::string shown = "\"";
  bool after_hex = false;    // what was shown last is a \xNN
  bool after_glyph = false;  // it is a character seen as itself, and no blank
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    const character seen = shown_character(text, at, characters, after_glyph);
    // A hex digit right after a \xNN is escaped too, so that no escape reads
    // as running on into it.
    if (seen.length > 0 && c != '"' && c != '\\' && !(after_hex && is_hex_digit(c))) {
      shown.append(text, at, seen.length);
      at += seen.length;
      after_hex = false;
      after_glyph = c != ' ';
    } else {
      const std::string escape = escaped(static_cast<unsigned char>(c));
      shown += escape;
      ++at;
      after_hex = escape[1] == 'x';
      after_glyph = false;
    }
  }
  shown += '"';
  return shown;
}

std::string shown_name(const std::string& name, character_set characters) {
  // Every blank but the space is escaped, so the space is the one that can
  // begin or end a name shown bare.
  if (name.empty() || name[0] == '"' || name[0] == ' ' || name.back() == ' ') {
    return quote(name, characters);
  }
  bool after_glyph = false;
  for (std::size_t at = 0; at < name.size();) {
    const character seen = shown_character(name, at, characters, after_glyph);
    if (seen.length == 0) return quote(name, characters);
    at += seen.length;
    after_glyph = seen.code_point != ' ';
  }
  return name;
}
