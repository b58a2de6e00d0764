#ifndef DATAPAIRS_TESTS_SUPPORT_PROCESS_H_
#define DATAPAIRS_TESTS_SUPPORT_PROCESS_H_

#include <sys/resource.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The locale the programs under test run in, whatever the tests' own: what
// the program shows of names and tokens depends on its character set.
constexpr char default_locale[] = "C.UTF-8";

// What a finished program left behind.
struct process_result {
  std::string out;
  std::string err;
  int exit_status = -1;    // -1 when a signal ended it
  int signal = 0;          // the signal that ended it, or 0
  double cpu_seconds = 0;  // the processor time it took, its own and the system's for it
};

// How the program's standard streams are set up, and its limits.
struct process_setup {
  std::string input;         // written to a pipe on standard input, which is then closed
  std::string stdin_path;    // if set, this file (which may be a directory) is standard input
  std::string stdout_path;   // if set, standard output goes to this file (/dev/full, say)
  std::string stderr_path;   // likewise for standard error
  bool close_stdin = false;  // the program starts with descriptor 0, 1 or 2 closed
  bool close_stdout = false;
  bool close_stderr = false;
  bool stdout_pipe_broken = false;  // nothing reads standard output's pipe
  bool ignore_sigpipe = false;      // the program starts with SIGPIPE ignored
  bool nonblocking_pipes = false;   // its standard input and output pipes are in non-blocking mode
  // If set, the input is written only once this says it is due (asked every
  // 10 ms or so): for input that must come after an event.
  std::function<bool()> input_due;
  int output_pause_ms = 0;  // standard output is read 4 KiB at a time, this long between reads
  // More NAME=VALUE settings for the program, which runs in default_locale
  // unless they name another (LC_ALL=C, say).
  std::vector<std::string> environment;
  std::uint64_t address_space = 0;  // if not 0, its address space is limited to this many bytes
  std::uint64_t stack = 0;          // if not 0, its stack is limited to this many bytes
  // If not 0, it starts with only descriptors 0 to 2 open and can have no more
  // open than this.
  rlim_t descriptors = 0;
  int timeout_seconds = 60;
};

// Runs `argv` (its first word looked up on the PATH) in `directory` set up as
// `setup` says, collects what it writes to the pipes of its standard output and
// error, and waits for it to end. Kills it when it runs longer than the
// timeout, which then counts as ended by SIGKILL.
process_result run_process(const std::vector<std::string>& argv, const std::string& directory,
                           const process_setup& setup);

// As above, with `input` on a pipe to its standard input.
process_result run_process(const std::vector<std::string>& argv, const std::string& directory,
                           const std::string& input, int timeout_seconds = 60);

// `argv` as run where the system has no /dev/null: in a mount namespace of
// its own, with an empty /dev that nothing can be made in, after the shell's
// `redirections` ("0<&-", say). Empty where no mount namespace can be made
// (that needs CAP_SYS_ADMIN).
std::vector<std::string> without_dev_null(const std::vector<std::string>& argv,
                                          const std::string& redirections = "");

// In a child process just forked: moves to `directory` and replaces the
// process with `argv` (its first word looked up on the PATH). Never returns:
// a child that cannot do it ends with status 126 or 127.
[[noreturn]] void exec_in_directory(const std::vector<std::string>& argv,
                                    const std::string& directory);

#endif  // DATAPAIRS_TESTS_SUPPORT_PROCESS_H_
