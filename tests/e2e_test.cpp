// Runs the built program in a directory of its own, with its own raw1.dat and
// a pipe for standard input, and compares what it writes byte for byte.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "io/utf8.h"
#include "tests/support/process.h"
#include "tests/support/program_under_test.h"
#include "tests/support/scratch_directory.h"

namespace {

struct transcript {
  const char* name;
  const char* data_file;  // nullptr: no raw1.dat at all
  std::string input;
  std::string out;
  std::string err;
  int exit_status;
};

void PrintTo(const transcript& t, std::ostream* os) {
  *os << t.name;
}

class Transcript : public testing::TestWithParam<transcript> {};

TEST_P(Transcript, MatchesByteForByte) {
  const transcript& t = GetParam();
  scratch_directory directory;
  if (t.data_file != nullptr) directory.write_file("raw1.dat", t.data_file);
  const process_result run = run_process(program_command(), directory.path(), t.input);
  EXPECT_EQ(run.out, as_written(t.out));
  EXPECT_EQ(run.err, as_written(t.err));
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_status, t.exit_status);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogue, Transcript,
    testing::Values(
        transcript{"example_run", "3 5 7 5", "1 7\n0 7\n3 0\n",
                   success + listings_3575 + prompt + exists + prompt + does_not_exist + prompt +
                       pause_text,
                   "", 0},
        transcript{"two_pairs_on_one_line", "3 5 7 5", "1 7 0 7\n3 0\n",
                   success + listings_3575 + prompt + exists + prompt + does_not_exist + prompt +
                       pause_text,
                   "", 0},
        transcript{"pair_split_over_lines", "3 5 7 5", "1\n7\n3 0\n",
                   success + listings_3575 + prompt + exists + prompt + pause_text, "", 0},
        transcript{"negative_index_ends", "3 5 7 5", "-1 5\n1 7\n",
                   success + listings_3575 + prompt + pause_text, "", 0},
        transcript{"huge_value_with_valid_index", "3 5 7 5", "0 2147483647\n3 0\n",
                   success + listings_3575 + prompt + does_not_exist + prompt + pause_text, "", 0},
        transcript{"empty_table_ends_on_any_pair", "0", "0 0\n",
                   success + "===============\n" + prompt + pause_text, "", 0},
        transcript{"end_of_input_at_once", "3 5 7 5", "",
                   success + listings_3575 + prompt + pause_text, "", 0},
        transcript{"end_of_input_after_half_a_pair", "3 5 7 5", "2 5\n1",
                   success + listings_3575 + prompt + exists + prompt + pause_text, "", 0},
        transcript{"a_line_that_is_not_a_pair_is_skipped", "3 5 7 5", "1 7\nq\n0 7\n3 0\n",
                   success + listings_3575 + prompt + exists + prompt + prompt + does_not_exist +
                       prompt + pause_text,
                   skipped_line("\"q\" is not an integer"), 0},
        transcript{"half_a_pair_is_dropped", "3 5 7 5", "1 x\n2 5\n-1 0\n",
                   success + listings_3575 + prompt + prompt + exists + prompt + pause_text,
                   skipped_line("\"x\" is not an integer"), 0},
        transcript{"value_out_of_range", "3 5 7 5", "1 2147483648\n",
                   success + listings_3575 + prompt + prompt + pause_text,
                   skipped_line("\"2147483648\" is out of range"), 0},
        transcript{"a_nul_and_a_digit", "3 5 7 5",
                   std::string("\0"
                               "5 1\n-1 0\n",
                               10),
                   success + listings_3575 + prompt + prompt + pause_text,
                   skipped_line("\"\\x00\\x35\" is not an integer"), 0},
        transcript{"out_of_range_after_zeros", "3 5 7 5",
                   "1 " + std::string(100, '0') + "2147483648\n",
                   success + listings_3575 + prompt + prompt + pause_text,
                   skipped_line("\"2147483648\" (after 100 leading zeros) is out of range"), 0},
        // Answers from an old Mac file: a carriage return ends a skipped line.
        transcript{"carriage_returns_end_lines", "3 5 7 5", "1 7\r1 x\r0 5\r-1 0\r",
                   success + listings_3575 + prompt + exists + prompt + prompt + exists + prompt +
                       pause_text,
                   skipped_line("\"x\" is not an integer"), 0},
        // A token longer than 32 bytes is cut before the character that its
        // 32nd byte begins, and the cut shows after the closing quote.
        // (Where the characters are no UTF-8, as in the ANSI code page that
        // Wine gives a program with no console, every byte is a character and
        // the 32nd is shown.)
        transcript{"a_long_token_is_cut_between_characters", "3 5 7 5",
                   std::string(31, 'a') + "\xc3\xa9xyz\n-1 0\n",
                   success + listings_3575 + prompt + prompt + pause_text,
                   skipped_line("\"" + std::string(31, 'a') +
                                (program_runs_under_a_runner() ? "\\xc3" : "") +
                                "\"... is not an integer"),
                   0},
        // A character that would reverse the rest of the message is escaped.
        transcript{"a_bidi_override_in_a_token", "3 5 7 5",
                   "\xe2\x80\xae"
                   "7 1\n-1 0\n",
                   success + listings_3575 + prompt + prompt + pause_text,
                   skipped_line("\"\\xe2\\x80\\xae\\x37\" is not an integer"), 0}),
    [](const testing::TestParamInfo<transcript>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    DataFile, Transcript,
    testing::Values(
        transcript{"missing_file", nullptr, "1 7\n", "Error in opening the file raw1.dat!\n",
                   "datapairs: raw1.dat: No such file or directory\n", 1},
        transcript{"only_zero", "0\n", "", success + "===============\n" + prompt + pause_text, "",
                   0},
        transcript{"negative_values", "3 -3 0 -2147483648", "",
                   success + "0(0):-3\n1(1):0\n2(2):-2147483648\n===============\n" +
                       "0(1):0\n1(0):-3\n2(2):-2147483648\n" + prompt + pause_text,
                   "", 0},
        transcript{"values_after_the_count_ignored", "1 9 8 7\n", "",
                   success + "0(0):9\n===============\n0(0):9\n" + prompt + pause_text, "", 0},
        transcript{"malformed_value", "4 1 x 3 4", "",
                   success + "0(0):1\n===============\n0(0):1\n" + prompt + pause_text,
                   "datapairs: raw1.dat: read 1 of 4 values: \"x\" is not an integer\n", 0},
        transcript{"too_few_values", "2 9", "1 9\n0 9\n",
                   success + "0(0):9\n===============\n0(0):9\n" + prompt + pause_text,
                   "datapairs: raw1.dat: read 1 of 2 values: end of file\n", 0},
        transcript{"huge_count", "2000000000 1 2 3", "",
                   success + "0(0):1\n1(1):2\n2(2):3\n===============\n" +
                       "0(2):3\n1(1):2\n2(0):1\n" + prompt + pause_text,
                   "datapairs: raw1.dat: read 3 of 2000000000 values: end of file\n", 0},
        transcript{"empty_file", "", "", success + "===============\n" + prompt + pause_text,
                   "datapairs: raw1.dat: read 0 values: no count: end of file\n", 0},
        transcript{"byte_order_mark",
                   "\xef\xbb\xbf"
                   "3 5 7 5",
                   "", success + "===============\n" + prompt + pause_text,
                   "datapairs: raw1.dat: read 0 values: no count: the file begins with a UTF-8 "
                   "byte order mark; save it as plain text\n",
                   0},
        transcript{"utf16_byte_order_mark",
                   "\xff\xfe"
                   "3\0 \0"
                   "5\0",
                   "", success + "===============\n" + prompt + pause_text,
                   "datapairs: raw1.dat: read 0 values: no count: the file begins with a UTF-16 "
                   "byte order mark; save it as plain text\n",
                   0},
        transcript{"utf16_big_endian_byte_order_mark",
                   "\xfe\xff\0"
                   "3",
                   "", success + "===============\n" + prompt + pause_text,
                   "datapairs: raw1.dat: read 0 values: no count: the file begins with a UTF-16 "
                   "byte order mark; save it as plain text\n",
                   0},
        transcript{"one_value_announced_none_given", "1\n", "",
                   success + "===============\n" + prompt + pause_text,
                   "datapairs: raw1.dat: read 0 of 1 value: end of file\n", 0},
        transcript{"negative_count", "-4 1 2", "",
                   success + "===============\n" + prompt + pause_text,
                   "datapairs: raw1.dat: read 0 of -4 values: the count is negative\n", 0}),
    [](const testing::TestParamInfo<transcript>& info) { return info.param.name; });

TEST(DataFile, DirectoryNamedLikeTheFileCannotBeOpened) {
  scratch_directory directory;
  ASSERT_EQ(mkdir((directory.path() + "/raw1.dat").c_str(), 0755), 0);
  const process_result run = run_process(program_command(), directory.path(), "");
  EXPECT_EQ(run.out, as_written("Error in opening the file raw1.dat!\n"));
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.err, as_written("datapairs: raw1.dat: Is a directory\n"));
}

// Arguments only ever print and end: raw1.dat is not even opened (there is
// none here, and no "Error in opening" appears).
struct arguments_run {
  const char* name;
  std::vector<std::string> arguments;
  std::string out_begins;
  std::string err;
  int exit_status;
};

void PrintTo(const arguments_run& a, std::ostream* os) {
  *os << a.name;
}

class Arguments : public testing::TestWithParam<arguments_run> {};

TEST_P(Arguments, PrintAndEndWithoutTouchingTheDataFile) {
  const arguments_run& a = GetParam();
  std::vector<std::string> command = program_command();
  command.insert(command.end(), a.arguments.begin(), a.arguments.end());
  scratch_directory directory;
  const process_result run = run_process(command, directory.path(), "1 7\n");
  EXPECT_EQ(run.out.substr(0, as_written(a.out_begins).size()), as_written(a.out_begins));
  if (a.out_begins.empty()) {
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(run.err, as_written(a.err));
  EXPECT_EQ(run.exit_status, a.exit_status);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, Arguments,
    testing::Values(
        arguments_run{"version", {"--version"}, "datapairs " DATAPAIRS_VERSION "\n", "", 0},
        arguments_run{"help", {"--help"}, "Usage: datapairs [--] [FILE]\n", "", 0},
        arguments_run{
            "unknown", {"--verbose"}, "", usage_line("\"--verbose\": argument not understood"), 2},
        arguments_run{"two_switches",
                      {"--help", "--version"},
                      "",
                      usage_line("--help and --version cannot be used together"),
                      2},
        arguments_run{"two_files",
                      {"a.dat", "b.dat"},
                      "",
                      usage_line("\"b.dat\": one data file at most"),
                      2}),
    [](const testing::TestParamInfo<arguments_run>& info) { return info.param.name; });

// A data file named on the command line is read in place of raw1.dat, and
// every line that names the data file names it as it was given.
struct named_file_run {
  const char* name;
  std::vector<std::string> arguments;
  const char* file;  // written where the arguments name it; nullptr: nothing there
  std::string out;
  std::string err;
  int exit_status;
  const char* locale = default_locale;  // LC_ALL
  const char* lookalike = nullptr;      // another file beside it, holding 1 42
  // Where the program's output is no UTF-8 (a Windows console in another code
  // page, as under Wine), what it writes in place of `out` and `err`, which
  // name the file escaped; empty where that is the same.
  std::string out_escaped = {};
  std::string err_escaped = {};
};

void PrintTo(const named_file_run& r, std::ostream* os) {
  *os << r.name;
}

class NamedDataFile : public testing::TestWithParam<named_file_run> {};

// Whether `text` is in UTF-8's form: each lead byte followed by as many
// continuation bytes as it announces (an overlong form passes; no name here
// holds one).
bool is_utf8(const std::string& text) {
  const auto byte = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = utf8_sequence_length(byte(at));
    if (length == 0 || at + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if (!is_utf8_continuation(byte(at + k))) return false;
    }
    at += length;
  }
  return true;
}

TEST_P(NamedDataFile, IsReadAndNamedAsGiven) {
  const named_file_run& r = GetParam();
  const std::string& named = r.arguments.back();
  if (program_runs_under_a_runner() && !is_utf8(named)) {
    GTEST_SKIP() << "a name that is no UTF-8 has no form in UTF-16, which Windows names are in";
  }
  if (program_runs_under_a_runner() && std::string(r.locale) != default_locale) {
    GTEST_SKIP() << "the locale is POSIX's; Wine reads the command line in it";
  }
  scratch_directory directory;
  directory.write_file("raw1.dat", "1 99\n");  // never read when a file is named
  ASSERT_EQ(mkdir((directory.path() + "/data").c_str(), 0755), 0);
  if (r.file != nullptr) directory.write_file(named, r.file);
  if (r.lookalike != nullptr) directory.write_file(r.lookalike, "1 42\n");
  std::vector<std::string> command = program_command();
  command.insert(command.end(), r.arguments.begin(), r.arguments.end());
  process_setup setup;
  setup.input = "1 7\n3 0\n";
  setup.environment = {std::string("LC_ALL=") + r.locale};
  const process_result run = run_process(command, directory.path(), setup);
  const bool has_controls = std::any_of(
      named.begin(), named.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  if (has_controls && program_runs_under_a_runner()) {
    // No Windows file has a control in its name: it cannot be opened, for
    // whatever reason the system gives, and both lines name it escaped.
    const std::string shown = r.err.substr(0, r.err.find("\": ") + 1).substr(11);
    EXPECT_EQ(run.out, as_written("Error in opening the file " + shown + "!\n"));
    EXPECT_EQ(run.err.rfind("datapairs: " + shown + ": ", 0), 0U) << run.err;
    EXPECT_EQ(run.exit_status, 1);
    return;
  }
  // Wine gives a program with no console the ANSI code page, no UTF-8.
  const bool escaped = program_runs_under_a_runner();
  EXPECT_EQ(run.out, as_written(escaped && !r.out_escaped.empty() ? r.out_escaped : r.out));
  EXPECT_EQ(run.err, as_written(escaped && !r.err_escaped.empty() ? r.err_escaped : r.err));
  EXPECT_EQ(run.exit_status, r.exit_status);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, NamedDataFile,
    testing::Values(
        named_file_run{"in_a_folder",
                       {"data/week1.dat"},
                       "3 5 7 5",
                       success + listings_3575 + prompt + exists + prompt + pause_text,
                       "",
                       0},
        named_file_run{"after_the_end_of_switches",
                       {"--", "-x"},
                       "3 5 7 5",
                       success + listings_3575 + prompt + exists + prompt + pause_text,
                       "",
                       0},
        named_file_run{"missing",
                       {"data/week2.dat"},
                       nullptr,
                       "Error in opening the file data/week2.dat!\n",
                       "datapairs: data/week2.dat: No such file or directory\n",
                       1},
        named_file_run{"malformed",
                       {"data/bad.dat"},
                       "4 1 x 3 4",
                       success + "0(0):1\n===============\n0(0):1\n" + prompt + pause_text,
                       "datapairs: data/bad.dat: read 1 of 4 values: \"x\" is not an integer\n",
                       0},
        named_file_run{"a_folder",
                       {"data"},
                       nullptr,
                       "Error in opening the file data!\n",
                       "datapairs: data: Is a directory\n",
                       1},
        // Printable names, UTF-8 letters among them, as they are;
        // a name that could drive the terminal, escaped, on both
        // streams, in one line per message.
        named_file_run{"utf8_letters",
                       {"data/caf\xc3\xa9 \xe2\x82\xac.dat"},
                       "4 1 x 3 4",
                       success + "0(0):1\n===============\n0(0):1\n" + prompt + pause_text,
                       "datapairs: data/caf\xc3\xa9 \xe2\x82\xac.dat: read 1 of 4 values: "
                       "\"x\" is not an integer\n",
                       0,
                       default_locale,
                       nullptr,
                       "",
                       "datapairs: \"data/caf\\xc3\\xa9 \\xe2\\x82\\xac.dat\": read 1 of 4 values: "
                       "\"x\" is not an integer\n"},
        named_file_run{"line_end",
                       {"--", "a\nb"},
                       nullptr,
                       "Error in opening the file \"a\\nb\"!\n",
                       "datapairs: \"a\\nb\": No such file or directory\n",
                       1},
        named_file_run{"title_sequence",
                       {"\x1b]0;x\a"},
                       nullptr,
                       "Error in opening the file \"\\x1b]0;x\\a\"!\n",
                       "datapairs: \"\\x1b]0;x\\a\": No such file or directory\n",
                       1},
        named_file_run{"clear_screen",
                       {"data/\x1b[2J"},
                       "4 1 x 3 4",
                       success + "0(0):1\n===============\n0(0):1\n" + prompt + pause_text,
                       "datapairs: \"data/\\x1b[2J\": read 1 of 4 values: \"x\" is not "
                       "an integer\n",
                       0},
        named_file_run{"latin1",
                       {"caf\xe9.dat"},
                       nullptr,
                       "Error in opening the file \"caf\\xe9.dat\"!\n",
                       "datapairs: \"caf\\xe9.dat\": No such file or directory\n",
                       1},
        // Where the locale's character set is not UTF-8, a terminal may take
        // any byte from 0x80 up for a control: each is escaped.
        named_file_run{"utf8_letters_in_the_c_locale",
                       {"data/caf\xc3\xa9.dat"},
                       "4 1 x 3 4",
                       success + "0(0):1\n===============\n0(0):1\n" + prompt + pause_text,
                       "datapairs: \"data/caf\\xc3\\xa9.dat\": read 1 of 4 values: \"x\" is "
                       "not an integer\n",
                       0,
                       "C"},
        // A character that would reverse the rest of the line.
        named_file_run{"a_bidi_override",
                       {"--", "\xe2\x80\xaexyz.dat"},
                       nullptr,
                       "Error in opening the file \"\\xe2\\x80\\xaexyz.dat\"!\n",
                       "datapairs: \"\\xe2\\x80\\xaexyz.dat\": No such file or directory\n",
                       1},
        // A name is the file of that name, never one whose name looks like it:
        // on Windows, where names are UTF-16, one that the ANSI code page
        // cannot spell, and one that it can.
        named_file_run{"a_letter_with_a_lookalike",
                       {"\xce\xa9mega.dat"},
                       nullptr,
                       "Error in opening the file \xce\xa9mega.dat!\n",
                       "datapairs: \xce\xa9mega.dat: No such file or directory\n",
                       1,
                       default_locale,
                       "Omega.dat",
                       "Error in opening the file \"\\xce\\xa9mega.dat\"!\n",
                       "datapairs: \"\\xce\\xa9mega.dat\": No such file or directory\n"},
        named_file_run{
            "letters_of_no_code_page",
            {"\xe3\x83\x87\xe3\x83\xbc\xe3\x82\xbf.dat"},
            "4 1 x 3 4",
            success + "0(0):1\n===============\n0(0):1\n" + prompt + pause_text,
            "datapairs: \xe3\x83\x87\xe3\x83\xbc\xe3\x82\xbf.dat: read 1 of 4 values: "
            "\"x\" is not an integer\n",
            0,
            default_locale,
            nullptr,
            "",
            "datapairs: \"\\xe3\\x83\\x87\\xe3\\x83\\xbc\\xe3\\x82\\xbf.dat\": read 1 of "
            "4 values: \"x\" is not an integer\n"},
        named_file_run{"a_letter_of_the_code_page",
                       {"caf\xc3\xa9.dat"},
                       "4 1 x 3 4",
                       success + "0(0):1\n===============\n0(0):1\n" + prompt + pause_text,
                       "datapairs: caf\xc3\xa9.dat: read 1 of 4 values: \"x\" is not an integer\n",
                       0,
                       default_locale,
                       "cafe.dat",
                       "",
                       "datapairs: \"caf\\xc3\\xa9.dat\": read 1 of 4 values: \"x\" is not an "
                       "integer\n"},
        // Where a name begins and ends must show.
        named_file_run{"empty",
                       {""},
                       nullptr,
                       "Error in opening the file \"\"!\n",
                       "datapairs: \"\": No such file or directory\n",
                       1},
        named_file_run{"blanks",
                       {"  "},
                       nullptr,
                       "Error in opening the file \"  \"!\n",
                       "datapairs: \"  \": No such file or directory\n",
                       1}),
    [](const testing::TestParamInfo<named_file_run>& info) { return info.param.name; });

// Where standard output and standard error reach one file or pipe, the
// prompt still stands at the end of its line there when a message about a
// typo comes: the message starts a line of its own.
TEST(OneDestination, AMessageStartsALineOfItsOwn) {
  if (program_runs_under_a_runner()) GTEST_SKIP() << "the shell's redirections are POSIX's";
  scratch_directory directory;
  directory.write_file("raw1.dat", "3 5 7 5\n");
  directory.write_file("answers", "q\n-1 0\n");
  const std::string expected = success + listings_3575 + prompt + "\n" +
                               skipped_line("\"q\" is not an integer") + prompt + pause_text;
  for (const char* redirection : {" <answers >log 2>&1; cat log", " <answers 2>&1 | cat"}) {
    const process_result run = run_process(
        {"/bin/sh", "-c", program_command().front() + redirection}, directory.path(), "");
    EXPECT_EQ(run.out, expected) << redirection;
  }
}

}  // namespace
