// A library for the load check's tests, built several times: which of them
// was loaded is what it answers. Built with LAADPROEF_MET_HULP it needs the
// library "libladhulp.so" beside it (RUNPATH $ORIGIN) and answers with that
// one's words after its own.
#include <string>

#ifdef LAADPROEF_MET_HULP
extern "C" const char* laadhulp_welke();

extern "C" __attribute__((visibility("default"))) const char* laadproef_welke() {
  static const std::string antwoord = std::string(LAADPROEF_WELKE) + "+" + laadhulp_welke();
  return antwoord.c_str();
}
#else
extern "C" __attribute__((visibility("default"))) const char* laadproef_welke() { return LAADPROEF_WELKE; }
#endif
