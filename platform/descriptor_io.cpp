#include "platform/descriptor_io.h"

#include <cerrno>
#include <new>

#include "platform/system_io.h"

namespace {

// A file opened by the program, closed when the source goes.
class file_source : public byte_source {
 public:
  explicit file_source(int descriptor) : descriptor_(descriptor) {}
  ~file_source() override { close_descriptor(descriptor_); }
  file_source(const file_source&) = delete;
  file_source& operator=(const file_source&) = delete;

  read_outcome read_some(char* buffer, std::size_t capacity) override {
    return read_descriptor(descriptor_, buffer, capacity);
  }

 private:
  int descriptor_;
};

}  // namespace

read_outcome descriptor_source::read_some(char* buffer, std::size_t capacity) {
  return read_descriptor(descriptor_, buffer, capacity);
}

io_error descriptor_sink::write_all(const char* data, std::size_t size) {
  return write_descriptor(descriptor_, data, size);
}

opened_source open_file_source(const char* name) {
  opened_source opened;
  const open_result file = open_for_reading(name);
  if (file.error != 0) {
    opened.error = file.error;
    return opened;
  }
  opened.size = regular_file_size(file.descriptor);
  opened.source.reset(new (std::nothrow) file_source(file.descriptor));
  if (!opened.source) {
    close_descriptor(file.descriptor);
    opened.error = ENOMEM;
  }
  return opened;
}
