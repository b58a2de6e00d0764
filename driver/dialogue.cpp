#include "driver/dialogue.h"

#include <cstddef>

#include "driver/messages.h"
#include "table/integer_syntax.h"

namespace {

// What became of one number of a pair.
enum class number_taken {
  yes,            // the number is in place
  line_skipped,   // something else stood there: it was named, and its line skipped
  dialogue_ends,  // as `outcome` says
};

// Skips what is left of the line, its line end included: a line feed, or a
// carriage return, which ends lines in old Mac files. The line feed of a
// carriage return and line feed is then left, to be read as white space.
void skip_line(byte_reader& in) {
  for (int c = in.peek(); c >= 0; c = in.peek()) {
    in.advance();
    if (c == '\n' || c == '\r') return;
  }
}

number_taken take_number(console& streams, std::int32_t& number, dialogue_outcome& outcome) {
  byte_reader& in = streams.in;
  const integer_read read = read_integer(in);
  if (in.error() == 0) {
    switch (read.status) {
      case read_status::ok:
        number = read.value;
        return number_taken::yes;
      case read_status::end_of_input:
        outcome = {dialogue_end::input_ended, 0};
        return number_taken::dialogue_ends;
      case read_status::not_an_integer:
      case read_status::out_of_range:
        break;
    }
    // A warning that cannot be written is lost, and the dialogue goes on.
    streams.say_about_answer(token_skipped_line(read, streams.characters()));
    skip_line(in);
    if (in.error() == 0) return number_taken::line_skipped;
  }
  outcome = {dialogue_end::input_failed, in.error()};
  return number_taken::dialogue_ends;
}

}  // namespace

dialogue_outcome run_queries(const pair_table& table, const values_by_index& values,
                             console& streams) {
  data_pair probe{0, 0};
  dialogue_outcome outcome;
  for (;;) {
    if (const io_error error = streams.ask(question_prompt))
      return {dialogue_end::output_failed, error};
    number_taken taken = take_number(streams, probe.index, outcome);
    if (taken == number_taken::yes) taken = take_number(streams, probe.value, outcome);
    // The pair, or the end of the input, may have been in before its question
    // was drawn (typed on the line of an earlier pair): the question goes on
    // the screen before anything that follows it.
    streams.show_question();
    if (taken == number_taken::dialogue_ends) return outcome;
    if (taken == number_taken::line_skipped) continue;
    // An index outside the table ends the questions; a negative one, taken as
    // a size, is at least half the address space, past the end of any table.
    if (static_cast<std::size_t>(probe.index) >= table.size()) return outcome;
    streams.out.write(answer_line(holds_pair(table, values, probe)));
  }
}
