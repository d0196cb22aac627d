#pragma once
// The excess-interest calculator: the children's claim at the first death
// grown at a simple rate, minus the same claim grown at 6 % compound, until
// the death of the longest living spouse.
#include <cstdint>
#include <string>

struct TBovenmatigeRenteGegevens {
  std::string BrKoppelen = "n";
  std::string BrEersteOverlijden;
  std::string BrGeboortedatumLL;
  std::string BrGeslacht;
  long double BrRente = 0.0L;
  std::int32_t BrVordering = 0;
  std::string BrOverlijdenLL;
  long double BrLevensverwachting = 0.0L;
  std::int32_t BrWaardeEnkelvoudig = 0;
  std::int32_t BrWaardeSamengesteld = 0;
  std::int32_t BrBovenmatigeRente = 0;
  // Set while the rate is derived from the life expectancy: every
  // computation derives it again (dates or sex may have changed).
  bool BrRenteAfgeleid = true;
  // The life expectancy came from a provisional table; BrBron names it.
  bool BrVoorlopigeTabel = false;
  std::string BrBron;
};
TBovenmatigeRenteGegevens& BovenmatigeRenteGegevens();

// A rate typed into the field: a rate clears the "derived" mark, an empty
// field (0) sets it.
void BrZetRente(TBovenmatigeRenteGegevens& g, long double rente);
// Takes the return's date of death and the deceased's birth date.
void BrKoppelAangifte(TBovenmatigeRenteGegevens& g, const std::string& overlijdensdatum,
                      const std::string& geboortedatum);
// False when the arithmetic overflowed (the results are then 0).
bool BrBereken(TBovenmatigeRenteGegevens& g);
bool BrBerekenAlles(TBovenmatigeRenteGegevens& g, const std::string& overlijdensdatum,
                    const std::string& geboortedatum);
// The warning line under the rate, empty for a published table.
std::string BrVoorlopigMelding(const TBovenmatigeRenteGegevens& g);
