#ifndef DATAPAIRS_DRIVER_DIALOGUE_H_
#define DATAPAIRS_DRIVER_DIALOGUE_H_

#include "io/byte_io.h"
#include "table/pair_table.h"
#include "table/values_by_index.h"

// How the dialogue ended.
enum class dialogue_end {
  index_outside,   // the user entered an index outside the table
  input_ended,     // the input ended before a whole pair
  input_failed,    // reading the input failed
  output_failed,   // standard output could not take a prompt or an answer
  message_failed,  // standard error could not take a message
};

struct dialogue_outcome {
  dialogue_end end = dialogue_end::index_outside;
  io_error error = 0;  // the system's reason, for the three failures
};

// Asks for pairs "index value" on `in` and answers on `out` whether the data file
// held that value at that index, until the index is negative or not less than
// the table's size, or the input ends. No answer is given for the pair that
// ends the dialogue. `values` are the table's values by index (see holds_pair).
//
// Something that is not an integer (or out of range) is named in one line on
// `err`, the rest of its line is skipped, a pair half read is dropped, and the
// prompt is given again. With `message_starts_line`, that line begins with a
// line end, for a screen where the prompt still stands at the end of its line.
//
// Every prompt is flushed before the pair is read; answers are not flushed by
// themselves, but go out with the next prompt. A read that fails before the
// pair's last number is known to have ended, the byte that ends it included,
// is input_failed: that number might have had more digits.
dialogue_outcome run_queries(const pair_table& table, const values_by_index& values,
                             byte_reader& in, byte_writer& out, byte_writer& err,
                             bool message_starts_line = false);

#endif  // DATAPAIRS_DRIVER_DIALOGUE_H_
