#ifndef DATAPAIRS_TESTS_SUPPORT_TABLE_TESTING_H_
#define DATAPAIRS_TESTS_SUPPORT_TABLE_TESTING_H_

#include <cstdint>
#include <ostream>
#include <vector>

#include "table/pair_table.h"

// A table as load_pairs leaves it: the k-th value has index k.
inline pair_table loaded(const std::vector<std::int32_t>& values) {
  pair_table table;
  for (std::size_t k = 0; k < values.size(); ++k) {
    table.push_back(data_pair{static_cast<std::int32_t>(k), values[k]});
  }
  return table;
}

// Lets test failures show records as (index, value).
inline void PrintTo(const data_pair& record, std::ostream* os) {
  *os << '(' << record.index << ", " << record.value << ')';
}

#endif  // DATAPAIRS_TESTS_SUPPORT_TABLE_TESTING_H_
