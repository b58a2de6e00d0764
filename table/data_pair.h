#ifndef DATAPAIRS_TABLE_DATA_PAIR_H_
#define DATAPAIRS_TABLE_DATA_PAIR_H_

#include <cstdint>

// One value of the data file and its index: the 0-based order in which it was
// read. The index travels with the value, so a record still says where its value
// came from after the table has been reordered.
struct data_pair {
  std::int32_t index;
  std::int32_t value;
};

// Records are equal when both their index and their value are equal.
inline bool operator==(const data_pair& a, const data_pair& b) {
  return a.index == b.index && a.value == b.value;
}

#endif  // DATAPAIRS_TABLE_DATA_PAIR_H_
