// Orders the values in FILE (32-bit integers as this machine stores them) as
// the program does, for the work guard to count, under callgrind, the
// instructions that order_once takes, and nothing else. Exits with status 0
// when the table comes out from the largest value to the smallest, 1 when not,
// 2 when FILE cannot be read.
//
//   datapairs_ordering_probe FILE

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "table/order_by_value.h"
#include "table/order_steps.h"
#include "tests/support/table_testing.h"

[[gnu::noinline]] void order_once(pair_table& table) {
  order_by_value(table);
}

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::ifstream file(argv[1], std::ios::binary);
  if (!file) return 2;
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
  if (bytes.size() % sizeof(std::int32_t) != 0) return 2;
  std::vector<std::int32_t> values(bytes.size() / sizeof(std::int32_t));
  std::copy(bytes.begin(), bytes.end(), reinterpret_cast<char*>(values.data()));
  pair_table table = loaded(values);
  order_once(table);
  return std::is_sorted(table.begin(), table.end(), greater_value) ? 0 : 1;
}
