#include "driver/listing.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Keeps what is written and counts the flushes, to see a flush after each line.
class flush_counting_buffer : public std::stringbuf {
 public:
  int flushes = 0;
  std::string at_flushes;  // what had been written at each flush, joined with '|'

 protected:
  int sync() override {
    ++flushes;
    at_flushes += str() + '|';
    return 0;
  }
};

TEST(ListPairs, WritesPositionIndexAndValueInPlainDecimal) {
  const pair_table table = {{1, 7}, {0, 5}, {2, -3}, {3, -2147483647 - 1}, {4, 2147483647}};
  std::ostringstream out;
  list_pairs(table, out);
  EXPECT_EQ(out.str(), "0(1):7\n1(0):5\n2(2):-3\n3(3):-2147483648\n4(4):2147483647\n");
}

TEST(ListPairs, EmptyTableWritesNothing) {
  std::ostringstream out;
  list_pairs(pair_table{}, out);
  EXPECT_EQ(out.str(), "");
}

TEST(ListPairs, FlushesAfterEveryLine) {
  flush_counting_buffer buffer;
  std::ostream out(&buffer);
  list_pairs(pair_table{{0, 5}, {1, 7}}, out);
  EXPECT_EQ(buffer.flushes, 2);
  EXPECT_EQ(buffer.at_flushes, "0(0):5\n|0(0):5\n1(1):7\n|");
}

TEST(ListPairs, UsesNoStreamFormattingState) {
  std::ostringstream out;
  out << std::showpos << std::hex;
  out.width(8);
  out.fill('*');
  list_pairs(pair_table{{10, 255}}, out);
  EXPECT_EQ(out.str(), "0(10):255\n");
}

}  // namespace
