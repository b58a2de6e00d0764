#include "platform/utf16_win32.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A name goes from UTF-16 to UTF-8 and back unchanged, whatever it holds.
TEST(Utf16, ANameGoesToUtf8AndBackUnchanged) {
  struct name_case {
    std::wstring wide;
    std::string utf8;
  };
  const name_case cases[] = {
      {L"raw1.dat", "raw1.dat"},
      {L"", ""},
      // The last of one byte, the first and last of two and of three.
      {std::wstring{0x7f, 0x80, 0x7ff, 0x800, 0xfffd},
       "\x7f\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbd"},
      // Omega, and a name the ANSI code page cannot spell.
      {L"\x03a9mega.dat", "\xce\xa9mega.dat"},
      {L"\x30c7\x30fc\x30bf.dat", "\xe3\x83\x87\xe3\x83\xbc\xe3\x82\xbf.dat"},
      // A surrogate pair: one character past U+FFFF, the first and the last.
      {std::wstring{0xd800, 0xdc00}, "\xf0\x90\x80\x80"},
      {std::wstring{0xdbff, 0xdfff}, "\xf4\x8f\xbf\xbf"},
      // Lone surrogates, at either end or reversed, in the three-byte form.
      {std::wstring{0xd800, L'x'}, "\xed\xa0\x80x"},
      {std::wstring{L'x', 0xdc00}, "x\xed\xb0\x80"},
      {std::wstring{0xdc00, 0xd800}, "\xed\xb0\x80\xed\xa0\x80"},
      {std::wstring{0xdbff}, "\xed\xaf\xbf"},
  };
  for (const name_case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(utf8_of(c.wide), c.utf8);
    EXPECT_EQ(utf16_of(c.utf8), c.wide);
  }
}

// Bytes that spell no character in UTF-8 come out as U+FFFD, one each.
TEST(Utf16, BytesThatSpellNoCharacterAreReplaced) {
  const wchar_t replacement = 0xfffd;
  struct bytes_case {
    std::string utf8;
    std::wstring wide;
  };
  const bytes_case cases[] = {
      {"caf\xe9", std::wstring(L"caf") + replacement},
      {"\x80", std::wstring(1, replacement)},
      // Overlong forms of '/' and of U+07FF; past U+10FFFF; a five-byte lead.
      {"\xc0\xaf", std::wstring(2, replacement)},
      {"\xe0\x9f\xbf", std::wstring(3, replacement)},
      {"\xf4\x90\x80\x80", std::wstring(4, replacement)},
      {"\xf8\x88\x80\x80\x80", std::wstring(5, replacement)},
      // Cut short, at the end and by another character.
      {"\xe2\x82", std::wstring(2, replacement)},
      {"\xe2\x82x", std::wstring(2, replacement) + L"x"},
  };
  for (const bytes_case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.utf8));
    EXPECT_EQ(utf16_of(c.utf8), c.wide);
  }
}

}  // namespace
