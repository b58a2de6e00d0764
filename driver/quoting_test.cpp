#include "driver/quoting.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <utility>

namespace {

constexpr character_set utf8 = character_set::utf8;
constexpr character_set not_utf8 = character_set::not_utf8;

// Outside text reaches the terminal only as printable characters, and reads
// back to its bytes as a C or Python string literal would.
TEST(Quoting, ShowsPrintableTextAsItIsAndEscapesEveryOtherByte) {
  struct quoting_case {
    std::string text;
    std::string quoted;
    std::string shown_name;  // as a file name is shown
  };
  const quoting_case cases[] = {
      {"raw1.dat", "\"raw1.dat\"", "raw1.dat"},
      {"C:\\data\\week \"1\".dat", "\"C:\\\\data\\\\week \\\"1\\\".dat\"",
       "C:\\data\\week \"1\".dat"},
      {"", "\"\"", "\"\""},
      // UTF-8 letters, of two, three and four bytes.
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\"",
       "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
      // Controls that C names by a letter, and the others.
      {"a\nb", "\"a\\nb\"", "\"a\\nb\""},
      {"\r\x1b[1Aforged", "\"\\r\\x1b[1Aforged\"", "\"\\r\\x1b[1Aforged\""},
      {"\x1b]0;x\a", "\"\\x1b]0;x\\a\"", "\"\\x1b]0;x\\a\""},
      {"\x7f\x01", "\"\\x7f\\x01\"", "\"\\x7f\\x01\""},
      // No escape runs on into a hex digit after it.
      {std::string("\0"
                   "5",
                   2),
       "\"\\x00\\x35\"", "\"\\x00\\x35\""},
      {"\x01"
       "f\x01g",
       "\"\\x01\\x66\\x01g\"", "\"\\x01\\x66\\x01g\""},
      {"\n5", "\"\\n5\"", "\"\\n5\""},
      // C1 controls, as UTF-8 and as bytes; Latin-1; malformed UTF-8.
      {"\xc2\x9b"
       "2J",
       "\"\\xc2\\x9b\\x32J\"", "\"\\xc2\\x9b\\x32J\""},
      {"\x9b"
       "2J",
       "\"\\x9b\\x32J\"", "\"\\x9b\\x32J\""},
      {"caf\xe9", "\"caf\\xe9\"", "\"caf\\xe9\""},
      {"\xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80 \xe2\x82",
       "\"\\xc0\\xaf \\xed\\xa0\\x80 \\xf4\\x90\\x80\\x80 \\xe2\\x82\"",
       "\"\\xc0\\xaf \\xed\\xa0\\x80 \\xf4\\x90\\x80\\x80 \\xe2\\x82\""},
      // A name that would look quoted is quoted.
      {"\"a\\nb\"", "\"\\\"a\\\\nb\\\"\"", "\"\\\"a\\\\nb\\\"\""},
  };
  for (const quoting_case& c : cases) {
    SCOPED_TRACE(c.quoted);
    EXPECT_EQ(quote(c.text, utf8), c.quoted);
    EXPECT_EQ(shown_name(c.text, utf8), c.shown_name);
  }
}

// After a \xNN escape, a hex digit is escaped too, and nothing else is: each
// edge of 0-9, A-F and a-f.
TEST(Quoting, EscapesExactlyTheHexDigitsAfterAByteEscape) {
  const std::pair<char, std::string> cases[] = {
      {'/', "/"}, {'0', "\\x30"}, {'9', "\\x39"}, {':', ":"},
      {'@', "@"}, {'A', "\\x41"}, {'F', "\\x46"}, {'G', "G"},
      {'`', "`"}, {'a', "\\x61"}, {'f', "\\x66"}, {'g', "g"},
  };
  for (const auto& [after, shown] : cases) {
    SCOPED_TRACE(after);
    EXPECT_EQ(quote(std::string("\x01") + after, utf8), "\"\\x01" + shown + "\"");
  }
}

// Reads a quoted text back as C reads a string literal, with \x taking at
// most two hex digits as Python does; the rule that a hex digit after \xNN is
// escaped makes C's reading, which takes them all, the same.
std::string read_back(const std::string& shown) {
  std::string bytes;
  for (std::size_t at = 1; at + 1 < shown.size(); ++at) {
    if (shown[at] != '\\') {
      bytes += shown[at];
      continue;
    }
    const char kind = shown[++at];
    const std::string named = "abtnvfr";
    if (kind == 'x') {
      bytes += static_cast<char>(std::stoi(shown.substr(at + 1, 2), nullptr, 16));
      at += 2;
    } else if (named.find(kind) != std::string::npos) {
      bytes += static_cast<char>('\a' + named.find(kind));
    } else {
      bytes += kind;
    }
  }
  return bytes;
}

TEST(Quoting, EveryTextReadsBackToItsBytesAndSendsTheTerminalNoControl) {
  std::mt19937 random(25);
  const std::string pieces[] = {"a",
                                "5",
                                "f",
                                "F",
                                "\"",
                                "\\",
                                "\n",
                                "\a",
                                std::string(1, '\0'),
                                "\x1b",
                                "\x7f",
                                "\x9b",
                                "\xc2\x9b",
                                "\xc3\xa9",
                                "\xe9",
                                "\xe2\x82",
                                "\xe2\x80\xae",
                                "\xf0\x9f\x98\x80",
                                "x"};
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  for (const character_set characters : {utf8, not_utf8}) {
    for (int k = 0; k < 20000; ++k) {
      std::string text;
      for (std::size_t n = k % 9; n > 0; --n)
        text += pieces[pick(random)];
      const std::string shown = quote(text, characters);
      ASSERT_EQ(read_back(shown), text) << shown;
      for (const char c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        ASSERT_TRUE(byte >= 0x20 && byte != 0x7f) << shown;
        if (characters == not_utf8) {
          ASSERT_LT(byte, 0x80) << shown;
        }
      }
      if (shown_name(text, characters) != text) {
        ASSERT_EQ(shown_name(text, characters), shown);
      }
    }
  }
}

// Where each class of bytes begins and ends: what is shown as it is in a
// UTF-8 character set, and in any other.
TEST(Quoting, TheBoundariesOfWhatIsShownAsItIs) {
  struct boundary {
    std::string text;
    std::string in_utf8;      // quote() where the character set is UTF-8
    std::string in_not_utf8;  // and where it is not
  };
  const boundary cases[] = {
      {"\x1f", "\"\\x1f\"", "\"\\x1f\""},
      {" ", "\" \"", "\" \""},
      {"~", "\"~\"", "\"~\""},
      {"\x7f", "\"\\x7f\"", "\"\\x7f\""},
      {"\x80", "\"\\x80\"", "\"\\x80\""},
      {"\x9f", "\"\\x9f\"", "\"\\x9f\""},
      {"\xa0", "\"\\xa0\"", "\"\\xa0\""},
      {"\xbf", "\"\\xbf\"", "\"\\xbf\""},
      // A continuation byte is no lead byte, even where one would follow it.
      {"\xbf\xbf", "\"\\xbf\\xbf\"", "\"\\xbf\\xbf\""},
      // U+007F and U+0000 in two bytes: overlong forms.
      {"\xc1\xbf", "\"\\xc1\\xbf\"", "\"\\xc1\\xbf\""},
      {"\xc0\x80", "\"\\xc0\\x80\"", "\"\\xc0\\x80\""},
      // U+0080 and U+009F: C1 controls; U+00A0, no-break space; U+00A1, the
      // first shown; U+07FF.
      {"\xc2\x80", "\"\\xc2\\x80\"", "\"\\xc2\\x80\""},
      {"\xc2\x9f", "\"\\xc2\\x9f\"", "\"\\xc2\\x9f\""},
      {"\xc2\xa0", "\"\\xc2\\xa0\"", "\"\\xc2\\xa0\""},
      {"\xc2\xa1", "\"\xc2\xa1\"", "\"\\xc2\\xa1\""},
      {"\xdf\xbf", "\"\xdf\xbf\"", "\"\\xdf\\xbf\""},
      // U+07FF overlong in three bytes; U+0800, the first of three.
      {"\xe0\x9f\xbf", "\"\\xe0\\x9f\\xbf\"", "\"\\xe0\\x9f\\xbf\""},
      {"\xe0\xa0\x80", "\"\xe0\xa0\x80\"", "\"\\xe0\\xa0\\x80\""},
      // U+D7FB, the last letter before the surrogates; U+D7FF, unassigned;
      // U+D800, a surrogate.
      {"\xed\x9f\xbb", "\"\xed\x9f\xbb\"", "\"\\xed\\x9f\\xbb\""},
      {"\xed\x9f\xbf", "\"\\xed\\x9f\\xbf\"", "\"\\xed\\x9f\\xbf\""},
      {"\xed\xa0\x80", "\"\\xed\\xa0\\x80\"", "\"\\xed\\xa0\\x80\""},
      // U+FFFD, the replacement character; U+FFFE, a noncharacter.
      {"\xef\xbf\xbd", "\"\xef\xbf\xbd\"", "\"\\xef\\xbf\\xbd\""},
      {"\xef\xbf\xbe", "\"\\xef\\xbf\\xbe\"", "\"\\xef\\xbf\\xbe\""},
      // U+FFFF overlong in four bytes; U+10000, the first of four.
      {"\xf0\x8f\xbf\xbf", "\"\\xf0\\x8f\\xbf\\xbf\"", "\"\\xf0\\x8f\\xbf\\xbf\""},
      {"\xf0\x90\x80\x80", "\"\xf0\x90\x80\x80\"", "\"\\xf0\\x90\\x80\\x80\""},
      // U+10FFFF, a noncharacter; then numbers past the last code point.
      {"\xf4\x8f\xbf\xbf", "\"\\xf4\\x8f\\xbf\\xbf\"", "\"\\xf4\\x8f\\xbf\\xbf\""},
      {"\xf4\x90\x80\x80", "\"\\xf4\\x90\\x80\\x80\"", "\"\\xf4\\x90\\x80\\x80\""},
      {"\xf7\x8f\x80\x80", "\"\\xf7\\x8f\\x80\\x80\"", "\"\\xf7\\x8f\\x80\\x80\""},
      // A five-byte lead: no character, though its first four bytes, read as
      // one, would spell U+30000.
      {"\xf8\xb0\x80\x80", "\"\\xf8\\xb0\\x80\\x80\"", "\"\\xf8\\xb0\\x80\\x80\""},
      // Assigned in Unicode 15.0, the tables' version: U+1F6DC, the wireless
      // symbol; U+1F6DB beside it, still unassigned.
      {"\xf0\x9f\x9b\x9c", "\"\xf0\x9f\x9b\x9c\"", "\"\\xf0\\x9f\\x9b\\x9c\""},
      {"\xf0\x9f\x9b\x9b", "\"\\xf0\\x9f\\x9b\\x9b\"", "\"\\xf0\\x9f\\x9b\\x9b\""},
      // Sequences cut short, at the end or by ASCII.
      {"\xf0\x9f\x98", "\"\\xf0\\x9f\\x98\"", "\"\\xf0\\x9f\\x98\""},
      {"\xe2\x82z", "\"\\xe2\\x82z\"", "\"\\xe2\\x82z\""},
      {"\xf0\x9f\x98z", "\"\\xf0\\x9f\\x98z\"", "\"\\xf0\\x9f\\x98z\""},
  };
  for (const boundary& c : cases) {
    SCOPED_TRACE(c.in_utf8);
    EXPECT_EQ(quote(c.text, utf8), c.in_utf8);
    EXPECT_EQ(quote(c.text, not_utf8), c.in_not_utf8);
  }
}

// Characters that change how the text around them reads, or that cannot be
// seen, never pass bare, in names or in tokens; nor does an empty name, or
// one whose ends are blank.
TEST(Quoting, NothingHidesOrReordersWhatIsShown) {
  struct hiding_case {
    std::string name;
    std::string in_utf8;  // shown_name() where the character set is UTF-8
    std::string in_not_utf8;
  };
  const hiding_case cases[] = {
      // Right-to-left override, first strong isolate, pop directional isolate.
      {"\xe2\x80\xaexyz", "\"\\xe2\\x80\\xaexyz\"", "\"\\xe2\\x80\\xaexyz\""},
      {"x\xe2\x81\xa8y\xe2\x81\xa9", "\"x\\xe2\\x81\\xa8y\\xe2\\x81\\xa9\"",
       "\"x\\xe2\\x81\\xa8y\\xe2\\x81\\xa9\""},
      // Zero-width space, line separator, byte order mark, a tag.
      {"x\xe2\x80\x8by", "\"x\\xe2\\x80\\x8by\"", "\"x\\xe2\\x80\\x8by\""},
      {"x\xe2\x80\xa8y", "\"x\\xe2\\x80\\xa8y\"", "\"x\\xe2\\x80\\xa8y\""},
      {"\xef\xbb\xbfx", "\"\\xef\\xbb\\xbfx\"", "\"\\xef\\xbb\\xbfx\""},
      {"x\xf3\xa0\x80\x81", "\"x\\xf3\\xa0\\x80\\x81\"", "\"x\\xf3\\xa0\\x80\\x81\""},
      // A Hangul filler and a variation selector: letters that show nothing.
      {"x\xe3\x85\xa4", "\"x\\xe3\\x85\\xa4\"", "\"x\\xe3\\x85\\xa4\""},
      {"x\xef\xb8\x8f", "\"x\\xef\\xb8\\x8f\"", "\"x\\xef\\xb8\\x8f\""},
      // The Braille pattern with no dots, a symbol that draws blank.
      {"raw1.dat\xe2\xa0\x80", "\"raw1.dat\\xe2\\xa0\\x80\"", "\"raw1.dat\\xe2\\xa0\\x80\""},
      // Where a name starts and ends must show.
      {"", "\"\"", "\"\""},
      {"   ", "\"   \"", "\"   \""},
      {" x", "\" x\"", "\" x\""},
      {"x ", "\"x \"", "\"x \""},
      // Every blank that Unicode names a space but the space looks like a
      // space, or like nothing: it is escaped wherever it stands, so that
      // "a b" and "a<no-break space>b" read apart.
      {"\xc2\xa0x", "\"\\xc2\\xa0x\"", "\"\\xc2\\xa0x\""},
      {"x\xc2\xa0y", "\"x\\xc2\\xa0y\"", "\"x\\xc2\\xa0y\""},
      {"x\xe1\x9a\x80y", "\"x\\xe1\\x9a\\x80y\"", "\"x\\xe1\\x9a\\x80y\""},
      {"x\xe2\x80\x80y", "\"x\\xe2\\x80\\x80y\"", "\"x\\xe2\\x80\\x80y\""},
      {"x\xe2\x80\x8ay", "\"x\\xe2\\x80\\x8ay\"", "\"x\\xe2\\x80\\x8ay\""},
      {"x\xe2\x80\xafy", "\"x\\xe2\\x80\\xafy\"", "\"x\\xe2\\x80\\xafy\""},
      {"x\xe2\x81\x9fy", "\"x\\xe2\\x81\\x9fy\"", "\"x\\xe2\\x81\\x9fy\""},
      {"x\xe3\x80\x80", "\"x\\xe3\\x80\\x80\"", "\"x\\xe3\\x80\\x80\""},
      // A combining mark draws on the character before it: at the start it
      // would land on what stands before the name, after a blank on the
      // blank, after an escape on its last digit. Nonspacing, spacing and
      // enclosing marks alike.
      {"\xcc\x81x", "\"\\xcc\\x81x\"", "\"\\xcc\\x81x\""},
      {"\xe0\xa4\x83x", "\"\\xe0\\xa4\\x83x\"", "\"\\xe0\\xa4\\x83x\""},
      {"\xe2\x83\x9dx", "\"\\xe2\\x83\\x9dx\"", "\"\\xe2\\x83\\x9dx\""},
      {" \xcc\x81x", "\" \\xcc\\x81x\"", "\" \\xcc\\x81x\""},
      {"x \xcc\x81y", "\"x \\xcc\\x81y\"", "\"x \\xcc\\x81y\""},
      {"x\x01\xcc\x81", "\"x\\x01\\xcc\\x81\"", "\"x\\x01\\xcc\\x81\""},
      // On a letter, or on another mark on it, it is part of what is seen.
      {"e\xcc\x81", "e\xcc\x81", "\"e\\xcc\\x81\""},
      // A mark of Unicode 15.0, Kawi's candrabindu: on Kawi's letter A, or at
      // the start.
      {"\xf0\x91\xbc\x84\xf0\x91\xbc\x80", "\xf0\x91\xbc\x84\xf0\x91\xbc\x80",
       "\"\\xf0\\x91\\xbc\\x84\\xf0\\x91\\xbc\\x80\""},
      {"\xf0\x91\xbc\x80x", "\"\\xf0\\x91\\xbc\\x80x\"", "\"\\xf0\\x91\\xbc\\x80x\""},
      {"e\xcc\x81\xcc\xa3", "e\xcc\x81\xcc\xa3", "\"e\\xcc\\x81\\xcc\\xa3\""},
      // Blanks within a name, and letters, show as they are.
      {"x y", "x y", "x y"},
      // A minus sign, as a document has it.
      {"\xe2\x88\x92"
       "1",
       "\xe2\x88\x92"
       "1",
       "\"\\xe2\\x88\\x92\\x31\""},
  };
  for (const hiding_case& c : cases) {
    SCOPED_TRACE(c.in_utf8);
    EXPECT_EQ(shown_name(c.name, utf8), c.in_utf8);
    EXPECT_EQ(shown_name(c.name, not_utf8), c.in_not_utf8);
    // A token is always quoted, the same way.
    const std::string quoted = c.in_utf8[0] == '"' ? c.in_utf8 : '"' + c.in_utf8 + '"';
    EXPECT_EQ(quote(c.name, utf8), quoted);
  }
}

}  // namespace
