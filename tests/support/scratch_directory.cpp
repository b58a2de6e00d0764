/*
 * Makes a uniquely named directory for a test to fill with files, and deletes the whole tree on
 * destruction.
 */
#include "tests/support/scratch_directory.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

scratch_directory::scratch_directory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "datapairs-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  // mkdtemp has replaced the X's in place, so pattern now holds the real name.
  path_ = pattern;
}

scratch_directory::~scratch_directory() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void scratch_directory::write_file(const std::string& name, const std::string& content) const {
  std::ofstream file(path_ + "/" + name, std::ios::binary);
  file << content;
}
