/*
 * Gathers the row errors of one check over a preview it refers to but does not own. Construction
 * wipes earlier marks and ticks, those of the user included, so only rows reported afterwards are
 * ticked for removal.
 */
#include "ui/screens/tools/csv/csvvalidatie.h"

namespace csvimport {

TFoutLijst::TFoutLijst(TVoorbeeld& v) : v_(v) {
  for (TRij& r : v_.rijen) {
    r.gemarkeerd = false;
    r.aangevinkt = false;
  }
}

void TFoutLijst::Meld(std::size_t r, const std::string& tekst) {
  TRij& rij = v_.rijen[r];
  rij.gemarkeerd = true;
  rij.aangevinkt = true;
  ++aantal_;
  // An empty text still marks and counts the row, so the total can exceed the number of lines
  // listed.
  if (!tekst.empty()) fouten_.push_back("Regel " + std::to_string(rij.regel) + ": " + tekst);
}

TValidatie TFoutLijst::Uitslag() const {
  TValidatie u;
  u.aantalFouten = aantal_;
  if (aantal_ == 0) {
    u.ok = true;
    return u;
  }
  u.regels = {"Er zijn " + std::to_string(aantal_) + " fouten gevonden", "",
              "Verwijder de foutieve records [knop Verwijderen] of",
              "pas de records aan (bijv. in het eerste scherm [knop Vorige]) of", "controleer het importbestand", ""};
  u.regels.insert(u.regels.end(), fouten_.begin(), fouten_.end());
  return u;
}

}  // namespace csvimport
