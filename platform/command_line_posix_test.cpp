#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/command_line.h"

namespace {

// The arguments after the program's name, byte for byte; none where the
// program was started with no name at all (an empty argv, which execve allows).
TEST(ProgramArguments, AreTheBytesAfterTheName) {
  const char* const none[] = {nullptr};
  EXPECT_EQ(program_arguments(0, none), std::vector<std::string>{});
  const char* const named[] = {"datapairs", nullptr};
  EXPECT_EQ(program_arguments(1, named), std::vector<std::string>{});
  const char* const two[] = {"datapairs", "--", "caf\xc3\xa9 \xff.dat", nullptr};
  EXPECT_EQ(program_arguments(3, two), (std::vector<std::string>{"--", "caf\xc3\xa9 \xff.dat"}));
}

}  // namespace
