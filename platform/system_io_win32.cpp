#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/system_io.h"
#include "platform/utf16_win32.h"

// The C runtime's descriptors in text mode: it turns "\r\n" into "\n" on reading
// and "\n" into "\r\n" on writing, as the console and text files expect.

void claim_standard_descriptors() {
  for (int descriptor = standard_input; descriptor <= standard_error; ++descriptor) {
    if (_get_osfhandle(descriptor) != -1) continue;
    const int opened = _open("NUL", _O_RDONLY | _O_NOINHERIT);
    if (opened >= 0 && opened != descriptor) {
      _dup2(opened, descriptor);
      _close(opened);
    }
  }
}

// The name is opened by its UTF-16 form, the one Windows keeps, so that a
// name the ANSI code page cannot spell opens that very file.
io_error open_for_reading(const char* name, int& descriptor) {
  const std::wstring wide_name = utf16_of(name);
  descriptor = _wopen(wide_name.c_str(), _O_RDONLY | _O_TEXT | _O_NOINHERIT);
  if (descriptor < 0) {
    const io_error error = errno;
    // The runtime refuses to open a directory as "Permission denied"; say
    // what it is, as other systems do.
    struct _stat64 status {};
    if (error == EACCES && _wstat64(wide_name.c_str(), &status) == 0 &&
        (status.st_mode & _S_IFDIR) != 0)
      return EISDIR;
    return error;
  }
  struct _stat64 status {};
  if (_fstat64(descriptor, &status) == 0 && (status.st_mode & _S_IFDIR) != 0) {
    _close(descriptor);
    return EISDIR;
  }
  return 0;
}

void close_descriptor(int descriptor) {
  _close(descriptor);
}

std::uint64_t regular_file_size(int descriptor) {
  struct _stat64 status {};
  if (_fstat64(descriptor, &status) != 0 || (status.st_mode & _S_IFREG) == 0 || status.st_size < 0)
    return 0;
  return static_cast<std::uint64_t>(status.st_size);
}

read_outcome read_descriptor(int descriptor, char* buffer, std::size_t capacity) {
  read_outcome result;
  const unsigned int chunk = capacity > INT_MAX ? INT_MAX : static_cast<unsigned int>(capacity);
  const int got = _read(descriptor, buffer, chunk);
  if (got < 0) {
    result.error = errno;
  } else {
    result.size = static_cast<std::size_t>(got);
  }
  return result;
}

io_error write_descriptor(int descriptor, const char* data, std::size_t size) {
  while (size > 0) {
    const unsigned int chunk = size > INT_MAX ? INT_MAX : static_cast<unsigned int>(size);
    const int written = _write(descriptor, data, chunk);
    if (written < 0) return errno;
    // A write that takes nothing and reports no error would repeat for ever;
    // the runtime does that only when the device has no room left.
    if (written == 0) return ENOSPC;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

bool is_terminal(int descriptor) {
  return _isatty(descriptor) != 0;
}

bool same_destination(int a, int b) {
  if (is_terminal(a) && is_terminal(b)) return true;
  // A file is known by its volume and its index on it; a pipe has neither.
  BY_HANDLE_FILE_INFORMATION first{};
  BY_HANDLE_FILE_INFORMATION second{};
  const auto handle = [](int descriptor) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
  };
  if (!GetFileInformationByHandle(handle(a), &first) ||
      !GetFileInformationByHandle(handle(b), &second)) {
    return false;
  }
  return first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
         first.nFileIndexHigh == second.nFileIndexHigh &&
         first.nFileIndexLow == second.nFileIndexLow;
}

std::string error_text(io_error error) {
  return std::strerror(error);
}
