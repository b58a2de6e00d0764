#ifndef DATAPAIRS_IO_UTF8_H_
#define DATAPAIRS_IO_UTF8_H_

#include <cstddef>

// The byte forms of UTF-8, for every part of the program that reads text: a
// lead byte 110xxxxx, 1110xxxx or 11110xxx says how many continuation bytes
// 10xxxxxx follow it. Whether a sequence of that form spells a character (no
// overlong form, no surrogate, nothing past U+10FFFF) is each reader's own
// question.

constexpr bool is_utf8_continuation(unsigned char byte) {
  return (byte & 0xc0) == 0x80;
}

// How many bytes the sequence that `lead` begins takes: 1 for an ASCII byte,
// 2 to 4 for a lead byte, 0 for a byte that begins none (a continuation byte,
// or 0xF8 and up).
constexpr std::size_t utf8_sequence_length(unsigned char lead) {
  return lead < 0x80   ? 1
         : lead < 0xc0 ? 0
         : lead < 0xe0 ? 2
         : lead < 0xf0 ? 3
         : lead < 0xf8 ? 4
                       : 0;
}

#endif  // DATAPAIRS_IO_UTF8_H_
