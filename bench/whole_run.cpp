// Times whole runs of datapairs against the floor program on a data file of a
// million values, with standard output to /dev/null and the input "-1 0".
// The two alternate, run after run, so that both see the same machine; the
// medians of wall time and peak memory (maximum resident set) are printed.
//
//   whole_run DATAPAIRS FLOOR_PROGRAM [RUNS]

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_data.h"

extern char** environ;

namespace {

struct measurement {
  double seconds = 0;
  long peak_kib = 0;
};

// Runs `program` in `directory`, input from `input_file`, output discarded.
measurement run_once(const std::string& program, const std::string& directory,
                     const std::string& input_file) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input_file.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};

  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ) != 0) {
    std::perror("posix_spawn");
    std::exit(1);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const auto stop = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed\n", program.c_str());
    std::exit(1);
  }
  return {std::chrono::duration<double>(stop - start).count(), usage.ru_maxrss};
}

template <typename T>
T median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: whole_run DATAPAIRS FLOOR_PROGRAM [RUNS]\n");
    return 2;
  }
  const std::string programs[] = {std::filesystem::absolute(argv[1]).string(),
                                  std::filesystem::absolute(argv[2]).string()};
  const int runs = argc > 3 ? std::atoi(argv[3]) : 9;

  const std::filesystem::path directory =
      std::filesystem::temp_directory_path() / ("datapairs-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(directory);
  {
    // Written straight to the file: memory this process holds when it starts a
    // program would count in that program's peak.
    std::ofstream data_file(directory / "raw1.dat");
    write_random_data_file(data_file, bench_records);
  }
  std::ofstream(directory / "input") << "-1 0\n";

  std::vector<double> seconds[2];
  std::vector<long> peaks[2];
  std::vector<double> ratios;
  for (int run = 0; run < runs; ++run) {
    measurement taken[2];
    for (int which = 0; which < 2; ++which) {
      taken[which] = run_once(programs[which], directory.string(), (directory / "input").string());
      seconds[which].push_back(taken[which].seconds);
      peaks[which].push_back(taken[which].peak_kib);
    }
    ratios.push_back(taken[0].seconds / taken[1].seconds);
  }
  std::filesystem::remove_all(directory);

  const char* names[] = {"datapairs", "floor"};
  for (int which = 0; which < 2; ++which) {
    std::printf("%-10s median %.3f s, peak memory %ld KiB (%.2f bytes per record)\n", names[which],
                median(seconds[which]), median(peaks[which]),
                static_cast<double>(median(peaks[which])) * 1024.0 / bench_records);
  }
  std::printf("median ratio datapairs/floor over %d alternating runs: %.3f\n", runs,
              median(ratios));
  return 0;
}
