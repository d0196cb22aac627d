#include "xbrl/sending/verzendstatus.h"

#include <sys/stat.h>

#include "foundation/logfile.h"
#include "foundation/sharedfile.h"
#include "platform/codec1252.h"
#include "xbrl/sending/berichtsoorten.h"
#include "xbrl/sending/bestandsio.h"
#include "xbrl/sending/overdracht.h"
#include "xbrl/sending/tvminstellingen.h"
#include "xbrl/sending/uitstel.h"
#include "xbrl/sending/voortgang.h"

namespace Tvm {
namespace {

class Zandloper {
 public:
  Zandloper() {
    if (auto* v = Voortgang()) v->ZandloperAan();
  }
  ~Zandloper() {
    if (auto* v = Voortgang()) v->ZandloperUit();
  }
};

}  // namespace

bool WerkVerzendstatusBij() {
  Zandloper zandloper;
  try {
    return ZoekUitstelBestand() && VerwerkProcessing();
  } catch (const std::exception& e) {
    // Called from start-up and from the module's callback: reported here,
    // the processing list stays for a later run.
    wtAlg32::FoutMelding("WerkVerzendstatusBij: " + std::string(e.what()), false);
    return false;
  }
}

bool RuimOpEnWerkVerzendstatusBij(const std::string& voorvoegsel) {
  RuimVerweesdeVerzendbestandenOp(voorvoegsel);
  return WerkVerzendstatusBij();
}

bool VerwerkProcessing() {
  const std::string naam = ProcessingNaam();
  if (!IetsOnder(naam)) return false;
  TStatuslijst lijst;
  lijst.SetFileNaam(naam);
  if (!lijst.LeesLijst(1, true)) return false;
  bool resultaat = false;
  try {
    resultaat = WerkBij(lijst);
  } catch (...) {
    lijst.Ontgrendel();
    throw;
  }
  if (lijst.Count() == 0) {
    // Deleted while the lock is still held: released first, a record
    // another program added in between would go with it.
    lijst.VerwijderBestanden();
    lijst.Ontgrendel();
  } else {
    lijst.SchrijfLijst();
  }
  return resultaat;
}

bool WerkBij(TStatuslijst& lijst) {
  if (lijst.Count() == 0) return false;
  bool resultaat = false;
  IVoortgang* v = Voortgang();
  const std::string kort = SplitsPad(lijst.FileName()).naam;
  if (v) v->InitVoortgang("Bijwerken " + kort, lijst.Count(), false);
  // Records are taken out of a copy walked from the last to the first.
  std::vector<TStatusRec> blijven;
  const auto& records = lijst.Records();
  std::vector<bool> weg(records.size(), false);
  for (std::size_t i = records.size(); i-- > 0;) {
    bool verwijderen = false;
    if (VerwerkStatus(records[i], verwijderen)) resultaat = true;
    // The module took the message: a placement record of it that a killed
    // send of this program left must not make its file look unqueued once
    // this record is gone.
    if (verwijderen) VergeetPlaatsing(records[i].BerichtID());
    weg[i] = verwijderen;
    if (v) v->VolgendeStap();
  }
  for (std::size_t i = 0; i < records.size(); ++i)
    if (!weg[i]) blijven.push_back(records[i]);
  if (blijven.size() != records.size()) {
    lijst.Clear();
    for (const auto& r : blijven) lijst.Add(r);
  }
  if (v) v->SluitVoortgang();
  return resultaat;
}

bool VerwerkStatus(const TStatusRec& rec, bool& verwijderen) {
  verwijderen = false;
  const int soort = rec.ProgramID();
  if (!IsBerichtSoort(soort) || SoortJaar(soort) - 1 != VorigJaar || rec.Status() >= 15) return false;
  int code = 0;
  switch (rec.Status()) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: code = 2; break;
    case 8: case 14: code = 1; break;
    case 9: case 10: case 11: case 13: code = 3; break;
    default: return false;  // 0 and 12
  }
  if (UitstelMap().empty() || !IetsOnder(UitSchatNaam())) return false;
  int resultaat = 0;
  if (IsIBofVpBSoort(soort))
    resultaat = ZetUitstelDatum(rec.FiNummer(), rec.StatusDatum());
  else if (IsVANieuwSoort(soort))
    resultaat = ZetUitstelStatus(rec.FiNummer(), rec.StatusDatum(), 1, code);
  else if (IsVASoort(soort))
    resultaat = ZetUitstelStatus(rec.FiNummer(), rec.StatusDatum(), 2, code);
  else if (IsSchattingSoort(soort))
    resultaat = ZetUitstelStatus(rec.FiNummer(), rec.StatusDatum(), 3, code);
  else {
    verwijderen = true;
    return false;
  }
  if (resultaat == 1) {
    verwijderen = true;
  } else if (resultaat == 10) {
    verwijderen = true;
    return true;
  }
  return false;
}

}  // namespace Tvm
