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
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const int owned = ends[0];
  const int borrowed = ends[1];
  {
    const descriptor_source owner(owned, descriptor_source::ownership::owned);
    const descriptor_source borrower(borrowed);
  }
  EXPECT_FALSE(is_open(owned));
  EXPECT_TRUE(is_open(borrowed));
  close(borrowed);
}

}  // namespace
