#pragma once
// The acquirer record TVerkrijgerRec (13,330 bytes). VerkrijgerTabel holds
// two lists of 200 of them: list 0 the acquirers, list 1 at the same number
// the acquirer's partner who acquires jointly with that acquirer. Numbers
// 1..199 are computed, number 0 exists but is not used.
//
// Several stretches repeat the entry layout of a return block (legacies,
// foreign tax, insurances, transferred assets, business entries): the
// acquirer holds its own copy of each such table, laid out like the block.
#include <cstddef>
#include <span>

#include "returndata/records/blocks.h"
#include "returndata/records/fields.h"
#include "returndata/records/persons.h"

namespace returndata {

namespace TVerkrijgerRec {
inline constexpr std::size_t kSize = 13330;
inline constexpr std::size_t kLijsten = 2;
inline constexpr std::size_t kNummers = 200;  // 0..199

// A periodic benefit of the acquirer (grid kgPensioenBlok), 337 bytes.
namespace Pensioen {
inline constexpr std::size_t kSize = 337;
#define RD_VERKRIJGERPENSIOEN_FIELDS(F)                                     \
  F(Instantie, 0, ShortStr<35>)                                            \
  F(Polisnummer, 36, ShortStr<35>)                                         \
  F(Factor, 72, I32)                                                       \
  F(BedragPerJaar, 76, I32)        /* "Bedrag/jr" */                       \
  F(JarenMaal10000, 80, I32)                                               \
  F(Kapitalisatie, 84, I32)        /* value */                             \
  F(Leeftijd, 88, I32)                                                     \
  F(Klasse, 92, I32)                                                       \
  F(Ongebruikt96, 96, Bytes<12>)   /* no field */                          \
  F(Soort, 108, Answer)            /* "P/L": "p" pension, "l" annuity */   \
  F(AOfV, 110, Answer)             /* "A/V*" */                            \
  F(Geweigerd, 112, Answer)        /* "X": no value */                     \
  F(StartOp, 114, ShortStr<8>)                                             \
  F(EindigtOp, 123, ShortStr<8>)                                           \
  F(J, 132, Answer)                /* "J": life-dependent */               \
  F(Ongebruikt134, 134, Bytes<203>) /* no field */
RD_VERKRIJGERPENSIOEN_FIELDS(RD_DECLARE_FIELD)
inline constexpr FieldInfo kFields[] = {RD_VERKRIJGERPENSIOEN_FIELDS(RD_FIELD_INFO)};
static_assert(layoutOk(kFields, kSize));
}  // namespace Pensioen

#define RD_TVERKRIJGERREC_FIELDS(F)                                                     \
  F(Groep, 0, U8)                       /* list 0 or 1 */                              \
  F(Nummer, 1, U8)                      /* 0..199 */                                   \
  F(Naam, 2, ShortStr<40>)              /* name as listed */                           \
  F(Adresregel, 43, ShortStr<40>)       /* street line */                              \
  F(Woonplaatsregel, 84, ShortStr<40>)  /* postcode and place line */                  \
  F(Persoon, 125, Embedded<TPersoonRec::kSize>)                                        \
  F(kgVoorlettersVerk, 125, ShortStr<10>)                                              \
  F(kgTussenvVerk, 136, ShortStr<10>)                                                  \
  F(kgSofiVerk1, 147, ShortStr<10>)                                                    \
  F(kgGebDatVerk1, 158, ShortStr<10>)                                                  \
  F(kgAchternaamVerk, 180, ShortStr<40>)                                               \
  F(Adres, 281, Embedded<TAdresRec::kSize>)                                            \
  F(kgStraatVerk, 285, ShortStr<24>)                                                   \
  F(kgWoonplaatsVerk, 310, ShortStr<50>)                                               \
  F(kgPostcodeVerk, 361, ShortStr<9>)                                                  \
  F(kgLandcodeVerk, 371, ShortStr<3>)                                                  \
  F(kgHuisnrVerk, 375, ShortStr<5>)                                                    \
  F(kgHuisnrToevVerk, 381, ShortStr<4>)                                                \
  F(Gereserveerd466, 466, Bytes<41>)                                                   \
  F(Relatie, 507, ShortStr<40>)         /* kgVerwantVerk1 */                           \
  F(Overslaan, 548, Answer)             /* "j" = not part of this return */            \
  F(Antwoord550, 550, Answer)                                                          \
  F(Categorie, 552, Answer)             /* kgCatVerk1, "a".."l" */                     \
  F(HeeftGemarkeerdeLegaten, 554, Answer)                                              \
  F(CategorieEerder, 556, Answer)       /* KGeerderTarief */                           \
  F(UitstelBetaling, 558, Answer)       /* ErgClaimtCA */                              \
  F(LegitiemePortie, 560, Answer)       /* ErgLegitiemePortie */                       \
  F(AlleenLegaten, 562, Answer)         /* "j" = legacies only */                      \
  F(LatentieAlleenWaardestijging, 564, Answer) /* ERgLatIBOver_WS */                   \
  F(Legaten, 566, Repeat<Embedded<TLegaatRec::kSize>, 10>)                             \
  F(LegatenAnderen, 1586, Repeat<Embedded<TLegaatLastRec::kSize>, 10>)                 \
  F(InTeBrengen, 2716, Repeat<Embedded<TInbrengRec::kSize>, 10>)                       \
  F(Landgoederen, 3266, Repeat<Embedded<TLandgoedDeelRec::kSize>, 50>)                 \
  F(Resultaten, 4066, Repeat<I32, 48>)  /* results of the computation */               \
  F(LandgoedVrij, 4066, I32)                                                           \
  F(Legaten2, 4070, I32)                /* ClLEgaatVanAnder */                         \
  F(ClTotLegatenNalatenschap, 4074, I32)                                               \
  F(ClLegatenNaarAnderen, 4078, I32)                                                   \
  F(Leeftijd, 4082, I32)                /* age at the date of death */                 \
  F(Resultaat4086, 4086, I32)                                                          \
  F(clAf, 4090, I32)                                                                   \
  F(clBij, 4094, I32)                                                                  \
  F(ErfdeelTeller, 4098, I32)           /* kgErfDlBreukLinks (input) */                \
  F(ErfdeelNoemer, 4102, I32)           /* kgErfDlBreukRechts (input) */               \
  F(LegatenVrij, 4106, I32)             /* legacies free of tax */                     \
  F(Legaten1, 4110, I32)                /* legacies not free of tax */                 \
  F(clTotLegaat, 4114, I32)                                                            \
  F(clPrimRecht, 4118, I32)                                                            \
  F(PartnerLegatenVrij, 4122, I32)                                                     \
  F(PrimairRechtBelasting, 4126, I32)                                                  \
  F(AfwijkendVruchtgebruik, 4130, I32)  /* KgOverruleVruchtgebruikAf (input) */        \
  F(clWaardeTotVerk2, 4134, I32)                                                       \
  F(VerkrijgingErfenis, 4138, I32)      /* clTotVerkr */                               \
  F(Tariefgroep, 4142, I32)             /* ClTariefgroep */                            \
  F(Marginaaltarief, 4146, I32)                                                        \
  F(Vrijstelling, 4150, I32)            /* by relationship */                          \
  F(CorrectieVrijstelling, 4154, I32)   /* kgCorrVrijstelling (input) */               \
  F(clVrijstIncCorr, 4158, I32)                                                        \
  F(VruchtgebruikNoemer, 4162, I32)     /* kgVruchtBreukRechts (input) */              \
  F(VruchtgebruikTeller, 4166, I32)     /* kgVruchtBreukLinks (input) */               \
  F(Saldo, 4170, I32)                                                                  \
  F(Verkrijging, 4174, I32)             /* clVerkrEcht */                              \
  F(Verkregen, 4178, I32)               /* joint balance */                            \
  F(Belastbaar, 4182, I32)              /* clBelastbaar: joint acquisition */          \
  F(BelastbaarVoorVrijstelling, 4186, I32)                                             \
  F(clBelVlgsTabel, 4190, I32)                                                         \
  F(BelastingZonderVrijstelling, 4194, I32)                                            \
  F(BelastingMetVrijstelling, 4198, I32)                                               \
  F(ConserverendeAanslag, 4202, I32)                                                   \
  F(clTariefBel, 4206, I32)                                                            \
  F(KgOverruleVorderingAf, 4210, I32)   /* input */                                    \
  F(Verrekening1, 4214, I32)                                                           \
  F(Verrekening2, 4218, I32)                                                           \
  F(Verschuldigd, 4222, I32)            /* clSaldo_Belasting */                        \
  F(Tussensom1, 4226, I32)                                                             \
  F(Tussensom2, 4230, I32)                                                             \
  F(ClEldersAftrek, 4234, I32)                                                         \
  F(ClEldersTax, 4238, I32)                                                            \
  F(Geconserveerd, 4242, I32)                                                          \
  F(BelastbaarMinGeconserveerd, 4246, I32)                                             \
  F(clLatentieVerkr, 4250, I32)                                                        \
  F(Latentie, 4254, I32)                                                               \
  F(Tekst4258, 4258, ShortStr<40>)                                                     \
  F(Tekst4299, 4299, ShortStr<40>)                                                     \
  F(clFictiesVerk2, 4340, I32)          /* fictitious acquisitions */                  \
  F(Levensverzekering, 4344, I32)                                                      \
  F(VerzekeringenTotaal, 4348, I32)     /* ClLevensverz */                             \
  F(Elders, 4352, Repeat<Embedded<TEldersRec::kSize>, 5>)                              \
  F(Uitkeringen, 4657, Repeat<Embedded<TVerzekeringRec::kSize>, 9>)                    \
  F(SchenkingsDatum8c, 5467, ShortStr<8>) /* KgSchenking column 1 */                   \
  F(TweedeDatum8c, 5476, ShortStr<8>)                                                  \
  F(SchenkingBedrag8c, 5485, I32)       /* KgSchenking column 2 */                     \
  F(SchenkingPartnerDeel8c, 5489, I32)  /* ClSchenkFictie */                           \
  F(Schenkbelasting8c, 5493, I32)       /* KgSchenking column 3 */                     \
  F(ClVerrekenbaarSchenkingsbel, 5497, I32)                                            \
  F(KgCorrectieVG, 5501, I32)           /* input */                                    \
  F(Vruchtgebruikaftrek, 5505, I32)                                                    \
  F(WaardePensioenen, 5509, I32)                                                       \
  F(WaardeLijfrenten, 5513, I32)                                                       \
  F(LatentiePensioenen, 5517, I32)                                                     \
  F(Bedrag5521, 5521, I32)                                                             \
  F(OverdrachtenSom, 5525, I32)                                                        \
  F(ClFictieLeveringen, 5529, I32)                                                     \
  F(ClFictieOvernamebeding, 5533, I32)                                                 \
  F(Ongebruikt5537, 5537, Bytes<10>)    /* no field */                                 \
  F(Woning, 5547, Embedded<TWoningVruchtgebruikRec::kSize>)                            \
  F(FictieBezit, 5639, Repeat<Embedded<TOverdrachtDeelRec::kSize>, 12>)                \
  F(Gereserveerd5855, 5855, Bytes<41>)                                                 \
  F(ClInbrengVErkr, 5896, I32)                                                         \
  F(SchenkingOpPapierF3, 5900, I32)     /* KgBijzFicties row 2 */                      \
  F(NettoPensioenen, 5904, I32)                                                        \
  F(Leveringen, 5908, Repeat<Embedded<TLeveringRec::kSize>, 5>)                        \
  F(Overnamebedingen, 6173, Repeat<Embedded<TLeveringRec::kSize>, 5>)                  \
  F(PensioenBvBedrag, 6438, I32)        /* Clfictieaandelen */                         \
  F(KgWaardeAandelen2, 6442, I32)       /* row 2 */                                    \
  F(KgWaardeAandelen1, 6446, I32)       /* row 1 */                                    \
  F(KgWaardeAandelen3, 6450, I32)       /* row 3 */                                    \
  F(LatentieAandelen, 6454, I32)                                                       \
  F(PensioenBvNaam, 6458, ShortStr<40>) /* KgNaamPensioenBv */                         \
  F(PensioenBvRsin, 6499, ShortStr<38>) /* KgAandelenRSIN */                           \
  F(RsinMerk, 6538, Answer)             /* "v" valid, "?" invalid */                   \
  F(APV, 6540, I32)                     /* separated private assets */                 \
  F(Antwoord6544, 6544, Answer)                                                        \
  F(Tweetraps, 6546, Repeat<I32, 7>)                                                   \
  F(TweetrapsVerkrijging, 6546, I32)    /* KgEerderErven row 1 */                      \
  F(TweetrapsTariefgroep, 6550, I32)                                                   \
  F(ClTariefEERder, 6554, I32)                                                         \
  F(TweetrapsBelastbaar, 6558, I32)                                                    \
  F(TweetrapsVrijstelling, 6562, I32)                                                  \
  F(TweetrapsNaVerrekening, 6566, I32)                                                 \
  F(Bedrijfsopvolging, 6574, Repeat<Embedded<TBedrijfsopvolgingRec::kSize>, 18>)       \
  F(Overnames, 8014, Repeat<Embedded<TOvernameRec::kSize>, 40>)                        \
  F(ClVrijONdern, 9654, I32)                                                           \
  F(ClFictieOVernameOnd, 9658, I32)                                                    \
  F(kgRentepercBovenRente, 9662, Ext80)                                                \
  F(kgEnkelSamenBovenRente, 9672, Answer)                                              \
  F(ErgVariabelBovenRente, 9674, Answer)                                               \
  F(kgWaardeBovenRente, 9676, I32)                                                     \
  F(PartnerStatus, 9680, I32)           /* Clerbij: 0, 1 or 2 */                       \
  F(Ficties, 9684, Repeat<I32, 16>)     /* fictitious-acquisition items 1..16 */       \
  F(Pensioenen, 9748, Repeat<Embedded<Pensioen::kSize>, 5>)                            \
  F(PensioenTotalen, 11433, Repeat<I32, 5>)                                            \
  F(clPensioenA70, 11437, I32)                                                         \
  F(PensioenJaarbedragen, 11441, I32)                                                  \
  F(LatentieLijfrenten, 11445, I32)                                                    \
  F(NettoLijfrenten, 11449, I32)                                                       \
  F(Antwoorden, 11453, Repeat<Answer, 20>)                                             \
  F(Geslacht, 11453, Answer)            /* kgGeslacht: "m" or "v" */                   \
  F(Bedragen11493, 11493, Repeat<I32, 21>)                                             \
  F(clFactorVrucht, 11493, I32)                                                        \
  F(KgBijzFicties1, 11497, I32)         /* special fictions row 1 */                   \
  F(SaldoMinPrimairRecht, 11501, I32)                                                  \
  F(Overdrachtsbelasting, 11505, Repeat<I32, 3>)                                       \
  F(RenteOverdrachtsbelasting, 11517, Repeat<I32, 3>)                                  \
  F(Som11529, 11529, I32)                                                              \
  F(Som11533, 11533, I32)                                                              \
  F(VerrekeningOverdrachtsbelasting, 11537, I32)                                       \
  F(TweetrapsTotaal, 11541, I32)        /* KgEerderErven row 2 */                      \
  F(BelastingSchijf1, 11545, I32)                                                      \
  F(BelastingSchijf2, 11549, I32)                                                      \
  F(LatentieTerug, 11553, I32)                                                         \
  F(clPensioenWaarde, 11557, I32)                                                      \
  F(ClLatentiePensioen, 11561, I32)                                                    \
  F(AantalDelers, 11565, I32)                                                          \
  F(VruchtgebruikAftrekVlag, 11569, I32)                                               \
  F(ClWaardeVruchtVerzend, 11573, I32)                                                 \
  F(Bedragen11577, 11577, Repeat<I32, 20>)                                             \
  F(OvernameSom1, 11577, I32)           /* takeover items 6 to 10 */                   \
  F(OvernameSom2, 11581, I32)                                                          \
  F(GezamenlijkeBelasting, 11637, I32)                                                 \
  F(EigenDeelBelasting, 11641, I32)                                                    \
  F(TweetrapsSchijf1, 11645, I32)                                                      \
  F(TweetrapsSchijf2, 11649, I32)                                                      \
  F(TweetrapsBelastingKopie, 11653, I32)                                               \
  F(Teksten, 11657, Repeat<ShortStr<70>, 21>)                                          \
  F(OmsOverdrachtsbelasting1, 11870, ShortStr<70>)  /* text 4 */                       \
  F(OmsOverdrachtsbelasting2, 11941, ShortStr<70>)                                     \
  F(OmsOverdrachtsbelasting3, 12012, ShortStr<70>)                                     \
  F(DatumOverdrachtsbelasting1, 12083, ShortStr<70>) /* text 7 */                      \
  F(DatumOverdrachtsbelasting2, 12154, ShortStr<70>)                                   \
  F(DatumOverdrachtsbelasting3, 12225, ShortStr<70>)                                   \
  F(ToelichtingErfdeel, 12296, ShortStr<70>)  /* text 10: kgOmsErfdeel */              \
  F(GehuwdMet, 12509, ShortStr<70>)           /* text 13: kgGehuwdMetVerk1 */          \
  F(Bedragen13148, 13148, Repeat<I32, 41>)                                             \
  F(KgUitstelWoning, 13152, Repeat<I32, 4>)   /* deferral inputs, rows 1..4 */         \
  F(UitstelResultaten, 13168, Repeat<I32, 7>) /* KgRechtWoning shows 13176..13192 */   \
  F(Schenking180Dagen1, 13232, I32)                                                    \
  F(Schenking180Dagen2, 13236, I32)                                                    \
  F(JaarbedragZonderWaarde1, 13248, I32)                                               \
  F(JaarbedragZonderWaarde2, 13252, I32)                                               \
  F(VerrekeningSchenkingOpPapier, 13268, I32)                                          \
  F(Antwoorden13312, 13312, Repeat<Answer, 5>)                                         \
  F(GemarkeerdeLegaten, 13322, I32)                                                    \
  F(GemarkeerdeLegatenAnderen, 13326, I32)
RD_TVERKRIJGERREC_FIELDS(RD_DECLARE_FIELD)
inline constexpr FieldInfo kFields[] = {RD_TVERKRIJGERREC_FIELDS(RD_FIELD_INFO)};
static_assert(layoutOk(kFields, kSize));

// The named stretches follow one another without gaps up to the record's
// end: the last one ends at 13,330.
static_assert(GemarkeerdeLegatenAnderen.off + I32::kSize == kSize);
}  // namespace TVerkrijgerRec

// Whether acquirer record rec of list lijst (0 or 1) carries data, which
// decides whether the return file holds it. List 0: its name, birth date and
// relationship code are not all empty, or its joint acquisition (4182) or
// tax balance (4222) is not 0. List 1: its name is not empty, or its own
// acquisition (4174) or tax balance is not 0.
bool VerkrijgerBevatGegevens(ConstRecordView rec, int lijst);

// A stretch of bytes of an acquirer record: off from the record's start.
struct TVeldBereik {
  std::size_t off;
  std::size_t lengte;
};

// The stretches of an acquirer record of list lijst that hold what the user
// fills in: every field the acquirer dialog lets the user type or choose
// (for the acquirer in list 0, for its partner in list 1), in offset order,
// adjoining stretches joined. List 1 leaves out the relationship code: the
// partner's page does not show it, and the recalculation copies the
// acquirer's code into it. The check texts, flags and amounts that the
// recalculation writes lie outside these stretches.
std::span<const TVeldBereik> VerkrijgerInvoerBereiken(int lijst);

// Whether any field of rec within VerkrijgerInvoerBereiken(lijst) holds
// something: a text by its length byte (the bytes after a text's length are
// not its content), any other field by any of its bytes.
bool VerkrijgerHeeftInvoer(ConstRecordView rec, int lijst);

// Whether the return file holds acquirer record rec of list lijst: it
// carries data (VerkrijgerBevatGegevens) or holds anything the user filled
// in. What only the recalculation wrote into a record is computed again
// after reading, so it alone does not keep a record in the file.
bool VerkrijgerWordtOpgeslagen(ConstRecordView rec, int lijst);

// The list of a stored list code: code 1 means list 0, anything else list 1.
int VerkrijgerLijstIndex(int code);

class ReturnData;

// Record [g][n] (g 0..1, n 0..199) is in use: its surname (offset 180) is
// not empty or its own acquisition (4174) is not 0. Asked with g = 1, it
// tells whether acquirer n has a partner who acquires as well.
bool HeeftPartnerVerkrijger(ConstRecordView rec);
bool HeeftPartnerVerkrijger(const ReturnData& rd, int g, int n);
bool HeeftPartnerVerkrijger(int g, int n);

}  // namespace returndata
