#include "platform/descriptor_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

bool is_open(int descriptor) {
  return fcntl(descriptor, F_GETFD) != -1;
}

// A source closes the descriptor it owns when it goes, and leaves one it
// borrows (standard input) open.
TEST(DescriptorSource, ClosesOnlyWhatItOwns) {
  const int owned = open("/dev/null", O_RDONLY);
  const int borrowed = open("/dev/null", O_RDONLY);
  ASSERT_GE(owned, 0);
  ASSERT_GE(borrowed, 0);
  {
    const descriptor_source owner(owned, descriptor_source::ownership::owned);
    const descriptor_source borrower(borrowed);
  }
  EXPECT_FALSE(is_open(owned));
  EXPECT_TRUE(is_open(borrowed));
  close(borrowed);
}

}  // namespace
