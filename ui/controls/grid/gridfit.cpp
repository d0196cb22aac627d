#include "ui/controls/grid/gridfit.h"

#include <cmath>

#include "foundation/rounding.h"

namespace KolBGrid32 {

TAsInfo BerekenAs(const std::vector<int>& maten, int lijn, int fixed, int eerste, int extent) {
  TAsInfo info;
  for (int i = 0; i < fixed && i < static_cast<int>(maten.size()); ++i)
    info.FixedGrens += maten[static_cast<std::size_t>(i)] + lijn;
  int som = info.FixedGrens;
  info.GridGrens = som;
  info.LaatsteVolledig = eerste - 1;
  info.LaatsteGrens = som;
  for (int i = eerste; i < static_cast<int>(maten.size()); ++i) {
    som += maten[static_cast<std::size_t>(i)] + lijn;
    if (som > extent) {
      info.GridGrens = extent;
      break;
    }
    info.GridGrens = som;
    if (som + lijn <= extent) {
      info.LaatsteVolledig = i;
      info.LaatsteGrens = som;
    }
  }
  return info;
}

namespace {
long double Factor(long double doel, long long som) {
  return som == 0 ? 1.0L : doel / static_cast<long double>(som);
}
}  // namespace

std::vector<int> PasKolommenAan(const TKolomFitInvoer& in) {
  std::vector<int> w = in.breedtes;
  const int n = static_cast<int>(w.size());
  long long s = 0;
  for (int c = 0; c < in.fixedCols && c < n; ++c) s += w[static_cast<std::size_t>(c)] + in.lijn;
  for (int c = in.linkerKolom; c < in.kolomCountShow && c < n; ++c)
    s += w[static_cast<std::size_t>(c)] + in.lijn;
  if (in.vertBalk) s += in.balkBreedte;
  const long double factor = Factor(static_cast<long double>(in.breedte), s);
  for (int& x : w) x = KapAf(static_cast<long double>(x) * factor);

  const TAsInfo as = BerekenAs(w, in.lijn, in.fixedCols, in.linkerKolom, in.breedte);
  int d = in.breedte - as.GridGrens;
  if (in.vertBalk) d -= in.balkBreedte;
  const int show = in.kolomCountShow;
  if (show >= 1 && show <= n) {
    if (std::abs(d) > 2 && show > 2) {
      const int stap = d < 0 ? -1 : 1;
      w[static_cast<std::size_t>(show - 2)] += stap;
      w[static_cast<std::size_t>(show - 3)] += stap;
      d -= 2 * stap;
    }
    w[static_cast<std::size_t>(show - 1)] += d;
  }
  return w;
}

TRijFit PasRijenAan(const TRijFitInvoer& in) {
  TRijFit uit;
  uit.hoogtes = in.hoogtes;
  auto& h = uit.hoogtes;
  const int n = static_cast<int>(h.size());
  long long s = 0;
  for (int r = 0; r < in.fixedRows && r < n; ++r) s += h[static_cast<std::size_t>(r)] + in.lijn;
  for (int r = in.topRij; r < in.rijCountShow && r < n; ++r)
    s += h[static_cast<std::size_t>(r)] + in.lijn;
  const long double factor = Factor(static_cast<long double>(in.hoogte), s);
  for (int& x : h) x = RondAf(static_cast<long double>(x) * factor);
  // The shown rows after scaling decide the boundary.
  long long grens = 0;
  for (int r = 0; r < in.fixedRows && r < n; ++r) grens += h[static_cast<std::size_t>(r)] + in.lijn;
  for (int r = in.topRij; r < in.rijCountShow && r < n; ++r)
    grens += h[static_cast<std::size_t>(r)] + in.lijn;
  long long extent = grens + in.lijn;
  if (in.horzBalk) extent += in.balkHoogte;
  uit.controlHoogte = static_cast<int>(extent + in.lijn);
  return uit;
}

}  // namespace KolBGrid32
