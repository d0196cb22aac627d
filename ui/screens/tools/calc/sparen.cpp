/*
 * Solves a savings plan for one unknown: opening capital, final capital, monthly amount, interest
 * rate or term. SpKiesDoel picks the unknown and runs SpCalcPagina, which copies the entered
 * amounts to the working fields, solves, and sets the flags for what is shown. Opening capital,
 * final capital and term are computed month by month, while amount and rate are found by
 * SpZoekWaarde, which tries values through the final-capital computation. Each completed run ends
 * with the inflation correction.
 */
#include "ui/screens/tools/calc/sparen.h"

#include <cmath>

#include "foundation/rounding.h"

TSpaarGegevens& SpaarGegevens() {
  static TSpaarGegevens gegevens;
  return gegevens;
}

// The twelfth root of the yearly growth, so that twelve months give the yearly rate. A negative
// rate divides instead: -100 % halves the capital in a year, and the factor stays above 0, which
// SpBeginkapitaalBerekenen needs for its division.
long double SpMaandfactor(long double rente) {
  if (rente > 0.0L) return Macht(1.0L + rente / 100.0L, 1.0L / 12.0L);
  return 1.0L / Macht(1.0L - rente / 100.0L, 1.0L / 12.0L);
}

long double SpEindkapitaalBerekenen(const TSpaarGegevens& g) {
  long double k = g.SpBeginkapitaal;
  const long double q = SpMaandfactor(g.SpRente);
  for (std::int32_t i = 0; i < g.SpLooptijd; ++i) {
    // Interest comes before the deposit, so a deposit earns nothing in its own month. At 0 %, 1000
    // with 100 a month is 1300 after 3 months.
    k = k * q + g.SpSpaarbedrag;
    // Stops growth long before the number type overflows; RondAf then has to report that the value
    // does not fit.
    if (std::fabs(k) > 1E100L) break;
  }
  return k;
}

void SpBeginkapitaalBerekenen(TSpaarGegevens& g) {
  long double k = g.SpEindkapitaal;
  const long double q = SpMaandfactor(g.SpRente);
  for (std::int32_t i = 0; i < g.SpLooptijd; ++i) {
    // Undoes one month in reverse order, deposit first and then interest: 1300 goes back to 1200,
    // 1100 and 1000.
    k = (k - g.SpSpaarbedrag) / q;
    if (std::fabs(k) > 1E100L) break;
  }
  g.SpBeginkapitaal = k;
}

// Counts months until the target is reached to within half a unit, upwards for deposits and
// downwards for withdrawals. From 0 with 100 a month at 0 %, a target of 250 takes 3 months.
// Without a monthly amount, or on reaching 1000 months, it fails with term 0.
void SpLooptijdBerekenen(TSpaarGegevens& g, bool& gelukt) {
  std::int32_t n = 0;
  long double k = g.SpBeginkapitaal;
  const long double q = SpMaandfactor(g.SpRente);
  gelukt = true;
  if (g.SpSpaarbedrag > 0.0L) {
    while (k + 0.5L < g.SpEindkapitaal && n < 1000) {
      k = k * q + g.SpSpaarbedrag;
      ++n;
    }
  } else if (g.SpSpaarbedrag < 0.0L) {
    while (g.SpEindkapitaal < k - 0.5L && n < 1000) {
      k = k * q + g.SpSpaarbedrag;
      ++n;
    }
  } else {
    gelukt = false;
  }
  if (n >= 1000) {
    gelukt = false;
    n = 0;
  }
  g.SpLooptijd = n;
}

// Leaves the tried amount in g, as SpEindkapitaalBijRente does with the rate, so the caller must
// store the final value after the search.
long double SpEindkapitaalBijSpaarbedrag(TSpaarGegevens& g, long double spaarbedrag) {
  g.SpSpaarbedrag = spaarbedrag;
  return SpEindkapitaalBerekenen(g);
}

long double SpEindkapitaalBijRente(TSpaarGegevens& g, long double rente) {
  g.SpRente = rente;
  return SpEindkapitaalBerekenen(g);
}

// Takes the bounds in either order, so the search works for rising and falling functions alike.
bool SpTussen(long double a, long double x, long double b) {
  return (a <= x && x <= b) || (b <= x && x <= a);
}

// Needs f to be continuous and the target to lie between its values at both ends; otherwise
// gevonden is false and the result 0. It ends when either the value or the argument is close
// enough. An interval of 200000 with tolerance 0.5 takes at most 19 halvings.
long double SpZoekWaarde(const std::function<long double(long double)>& f, bool& gevonden,
                         long double doel, long double laag, long double hoog,
                         long double argumentTolerantie, long double waardeTolerantie) {
  gevonden = true;
  long double fLaag = f(laag);
  if (std::fabs(fLaag - doel) <= waardeTolerantie) return laag;
  long double fHoog = f(hoog);
  if (std::fabs(fHoog - doel) <= waardeTolerantie) return hoog;
  if (!SpTussen(fLaag, doel, fHoog)) {
    gevonden = false;
    return 0.0L;
  }
  // Bisection halves the interval each round: bounded by the precision of
  // long double, so the loop also ends on a value that never settles.
  for (int ronde = 0; ronde < 200; ++ronde) {
    const long double midden = (laag + hoog) / 2.0L;
    const long double fMidden = f(midden);
    if (std::fabs(fMidden - doel) <= waardeTolerantie) return midden;
    // The half whose end values enclose the target is kept, so the target stays enclosed in every
    // round.
    if (SpTussen(fLaag, doel, fMidden)) {
      hoog = midden;
      fHoog = fMidden;
    } else {
      laag = midden;
      fLaag = fMidden;
    }
    if (std::fabs(laag - hoog) <= argumentTolerantie) return (laag + hoog) / 2.0L;
  }
  return (laag + hoog) / 2.0L;
}

void SpInflatiecorrectie(TSpaarGegevens& g) {
  const long double qi = SpMaandfactor(g.SpInflatie);
  // Expresses the final capital in today's money: at 2 % inflation, 1020 after 12 months becomes
  // 1000.
  g.SpEindGecorrigeerd = RondAf(g.SpEindkapitaal * Macht(1.0L / qi, g.SpLooptijd));
  g.CorrectieZichtbaar = !RondAfOverloop;
}

void SpCalcPagina(TSpaarGegevens& g) {
  // A call made while a computation is running returns at once, because the outer run is still
  // changing the same fields.
  if (g.SpBezig != 0) return;
  g.SpBezig = 1;
  g.SpEindkapitaal = g.SpEindInvoer;
  g.SpBeginkapitaal = g.SpBeginInvoer;
  g.SpSpaarbedrag = g.SpSpaarInvoer;
  bool uitkomst = true;
  bool gelukt = false;
  switch (g.SpDoel) {
    case SpDoelBegin:
      SpBeginkapitaalBerekenen(g);
      g.SpBeginInvoer = RondAf(g.SpBeginkapitaal);
      // Kept here because the inflation correction calls RondAf again before the run ends.
      gelukt = !RondAfOverloop;
      break;
    case SpDoelEind:
      g.SpEindkapitaal = SpEindkapitaalBerekenen(g);
      g.SpEindInvoer = RondAf(g.SpEindkapitaal);
      gelukt = !RondAfOverloop;
      break;
    case SpDoelSpaar: {
      g.DoelToontNul = false;
      g.DoelLabelActief = false;
      g.SpSpaarInvoer = 0;
      // With no months there is nothing to search; gelukt stays false and the result is marked as
      // not computed.
      if (g.SpLooptijd > 0) {
        bool gevonden = false;
        const long double bedrag = SpZoekWaarde(
            [&g](long double s) { return SpEindkapitaalBijSpaarbedrag(g, s); }, gevonden,
            g.SpEindkapitaal, -100000.0L, 100000.0L, 0.5L, 0.5L);
        g.SpSpaarbedrag = bedrag;
        if (gevonden) {
          g.SpSpaarInvoer = RondAf(g.SpSpaarbedrag);
          gelukt = !RondAfOverloop;
          if (!gelukt) g.SpSpaarInvoer = 0;
        }
      }
      break;
    }
    case SpDoelRente:
      g.NietBerekendZichtbaar = false;
      g.DoelToontNul = false;
      g.DoelLabelActief = false;
      // In these cases the rate has no influence: no months, no money at all, or a single deposit
      // at the end of the only month. The flags then stay off, without a "not computed" mark.
      if (g.SpLooptijd == 0 ||
          (std::fabs(g.SpSpaarbedrag) < 0.4L && std::fabs(g.SpBeginkapitaal) < 0.4L) ||
          (std::fabs(g.SpBeginkapitaal) < 0.4L && g.SpLooptijd == 1)) {
        g.SpRente = 0.0L;
        uitkomst = false;
      } else {
        bool gevonden = false;
        const long double rente =
            SpZoekWaarde([&g](long double r) { return SpEindkapitaalBijRente(g, r); }, gevonden,
                         g.SpEindkapitaal, -100.0L, 100.0L, 0.05L, 0.5L);
        g.SpRente = rente;
        gelukt = gevonden;
      }
      break;
    case SpDoelLooptijd:
      SpLooptijdBerekenen(g, gelukt);
      break;
    default:
      uitkomst = false;
      break;
  }
  if (uitkomst) {
    g.DoelToontNul = gelukt;
    g.DoelLabelActief = gelukt;
    g.NietBerekendZichtbaar = !gelukt;
  }
  SpInflatiecorrectie(g);
  g.SpBezig = 0;
}

void SpKiesDoel(TSpaarGegevens& g, std::uint8_t doel) {
  // Set before the run, because an unknown goal leaves the flags as they are here.
  g.DoelToontNul = true;
  g.DoelLabelActief = true;
  g.NietBerekendZichtbaar = false;
  g.SpDoel = doel;
  SpCalcPagina(g);
}
