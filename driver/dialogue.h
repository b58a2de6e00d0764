#ifndef DATAPAIRS_DRIVER_DIALOGUE_H_
#define DATAPAIRS_DRIVER_DIALOGUE_H_

#include <istream>
#include <ostream>

#include "table/pair_table.h"
#include "table/values_by_position.h"

// How the dialogue ended.
enum class dialogue_end {
  index_outside,     // the user entered an index outside the table
  input_ended,       // the input ended (or failed) before a whole pair
  input_unreadable,  // the input held something that is not an integer
  output_failed,     // `out` could not take the prompt
};

// Asks for pairs "index value" on `in` and answers on `out` whether the data file
// held that value at that position, until the index is negative or not less than
// the table's size. Input that ends, or holds something other than a readable
// integer, ends the dialogue too; unreadable input is named in one line on `err`.
// No answer is given for the pair that ends the dialogue. `values` are the
// table's values by position (see holds_pair).
//
// Every prompt is flushed before the read that waits for it; answers are not
// flushed by themselves, but go out with the next prompt.
dialogue_end run_queries(const pair_table& table, const values_by_position& values,
                         std::istream& in, std::ostream& out, std::ostream& err);

#endif  // DATAPAIRS_DRIVER_DIALOGUE_H_
