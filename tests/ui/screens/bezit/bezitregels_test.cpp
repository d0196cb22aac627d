/*
 * Checks the rules that decide which controls of the estate screen are visible or enabled and what
 * some labels say. PaginaRegels derives a list of rules from the current record of a page and the
 * partner's data; KoppelRegels does so from the kind of page and the partner alone. The tests fill
 * a record, ask for the list and look up single controls with ZichtbaarVolgens,
 * IngeschakeldVolgens and TekstVolgens. Such a list is a snapshot, so it must be asked for again
 * after each change.
 */
#include "ui/screens/bezit/bezitregels.h"

#include <gtest/gtest.h>

#include "returndata/records/blocks.h"
#include "ui/screens/bezit/bezitrecords.h"

namespace {

namespace EW = returndata::TEigenWoningRec;
namespace OZ = returndata::TOnroerendeZaakRec;
namespace ON = returndata::TOndernemingRec;
namespace SP = returndata::TSchenkingOpPapierRec;
using bezit::IngeschakeldVolgens;
using bezit::TekstVolgens;
using bezit::ZichtbaarVolgens;

class BezitRegels : public ::testing::Test {
 protected:
  void SetUp() override { rd.WisAangifte(); }
  void TearDown() override { rd.WisAangifte(); }
  // Fills in just the married flag; the other partner fields keep their defaults. The record used
  // is the one the page's current number in rd points to, so a test sets that number first if it
  // wants another record.
  std::vector<bezit::TBezitToestand> Regels(int soort, bool gehuwd = false) {
    bezit::TPartner p;
    p.gehuwdOfGeregistreerd = gehuwd;
    return bezit::PaginaRegels(rd, soort, p);
  }
  returndata::ReturnData& rd = returndata::aangifte();
};

TEST_F(BezitRegels, OwnDwelling) {
  // A handle on the record inside the table, not a copy: set() writes through it even though the
  // handle is const, and the next call of Regels sees the new value.
  const auto w = rd.EigenWoningTabel.entry(rd.HuidigEigenWoningNummer);
  auto r = Regels(bezit::kEigenWoning);
  // A lookup gives an empty optional when there is no rule for a control, and that is not equal to
  // false. Comparing with false therefore also proves that the rule exists.
  EXPECT_EQ(ZichtbaarVolgens(r, "lbDanSomsEconomisch"), false);
  EXPECT_EQ(IngeschakeldVolgens(r, "lblKgEinddatumErfpacht"), false);
  w.set(EW::ErgServiceFlat, "j");
  w.set(EW::Erfpachtcanon, 1);
  r = Regels(bezit::kEigenWoning);
  EXPECT_EQ(ZichtbaarVolgens(r, "lbDanSomsEconomisch"), true);
  EXPECT_EQ(IngeschakeldVolgens(r, "lblKgEinddatumErfpacht"), true);
  w.set(EW::ErgServiceFlat, "n");
  // A negative ground rent counts as none: 1 enables the end date, while -5 disables it just as an
  // unset amount does.
  w.set(EW::Erfpachtcanon, -5);
  r = Regels(bezit::kEigenWoning);
  EXPECT_EQ(ZichtbaarVolgens(r, "lbDanSomsEconomisch"), false);
  EXPECT_EQ(IngeschakeldVolgens(r, "lblKgEinddatumErfpacht"), false);
}

TEST_F(BezitRegels, RealEstateByTypeAndRenting) {
  // Away from the first entry, so that the test fails if the page reads a fixed record and not the
  // current one.
  rd.HuidigOnroerendeZaakNummer = 7;
  const auto z = rd.OnroerendeZaakTabel.entry(7);
  struct Geval {
    const char *type, *verhuurd;
    bool m2, huur, beperking, volgend;
  };
  // The renting answer matters for type "1" alone: "n" enables the rent fields, "g" adds the
  // restriction field and "d" also shows the square metres. Type "3" shows the reference to the
  // following page, whatever the renting answer is.
  const Geval gevallen[] = {
      {"1", "n", false, true, false, false}, {"1", "d", true, true, true, false},
      {"1", "g", false, true, true, false},  {"2", "d", false, false, false, false},
      {"3", "g", false, false, false, true}, {"4", "d", false, false, false, false},
      {"1", "D", true, true, true, false},   // a letter stored upper case acts as lower case
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(std::string(g.type) + g.verhuurd);
    z.set(OZ::ErgTypeOnroer, g.type);
    z.set(OZ::ErgVerhuurd, g.verhuurd);
    const auto r = Regels(bezit::kOnroer);
    for (const char* id : {"lblKgVierkantMeters", "KgVierkantMeters", "lblKgVierkantMeterstotaal",
                           "KgVierkantMeterstotaal"})
      EXPECT_EQ(ZichtbaarVolgens(r, id), g.m2) << id;
    for (const char* id : {"lblKgHuurbedragOnroer", "lblErgVerhuurd", "lblERgPuntenSysteem"})
      EXPECT_EQ(IngeschakeldVolgens(r, id), g.huur) << id;
    EXPECT_EQ(IngeschakeldVolgens(r, "lblErgOnVerVreemdBaar"), g.beperking);
    EXPECT_EQ(ZichtbaarVolgens(r, "lbVulOokVolgend"), g.volgend);
  }
  // An amount of 0 leaves the date disabled and 300 enables it. Type and renting still hold the
  // values of the last row above.
  z.set(OZ::Erfpachtcanon, 0);
  EXPECT_EQ(IngeschakeldVolgens(Regels(bezit::kOnroer), "lblKgErfpachtDatum"), false);
  z.set(OZ::Erfpachtcanon, 300);
  EXPECT_EQ(IngeschakeldVolgens(Regels(bezit::kOnroer), "lblKgErfpachtDatum"), true);
}

TEST_F(BezitRegels, CountryEstates) {
  const auto z = rd.OnroerendeZaakTabel.entry(1);
  // Runs through all 4 x 2 x 4 x 2 = 64 combinations, so that a rule depending on one answer
  // cannot quietly start to depend on another. The empty string stands for a question not answered
  // yet.
  for (const char* a : {"1", "2", "3", ""})
    for (const char* t : {"1", "3"})
      for (const char* n : {"1", "2", "3", "4"})
        for (const char* open : {"j", "n"}) {
          SCOPED_TRACE(std::string("a=") + a + " t=" + t + " n=" + n + " open=" + open);
          z.set(OZ::ErgTBSAAN, a);
          z.set(OZ::ErgTypeOnroer, t);
          z.set(OZ::ErgLandgoederen, n);
          z.set(OZ::ErgLandgoedOpengesteld, open);
          // A number other than 0 is filled in throughout the loop, which leaves the first answer
          // to decide about the liquidation value.
          z.set(OZ::KgTbSPandNr, 2);
          const auto r = Regels(bezit::kLandgoederen);
          const bool tbs = std::string(a) == "1" || std::string(a) == "2";
          const bool landgoed = std::string(t) == "3";
          const bool n12 = std::string(n) == "1" || std::string(n) == "2";
          EXPECT_EQ(IngeschakeldVolgens(r, "lblKgTbSPandNr"), tbs);
          EXPECT_EQ(IngeschakeldVolgens(r, "lblKGTbsPandLiq"), tbs);
          EXPECT_EQ(IngeschakeldVolgens(r, "lblErgLandgoederen"), landgoed);
          EXPECT_EQ(IngeschakeldVolgens(r, "lbLandgoed"), landgoed);
          // The date of application belongs to answer "2" alone, while the fields in the list
          // below are open for both "1" and "2".
          EXPECT_EQ(IngeschakeldVolgens(r, "lblKGDatumAanvraag"), landgoed && std::string(n) == "2");
          for (const char* id : {"lblKgNaamLandGoed", "lblKgBeschikkingsnummer", "lblKgLandGoedVrij",
                                 "lblErgLandgoedOpengesteld", "lblKgLandgoederen", "lbOpstallenLanderijen",
                                 "lbOpstallenLanderijen1", "lblErgKomtVOortAPV"})
            EXPECT_EQ(IngeschakeldVolgens(r, id), landgoed && n12) << id;
          // Needs three things at once: type "3", answer "1" and not opened to the public. With
          // t=3 and n=1, open=n enables the field and open=j disables it.
          EXPECT_EQ(IngeschakeldVolgens(r, "lblKgLandgoederen1"),
                    landgoed && std::string(n) == "1" && std::string(open) != "j");
        }
  // The liquidation value needs the number besides the answer.
  z.set(OZ::ErgTBSAAN, "1");
  // Same answer "1" as in the loop, but with number 0 the liquidation value is disabled.
  z.set(OZ::KgTbSPandNr, 0);
  EXPECT_EQ(IngeschakeldVolgens(Regels(bezit::kLandgoederen), "lblKGTbsPandLiq"), false);
}

TEST_F(BezitRegels, BusinessPagesByClauseRollOverAndPartner) {
  for (bool gehuwd : {false, true})
    for (std::int32_t beding : {0, 7})
      for (const char* door : {"j", "n"}) {
        SCOPED_TRACE(std::string("gehuwd=") + (gehuwd ? "1" : "0") + " beding=" + std::to_string(beding) +
                     " door=" + door);
        // The three business pages share one table, each with its own stretch of it. Entries 21, 3
        // and 6 get the same answers, and the current numbers below point the pages at exactly
        // these entries.
        for (int n : {21, 3, 6}) {
          rd.OndernemingTabel.entry(n).set(ON::Voortzettingsbeding, beding);
          rd.OndernemingTabel.entry(n).set(ON::ErgVoortzettenOnderneming, door);
        }
        rd.HuidigABZonderNummer = 21;
        rd.HuidigABNummer = 3;
        rd.HuidigOndernemingNummer = 6;
        const bool j = std::string(door) == "j";
        auto r = Regels(bezit::kAbZonder, gehuwd);
        // The compensation depends on the clause alone, the fields after it on the roll-over
        // answer alone. Trying all combinations shows that neither affects the other.
        EXPECT_EQ(IngeschakeldVolgens(r, "lblKgAbZonderVoortzetVergoeding"), beding != 0);
        for (const char* id : {"lblKgVerkrijgingprijsZonder", "lblKgVerkrijgingprijsZonder1",
                               "lblKgAbZonderNalatenschap", "lblKgAbLatentieZonder", "lblKgAbLatentieZonder1",
                               "lblKgAbLatentieZonder2"})
          EXPECT_EQ(IngeschakeldVolgens(r, id), j) << id;
        // Stays hidden in every combination, for married persons too.
        EXPECT_EQ(ZichtbaarVolgens(r, "KGAAndeelErfenis"), false);
        r = Regels(bezit::kAbNieuw, gehuwd);
        for (const char* id : {"lblKgNalatenschapABmet", "lblKgVerkrijgingprijs", "lblKgVerkrijgingprijs1",
                               "lblKgAbLatentie", "lblKgAbLatentie1", "lblKgAbLatentie2"})
          EXPECT_EQ(IngeschakeldVolgens(r, id), j) << id;
        r = Regels(bezit::kOnderneming, gehuwd);
        EXPECT_EQ(IngeschakeldVolgens(r, "lblKgOndVoortzetVergoeding"), beding != 0);
        EXPECT_EQ(IngeschakeldVolgens(r, "lblKgONDLatentie"), j);
        EXPECT_EQ(IngeschakeldVolgens(r, "lblKgONDLatentie1"), j);
        EXPECT_EQ(ZichtbaarVolgens(r, "KGFOR"), gehuwd);
        EXPECT_EQ(ZichtbaarVolgens(r, "lblKGFOR"), gehuwd);
        // Checked for married persons only, since the row is hidden for others and its enabled
        // state then makes no difference on screen.
        if (gehuwd) { EXPECT_EQ(IngeschakeldVolgens(r, "lblKGFOR"), j); }
      }
}

TEST_F(BezitRegels, GiftsOnPaper) {
  const auto s = rd.SchenkingOpPapierTabel.entry(1);
  // Only "j" disables the fields. An unanswered question behaves like "n", so the fields are open
  // on a new record.
  for (const char* betaald : {"j", "n", ""}) {
    SCOPED_TRACE(betaald);
    s.set(SP::ErgRenteBetaaldSchenkingOpPapier, betaald);
    const auto r = Regels(bezit::kSchenking);
    for (const char* id : {"lblkgbedragFictie", "lblkgSchenkbelasting", "lblkgDatumBetaald", "lblkgVerrekSRSB"})
      EXPECT_EQ(IngeschakeldVolgens(r, id), std::string(betaald) != "j") << id;
  }
  // Kinds without rules of their own.
  for (int soort : {bezit::kBoedel, bezit::kHypotheken, bezit::kSchuldErfgenamen, bezit::kSchulden,
                    bezit::kVarRente})
    EXPECT_TRUE(Regels(soort).empty()) << soort;
}

// Uses no fixture, because KoppelRegels gets all it needs as arguments and does not read the
// return.
TEST(BezitKoppelRegels, CorrectionRowsFollowTheMarriedPartner) {
  const int paginas[] = {bezit::kEigenWoning, bezit::kOnroer,     bezit::kBoedel,          bezit::kAbZonder,
                         bezit::kAbNieuw,     bezit::kOnderneming, bezit::kHypotheken,     bezit::kSchuldErfgenamen,
                         bezit::kSchenking};
  for (bool gehuwd : {false, true})
    for (int soort : paginas) {
      SCOPED_TRACE(std::to_string(soort) + (gehuwd ? " married" : " single"));
      bezit::TPartner p;
      p.gehuwdOfGeregistreerd = gehuwd;
      p.inGemeenschap = gehuwd;
      p.correctieTekst = gehuwd ? "Deel gemeenschap" : "";
      p.saldoTekst = gehuwd ? "Saldo" : "Waarde voor nalatenschap";
      const auto r = bezit::KoppelRegels(soort, p);
      // Gives the names of the correction and balance fields for this kind of page. Their labels
      // have the same names with "lbl" in front, which is how the lookups below are built.
      const bezit::TCorrectieRij rij = bezit::CorrectieRij(soort);
      const std::string lbl = std::string("lbl") + rij.correctie;
      EXPECT_EQ(ZichtbaarVolgens(r, rij.correctie), gehuwd);
      EXPECT_EQ(TekstVolgens(r, lbl), gehuwd ? "Deel gemeenschap" : "");
      EXPECT_EQ(TekstVolgens(r, std::string("lbl") + rij.saldo), p.saldoTekst);
      // Four of the nine pages also have a visibility rule for the correction label. On the other
      // five the lookup must give nullopt, meaning no rule at all, which is not the same as
      // hidden; there the empty text does the work for a single person.
      const bool ookLabel = soort == bezit::kBoedel || soort == bezit::kHypotheken ||
                            soort == bezit::kSchuldErfgenamen || soort == bezit::kSchenking;
      EXPECT_EQ(ZichtbaarVolgens(r, lbl), ookLabel ? std::optional<bool>(gehuwd) : std::nullopt);
    }
  // A correction text set without a married partner is not shown.
  bezit::TPartner p;
  p.correctieTekst = "x";
  EXPECT_EQ(TekstVolgens(bezit::KoppelRegels(bezit::kHypotheken, p), "lblKgCorHypotheek"), "");
}

TEST(BezitKoppelRegels, PartnerShareOnTheBusinessPages) {
  struct Geval {
    bool gehuwd, gemeenschap, deelAB, deelOND, erfenis;
  };
  // Two flags act separately. Being married shows the inheritance value; the partner's share also
  // needs community of property. In the middle row, married without community, the inheritance
  // value is therefore visible and the share is not.
  const Geval gevallen[] = {
      {false, false, false, false, false},
      {true, false, false, false, true},
      {true, true, true, true, true},
  };
  for (const Geval& g : gevallen) {
    bezit::TPartner p;
    p.gehuwdOfGeregistreerd = g.gehuwd;
    p.inGemeenschap = g.gemeenschap;
    auto r = bezit::KoppelRegels(bezit::kAbZonder, p);
    EXPECT_EQ(ZichtbaarVolgens(r, "KgAbPartnerZonder"), g.deelAB);
    EXPECT_EQ(ZichtbaarVolgens(r, "lblKgAbZonderWaardeErfenis"), g.erfenis);
    r = bezit::KoppelRegels(bezit::kAbNieuw, p);
    EXPECT_EQ(ZichtbaarVolgens(r, "lblKgAbPartner"), g.deelAB);
    EXPECT_EQ(ZichtbaarVolgens(r, "KgWaardeErfenisABmet"), g.erfenis);
    r = bezit::KoppelRegels(bezit::kOnderneming, p);
    EXPECT_EQ(ZichtbaarVolgens(r, "KgONDPartner"), g.deelOND);
    EXPECT_EQ(ZichtbaarVolgens(r, "KgOndStilPartner"), g.deelOND);
    EXPECT_EQ(ZichtbaarVolgens(r, "KGWaardeEfenisOnderneming"), g.erfenis);
  }
}

}  // namespace
