#ifndef DATAPAIRS_TESTS_PROCESS_H_
#define DATAPAIRS_TESTS_PROCESS_H_

#include <string>
#include <vector>

// What a finished program left behind.
struct process_result {
  std::string out;
  std::string err;
  int exit_status = -1;  // -1 when a signal ended it
  int signal = 0;        // the signal that ended it, or 0
};

// Runs `argv` (its first word looked up on the PATH) in `directory` with `input` on a pipe to its
// standard input, and collects its standard output and standard error until it ends. Kills it when
// it runs longer than `timeout_seconds`, which then counts as ended by SIGKILL.
process_result run_process(const std::vector<std::string>& argv, const std::string& directory,
                           const std::string& input, int timeout_seconds = 30);

// As run_process, with the file `stdin_path` (which may be a directory) opened
// as standard input instead of a pipe.
process_result run_process_reading(const std::vector<std::string>& argv,
                                   const std::string& directory, const std::string& stdin_path);

#endif  // DATAPAIRS_TESTS_PROCESS_H_
