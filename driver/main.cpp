// datapairs: lists the integers of raw1.dat with the positions at which they
// were read, lists them again from the largest value to the smallest, then
// answers whether the file held a given value at a given position.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#include "driver/diagnostics.h"
#include "driver/dialogue.h"
#include "driver/listing.h"
#include "platform/pause.h"
#include "table/data_file.h"
#include "table/order_by_value.h"
#include "table/pair_table.h"

namespace {

const std::string data_file_name = "raw1.dat";

// Opens the data file in text mode. A directory of that name opens on some
// systems and then fails on the first read, so it is refused here.
bool open_data_file(std::ifstream& file) {
  std::error_code ignored;
  if (std::filesystem::is_directory(data_file_name, ignored)) return false;
  file.open(data_file_name);
  return file.is_open();
}

int fail_to_open() {
  std::cout << "Error in opening the file " << data_file_name << "!" << std::endl;
  return 1;
}

}  // namespace

int main() {
  // The standard streams keep buffers of their own instead of going through C's
  // stdio: a listing flushes every line, and stdio's locking and copying on
  // each of those writes cost about a tenth of a whole run.
  std::ios::sync_with_stdio(false);
  // Every read from the console first flushes what was written, so a prompt is
  // on the screen before the program waits.
  std::cin.tie(&std::cout);

  pair_table table;
  std::ifstream data_file;
  if (!open_data_file(data_file)) return fail_to_open();
  std::cout << "Success" << std::endl;

  const load_report report = load_pairs(data_file, table);
  if (report.status == load_status::read_error) return fail_to_open();
  report_load_problem(std::cerr, data_file_name, report);

  list_pairs(table, std::cout);
  std::cout << "===============\n";
  order_by_value(table);
  list_pairs(table, std::cout);

  run_queries(table, std::cin, std::cout, std::cerr);
  pause_console();
  return 0;
}
