// The library the load check's library "e" needs beside it.
extern "C" __attribute__((visibility("default"))) const char* laadhulp_welke() { return "hulp"; }
