#pragma once
// Entry layouts of the return's table blocks: business assets, periodic
// benefits, insurances, legacies, dwellings, real estate, undivided estates,
// mortgages, debts to heirs, gifts on paper and the questions on assets
// transferred during life. The return file stores each block as a memory
// image, so every offset, width and reserved stretch here is file format.
// The acquirer record repeats several of these layouts for the acquirer's
// own items.
#include "returndata/records/fields.h"
#include "returndata/records/persons.h"

namespace returndata {

// The value split record embedded in every split estate item: eight i32 and
// a mark byte, in a 34-byte slot.
namespace TWaardeSplitsing {
inline constexpr std::size_t kSize = 34;
#define RD_TWAARDESPLITSING_FIELDS(F)                                   \
  F(EersteKolom, 0, I32)     /* first column (input) */                \
  F(TweedeKolom, 4, I32)     /* second column (derived) */             \
  F(Waarde, 8, I32)          /* value of the item */                   \
  F(AandeelDerden, 12, I32)  /* part of other parties (input) */       \
  F(Saldo, 16, I32)          /* value minus other parties */           \
  F(PriveDeel, 20, I32)      /* the deceased's private part */         \
  F(GemeenschapDeel, 24, I32) /* community part */                     \
  F(SaldoKopie, 28, I32)     /* copy of the balance */                 \
  F(Merk, 32, U8)            /* mark byte, always cleared */           \
  F(Reserve, 33, Bytes<1>)
RD_TWAARDESPLITSING_FIELDS(RD_DECLARE_FIELD)
inline constexpr FieldInfo kFields[] = {RD_TWAARDESPLITSING_FIELDS(RD_FIELD_INFO)};
static_assert(layoutOk(kFields, kSize));
}  // namespace TWaardeSplitsing

// OndernemingTabel: 40 business entries (1-5 holdings with the business-
// succession facility, 6-10 enterprises, 11-13 separated private assets,
// 14-19 totals, 20 not used, 21-40 holdings without the facility).
namespace TOndernemingRec {
inline constexpr std::size_t kSize = 1535;
inline constexpr std::size_t kAantal = 40;
#define RD_TONDERNEMINGREC_FIELDS(F)                                              \
  F(Bedragen, 0, Repeat<I32, 80>)      /* amount k at 4(k-1) */                   \
  F(KgGoingOND, 0, I32)                /* going-concern value */                  \
  F(KgLiquidatieOND, 4, I32)           /* liquidation value */                    \
  F(Waarde, 8, I32)                    /* value of the entry (shown only) */      \
  F(KgONDPartner, 12, I32)             /* partner's part */                       \
  F(DeelOverledene, 20, I32)           /* the deceased's part (shown only) */     \
  F(KgONDOvergenomen, 32, I32)         /* taken over under a clause */            \
  F(InNalatenschap, 36, I32)           /* in the estate (shown only) */           \
  F(KgONDCorrectieBEdrag, 40, I32)     /* first split column */                   \
  F(KGFORKolom2, 60, I32)              /* old-age reserve, second column */       \
  F(KgVerkrijgingprijs1, 64, I32)      /* acquisition price */                    \
  F(KgOndVoortzetVergoeding, 76, I32)  /* compensation for continuation */        \
  F(KgVerkrijgingprijs2, 136, I32)     /* acquisition price */                    \
  F(KgOndStilleReserves1, 172, I32)    /* hidden reserves */                      \
  F(KGFORKolom1, 180, I32)             /* old-age reserve, first column */        \
  F(WaardeVoorErfenis, 192, I32)       /* value for the estate (shown only) */    \
  F(KgONDDeelAnderen, 208, I32)        /* part of other parties */                \
  F(KgOndStilleReserves2, 212, I32)    /* hidden reserves */                      \
  F(KgOndStilPartner, 216, I32)        /* partner's hidden reserves */            \
  F(WaardeOnderneming, 256, I32)       /* whole objective enterprise (shown) */   \
  F(kgOndBeleggingsvermogen, 260, I32) /* investment assets */                    \
  F(kgOndBeleggingsvermogenErfenis, 304, I32) /* investment assets in estate */   \
  F(Gereserveerd320, 320, Bytes<400>)  /* filled from a last-year file only */    \
  F(Teksten, 720, Repeat<ShortStr<40>, 10>)                                       \
  F(Waardemerk, 761, ShortStr<40>)     /* text 2: value mark "L" or "G" */        \
  F(Naam, 843, ShortStr<40>)           /* text 4: company or enterprise */        \
  F(Rsin, 884, ShortStr<40>)           /* text 5: fiscal number */                \
  F(RechtsvormCode, 925, ShortStr<40>) /* text 6: legal-form code text */         \
  F(RsinMerk, 966, ShortStr<40>)       /* text 7: "??" or "v" */                  \
  F(KgRechtsvormAPV, 1007, ShortStr<40>) /* text 8 */                             \
  F(Percentages, 1130, Repeat<Ext80, 20>)                                         \
  F(KGPercONDbijBof, 1130, Ext80)      /* taxable part of the facility */         \
  F(KGAAndeelErfenis, 1160, Ext80)                                                \
  F(Antwoorden, 1330, Repeat<Answer, 10>)                                         \
  F(ErgOndVorm, 1332, Answer)          /* legal form */                           \
  F(ErgVooroverlegBOR, 1334, Answer)   /* prior consultation */                   \
  F(ErgBinnen2jaarAnders, 1336, Answer) /* divided otherwise within 2 years */    \
  F(ErgVoortzettenOnderneming, 1338, Answer) /* pass the income-tax claim on */   \
  F(Adres, 1350, Embedded<TAdresRec::kSize>)                                      \
  F(AantalVrijstelling, 200, I32)      /* shares claiming the exemption */        \
  F(AantalConserverend, 204, I32)      /* shares asking a conserving assessment */
RD_TONDERNEMINGREC_FIELDS(RD_DECLARE_FIELD)
inline constexpr FieldInfo kFields[] = {RD_TONDERNEMINGREC_FIELDS(RD_FIELD_INFO)};
static_assert(layoutOk(kFields, kSize));
// The names the estate screen's business pages use for the same amounts.
inline constexpr I32 GoingConcernWaarde = KgGoingOND;
inline constexpr I32 Liquidatiewaarde = KgLiquidatieOND;
inline constexpr I32 DeelPartner = KgONDPartner;
inline constexpr I32 Voortzettingsbeding = KgONDOvergenomen;
}  // namespace TOndernemingRec

// The amounts of a business entry that the business step derives, by the
// byte offset of each (all inside Bedragen or Percentages above).
namespace TOndernemingRec {
inline constexpr I32 PartnerInGemeenschap{16};     // partner's part counted in the community
inline constexpr I32 DeelInclPartner{24};          // deceased's part including the partner's
inline constexpr I32 DeelInclPartner2{28};         // the same, after the community step
inline constexpr I32 TweedeKolom{44};              // second split column
inline constexpr I32 PriveDeel{48};
inline constexpr I32 GemeenschapDeel{52};
inline constexpr I32 DeelOverledeneAPV{80};        // separated private assets
inline constexpr I32 Liquidatieoverschot{84};      // liquidation value above going concern
inline constexpr I32 BorZonderOverschot{88};       // facility value without that excess
inline constexpr I32 VrijPlusOverschot{92};        // exempt in full plus the excess
inline constexpr I32 BorBovenVrijstelling{96};     // facility value above the full exemption
inline constexpr I32 VrijBoven{100};               // exempt part of it (83 %, rounded up)
inline constexpr I32 BelastBoven{104};             // taxable rest of it
inline constexpr I32 TellerOverledene{116};        // deceased's part in ten-thousandths
inline constexpr I32 NoemerOverledene{120};
inline constexpr I32 TellerPartner{124};           // partner's part in ten-thousandths
inline constexpr I32 NoemerPartner{128};
inline constexpr I32 LatentieGrondslag{132};       // base of a holding's latent tax
inline constexpr I32 TotaalVerkregen{140};         // acquirers' shares: acquired
inline constexpr I32 TotaalVrijgesteld{144};       //   exempt
inline constexpr I32 TotaalGeconserveerd{148};     //   conserved
inline constexpr I32 Latentie{160};                // "Berekende latentie"
inline constexpr I32 LatentieNalatenschap{164};    // attributed to the estate
inline constexpr I32 LatentiePlusFOR{168};         // plus the old-age-reserve part
inline constexpr I32 StilleReservesNaAnderen{176};
inline constexpr I32 VijfProcentGoing{184};        // 5 % rule from the going-concern value
inline constexpr I32 VijfProcentLiquidatie{188};   // 5 % rule from the liquidation value
inline constexpr I32 StillePartnerKopie{220};
inline constexpr I32 StilleReservesNalatenschap{224};
inline constexpr I32 VolledigVrijgesteld{228};     // fully exempt business value
inline constexpr I32 BeleggingAlsOndernemingsvermogen{232};
inline constexpr I32 ObjectieveOnderneming{240};   // business value minus investment assets
inline constexpr I32 TbsPanden{244};               // linked real estate
inline constexpr I32 ObjectiefGoing{248};          // with linked real estate, going concern
inline constexpr I32 ObjectiefLiquidatie{252};     // with linked real estate, liquidation
inline constexpr I32 ToeslagGoing{264};            // the 5 % additions
inline constexpr I32 ToeslagLiquidatie{268};
inline constexpr I32 TbsPriveDeel{272};            // linked real estate, private part
inline constexpr I32 TbsGemeenschapDeel{276};      // linked real estate, community part
inline constexpr I32 BorBasis{280};                // in the estate minus investment assets
inline constexpr I32 TbsAandeelOverledene{284};    // private plus half the community part
inline constexpr I32 BorGrondslag{288};            // facility base
inline constexpr I32 ToeslagBeleggingErfenis{300}; // 5 % addition on investment assets in the estate
inline constexpr I32 TotaalVrijgesteldBor{308};    // total exempt by the facility
inline constexpr I32 WaardeMinBelegging{312};      // value used minus investment assets
inline constexpr Ext80 PercentageOverledene{1140}; // of the value used, two decimals
inline constexpr Ext80 PercentagePartner{1150};
inline constexpr Ext80 AandeelVrijgesteld{1170};   // total exempt in the facility value
// The names the return checks use. The "fill in the going-concern value"
// rules add the partner's and the deceased's part (entries 21-40 call them
// BedragZonderBor1/2); the facility's use by acquirers is the number of
// acquirers claiming the exemption and the conserving assessment.
inline constexpr I32 BedragZonderBor1 = KgONDPartner;
inline constexpr I32 BedragZonderBor2 = DeelOverledene;
inline constexpr I32 BorGebruikt1 = AantalVrijstelling;
inline constexpr I32 BorGebruikt2 = AantalConserverend;
inline constexpr I32 ApvWaarde = DeelOverledeneAPV;  // entries 11-13; entry 17 their total
}  // namespace TOndernemingRec

// PensioenTabel: 10 periodic benefits of the surviving partner.
namespace TPensioenRec {
inline constexpr std::size_t kSize = 120;
inline constexpr std::size_t kAantal = 10;
#define RD_TPENSIOENREC_FIELDS(F)                                       \
  F(Instantie, 0, ShortStr<22>)      /* paying body */                 \
  F(FactorTekst, 23, ShortStr<8>)    /* "Ft" (derived) */              \
  F(Klasse, 32, I32)                 /* derived */                     \
  F(Polisnummer, 36, ShortStr<35>)                                     \
  F(Gereserveerd72, 72, Bytes<4>)                                      \
  F(BedragPerJaar, 76, I32)          /* "Bedrag/jr" */                 \
  F(LeeftijdStart, 80, I32)          /* derived */                     \
  F(Kapitalisatie, 84, I32)          /* derived */                     \
  F(DuurMaal10000, 88, I32)          /* years x 10,000 (derived) */    \
  F(J, 92, Answer)                   /* "j" = dependent on the life */ \
  F(Soort, 94, Answer)               /* "P/L": "l" = annuity */        \
  F(AOfV, 96, Answer)                /* "a" lump sum, "v" increase */  \
  F(StartOp, 98, ShortStr<8>)                                          \
  F(EindigtOp, 107, ShortStr<8>)     /* empty = for life */            \
  F(Factor, 116, I32)                /* derived */
RD_TPENSIOENREC_FIELDS(RD_DECLARE_FIELD)
inline constexpr FieldInfo kFields[] = {RD_TPENSIOENREC_FIELDS(RD_FIELD_INFO)};
static_assert(layoutOk(kFields, kSize));
}  // namespace TPensioenRec

// VerzekeringTabel: 9 insurances paid out on the death (question 8b).
namespace TVerzekeringRec {
inline constexpr std::size_t kSize = 90;
inline constexpr std::size_t kAantal = 9;
#define RD_TVERZEKERINGREC_FIELDS(F)                    \
  F(Instantie, 0, ShortStr<35>)   /* paying body */    \
  F(Polisnummer, 36, ShortStr<35>)                     \
  F(Uitkering, 72, I32)           /* payment */        \
  F(Gereserveerd76, 76, Bytes<4>)                      \
  F(PercentageIB, 80, Ext80)      /* taxed under income tax */
RD_TVERZEKERINGREC_FIELDS(RD_DECLARE_FIELD)
inline constexpr FieldInfo kFields[] = {RD_TVERZEKERINGREC_FIELDS(RD_FIELD_INFO)};
static_assert(layoutOk(kFields, kSize));
}  // namespace TVerzekeringRec

// OverdrachtDelenLangstlevende: the partner's part in asset k of
// VermogensOverdrachtTabel.
namespace TOverdrachtDeelRec {
inline constexpr std::size_t kSize = 18;
inline constexpr std::size_t kAantal = 12;
#define RD_TOVERDRACHTDEELREC_FIELDS(F)                                      \
  F(VruchtgebruikOfEigendom, 0, Answer) /* "v" usufruct, "e" acquired */    \
  F(Bedrag1, 2, I32)                                                        \
  F(Bedrag2, 6, I32)                                                        \
  F(Jaarbedrag, 10, I32)                                                    \
  F(Fictie, 14, I32)                    /* Bedrag1 + Bedrag2 */
RD_TOVERDRACHTDEELREC_FIELDS(RD_DECLARE_FIELD)
inline constexpr FieldInfo kFields[] = {RD_TOVERDRACHTDEELREC_FIELDS(RD_FIELD_INFO)};
static_assert(layoutOk(kFields, kSize));
}  // namespace TOverdrachtDeelRec

// LeveringNaOverlijdenTabel (question 8f) and OvernamebedingTabel (8g).
namespace TLeveringRec {
inline constexpr std::size_t kSize = 53;
inline constexpr std::size_t kAantal = 5;
#define RD_TLEVERINGREC_FIELDS(F)                                     \
  F(Omschrijving, 0, ShortStr<40>)                                   \
  F(Waarde, 41, I32)                                                 \
  F(Koopsom, 45, I32)   /* or "Vergoeding" for takeover clauses */   \
  F(Fictie, 49, I32)    /* derived */
RD_TLEVERINGREC_FIELDS(RD_DECLARE_FIELD)
inline constexpr FieldInfo kFields[] = {RD_TLEVERINGREC_FIELDS(RD_FIELD_INFO)};
static_assert(layoutOk(kFields, kSize));
inline constexpr I32 Vergoeding = Koopsom;
}  // namespace TLeveringRec

// BedrijfsopvolgingTabel: a share record in a business entry.
namespace TBedrijfsopvolgingRec {
inline constexpr std::size_t kSize = 80;
inline constexpr std::size_t kAantal = 18;
#define RD_TBEDRIJFSOPVOLGINGREC_FIELDS(F)                                  \
  F(Verkregen, 0, I32)                                                     \
  F(TbsPanden, 4, I32)                                                     \
  F(Totaal, 8, I32)                                                        \
  F(Bedrag12, 12, I32)                                                     \
  F(Bedrag16, 16, I32)                                                     \
  F(Bedrag20, 20, I32)                                                     \
  F(CorrectieLatentie, 24, I32)   /* KGCorrLatentieAB / KGCorrLatentieOnd */ \
  F(LatentieVoorBor, 28, I32)                                              \
  F(BelegdKwalificerend, 32, I32)                                          \
  F(Vrijgesteld, 36, I32)                                                  \
  F(Geconserveerd, 40, I32)                                                \
  F(Bedrag44, 44, I32)                                                     \
  F(Latentie, 48, I32)                                                     \
  F(VerrekenbareLatentie, 52, I32)                                         \
  F(Verhouding1, 56, Ext80)                                                \
  F(Verhouding2, 66, Ext80)                                                \
  F(Conserverend, 76, Answer)     /* "Cons*" */                            \
  F(VerzoektVrijstelling, 78, Answer) /* "Vrij*" */
RD_TBEDRIJFSOPVOLGINGREC_FIELDS(RD_DECLARE_FIELD)
inline constexpr FieldInfo kFields[] = {RD_TBEDRIJFSOPVOLGINGREC_FIELDS(RD_FIELD_INFO)};
static_assert(layoutOk(kFields, kSize));
// The share's computed amounts by what they hold.
inline constexpr I32 VrijstellingsBasis = Bedrag12;     // part the exempt rate applies to
inline constexpr I32 NaAftrek = Bedrag16;               // acquired value less the deduction
inline constexpr I32 NaVrijstelling = Bedrag20;         // value after the exemption
inline constexpr I32 MaximaleVrijstelling = Bedrag44;   // exemption by the share ratio
inline constexpr Ext80 Aandeelverhouding = Verhouding1;  // share of the entry's value
inline constexpr Ext80 LatentieVerhouding = Verhouding2; // share of the latent-tax base
}  // namespace TBedrijfsopvolgingRec

// LegatenLangstlevende: legacies from the estate (entries 9 and 10 of the
// partner are the fill-up and usufruct legacies of the optimisation).
namespace TLegaatRec {
inline constexpr std::size_t kSize = 102;
inline constexpr std::size_t kAantal = 10;
#define RD_TLEGAATREC_FIELDS(F)                                          \
  F(Omschrijving, 0, ShortStr<40>)                                      \
  F(Waarde, 41, I32)                                                    \
  F(Gereserveerd45, 45, Bytes<4>)                                       \
  F(Bruto, 49, I32)                                                     \
  F(Gereserveerd53, 53, Bytes<8>)                                       \
  F(VrijVanRechten, 61, Answer)       /* "j" = the estate bears the tax */ \
  F(VruchtgebruikOfBloot, 63, Answer) /* "v" usufruct, "b" bare ownership */ \
  F(Geweigerd, 65, Answer)            /* "X": mark counted separately */ \
  F(Gereserveerd67, 67, Bytes<35>)
RD_TLEGAATREC_FIELDS(RD_DECLARE_FIELD)
inline constexpr FieldInfo kFields[] = {RD_TLEGAATREC_FIELDS(RD_FIELD_INFO)};
static_assert(layoutOk(kFields, kSize));
// The acquirer's legacy grid calls the tax-free answer "Vrij".
inline constexpr Answer Vrij = VrijVanRechten;
}  // namespace TLegaatRec

// LegatenLastLangstlevende: legacies that another heir must pay.
namespace TLegaatLastRec {
inline constexpr std::size_t kSize = 113;
inline constexpr std::size_t kAantal = 10;
#define RD_TLEGAATLASTREC_FIELDS(F)                                              \
  F(Omschrijving, 0, ShortStr<40>)                                              \
  F(NaamVerkrijger, 41, ShortStr<40>)   /* the burdened heir (computed) */      \
  F(BsnVerkrijger, 82, ShortStr<10>)    /* its BSN (computed) */                \
  F(Waarde, 93, I32)                                                            \
  F(NummerVerkrijger, 97, I32)          /* "Nr verk*" */                        \
  F(Gereserveerd101, 101, Bytes<8>)                                             \
  F(Partner, 109, Answer)               /* "P" = list 1 */                      \
  F(Geweigerd, 111, Answer)             /* "X" */
RD_TLEGAATLASTREC_FIELDS(RD_DECLARE_FIELD)
inline constexpr FieldInfo kFields[] = {RD_TLEGAATLASTREC_FIELDS(RD_FIELD_INFO)};
static_assert(layoutOk(kFields, kSize));
}  // namespace TLegaatLastRec

// InbrengLangstlevende: amounts brought into the estate.
namespace TInbrengRec {
inline constexpr std::size_t kSize = 55;
inline constexpr std::size_t kAantal = 10;
#define RD_TINBRENGREC_FIELDS(F)        \
  F(Omschrijving, 0, ShortStr<40>)     \
  F(Gereserveerd41, 41, Bytes<8>)      \
  F(Waarde, 49, I32)                   \
  F(Gereserveerd53, 53, Bytes<2>)
RD_TINBRENGREC_FIELDS(RD_DECLARE_FIELD)
inline constexpr FieldInfo kFields[] = {RD_TINBRENGREC_FIELDS(RD_FIELD_INFO)};
static_assert(layoutOk(kFields, kSize));
}  // namespace TInbrengRec

// EigenWoningTabel: the deceased's own dwellings.
namespace TEigenWoningRec {
inline constexpr std::size_t kSize = 458;
inline constexpr std::size_t kAantal = 3;
#define RD_TEIGENWONINGREC_FIELDS(F)                                             \
  F(Omschrijving, 0, ShortStr<40>)                                              \
  F(Adres, 41, Embedded<TAdresRec::kSize>)                                      \
  F(ErgServiceFlat, 226, Answer)                                                \
  F(Antwoord228, 228, Answer)                                                   \
  F(WozJaarOverlijden, 230, I32)    /* KgCijfersEW row 1 */                     \
  F(WozVolgendJaar, 234, I32)       /* row 2 */                                 \
  F(Erfpachtcanon, 238, I32)        /* row 3: yearly ground rent */             \
  F(WozGebruikt, 242, I32)          /* KgberekendeWoning */                     \
  F(GekapitaliseerdeCanon, 246, I32)                                            \
  F(Waardesplitsing, 250, Embedded<TWaardeSplitsing::kSize>)                    \
  F(KgCorrectieBEdragWoning, 250, I32)                                          \
  F(KgSaldoBEdragWoning, 254, I32)                                              \
  F(Waarde, 258, I32)                                                           \
  F(KgAandeelDerdenWOning, 262, I32)                                            \
  F(PriveDeel, 270, I32)                                                        \
  F(GemeenschapDeel, 274, I32)                                                  \
  F(Gereserveerd284, 284, Bytes<43>)                                            \
  F(KgEinddatumErfpacht, 327, ShortStr<8>)                                      \
  F(Tekst336, 336, ShortStr<60>)                                                \
  F(Tekst397, 397, ShortStr<60>)
RD_TEIGENWONINGREC_FIELDS(RD_DECLARE_FIELD)
inline constexpr FieldInfo kFields[] = {RD_TEIGENWONINGREC_FIELDS(RD_FIELD_INFO)};
static_assert(layoutOk(kFields, kSize));
}  // namespace TEigenWoningRec

// OnroerendeZaakTabel: real estate.
namespace TOnroerendeZaakRec {
inline constexpr std::size_t kSize = 1211;
inline constexpr std::size_t kAantal = 50;
#define RD_TONROERENDEZAAKREC_FIELDS(F)                                          \
  F(KgOnroerToelichting, 0, Repeat<ShortStr<79>, 5>)                            \
  F(Adres, 400, Embedded<TAdresRec::kSize>)                                     \
  F(ErgTypeOnroer, 585, Answer)                                                 \
  F(GeenPostcodeTest, 587, Answer)   /* "j" switches the postcode test off */   \
  F(ERgPuntenSysteem, 589, Answer)                                              \
  F(ErgVerhuurd, 591, Answer)        /* "n", "d" partly, "g" wholly */          \
  F(VerhuurdDeel, 593, Ext80)                                                   \
  F(Bedragen603, 603, Repeat<I32, 12>)                                          \
  F(WozWaarde, 603, I32)             /* KgCijfersOnroer */                      \
  F(Erfpachtcanon, 607, I32)         /* KgCijfersOnroer */                      \
  F(KgHuurbedragOnroer, 611, I32)                                               \
  F(KgVierkantMeterstotaal, 615, I32)                                           \
  F(KgVierkantMeters, 619, I32)                                                 \
  F(Waardesplitsing, 651, Embedded<TWaardeSplitsing::kSize>)                    \
  F(KgCorrectieBEdragOnroer, 651, I32)                                          \
  F(KgSaldoBEdragOnroer, 655, I32)                                              \
  F(Waarde, 659, I32)                                                           \
  F(KgAandeelDerdenOnroer, 663, I32)                                            \
  F(PriveDeel, 671, I32)                                                        \
  F(GemeenschapDeel, 675, I32)                                                  \
  F(ErgLandgoederen, 685, Answer)                                               \
  F(KGDatumAanvraag, 687, ShortStr<8>)                                          \
  F(KgLandgoederen, 696, Repeat<I32, 4>)                                        \
  F(Landgoed712, 712, I32)           /* derived */                              \
  F(Landgoed716, 716, I32)           /* derived */                              \
  F(KgLandGoedVrij, 720, I32)                                                   \
  F(Gereserveerd724, 724, Bytes<4>)                                             \
  F(KgNaamLandGoed, 728, ShortStr<79>)                                          \
  F(KgBeschikkingsnummer, 808, ShortStr<50>)                                    \
  F(KgAdresLanderij, 859, ShortStr<59>)                                         \
  F(FiscaalNummerOnderneming, 919, ShortStr<9>)                                 \
  F(ErgOnVerVreemdBaar, 929, Answer)                                            \
  F(ErgLandgoedOpengesteld, 931, Answer)                                        \
  F(ErgKomtVOortAPV, 933, Answer)                                               \
  F(Gereserveerd935, 935, Bytes<4>)                                             \
  F(Gereserveerd939, 939, Bytes<43>) /* filled from a last-year file */         \
  F(Gereserveerd982, 982, Bytes<43>) /* filled from a last-year file */         \
  F(KgErfpachtDatum, 1025, ShortStr<8>)                                         \
  F(KgKadastraal, 1034, Repeat<ShortStr<60>, 2>)                                \
  F(ErgTBSAAN, 1156, Answer)                                                    \
  F(KgTbSPandNr, 1158, I32)                                                     \
  F(KGTbsPandLiq, 1162, I32)                                                    \
  F(Gereserveerd1166, 1166, Bytes<4>)                                           \
  F(NaamOnderneming, 1170, ShortStr<40>)
RD_TONROERENDEZAAKREC_FIELDS(RD_DECLARE_FIELD)
inline constexpr FieldInfo kFields[] = {RD_TONROERENDEZAAKREC_FIELDS(RD_FIELD_INFO)};
static_assert(layoutOk(kFields, kSize));
}  // namespace TOnroerendeZaakRec

// The amounts of a real-estate entry that the real-estate step derives.
namespace TOnroerendeZaakRec {
inline constexpr I32 WaardeNietVerhuurd{623};        // value of the unrented part
inline constexpr I32 WaardeVerhuurdVoorCanon{627};   // rented part before ground rent
inline constexpr I32 CanonNietVerhuurd{631};         // capitalised ground rent, unrented part
inline constexpr I32 CanonVerhuurd{635};             // capitalised ground rent, rented part
inline constexpr I32 WaardeVerhuurdNaCanon{639};     // rented part after ground rent
inline constexpr I32 AftrekVervreemdingsbeperking{643};
inline constexpr I32 WaardeVerhuurdeWoning{647};     // rented part as a rented dwelling
inline constexpr I32 ErfpachtFactor = Landgoed712;   // ground-rent multiplier, rented part
inline constexpr I32 WozNaBeperking = Landgoed716;   // WOZ value after the disposal deduction
inline constexpr I32 LandgoedRij1a{696};             // country-estate amounts, first row
inline constexpr I32 LandgoedRij1b{700};
inline constexpr I32 LandgoedRij2a{704};             // second row
inline constexpr I32 LandgoedRij2b{708};
// The codes and values the return checks read.
inline constexpr Answer SoortOnroerendeZaak = ErgTypeOnroer;   // "1" dwelling, "3" landed estate
inline constexpr Answer Landgoedstatus = ErgLandgoederen;      // "1" classified, "2" applied for
inline constexpr I32 VerhuurdeM2 = KgVierkantMeters;
inline constexpr I32 TotaleM2 = KgVierkantMeterstotaal;
inline constexpr I32 EconomischeWaardeOpstallen = LandgoedRij1a;
inline constexpr I32 EconomischeWaardeLanderijen = LandgoedRij1b;
inline constexpr I32 BestemmingswaardeOpstallen = LandgoedRij2a;
inline constexpr I32 BestemmingswaardeLanderijen = LandgoedRij2b;
inline constexpr ShortStr<60> KadastraleGemeente{1034};        // KgKadastraal row 0
inline constexpr ShortStr<60> KadastraleSectieNummer{1095};    // KgKadastraal row 1
}  // namespace TOnroerendeZaakRec

// OnverdeeldeBoedelTabel: shares in undivided estates.
namespace TOnverdeeldeBoedelRec {
inline constexpr std::size_t kSize = 633;
inline constexpr std::size_t kAantal = 10;
#define RD_TONVERDEELDEBOEDELREC_FIELDS(F)                         \
  F(KgBoedelOmschrijving, 0, Repeat<ShortStr<79>, 5>)             \
  F(Persoon, 400, Embedded<TPersoonRec::kSize>)                   \
  F(Waardesplitsing, 556, Embedded<TWaardeSplitsing::kSize>)      \
  F(kgBoedelCorrectie, 556, I32)                                  \
  F(kgBoedelSaldo, 560, I32)                                      \
  F(Waarde, 564, I32)                                             \
  F(kgBoedelWaarde, 568, I32)       /* part of other parties */   \
  F(Gereserveerd590, 590, Bytes<43>)
RD_TONVERDEELDEBOEDELREC_FIELDS(RD_DECLARE_FIELD)
inline constexpr FieldInfo kFields[] = {RD_TONVERDEELDEBOEDELREC_FIELDS(RD_FIELD_INFO)};
static_assert(layoutOk(kFields, kSize));
}  // namespace TOnverdeeldeBoedelRec

// HypotheekTabel: mortgage debts.
namespace THypotheekRec {
inline constexpr std::size_t kSize = 651;
inline constexpr std::size_t kAantal = 10;
#define RD_THYPOTHEEKREC_FIELDS(F)                                  \
  F(KgHypotheekToelichting, 0, Repeat<ShortStr<79>, 5>)            \
  F(KgHypotheekRekeningNr, 400, ShortStr<34>)                      \
  F(UitkeringAanwezig, 435, Answer)                                \
  F(kgLomsLO1, 437, ShortStr<79>)                                  \
  F(kgLomsLO2, 517, ShortStr<40>)                                  \
  F(kgHypotheekStand, 558, Repeat<I32, 3>)                         \
  F(KgLOenANderen, 570, I32)        /* insurance payout */         \
  F(Waardesplitsing, 574, Embedded<TWaardeSplitsing::kSize>)       \
  F(KgCorHypotheek, 574, I32)                                      \
  F(KgSaldoHypotheek, 578, I32)                                    \
  F(Waarde, 582, I32)                                              \
  F(AandeelDerden, 586, I32)                                       \
  F(Gereserveerd608, 608, Bytes<43>)
RD_THYPOTHEEKREC_FIELDS(RD_DECLARE_FIELD)
inline constexpr FieldInfo kFields[] = {RD_THYPOTHEEKREC_FIELDS(RD_FIELD_INFO)};
static_assert(layoutOk(kFields, kSize));
}  // namespace THypotheekRec

// The amounts of a mortgage by what they hold.
namespace THypotheekRec {
inline constexpr I32 Stand{558};               // outstanding debt
inline constexpr I32 NogTeBetalenRente{562};   // interest still due
inline constexpr I32 StandPlusRente{566};
inline constexpr I32 Uitkering = KgLOenANderen;  // insurance payout repaying the debt
}  // namespace THypotheekRec

// A fixed-rate line of a debt to heirs (grid KGOVerbedeling).
namespace TSchuldRenteRegel {
inline constexpr std::size_t kSize = 88;
#define RD_TSCHULDRENTEREGEL_FIELDS(F)             \
  F(Omschrijving, 0, ShortStr<40>)                \
  F(Startdatum, 41, ShortStr<8>)                  \
  F(Enkelvoudig, 50, Answer)  /* "e" */           \
  F(Hoofdsom, 52, I32)                            \
  F(Rente1, 56, I32)                              \
  F(Rente2, 60, I32)                              \
  F(Rente3, 64, I32)                              \
  F(Percentage, 68, Ext80)                        \
  F(Jaren, 78, Ext80)
RD_TSCHULDRENTEREGEL_FIELDS(RD_DECLARE_FIELD)
inline constexpr FieldInfo kFields[] = {RD_TSCHULDRENTEREGEL_FIELDS(RD_FIELD_INFO)};
static_assert(layoutOk(kFields, kSize));
}  // namespace TSchuldRenteRegel

// SchuldErfgenamenTabel: debts to the heirs of an earlier-deceased partner.
namespace TSchuldErfgenamenRec {
inline constexpr std::size_t kSize = 4156;
inline constexpr std::size_t kAantal = 10;
#define RD_TSCHULDERFGENAMENREC_FIELDS(F)                                        \
  F(KGESErfgenaam, 0, Answer)           /* "e" = simple interest */            \
  F(ERgVariabelSchuldErf, 2, Answer)                                           \
  F(Persoon, 4, Embedded<TPersoonRec::kSize>)                                  \
  F(KgSchuldBedragErfgenamen, 160, I32)                                        \
  F(kgRentePercentageErfgenaam, 164, Ext80)                                    \
  F(kgOpgebouwdeRenteErfgenaam, 174, I32)                                      \
  F(KGOVerbedeling, 178, Repeat<Embedded<TSchuldRenteRegel::kSize>, 10>)       \
  F(Sommen, 1058, Repeat<I32, 8>)                                              \
  F(VariabeleRente, 1090, Bytes<2589>)  /* variable-rate schedule */           \
  F(kgSchuldBedrag, 1149, I32)                                                 \
  F(Waardesplitsing, 3679, Embedded<TWaardeSplitsing::kSize>)                  \
  F(KgCorSchuldErfgenamen, 3679, I32)                                          \
  F(KgSaldoSchuldErfgenamen, 3683, I32)                                        \
  F(Waarde, 3687, I32)                                                         \
  F(KgAandeelAnderenErfgenamen, 3691, I32)                                     \
  F(KgSchuldErfgenaamOmschrijving, 3713, Repeat<ShortStr<79>, 5>)              \
  F(Gereserveerd4113, 4113, Bytes<43>)
RD_TSCHULDERFGENAMENREC_FIELDS(RD_DECLARE_FIELD)
inline constexpr FieldInfo kFields[] = {RD_TSCHULDERFGENAMENREC_FIELDS(RD_FIELD_INFO)};
static_assert(layoutOk(kFields, kSize));
}  // namespace TSchuldErfgenamenRec

// A period of the variable-rate schedule of a debt to heirs (50 bytes).
namespace TRentePeriode {
inline constexpr std::size_t kSize = 50;
#define RD_TRENTEPERIODE_FIELDS(F)                        \
  F(Startdatum, 0, ShortStr<8>)                          \
  F(Einddatum, 9, ShortStr<8>)     /* derived */         \
  F(Jaren, 18, Ext80)              /* derived */         \
  F(Percentage, 28, Ext80)                               \
  F(Enkelvoudig, 38, Answer)       /* "e" = simple */    \
  F(Rente, 40, Ext80)              /* derived */
RD_TRENTEPERIODE_FIELDS(RD_DECLARE_FIELD)
inline constexpr FieldInfo kFields[] = {RD_TRENTEPERIODE_FIELDS(RD_FIELD_INFO)};
static_assert(layoutOk(kFields, kSize));
}  // namespace TRentePeriode

// The variable-rate schedule of a debt to heirs (at offset 1090 of the debt).
namespace TVariabeleRenteRec {
inline constexpr std::size_t kSize = 2589;
#define RD_TVARIABELERENTEREC_FIELDS(F)                                          \
  F(Gereserveerd0, 0, Bytes<41>)                                                \
  F(EersteStartdatum, 41, ShortStr<8>)   /* of period 1 (derived) */            \
  F(Einddatum, 50, ShortStr<8>)          /* the date of death (derived) */      \
  F(Hoofdsom, 59, I32)                                                          \
  F(Perioden, 63, Repeat<Embedded<TRentePeriode::kSize>, 50>)                   \
  F(TotaleRente, 2563, I32)                                                     \
  F(ZesProcentRente, 2567, I32)          /* 6 % compound from the first start */ \
  F(BovenmatigeRente, 2571, I32)                                                \
  F(ZesProcentJaren, 2575, Ext80)                                               \
  F(Gereserveerd2585, 2585, Bytes<4>)
RD_TVARIABELERENTEREC_FIELDS(RD_DECLARE_FIELD)
inline constexpr FieldInfo kFields[] = {RD_TVARIABELERENTEREC_FIELDS(RD_FIELD_INFO)};
static_assert(layoutOk(kFields, kSize));
}  // namespace TVariabeleRenteRec

// The interest amounts of a fixed-rate line by what they hold.
namespace TSchuldRenteRegel {
inline constexpr I32 Rente = Rente1;        // at the stated rate
inline constexpr I32 ZesProcent = Rente2;   // at 6 % compound
inline constexpr I32 Bovenmatig = Rente3;   // Max(0, Rente - ZesProcent)
}  // namespace TSchuldRenteRegel

// The sums a debt to heirs derives from its interest lines and schedule.
namespace TSchuldErfgenamenRec {
inline constexpr Embedded<TVariabeleRenteRec::kSize> Schema{1090};
inline constexpr I32 SomHoofdsommen{1058};
inline constexpr I32 SomRente{1062};
inline constexpr I32 SomTotaal{1066};          // principals plus interest
inline constexpr I32 SomBovenmatig{1070};
inline constexpr I32 SchemaHoofdsom{1074};
inline constexpr I32 SchemaRente{1078};
inline constexpr I32 SchemaTotaal{1082};
inline constexpr I32 SchemaBovenmatig{1086};
static_assert(Schema.off + TVariabeleRenteRec::kSize == Waardesplitsing.off);
inline constexpr Ext80 Rentepercentage = kgRentePercentageErfgenaam;
inline constexpr I32 OpgebouwdeRente = kgOpgebouwdeRenteErfgenaam;
}  // namespace TSchuldErfgenamenRec

// SchenkingOpPapierTabel: gifts on paper.
namespace TSchenkingOpPapierRec {
inline constexpr std::size_t kSize = 721;
inline constexpr std::size_t kAantal = 40;
#define RD_TSCHENKINGOPPAPIERREC_FIELDS(F)                                      \
  F(Antwoord0, 0, Answer)                                                      \
  F(ErgRenteBetaaldSchenkingOpPapier, 2, Answer)                               \
  F(KGESSchenkingOpPapier, 4, Answer)   /* "e" = simple interest */            \
  F(ErgVariabeleRente, 6, Answer)                                              \
  F(KgDatumAKteSchenking, 8, ShortStr<8>)                                      \
  F(KgSchenkingOpPapierOms, 17, ShortStr<40>)                                  \
  F(Persoon, 58, Embedded<TPersoonRec::kSize>)  /* the recipient */            \
  F(Waardesplitsing, 214, Embedded<TWaardeSplitsing::kSize>)                   \
  F(KgCorSchenkingOpPapier, 214, I32)                                          \
  F(KgSaldoSchenkingOpPapier, 218, I32)                                        \
  F(Waarde, 222, I32)                                                          \
  F(KgAandeelAnderenSchenkingOpPapier, 226, I32)                               \
  F(kgRentePercentageSchenkingOpPapier, 248, Ext80)                            \
  F(KgBedragSchenkingOpPapier, 258, Repeat<I32, 2>)                            \
  F(Gereserveerd266, 266, Bytes<4>)                                            \
  F(kgbedragFictie, 270, I32)                                                  \
  F(GekoppeldeVerkrijger, 274, I32)     /* -1 = none */                        \
  F(Gereserveerd278, 278, Bytes<43>)                                           \
  F(kgDatumBetaald, 321, ShortStr<8>)                                          \
  F(kgSchenkbelasting, 330, I32)                                               \
  F(kgVerrekSRSB, 334, I32)                                                    \
  F(Gereserveerd338, 338, Bytes<383>)
RD_TSCHENKINGOPPAPIERREC_FIELDS(RD_DECLARE_FIELD)
inline constexpr FieldInfo kFields[] = {RD_TSCHENKINGOPPAPIERREC_FIELDS(RD_FIELD_INFO)};
static_assert(layoutOk(kFields, kSize));
}  // namespace TSchenkingOpPapierRec

// The amounts of a gift on paper by what they hold.
namespace TSchenkingOpPapierRec {
inline constexpr I32 Bedrag{258};          // amount of the gift
inline constexpr I32 TweedeBedrag{262};    // added to the debt
inline constexpr I32 Fictie = kgbedragFictie;  // gift plus 6 % simple interest
inline constexpr Answer RenteBetaald = ErgRenteBetaaldSchenkingOpPapier;  // "n" = not paid
inline constexpr I32 NogTeBetalenRente = TweedeBedrag;  // below 0: paid in advance
}  // namespace TSchenkingOpPapierRec

// WoningVruchtgebruik: the partner's (or an acquirer's) part in the
// dwelling transferred during life.
namespace TWoningVruchtgebruikRec {
inline constexpr std::size_t kSize = 92;
#define RD_TWONINGVRUCHTGEBRUIKREC_FIELDS(F)                                    \
  F(Rol, 0, Answer)                 /* "j" continues the usufruct, "e" acquired */ \
  F(Bedragen, 2, Repeat<I32, 17>)   /* amounts and counts at 2 .. 66 */        \
  F(Koopsom1, 2, I32)                                                          \
  F(Koopsom2, 6, I32)                                                          \
  F(Schenkingsrecht, 10, I32)                                                  \
  F(Overdrachtsbelasting, 14, I32)                                             \
  F(Deel, 26, I32)                                                             \
  F(ClWOningFictie, 70, I32)        /* the usufruct value */                   \
  F(Totaal, 74, I32)                                                           \
  F(Gereserveerd78, 78, Bytes<4>)                                              \
  F(Jaren, 82, Ext80)                                                          \
  F(Betaald, 18, I32)               /* purchase price less the amount remitted */ \
  F(InAanmerking, 22, I32)          /* the paid amount that counts */          \
  F(DeelWaarde, 30, I32)            /* per-person share of the dwelling's */   \
  F(DeelBetaald, 34, I32)           /*   fields 13, 21, 29, 37, 45 and 53 */   \
  F(DeelVerder, 38, I32)                                                       \
  F(DeelInAanmerking, 42, I32)                                                 \
  F(DeelVruchtgebruik, 46, I32)                                                \
  F(DeelWaardeMinDelen, 50, I32)                                               \
  F(Rente, 54, I32)                 /* 6 % simple interest since the deed */   \
  F(BetaaldPlusRente, 58, I32)                                                 \
  F(Resultaat, 62, I32)             /* the acquired dwelling's benefit */      \
  F(Jaarbedrag, 66, I32)            /* 6 % of the dwelling's value */
RD_TWONINGVRUCHTGEBRUIKREC_FIELDS(RD_DECLARE_FIELD)
inline constexpr FieldInfo kFields[] = {RD_TWONINGVRUCHTGEBRUIKREC_FIELDS(RD_FIELD_INFO)};
static_assert(layoutOk(kFields, kSize));
}  // namespace TWoningVruchtgebruikRec

// BuitenlandseBelastingLangstlevende: foreign tax on an acquisition.
namespace TEldersRec {
inline constexpr std::size_t kSize = 61;
inline constexpr std::size_t kAantal = 5;
#define RD_TELDERSREC_FIELDS(F)             \
  F(Tax, 0, I32)      /* tax paid abroad */ \
  F(Teller, 4, I32)                         \
  F(Noemer, 8, I32)                         \
  F(Aftrek, 12, I32)  /* derived */         \
  F(Landcode, 16, ShortStr<3>)              \
  F(Omschrijving, 20, ShortStr<40>)
RD_TELDERSREC_FIELDS(RD_DECLARE_FIELD)
inline constexpr FieldInfo kFields[] = {RD_TELDERSREC_FIELDS(RD_FIELD_INFO)};
static_assert(layoutOk(kFields, kSize));
}  // namespace TEldersRec

// WoningOverdracht: the dwelling sold or given away during life (8d).
namespace TWoningOverdrachtRec {
inline constexpr std::size_t kSize = 71;
#define RD_TWONINGOVERDRACHTREC_FIELDS(F)                                      \
  F(KgDatumWoningFictie, 0, ShortStr<8>)                                      \
  F(Waarde, 9, I32)                  /* KgWoningFictie row 1 */               \
  F(WaardeHelft, 13, I32)                                                     \
  F(Betaald, 17, I32)                /* row 2 */                              \
  F(BetaaldHelft, 21, I32)                                                    \
  F(Verder, 25, I32)                 /* row 3 */                              \
  F(VerderHelft, 29, I32)                                                     \
  F(InAanmerking, 33, I32)           /* kgWoningVruchtVantoepas */            \
  F(ClInAanmerkingWoning, 37, I32)   /* its half */                           \
  F(TotaalDelen, 41, I32)                                                     \
  F(ClVruchtBijVerkrijgers, 45, I32)                                          \
  F(Bedrag49, 49, I32)                                                        \
  F(WaardeMinDelen, 53, I32)                                                  \
  F(Bedrag57, 57, I32)                                                        \
  F(ClAantalmetvrucht, 61, I32)                                               \
  F(ClBlootBijverkrijgers, 65, I32)                                           \
  F(ErgHelftInAanmerkingNemen, 69, Answer)
RD_TWONINGOVERDRACHTREC_FIELDS(RD_DECLARE_FIELD)
inline constexpr FieldInfo kFields[] = {RD_TWONINGOVERDRACHTREC_FIELDS(RD_FIELD_INFO)};
static_assert(layoutOk(kFields, kSize));
}  // namespace TWoningOverdrachtRec

// VermogensOverdrachtTabel: other assets transferred during life (8e).
namespace TVermogensOverdrachtRec {
inline constexpr std::size_t kSize = 161;
inline constexpr std::size_t kAantal = 12;
#define RD_TVERMOGENSOVERDRACHTREC_FIELDS(F)                 \
  F(Omschrijving, 0, ShortStr<79>)                          \
  F(DatumAkte, 80, ShortStr<8>)                             \
  F(Waarde, 89, I32)                                        \
  F(Koopsom, 93, I32)                                       \
  F(Kwijtschelding, 97, I32)                                \
  F(Schenkbelasting, 101, I32)                              \
  F(Overdrachtsbelasting, 105, I32)                         \
  F(Betaald, 109, I32)                                      \
  F(FictieveRente, 113, I32)                                \
  F(BetaaldPlusRente, 117, I32)                             \
  F(Vruchtgebruikwaarde, 121, I32)                          \
  F(Aantal1, 125, I32)                                      \
  F(Aantal2, 129, I32)                                      \
  F(Restwaarde, 133, I32)                                   \
  F(Jaren, 137, Ext80)                                      \
  F(ZakelijkeVergoeding, 147, Answer)  /* "J/N *" */        \
  F(Gereserveerd149, 149, Bytes<12>)
RD_TVERMOGENSOVERDRACHTREC_FIELDS(RD_DECLARE_FIELD)
inline constexpr FieldInfo kFields[] = {RD_TVERMOGENSOVERDRACHTREC_FIELDS(RD_FIELD_INFO)};
static_assert(layoutOk(kFields, kSize));
// The claims made at the acquirers: owners of the bare ownership counted
// at 129, the usufruct value given on at 121 (0 when not claimed).
inline constexpr I32 BlootEigendomGeclaimd = Aantal2;
inline constexpr I32 VruchtgebruikGeclaimd = Vruchtgebruikwaarde;
}  // namespace TVermogensOverdrachtRec

// LandgoedDelenLangstlevende: share in the exempt value of real-estate
// entry k.
namespace TLandgoedDeelRec {
inline constexpr std::size_t kSize = 16;
inline constexpr std::size_t kAantal = 50;
#define RD_TLANDGOEDDEELREC_FIELDS(F) \
  F(Teller, 0, I32)                  \
  F(Noemer, 4, I32)                  \
  F(Gereserveerd8, 8, Bytes<4>)      \
  F(Aandeel, 12, I32)  /* derived */
RD_TLANDGOEDDEELREC_FIELDS(RD_DECLARE_FIELD)
inline constexpr FieldInfo kFields[] = {RD_TLANDGOEDDEELREC_FIELDS(RD_FIELD_INFO)};
static_assert(layoutOk(kFields, kSize));
}  // namespace TLandgoedDeelRec

// OndernemingOvernameLangstlevende: takeover items per business entry.
namespace TOvernameRec {
inline constexpr std::size_t kSize = 41;
inline constexpr std::size_t kAantal = 40;
#define RD_TOVERNAMEREC_FIELDS(F)                                   \
  F(Overname, 0, I32)                                              \
  F(Betaald, 4, I32)                                               \
  F(Fictie, 8, I32)                 /* derived */                  \
  F(Vlag, 12, I32)                  /* derived */                  \
  F(Restwaarde, 16, I32)            /* derived */                  \
  F(Gereserveerd20, 20, Bytes<4>)                                  \
  F(ClLatFOr, 24, I32)              /* latent tax, old-age reserve */ \
  F(DoorgeschovenVerkrijgingsprijs, 28, I32)                       \
  F(Gereserveerd32, 32, Bytes<9>)
RD_TOVERNAMEREC_FIELDS(RD_DECLARE_FIELD)
inline constexpr FieldInfo kFields[] = {RD_TOVERNAMEREC_FIELDS(RD_FIELD_INFO)};
static_assert(layoutOk(kFields, kSize));
}  // namespace TOvernameRec

// Other names of the same layouts.
namespace BORVerkrijgerRegel = TBedrijfsopvolgingRec;
namespace BedrijfsOvereenkomstItem = TOvernameRec;

}  // namespace returndata
