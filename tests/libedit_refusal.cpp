// Stands in for libedit's el_init when preloaded (LD_PRELOAD): the editor
// cannot be made, as when memory runs out, while the rest of libedit works.

extern "C" void* el_init(const char* /*program*/, void* /*in*/, void* /*out*/, void* /*err*/) {
  return nullptr;
}
