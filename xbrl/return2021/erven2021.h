#pragma once
// The writer of the inheritance-tax return 2021: turns the return's records
// and the results of the last recalculation into the facts and tuples of one
// XBRL instance. It is the one holder the send step registers with the
// builder; the builder's fill runs VulAangifte once for the root.
//
// The writer never recalculates: it reads the stored inputs, the stored
// results and the recalculation's tables (estate overview, fiction totals,
// partner flags) as the last recalculation left them.
//
// Failures: every write returns a Boolean and the first false ends the whole
// fill with false. A collection passing its 99 entries, a stored index
// outside its table and an engine error inside a section raise EZylFouten
// with the section and the entry in front of the text.
#include <array>
#include <cstdint>
#include <string>

#include "returndata/records/returndata.h"
#include "returndata/records/sendlists.h"
#include "xbrl/engine/xbuilder.h"

// The software version sent with every return: the program's own version,
// read once (on first use) with wtAlg32::GetBestandsVersie. Tests pin it
// with ZetSoftwareVersie.
const std::string& SoftwareVersie();
void ZetSoftwareVersie(const std::string& versie);

// One work record of the business-succession applicants of one business.
struct TBorWerkrecord {
  std::string FiscaalNummer;   // normalised
  std::string Voorletters;
  std::string Tussenvoegsel;
  std::string Achternaam;      // the surname slot
  std::string NaamInstelling;  // empty for the partner
  std::string Geboortedatum;
  std::int32_t WaardeOvergedragen = 0;
  std::int32_t LatentieOvergedragen = 0;
  std::int32_t LatentieEvenredig = 0;
  std::string VrijstellingLetter;
  std::string AanslagLetter;
  std::int32_t Teller = 0;
  std::int32_t Noemer = 0;
  std::int32_t GoingConcernDeel = 0;
  std::int32_t LiquidatieDeel = 0;
  std::int32_t Vergoeding = 0;
  std::int32_t VoorwaardelijkVrijgesteld = 0;
  std::int32_t Geconserveerd = 0;
};

class Terven2021 : public TXBRL_ErvenCust {
 public:
  static constexpr int kMaxRegels = 99;

  // Works on the given return (the program's one return by default).
  explicit Terven2021(returndata::ReturnData& rd);
  Terven2021();

  bool Fill() override;
  bool VulAangifte(unsigned tupleId);

  // Shared routines.
  bool SchrijfAdres(returndata::ConstRecordView adres, unsigned tupleId);
  bool SchrijfAdresIndienIngevuld(returndata::ConstRecordView adres, unsigned tupleId, bool altijd);
  static std::string VoegNamenSamen(const std::string& a, const std::string& b);
  static std::string RenteSoortCode(const std::string& letter);
  static std::string RelatieCode(const std::string& letter);
  // The house number of a Dutch address: the leading digits only.
  static std::int64_t HuisnummerNL(const std::string& huisnummer);

  // Declarant, partner and acquirers.
  bool SchrijfAangever(unsigned tupleId);
  bool SchrijfGeenAangifteLangstlevende(unsigned tupleId);
  bool SchrijfGeenAangifteVerkrijger(int lijst, int index, unsigned tupleId);
  bool SchrijfAangifteLangstlevende(unsigned tupleId);
  bool SchrijfAangifteVerkrijger(int lijst, int index, unsigned tupleId);
  bool SchrijfLegaten(int lijst, int index);
  bool SchrijfInbreng(std::int32_t bedrag, const std::string& omschrijving);

  // Estate items (entry numbers from 1).
  bool SchrijfEigenWoning();
  bool SchrijfOnroerendeZaak(int n, unsigned tupleId);
  bool SchrijfLandgoed(int n, unsigned tupleId);
  bool SchrijfRoerendeZaak(int n, unsigned tupleId);
  bool SchrijfBanktegoed(int n, unsigned tupleId);
  bool SchrijfEffectenrekening(int n, unsigned tupleId);
  bool SchrijfVordering(int n, unsigned tupleId);
  bool SchrijfOnverdeeldeBoedel(int n, unsigned tupleId);
  bool SchrijfOverigBezit(int n, unsigned tupleId);
  bool SchrijfOnderneming(int n, unsigned tupleId);
  bool SchrijfHypotheek(int n, unsigned tupleId);
  bool SchrijfSchuldEerderOverledene(int n, unsigned tupleId);
  bool SchrijfSchenkingOpPapier(int n, unsigned tupleId);
  bool SchrijfOverigeSchuld(int n, unsigned tupleId);

  // Fictitious acquisitions: the collecting routines (each clears the list
  // and returns the number of entries) and the writers.
  int VerzamelSchenkingen180Dagen();
  int VerzamelPeriodiekeUitkeringen();
  int VerzamelFideicommissen();
  int VerzamelLeveringsplichten();
  int VerzamelVermogensbedingen();
  bool SchrijfLevensverzekeringen();
  bool SchrijfPensioenen();
  bool SchrijfLijfrenten();
  bool SchrijfSchenking180Dagen(int n, unsigned tupleId);
  bool SchrijfWoningOverdracht(int aantal, unsigned tupleId);
  bool SchrijfVermogensOverdracht(int n, unsigned tupleId);
  bool SchrijfLeveringsplicht(int n, unsigned tupleId);
  bool SchrijfVermogensbeding(int n, unsigned tupleId);
  bool SchrijfOndernemingsbeding(int n, unsigned tupleId);
  bool SchrijfPeriodiekeUitkering(int n, unsigned tupleId);
  bool SchrijfAPV(int n, unsigned tupleId);
  bool SchrijfFideicommis(int n, unsigned tupleId);
  bool SchrijfBuitenlandseBelasting(int n, unsigned tupleId);

  // Business-succession facilities.
  int VulBorWerkrecords(int n);
  bool SchrijfBedrijfsopvolging(int n, unsigned tupleId);
  bool SchrijfBorVerzoeker(int r, unsigned tupleId);
  bool SchrijfTerBeschikkingGesteldPand(int n, int k, unsigned tupleId);

  // The work lists of the last collection.
  const returndata::TVerkrijgerLijst& Verkrijgerslijst() const { return lijst_; }
  const returndata::TSpecificatieLijst& VerzameldeRegels() const { return regels_; }
  const TBorWerkrecord& BorWerkrecord(int r) const;
  int AantalBorWerkrecords() const { return aantalBor_; }

 private:
  // Steps of VulAangifte.
  bool SchrijfKop();
  bool SchrijfContactpersoon();
  bool SchrijfPersonen();
  bool SchrijfHuwelijkEnTestament();
  bool SchrijfExecuteur();
  bool SchrijfBoedelTotalen();
  bool SchrijfBoedel();
  bool SchrijfSchuldTotalen();
  bool SchrijfFamilieEnTestament();
  bool SchrijfWettelijkeVerdeling();
  bool SchrijfFicties();
  bool SchrijfBijzonderheden();
  bool SchrijfVerzameldeRegels(const char* sectie, unsigned tupleId, const std::string& rubriek1,
                               const std::string& rubriek2, bool (Terven2021::*schrijf)(int, unsigned));

  bool SchrijfAdresNL(returndata::ConstRecordView adres, unsigned tupleId);
  bool SchrijfAdresBuitenland(returndata::ConstRecordView adres, unsigned tupleId);
  bool SchrijfLegaat(returndata::ConstRecordView legaat, bool lastVanAnder);
  // Person facts: natural-person elements when the date of birth is filled
  // (or always when natuurlijk), else the institution element.
  struct PersoonIds {
    unsigned Voorletters, Tussenvoegsel, Achternaam, Geboortedatum, Instelling, Nummer;
  };
  bool SchrijfPersoon(returndata::ConstRecordView persoon, const PersoonIds& ids, bool elfProef, bool natuurlijk);
  bool SchrijfUitkering(returndata::ConstRecordView persoon, bool partner, bool lijfrente, const std::string& polis,
                        std::int32_t waarde, const std::string& uitbetaling, const std::string& eindLetter,
                        const std::string& start, const std::string& eind);

  // Appends an entry to the work list; more than 99 raise EZylFouten.
  returndata::TVerkrijgerLijstRegel& NieuweRegel(const char* sectie);
  void ControleerAantal(const char* sectie, int aantal) const;


  returndata::ReturnData& rd_;
  returndata::TVerkrijgerLijst lijst_;
  returndata::TSpecificatieLijst regels_;
  std::array<TBorWerkrecord, kMaxRegels> bor_{};
  int aantalBor_ = 0;
  const char* sectie_ = "";
  int regel_ = 0;
};
