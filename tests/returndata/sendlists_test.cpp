// The send-preparation lists: specificatieregels per rubric, movable
// property, the per-acquirer lists and the legacies.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/zylfouten.h"
#include "platform/errors.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/returndata.h"
#include "returndata/records/rubrics.h"
#include "returndata/records/sendlists.h"

using namespace returndata;

namespace {

namespace V = TVerkrijgerRec;

// Each test gets a return of its own and fresh lists. The rubric table and `PartnerIsVerkrijger`
// are global, so set-up puts both in a known state.
class SendLists : public ::testing::Test {
 protected:
  void SetUp() override {
    BouwRubriektabel();
    PartnerIsVerkrijger = false;
    rd = ReturnData::create();
  }
  // The flag outlives the fixture; left on, it would add the partner to lists collected by later
  // tests.
  void TearDown() override { PartnerIsVerkrijger = false; }

  // Adds a specificatieregel of the rubric; returns its line number.
  int regel(const char* code, std::int32_t bedrag, std::int32_t anderen = 0, std::int32_t ingevuld = 0,
            std::int32_t rest = 0, const std::string& omschrijving = "rekening") {
    // The old count is the number of the new line and the raised count points behind it. A new
    // return starts at 1, so the first line gets number 1.
    const int nr = rd->AantalSpecificatieregels++;
    RecordView r = rd->SpecificatieRegels.regel(nr);
    r.set(TSpecRegelRec::InGebruik, 1);
    r.set(TSpecRegelRec::Rubriekcode, code);
    r.set(TSpecRegelRec::Omschrijving, omschrijving);
    r.set(TSpecRegelRec::Bedrag, bedrag);
    r.set(TSpecRegelRec::DeelAnderen, anderen);
    r.set(TSpecRegelRec::IngevuldDeel, ingevuld);
    // Only input fields are written. Net, private and common parts stay 0 unless a test sets them,
    // because nothing computes the line here.
    r.set(TSpecRegelRec::RestDeel, rest);
    return nr;
  }

  // `g` chooses the list, 0 or 1, and `n` the number within it. The name goes into two fields, so
  // a list shows it whichever of the two it reads. The returned view points into `rd` and is good
  // only as long as that return exists.
  RecordView verkrijger(int g, int n, const char* naam, const char* bsn) {
    RecordView v = rd->Verkrijger(g, n);
    v.set(V::Naam, naam);
    v.set(V::kgSofiVerk1, bsn);
    v.set(V::kgAchternaamVerk, naam);
    return v;
  }

  // Switches the partner on as an acquirer and fills the survivor's record; without the flag the
  // data alone would not put the partner in the lists.
  void partner(const char* voorletters, const char* tussenvoegsel, const char* achternaam, const char* bsn) {
    PartnerIsVerkrijger = true;
    RecordView p = rd->Persoon(PersoonNr::Langstlevende);
    p.set(TPersoonRec::Voorletters, voorletters);
    p.set(TPersoonRec::Tussenvoegsel, tussenvoegsel);
    p.set(TPersoonRec::Achternaam, achternaam);
    p.set(TPersoonRec::BSN, bsn);
  }

  std::unique_ptr<ReturnData> rd;
  // The same list object serves several collections within a test, which shows whether old entries
  // are removed.
  TSpecificatieLijst verzameld;
  TVerkrijgerLijst lijst;
  TLegatenLijst legaten;
};

// Reads the last name from a copied person; an entry that was never filled gives an empty text.
std::string achternaam(const TPersoonBuffer& p) { return PersoonView(p).get(TPersoonRec::Achternaam); }

// ---------------------------------------------------------------------------
// Specificatieregels.

TEST_F(SendLists, LinesWithAllAmountsZeroAddNoEntry) {
  // Of the four lines three belong to 340.00, and two of those have an amount other than 0.
  regel("340.00", 1500);
  regel("630.20", 999);  // another rubric
  regel("340.00", 0);
  regel("340.00", 0, 0, 0, 250);  // only the remainder filled: still a line
  // Creating entry 7 makes the list seven long. Collecting with a count of 0 has to clear it, or
  // the size below would stay 7.
  verzameld.Maak(7).Waarde = 42;      // left from an earlier collection
  int n = 0;
  // `n` goes in as the number of entries already present and comes out raised; the last argument
  // is the most that may be reached.
  VerzamelSpecificatieregels(*rd, verzameld, "340.00", n, 5);
  EXPECT_EQ(n, 2);
  ASSERT_EQ(verzameld.Aantal(), 2);
  EXPECT_EQ(verzameld[1].Waarde, 1500);
  EXPECT_EQ(verzameld[2].Waarde, 0);
  // Counts lines of the rubric that were looked at, so the all-zero line is included and the
  // 630.20 line isn't.
  EXPECT_EQ(RubriekBezochteRegels, 3);
}

// The limit belongs to entries, not to visited lines: a zero line after the last permitted entry
// raises nothing.
TEST_F(SendLists, LimitIsTestedOnlyForALineAboutToBeAdded) {
  // Six non-zero lines with limit 5: the sixth raises, the five stay.
  for (int i = 1; i <= 6; ++i) regel("340.00", 100 * i);
  int n = 0;
  // Caught by hand because the message counts too: it is meant for the user and names the rubric
  // and the limit.
  try {
    VerzamelSpecificatieregels(*rd, verzameld, "340.00", n, 5);
    FAIL() << "no exception";
  } catch (const EZylFouten& e) {
    EXPECT_STREQ(e.what(), "340.00: Niet meer dan 5 specificaties toegestaan");
  }
  // The count is raised with each added entry, so after the exception it still agrees with the
  // list.
  EXPECT_EQ(n, 5);
  ASSERT_EQ(verzameld.Aantal(), 5);
  EXPECT_EQ(verzameld[5].Waarde, 500);

  // Five non-zero lines and then an all-zero one: five entries, no error.
  rd = ReturnData::create();
  for (int i = 1; i <= 5; ++i) regel("340.00", 100 * i);
  regel("340.00", 0);
  // Back to 0, so the five entries of the failed collection are cleared first.
  n = 0;
  EXPECT_NO_THROW(VerzamelSpecificatieregels(*rd, verzameld, "340.00", n, 5));
  EXPECT_EQ(n, 5);
  EXPECT_EQ(verzameld.Aantal(), 5);
  // Six and not twelve: the counter starts again with each collection.
  EXPECT_EQ(RubriekBezochteRegels, 6);
}

// Two rubrics can fill one list by passing the same count on. The second call adds behind the
// first and the limit holds for both together.
TEST_F(SendLists, AppendingSharesTheLimitAndTheListEndsAt999) {
  // The claims of question 5j: 360.10 first, then 360.20 after them.
  regel("360.10", 10);
  regel("360.10", 20);
  regel("360.20", 30);
  regel("360.20", 40);
  int n = 0;
  VerzamelSpecificatieregels(*rd, verzameld, "360.10", n, 3);
  ASSERT_EQ(n, 2);
  // Two entries are present, so the line of 30 fits as the third and the line of 40 raises.
  EXPECT_THROW(VerzamelSpecificatieregels(*rd, verzameld, "360.20", n, 3), EZylFouten);
  EXPECT_EQ(n, 3);
  ASSERT_EQ(verzameld.Aantal(), 3);
  // Entries from 360.10 are marked as directly due and those from 360.20 aren't; in the shared
  // list this is what tells them apart.
  EXPECT_EQ(verzameld[1].DirectOpeisbaar, 1);
  EXPECT_EQ(verzameld[3].DirectOpeisbaar, 0);
  EXPECT_EQ(verzameld[3].Waarde, 30);

  // A caller whose count is already 998 may add one more line, not two.
  n = 998;
  try {
    // With a limit of 5,000 the end of the list at 999 is reached first, and it has a message of
    // its own.
    VerzamelSpecificatieregels(*rd, verzameld, "360.20", n, 5000);
    FAIL() << "no exception";
  } catch (const EZylFouten& e) {
    EXPECT_STREQ(e.what(), "360.20: Te veel specificatieregels");
  }
  EXPECT_EQ(n, 999);
  // Writing entry 999 makes the list that long, so the positions between 3 and 999 exist as empty
  // entries.
  ASSERT_EQ(verzameld.Aantal(), 999);
  EXPECT_EQ(verzameld[999].Waarde, 30);
  EXPECT_EQ(verzameld[3].Waarde, 30);  // not cleared: the count was not 0
}

// Clearing depends on the count being 0, not on finding a line, so old entries can't pass for the
// result of a rubric without lines.
TEST_F(SendLists, UnknownRubricEmptiesTheListWhenStartingAtZero) {
  verzameld.Maak(3);
  int n = 0;
  VerzamelSpecificatieregels(*rd, verzameld, "999.99", n, 99);
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(verzameld.Leeg());
}

TEST_F(SendLists, EntryCarriesTheLinesTextsAmountsAndRate) {
  // The helper's result is kept so that the remaining fields can be set on the same line.
  const int nr = regel("360.10", 12000, 2000, 0, 0, "Lening aan zoon");
  RecordView r = rd->SpecificatieRegels.regel(nr);
  r.set(TSpecRegelRec::Kolom1Tekst, "4,5");
  r.set(TSpecRegelRec::Kolom2Tekst, "BV");
  // The rate in the entry is taken from this number; the text "4,5" travels separately.
  r.set(TSpecRegelRec::Kolom1Waarde, 4.5L);
  r.set(TSpecRegelRec::Kolom2Waarde, 99.0L);  // only the first column's value is carried
  r.set(TSpecRegelRec::Letterkolom, "S");
  r.set(TSpecRegelRec::Tekst1, "01012020");
  r.set(TSpecRegelRec::Tekst2, "31122030");
  r.set(TSpecRegelRec::PriveDeel, 4000);
  r.set(TSpecRegelRec::GemeenschapDeel, 6000);
  int n = 0;
  VerzamelSpecificatieregels(*rd, verzameld, "360.10", n, 99);
  ASSERT_EQ(n, 1);
  const TSpecificatieLijstRegel& e = verzameld[1];
  EXPECT_EQ(e.OmschrijvingLang, "Lening aan zoon");
  // The description goes into two fields of the entry, and this text is short enough to be the
  // same in both.
  EXPECT_EQ(e.Omschrijving, "Lening aan zoon");
  EXPECT_EQ(e.Kolom1Tekst, "4,5");
  // The second text column of the line becomes the interest marks, and the letter column becomes
  // the kind of interest below.
  EXPECT_EQ(e.RenteKenmerken, "BV");
  EXPECT_EQ(e.Tekst1, "01012020");
  EXPECT_EQ(e.Tekst2, "31122030");
  EXPECT_EQ(e.Waarde, 12000);
  EXPECT_EQ(e.DeelAnderen, 2000);
  EXPECT_EQ(e.PriveDeel, 4000);
  EXPECT_EQ(e.GemeenschapDeel, 6000);
  EXPECT_EQ(e.RenteSoort, "S");
  EXPECT_EQ(e.RentePercentage, 4.5L);
  EXPECT_EQ(e.DirectOpeisbaar, 1);
  // The visited line is the current line afterwards.
  EXPECT_EQ(rd->HuidigeSpecificatieregel.view().get(TSpecRegelRec::Bedrag), 12000);
}

// These entries come from rubric totals, not from lines: one entry for each kind whose amount
// isn't 0.
TEST_F(SendLists, MovablePropertyByKind) {
  // Only furniture (330.10): its rubric totals 2, 48, 78 and 79.
  rd->RubriekTotalen.set(2, 8000);
  rd->RubriekTotalen.set(48, 1000);
  rd->RubriekTotalen.set(78, 3000);
  rd->RubriekTotalen.set(79, 4000);
  rd->RubriekTotalen.set(46, 500);  // a share of others without a vehicle amount: no entry
  // Leftover entries show that this collection starts with an empty list.
  verzameld.Maak(5);
  // The last argument chooses the texts: 2 gives the full names, 1 the short codes.
  ASSERT_EQ(VerzamelRoerendeZaken(*rd, verzameld, 2), 1);
  ASSERT_EQ(verzameld.Aantal(), 1);
  EXPECT_EQ(verzameld[1].Omschrijving, "Inboedel");
  EXPECT_EQ(verzameld[1].Waarde, 8000);
  EXPECT_EQ(verzameld[1].DeelAnderen, 1000);
  EXPECT_EQ(verzameld[1].PriveDeel, 3000);
  EXPECT_EQ(verzameld[1].GemeenschapDeel, 4000);

  // All four kinds, in the form's order, with the short codes of kind 1.
  rd->RubriekTotalen.set(1, 100);
  // A negative total is an entry as well; the test is for non-zero, not for positive.
  rd->RubriekTotalen.set(3, -50);
  rd->RubriekTotalen.set(41, 7);
  ASSERT_EQ(VerzamelRoerendeZaken(*rd, verzameld, 1), 4);
  EXPECT_EQ(verzameld[1].Omschrijving, "inb");
  EXPECT_EQ(verzameld[2].Omschrijving, "verv");
  // The 500 set earlier in total 46 shows up now that the vehicles have an amount of their own.
  EXPECT_EQ(verzameld[2].DeelAnderen, 500);
  EXPECT_EQ(verzameld[3].Omschrijving, "kn-ant");
  EXPECT_EQ(verzameld[3].Waarde, -50);
  EXPECT_EQ(verzameld[4].Omschrijving, "ov");
  EXPECT_EQ(VerzamelRoerendeZaken(*rd, verzameld, 2), 4);
  EXPECT_EQ(verzameld[3].Omschrijving, "Kunst en antiek");
}

// Sums the four amounts over the whole list in the order value, share of others, private and
// common.
TEST_F(SendLists, TotalsOfTheCollectedLines) {
  auto zet = [&](int n, std::int32_t waarde, std::int32_t anderen, std::int32_t prive, std::int32_t gemeenschap) {
    // `Maak` creates the entry if it isn't there yet, so creating 3 after 1 leaves an empty entry
    // 2 that adds 0.
    TSpecificatieLijstRegel& e = verzameld.Maak(n);
    e.Waarde = waarde;
    e.DeelAnderen = anderen;
    e.PriveDeel = prive;
    e.GemeenschapDeel = gemeenschap;
  };
  zet(1, 100, 10, 40, 50);
  zet(3, -30, 0, -30, 0);
  // 100 - 30 = 70; 10; 40 - 30 = 10; 50.
  EXPECT_EQ(TelSpecificatielijstOp(verzameld), (TSpecificatieLijstTotalen{70, 10, 10, 50}));
  verzameld.Maak(4).Waarde = 2147483647;
  // 70 + 2,147,483,647 doesn't fit in 32 bits, and the sum raises instead of wrapping to a
  // negative total.
  EXPECT_THROW(TelSpecificatielijstOp(verzameld), platform::EIntOverflow);
}

// ---------------------------------------------------------------------------
// Persons.

TEST_F(SendLists, PersonCopies) {
  // The prefix "de" has a field of its own, so the last name below is "Vries" alone.
  partner("A.", "de", "Vries", "111222333");
  TPersoonBuffer p{};
  KopieerPersoonLangstlevende(*rd, p);
  EXPECT_EQ(achternaam(p), "Vries");
  EXPECT_EQ(PersoonView(p).get(TPersoonRec::BSN), "111222333");
  verkrijger(1, 199, "Jansen", "123");
  // The same buffer is used again, so the copy has to replace the partner's data.
  KopieerPersoonVerkrijger(*rd, p, 1, 199);
  EXPECT_EQ(achternaam(p), "Jansen");
  // The list number must be 0 or 1 and the person number at most 199; 199 itself was accepted
  // above.
  EXPECT_THROW(KopieerPersoonVerkrijger(*rd, p, 2, 1), platform::ERangeError);
  EXPECT_THROW(KopieerPersoonVerkrijger(*rd, p, 0, 200), platform::ERangeError);
}

// ---------------------------------------------------------------------------
// Question 8d: the dwelling transferred during life.

TEST_F(SendLists, DwellingTransferredDuringLife) {
  namespace W = TWoningOverdrachtRec;
  namespace D = TWoningVruchtgebruikRec;
  // Values and dates of the dwelling are stored once in the return and repeated in the entries of
  // the list.
  RecordView woning = rd->WoningOverdracht.view();
  woning.set(W::KgDatumWoningFictie, "15062005");
  woning.set(W::Waarde, 300000);
  woning.set(W::Betaald, 250000);
  woning.set(W::Verder, 400000);
  rd->AangifteTeksten.set(24, "20062005");

  partner("A.", "", "Vries", "111222333");
  // Item 5 of the partner's fictitious acquisitions is what brings the partner into this list.
  rd->FictiesPartner.set(5, 1);
  // Acquirer 2 bought it; acquirer 3 (list 1) may keep living in it;
  // acquirer 4 holds a usufruct share without the fictitious item: not taken.
  RecordView koper = verkrijger(0, 2, "Koper", "222");
  RecordView koperDeel = koper.sub(V::Woning);
  // "e" stands for the owner's side and is counted in `eigenaars`; "j" stands for the right to use
  // the dwelling and is counted in `vruchtgebruikers`.
  koperDeel.set(D::Rol, "e");
  koperDeel.set(D::Bedragen.at(5), 1);
  // Ends up as `Bedrag4` of the acquirer's entry.
  koperDeel.set(D::Bedragen.at(6), 77);
  koperDeel.set(D::Koopsom1, 200000);
  koperDeel.set(D::Koopsom2, 50000);
  koperDeel.set(D::Schenkingsrecht, 4000);
  koperDeel.set(D::Overdrachtsbelasting, 6000);
  RecordView bewoner = verkrijger(1, 3, "Bewoner", "333");
  bewoner.sub(V::Woning).set(D::Rol, "j");
  // This amount decides: an acquirer with role "j" is taken only with fictitious item 5 filled.
  // The buyer with role "e" is taken without it.
  bewoner.set(V::Ficties.at(5), 1000);
  RecordView ander = verkrijger(0, 4, "Ander", "444");
  ander.sub(V::Woning).set(D::Rol, "j");
  ander.sub(V::Woning).set(D::Bedragen.at(5), 1);

  // Starting at -1 shows that the call sets both counts itself and doesn't add to what the caller
  // had.
  int eigenaars = -1, vruchtgebruikers = -1;
  ASSERT_EQ(VerzamelWoningOverdrachten(*rd, lijst, eigenaars, vruchtgebruikers), 3);
  EXPECT_EQ(eigenaars, 1);
  EXPECT_EQ(vruchtgebruikers, 2);

  // The partner comes first, then the acquirers.
  const TVerkrijgerLijstRegel& p = lijst[1];
  EXPECT_EQ(p.Tekst1, "j");
  EXPECT_EQ(achternaam(p.Persoon), "Vries");
  // `Persoon` holds the user of the dwelling and `Persoon2` the owner, so one of the two stays
  // empty in each entry.
  EXPECT_EQ(achternaam(p.Persoon2), "");
  EXPECT_EQ(p.Bedrag1, 300000);
  EXPECT_EQ(p.Bedrag2, 250000);  // deed before 2010: the 2010 value counts
  EXPECT_EQ(p.Bedrag3, 400000);
  EXPECT_EQ(p.Datum, "15062005");
  EXPECT_EQ(p.Datum2, "20062005");

  const TVerkrijgerLijstRegel& k = lijst[2];
  EXPECT_EQ(k.Tekst1, "e");
  EXPECT_EQ(achternaam(k.Persoon2), "Koper");
  EXPECT_EQ(k.Bedrag4, 77);
  EXPECT_EQ(k.Kolom1, 200000);
  EXPECT_EQ(k.Kolom4, 6000);
  EXPECT_EQ(achternaam(lijst[3].Persoon), "Bewoner");
  EXPECT_EQ(lijst[3].Kolom1, 0);

  // Only the buyer has amounts in the four columns, so the totals equal that one entry.
  EXPECT_EQ(TelVerkrijgerslijstOp(lijst, 3), (TVerkrijgerLijstTotalen{200000, 50000, 4000, 6000}));
  EXPECT_EQ(TelVerkrijgerslijstOp(lijst, 0), TVerkrijgerLijstTotalen{});
  // A number beyond the three entries is accepted and adds nothing, so a caller may pass a
  // generous upper bound.
  EXPECT_EQ(TelVerkrijgerslijstOp(lijst, 150), (TVerkrijgerLijstTotalen{200000, 50000, 4000, 6000}));

  // A deed on 1 January 2010 or later: no 2010 value. The partner without
  // the return now drops out.
  woning.set(W::KgDatumWoningFictie, "01012010");
  // With this choice on "j" the partner is left out of the list although `PartnerIsVerkrijger` is
  // still true.
  rd->AangifteKeuzes.set(56, "j");
  VerzamelWoningOverdrachten(*rd, lijst, eigenaars, vruchtgebruikers);
  ASSERT_EQ(lijst.Aantal(), 2);
  EXPECT_EQ(lijst[1].Tekst1, "e");
  EXPECT_EQ(lijst[1].Bedrag2, 0);
  // Of the two usufructuaries only acquirer 3 is left.
  EXPECT_EQ(vruchtgebruikers, 1);
}

// ---------------------------------------------------------------------------
// Question 8e: entry k is asset k.

TEST_F(SendLists, AssetsTransferredKeepTheirNumber) {
  namespace O = TVermogensOverdrachtRec;
  namespace D = TOverdrachtDeelRec;
  // Assets 3, 5 and 12 leave gaps on purpose, because a list that closed up would lose the link
  // with the asset number.
  RecordView bezit3 = rd->VermogensOverdrachtTabel.entry(3);
  bezit3.set(O::Waarde, 50000);
  // A value alone isn't enough. Asset 3 qualifies through this field and asset 12 through its
  // usufruct value.
  bezit3.set(O::Aantal2, 1);
  RecordView bezit5 = rd->VermogensOverdrachtTabel.entry(5);
  bezit5.set(O::Waarde, 50000);  // no share amount: not taken
  RecordView bezit12 = rd->VermogensOverdrachtTabel.entry(12);
  bezit12.set(O::Waarde, 1);
  bezit12.set(O::Vruchtgebruikwaarde, 1);

  partner("A.", "", "Vries", "111222333");
  // "e" makes the partner the owner of asset 3, while the amount on the next line makes the
  // partner its usufructuary too. The two roles are filled independently.
  rd->OverdrachtDelenLangstlevende.entry(3).set(D::VruchtgebruikOfEigendom, "e");
  rd->OverdrachtDelenLangstlevende.entry(3).set(D::Bedrag1, 10);
  // A later acquirer overwrites the partner as owner of asset 3.
  verkrijger(0, 7, "Zoon", "777").sub(V::FictieBezit, 3).set(D::VruchtgebruikOfEigendom, "e");
  // Acquirers of list 1 are searched as well.
  verkrijger(1, 8, "Dochter", "888").sub(V::FictieBezit, 12).set(D::Bedrag1, 5);

  // The return value counts the assets taken, 2, while the list runs to the highest asset number,
  // 12. A loop over the entries has to go by `Aantal()`.
  ASSERT_EQ(VerzamelVermogensOverdrachten(*rd, lijst), 2);
  ASSERT_EQ(lijst.Aantal(), 12);
  EXPECT_EQ(achternaam(lijst[3].Persoon2), "Zoon");
  // The son replaced the partner only as owner; the partner's place as usufructuary is kept.
  EXPECT_EQ(achternaam(lijst[3].Persoon), "Vries");
  EXPECT_EQ(achternaam(lijst[5].Persoon2), "");
  EXPECT_EQ(achternaam(lijst[12].Persoon), "Dochter");
  EXPECT_EQ(achternaam(lijst[1].Persoon), "");
}

// ---------------------------------------------------------------------------
// Separated private assets and foreign taxes.

TEST_F(SendLists, SeparatedPrivateAssets) {
  namespace B = TOndernemingRec;
  RecordView apv = rd->OndernemingTabel.entry(12);
  // Amount 21 decides whether the entry is taken, and it has to be above 0.
  apv.set(B::Bedragen.at(21), 90000);
  apv.set(B::Naam, "Stichting Fam");
  // The points are removed, which leaves the nine digits 812345678 in the list.
  apv.set(B::Rsin, "8123.45.678");
  apv.set(B::RechtsvormCode, "stichting");
  apv.sub(B::Adres).set(TAdresRec::Landcode, "CUW");
  // A negative amount is passed over, so this entry doesn't appear.
  rd->OndernemingTabel.entry(11).set(B::Bedragen.at(21), -5);
  rd->OndernemingTabel.entry(14).set(B::Bedragen.at(21), 5);  // a total, not an asset
  ASSERT_EQ(VerzamelAPV(*rd, lijst), 1);
  // This list closes up: the entry at position 12 in the table becomes number 1, unlike the assets
  // of question 8e.
  EXPECT_EQ(lijst[1].FiscaalNummer, "812345678");
  EXPECT_EQ(lijst[1].Tekst1, "Stichting Fam");
  EXPECT_EQ(lijst[1].Tekst2, "stichting");
  EXPECT_EQ(lijst[1].Tekst3, "CUW");
  EXPECT_EQ(lijst[1].Bedrag1, 90000);
}

// The country code is the key. A country already in the list gets the new amount added, another
// one is put at the end.
TEST_F(SendLists, ForeignTaxesSummedPerCountry) {
  namespace E = TEldersRec;
  partner("A.", "", "Vries", "111222333");
  // Item 13 has to be filled before the foreign taxes of the partner or of an acquirer are read at
  // all.
  rd->FictiesPartner.set(13, 1);
  rd->BuitenlandseBelastingLangstlevende.entry(1).set(E::Tax, 100);
  rd->BuitenlandseBelastingLangstlevende.entry(1).set(E::Landcode, "BEL");
  rd->BuitenlandseBelastingLangstlevende.entry(4).set(E::Tax, 40);
  rd->BuitenlandseBelastingLangstlevende.entry(4).set(E::Landcode, "DEU");
  RecordView v = verkrijger(0, 1, "Zoon", "1");
  v.set(V::Ficties.at(13), 1);
  v.sub(V::Elders, 2).set(E::Tax, 25);
  v.sub(V::Elders, 2).set(E::Landcode, "BEL");
  // Without its fictitious item 13 an acquirer's items do not count.
  RecordView w = verkrijger(1, 1, "Schoondochter", "2");
  w.sub(V::Elders, 1).set(E::Tax, 999);
  w.sub(V::Elders, 1).set(E::Landcode, "FRA");
  ASSERT_EQ(VerzamelTeVerrekenenBelastingen(*rd, lijst), 2);
  EXPECT_EQ(lijst[1].Tekst1, "BEL");
  // 100 from the partner plus 25 from the son.
  EXPECT_EQ(lijst[1].Bedrag1, 125);
  EXPECT_EQ(lijst[2].Tekst1, "DEU");
  EXPECT_EQ(lijst[2].Bedrag1, 40);

  v.sub(V::Elders, 3).set(E::Tax, 2147483647);
  v.sub(V::Elders, 3).set(E::Landcode, "DEU");
  // Germany already stands at 40 when the largest 32-bit value is added, so the sum per country
  // raises.
  EXPECT_THROW(VerzamelTeVerrekenenBelastingen(*rd, lijst), platform::EIntOverflow);
}

// ---------------------------------------------------------------------------
// Question 8k: excess interest.

TEST_F(SendLists, ExcessInterestDropsOnlyTrailingRepeats) {
  // Each debt gets the same person and the same marks, so only value and rate can make two entries
  // differ.
  auto schuld = [&](int g, int n, std::int32_t waarde, long double rente) {
    RecordView v = verkrijger(g, n, "Erfgenaam", "123456789");
    v.set(V::kgWaardeBovenRente, waarde);
    v.set(V::kgRentepercBovenRente, rente);
    v.set(V::kgEnkelSamenBovenRente, "s");
    v.set(V::ErgVariabelBovenRente, "j");
  };
  // The same debt for acquirer 1 and, identically, the next acquirer.
  schuld(0, 1, 20000, 5.5L);
  schuld(0, 2, 20000, 5.5L);
  // Two equal entries at the end of the list are reduced to one.
  ASSERT_EQ(VerzamelBovenmatigeRente(*rd, lijst), 1);
  // The rate is shown with four decimals and a comma, next to the number itself.
  EXPECT_EQ(lijst[1].Tekst1, "5,5000%");
  EXPECT_EQ(lijst[1].Percentage, 5.5L);
  EXPECT_EQ(lijst[1].Bedrag1, 20000);
  EXPECT_EQ(lijst[1].Tekst2, "s");
  EXPECT_EQ(lijst[1].Tekst3, "j");
  EXPECT_EQ(lijst[1].FiscaalNummer, "123456789");

  // An identical pair followed by a different entry keeps all three.
  schuld(1, 2, 20000, 6.0L);
  // The comparison begins at the end. Since 6.0 differs from 5.5 it stops there, and the equal
  // pair in front stays.
  ASSERT_EQ(VerzamelBovenmatigeRente(*rd, lijst), 3);
  EXPECT_EQ(lijst[3].Tekst1, "6,0000%");

  // Not in the return, or no positive value: not taken.
  rd->Verkrijger(1, 2).set(V::Overslaan, "j");
  // With acquirer 2 of both lists out, only the first debt is left.
  rd->Verkrijger(0, 2).set(V::kgWaardeBovenRente, 0);
  EXPECT_EQ(VerzamelBovenmatigeRente(*rd, lijst), 1);
}

// ---------------------------------------------------------------------------
// Legacies.

TEST_F(SendLists, ChargedLegacyKeepsItsWholeDescriptionBesideTheHeirsNumber) {
  namespace LL = TLegaatLastRec;
  const std::string oms = "Aandelen Fabriek NV en obligaties 1999-X";
  // The description has to use the full 40 characters; with a shorter one a cut at the end would
  // go unnoticed.
  ASSERT_EQ(oms.size(), 40u);
  RecordView v = verkrijger(0, 1, "Zoon", "123456782");
  RecordView last = v.sub(V::LegatenAnderen, 1);
  last.set(LL::Omschrijving, oms);
  // The number of the charged heir has a field of its own in the entry, so it takes no room from
  // the description.
  last.set(LL::BsnVerkrijger, "112233444");
  last.set(LL::Waarde, 15000);
  ASSERT_EQ(VerzamelLegaten(*rd, legaten), 1);
  EXPECT_EQ(legaten[1].Omschrijving, oms);
  EXPECT_EQ(legaten[1].BsnBelasteErfgenaam, "112233444");
  // Sets a legacy charged on someone else apart from the acquirer's own, which has 0 here.
  EXPECT_EQ(legaten[1].LastVanAndere, 1);
  EXPECT_EQ(legaten[1].Bedrag, 15000);
  EXPECT_EQ(legaten[1].Naam, "Zoon");
  EXPECT_EQ(legaten[1].FiscaalNummer, "123456782");
}

// One legacy for each of 150 acquirers, well past 99 entries, shows that the list grows with the
// data.
TEST_F(SendLists, EveryAcquirersLegacyIsListedWithoutACap) {
  namespace L = TLegaatRec;
  for (int n = 1; n <= 150; ++n) {
    RecordView v = verkrijger(0, n, ("Verkrijger " + std::to_string(n)).c_str(), "1");
    // Amounts of 1,000 plus the number tie each entry to its acquirer: entry 99 must hold 1,099.
    v.sub(V::Legaten, 1).set(L::Waarde, 1000 + n);
  }
  ASSERT_EQ(VerzamelLegaten(*rd, legaten), 150);
  EXPECT_EQ(legaten[1].Bedrag, 1001);
  EXPECT_EQ(legaten[99].Bedrag, 1099);
  EXPECT_EQ(legaten[100].Naam, "Verkrijger 100");
  EXPECT_EQ(legaten[150].Bedrag, 1150);
  // The number "1" is filled up with zeros on the left to nine digits.
  EXPECT_EQ(legaten[150].FiscaalNummer, "000000001");
  // Entries run from 1 to 150; reading outside that range raises and creates nothing. The cast
  // marks the result as unused on purpose.
  EXPECT_THROW((void)legaten[151], platform::ERangeError);
  EXPECT_THROW((void)legaten[0], platform::ERangeError);
}

// The order is fixed: the partner's own legacies, the partner's charged ones, and then per
// acquirer the own before the charged.
TEST_F(SendLists, LegaciesOfThePartnerComeFirstThenEachAcquirersOwnAndCharged) {
  namespace L = TLegaatRec;
  namespace LL = TLegaatLastRec;
  partner("J.", "van der", "Berg", "111222333");
  // A legacy is marked when its own letter equals this one. The partner's first legacy has "y" and
  // is marked; the charged one has "x" and isn't.
  rd->WeigeringsLetter = "y";
  RecordView pl = rd->LegatenLangstlevende.entry(2);
  pl.set(L::Omschrijving, "Auto");
  pl.set(L::Waarde, -500);  // the partner's legacies need only a non-zero amount
  pl.set(L::VruchtgebruikOfBloot, "v");
  pl.set(L::VrijVanRechten, "j");
  pl.set(L::Geweigerd, "y");
  RecordView plast = rd->LegatenLastLangstlevende.entry(10);
  plast.set(LL::Waarde, 700);
  plast.set(LL::BsnVerkrijger, "444555666");
  plast.set(LL::Geweigerd, "x");

  RecordView a = verkrijger(0, 5, "Kleinzoon", "555");
  a.sub(V::Legaten, 3).set(L::Waarde, -1);  // an acquirer's own legacy needs at least 1
  // The lowest amount that is accepted; entry 3 with -1 is passed over.
  a.sub(V::Legaten, 4).set(L::Waarde, 1);
  // For a charged legacy non-zero is enough, so -2 is taken although -1 above wasn't.
  a.sub(V::LegatenAnderen, 1).set(LL::Waarde, -2);
  RecordView b = verkrijger(1, 5, "Partner kleinzoon", "556");
  b.sub(V::Legaten, 1).set(L::Waarde, 3);
  RecordView c = verkrijger(0, 6, "Weg", "557");
  // Left out of the return, so the legacy of 4 must not appear.
  c.set(V::Overslaan, "j");
  c.sub(V::Legaten, 1).set(L::Waarde, 4);

  // Two from the partner, two from acquirer 5 of list 0 and one from list 1.
  ASSERT_EQ(VerzamelLegaten(*rd, legaten), 5);
  // The name is put together from initials, prefix and last name, with a blank between the parts.
  EXPECT_EQ(legaten[1].Naam, "J. van der Berg");
  EXPECT_EQ(legaten[1].FiscaalNummer, "111222333");
  EXPECT_EQ(legaten[1].Bedrag, -500);
  EXPECT_EQ(legaten[1].Soort, "v");
  EXPECT_EQ(legaten[1].VrijVanRechten, "j");
  EXPECT_EQ(legaten[1].Gemarkeerd, 1);
  EXPECT_EQ(legaten[1].LastVanAndere, 0);
  EXPECT_EQ(legaten[2].Bedrag, 700);
  EXPECT_EQ(legaten[2].LastVanAndere, 1);
  EXPECT_EQ(legaten[2].Gemarkeerd, 0);
  EXPECT_EQ(legaten[2].BsnBelasteErfgenaam, "444555666");
  EXPECT_EQ(legaten[3].Bedrag, 1);
  EXPECT_EQ(legaten[4].Bedrag, -2);
  EXPECT_EQ(legaten[4].LastVanAndere, 1);
  EXPECT_EQ(legaten[5].Naam, "Partner kleinzoon");

  // The partner without a return now: only the acquirers' legacies.
  rd->AangifteKeuzes.set(56, "j");
  EXPECT_EQ(VerzamelLegaten(*rd, legaten), 3);
  // The other way for the partner to drop out: the choice is cleared again, and now the flag alone
  // keeps the partner's two legacies out.
  PartnerIsVerkrijger = false;
  rd->AangifteKeuzes.set(56, "");
  EXPECT_EQ(VerzamelLegaten(*rd, legaten), 3);
}

// ---------------------------------------------------------------------------
// Takeover items and the program's global lists.

TEST_F(SendLists, SumOfATakeoverItem) {
  namespace O = TOvernameRec;
  // This amount of the partner counts only while `PartnerIsVerkrijger` is true, hence the two sums
  // below.
  rd->OndernemingOvernameLangstlevende.entry(4).set(O::Betaald, 1000);
  rd->Verkrijger(0, 1).sub(V::Overnames, 4).set(O::Betaald, 200);
  // 199 is the last acquirer of the list, so the loop must include its end.
  rd->Verkrijger(0, 199).sub(V::Overnames, 4).set(O::Betaald, 30);
  rd->Verkrijger(1, 2).sub(V::Overnames, 4).set(O::Betaald, 5000);  // list 1 is not summed
  rd->Verkrijger(0, 2).sub(V::Overnames, 5).set(O::Betaald, 7);     // another item
  // Starts at 4 to show that the call adds to the caller's value and doesn't replace it.
  std::int32_t som = 4;
  SomVerkrijgersPost(*rd, 4, som);
  EXPECT_EQ(som, 234);  // 4 + 200 + 30
  PartnerIsVerkrijger = true;
  SomVerkrijgersPost(*rd, 4, som);
  EXPECT_EQ(som, 1464);  // 234 + 1000 + 200 + 30
  // Items run from 1 to 40.
  EXPECT_THROW(SomVerkrijgersPost(*rd, 41, som), platform::ERangeError);
  EXPECT_THROW(SomVerkrijgersPost(*rd, 0, som), platform::ERangeError);
  // The call would add 1,230, one more than fits. The check below shows that the caller's sum
  // stays as it was when the addition raises.
  som = 2147483647 - 1229;
  EXPECT_THROW(SomVerkrijgersPost(*rd, 4, som), platform::EIntOverflow);
  EXPECT_EQ(som, 2147483647 - 1229);
}

// Both names have to refer to the same object. With two objects, code that fills the list under
// one name would leave it empty for code that reads the other.
TEST_F(SendLists, TheGlobalListsAnswerToBothNames) {
  EXPECT_EQ(&VerzameldeRegels, &SpecificatieLijst);
  EXPECT_EQ(&VerzameldeRegelTotalen, &SpecificatieLijstTotalen);
  EXPECT_EQ(&Verkrijgerslijst, &VerkrijgerLijst);
  EXPECT_EQ(&VerkrijgerslijstTotalen, &VerkrijgerLijstTotalen);

  // The forms without arguments fill the global lists from the program's
  // return.
  ReturnData& a = aangifte();
  // The global return is shared by the whole program, so it has to be emptied before the counts
  // below can be exact.
  WisAangifte();
  WisSpecificatieregels();
  a.RubriekTotalen.set(1, 250);
  // Total 76 supplies the private part of the vehicles, the third figure in the totals below.
  a.RubriekTotalen.set(76, 250);
  EXPECT_EQ(VerzamelRoerendeZaken(2), 1);
  // Without arguments this sums the global list into the global totals, so it has to follow the
  // collection.
  TelSpecificatielijstOp();
  EXPECT_EQ(VerzameldeRegels[1].Omschrijving, "Vervoersmiddelen");
  EXPECT_EQ(VerzameldeRegelTotalen, (TSpecificatieLijstTotalen{250, 0, 250, 0}));
  a.Verkrijger(0, 1).set(V::kgWaardeBovenRente, 10);
  EXPECT_EQ(VerzamelBovenmatigeRente(), 1);
  EXPECT_EQ(Verkrijgerslijst[1].Bedrag1, 10);
  a.Verkrijger(1, 3).sub(V::Legaten, 2).set(TLegaatRec::Waarde, 5);
  // Fills the global list of legacies, here from an acquirer of list 1.
  EXPECT_EQ(VerzamelVerkrijgersControle(), 1);
  EXPECT_EQ(LegatenLijst[1].Bedrag, 5);
  // Leaves the global return empty for the tests that follow.
  WisAangifte();
}

}  // namespace
