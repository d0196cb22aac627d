#pragma once
// The quick inheritance-tax calculator: the tax of one acquirer outside the
// return, by year of death, taxed acquisition and relation.
#include <array>
#include <cstdint>
#include <string>

struct TErfbelastingGegevens {
  std::int32_t EbJaar = 2021;
  std::int32_t EbVerkrijging = 0;
  std::string EbTariefgroep;
  std::int32_t EbVrijstelling = 0;
  std::int32_t EbBelastbaar = 0;
  std::int32_t EbSchijf1 = 0;
  std::int32_t EbSchijf2 = 0;
  std::int32_t EbTotaal = 0;
  std::int32_t EbGroep = 0;  // 1, 2 or 3 (3 = tariff group 1a)
  std::int32_t EbBewaardJaar = 0;
  std::int32_t EbRelatie = 0;  // position in the relation list
};
TErfbelastingGegevens& ErfbelastingGegevens();

// The relation list in its order; position 0 computes nothing.
enum class TEbVrijstelling { Geen, Partner, Kind, GehandicaptKind, Ouder, Overigen };
struct TEbRelatie {
  const char* tekst;
  std::int32_t groep;
  const char* tariefgroep;
  TEbVrijstelling vrijstelling;
};
extern const std::array<TEbRelatie, 9> EbRelaties;

// Opening: keeps the program's tax year, year 2021, acquisition 0.
void EbInitialiseer(TErfbelastingGegevens& g);
// The computation; loads the chosen year's parameters. False when the
// arithmetic overflowed (the results are then 0).
bool EbCalcPagina(TErfbelastingGegevens& g);
// Closing in any way: the program's tax year as it was at the opening.
void EbHerstelTariefjaar(const TErfbelastingGegevens& g);

// The bracket labels of the loaded year.
std::string EbLabelSchijf1(const TErfbelastingGegevens& g);
std::string EbLabelSchijf2(const TErfbelastingGegevens& g);
// The bracket lines are shown except for tariff group 1a.
bool EbSchijvenZichtbaar(const TErfbelastingGegevens& g);

// Puts the tax year back when it goes out of scope, however the dialog
// ends (Terug, Esc, the close box, an exception in the cycle).
class TTariefjaarBewaarder {
 public:
  TTariefjaarBewaarder();
  ~TTariefjaarBewaarder();
  TTariefjaarBewaarder(const TTariefjaarBewaarder&) = delete;
  TTariefjaarBewaarder& operator=(const TTariefjaarBewaarder&) = delete;
  std::int32_t Bewaard() const { return jaar_; }

 private:
  std::int32_t jaar_;
};
