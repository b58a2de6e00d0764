// Times whole runs on data files of a million values, standard output to
// /dev/null, against their targets:
//   datapairs and the floor program on random values, with the input "-1 0";
//   datapairs on the same file answering 100 000 queries first;
//   datapairs on values crafted against the plain ordering steps, and on values
//   crafted against the guided steps (the lopsided adversary, one record in
//   5 000 on the small side).
// The runs alternate, one of each in turn, so that all see the same machine;
// the medians of wall time and peak memory are printed. A program's peak
// memory is its own high-water mark of resident memory (VmHWM), read as it
// exits: the rusage of a child counts the memory of the process that started
// it too, which Linux carries across exec.
//
//   whole_run DATAPAIRS FLOOR_PROGRAM [RUNS]

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_data.h"
#include "tests/support/value_shapes.h"

namespace {

struct measurement {
  double seconds = 0;
  long peak_kib = 0;
};

[[noreturn]] void fail(const char* what) {
  std::perror(what);
  std::exit(1);
}

// The program's own peak resident memory, in KiB, from its /proc status.
long high_water_kib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string field;
  while (status >> field) {
    if (field == "VmHWM:") {
      long kib = 0;
      status >> kib;
      return kib;
    }
  }
  return 0;
}

// Runs `program` in `directory`, input from `input_file`, output discarded. The
// child is traced only to be stopped as it exits, while its memory is still
// its own, so that its high-water mark can be read.
measurement run_once(const std::string& program, const std::string& directory,
                     const std::string& input_file) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) fail("fork");
  if (child == 0) {
    const int input = open(input_file.c_str(), O_RDONLY);
    const int output = open("/dev/null", O_WRONLY);
    if (input < 0 || output < 0 || dup2(input, STDIN_FILENO) < 0 ||
        dup2(output, STDOUT_FILENO) < 0 || chdir(directory.c_str()) != 0 ||
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
      _exit(126);
    }
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  measurement taken;
  int status = 0;
  // Stopped at the exec: from here on, stop it again when it exits.
  if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) fail(program.c_str());
  ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
  ptrace(PTRACE_CONT, child, nullptr, nullptr);
  for (;;) {
    if (waitpid(child, &status, 0) != child) fail("waitpid");
    if (!WIFSTOPPED(status)) break;
    int passed_on = 0;
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      taken.peak_kib = high_water_kib(child);
    } else {
      passed_on = WSTOPSIG(status);
    }
    ptrace(PTRACE_CONT, child, nullptr, reinterpret_cast<void*>(static_cast<long>(passed_on)));
  }
  const auto stop = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed\n", program.c_str());
    std::exit(1);
  }
  taken.seconds = std::chrono::duration<double>(stop - start).count();
  return taken;
}

template <typename T>
T median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct scenario {
  const char* name;
  std::string program;
  std::filesystem::path directory;  // holds raw1.dat
  std::filesystem::path input;
  std::vector<double> seconds;
  std::vector<long> peaks;
};

constexpr std::size_t query_count = 100000;

// Pairs with an index inside the table, half of them held by the data file.
void write_queries(std::ostream& out, const std::vector<std::int32_t>& values) {
  std::mt19937 random(54321);
  std::uniform_int_distribution<std::size_t> any_index(0, values.size() - 1);
  for (std::size_t k = 0; k < query_count; ++k) {
    const std::size_t index = any_index(random);
    out << index << ' ' << (k % 2 == 0 ? values[index] : values[index] ^ 1) << '\n';
  }
  out << "-1 0\n";
}

double bytes_per_record(long peak_kib) {
  return static_cast<double>(peak_kib) * 1024.0 / bench_records;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: whole_run DATAPAIRS FLOOR_PROGRAM [RUNS]\n");
    return 2;
  }
  const std::string datapairs = std::filesystem::absolute(argv[1]).string();
  const std::string floor = std::filesystem::absolute(argv[2]).string();
  const int runs = argc > 3 ? std::atoi(argv[3]) : 9;

  const std::filesystem::path top =
      std::filesystem::temp_directory_path() / ("datapairs-bench-" + std::to_string(getpid()));
  const std::filesystem::path random_dir = top / "random";
  const std::filesystem::path crafted_dir = top / "crafted";
  const std::filesystem::path lopsided_dir = top / "lopsided";
  std::filesystem::create_directories(random_dir);
  std::filesystem::create_directories(crafted_dir);
  std::filesystem::create_directories(lopsided_dir);
  {
    // Written straight to the files, and the values let go before any run:
    // memory this process holds when it starts a program would count in that
    // program's peak.
    std::ofstream data_file(random_dir / "raw1.dat");
    data_file << data_file_of(shape_named("random")->make(bench_records));
    std::ofstream queries(top / "queries");
    write_queries(queries, shape_named("random")->make(bench_records));
    std::ofstream crafted(crafted_dir / "raw1.dat");
    crafted << data_file_of(shape_named("adversary_musser_mirrored")->make(bench_records));
    std::ofstream lopsided(lopsided_dir / "raw1.dat");
    lopsided << data_file_of(shape_named("adversary_lopsided_2e-4")->make(bench_records));
  }
  std::ofstream(top / "no-queries") << "-1 0\n";

  scenario scenarios[] = {
      {"datapairs", datapairs, random_dir, top / "no-queries", {}, {}},
      {"floor", floor, random_dir, top / "no-queries", {}, {}},
      {"queries", datapairs, random_dir, top / "queries", {}, {}},
      {"crafted", datapairs, crafted_dir, top / "no-queries", {}, {}},
      {"lopsided", datapairs, lopsided_dir, top / "no-queries", {}, {}},
  };
  std::vector<double> floor_ratios;
  std::vector<double> query_ratios;
  for (int run = 0; run < runs; ++run) {
    for (scenario& s : scenarios) {
      const measurement taken = run_once(s.program, s.directory.string(), s.input.string());
      s.seconds.push_back(taken.seconds);
      s.peaks.push_back(taken.peak_kib);
    }
    floor_ratios.push_back(scenarios[0].seconds.back() / scenarios[1].seconds.back());
    query_ratios.push_back(scenarios[2].seconds.back() / scenarios[0].seconds.back());
  }
  std::filesystem::remove_all(top);

  for (const scenario& s : scenarios) {
    std::printf("%-10s median %.3f s, peak memory %ld KiB (%.2f bytes per record)\n", s.name,
                median(s.seconds), median(s.peaks), bytes_per_record(median(s.peaks)));
  }
  const double base_kib = 4 * 1024;
  std::printf("over %d alternating runs, medians of the ratios run by run:\n", runs);
  std::printf("  datapairs / floor:          %.3f (target at most 1.05)\n", median(floor_ratios));
  std::printf("  100 000 queries / none:     %.3f (target at most 1.3)\n", median(query_ratios));
  std::printf("  crafted / random:           %.3f\n",
              median(scenarios[3].seconds) / median(scenarios[0].seconds));
  std::printf("  lopsided / random:          %.3f\n",
              median(scenarios[4].seconds) / median(scenarios[0].seconds));
  std::printf("  peak past 4 MiB, random:    %.2f bytes per record (target at most 12)\n",
              bytes_per_record(static_cast<long>(median(scenarios[0].peaks) - base_kib)));
  std::printf("  peak past 4 MiB, crafted:   %.2f bytes per record (target at most 13)\n",
              bytes_per_record(static_cast<long>(median(scenarios[3].peaks) - base_kib)));
  return 0;
}
