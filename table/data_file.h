#ifndef DATAPAIRS_TABLE_DATA_FILE_H_
#define DATAPAIRS_TABLE_DATA_FILE_H_

#include <cstddef>
#include <cstdint>
#include <istream>

#include "table/integer_syntax.h"
#include "table/pair_table.h"

// The data file holds white-space separated integers: a count, then that many
// values. Whatever follows the last announced value is never read.

// How a load ended.
enum class load_status {
  complete,          // the count and every announced value were read
  count_unreadable,  // the file does not begin with a readable integer
  count_negative,    // the count is below zero
  values_missing,    // a value could not be read before the count was reached
  read_error,        // the stream itself failed
};

// What a load found. `count` is the announced count (0 when it could not be
// read); `values_read` is the number of records appended; `stop` is the read that
// ended the load early (count_unreadable and values_missing only).
struct load_report {
  load_status status = load_status::complete;
  std::int32_t count = 0;
  std::size_t values_read = 0;
  integer_read stop;
};

// Reads the count and then the values from `in`, appending one record per value
// read: the k-th value (from 0) becomes the record {k, value}. The first read that
// fails ends the load, so the table holds exactly the values read, in order; it
// grows only as values arrive, whatever the count says. Reads `in` from the front
// in large blocks through istream::read, which turns a failing buffer into badbit.
load_report load_pairs(std::istream& in, pair_table& table);

#endif  // DATAPAIRS_TABLE_DATA_FILE_H_
