// Whether an acquirer record is in use as the partner of an acquirer.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/errors.h"
#include "returndata/records/acquirer.h"
#include "returndata/records/returndata.h"

using namespace returndata;
namespace V = TVerkrijgerRec;

// The predicate has two forms, one taking the return with a list and number, the other a view of
// the record; each row goes through both, in both lists, and they must agree. The surname and the
// own acquisition decide the answer, the listed name does not.
TEST(RecordsAcquirer, HeeftPartnerVerkrijger) {
  auto rd = ReturnData::create();
  struct Geval {
    const char* waarom;
    const char* achternaam;
    // The sign does not matter: -250 puts the record in use just as 1 does, so the check has to be
    // for not zero rather than for more than zero.
    std::int32_t verkrijging;
    const char* naam;
    bool verwacht;
  };
  const Geval gevallen[] = {
      {"empty record", "", 0, "", false},
      {"surname only", "Jansen", 0, "", true},
      {"a single blank is text", " ", 0, "", true},
      {"own acquisition only", "", 1, "", true},
      {"a negative acquisition counts too", "", -250, "", true},
      {"the listed name alone does not count", "", 0, "Jansen", false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    for (int lijst = 0; lijst <= 1; ++lijst) {
      // Numbers run from 0 to 199, so this takes both ends of the table and the first number after
      // 0.
      for (int n : {0, 1, 199}) {
        RecordView v = rd->Verkrijger(lijst, n);
        // The record is not cleared between rows, so all three fields are written each time, the
        // empty ones too; otherwise the surname of an earlier row would stay and turn later rows
        // true.
        v.set(V::kgAchternaamVerk, g.achternaam);
        v.set(V::Verkrijging, g.verkrijging);
        v.set(V::Naam, g.naam);
        EXPECT_EQ(HeeftPartnerVerkrijger(*rd, lijst, n), g.verwacht) << lijst << "/" << n;
        EXPECT_EQ(HeeftPartnerVerkrijger(v), g.verwacht);
      }
    }
  }
  // A damaged length byte beyond the field's 40 characters is still text.
  RecordView v = rd->Verkrijger(1, 5);
  // After this only the length byte is set and the characters behind it are 0. Reading the surname
  // as text would stop at that first 0 and give an empty text, so the answer has to come from the
  // length byte itself.
  v.clear();
  *v.ptr(V::kgAchternaamVerk) = 200;
  EXPECT_TRUE(HeeftPartnerVerkrijger(*rd, 1, 5));

  EXPECT_THROW(HeeftPartnerVerkrijger(*rd, 2, 1), platform::ERangeError);
  EXPECT_THROW(HeeftPartnerVerkrijger(*rd, 1, 200), platform::ERangeError);
  EXPECT_THROW(HeeftPartnerVerkrijger(*rd, -1, 1), platform::ERangeError);
}

// The stretches the user fills in: in offset order, apart, inside the
// record and past its list and number; list 1 has list 0's without the
// relationship code.
TEST(RecordsAcquirer, InputStretchesAreOrderedAndApart) {
  for (int lijst = 0; lijst <= 1; ++lijst) {
    SCOPED_TRACE(lijst);
    const auto bereiken = VerkrijgerInvoerBereiken(lijst);
    ASSERT_FALSE(bereiken.empty());
    // Bytes 0 and 1 hold the list and the number, which a record keeps even when it is empty; a
    // stretch that took them in would make an empty record look filled in.
    EXPECT_GE(bereiken.front().off, 2u);
    for (std::size_t i = 0; i < bereiken.size(); ++i) {
      EXPECT_GT(bereiken[i].lengte, 0u);
      EXPECT_LE(bereiken[i].off + bereiken[i].lengte, V::kSize);
      if (i > 0) {
        // Strictly greater, so two stretches may not even touch: after one at 100 of 20 bytes the
        // next may start at 121 at the earliest. Input fields that adjoin therefore have to share
        // one stretch.
        EXPECT_GT(bereiken[i].off, bereiken[i - 1].off + bereiken[i - 1].lengte);
      }
    }
  }
  // A stretch is half open: it holds the bytes from off up to, but not including, off + lengte.
  auto bevat = [](int lijst, std::size_t off) {
    for (const TVeldBereik& b : VerkrijgerInvoerBereiken(lijst))
      if (off >= b.off && off < b.off + b.lengte) return true;
    return false;
  };
  // Comparing byte by byte keeps the two lists in step: a field added to the stretches of one list
  // alone fails here at its offset.
  for (std::size_t off = 0; off < V::kSize; ++off) {
    const bool code = off >= V::Categorie.off && off < V::Categorie.off + returndata::Answer::kSize;
    EXPECT_EQ(bevat(1, off), bevat(0, off) && !code) << off;
  }
  // Needed beside the loop, which would also pass if neither list covered the code.
  EXPECT_TRUE(bevat(0, V::Categorie.off));
  EXPECT_THROW(VerkrijgerInvoerBereiken(2), platform::ERangeError);
}

// Which records the return file keeps: those carrying data, and those with
// anything the user filled in; a record with only computed texts, flags
// and amounts is left out.
TEST(RecordsAcquirer, RecordIsStoredWhenItCarriesDataOrHoldsInput) {
  auto rd = ReturnData::create();
  struct Geval {
    const char* waarom;
    int lijst;
    // A plain function pointer, so the lambdas in the table cannot capture anything and work on
    // the record they are given.
    void (*vul)(RecordView);
    bool invoer;
    bool opgeslagen;
  };
  // The rows with an empty length copy raw bytes, because set would clear the tail: characters
  // left behind a length of 0 must not count as input. Their literals are split after \x00 so that
  // the digits or letters that follow are not read as part of the escape.
  const Geval gevallen[] = {
      {"empty", 0, [](RecordView) {}, false, false},
      {"name (derived from the typed name)", 0, [](RecordView r) { r.set(V::Naam, "J. Dam"); }, false, true},
      {"tax balance alone", 1, [](RecordView r) { r.set(V::Verschuldigd, 12); }, false, true},
      {"own acquisition alone, list 1", 1, [](RecordView r) { r.set(V::Verkrijging, 5); }, false, true},
      {"joint acquisition alone, list 0", 0, [](RecordView r) { r.set(V::Belastbaar, 5); }, false, true},
      {"street alone", 0, [](RecordView r) { r.set(V::kgStraatVerk, "Dorpsstraat"); }, true, true},
      {"partner's place alone", 1, [](RecordView r) { r.set(V::kgWoonplaatsVerk, "Ede"); }, true, true},
      {"partner's BSN alone", 1, [](RecordView r) { r.set(V::kgSofiVerk1, "111222333"); }, true, true},
      {"relationship in words", 0, [](RecordView r) { r.set(V::Relatie, "neef"); }, true, true},
      {"BSN erased by an earlier edition: its digits after an empty length", 0,
       [](RecordView r) { std::memcpy(r.ptr(V::kgSofiVerk1), "\x00" "123456782", 10); }, false, false},
      {"street shortened to nothing by an earlier edition, partner", 1,
       [](RecordView r) { std::memcpy(r.ptr(V::kgStraatVerk), "\x00" "Dorpsstraat", 12); }, false, false},
      {"surname with a damaged length beyond its field", 1, [](RecordView r) { *r.ptr(V::kgAchternaamVerk) = 200; },
       true, true},
      {"relationship code, list 0", 0, [](RecordView r) { r.set(V::Categorie, "b"); }, true, true},
      {"relationship code, list 1: the acquirer's, copied by the recalculation", 1,
       [](RecordView r) { r.set(V::Categorie, "b"); }, false, false},
      {"denominator of the share", 0, [](RecordView r) { r.set(V::ErfdeelNoemer, 3); }, true, true},
      {"legacy 10's refusal mark", 1,
       [](RecordView r) { r.sub(V::Legaten, 10).set(TLegaatRec::Geweigerd, "x"); }, true, true},
      {"estate 50's numerator", 0,
       [](RecordView r) { r.sub(V::Landgoederen, 50).set(TLandgoedDeelRec::Teller, 1); }, true, true},
      {"pension 5's end date", 0,
       [](RecordView r) { r.sub(V::Pensioenen, 5).set(V::Pensioen::EindigtOp, "01012030"); }, true, true},
      {"excessive interest rate", 0, [](RecordView r) { r.set(V::kgRentepercBovenRente, 4.5L); }, true, true},
      {"succession request in entry 18", 1,
       [](RecordView r) { r.sub(V::Bedrijfsopvolging, 18).set(TBedrijfsopvolgingRec::Conserverend, "j"); }, true,
       true},
      {"takeover paid in entry 40", 0,
       [](RecordView r) { r.sub(V::Overnames, 40).set(TOvernameRec::Betaald, 1); }, true, true},
      {"third transfer-tax date", 0, [](RecordView r) { r.set(V::DatumOverdrachtsbelasting3, "01012020"); }, true,
       true},
      {"fourth deferral amount", 0, [](RecordView r) { r.set(V::KgUitstelWoning.at(4), 100); }, true, true},
      {"address check text (computed)", 0,
       [](RecordView r) { r.sub(V::Adres).set(TAdresRec::Melding, "Postcode ontbreekt"); }, false, false},
      {"address flags (computed)", 1,
       [](RecordView r) {
         // The nested view shares the bytes of r, so these writes land in the acquirer record
         // itself.
         RecordView a = r.sub(V::Adres);
         a.set(TAdresRec::InNederland, 1);
         a.set(TAdresRec::LandcodeOk, 1);
       },
       false, false},
      {"BSN mark (computed)", 0, [](RecordView r) { r.sub(V::Persoon).set(TPersoonRec::BsnMerk, "??"); }, false,
       false},
      {"tariff group and exemption (computed)", 0,
       [](RecordView r) {
         r.set(V::Tariefgroep, 3);
         r.set(V::Vrijstelling, 2274);
         r.set(V::clVrijstIncCorr, 2274);
       },
       false, false},
      {"takeover flags (computed)", 1,
       [](RecordView r) {
         // Each of the 40 entries gets its flag, so a stretch that ran across whole entries
         // instead of skipping the flag would show up whichever entry it covered.
         for (int k = 1; k <= 40; ++k) r.sub(V::Overnames, k).set(TOvernameRec::Vlag, 1);
       },
       false, false},
      {"charged legacy's name (computed)", 0,
       [](RecordView r) { r.sub(V::LegatenAnderen, 1).set(TLegaatLastRec::NaamVerkrijger, "A. Dam"); }, false,
       false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    // Empties the record again, so a row sees its own write alone.
    rd->WisAangifte();
    RecordView r = rd->Verkrijger(g.lijst, 7);
    g.vul(r);
    // The list is passed along because one field can count differently in each: the relationship
    // code is input in list 0 and a copy in list 1.
    EXPECT_EQ(VerkrijgerHeeftInvoer(r, g.lijst), g.invoer);
    EXPECT_EQ(VerkrijgerWordtOpgeslagen(r, g.lijst), g.opgeslagen);
  }
}
