#ifndef DATAPAIRS_PLATFORM_DESCRIPTOR_IO_H_
#define DATAPAIRS_PLATFORM_DESCRIPTOR_IO_H_

#include <cstddef>

#include "io/byte_io.h"

// Sources and sinks straight over the system's descriptors, with no layer in
// between, so that the system's reason for a failure reaches the stage that met it.

// Reads a descriptor: standard input, which it does not own, or a file it
// opened, which it owns and closes when it goes.
class descriptor_source : public byte_source {
 public:
  enum class ownership { borrowed, owned };
  explicit descriptor_source(int descriptor, ownership owner = ownership::borrowed)
      : descriptor_(descriptor), owner_(owner) {}
  ~descriptor_source() override;
  descriptor_source(const descriptor_source&) = delete;
  descriptor_source& operator=(const descriptor_source&) = delete;

  read_outcome read_some(char* buffer, std::size_t capacity) override;

 private:
  int descriptor_;
  ownership owner_;
};

// Writes to a descriptor it does not own (standard output and error).
class descriptor_sink : public byte_sink {
 public:
  explicit descriptor_sink(int descriptor) : descriptor_(descriptor) {}
  io_error write_all(const char* data, std::size_t size) override;

 private:
  int descriptor_;
};

// Opens the file `name` for reading, in text mode where the platform has one,
// as a source that owns its descriptor. A directory is refused with EISDIR.
opened_source open_file_source(const char* name);

#endif  // DATAPAIRS_PLATFORM_DESCRIPTOR_IO_H_
