// Stands in for libedit's el_init and history_winit when preloaded
// (LD_PRELOAD): the one that DATAPAIRS_LIBEDIT_REFUSES names (el_init when
// unset) cannot make what it makes, as when memory runs out, while the rest of
// libedit works.

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

namespace {

bool refused(const char* name) {
  const char* refuses = std::getenv("DATAPAIRS_LIBEDIT_REFUSES");
  return std::strcmp(refuses != nullptr ? refuses : "el_init", name) == 0;
}

}  // namespace

extern "C" void* el_init(const char* program, void* in, void* out, void* err) {
  if (refused("el_init")) return nullptr;
  using make = void* (*)(const char*, void*, void*, void*);
  return reinterpret_cast<make>(dlsym(RTLD_NEXT, "el_init"))(program, in, out, err);
}

extern "C" void* history_winit() {
  if (refused("history_winit")) return nullptr;
  using make = void* (*)();
  return reinterpret_cast<make>(dlsym(RTLD_NEXT, "history_winit"))();
}
