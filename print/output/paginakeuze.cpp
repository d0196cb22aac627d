/*
 * Splits the text at commas, reads each part as a number or a range, and adds its pages to the
 * list unless they are already there; the first bad part raises the error for the whole text.
 */
#include "print/output/paginakeuze.h"

#include <algorithm>
#include <cstddef>

namespace {

bool LeesGetal(const std::string& s, int& n) {
  std::size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  // At most six digits keeps n well within int; leading zeros count towards the six.
  if (b == e || e - b > 6) return false;
  n = 0;
  for (std::size_t i = b; i < e; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    n = n * 10 + (s[i] - '0');
  }
  return n >= 1;
}

}  // namespace

std::vector<int> LeesPaginaKeuze(const std::string& tekst) {
  const auto fout = [&tekst]() { return ERtfFout("Ongeldige paginakeuze: " + tekst); };
  std::vector<int> paginas;
  std::size_t b = 0;
  bool iets = false;
  // With <= a text that is empty or ends in a comma still yields an empty last part, which
  // LeesGetal refuses.
  while (b <= tekst.size()) {
    std::size_t e = tekst.find(',', b);
    if (e == std::string::npos) e = tekst.size();
    const std::string deel = tekst.substr(b, e - b);
    const std::size_t streep = deel.find('-');
    int van = 0, tot = 0;
    if (streep == std::string::npos) {
      if (!LeesGetal(deel, van)) throw fout();
      tot = van;
    } else if (!LeesGetal(deel.substr(0, streep), van) || !LeesGetal(deel.substr(streep + 1), tot) ||
               tot < van || tot - van > 100000) {
      throw fout();
    }
    for (int p = van; p <= tot; ++p)
      if (std::find(paginas.begin(), paginas.end(), p) == paginas.end()) paginas.push_back(p);
    iets = true;
    b = e + 1;
  }
  if (!iets) throw fout();
  return paginas;
}
