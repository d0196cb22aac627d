#pragma once
// The savings calculator: of start capital, monthly deposit, yearly rate,
// duration in months and end capital one is computed from the other four.
#include <cstdint>
#include <functional>

// The item to compute (SpDoel).
enum : std::uint8_t { SpDoelBegin = 0, SpDoelEind = 1, SpDoelSpaar = 2, SpDoelRente = 3, SpDoelLooptijd = 4 };

// The calculator's program-wide variables.
struct TSpaarGegevens {
  long double SpBeginkapitaal = 0.0L;
  long double SpEindkapitaal = 0.0L;
  long double SpSpaarbedrag = 0.0L;
  long double SpRente = 0.0L;     // effective per year, percent
  long double SpInflatie = 0.0L;  // per year, percent
  std::int32_t SpLooptijd = 0;    // months
  std::int32_t SpBeginInvoer = 0;
  std::int32_t SpEindInvoer = 0;
  std::int32_t SpSpaarInvoer = 0;
  std::int32_t SpEindGecorrigeerd = 0;
  std::uint8_t SpDoel = SpDoelEind;
  std::uint8_t SpBezig = 0;

  // What the dialog shows of the chosen item after a computation.
  bool DoelToontNul = true;        // its grid shows zero values
  bool DoelLabelActief = true;     // its label is enabled
  bool NietBerekendZichtbaar = false;  // "kan niet worden berekend "
  bool CorrectieZichtbaar = true;  // the corrected end capital
};
TSpaarGegevens& SpaarGegevens();

inline constexpr const char* SpNietBerekend = "kan niet worden berekend ";

long double SpMaandfactor(long double rente);
long double SpEindkapitaalBerekenen(const TSpaarGegevens& g);
void SpBeginkapitaalBerekenen(TSpaarGegevens& g);
void SpLooptijdBerekenen(TSpaarGegevens& g, bool& gelukt);
long double SpEindkapitaalBijSpaarbedrag(TSpaarGegevens& g, long double spaarbedrag);
long double SpEindkapitaalBijRente(TSpaarGegevens& g, long double rente);
bool SpTussen(long double a, long double x, long double b);
long double SpZoekWaarde(const std::function<long double(long double)>& f, bool& gevonden,
                         long double doel, long double laag, long double hoog,
                         long double argumentTolerantie, long double waardeTolerantie);
void SpInflatiecorrectie(TSpaarGegevens& g);

// The dialog's computation (nothing while SpBezig is set).
void SpCalcPagina(TSpaarGegevens& g);
// Choosing an item: the previous item shows its zero values and label again,
// the chosen one is set and computed. Activating the window chooses the end
// capital.
void SpKiesDoel(TSpaarGegevens& g, std::uint8_t doel);
