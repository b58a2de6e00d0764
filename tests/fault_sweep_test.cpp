// Runs the built program with each of its own system calls failing in turn.
// A few reference runs are traced first with strace, to learn which calls the
// program makes after the C library has started it (the first is its check of
// descriptor 0); then each run is made again once for every such call and
// every error that call can meet, strace injecting the error into that one
// call. Every run must either end exactly as the reference did, or end with
// status 1, one "datapairs:" line on standard error naming what failed and
// why, and standard output a prefix of the reference's: never status 0 with
// other output, never a hang, never a crash. A call that was interrupted, or
// that would have had to wait, is made again, and the run ends as the
// reference. A write to standard error that fails loses a warning (a line
// about a malformed file or a typo) and nothing more: the run ends as the
// reference did, standard error a prefix of the reference's. The loader's and
// the C library's own calls before the program's first are left alone.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/program_texts.h"
#include "tests/support/program_under_test.h"
#include "tests/support/scratch_directory.h"

namespace {

// The calls the sweep fails, with the errors each can meet.
const std::map<std::string, std::vector<const char*>> errors_of_call = {
    {"read", {"EIO", "EINTR", "EAGAIN", "ENOMEM"}},
    {"write", {"EIO", "ENOSPC", "EINTR", "EAGAIN"}},
    {"openat", {"EIO", "EINTR", "ENOMEM"}},
    {"newfstatat", {"EIO", "ENOMEM"}},
    {"fstat", {"EIO", "ENOMEM"}},
    {"close", {"EIO", "EINTR"}},
    {"ioctl", {"EIO", "EINTR"}},
};

// A poll comes only after a call that would block; each write or read that
// meets EAGAIN is tried again with the poll after it failing so.
const std::vector<const char*> poll_errors = {"EINTR", "ENOMEM", "EAGAIN"};

const char traced_calls[] =
    "trace=read,write,openat,newfstatat,fstat,close,ioctl,poll,fcntl,brk,mmap";

// One system call of a traced run: its name, which call of that name it is
// (from 1, counted from the start of the process, as strace counts for
// injecting), and the descriptor it was given.
struct system_call {
  std::string name;
  std::size_t occurrence = 0;
  int descriptor = -1;
};

// The program's own calls in a trace, from its first check of descriptor 0;
// `first_own` is the occurrence, for each name, that the first own call of
// that name has or would have.
std::vector<system_call> own_calls(const std::string& trace,
                                   std::map<std::string, std::size_t>& first_own) {
  static const std::regex line("^(?:\\d+ +)?([a-z0-9_]+)\\((?:AT_FDCWD|(-?\\d+))?.*");
  std::map<std::string, std::size_t> seen;
  std::vector<system_call> calls;
  bool own = false;
  std::istringstream lines(trace);
  std::string text;
  while (std::getline(lines, text)) {
    std::smatch match;
    if (!std::regex_match(text, match, line)) continue;
    system_call call;
    call.name = match[1];
    call.occurrence = ++seen[call.name];
    if (match[2].matched) call.descriptor = std::stoi(match[2]);
    if (!own && call.name == "fcntl" && call.descriptor == 0) {
      own = true;
      for (const char* name : {"brk", "mmap"})
        first_own[name] = seen[name] + 1;
    }
    if (own) calls.push_back(call);
  }
  return calls;
}

struct reference_case {
  const char* name;
  const char* data_file;  // nullptr: none
  std::string input;
};

void PrintTo(const reference_case& c, std::ostream* os) {
  *os << c.name;
}

class FaultSweep : public testing::TestWithParam<reference_case> {
 protected:
  void SetUp() override {
    if (program_runs_under_a_runner()) GTEST_SKIP() << "strace traces Linux programs";
    // The sanitizers' own system calls would be failed too, and LeakSanitizer
    // does not run under a tracer: the sweep is for the program as it ships.
    if (program_has_a_sanitizer) GTEST_SKIP() << "the sanitizers make system calls of their own";
    if (program_writes_a_profile)
      GTEST_SKIP() << "the coverage profile is written by calls of its own";
    const process_result probe =
        run_process({"strace", "-qq", "-o", "/dev/null", "true"}, directory_.path(), std::string());
    if (probe.exit_status != 0) GTEST_SKIP() << "strace cannot trace here: " << probe.err;
    if (GetParam().data_file != nullptr) directory_.write_file("raw1.dat", GetParam().data_file);
  }

  // The program run under strace, failing the calls `injections` name.
  process_result run_traced(const std::vector<std::string>& injections,
                            const std::string& trace_file = "/dev/null") const {
    std::vector<std::string> command = {"strace", "-qq", "-o", trace_file, "-e", traced_calls};
    for (const std::string& fault : injections) {
      command.push_back("-e");
      command.push_back("inject=" + fault);
    }
    const std::vector<std::string> program = program_command();
    command.insert(command.end(), program.begin(), program.end());
    process_setup setup;
    setup.input = GetParam().input;
    setup.timeout_seconds = 60;
    return run_process(command, directory_.path(), setup);
  }

  scratch_directory directory_;
};

std::string injection(const std::string& call, std::size_t occurrence, const char* error) {
  return call + ":error=" + error + ":when=" + std::to_string(occurrence);
}

// What became of one run with a call failing.
enum class fate { as_reference, failed_cleanly, broke_the_rule };

// The line that says a run failed because `failed` met `error`: what failed
// named by the descriptor's stream or file (the data file is raw1.dat; its open
// names no descriptor), and the error's own words; memory when an allocation
// was refused.
std::string failure_said(const system_call& failed, const char* error) {
  static const std::map<std::string, int> numbers = {
      {"EIO", EIO}, {"ENOSPC", ENOSPC}, {"ENOMEM", ENOMEM}, {"EINTR", EINTR}, {"EAGAIN", EAGAIN}};
  if (failed.name == "brk" || failed.name == "mmap") return failure_line("memory", ENOMEM);
  const char* what = failed.descriptor == 0   ? "standard input"
                     : failed.descriptor == 1 ? "standard output"
                                              : "raw1.dat";
  return failure_line(what, numbers.at(error));
}

fate judge(const process_result& run, const process_result& reference, const system_call& failed,
           const char* error) {
  if (run.signal != 0) return fate::broke_the_rule;
  if (run.exit_status == reference.exit_status && run.out == reference.out &&
      run.err == reference.err) {
    return fate::as_reference;
  }
  const bool error_stream_failed = failed.descriptor == 2;
  if (error_stream_failed && run.exit_status == reference.exit_status && run.out == reference.out &&
      reference.err.compare(0, run.err.size(), run.err) == 0) {
    return fate::failed_cleanly;  // a warning lost
  }
  if (run.exit_status != 1) return fate::broke_the_rule;
  // Standard error: what the reference had said up to there, then the one
  // line that names what failed and why; or no more when standard error
  // itself failed.
  const std::size_t last_line = run.err.rfind('\n', run.err.size() < 2 ? 0 : run.err.size() - 2);
  const std::size_t said_before = last_line == std::string::npos ? 0 : last_line + 1;
  // A run whose reference failed may fail for the reference's own reason
  // first (the data file missing, its message not written).
  const std::string said = run.err.substr(said_before);
  const bool names_it = said == failure_said(failed, error) ||
                        (reference.exit_status == 1 && reference.err == run.err);
  const bool err_as_it_should =
      error_stream_failed
          ? reference.err.compare(0, run.err.size(), run.err) == 0
          : reference.err.compare(0, said_before, run.err, 0, said_before) == 0 && names_it;
  if (!err_as_it_should) return fate::broke_the_rule;
  const bool prefix = reference.out.compare(0, run.out.size(), run.out) == 0;
  const bool not_opened = failed.name == "openat" && run.out == open_failed("raw1.dat");
  return prefix || not_opened ? fate::failed_cleanly : fate::broke_the_rule;
}

TEST_P(FaultSweep, EveryFailedCallEndsTheRunCleanly) {
  const std::string trace_file = directory_.path() + "/trace";
  const process_result reference = run_traced({}, trace_file);
  ASSERT_EQ(reference.signal, 0);
  std::ifstream trace(trace_file);
  std::map<std::string, std::size_t> first_own;
  const std::vector<system_call> calls =
      own_calls(std::string(std::istreambuf_iterator<char>(trace), {}), first_own);
  ASSERT_FALSE(calls.empty()) << "no call of the program's own was traced";

  // For the table in the test's output: call and error, then runs as the
  // reference and runs that failed cleanly.
  std::map<std::string, std::pair<int, int>> outcomes;
  auto sweep = [&](const system_call& failed, const char* error,
                   const std::vector<std::string>& injections, const std::string& row) {
    const process_result run = run_traced(injections);
    const fate ended = judge(run, reference, failed, error);
    const std::string what =
        injections.back() + " (" + failed.name + " on descriptor " +
        std::to_string(failed.descriptor) + "): status " + std::to_string(run.exit_status) +
        ", signal " + std::to_string(run.signal) + "\nstdout: " + run.out + "\nstderr: " + run.err;
    EXPECT_NE(ended, fate::broke_the_rule) << what;
    // A call that was interrupted, or that would have had to wait, is made
    // again: nothing about the run changes.
    const bool made_again =
        row.find("EINTR") != std::string::npos || row.find("EAGAIN") != std::string::npos;
    if (made_again) {
      EXPECT_EQ(ended, fate::as_reference) << what;
    }
    (ended == fate::as_reference ? outcomes[row].first : outcomes[row].second) += 1;
  };
  for (const system_call& call : calls) {
    const auto errors = errors_of_call.find(call.name);
    if (errors == errors_of_call.end()) continue;
    for (const char* error : errors->second) {
      sweep(call, error, {injection(call.name, call.occurrence, error)}, call.name + " " + error);
      if (std::string(error) != "EAGAIN") continue;
      for (const char* poll_error : poll_errors) {
        sweep({"poll", 1, call.descriptor}, poll_error,
              {injection(call.name, call.occurrence, error), injection("poll", 1, poll_error)},
              std::string("poll ") + poll_error);
      }
    }
  }
  // Memory: from the program's first allocation on, every request for more
  // fails. The brk call says it failed by giving back a break lower than the
  // one asked for, not an error number, so it is made to give 0.
  std::size_t brk_from = 0;
  for (const system_call& call : calls) {
    if (call.name == "brk" && brk_from == 0) brk_from = call.occurrence;
  }
  if (brk_from != 0) {
    sweep({"brk", brk_from, -1}, "ENOMEM",
          {"brk:retval=0:when=" + std::to_string(brk_from) + "+",
           injection("mmap", first_own.at("mmap"), "ENOMEM") + "+"},
          "brk and mmap ENOMEM");
  }

  std::cout << GetParam().name << ": " << calls.size() << " calls of the program's own\n";
  for (const auto& [row, counts] : outcomes) {
    std::cout << "  " << row << ": " << counts.first << " as the reference, " << counts.second
              << " failed cleanly\n";
  }
}

INSTANTIATE_TEST_SUITE_P(
    References, FaultSweep,
    testing::Values(reference_case{"dialogue", "3 5 7 5\n", "1 7\n0 7\nq\n3 0\nx"},
                    reference_case{"malformed_file", "4 1 x 3 4", "-1 0\n"},
                    reference_case{"missing_file", nullptr, "1 7\n"},
                    reference_case{"input_ends_before_the_pause", "3 5 7 5\n", "1 7\n"}),
    [](const testing::TestParamInfo<reference_case>& info) { return info.param.name; });

}  // namespace
