/*
 * Turns a rule number into a stored finding. The three add routines get the kind from SoortVan and
 * the text from vul, then pass through VoegWaarschuwingToe, which keeps the list, the count and
 * the blocking flag in uitkomst in step. Rules of kind K or Kv depend on k_, so ZetK must run
 * before them; until then K means a warning.
 */
#include "ui/screens/checks/checkcontext.h"

#include <vector>

#include "platform/errors.h"
#include "returndata/records/scalarfields.h"
#include "ui/screens/checks/ruletable.h"

namespace checks {

using namespace returndata;

// The date of death is copied here once, while rd stays a reference, so the return must outlive
// this object.
TControle::TControle(const ReturnData& r, Modus m, std::string v)
    : rd(r), modus(m), vandaag(std::move(v)), overlijdensdatum_(r.AangifteTeksten.get(Tekst::Overlijdensdatum)) {}

std::uint16_t TControle::SoortVan(int nummer, bool overslaan) const {
  switch (ControleRegel(nummer).soort) {
    case RegelSoort::Info: return kSoortInfo;
    case RegelSoort::Ongebruikelijk: return kSoortOngebruikelijk;
    case RegelSoort::Waarschuwing: return kSoortWaarschuwing;
    case RegelSoort::Fout: return kSoortFout;
    case RegelSoort::K: return k_;
    case RegelSoort::Kv: return Kv(overslaan);
  }
  throw platform::ERangeError();
}

Melding& TControle::VoegWaarschuwingToe(int nummer, std::int64_t soort, std::string tekst, std::string link) {
  // Tested before the cast to 16 bits, which would turn 65536 into 0.
  if (soort < 0 || soort > 65535) throw platform::ERangeError();
  Melding m;
  m.nummer = nummer;
  m.soort = static_cast<std::uint16_t>(soort);
  m.tekst = std::move(tekst);
  m.link = std::move(link);
  ++uitkomst.AantalWaarschuwingen;
  if (m.soort == kSoortFout) uitkomst.BlokkerendeFout = true;
  uitkomst.meldingen.push_back(std::move(m));
  // Refers to the stored finding, since m has been moved from.
  return uitkomst.meldingen.back();
}

namespace {
std::string vul(int nummer, std::initializer_list<std::string> delen) {
  const std::vector<std::string> v(delen);
  return RegelTekst(nummer, v);
}
}  // namespace

Melding& TControle::Voeg(int nummer, std::initializer_list<std::string> delen) {
  return VoegWaarschuwingToe(nummer, SoortVan(nummer), vul(nummer, delen), RegelLink(nummer));
}

Melding& TControle::VoegVerkrijgerToe(int nummer, bool overslaan, std::initializer_list<std::string> delen) {
  return VoegWaarschuwingToe(nummer, SoortVan(nummer, overslaan), vul(nummer, delen), RegelLink(nummer));
}

Melding& TControle::VoegMetLink(int nummer, const std::string& link, std::initializer_list<std::string> delen) {
  return VoegWaarschuwingToe(nummer, SoortVan(nummer), vul(nummer, delen), link);
}

}  // namespace checks
