#include "ui/screens/main/erfnavigatie.h"

#include <algorithm>

namespace ErfNavigatie {

namespace {
const char* const kStandaard = "Dudidazadozaradaz";

// The rubric ranges of the estate screen, tested in this order; a later
// match replaces an earlier one. The code at the start of the title is
// compared, so both ends of a range are in it.
struct Reeks {
  const char* van;
  const char* tot;  // nullptr: no upper end
  const char* onderwerp;
};
const Reeks kBezit[] = {
    {"300.00", "325.00", "Bezit_woning"},
    {"330.00", "370.10", "Bezit_Overig_bezit"},
    {"380.00", "400.00", "AanmerkelijkBelang"},
    {"500.00", "510.00", "Ondernemingsvermogen"},
    {"610.00", "630.30", "Schulden"},
    {"630.30", nullptr, "Bezit_Kosten"},
};
}  // namespace

std::string HelpOnderwerp(const std::string& scherm, int pagina, const std::string& paginaTitel) {
  if (scherm == "Personalia") {
    static const char* const p[] = {"Overledene", "TestamentOfNiet", "Testament", "Notaris",
                                    "Correspondentie"};
    if (pagina >= 0 && pagina < 5) return p[pagina];
    return kStandaard;
  }
  if (scherm == "Bezit") {
    std::string onderwerp = "Bezit_Algemeen";
    const std::string code = paginaTitel.substr(0, std::min<std::size_t>(15, paginaTitel.size()));
    // A title without a rubric code (letters sort after digits) is no
    // rubric at all, not one past "630.30".
    if (code.empty() || code[0] < '0' || code[0] > '9') return onderwerp;
    for (const Reeks& r : kBezit) {
      const std::string c = code.substr(0, std::min(code.size(), std::string(r.van).size()));
      if (c >= r.van && (!r.tot || c <= r.tot)) onderwerp = r.onderwerp;
    }
    return onderwerp;
  }
  if (scherm == "Totalen") {
    if (pagina == 0 || pagina == 1) return "Totalen";
    if (pagina >= 2 && pagina <= 4) return "Totalen_Ficties";
    if (pagina == 5) return "Totalen_Afgezonderd";
    if (pagina == 6) return "Weigeren_legaten";
    if (pagina == 7) return "Legitieme";
    return kStandaard;
  }
  if (scherm == "Verkrijgers") return "Verkrijgers";
  if (scherm == "Overig") return "Dudidazadozaradaz__Overige_gegevens";
  return kStandaard;
}

void TPaginahistorie::Selecteer(const std::string& pad) {
  if (InHistorie) return;
  // The page shown chosen again (a click on its own node, or a move it
  // refused, which leaves it shown): nothing was visited, and the pages
  // ahead of it after a step back stay ahead.
  if (!pad.empty() && index_ >= 0 && index_ < static_cast<int>(lijst_.size()) && lijst_[index_] == pad) return;
  if (static_cast<int>(lijst_.size()) > kMaximum) {
    lijst_.erase(lijst_.begin() + 1, lijst_.begin() + 1 + kInkorting);
    index_ = static_cast<int>(lijst_.size()) - 1;
  }
  if (index_ + 1 < static_cast<int>(lijst_.size())) lijst_.erase(lijst_.begin() + index_ + 1, lijst_.end());
  if (!pad.empty() && (lijst_.empty() || lijst_.back() != pad)) {
    lijst_.push_back(pad);
    index_ = static_cast<int>(lijst_.size()) - 1;
  }
}

void TPaginahistorie::HerstelIndex(int index) {
  if (index >= 0 && index < static_cast<int>(lijst_.size())) index_ = index;
}

std::string TPaginahistorie::Terug() {
  if (lijst_.empty()) return {};
  index_ = std::max(0, index_ - 1);
  return lijst_[index_];
}

std::string TPaginahistorie::Verder() {
  if (lijst_.empty()) return {};
  index_ = std::min(static_cast<int>(lijst_.size()) - 1, index_ + 1);
  return lijst_[index_];
}

}  // namespace ErfNavigatie
