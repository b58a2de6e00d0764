// Runs the built program in a directory of its own, with its own raw1.dat and
// a pipe for standard input, and compares what it writes byte for byte.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "io/utf8.h"
#include "tests/support/process.h"
#include "tests/support/program_texts.h"
#include "tests/support/program_under_test.h"
#include "tests/support/scratch_directory.h"

namespace {

// What --version prints.
const std::string version_text =
    "datapairs " DATAPAIRS_VERSION
    "\n"
    "Copyright 2026 The datapairs developers.\n"
    "License MIT: the MIT License <https://opensource.org/licenses/MIT>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// What --help prints; on Windows the usage names /? too.
std::string help_text() {
  return std::string(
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
             "  --help     show this text and end\n") +
         (program_runs_under_a_runner() ? "  /?         the same as --help\n" : "") +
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
}

// One run of the program in a directory of its own: what it finds there, its
// arguments, its standard input (a pipe) and locale; what it must write on
// standard output and standard error, byte for byte, and its status. Written
// as run("name").given(...).writes(...), each part said by name.
struct program_run {
  std::string name;
  std::vector<std::string> arguments;
  // The files in the directory; raw1.dat holds 3 5 7 5 unless a case says.
  std::vector<std::pair<std::string, std::string>> files = {{"raw1.dat", "3 5 7 5"}};
  std::string input;
  std::string out;
  std::string err;
  int exit_status = 0;
  const char* locale = default_locale;
  // Where the program's output is no UTF-8 (a Windows console in another code
  // page, as under Wine), what it writes in place of `out` and `err`, which
  // name the file escaped; empty where that is the same.
  std::string out_escaped;
  std::string err_escaped;

  program_run& with_arguments(std::vector<std::string> words) {
    arguments = std::move(words);
    return *this;
  }
  // raw1.dat holds `content`; or, with no content, there is no raw1.dat.
  program_run& data_file(const char* content) {
    files.clear();
    if (content != nullptr) files.emplace_back("raw1.dat", content);
    return *this;
  }
  // The last argument names a data file, which holds `content` (or is not
  // there); raw1.dat, never read then, holds 1 99.
  program_run& named(const std::string& file, const char* content) {
    arguments.push_back(file);
    files = {{"raw1.dat", "1 99\n"}};
    if (content != nullptr) files.emplace_back(file, content);
    return *this;
  }
  program_run& beside(const std::string& file) {
    files.emplace_back(file, "1 42\n");
    return *this;
  }
  program_run& given(std::string answers) {
    input = std::move(answers);
    return *this;
  }
  program_run& in_locale(const char* name) {
    locale = name;
    return *this;
  }
  program_run& writes(std::string standard_output, std::string standard_error = "",
                      int status = 0) {
    out = std::move(standard_output);
    err = std::move(standard_error);
    exit_status = status;
    return *this;
  }
  program_run& fails(std::string standard_output, std::string standard_error) {
    return writes(std::move(standard_output), std::move(standard_error), 1);
  }
  program_run& escaped_as(std::string standard_output, std::string standard_error) {
    out_escaped = std::move(standard_output);
    err_escaped = std::move(standard_error);
    return *this;
  }
};

program_run run(const char* name) {
  program_run made;
  made.name = name;
  return made;
}

void PrintTo(const program_run& r, std::ostream* os) {
  *os << r.name;
}

// Whether `text` is in UTF-8's form: each lead byte followed by as many
// continuation bytes as it announces (an overlong form passes; no name here
// holds one).
bool is_utf8(const std::string& text) {
  // Where char is signed, a byte such as 0xc3 would be negative and compare wrongly; as unsigned
  // char it is 195.
  const auto byte = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = utf8_sequence_length(byte(at));
    // A length of 0 marks a byte that cannot begin a character. The second test catches a sequence
    // cut off by the end of the text and keeps the loop below from reading past it.
    if (length == 0 || at + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      // In "caf\xe9.dat", 0xe9 announces three bytes, but a full stop follows, which is no
      // continuation byte: the name is not UTF-8.
      if (!is_utf8_continuation(byte(at + k))) return false;
    }
    at += length;
  }
  // Reached at once by the empty text, so the case with an empty name is not skipped as
  // ill-formed.
  return true;
}

class ProgramRun : public testing::TestWithParam<program_run> {};

TEST_P(ProgramRun, WritesAndEndsAsExpected) {
  const program_run& r = GetParam();
  const std::string named = r.arguments.empty() ? "" : r.arguments.back();
  if (program_runs_under_a_runner() && !is_utf8(named)) {
    GTEST_SKIP() << "a name that is no UTF-8 has no form in UTF-16, which Windows names are in";
  }
  if (program_runs_under_a_runner() && std::string(r.locale) != default_locale) {
    GTEST_SKIP() << "the locale is POSIX's; Wine reads the command line in it";
  }
  scratch_directory directory;
  ASSERT_EQ(mkdir((directory.path() + "/data").c_str(), 0755), 0);
  for (const auto& [file, content] : r.files)
    directory.write_file(file, content);
  std::vector<std::string> command = program_command();
  command.insert(command.end(), r.arguments.begin(), r.arguments.end());
  process_setup setup;
  setup.input = r.input;
  setup.environment = {std::string("LC_ALL=") + r.locale};
  const process_result result = run_process(command, directory.path(), setup);
  EXPECT_EQ(result.signal, 0);
  const bool has_controls = std::any_of(
      named.begin(), named.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  if (has_controls && program_runs_under_a_runner()) {
    // No Windows file has a control in its name: it cannot be opened, for
    // whatever reason the system gives, and both lines name it escaped.
    const std::string shown = r.err.substr(0, r.err.find("\": ") + 1).substr(11);
    EXPECT_EQ(result.out, as_written(open_failed(shown)));
    EXPECT_EQ(result.err.rfind("datapairs: " + shown + ": ", 0), 0U) << result.err;
    EXPECT_EQ(result.exit_status, 1);
    return;
  }
  // Wine gives a program with no console the ANSI code page, no UTF-8.
  const bool escaped = program_runs_under_a_runner();
  const std::string out = as_written(escaped && !r.out_escaped.empty() ? r.out_escaped : r.out);
  EXPECT_EQ(result.out, out);
  EXPECT_EQ(result.err, as_written(escaped && !r.err_escaped.empty() ? r.err_escaped : r.err));
  EXPECT_EQ(result.exit_status, r.exit_status);
}

std::string case_name(const testing::TestParamInfo<program_run>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Dialogue, ProgramRun,
    testing::Values(
        run("example_run")
            .given("1 7\n0 7\n3 0\n")
            .writes(success + listings_3575 + prompt + exists + prompt + does_not_exist + prompt +
                    pause_text),
        run("two_pairs_on_one_line")
            .given("1 7 0 7\n3 0\n")
            .writes(success + listings_3575 + prompt + exists + prompt + does_not_exist + prompt +
                    pause_text),
        run("pair_split_over_lines")
            .given("1\n7\n3 0\n")
            .writes(success + listings_3575 + prompt + exists + prompt + pause_text),
        run("negative_index_ends")
            .given("-1 5\n1 7\n")
            .writes(success + listings_3575 + prompt + pause_text),
        run("huge_value_with_valid_index")
            .given("0 2147483647\n3 0\n")
            .writes(success + listings_3575 + prompt + does_not_exist + prompt + pause_text),
        run("empty_table_ends_on_any_pair")
            .data_file("0")
            .given("0 0\n")
            .writes(success + "===============\n" + prompt + pause_text),
        run("end_of_input_at_once").writes(success + listings_3575 + prompt + pause_text),
        run("end_of_input_after_half_a_pair")
            .given("2 5\n1")
            .writes(success + listings_3575 + prompt + exists + prompt + pause_text),
        run("a_line_that_is_not_a_pair_is_skipped")
            .given("1 7\nq\n0 7\n3 0\n")
            .writes(success + listings_3575 + prompt + exists + prompt + prompt + does_not_exist +
                        prompt + pause_text,
                    skipped_line(not_an_integer("\"q\""))),
        run("half_a_pair_is_dropped")
            .given("1 x\n2 5\n-1 0\n")
            .writes(success + listings_3575 + prompt + prompt + exists + prompt + pause_text,
                    skipped_line(not_an_integer("\"x\""))),
        run("value_out_of_range")
            .given("1 2147483648\n")
            .writes(success + listings_3575 + prompt + prompt + pause_text,
                    skipped_line(out_of_range("\"2147483648\""))),
        run("a_nul_and_a_digit")
            .given(std::string("\0"
                               "5 1\n-1 0\n",
                               10))
            .writes(success + listings_3575 + prompt + prompt + pause_text,
                    skipped_line(not_an_integer("\"\\x00\\x35\""))),
        run("out_of_range_after_zeros")
            .given("1 " + std::string(100, '0') + "2147483648\n")
            .writes(success + listings_3575 + prompt + prompt + pause_text,
                    skipped_line(out_of_range("\"2147483648\" (after 100 leading zeros)"))),
        // Answers from an old Mac file: a carriage return ends a skipped line.
        run("carriage_returns_end_lines")
            .given("1 7\r1 x\r0 5\r-1 0\r")
            .writes(success + listings_3575 + prompt + exists + prompt + prompt + exists + prompt +
                        pause_text,
                    skipped_line(not_an_integer("\"x\""))),
        // A token longer than 32 bytes is cut before the character that its
        // 32nd byte begins, and the cut shows after the closing quote.
        // (Where the characters are no UTF-8, as in the ANSI code page that
        // Wine gives a program with no console, every byte is a character and
        // the 32nd is shown.)
        run("a_long_token_is_cut_between_characters")
            .given(std::string(31, 'a') + "\xc3\xa9xyz\n-1 0\n")
            .writes(success + listings_3575 + prompt + prompt + pause_text,
                    skipped_line(not_an_integer("\"" + std::string(31, 'a') +
                                                (program_runs_under_a_runner() ? "\\xc3" : "") +
                                                "\"..."))),
        // A character that would reverse the rest of the message is escaped.
        run("a_bidi_override_in_a_token")
            .given("\xe2\x80\xae"
                   "7 1\n-1 0\n")
            .writes(success + listings_3575 + prompt + prompt + pause_text,
                    skipped_line(not_an_integer("\"\\xe2\\x80\\xae\\x37\"")))),
    case_name);

INSTANTIATE_TEST_SUITE_P(
    DataFile, ProgramRun,
    testing::Values(
        run("missing_file")
            .data_file(nullptr)
            .given("1 7\n")
            .fails(open_failed("raw1.dat"), "datapairs: raw1.dat: No such file or directory\n"),
        run("only_zero")
            .data_file("0\n")
            .writes(success + "===============\n" + prompt + pause_text),
        run("negative_values")
            .data_file("3 -3 0 -2147483648")
            .writes(success + "0(0):-3\n1(1):0\n2(2):-2147483648\n===============\n" +
                    "0(1):0\n1(0):-3\n2(2):-2147483648\n" + prompt + pause_text),
        run("values_after_the_count_ignored")
            .data_file("1 9 8 7\n")
            .writes(success + "0(0):9\n===============\n0(0):9\n" + prompt + pause_text),
        run("malformed_value")
            .data_file("4 1 x 3 4")
            .writes(success + "0(0):1\n===============\n0(0):1\n" + prompt + pause_text,
                    x_stops_the_load("raw1.dat")),
        run("too_few_values")
            .data_file("2 9")
            .given("1 9\n0 9\n")
            .writes(success + "0(0):9\n===============\n0(0):9\n" + prompt + pause_text,
                    load_line("raw1.dat", "read 1 of 2 values: " + end_of_file)),
        run("huge_count")
            .data_file("2000000000 1 2 3")
            .writes(success + "0(0):1\n1(1):2\n2(2):3\n===============\n" +
                        "0(2):3\n1(1):2\n2(0):1\n" + prompt + pause_text,
                    load_line("raw1.dat", "read 3 of 2000000000 values: " + end_of_file)),
        run("empty_file")
            .data_file("")
            .writes(success + "===============\n" + prompt + pause_text,
                    load_line("raw1.dat", no_count + end_of_file)),
        run("byte_order_mark")
            .data_file("\xef\xbb\xbf"
                       "3 5 7 5")
            .writes(success + "===============\n" + prompt + pause_text,
                    load_line("raw1.dat", no_count + byte_order_mark("UTF-8"))),
        run("utf16_byte_order_mark")
            .data_file("\xff\xfe"
                       "3\0 \0"
                       "5\0")
            .writes(success + "===============\n" + prompt + pause_text,
                    load_line("raw1.dat", no_count + byte_order_mark("UTF-16"))),
        run("utf16_big_endian_byte_order_mark")
            .data_file("\xfe\xff\0"
                       "3")
            .writes(success + "===============\n" + prompt + pause_text,
                    load_line("raw1.dat", no_count + byte_order_mark("UTF-16"))),
        run("one_value_announced_none_given")
            .data_file("1\n")
            .writes(success + "===============\n" + prompt + pause_text,
                    load_line("raw1.dat", "read 0 of 1 value: " + end_of_file)),
        run("negative_count")
            .data_file("-4 1 2")
            .writes(success + "===============\n" + prompt + pause_text,
                    load_line("raw1.dat", "read 0 of -4 values: " + count_negative))),
    case_name);

TEST(DataFile, DirectoryNamedLikeTheFileCannotBeOpened) {
  scratch_directory directory;
  ASSERT_EQ(mkdir((directory.path() + "/raw1.dat").c_str(), 0755), 0);
  const process_result result = run_process(program_command(), directory.path(), "");
  EXPECT_EQ(result.out, as_written(open_failed("raw1.dat")));
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.err, as_written("datapairs: raw1.dat: Is a directory\n"));
}

// Arguments only ever print and end: raw1.dat is not even opened (there is
// none here, and no "Error in opening" appears).
INSTANTIATE_TEST_SUITE_P(
    Arguments, ProgramRun,
    testing::Values(run("version")
                        .with_arguments({"--version"})
                        .given("1 7\n")
                        .data_file(nullptr)
                        .writes(version_text),
                    run("help")
                        .with_arguments({"--help"})
                        .given("1 7\n")
                        .data_file(nullptr)
                        .writes(help_text()),
                    run("unknown")
                        .with_arguments({"--verbose"})
                        .given("1 7\n")
                        .data_file(nullptr)
                        .writes("", usage_line(not_understood("\"--verbose\"")), 2),
                    run("two_switches")
                        .with_arguments({"--help", "--version"})
                        .given("1 7\n")
                        .data_file(nullptr)
                        .writes("", usage_line(help_with_version), 2),
                    run("two_files")
                        .with_arguments({"a.dat", "b.dat"})
                        .given("1 7\n")
                        .data_file(nullptr)
                        .writes("", usage_line(one_file_at_most("\"b.dat\"")), 2)),
    case_name);

// A data file named on the command line is read in place of raw1.dat, and
// every line that names the data file names it as it was given.
INSTANTIATE_TEST_SUITE_P(
    NamedDataFile, ProgramRun,
    testing::Values(
        run("in_a_folder")
            .named("data/week1.dat", "3 5 7 5")
            .given("1 7\n3 0\n")
            .writes(success + listings_3575 + prompt + exists + prompt + pause_text),
        run("after_the_end_of_switches")
            .with_arguments({"--"})
            .named("-x", "3 5 7 5")
            .given("1 7\n3 0\n")
            .writes(success + listings_3575 + prompt + exists + prompt + pause_text),
        run("missing")
            .named("data/week2.dat", nullptr)
            .given("1 7\n3 0\n")
            .fails(open_failed("data/week2.dat"),
                   "datapairs: data/week2.dat: No such file or directory\n"),
        run("malformed")
            .named("data/bad.dat", "4 1 x 3 4")
            .given("1 7\n3 0\n")
            .writes(success + "0(0):1\n===============\n0(0):1\n" + prompt + pause_text,
                    x_stops_the_load("data/bad.dat")),
        run("a_folder")
            .named("data", nullptr)
            .given("1 7\n3 0\n")
            .fails(open_failed("data"), "datapairs: data: Is a directory\n"),
        // Printable names, UTF-8 letters among them, as they are;
        // a name that could drive the terminal, escaped, on both
        // streams, in one line per message.
        run("utf8_letters")
            .named("data/caf\xc3\xa9 \xe2\x82\xac.dat", "4 1 x 3 4")
            .given("1 7\n3 0\n")
            .writes(success + "0(0):1\n===============\n0(0):1\n" + prompt + pause_text,
                    x_stops_the_load("data/caf\xc3\xa9 \xe2\x82\xac.dat"))
            .escaped_as("", x_stops_the_load("\"data/caf\\xc3\\xa9 \\xe2\\x82\\xac.dat\"")),
        run("line_end")
            .with_arguments({"--"})
            .named("a\nb", nullptr)
            .given("1 7\n3 0\n")
            .fails(open_failed("\"a\\nb\""), "datapairs: \"a\\nb\": No such file or directory\n"),
        run("title_sequence")
            .named("\x1b]0;x\a", nullptr)
            .given("1 7\n3 0\n")
            .fails(open_failed("\"\\x1b]0;x\\a\""),
                   "datapairs: \"\\x1b]0;x\\a\": No such file or directory\n"),
        run("clear_screen")
            .named("data/\x1b[2J", "4 1 x 3 4")
            .given("1 7\n3 0\n")
            .writes(success + "0(0):1\n===============\n0(0):1\n" + prompt + pause_text,
                    x_stops_the_load("\"data/\\x1b[2J\"")),
        run("latin1")
            .named("caf\xe9.dat", nullptr)
            .given("1 7\n3 0\n")
            .fails(open_failed("\"caf\\xe9.dat\""),
                   "datapairs: \"caf\\xe9.dat\": No such file or directory\n"),
        // Where the locale's character set is not UTF-8, a terminal may take
        // any byte from 0x80 up for a control: each is escaped.
        run("utf8_letters_in_the_c_locale")
            .named("data/caf\xc3\xa9.dat", "4 1 x 3 4")
            .in_locale("C")
            .given("1 7\n3 0\n")
            .writes(success + "0(0):1\n===============\n0(0):1\n" + prompt + pause_text,
                    x_stops_the_load("\"data/caf\\xc3\\xa9.dat\"")),
        // A character that would reverse the rest of the line.
        run("a_bidi_override")
            .with_arguments({"--"})
            .named("\xe2\x80\xaexyz.dat", nullptr)
            .given("1 7\n3 0\n")
            .fails(open_failed("\"\\xe2\\x80\\xaexyz.dat\""),
                   "datapairs: \"\\xe2\\x80\\xaexyz.dat\": No such file or directory\n"),
        // A name is the file of that name, never one whose name looks like it:
        // on Windows, where names are UTF-16, one that the ANSI code page
        // cannot spell, and one that it can.
        run("a_letter_with_a_lookalike")
            .named("\xce\xa9mega.dat", nullptr)
            .beside("Omega.dat")
            .given("1 7\n3 0\n")
            .fails(open_failed("\xce\xa9mega.dat"),
                   "datapairs: \xce\xa9mega.dat: No such file or directory\n")
            .escaped_as(open_failed("\"\\xce\\xa9mega.dat\""),
                        "datapairs: \"\\xce\\xa9mega.dat\": No such file or directory\n"),
        run("letters_of_no_code_page")
            .named("\xe3\x83\x87\xe3\x83\xbc\xe3\x82\xbf.dat", "4 1 x 3 4")
            .given("1 7\n3 0\n")
            .writes(success + "0(0):1\n===============\n0(0):1\n" + prompt + pause_text,
                    x_stops_the_load("\xe3\x83\x87\xe3\x83\xbc\xe3\x82\xbf.dat"))
            .escaped_as("",
                        x_stops_the_load("\"\\xe3\\x83\\x87\\xe3\\x83\\xbc\\xe3\\x82\\xbf.dat\"")),
        run("a_letter_of_the_code_page")
            .named("caf\xc3\xa9.dat", "4 1 x 3 4")
            .beside("cafe.dat")
            .given("1 7\n3 0\n")
            .writes(success + "0(0):1\n===============\n0(0):1\n" + prompt + pause_text,
                    x_stops_the_load("caf\xc3\xa9.dat"))
            .escaped_as("", x_stops_the_load("\"caf\\xc3\\xa9.dat\"")),
        // Where a name begins and ends must show.
        run("empty")
            .named("", nullptr)
            .given("1 7\n3 0\n")
            .fails(open_failed("\"\""), "datapairs: \"\": No such file or directory\n"),
        run("blanks")
            .named("  ", nullptr)
            .given("1 7\n3 0\n")
            .fails(open_failed("\"  \""), "datapairs: \"  \": No such file or directory\n")),
    case_name);

// Where standard output and standard error reach one file or pipe, the
// prompt still stands at the end of its line there when a message about a
// typo comes: the message starts a line of its own.
TEST(OneDestination, AMessageStartsALineOfItsOwn) {
  if (program_runs_under_a_runner()) GTEST_SKIP() << "the shell's redirections are POSIX's";
  scratch_directory directory;
  directory.write_file("raw1.dat", "3 5 7 5\n");
  directory.write_file("answers", "q\n-1 0\n");
  const std::string expected = success + listings_3575 + prompt + "\n" +
                               skipped_line(not_an_integer("\"q\"")) + prompt + pause_text;
  for (const char* redirection : {" <answers >log 2>&1; cat log", " <answers 2>&1 | cat"}) {
    const process_result result = run_process(
        {"/bin/sh", "-c", program_command().front() + redirection}, directory.path(), "");
    EXPECT_EQ(result.out, expected) << redirection;
  }
}

}  // namespace
