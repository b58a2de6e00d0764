#ifndef DATAPAIRS_DRIVER_DIALOGUE_H_
#define DATAPAIRS_DRIVER_DIALOGUE_H_

#include <istream>
#include <ostream>

#include "table/pair_table.h"

// Asks for pairs "index value" on `in` and answers on `out` whether the data file
// held that value at that position, until the index is negative or not less than
// the table's size. Input that ends, or holds something other than a readable
// integer, ends the dialogue the same way; unreadable input, or a read error, is
// named in one line on `err`. No answer is given for the pair that ends the dialogue.
//
// Answers are not flushed: the next read flushes them, together with the next
// prompt, through the stream tied to `in`.
void run_queries(const pair_table& table, std::istream& in, std::ostream& out, std::ostream& err);

#endif  // DATAPAIRS_DRIVER_DIALOGUE_H_
