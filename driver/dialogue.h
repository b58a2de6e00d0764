#ifndef DATAPAIRS_DRIVER_DIALOGUE_H_
#define DATAPAIRS_DRIVER_DIALOGUE_H_

#include "driver/console.h"
#include "io/byte_io.h"
#include "table/pair_table.h"
#include "table/values_by_index.h"

// How the dialogue ended.
enum class dialogue_end {
  index_outside,  // the user entered an index outside the table
  input_ended,    // the input ended before a whole pair
  input_failed,   // reading the input failed
  output_failed,  // standard output could not take a prompt or an answer
};

struct dialogue_outcome {
  dialogue_end end = dialogue_end::index_outside;
  io_error error = 0;  // the system's reason, for the two failures
};

// Asks for pairs "index value" on the console and answers whether the data
// file held that value at that index, until the index is negative or not less
// than the table's size, or the input ends. No answer is given for the pair
// that ends the dialogue. `values` are the table's values by index (see
// holds_pair).
//
// Something that is not an integer (or out of range) is named in one line on
// standard error, the rest of its line (up to a line feed or a carriage
// return) is skipped, a pair half read is dropped, and the question is asked
// again; the console says it about the answer (console::say_about_answer).
// Such a line is a warning: standard error that cannot take it
// changes nothing else.
//
// Every question is on the screen before its pair is read; answers are not
// sent by themselves, but go out with the next question. A read that fails
// before the pair's last number is known to have ended, the byte that ends it
// included, is input_failed: that number might have had more digits.
dialogue_outcome run_queries(const pair_table& table, const values_by_index& values,
                             console& streams);

#endif  // DATAPAIRS_DRIVER_DIALOGUE_H_
