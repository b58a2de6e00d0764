/*
 * Turns the outcome of reading an integer or loading a data file into the text of a message.
 * describe_load picks a reason by the load's status and leaves the wording of the token that
 * stopped it to describe_failed_read. The reason then goes through message_line, and the finished
 * line to say. An empty reason stands for a complete load, so it has to be told apart before
 * message_line, which would make a line of it all the same.
 */
#include "driver/diagnostics.h"

#include <cstddef>

#include "platform/system_io.h"

namespace {

// Only exactly 1 takes the singular: 0 and -4 are followed by "values".
std::string counted(std::int64_t count, const char* noun) {
  return std::to_string(count) + ' ' + noun + (count == 1 ? "" : "s");
}

// A file saved as UTF-8 "with signature", or as UTF-16 ("Unicode" in Notepad),
// begins with a byte order mark, which no number can start with; naming it
// says what to change. Empty when the text begins with none.
std::string byte_order_mark_named(const std::string& text) {
  // compare cuts its range to the text's length, so an empty or shorter text is merely unequal and
  // nothing is thrown.
  if (text.compare(0, 3, "\xef\xbb\xbf") == 0)
    return "the file begins with a UTF-8 byte order mark";
  if (text.compare(0, 2, "\xff\xfe") == 0 || text.compare(0, 2, "\xfe\xff") == 0) {
    return "the file begins with a UTF-16 byte order mark; save it as plain text";
  }
  return std::string();
}

}  // namespace

std::string describe_failed_read(const integer_read& read, character_set characters) {
  switch (read.status) {
    case read_status::not_an_integer:
      return quote(read.text, characters) + " is not an integer";
    case read_status::out_of_range:
      if (read.leading_zeros == 0) return quote(read.text, characters) + " is out of range";
      return quote(read.text, characters) + " (after " +
             counted(static_cast<std::int64_t>(read.leading_zeros), "leading zero") +
             ") is out of range";
    case read_status::end_of_input:
    case read_status::ok:  // not asked: a read that worked did not fail
      break;
  }
  return "end of file";
}

std::string message_line(const std::string& what, const std::string& reason) {
  return "datapairs: " + what + ": " + reason + '\n';
}

io_error say(byte_writer& err, const std::string& lines) {
  err.write(lines);
  return err.flush();
}

std::string describe_load(const load_report& report, character_set characters) {
  const std::string read_of_count =
      "read " + std::to_string(report.values_read) + " of " + counted(report.count, "value");
  // There is no default, so a compiler that checks switches over enumerations can point out a
  // status left without a reason.
  switch (report.status) {
    case load_status::complete:
      break;
    case load_status::count_unreadable: {
      // Only the count is checked for a mark, since it is the first thing read from the file; a
      // mark found replaces the usual description of the token.
      const std::string mark = byte_order_mark_named(report.stop.text);
      return "read 0 values: no count: " +
             (mark.empty() ? describe_failed_read(report.stop, characters) : mark);
    }
    case load_status::count_negative:
      return read_of_count + ": the count is negative";
    case load_status::values_missing:
      return read_of_count + ": " + describe_failed_read(report.stop, characters);
    case load_status::read_failed:
      return error_text(report.error);
    case load_status::out_of_memory:
      return "out of memory after " +
             counted(static_cast<std::int64_t>(report.values_read), "value");
  }
  return std::string();
}
