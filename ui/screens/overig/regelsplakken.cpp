#include "ui/screens/overig/regelsplakken.h"

#include <algorithm>

namespace overig {

namespace {

bool Leeg(const std::string& regel) {
  return std::all_of(regel.begin(), regel.end(), [](char c) { return c == ' '; });
}

std::string ZonderRegeleinden(const std::string& s) {
  std::string uit;
  for (char c : s)
    if (c != '\r' && c != '\n') uit.push_back(c);
  return uit;
}

// The number of characters of the text the next line takes (at least 1
// for a text that is not empty).
std::size_t Stuk(const std::string& tekst, std::size_t begin) {
  const std::size_t over = tekst.size() - begin;
  const std::size_t venster = std::min<std::size_t>(kPlakBreedte, over);
  const std::string_view deel(tekst.data() + begin, venster);
  const std::size_t lf = deel.find('\n');
  if (lf != std::string_view::npos) return lf + 1;
  if (over <= static_cast<std::size_t>(kPlakBreedte)) return over;
  // The last blank (a carriage return counts as one); the blank stays
  // with the line.
  const std::size_t blank = deel.find_last_of(" \r");
  if (blank != std::string_view::npos) return blank + 1;
  return venster;
}

}  // namespace

int LaatsteGevuldeRegel(const TBlokRegels& regels) {
  for (int n = kLaatstePlakRegel; n >= 1; --n)
    if (!Leeg(regels[static_cast<std::size_t>(n - 1)])) return n;
  return 0;
}

TPlakUitslag PlakOverRegels(const TBlokRegels& regels, const std::string& tekst) {
  TPlakUitslag u;
  u.regels = regels;
  std::size_t pos = 0;
  const int laatste = LaatsteGevuldeRegel(regels);
  for (int n = laatste + 1; n <= kLaatstePlakRegel && pos < tekst.size(); ++n) {
    const std::size_t lengte = Stuk(tekst, pos);
    std::string regel = ZonderRegeleinden(tekst.substr(pos, lengte));
    if (regel.size() > static_cast<std::size_t>(kRegelCapaciteit)) regel.resize(kRegelCapaciteit);
    u.regels[static_cast<std::size_t>(n - 1)] = regel;
    if (u.eersteRegel == 0) u.eersteRegel = n;
    u.laatsteRegel = n;
    pos += lengte;
  }
  // Only line breaks left over lose nothing.
  for (std::size_t i = pos; i < tekst.size(); ++i)
    if (tekst[i] != '\r' && tekst[i] != '\n') {
      u.restOver = true;
      break;
    }
  return u;
}

}  // namespace overig
