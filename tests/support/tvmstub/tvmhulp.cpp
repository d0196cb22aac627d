// The library the stand-in built with TVMSTUB_MET_HULP needs beside it, as
// a module that comes with libraries of its own does: it gives the number
// CreateTVM hands out.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) std::intptr_t TvmHulpModuleNummer() { return 0x7E57; }
