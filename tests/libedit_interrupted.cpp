// Stands in for libedit's el_init when preloaded (LD_PRELOAD): libedit's own
// sets the terminal up, and a SIGTERM comes before it returns, as a signal
// may while libedit's modes are in force.

#include <dlfcn.h>
#include <signal.h>

extern "C" void* el_init(const char* program, void* in, void* out, void* err) {
  using make = void* (*)(const char*, void*, void*, void*);
  void* const editor = reinterpret_cast<make>(dlsym(RTLD_NEXT, "el_init"))(program, in, out, err);
  raise(SIGTERM);
  return editor;
}
