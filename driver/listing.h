#ifndef DATAPAIRS_DRIVER_LISTING_H_
#define DATAPAIRS_DRIVER_LISTING_H_

#include <ostream>

#include "table/pair_table.h"

// Writes one line per record in the table's current order, "p(index):value" with
// p the record's position, and flushes `out` after every line, so a listing
// shows up line by line however it is watched. An empty table writes nothing.
// Writes through out.rdbuf(), which must be set. Returns false, having stopped,
// when a line could not be flushed.
bool list_pairs(const pair_table& table, std::ostream& out);

#endif  // DATAPAIRS_DRIVER_LISTING_H_
