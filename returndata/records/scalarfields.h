#pragma once
// The named elements of the return's flat blocks. Each element has one
// fixed meaning; screens, computation, checks, printing and the electronic
// return all address it by the name here. Elements without a name are not
// used: they stay 0 or empty but keep their place in the file.
//
//   Tekst::X    AangifteTeksten entry (from 1)
//   Keuze::X    AangifteKeuzes entry (from 1)
//   Teller::X   AangifteTellers[k] (from 0)
//   Bedrag::X   AangifteBedragen[k] (from 0)
//
// Usage: rd.AangifteTeksten.get(Tekst::Overlijdensdatum),
//        rd.AangifteTellers.set(Teller::AantalVerkrijgers, n).
#include "returndata/records/indexing.h"

namespace returndata {

struct ScalarInfo {
  const char* name;
  int index;
};

namespace Tekst {
#define RD_TEKST_FIELDS(F)                                                  \
  F(VerdelingsvormTekst, 3)        /* settlement kind "1".."5" (computed) */ \
  F(Overlijdensdatum, 4)           /* date of death, ddmmyyyy */            \
  F(OBvOfWettelijk, 5)             /* "o" parental, "w" legal division */   \
  F(KostenTlvLangstlevende, 7)     /* funeral costs borne by the partner */ \
  F(ProtocolNummer, 8)             /* KgProtocolNummer */                   \
  F(DatumAkte, 9)                  /* kgDatumAkte */                        \
  F(DatumOngedaan, 10)             /* KgDatongedaan */                      \
  F(Partnersituatie, 12)           /* "1" to "4" */                         \
  F(Datum180Dagen, 13)             /* 180 days before the death (computed) */ \
  F(CDRnummer, 14)                 /* kgCDRnummer */                        \
  F(DatumTestament, 18)            /* kgDatumTestament */                   \
  F(OmschrijvingVerdelingsvorm, 19) /* computed */                          \
  F(OnsDossier, 21)                /* KgOnsDossier */                       \
  F(DatumBrief, 22)                /* Kgvandaag */                          \
  F(DatumAangifte, 23)             /* Kgvandaag */                          \
  F(DatumWoningFictie, 24)         /* KgDatumWoningFictie */                \
  F(VerzendIDnummer1, 26)          /* kgverzendIDnummer row 1 */            \
  F(VerzendIDnummer2, 27)          /* kgverzendIDnummer row 2 */            \
  F(ExtentieTempFile, 30)          /* KgExtentieTempFile */                 \
  F(ExecuteurIDnummer1, 47)        /* kgExecuteurIDnummer */                \
  F(ExecuteurIDnummer2, 48)                                                 \
  F(CorrTelnr1, 55)                /* kgCorrTelnr: telephone */             \
  F(CorrTelnr2, 56)                /* kgCorrTelnr: e-mail address */        \
  F(CorrIDnummer1, 58)             /* kgCorrIDnummer */                     \
  F(WoningLandTekst, 59)           /* kgWoning_LandTekst */                 \
  F(CorrIDnummer2, 60)             /* kgCorrIDnummer */                     \
  F(NotarisLandTekst, 70)          /* kgNotaris_LandTekst */                \
  F(PartnerBlokKort, 71)           /* emptied by the personal-data step */  \
  F(LandContact, 72)               /* KgLandContact */                      \
  F(ToelichtingErfdeelPartner, 77) /* kgErfenisTekst */                     \
  F(DatumRente1, 84)               /* KGDatumRente1 */                      \
  F(DatumRente2, 88)               /* KgDatumRente2 */                      \
  F(CorrectieTekstPartner, 90)     /* kgCorrTekst */                        \
  F(Tekst91, 91)                   /* "10" (personal-data step) */          \
  F(SchenkingDatumPartner, 94)     /* KgSchenking */                        \
  F(RsinMerkPartner, 119)          /* KgAandelenRSIN column 2 */            \
  F(RsinPensioenBvPartner, 120)    /* KgAandelenRSIN */                     \
  F(NaamPensioenBvPartner, 121)    /* KgNaamPensioenBv */                   \
  F(OmsOverdrachtsbelasting1, 127)                                          \
  F(OmsOverdrachtsbelasting2, 128)                                          \
  F(OmsOverdrachtsbelasting3, 129)                                          \
  F(RenteStartDatum1, 130)         /* three start dates, personal data */   \
  F(RenteStartDatum2, 131)                                                  \
  F(RenteStartDatum3, 132)                                                  \
  F(LandOverledene, 135)           /* kgLandOverledene */                   \
  F(GeslachtOverledene, 136)       /* ErgGeslachtOverledene */              \
  F(AbOpBiljet, 139)               /* ErgAbOpBiljiet */                     \
  F(OnleesbaarBSN, 140)            /* ErgOnleesbaarBSN, kgAfdrukOpties */   \
  F(DatumVoorwaarden, 141)         /* KgDatumVoorwaarden */                 \
  F(ZakelijkeVergoeding, 142)      /* ergZakelijkeVergoeding */
#define RD_DECLARE_TEKST(name, n) inline constexpr TekstNr name{n};
RD_TEKST_FIELDS(RD_DECLARE_TEKST)
#define RD_SCALAR_INFO(name, n) ::returndata::ScalarInfo{#name, n},
inline constexpr ScalarInfo kAll[] = {RD_TEKST_FIELDS(RD_SCALAR_INFO)};
}  // namespace Tekst

namespace Keuze {
#define RD_KEUZE_FIELDS(F)                                                  \
  F(Huwelijksvoorwaarden, 2)       /* "j" excludes the community */         \
  F(Verdelingsvorm, 3)             /* "1".."5", empty = no will */          \
  F(OngedaanGemaakt, 4)            /* ErgOngedaanGemaakt */                 \
  F(AfsprakenRente1, 5)            /* ERgAfsprakenRente1 */                 \
  F(EnkelSamenTestament, 6)        /* kgEnkelSamenTestament */              \
  F(Enkelvoudig1, 7)               /* KgEnkelvoudig1 */                     \
  F(VruchtgebruikOptimalisatie, 8) /* "z", "k", "b" */                      \
  F(TestamentJN, 9)                /* ErgWelOfGeenTestament */              \
  F(GeslachtPartner, 10)           /* "m" man, otherwise woman */           \
  F(UitstelBetalingPartner, 12)    /* ErgClaimtCA */                        \
  F(AfsprakenRente2, 14)           /* ErgAfsprakenRente2 */                 \
  F(Keuze15, 15)                   /* emptied by the personal-data step */  \
  F(CategorieEerderPartner, 16)    /* KGeerderTarief */                     \
  F(OudRecht, 17)                  /* "j" = the old law applies */          \
  F(IsErExecuteur, 19)             /* ErgIsErExecuteur */                   \
  F(HeelVermogenEen, 20)           /* ErgHeelVermogenEen */                 \
  F(RenteSoort, 21)                /* "s"/"S" compound */                   \
  F(BijlageRenteOvereenkomst, 22)  /* ecbBijlageRenteOvereenkomst */        \
  F(LevensverwachtingCode, 23)     /* kgLEvensVErwachting... */             \
  F(AanslagPerVerkrijger, 24)      /* ErgAanslagPerVerkrijger */            \
  F(FictiesOverslaan, 25)          /* ErgFictiesOverslaan */                \
  F(Samenwoon, 26)                 /* ERgSamenwoon */                       \
  F(NietVerzondenOverslaan, 27)    /* ErgNietVerzondenOverslaan */          \
  F(PensioenUitBV, 28)             /* ErgPensioenUItBV */                   \
  F(LatentieMaximeren, 29)         /* ERgMaximeerImputatie */               \
  F(EerdereErfenis, 30)            /* "j" (computed) */                     \
  F(HeelVermogenJN, 32)            /* "j" whole estate to one (computed) */ \
  F(Vordering, 33)                 /* ErgVordering */                       \
  F(AndereVorm, 34)                /* ERgAndereVorm */                      \
  F(VerkrijgersNieuwePagina, 35)   /* ErgVerkrijgersNieuwePagina */         \
  F(Verworpen, 37)                 /* ERgVerworpen, ergVerworpenZonder */   \
  F(VruchtgebruikNegatief, 38)     /* ergVruchtgebruikNegatief */           \
  F(LatentieAlleenWaardestijgingPartner, 39) /* ERgLatIBOver_WS */          \
  F(AfvullegaatOptimalisatie, 40)  /* "v", "t", else none */                \
  F(BijlageTestament, 41)                                                   \
  F(BijlageHuwVoorwaarden, 42)                                              \
  F(BijlageSamenlevingscontract, 43)                                        \
  F(BijlageAkteverdeling, 44)                                               \
  F(BijlageVaststellingsovereenkomst, 45)                                   \
  F(BijlageVerklaringExecutele, 46)                                         \
  F(BijlageVerklaringErfrecht, 47)                                          \
  F(BijlageWaardeberekeningVordering, 48)                                   \
  F(BijlageSchenkingSchuldigErkenning, 49)                                  \
  F(BijlageStatutenBV, 50)                                                  \
  F(BijlageJaarrekeningOnderneming, 51)                                     \
  F(BijlageVerkrijgers, 52)                                                 \
  F(BijlageBuitenlandseAangifte, 53)                                        \
  F(BijlageSchenkingenVruchtgebruik, 54)                                    \
  F(Enkelvoudig2, 55)              /* KgEnkelvoudig2 */                     \
  F(OverslaanLangstlevende, 56)    /* "j" = partner left out of sending */  \
  F(Variabel, 57)                  /* ErgVariabel */                        \
  F(VariabelTestament, 58)         /* ErgVariabelTestament */               \
  F(Keuze59, 59)                   /* "n" (personal-data step) */           \
  F(VarRenteWelTest2, 60)          /* ergVarRenteWelTest2 */                \
  F(Lijfrente, 61)                 /* ecbLijfrente */                       \
  F(Oudedagsvoorziening, 62)       /* ecbOudedagsvoorziening */             \
  F(Turboverdeling, 63)            /* ecbTurboverdeling */                  \
  F(Vaststellingsovereenkomst, 64) /* ecbvaststellingsovereenkomst */       \
  F(EerderOverledenOuder, 65)      /* ecbEerderOverledenOuder */            \
  F(FictieveVerkrijging, 66)       /* ecbFictieveVerkrijging */             \
  F(Anders, 67)                    /* ecbAnders */
#define RD_DECLARE_KEUZE(name, n) inline constexpr KeuzeNr name{n};
RD_KEUZE_FIELDS(RD_DECLARE_KEUZE)
inline constexpr ScalarInfo kAll[] = {RD_KEUZE_FIELDS(RD_SCALAR_INFO)};
}  // namespace Keuze

namespace Teller {
#define RD_TELLER_FIELDS(F)                                                 \
  F(Maanden, 6)                    /* ClMaanden: months of cohabitation */  \
  F(Dagen, 8)                      /* Cldagen: remaining days */            \
  F(BestandMerk, 9)                /* 1 in every stored file */             \
  F(BijzondereSituaties, 11)       /* ClBjizSit */                          \
  F(KostenCrematieLL, 17)          /* ClKostenCrematieLL */                 \
  F(CremKost, 18)                  /* clCremKost */                         \
  F(AantalKinderen, 19)            /* kgAantalKind, kgAantallen */          \
  F(VerzendOBV, 20)                /* KgVerzendOBV */                       \
  F(HuwGoedGem, 67)                /* clHuwGoedGem */                       \
  F(PriveVerm, 68)                 /* clPriveVerm */                        \
  F(HuwGoedGemHelft, 69)           /* clHuwGoedGemHelft */                  \
  F(Nalatenschap, 70)              /* clNalatenschap */                     \
  F(Erfenis, 71)                   /* clErfenis1, clZuiverSaldo */          \
  F(Resteert, 82)                  /* estate balance after legacies */      \
  F(PrimairRecht, 83)              /* ClTotPrimallen */                     \
  F(Erven, 85)                     /* clErven1 */                           \
  F(Controle, 86)                  /* clControle1 */                        \
  F(Toevoeging, 87)                /* kgToevoeging */                       \
  F(LegitNalatensTot, 88)          /* clLegitNalatensTot */                 \
  F(FactLinks, 89)                 /* clFactLinks */                        \
  F(FactRechts, 90)                /* clFactRechts */                       \
  F(AantalVooroverledenKinderen, 91) /* kgAantalKind, kgAantallen */        \
  F(KinderenEnVooroverleden, 92)   /* children plus predeceased */          \
  F(WELinks, 93)                   /* kgWELinks */                          \
  F(WERechts, 94)                  /* kgWERechts */                         \
  F(LegitOuders, 95)               /* clLegitOuders */                      \
  F(AantalVerdereKinderen, 96)     /* kgAantallen */                        \
  F(VooroverledenKinderen, 97)     /* computed */                           \
  F(Teller98, 98)                  /* read by the checks */                 \
  F(AlleKinderen, 99)              /* computed */                           \
  F(AantalVerkrijgers, 103)        /* return totals; warned above 99 */     \
  F(AantalOverslaan, 104)          /* ClOverslaang */                       \
  F(AantalLegaten, 105)            /* number of legacies */                 \
  F(Verschil107, 107)              /* KgVErschil */                         \
  F(Correcties, 109)               /* clCorrecties1 */                      \
  F(LeeftijdOverledene, 110)       /* at the date of death */               \
  F(LeeftijdLangstlevende, 111)    /* at the date of death */               \
  F(LegatenNietVrijPartner, 113)   /* partner's legacies not free of tax */ \
  F(PrimRechtPartner, 115)         /* clPrimRecht */                        \
  F(ErfdeelTellerPartner, 116)     /* kgBreukTeller */                      \
  F(ErfdeelNoemerPartner, 117)     /* kgBreukDeel */                        \
  F(RekenWaarde, 118)              /* clRekenWaarde */                      \
  F(VolleEigendomPartner, 119)     /* legacies to others minus from others */ \
  F(BelastMetVrucht, 123)          /* clBelastMetVrucht */                  \
  F(WaardeVordering, 124)          /* clWaardeVordering */                  \
  F(FactorUitvBesl, 125)           /* clFactorUitvBesl, clFactorWrdByVrg */ \
  F(Vrucht, 126)                   /* clVrucht, clWaardeVruchtGebrOBV */    \
  F(Bloot, 127)                    /* clBloot, clWaardeVruchtGebrVrg */     \
  F(WaardeVruchtVerzend, 129)      /* ClWaardeVruchtVerzend */              \
  F(FictiesLangstlevende, 134)     /* clFicties */                          \
  F(TotLegatenNalatenschap, 135)   /* ClTotLegatenNalatenschap */           \
  F(LegaatVanAnderen, 136)         /* ClLegaatVanAnderen */                 \
  F(PensioenWaarde, 139)           /* clPensioenWaarde */                   \
  F(VastVrijPartner, 140)          /* ClVastVrijPartner */                  \
  F(LegaatNaarAnderen, 141)        /* ClLegaatNaarAnderen */                \
  F(Latenties, 144)                /* clLatenties */                        \
  F(OnbenutteVrijstelling, 145)    /* ClOnbenutteVrijstelling */            \
  F(PensioenA70, 146)              /* clPensioenA70 */                      \
  F(LatentiePensioen, 147)         /* ClLatentiePensioen */                 \
  F(RestVoorKinderen, 148)         /* clRestVoorKinderen */                 \
  F(VerkregenLangstlevende, 149)   /* the partner's acquisition */          \
  F(SaldoVerkrijg, 150)            /* clSaldoVerkrijg, clSaldoVerkrijging */ \
  F(SaldoVrijstelling, 152)        /* clSaldoVrijstelling */                \
  F(CorrBel, 155)                  /* clCorrBel */                          \
  F(VerschuldigdLangstlevende, 156) /* clSaldoBelasting */                  \
  F(CorrectieVruchtgebruikPartner, 157) /* KgCorrVruchtgebruik */           \
  F(EldersTax, 159)                /* ClEldersTax */                        \
  F(EldersAftrek, 170)             /* ClEldersAftrek, clAftrekElders */     \
  F(VrijOnderneming, 171)          /* ClVrijOnderneming */                  \
  F(BelastbaarLangstlevende, 172)  /* clBelastbaar */                       \
  F(TariefBel, 173)                /* clTariefBel */                        \
  F(TariefEerder, 176)             /* ClTariefEerder, ClTweetrapsmaking */  \
  F(LopendTotaal179, 179)          /* acquirers loop */                     \
  F(ConversieMerk, 180)            /* -1 after converting a last-year file */ \
  F(LopendTotaal181, 181)          /* acquirers loop */                     \
  F(Belasting, 182)                /* total tax of the return */            \
  F(OndernemingTotaal186, 186)                                              \
  F(OndernemingTotaal187, 187)                                              \
  F(LaatsteVerkrijgerNummer, 189)  /* 199 in every stored file */           \
  F(Belastingkantoor, 195)         /* code of the return's tax office */    \
  F(BestandMerk196, 196)           /* 1 in every stored file */             \
  F(SchenkingPartner, 204)         /* KgSchenking */                        \
  F(SchenkbelastingPartner, 205)   /* KgSchenking */                        \
  F(Levensverz, 207)               /* ClLevensverz */                       \
  F(CorrectieBedragPartner, 213)   /* kgCorrBedrag */                       \
  F(Inbreng, 218)                  /* ClInbreng */                          \
  F(LegatenTlvLangstlevende, 219)  /* legacies charged to the partner */    \
  F(LegatenTlvErfgenamen, 221)     /* clLegaten1 */                         \
  F(TotLegaat, 222)                /* clTotLegaat */                        \
  F(FictieLeveringen, 230)         /* ClFictieLeveringen */                 \
  F(OVernameBedingOV1, 231)        /* KgOVernameBedingOV */                 \
  F(FictieOvernamebeding, 232)     /* ClFictieOvernamebeding */             \
  F(Fictieaandelen, 233)           /* Clfictieaandelen */                   \
  F(WaardeAandelen1, 234)          /* KgWaardeAandelen */                   \
  F(WaardeAandelen2, 235)                                                   \
  F(WaardeAandelen3, 236)                                                   \
  F(EerderErven1, 245)             /* KgEerderErven */                      \
  F(OvernameOnd, 251)              /* ClOvernameOnd */                      \
  F(OVernameBedingOV2, 252)        /* KgOVernameBedingOV */                 \
  F(EerderErven2, 253)             /* KgEerderErven */                      \
  F(BelastingkantoorErfbelasting, 254) /* 0 = use Belastingkantoor */       \
  F(UitstelWoning1, 300)           /* KgUitstelWoning */                    \
  F(UitstelWoning2, 301)                                                    \
  F(UitstelWoning3, 302)                                                    \
  F(UitstelWoning4, 303)                                                    \
  F(RechtWoning1, 306)             /* KgRechtWoning */                      \
  F(RechtWoning2, 307)                                                      \
  F(RechtWoning3, 308)                                                      \
  F(RechtWoning4, 309)                                                      \
  F(RechtWoning5, 310)                                                      \
  F(AllesVerkrijgernr, 314)        /* kgAllesVerkrijgernr */                \
  F(Verschil315, 315)              /* KgVErschil */                         \
  F(Berichtvolgnummer, 317)        /* sequence number of sent messages */   \
  F(Verschil320, 320)              /* KgVErschil */                         \
  F(Verschil322, 322)              /* KgVErschil */                         \
  F(Verschil323, 323)              /* Max(0, [322]) */                      \
  F(WaardeEerdereErfenis, 324)     /* kgWaardeEerdereErfenis */         \
  F(OndernemingInNalatenschap, 7)  /* business entries 1-10 in the estate */ \
  F(OndernemingDeelInclPartner, 15) /* with the partner's part, 1-10, 21-40 */ \
  F(AandelenTotaal, 163)           /* share total of the estate overview */ \
  F(AandelenBedrag, 164)           /* the amount it is compared with */     \
  F(AandelenVerschil, 165)         /* [163] - [164] */ \
  F(TariefgroepLangstlevende, 131) /* the partner's tariff group */         \
  F(PensioenJaarbedragen, 137)     /* the partner's yearly benefits */      \
  F(PensioenTotaalLangstlevende, 138) /* [209] + [210] */                   \
  F(LatentieOndernemingPartner, 143) /* deductible latent tax of shares */  \
  F(TweetrapsVrijstellingPartner, 177)                                      \
  F(TweetrapsBelastbaarPartner, 178)                                        \
  F(GeconserveerdPartner, 184)     /* conserved business value */           \
  F(AantalPeriodiekeUitkeringen, 192)                                       \
  F(WoningVruchtgebruikPartner, 203) /* usufruct of the dwelling */         \
  F(LevensverzekeringBruto, 206)   /* before halving */                     \
  F(Teller208, 208)                /* cleared by the partner's step */      \
  F(WaardePensioenenPartner, 209)                                           \
  F(WaardeLijfrentenPartner, 210)                                           \
  F(APVPartner, 244)               /* separated private assets */           \
  F(TweetrapsTariefgroepPartner, 246)                                       \
  F(LatentieAandelenPartner, 247)  /* latent tax of the pension company */
#define RD_DECLARE_TELLER(name, k) inline constexpr TellerIndex name{k};
RD_TELLER_FIELDS(RD_DECLARE_TELLER)
inline constexpr TellerIndex Teller113 = LegatenNietVrijPartner;
inline constexpr ScalarInfo kAll[] = {RD_TELLER_FIELDS(RD_SCALAR_INFO)};
}  // namespace Teller

namespace Bedrag {
#define RD_BEDRAG_FIELDS(F)                                                 \
  F(NieuweRente1, 3)               /* kgNieuweRente1: agreed rate */        \
  F(RenteHoog, 5)                  /* the rate judged high (compound) */    \
  F(VruchtgebruikPercentage, 6)                                             \
  F(NieuweRente2, 8)               /* KgNieuweRente2 */                     \
  F(RentepercTestament, 9)         /* kgRentepercTestament */               \
  F(EnkelvoudigeRente, 10)         /* simple interest rate */               \
  F(OverlevingsJaren, 100)         /* partner's remaining life expectancy */ \
  F(EnkelvoudigBijZesProcent, 7)   /* simple rate equal to 6 % compound */
#define RD_DECLARE_BEDRAG(name, k) inline constexpr BedragIndex name{k};
RD_BEDRAG_FIELDS(RD_DECLARE_BEDRAG)
inline constexpr ScalarInfo kAll[] = {RD_BEDRAG_FIELDS(RD_SCALAR_INFO)};
// The claim-interest step's names: the claim rate used, the nominal rate
// before conversion, the usufruct rate of the claim (6 minus the claim rate)
// and the alternative rates it chooses from.
inline constexpr BedragIndex Vorderingsrente = RenteHoog;
inline constexpr BedragIndex NominaleRente = EnkelvoudigeRente;
inline constexpr BedragIndex VruchtgebruikRente = VruchtgebruikPercentage;
}  // namespace Bedrag

// Every name within its block's range, and no element named twice.
template <std::size_t N>
constexpr bool scalarsOk(const ScalarInfo (&a)[N], int first, int last) {
  for (std::size_t i = 0; i < N; ++i) {
    if (a[i].index < first || a[i].index > last) return false;
    for (std::size_t j = i + 1; j < N; ++j)
      if (a[i].index == a[j].index) return false;
  }
  return true;
}
static_assert(scalarsOk(Tekst::kAll, 1, indexing::kAantalTeksten));
static_assert(scalarsOk(Keuze::kAll, 1, indexing::kAantalKeuzes));
static_assert(scalarsOk(Teller::kAll, 0, indexing::kAantalTellers - 1));
static_assert(scalarsOk(Bedrag::kAll, 0, indexing::kAantalBedragen - 1));

}  // namespace returndata
