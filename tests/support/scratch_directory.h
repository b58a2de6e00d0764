#ifndef DATAPAIRS_TESTS_SUPPORT_SCRATCH_DIRECTORY_H_
#define DATAPAIRS_TESTS_SUPPORT_SCRATCH_DIRECTORY_H_

#include <string>

// A fresh directory under the system's temporary directory, removed with all
// it holds when the object goes.
class scratch_directory {
 public:
  scratch_directory();
  ~scratch_directory();
  scratch_directory(const scratch_directory&) = delete;
  scratch_directory& operator=(const scratch_directory&) = delete;

  const std::string& path() const { return path_; }

  // Writes `content` to the file `name` in the directory, byte for byte.
  void write_file(const std::string& name, const std::string& content) const;

 private:
  std::string path_;
};

#endif  // DATAPAIRS_TESTS_SUPPORT_SCRATCH_DIRECTORY_H_
