/*
 * Words what the driver tells the user: answers, help, version, and the reports of a bad command
 * line, a failed read or load, or exhausted memory. Nothing here writes to a stream; the functions
 * hand back text and the caller decides where it goes. Reports are built in layers:
 * describe_failed_read words one failed integer read, and token_skipped_line and describe_load set
 * those words in a longer sentence. The out-of-memory line stands apart: it fills a buffer of the
 * caller's instead of building a std::string. The functions share constants only, so they may be
 * called in any order.
 */
#include "driver/messages.h"

#include <cassert>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "io/utf8.h"
#include "platform/command_line.h"
#include "platform/system_io.h"

namespace {

// The name every line on standard error begins with.
constexpr char program_prefix[] = "datapairs: ";

// Only a count of exactly 1 takes the bare noun: 1 gives "1 value", while 0 and -1 give "0 values"
// and "-1 values".
std::string counted(std::int64_t count, const char* noun) {
  return std::to_string(count) + ' ' + noun + (count == 1 ? "" : "s");
}

std::string usage_line(const std::string& reason) {
  return program_prefix + reason + " (datapairs --help shows the usage)\n";
}

// A file saved as UTF-8 "with signature", or as UTF-16 ("Unicode" in Notepad),
// begins with a byte order mark, which no number can start with; naming it
// says what to change. Empty when the text begins with none.
std::string byte_order_mark_named(const std::string& text) {
  const char* encoding = nullptr;
  // Comparing from position 0 is valid for text of any length: a shorter or empty text simply
  // compares unequal.
  if (text.compare(0, 3, "\xef\xbb\xbf") == 0) encoding = "UTF-8";
  // The two marks are the same character in either byte order, so both name UTF-16.
  if (text.compare(0, 2, "\xff\xfe") == 0 || text.compare(0, 2, "\xfe\xff") == 0)
    encoding = "UTF-16";
  if (encoding == nullptr) return std::string();
  return std::string("the file begins with a ") + encoding +
         " byte order mark; save it as plain text";
}

}  // namespace

// Both views are of string literals, so they stay valid for the whole run and cost no allocation.
// The line end is part of the answer.
std::string_view answer_line(bool pair_held) {
  return pair_held ? "Data exists!!\n" : "Data does not exist!!\n";
}

// The name goes in exactly as given, so any quoting has to be done before the call. Unlike the
// lines made by message_line, this one does not begin with the program's name.
std::string open_failed_line(const std::string& shown_file_name) {
  return "Error in opening the file " + shown_file_name + "!\n";
}

std::string help_text() {
  std::string text =
      "Usage: datapairs [--] [FILE]\n"
      "  or:  datapairs --help | --version\n"
      "Reads the data file FILE, or raw1.dat in the current directory: white-space\n"
      "separated integers, a count N and then N values. Lists each value with its\n"
      "index, the order in which it was read from 0, as place(index):value, where\n"
      "place is the line's place in the listing; then lists them again from the\n"
      "largest value to the smallest, each keeping its index.\n"
      "\n"
      "Then it asks for pairs \"index value\" on standard input and answers\n"
      "\"Data exists!!\" when the file held that value at that index, \"Data does not\n"
      "exist!!\" otherwise. A line holding something that is not a number is named\n"
      "on standard error and skipped, and the question is asked again. An index\n"
      "outside the table (such as -1) or the end of the input ends the questions;\n"
      "the program then waits for one key and ends.\n"
      "\n"
      "Options:\n"
      "  --help     show this text and end\n";
  // Null means the platform has no help switch of its own, and the line is left out. Descriptions
  // start 11 characters after the switch begins, so a switch of 2 characters is followed by 9
  // spaces; the subtraction is unsigned and needs a switch of at most 11.
  if (platform_help_switch != nullptr) {
    text += "  ";
    text += platform_help_switch;
    // Its text in the column of the other options' texts.
    text += std::string(11 - std::string_view(platform_help_switch).size(), ' ');
    text += "the same as --help\n";
  }
  text +=
      "  --version  show the version and end\n"
      "  --         end the switches: a FILE after it may begin with '-'\n"
      "--help and --version cannot be used together; either one ends the program\n"
      "without reading any file.\n"
      "\n"
      "Exit status:\n"
      "  0  a complete run\n"
      "  1  something failed (the data file cannot be opened or read, memory,\n"
      "     standard input or output), as standard error says\n"
      "  2  a command line not understood\n";
  return text;
}

// DATAPAIRS_VERSION has to expand to a string literal, because it is joined to its neighbours at
// compile time.
const std::string_view version_text =
    "datapairs " DATAPAIRS_VERSION
    "\n"
    "Copyright 2026 The datapairs developers.\n"
    "License MIT: the MIT License <https://opensource.org/licenses/MIT>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

std::string message_line(const std::string& what, const std::string& reason) {
  return program_prefix + what + ": " + reason + '\n';
}

std::string input_failed_line(io_error error) {
  return message_line("standard input", error_text(error));
}

std::string output_failed_line(io_error error) {
  return message_line("standard output", error_text(error));
}

std::string unknown_argument_line(const std::string& argument, character_set characters) {
  return usage_line(quote(argument, characters) + ": argument not understood");
}

std::string second_file_line(const std::string& argument, character_set characters) {
  return usage_line(quote(argument, characters) + ": one data file at most");
}

std::string help_with_version_line() {
  return usage_line("--help and --version cannot be used together");
}

// Meant for a read that stopped at a token, as the dialogue uses it before it skips the line: "q"
// gives datapairs: standard input: "q" is not an integer; the line is skipped.
std::string token_skipped_line(const integer_read& read, character_set characters) {
  return message_line("standard input",
                      describe_failed_read(read, characters) + "; the line is skipped");
}

// Keeps the form of message_line without building a std::string. `room` is the size of the whole
// buffer and must be at least 2; the length returned leaves out the terminating null.
std::size_t out_of_memory_line(char* line, std::size_t room) {
  line[0] = '\0';
  const char* const parts[] = {program_prefix, "memory: ", std::strerror(ENOMEM)};
  // The 2 held back are for the line end and the null. With a room of 128 the parts stop at 126
  // characters, so a long system text is cut short and the subtraction cannot go below zero.
  for (const char* part : parts)
    std::strncat(line, part, room - std::strlen(line) - 2);
  std::strcat(line, "\n");
  return std::strlen(line);
}

// The length of `text`, a cut token's first bytes, without a UTF-8 character
// of which it holds only the start: back over at most 3 continuation bytes to
// the byte that would begin it, which a cut token, longer than that, holds.
std::size_t whole_characters(const std::string& text) {
  // Up to 3 steps back in the loop and one more after it need at least 4 bytes, or `lead` would
  // wrap below zero.
  assert(text.size() > 3);
  const auto byte = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  std::size_t lead = text.size();
  while (text.size() - lead < 3 && is_utf8_continuation(byte(lead - 1)))
    --lead;
  --lead;
  // A text ending in E2 82 has its lead byte 2 from the end but needs 3 bytes, so both are
  // dropped. Ending in E2 82 AC, the character is complete and the full length is returned.
  return lead + utf8_sequence_length(byte(lead)) > text.size() ? lead : text.size();
}

std::string describe_failed_read(const integer_read& read, character_set characters) {
  // Only a cut token can end in the middle of a character. The test for `cut` also keeps short
  // whole tokens away from whole_characters, which requires more than 3 bytes.
  const std::size_t shown = read.cut && characters == character_set::utf8
                                ? whole_characters(read.text)
                                : read.text.size();
  // A cut token is marked outside its quotes, where no token's text can be.
  const std::string token = quote(read.text.substr(0, shown), characters) + (read.cut ? "..." : "");
  switch (read.status) {
    case read_status::not_an_integer:
      return token + " is not an integer";
    case read_status::out_of_range:
      // Zeros are counted in words, so a number that had 3 of them reads "(after 3 leading zeros)
      // is out of range".
      if (read.leading_zeros == 0) return token + " is out of range";
      return token + " (after " +
             counted(static_cast<std::int64_t>(read.leading_zeros), "leading zero") +
             ") is out of range";
    case read_status::end_of_input:
    case read_status::ok:  // not asked: a read that worked did not fail
      break;
  }
  return "end of file";
}

std::string describe_load(const load_report& report, character_set characters) {
  // The noun follows the announced count, not the number read: 0 read of 1 gives "read 0 of 1
  // value".
  const std::string read_of_count =
      "read " + std::to_string(report.values_read) + " of " + counted(report.count, "value");
  switch (report.status) {
    case load_status::complete:
      break;
    case load_status::count_unreadable: {
      // The mark is looked for first, since otherwise its bytes would be reported as a token that
      // is not an integer. An empty file has no mark and gives "read 0 values: no count: end of
      // file".
      const std::string mark = byte_order_mark_named(report.stop.text);
      return "read 0 values: no count: " +
             (mark.empty() ? describe_failed_read(report.stop, characters) : mark);
    }
    case load_status::count_negative:
      return read_of_count + ": the count is negative";
    case load_status::values_missing:
      return read_of_count + ": " + describe_failed_read(report.stop, characters);
    // The system's words stand alone here, without how many values had arrived.
    case load_status::read_failed:
      return error_text(report.error);
    case load_status::out_of_memory:
      return "out of memory after " +
             counted(static_cast<std::int64_t>(report.values_read), "value");
  }
  // Reached for a complete load, where the empty string tells the caller there is nothing to
  // report.
  return std::string();
}
