#ifndef DATAPAIRS_TABLE_DATA_FILE_H_
#define DATAPAIRS_TABLE_DATA_FILE_H_

#include <cstddef>
#include <cstdint>

#include "io/byte_io.h"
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
  read_failed,       // the input failed while a value was still needed
  out_of_memory,     // the table could not grow to hold the next value
};

// What a load found. `count` is the announced count (0 when it could not be
// read); `values_read` is the number of records loaded; `stop` is the read that
// ended the load early (count_unreadable and values_missing only); `error` is
// the input's error (read_failed only).
struct load_report {
  load_status status = load_status::complete;
  std::int32_t count = 0;
  std::size_t values_read = 0;
  integer_read stop;
  io_error error = 0;
};

// Reads the count and then the values from `in` into `table`, which is empty,
// one record per value read: the k-th value (from 0) becomes the record
// {k, value}. The first read that fails ends the load, so the table holds
// exactly the values read, in order.
// The input is asked for more only when the value being read needs it, so a
// source that trickles in gives its values as they arrive, and nothing past the
// byte that ends the last value needed is ever asked for. A failure of the
// input up to that byte, the one that ends the last value included, is
// read_failed: a value cut short might have had more digits.
//
// `input_bytes`, when not 0, is the length of the input: as every value takes at
// least two bytes, the table is sized once for the smaller of the count and half
// that length, and a count far beyond what the input holds sizes nothing.
// Otherwise the table grows as values arrive. When memory runs out the load
// ends with out_of_memory, holding the values read so far.
load_report load_pairs(byte_reader& in, pair_table& table, std::uint64_t input_bytes = 0);

#endif  // DATAPAIRS_TABLE_DATA_FILE_H_
