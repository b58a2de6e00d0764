#include "io/utf8.h"

#include <gtest/gtest.h>

namespace {

// Each boundary between the byte forms, from both sides: the forms alone
// decide, so 0xC0 and 0xC1, which begin only overlong forms, and 0xF5 to
// 0xF7, which begin only numbers past U+10FFFF, still begin a sequence.
TEST(Utf8ByteForms, SayHowLongTheSequenceALeadBeginsIs) {
  struct form {
    unsigned char lead;
    std::size_t length;
  };
  const form forms[] = {{0x00, 1}, {0x7f, 1}, {0x80, 0}, {0xbf, 0}, {0xc0, 2}, {0xc1, 2}, {0xdf, 2},
                        {0xe0, 3}, {0xef, 3}, {0xf0, 4}, {0xf7, 4}, {0xf8, 0}, {0xff, 0}};
  for (const form& f : forms) {
    SCOPED_TRACE(static_cast<int>(f.lead));
    EXPECT_EQ(utf8_sequence_length(f.lead), f.length);
    EXPECT_EQ(is_utf8_continuation(f.lead), f.lead >= 0x80 && f.lead <= 0xbf);
  }
}

}  // namespace
