#ifndef DATAPAIRS_DRIVER_MESSAGES_H_
#define DATAPAIRS_DRIVER_MESSAGES_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "driver/quoting.h"
#include "io/byte_io.h"
#include "table/data_file.h"
#include "table/integer_syntax.h"

// Everything the program says to a person, as whole sentences: the one place
// to change a sentence. (The listings' lines are a format, list_pairs's; the
// pause's sentence belongs to the platform's pause.) Text from outside in a
// sentence is quoted (quoting.h); a data file's name comes in as shown_name()
// gives it.

// --- Standard output ---

// Said once the data file is open.
inline constexpr std::string_view success_line = "Success\n";

// Between the listing in the order read and the listing by value.
inline constexpr std::string_view separator_line = "===============\n";

// Each question of the dialogue: a line end, then the text, which the answer
// follows on its line.
inline constexpr std::string_view question_prompt = "\nPlease input data pair: (ex. 17 8 or 60 5)";

// The answer to a question: whether the data file held the pair.
std::string_view answer_line(bool pair_held);

// Said on standard output when the data file cannot be opened.
std::string open_failed_line(const std::string& shown_file_name);

// What --help prints, in the form GNU tools give it (help2man reads it): the
// usage, what the program does, the options (the platform's own help switch
// among them), the exit statuses.
std::string help_text();

// What --version prints, in the form GNU tools give it: "datapairs VERSION",
// the copyright, the licence and the warranty there is not.
extern const std::string_view version_text;

// --- Standard error ---
// Every line is "datapairs: WHAT: REASON" and a line end, or for a command
// line not understood "datapairs: REASON (datapairs --help shows the usage)".

// "datapairs: WHAT: REASON" and a line end.
std::string message_line(const std::string& what, const std::string& reason);

// A failure of a standard stream, named with the system's reason.
std::string input_failed_line(io_error error);
std::string output_failed_line(io_error error);

// A command line not understood: an argument that is no switch the program
// knows, a second data file, or --help with --version. `argument` comes as
// given and is quoted here.
std::string unknown_argument_line(const std::string& argument, character_set characters);
std::string second_file_line(const std::string& argument, character_set characters);
std::string help_with_version_line();

// A token of the dialogue that is not a pair's number: "datapairs: standard
// input: REASON; the line is skipped", REASON as describe_failed_read says it.
std::string token_skipped_line(const integer_read& read, character_set characters);

// Memory ran out: "datapairs: memory: REASON" and a line end, put in `line`
// (of `room` bytes, NUL-terminated, cut to fit) without taking any memory, so
// that it can be said when there is none. Returns its length.
std::size_t out_of_memory_line(char* line, std::size_t room);

// Says why a read failed: "\"x\" is not an integer", "\"2147483648\" is out of
// range", or "end of file" at the end of the input (a read that worked is not
// to be described). A token that was cut shows "..." after its closing quote;
// where the characters are UTF-8, the cut splits none, and a character that
// the token's first bytes hold only the start of goes with the cut.
std::string describe_failed_read(const integer_read& read, character_set characters);

// Why a load did not give what the file announced, e.g. "read 1 of 4 values:
// \"x\" is not an integer", "out of memory after 3 values", or the system's words
// for a read that failed. Empty for a complete load.
std::string describe_load(const load_report& report, character_set characters);

#endif  // DATAPAIRS_DRIVER_MESSAGES_H_
