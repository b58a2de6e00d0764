/*
 * Scatters a table's values into an array by record index, so checking a pair takes one subscript;
 * differing sizes send the check to find_pair.
 */
#include "table/values_by_index.h"

#include <cassert>
#include <cstddef>

#include "table/allocation.h"

values_by_index keep_values_by_index(const pair_table& table) {
  values_by_index values;
  if (!try_resize(values, table.size())) return values;
  for (const data_pair& record : table) {
    const auto index = static_cast<std::size_t>(record.index);
    assert(record.index >= 0 && index < values.size());
    values[index] = record.value;
  }
  return values;
}

bool holds_pair(const pair_table& table, const values_by_index& values, const data_pair& probe) {
  if (values.size() != table.size()) return find_pair(table, probe) != table.size();
  // The range tests must precede the subscript: with two values, index 2 fails at 2 < 2, and an
  // empty table holds no pair.
  return probe.index >= 0 && static_cast<std::size_t>(probe.index) < values.size() &&
         values[static_cast<std::size_t>(probe.index)] == probe.value;
}
