// Runs the built program where something fails around it: output that cannot
// be written, input that cannot be read, closed standard streams, a data file
// that fails or trickles in, too little memory. Every failure is said in one
// line on standard error and ends the run with status 1; nothing that failed
// passes for success. A warning that cannot be said costs nothing more.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/program_texts.h"
#include "tests/support/program_under_test.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/value_shapes.h"

namespace {

// The descriptors, signals, files and limits of some tests reach the program
// only where nothing (Wine) stands in between.
#define SKIP_UNDER_A_RUNNER()                                                         \
  if (program_runs_under_a_runner()) {                                                \
    GTEST_SKIP() << "what this test sets up does not reach a program under a runner"; \
  }

class Failures : public testing::Test {
 protected:
  void SetUp() override { directory_.write_file("raw1.dat", "3 5 7 5\n"); }

  process_result run(const process_setup& setup) const {
    return run_process(program_command(), directory_.path(), setup);
  }

  scratch_directory directory_;
};

process_setup with_input(const std::string& input) {
  process_setup setup;
  setup.input = input;
  return setup;
}

// A write that fails ends the run at once with one line that says why, and
// status 1: on a full disk, a closed standard output, a broken pipe with
// SIGPIPE ignored; whether the run's output or what a switch prints.
struct failed_write_case {
  const char* name;
  const char* argument;  // or null
  void (*set_up)(process_setup& setup);
  const char* reason;
  bool wine_gives_its_own;  // reason (EINVAL, for a broken pipe)
};

void PrintTo(const failed_write_case& c, std::ostream* os) {
  *os << c.name;
}

class FailedWrite : public testing::TestWithParam<failed_write_case> {};

TEST_P(FailedWrite, EndsTheRunWithOneLine) {
  const failed_write_case& c = GetParam();
  scratch_directory directory;
  directory.write_file("raw1.dat", "3 5 7 5\n");
  std::vector<std::string> command = program_command();
  if (c.argument != nullptr) command.emplace_back(c.argument);
  process_setup setup;
  setup.input = "1 7\n3 0\n";
  c.set_up(setup);
  const process_result result = run_process(command, directory.path(), setup);
  EXPECT_EQ(result.exit_status, 1);
  const std::string said = "datapairs: standard output: ";
  if (c.wine_gives_its_own && program_runs_under_a_runner()) {
    EXPECT_EQ(result.err.rfind(said, 0), 0U) << result.err;
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;  // one line
  } else {
    EXPECT_EQ(result.err, as_written(said + c.reason + "\n"));
  }
}

void to_a_full_disk(process_setup& setup) {
  setup.stdout_path = "/dev/full";
}

INSTANTIATE_TEST_SUITE_P(
    Output, FailedWrite,
    testing::Values(failed_write_case{"a_full_disk", nullptr, to_a_full_disk,
                                      "No space left on device", false},
                    failed_write_case{"help_to_a_full_disk", "--help", to_a_full_disk,
                                      "No space left on device", false},
                    failed_write_case{"version_to_a_full_disk", "--version", to_a_full_disk,
                                      "No space left on device", false},
                    failed_write_case{"a_closed_standard_output", nullptr,
                                      [](process_setup& setup) { setup.close_stdout = true; },
                                      "Bad file descriptor", false},
                    failed_write_case{"a_broken_pipe_with_sigpipe_ignored", nullptr,
                                      [](process_setup& setup) {
                                        setup.stdout_pipe_broken = true;
                                        setup.ignore_sigpipe = true;
                                      },
                                      "Broken pipe", true}),
    [](const testing::TestParamInfo<failed_write_case>& info) { return info.param.name; });

TEST_F(Failures, ABrokenPipeEndsTheRunBySigpipe) {
  SKIP_UNDER_A_RUNNER();
  process_setup setup = with_input("1 7\n3 0\n");
  setup.stdout_pipe_broken = true;
  const process_result killed = run(setup);
  EXPECT_EQ(killed.signal, SIGPIPE);
  EXPECT_EQ(killed.err, "");
}

// Another program that shares the pipes has put them in non-blocking mode:
// the input arrives once the program has found none, the output is read
// slowly, and nothing is lost; nor
// does the program spin while it waits: traced (its reads and its waits, at
// full speed otherwise), each read that finds standard input not ready is
// followed by one wait for it, and no wait, for input or output, ends before
// its pipe is ready.
TEST_F(Failures, NonBlockingPipesAreWaitedOn) {
  SKIP_UNDER_A_RUNNER();
  directory_.write_file("raw1.dat", data_file_of(shape_named("random")->make(20000)));
  process_setup setup = with_input("1 7919\n0 1\n-1 0\n");
  const process_result blocking = run(setup);
  ASSERT_EQ(blocking.exit_status, 0);
  ASSERT_GT(blocking.out.size(), std::size_t{400000}) << "more than the pipe holds";

  setup.nonblocking_pipes = true;
  setup.output_pause_ms = 1;
  const std::string trace = directory_.path() + "/trace";
  const auto input_not_ready = [](const std::string& call) {
    return call.find(" read(0,") != std::string::npos && call.find(" EAGAIN ") != std::string::npos;
  };
  // The input comes once the program has found it not there.
  setup.input_due = [&trace, input_not_ready] {
    std::ifstream calls(trace);
    for (std::string call; std::getline(calls, call);) {
      if (input_not_ready(call)) return true;
    }
    return false;
  };
  std::vector<std::string> traced = {
      "strace", "-f", "--seccomp-bpf", "-qq", "-e", "trace=read,poll", "-o", trace};
  for (const std::string& word : program_command())
    traced.push_back(word);
  // LeakSanitizer cannot look for leaks in a process that is traced.
  if (program_has_a_sanitizer) setup.environment.push_back("ASAN_OPTIONS=detect_leaks=0");
  const process_result result = run_process(traced, directory_.path(), setup);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_TRUE(result.out == blocking.out) << "the output differs from the blocking run's";
  std::size_t reads_not_ready = 0;
  std::size_t input_waits = 0;
  std::size_t output_waits = 0;
  std::size_t waits_ended_early = 0;
  std::ifstream calls(trace);
  for (std::string call; std::getline(calls, call);) {
    if (input_not_ready(call)) ++reads_not_ready;
    if (call.find(" poll([{fd=0,") != std::string::npos) ++input_waits;
    if (call.find(" poll([{fd=1,") != std::string::npos) ++output_waits;
    if (call.find("(Timeout)") != std::string::npos) ++waits_ended_early;
  }
  EXPECT_GT(reads_not_ready, 0U) << "standard input was never found not ready";
  EXPECT_EQ(input_waits, reads_not_ready);
  EXPECT_GT(output_waits, 0U) << "standard output was never waited on";
  EXPECT_EQ(waits_ended_early, 0U);
}

// A wait for a pipe that is not ready which itself fails ends the run, said
// as the failure of the stream it waited for, instead of waiting again.
TEST_F(Failures, AWaitThatFailsEndsTheRun) {
  SKIP_UNDER_A_RUNNER();
  if (program_has_a_sanitizer) GTEST_SKIP() << "AddressSanitizer must be the first library loaded";
  process_setup setup = with_input("1 7\n");
  setup.nonblocking_pipes = true;
  setup.input_due = [] { return false; };  // standard input stays open, and empty
  setup.environment = {"LD_PRELOAD=" DATAPAIRS_FAILING_POLL};
  const process_result result = run(setup);
  EXPECT_EQ(result.out, success + listings_3575 + prompt);
  EXPECT_EQ(result.err, failure_line("standard input", ENOMEM));
  EXPECT_EQ(result.exit_status, 1);
}

// Where standard input is not a terminal, the program reads it plainly: it
// makes no call of libedit's (a stand-in preloaded in its place would end it).
TEST_F(Failures, InputFromAPipeMakesNoLibeditCall) {
  SKIP_UNDER_A_RUNNER();
  if (program_has_a_sanitizer) GTEST_SKIP() << "AddressSanitizer must be the first library loaded";
  process_setup setup = with_input("1 7\n3 0\n");
  setup.environment = {"LD_PRELOAD=" DATAPAIRS_LIBEDIT_SPY, "TERM=xterm"};
  const process_result result = run(setup);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.out, success + listings_3575 + prompt + exists + prompt + pause_text);
}

// A write that takes only some of its bytes, or none and reports none, as a
// file system may give, is no failure: the program writes the rest, and the
// run is whole.
TEST_F(Failures, AWriteThatTakesFewOrNoBytesIsWrittenOn) {
  SKIP_UNDER_A_RUNNER();
  if (program_has_a_sanitizer) GTEST_SKIP() << "AddressSanitizer must be the first library loaded";
  process_setup setup = with_input("1 7\n3 0\n");
  setup.environment = {"LD_PRELOAD=" DATAPAIRS_SHORT_WRITE};
  const process_result result = run(setup);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.out, success + listings_3575 + prompt + exists + prompt + pause_text);
}

// A line about a malformed file or a typo is a warning: standard error that
// is full or closed loses it, and the run goes on as it would have.
TEST_F(Failures, AWarningThatStandardErrorCannotTakeCostsTheRunNothing) {
  directory_.write_file("raw1.dat", "4 1 x 3 4");
  const std::string whole_run = success + "0(0):1\n" + separator + "0(0):1\n" + prompt + prompt +
                                exists + prompt + pause_text;
  for (const bool closed : {false, true}) {
    process_setup setup = with_input("0 x\n0 1\n3 0\n");
    if (closed) {
      setup.close_stderr = true;
    } else {
      setup.stderr_path = "/dev/full";
    }
    const process_result result = run(setup);
    EXPECT_EQ(result.out, as_written(whole_run)) << (closed ? "closed" : "full");
    EXPECT_EQ(result.exit_status, 0) << (closed ? "closed" : "full");
  }
}

TEST_F(Failures, AReadErrorOnStandardInputIsNamedAndSkipsThePause) {
  process_setup setup;
  setup.stdin_path = directory_.path();  // a directory opens, and every read from it fails
  const process_result result = run(setup);
  EXPECT_EQ(result.out, as_written(success + listings_3575 + prompt));
  EXPECT_EQ(result.exit_status, 1);
  if (!program_runs_under_a_runner()) {
    EXPECT_EQ(result.err, failure_line("standard input", EISDIR));
  }
}

TEST_F(Failures, AReadErrorOnTheDataFileIsNamedAfterSuccess) {
  SKIP_UNDER_A_RUNNER();
  // Reading a process's own memory at address 0 fails with EIO.
  unlink((directory_.path() + "/raw1.dat").c_str());
  ASSERT_EQ(symlink("/proc/self/mem", (directory_.path() + "/raw1.dat").c_str()), 0);
  const process_result result = run(with_input("1 7\n3 0\n"));
  EXPECT_EQ(result.out, success);
  EXPECT_EQ(result.err, "datapairs: raw1.dat: Input/output error\n");
  EXPECT_EQ(result.exit_status, 1);
}

// Also where the program leads a session of its own, with no terminal of its
// own: a terminal it opens as the data file does not become its terminal,
// whose hang-up would end it by SIGHUP.
TEST_F(Failures, AReadErrorThatCutsTheLastValueShortIsARunThatFailed) {
  SKIP_UNDER_A_RUNNER();
  std::vector<std::string> leading = program_command();
  leading.insert(leading.begin(), "setsid");
  for (const std::vector<std::string>& command : {program_command(), leading}) {
    SCOPED_TRACE(command.front());
    // A terminal as raw1.dat: it gives "1 12", and when its other side closes,
    // the next read fails with EIO. The value might have been 123.
    int master = -1;
    int slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    // The program must not hold the other side open.
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(slave, F_SETFD, FD_CLOEXEC);
    termios raw{};
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    const std::string path = directory_.path() + "/raw1.dat";
    unlink(path.c_str());
    char slave_name[256] = {};
    ASSERT_EQ(ttyname_r(slave, slave_name, sizeof slave_name), 0);
    ASSERT_EQ(symlink(slave_name, path.c_str()), 0);
    ASSERT_EQ(write(master, "1 12", 4), 4);
    // What is written to one side reaches the other a moment later: until it
    // is there, the terminal would seem to hold nothing for the program to read.
    const auto held = [slave] {
      int bytes = 0;
      return ioctl(slave, FIONREAD, &bytes) == 0 ? bytes : -1;
    };
    const auto arrival = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (held() < 4 && std::chrono::steady_clock::now() < arrival)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(held(), 4);
    // Once the program has read what the terminal holds (or a minute passes).
    std::thread hang_up([master, slave] {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
      for (int waiting = 4; waiting > 0 && std::chrono::steady_clock::now() < deadline;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (ioctl(slave, FIONREAD, &waiting) != 0) break;
      }
      close(master);
    });
    const process_result result =
        run_process(command, directory_.path(), with_input("0 12\n1 0\n"));
    hang_up.join();
    close(slave);
    EXPECT_EQ(result.out, success);
    EXPECT_EQ(result.err, "datapairs: raw1.dat: Input/output error\n");
    EXPECT_EQ(result.exit_status, 1);
  }
}

TEST_F(Failures, AFewKiBOfStackServeEveryPath) {
  SKIP_UNDER_A_RUNNER();
  if (program_has_a_sanitizer)
    GTEST_SKIP() << "AddressSanitizer's frames are larger than the program's own";
  directory_.write_file("raw1.dat", data_file_of(shape_named("random")->make(100000)));
  const process_setup unlimited = with_input("1 7\n-1 0\n");
  process_setup setup = unlimited;
  setup.stack = std::uint64_t{32} << 10;
  // Each run in the small stack writes exactly what it writes in the usual one.
  const process_result whole = run(setup);
  const process_result expected = run(unlimited);
  EXPECT_EQ(whole.signal, 0);
  EXPECT_EQ(whole.exit_status, 0);
  EXPECT_TRUE(whole.out == expected.out) << "the output differs from the usual stack's";
  EXPECT_EQ(whole.err, expected.err);

  std::vector<std::string> version = program_command();
  version.push_back("--version");
  const process_result printed = run_process(version, directory_.path(), setup);
  EXPECT_EQ(printed.signal, 0);
  EXPECT_EQ(printed.exit_status, 0);
  EXPECT_EQ(printed.out, run_process(version, directory_.path(), unlimited).out);
}

TEST_F(Failures, TheOpenErrorSaysWhy) {
  SKIP_UNDER_A_RUNNER();
  const std::string path = directory_.path() + "/raw1.dat";
  unlink(path.c_str());
  ASSERT_EQ(symlink("raw1.dat", path.c_str()), 0);  // a loop
  const process_result result = run(with_input("1 7\n"));
  EXPECT_EQ(result.out, open_failed("raw1.dat"));
  EXPECT_EQ(result.err, "datapairs: raw1.dat: Too many levels of symbolic links\n");
  EXPECT_EQ(result.exit_status, 1);
}

// Where the system has no /dev/null too (a mount namespace without it).
TEST_F(Failures, AClosedStandardInputReadsAsEmptyAndTheDataFileStaysItsOwn) {
  SKIP_UNDER_A_RUNNER();
  // Were raw1.dat to take descriptor 0, the dialogue would read "1 7 3 0" from
  // it, past whatever the loader had read ahead.
  directory_.write_file("raw1.dat", "3 5 7 5\n" + std::string(1 << 20, ' ') + "1 7\n3 0\n");
  const std::vector<std::string> hidden = without_dev_null(program_command(), "0<&-");
  process_setup setup;
  setup.close_stdin = true;
  // Room for the three standard descriptors and the data file's, and no more:
  // what stands in for standard input takes descriptor 0, and nothing else is
  // kept open.
  if (!program_opens_descriptors_of_its_runtime) setup.descriptors = 4;
  std::vector<std::vector<std::string>> commands = {program_command()};
  if (!hidden.empty()) commands.push_back(hidden);
  const std::string whole_run = success + listings_3575 + prompt + pause_text;
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command.front());
    const process_result result = run_process(command, directory_.path(), setup);
    EXPECT_EQ(result.out, whole_run);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exit_status, 0);
  }

  // With room for the standard descriptors alone, nothing can stand in for
  // standard input, and the data file must not take its place: the run says
  // there is no descriptor for it.
  if (!program_opens_descriptors_of_its_runtime) {
    setup.descriptors = 3;
    const process_result result = run(setup);
    EXPECT_EQ(result.out, open_failed("raw1.dat"));
    EXPECT_EQ(result.err, failure_line("raw1.dat", EMFILE));
    EXPECT_EQ(result.exit_status, 1);
  }
  if (hidden.empty()) GTEST_SKIP() << "a system without /dev/null needs CAP_SYS_ADMIN";
}

TEST_F(Failures, ADataFileThatTricklesInIsListedOnceItsLastValueArrives) {
  const std::string fifo = directory_.path() + "/raw1.dat";
  unlink(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Held open for writing (and reading, so that opening it does not wait) until
  // the program has ended: the program must not wait for the end of the file.
  const int writer = open(fifo.c_str(), O_RDWR);
  // cppcheck-suppress resourceLeak ; nothing is open when the open failed
  ASSERT_GE(writer, 0);
  const std::string values = "3 5 7 5\n";
  const ssize_t written = write(writer, values.data(), values.size());
  process_setup setup = with_input("1 7\n3 0\n");
  setup.timeout_seconds = 60;
  const process_result result = run(setup);
  close(writer);
  ASSERT_EQ(written, static_cast<ssize_t>(values.size()));
  EXPECT_EQ(result.out,
            as_written(success + listings_3575 + prompt + exists + prompt) + pause_text);
  EXPECT_EQ(result.exit_status, 0);
}

TEST_F(Failures, RunningOutOfMemoryWhileLoadingIsSaid) {
  SKIP_UNDER_A_RUNNER();
  if (program_has_a_sanitizer)
    GTEST_SKIP() << "AddressSanitizer needs more address space than this test leaves";
  directory_.write_file("raw1.dat", data_file_of(shape_named("all_equal")->make(4000000)));
  process_setup setup = with_input("1 42\n");
  setup.address_space = std::uint64_t{24} << 20;
  const process_result result = run(setup);
  EXPECT_EQ(result.out, success);
  EXPECT_TRUE(std::regex_match(
      result.err, std::regex(load_line("raw1\\.dat", out_of_memory_after("[0-9]+ values")))))
      << result.err;
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.signal, 0);
}

// Where memory is refused for what only makes the run faster, the ordering's
// guide (on a sawtooth, whose ordering goes past the plain steps' budget) or
// the values kept by index for the questions, or both, the run is the same;
// and what was refused is not asked for again (the guide's two trees, and the
// values, once each).
TEST_F(Failures, WithoutMemoryForWhatOnlySpeedsTheRunItIsTheSame) {
  SKIP_UNDER_A_RUNNER();
  if (program_has_a_sanitizer) GTEST_SKIP() << "AddressSanitizer must be the first library loaded";
  // A million values: a table of 8 MB, the values by index 4 MB, the guide's
  // two trees some 130 KB each, and nothing else of the run above 64 KiB.
  directory_.write_file("raw1.dat", data_file_of(shape_named("sawtooth")->make(1000000)));
  const std::string questions = "1 1\n2 5\n999999 999\n1000000 0\n";
  const process_result whole = run(with_input(questions));
  ASSERT_EQ(whole.exit_status, 0) << whole.err;
  struct refused_case {
    const char* what;
    const char* from;
    const char* to;
    std::size_t refusals;
  };
  const refused_case cases[] = {{"the guide", "100000", "1000000", 2},
                                {"the values by index", "3000000", "5000000", 1},
                                {"both", "100000", "5000000", 3}};
  const std::string refusals = directory_.path() + "/refusals";
  for (const refused_case& c : cases) {
    SCOPED_TRACE(c.what);
    unlink(refusals.c_str());
    process_setup setup = with_input(questions);
    setup.environment = {
        "LD_PRELOAD=" DATAPAIRS_ALLOCATION_REFUSAL, std::string("DATAPAIRS_REFUSED_FROM=") + c.from,
        std::string("DATAPAIRS_REFUSED_TO=") + c.to, "DATAPAIRS_REFUSALS=" + refusals};
    const process_result result = run(setup);
    EXPECT_TRUE(result.out == whole.out) << "the output differs";
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exit_status, 0);
    std::ifstream refused(refusals);
    std::size_t lines = 0;
    for (std::string size; std::getline(refused, size);)
      ++lines;
    EXPECT_EQ(lines, c.refusals);
  }
}

}  // namespace

namespace {

// However little memory the program is given, it ends as a run that failed and
// says so, or as a complete run, never by a signal: even where memory is short
// before it starts, when the C++ runtime has no room for the exception that a
// failed allocation throws. Every limit in steps of 4 KiB up to the least in
// which a whole run fits, from half a MiB below it.
TEST_F(Failures, NoLimitOnMemoryEndsTheRunByASignal) {
  SKIP_UNDER_A_RUNNER();
  if (program_has_a_sanitizer)
    GTEST_SKIP() << "AddressSanitizer needs more address space than this test leaves";
  if (program_writes_a_profile) GTEST_SKIP() << "the coverage profile needs memory of its own";
  const auto run_within = [this](std::uint64_t limit) {
    process_setup setup = with_input("1 7\n-1 0\n");
    setup.address_space = limit;
    return run(setup);
  };
  std::uint64_t enough = 2 << 20;
  while (run_within(enough).exit_status != 0) {
    enough += 64 << 10;
    ASSERT_LT(enough, std::uint64_t{64} << 20) << "no whole run within 64 MiB";
  }

  const std::string out_of_memory = failure_line("memory", ENOMEM);
  const std::regex not_loaded(
      "[^\n]*(error while loading shared libraries|cannot allocate TLS)[^\n]*\n");
  const std::string whole_run = success + listings_3575 + prompt + exists + prompt + pause_text;
  int failed = 0;
  for (std::uint64_t limit = enough - (512 << 10); limit <= enough; limit += 4 << 10) {
    const process_result result = run_within(limit);
    SCOPED_TRACE(testing::Message() << "address space " << (limit >> 10) << " KiB");
    ASSERT_EQ(result.signal, 0) << result.err;
    if (result.exit_status == 127) {
      // The system's loader could not map the program's libraries: no run.
      EXPECT_TRUE(std::regex_match(result.err, not_loaded)) << result.err;
    } else if (result.exit_status == 1) {
      EXPECT_EQ(result.err, out_of_memory);
      ++failed;
    } else {
      EXPECT_EQ(result.exit_status, 0) << result.err;
      EXPECT_EQ(result.out, whole_run);
    }
  }
  EXPECT_GT(failed, 0) << "no limit in the steps was too small for the run";
}

}  // namespace
