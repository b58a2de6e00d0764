/*
 * Converts names between UTF-16 and UTF-8 in both directions, going through code points. One
 * direction joins surrogate pairs before encoding; the other checks each byte sequence before it
 * is split into units again. Surrogates without a partner pass through both as ordinary code
 * points.
 */
#include "platform/utf16_win32.h"

#include <cstddef>

#include "io/utf8.h"

namespace {

bool is_high_surrogate(char32_t unit) {
  return unit >= 0xd800 && unit <= 0xdbff;
}
bool is_low_surrogate(char32_t unit) {
  return unit >= 0xdc00 && unit <= 0xdfff;
}

// Surrogates are not refused here. U+20AC, for example, takes three bytes: e2 82 ac.
void append_utf8(std::string& text, char32_t code_point) {
  const auto byte = [&text](char32_t value) { text += static_cast<char>(value); };
  if (code_point < 0x80) {
    byte(code_point);
  } else if (code_point < 0x800) {
    byte(0xc0 | code_point >> 6);
    byte(0x80 | (code_point & 0x3f));
  } else if (code_point < 0x10000) {
    byte(0xe0 | code_point >> 12);
    byte(0x80 | (code_point >> 6 & 0x3f));
    byte(0x80 | (code_point & 0x3f));
  } else {
    byte(0xf0 | code_point >> 18);
    byte(0x80 | (code_point >> 12 & 0x3f));
    byte(0x80 | (code_point >> 6 & 0x3f));
    byte(0x80 | (code_point & 0x3f));
  }
}

void append_utf16(std::wstring& text, char32_t code_point) {
  if (code_point < 0x10000) {
    text += static_cast<wchar_t>(code_point);
  } else {
    // Twenty bits remain, ten for each half: U+1F600 leaves 0xf600, which gives d83d and de00.
    code_point -= 0x10000;
    text += static_cast<wchar_t>(0xd800 + (code_point >> 10));
    text += static_cast<wchar_t>(0xdc00 + (code_point & 0x3ff));
  }
}

}  // namespace

std::string utf8_of(const std::wstring& text) {
  std::string converted;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const auto unit = static_cast<char32_t>(text[k]);
    if (is_high_surrogate(unit) && k + 1 < text.size() &&
        is_low_surrogate(static_cast<char32_t>(text[k + 1]))) {
      const auto low = static_cast<char32_t>(text[++k]);
      append_utf8(converted, 0x10000 + ((unit - 0xd800) << 10) + (low - 0xdc00));
    } else {
      append_utf8(converted, unit);
    }
  }
  return converted;
}

std::wstring utf16_of(const std::string& text) {
  std::wstring converted;
  // Reading past the end gives 0, which is no continuation byte, so a sequence cut short fails the
  // check below.
  const auto byte = [&text](std::size_t k) -> char32_t {
    return k < text.size() ? static_cast<unsigned char>(text[k]) : 0;
  };
  constexpr char32_t replacement = 0xfffd;
  for (std::size_t at = 0; at < text.size();) {
    const char32_t lead = byte(at);
    const std::size_t length = utf8_sequence_length(static_cast<unsigned char>(lead));
    // The shift leaves the lead's payload bits: for length 3 the mask is 0x0f, so e2 gives 2.
    char32_t code_point = length == 1 ? lead : lead & (0x7fU >> length);
    bool whole = length > 0;
    for (std::size_t k = 1; whole && k < length; ++k) {
      whole = is_utf8_continuation(static_cast<unsigned char>(byte(at + k)));
      code_point = code_point << 6 | (byte(at + k) & 0x3f);
    }
    // The least code point of each length, from two bytes up: a longer form
    // is no character.
    constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    // The bytes c0 af decode to 0x2f, below 0x80, and are refused. Surrogate values are let
    // through on purpose, or lone ones could not come back.
    if (whole && (code_point < least[length] || code_point > 0x10ffff)) whole = false;
    if (whole) {
      append_utf16(converted, code_point);
      at += length;
    } else {
      converted += static_cast<wchar_t>(replacement);
      // Only one byte is passed over, so a character that cuts a sequence short is still read: e2
      // 82 x gives two replacements, then x.
      ++at;
    }
  }
  return converted;
}
