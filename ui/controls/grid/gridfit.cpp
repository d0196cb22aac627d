/*
 * Scales column widths and row heights so that the shown cells fill a given extent. Both fits add
 * up the shown cells with their lines, derive one factor from extent and sum, and apply it to
 * every size, shown or not. The column fit then uses BerekenAs to find the leftover pixels and
 * gives them to the last shown columns; the row fit reports the control height that follows.
 */
#include "ui/controls/grid/gridfit.h"

#include <cmath>

#include "foundation/rounding.h"
#include "platform/checked.h"

namespace KolBGrid32 {

TAsInfo BerekenAs(const std::vector<int>& maten, int lijn, int fixed, int eerste, int extent) {
  TAsInfo info;
  // Sums of pixel sizes are checked: an overflow raises EIntOverflow.
  using platform::checkedAdd;
  for (int i = 0; i < fixed && i < static_cast<int>(maten.size()); ++i)
    info.FixedGrens = checkedAdd(info.FixedGrens, checkedAdd(maten[static_cast<std::size_t>(i)], lijn));
  int som = info.FixedGrens;
  info.GridGrens = som;
  info.LaatsteVolledig = eerste - 1;
  info.LaatsteGrens = som;
  for (int i = eerste; i < static_cast<int>(maten.size()); ++i) {
    som = checkedAdd(som, checkedAdd(maten[static_cast<std::size_t>(i)], lijn));
    if (som > extent) {
      info.GridGrens = extent;
      break;
    }
    info.GridGrens = som;
    if (static_cast<long long>(som) + lijn <= extent) {
      info.LaatsteVolledig = i;
      info.LaatsteGrens = som;
    }
  }
  return info;
}

namespace {
// A sum of 0, as when no cell is shown, gives factor 1, which keeps the sizes and avoids a
// division by zero.
long double Factor(long double doel, long long som) {
  return som == 0 ? 1.0L : doel / static_cast<long double>(som);
}

// A size times the factor, truncated (widths) or rounded (heights); a result
// outside 32 bits raises EIntOverflow.
std::int32_t Geschaald(int maat, long double factor, bool afkappen) {
  // Cleared first, because the flag is read after the conversion and an older overflow would
  // otherwise raise here.
  RondAfOverloop = false;
  const long double x = static_cast<long double>(maat) * factor;
  const std::int32_t r = afkappen ? KapAf(x) : RondAf(x);
  if (RondAfOverloop) throw platform::EIntOverflow();
  return r;
}
}  // namespace

std::vector<int> PasKolommenAan(const TKolomFitInvoer& in) {
  std::vector<int> w = in.breedtes;
  const int n = static_cast<int>(w.size());
  using platform::checkedAdd;
  std::int32_t s = 0;
  for (int c = 0; c < in.fixedCols && c < n; ++c) s = checkedAdd(s, checkedAdd(w[static_cast<std::size_t>(c)], in.lijn));
  for (int c = in.linkerKolom; c < in.kolomCountShow && c < n; ++c)
    s = checkedAdd(s, checkedAdd(w[static_cast<std::size_t>(c)], in.lijn));
  if (in.vertBalk) s = checkedAdd(s, in.balkBreedte);
  const long double factor = Factor(static_cast<long double>(in.breedte), s);
  for (int& x : w) x = Geschaald(x, factor, true);

  const TAsInfo as = BerekenAs(w, in.lijn, in.fixedCols, in.linkerKolom, in.breedte);
  int d = platform::checkedSub(in.breedte, as.GridGrens);
  if (in.vertBalk) d = platform::checkedSub(d, in.balkBreedte);
  const int show = in.kolomCountShow;
  if (show >= 1 && show <= n) {
    // A larger difference is shared: a d of 5 gives the two columns before the last 1 pixel each
    // and the last one 3.
    if (std::abs(d) > 2 && show > 2) {
      const int stap = d < 0 ? -1 : 1;
      w[static_cast<std::size_t>(show - 2)] += stap;
      w[static_cast<std::size_t>(show - 3)] += stap;
      d -= 2 * stap;
    }
    w[static_cast<std::size_t>(show - 1)] = checkedAdd(w[static_cast<std::size_t>(show - 1)], d);
  }
  return w;
}

TRijFit PasRijenAan(const TRijFitInvoer& in) {
  TRijFit uit;
  uit.hoogtes = in.hoogtes;
  auto& h = uit.hoogtes;
  const int n = static_cast<int>(h.size());
  using platform::checkedAdd;
  std::int32_t s = 0;
  for (int r = 0; r < in.fixedRows && r < n; ++r) s = checkedAdd(s, checkedAdd(h[static_cast<std::size_t>(r)], in.lijn));
  for (int r = in.topRij; r < in.rijCountShow && r < n; ++r)
    s = checkedAdd(s, checkedAdd(h[static_cast<std::size_t>(r)], in.lijn));
  const long double factor = Factor(static_cast<long double>(in.hoogte), s);
  for (int& x : h) x = Geschaald(x, factor, false);
  // The shown rows after scaling decide the boundary.
  std::int32_t grens = 0;
  for (int r = 0; r < in.fixedRows && r < n; ++r)
    grens = checkedAdd(grens, checkedAdd(h[static_cast<std::size_t>(r)], in.lijn));
  for (int r = in.topRij; r < in.rijCountShow && r < n; ++r)
    grens = checkedAdd(grens, checkedAdd(h[static_cast<std::size_t>(r)], in.lijn));
  std::int32_t extent = checkedAdd(grens, in.lijn);
  if (in.horzBalk) extent = checkedAdd(extent, in.balkHoogte);
  uit.controlHoogte = checkedAdd(extent, in.lijn);
  return uit;
}

}  // namespace KolBGrid32
