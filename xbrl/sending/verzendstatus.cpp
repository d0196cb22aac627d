#include "xbrl/sending/verzendstatus.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string_view>

#include "foundation/boundedwait.h"
#include "foundation/logfile.h"
#include "foundation/paths.h"
#include "foundation/sharedfile.h"
#include "platform/codec1252.h"
#include "xbrl/sending/berichtsoorten.h"
#include "xbrl/sending/bestandsio.h"
#include "xbrl/sending/overdracht.h"
#include "xbrl/sending/plaatsingen.h"
#include "xbrl/sending/tvminstellingen.h"
#include "xbrl/sending/uitstel.h"
#include "xbrl/sending/voortgang.h"
#include "xbrl/sending/wachtrijnotities.h"

namespace Tvm {
namespace {

// Records of the processing list whose deferral update met a locked record
// or registry, or a file error, in the current update: kept for a later run.
int gBewaard = 0;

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

bool WerkVerzendstatusBij(TTermijn& termijn) {
  Zandloper zandloper;
  try {
    return ZoekUitstelBestand() && VerwerkProcessing(termijn);
  } catch (const std::exception& e) {
    // Called from start-up and from the module's callback: reported here,
    // the processing list stays for a later run.
    wtAlg32::FoutMelding("De verzendstatus kon niet worden bijgewerkt:\r\n" + std::string(e.what()), false);
    return false;
  }
}

bool RuimOpEnWerkVerzendstatusBij(const std::string& voorvoegsel, std::vector<TAfgebrokenVerzending>* afgebroken,
                                  TTermijn& termijn, std::vector<TAchtergelatenBestand>* achtergelaten) {
  // A mark that a killed run of this user's left would keep the queues from
  // the module and from the clean-up for two hours.
  HefAchtergelatenMerkenOp(termijn);
  RuimVerweesdeVerzendbestandenOp(voorvoegsel, afgebroken, termijn, achtergelaten);
  return WerkVerzendstatusBij(termijn);
}

namespace {

// The list taken under its lock and written without the given records as
// they were read (each once); a record the module changed or added
// meanwhile stays. A list left empty goes, with its lock file, where that
// needs no wait while it is marked (else it is written empty). True when
// the records left the list's file.
bool SchrijfZonder(TStatuslijst& lijst, std::vector<TStatusRec> verwerkt) {
  if (!verwerkt.empty()) {
    std::vector<TStatusRec> blijven;
    for (const TStatusRec& r : lijst.Records()) {
      const auto it = std::find_if(verwerkt.begin(), verwerkt.end(),
                                   [&r](const TStatusRec& v) { return v.Bytes() == r.Bytes(); });
      if (it == verwerkt.end())
        blijven.push_back(r);
      else
        verwerkt.erase(it);
    }
    if (blijven.size() != static_cast<std::size_t>(lijst.Count())) {
      lijst.Clear();
      for (const TStatusRec& r : blijven) lijst.Add(r);
    }
  }
  // Removed while the list is still held: were it let go first, a record
  // another program added in between would go with it.
  return lijst.Count() == 0 ? lijst.VerwijderBestanden() : lijst.SchrijfLijst();
}

std::uint64_t Controle(const TStatusRec& r) {
  return Controlegetal(std::string_view(reinterpret_cast<const char*>(r.Bytes().data()), TStatusRec::Grootte));
}

// Records applied to the deferral file that stay in the list: noted, so
// that no later run applies them again. Said in the log when the note
// cannot be written.
void BewaarVerwerkt(const std::string& naam, std::set<std::uint64_t> bewaard, const std::vector<TStatusRec>& erbij, TTermijn& termijn) {
  for (const TStatusRec& r : erbij) bewaard.insert(Controle(r));
  if (!ZetVerwerktBewaard(naam, bewaard, termijn))
    wtAlg32::FoutMelding("Kon niet vastleggen in " + PadInMelding(WachtrijnotitiesMap()) + " welke statusberichten uit " +
                             PadInMelding(naam) + " al zijn verwerkt; zij worden een volgende keer opnieuw verwerkt.",
                         true);
}

void MeldBezet(const TStatuslijst& lijst, const std::string& wat) {
  if (lijst.Bezet()) wtAlg32::FoutMelding(lijst.BezetMelding() + " " + wat, true);
}

}  // namespace

bool VerwerkProcessing(TTermijn& termijn) {
  const std::string naam = ProcessingNaam();
  if (!IetsOnder(naam)) return false;
  TStatuslijst lijst(termijn);
  lijst.SetFileNaam(naam);
  if (!lijst.LeesLijst(1, true)) {
    MeldBezet(lijst, "De statusberichten worden een volgende keer verwerkt.");
    return false;
  }
  // Records an earlier run applied but could not take out of the list.
  const std::set<std::uint64_t> bewaard = VerwerktBewaard(naam);
  if (lijst.Count() == 0) {
    if (lijst.VerwijderBestanden() && !bewaard.empty()) ZetVerwerktBewaard(naam, {}, termijn);
    return false;
  }
  // The list is let go before the deferral file's locks are waited for, so
  // that it is not marked in use for the module and the other programs
  // meanwhile; damaged bytes that were set aside leave it now.
  const std::vector<TStatusRec> voor = lijst.Records();
  if (lijst.Beschadigd().empty())
    lijst.Ontgrendel();
  else
    lijst.SchrijfLijst();
  // What an earlier run applied is taken out without being applied again.
  if (!bewaard.empty()) {
    std::vector<TStatusRec> nieuw;
    for (const TStatusRec& r : voor)
      if (!bewaard.count(Controle(r))) nieuw.push_back(r);
    lijst.Clear();
    for (const TStatusRec& r : nieuw) lijst.Add(r);
  }
  gBewaard = 0;
  const bool resultaat = WerkBij(lijst, termijn);
  if (gBewaard > 0)
    wtAlg32::FoutMelding(std::to_string(gBewaard) + " statusbericht(en) uit " + PadInMelding(naam) +
                             " niet verwerkt: het uitstelbestand of een record ervan was in gebruik of onleesbaar. "
                             "Zij blijven staan voor een volgende keer.",
                         true);
  // What was handled: the records as read that WerkBij took out (it keeps
  // the others in their order).
  std::vector<TStatusRec> verwerkt;
  const auto& over = lijst.Records();
  for (std::size_t i = 0, j = 0; i < voor.size(); ++i) {
    if (j < over.size() && over[j].Bytes() == voor[i].Bytes())
      ++j;
    else
      verwerkt.push_back(voor[i]);
  }
  if (verwerkt.empty()) return resultaat;
  TStatuslijst terug(termijn);
  terug.SetFileNaam(naam);
  if (!terug.LeesLijst(1, true)) {
    MeldBezet(terug, "De verwerkte statusberichten blijven erin staan tot een volgende keer.");
    BewaarVerwerkt(naam, bewaard, verwerkt, termijn);
    return resultaat;
  }
  const std::vector<TStatusRec> gedaan = verwerkt;
  if (SchrijfZonder(terug, std::move(verwerkt))) {
    if (!bewaard.empty()) ZetVerwerktBewaard(naam, {}, termijn);
  } else {
    BewaarVerwerkt(naam, bewaard, gedaan, termijn);
  }
  return resultaat;
}

bool WerkBij(TStatuslijst& lijst, TTermijn& termijn) {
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
    if (VerwerkStatus(records[i], verwijderen, termijn)) resultaat = true;
    // The module took the message: a placement record of it that a killed
    // send of this program left must not make its file look unqueued once
    // this record is gone.
    if (verwijderen) VergeetPlaatsing(records[i].BerichtID(), termijn);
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

bool VerwerkStatus(const TStatusRec& rec, bool& verwijderen, TTermijn& termijn) {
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
  if (!BestaatUitstelBestand()) return false;
  int resultaat = 0;
  if (IsIBofVpBSoort(soort))
    resultaat = ZetUitstelDatum(rec.FiNummer(), rec.StatusDatum(), termijn);
  else if (IsVANieuwSoort(soort))
    resultaat = ZetUitstelStatus(rec.FiNummer(), rec.StatusDatum(), 1, code, termijn);
  else if (IsVASoort(soort))
    resultaat = ZetUitstelStatus(rec.FiNummer(), rec.StatusDatum(), 2, code, termijn);
  else if (IsSchattingSoort(soort))
    resultaat = ZetUitstelStatus(rec.FiNummer(), rec.StatusDatum(), 3, code, termijn);
  else {
    verwijderen = true;
    return false;
  }
  if (resultaat == 1) {
    verwijderen = true;
  } else if (resultaat == 3) {
    ++gBewaard;
  } else if (resultaat == 10) {
    verwijderen = true;
    return true;
  }
  return false;
}

}  // namespace Tvm
