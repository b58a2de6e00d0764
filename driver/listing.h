#ifndef DATAPAIRS_DRIVER_LISTING_H_
#define DATAPAIRS_DRIVER_LISTING_H_

#include "io/byte_io.h"
#include "table/pair_table.h"

// Writes one line per record in the table's current order, "p(index):value"
// with p the record's place in that order, and flushes `out` after every line,
// so a listing shows up line by line however it is watched. An empty table
// writes nothing. Returns 0, or the error of the first line that could not be
// written; no line is written after it.
io_error list_pairs(const pair_table& table, byte_writer& out);

#endif  // DATAPAIRS_DRIVER_LISTING_H_
