// A library for the load check's tests, built twice: which of the two was
// loaded is what it answers.
extern "C" __attribute__((visibility("default"))) const char* laadproef_welke() { return LAADPROEF_WELKE; }
