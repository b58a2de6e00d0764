#include "driver/quoting.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <iterator>

namespace {

struct code_point_range {
  char32_t first;
  char32_t last;
};

constexpr code_point_range hidden_characters[] = {
#include "driver/hidden_characters.inc"
};

// Whether `code_point`, U+0080 or above, is hidden: the last range that
// begins at or below it reaches it.
bool is_hidden(char32_t code_point) {
  assert(code_point >= hidden_characters[0].first);
  const auto* after = std::upper_bound(
      std::begin(hidden_characters), std::end(hidden_characters), code_point,
      [](char32_t point, const code_point_range& range) { return point < range.first; });
  return code_point <= std::prev(after)->last;
}

// One character of outside text, as it stands at a place in it: its length
// in bytes, 0 when it is not seen as itself.
struct character {
  std::size_t length;
  char32_t code_point;
};

// The character at `at`: printable ASCII, or, in UTF-8, a well-formed
// sequence of a character that is not hidden; else its length is 0, and its
// first byte is to be escaped. A lead byte 110xxxxx, 1110xxxx or 11110xxx
// says how many continuation bytes 10xxxxxx follow; a sequence that spells a
// code point a shorter one could (an overlong form) is malformed, and the
// table of hidden characters holds the surrogates and the numbers past
// U+10FFFF.
character seen_character(const std::string& text, std::size_t at, character_set characters) {
  // The string's terminating NUL continues no character, so a sequence cut
  // short by the end is refused there, and nothing past it is read.
  auto byte = [&text](std::size_t k) -> char32_t { return static_cast<unsigned char>(text[k]); };
  const char32_t lead = byte(at);
  if (lead >= 0x20 && lead < 0x7f) return {1, lead};
  if (characters != character_set::utf8 || lead < 0xc0 || lead >= 0xf8) return {};
  const std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
  char32_t code_point = lead & (0x7fU >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(at + k) & 0xc0) != 0x80) return {};
    code_point = code_point << 6 | (byte(at + k) & 0x3f);
  }
  // The least code point of each length, from two bytes up.
  constexpr char32_t least[] = {0x80, 0x800, 0x10000};
  if (code_point < least[length - 2] || is_hidden(code_point)) return {};
  return {length, code_point};
}

// Blank characters: the space, and the space separators of Unicode.
bool is_space(char32_t code_point) {
  return code_point == 0x20 || code_point == 0xa0 || code_point == 0x1680 ||
         (code_point >= 0x2000 && code_point <= 0x200a) || code_point == 0x202f ||
         code_point == 0x205f || code_point == 0x3000;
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
  bool after_hex = false;  // what was shown last is a \xNN
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    const std::size_t length = seen_character(text, at, characters).length;
    // A hex digit right after a \xNN is escaped too, so that no escape reads
    // as running on into it.
    if (length > 0 && c != '"' && c != '\\' && !(after_hex && is_hex_digit(c))) {
      shown.append(text, at, length);
      at += length;
      after_hex = false;
    } else {
      const std::string escape = escaped(static_cast<unsigned char>(c));
      shown += escape;
      ++at;
      after_hex = escape[1] == 'x';
    }
  }
  shown += '"';
  return shown;
}

std::string shown_name(const std::string& name, character_set characters) {
  if (name.empty() || name[0] == '"') return quote(name, characters);
  const character first = seen_character(name, 0, characters);
  character last = first;
  for (std::size_t at = 0; at < name.size(); at += last.length) {
    last = seen_character(name, at, characters);
    if (last.length == 0) return quote(name, characters);
  }
  if (is_space(first.code_point) || is_space(last.code_point)) return quote(name, characters);
  return name;
}
