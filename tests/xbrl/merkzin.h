#pragma once
// What the program says of a queue's mark "in use" that is not its own
// ended run's: since when (the lock file's last write) and when it lapses,
// two hours later, in local time, to the minute.
#include <sys/stat.h>

#include <ctime>
#include <string>

namespace tvmtest {

inline std::string MerkZin(const std::string& lockPad) {
  struct stat st{};
  if (::stat(lockPad.c_str(), &st) != 0) return "(geen lockbestand " + lockPad + ")";
  const auto opmaak = [](std::time_t t, const char* vorm) {
    struct tm lokaal{};
    localtime_r(&t, &lokaal);
    char tekst[64];
    std::strftime(tekst, sizeof tekst, vorm, &lokaal);
    return std::string(tekst);
  };
  const std::time_t tot = st.st_mtime + 2 * 60 * 60;
  return "is sinds " + opmaak(st.st_mtime, "%d-%m-%Y %H:%M") + " als in gebruik gemarkeerd; die markering vervalt op " +
         opmaak(tot, "%d-%m-%Y") + " om " + opmaak(tot, "%H:%M") + ".";
}

}  // namespace tvmtest
