#include "platform/descriptor_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "tests/support/scratch_directory.h"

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

// A file opens as a source with its length; a name that cannot be opened
// gives the system's reason and no source, and keeps no descriptor (a
// directory, which opens, is closed again and refused).
TEST(OpenFileSource, GivesASourceOrTheReasonThereIsNone) {
  const scratch_directory directory;
  directory.write_file("raw1.dat", "3 5 7 5\n");
  const opened_source file = open_file_source((directory.path() + "/raw1.dat").c_str());
  EXPECT_EQ(file.error, 0);
  EXPECT_NE(file.source, nullptr);
  EXPECT_EQ(file.size, 8U);

  struct refusal {
    std::string name;
    io_error error;
  };
  for (const refusal& r :
       {refusal{directory.path() + "/missing", ENOENT}, refusal{directory.path(), EISDIR}}) {
    SCOPED_TRACE(r.name);
    const opened_source opened = open_file_source(r.name.c_str());
    EXPECT_EQ(opened.error, r.error);
    EXPECT_EQ(opened.source, nullptr);
    EXPECT_EQ(opened.size, 0U);
  }
}

}  // namespace
