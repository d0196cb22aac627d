// The cover page of the printed return.
#include "documenten_fixture.h"
#include "print/documents/voorblad.h"
#include "returndata/records/office.h"

using namespace afdruktest;

namespace {
// The record is global, so what is set here stays for later prints until WisKantoorgegevens() is
// called. The postal address, fax and e-mail are not filled in, which CoverOfficeDetails relies
// on.
void Kantoor() {
  auto& k = returndata::KantoorGegevens;
  k.Naam1 = "Adviesbureau Kok";
  k.Beconnummer = "123456";
  k.BezoekStraat = "Bezoekstraat";
  k.BezoekHuisnummer = "1";
  k.BezoekPostcode = "1000AA";
  k.BezoekPlaats = "Amsterdam";
  k.Telefoon = "020-1234567";
}
}  // namespace

TEST_F(DocumentTest, CoverWithoutOfficeEndsAfterTheReplyAddress) {
  KleineAangifte();
  Print([] { PrintVoorblad(1); });
  const auto regels = Regels();
  // The reply address has to be the very last line, which also shows that no office block follows
  // it.
  EXPECT_NE(regels.back().find("5600 WK  Eindhoven"), std::string::npos);
  // With the same text as label and as value, Kolom gives the column of that text itself.
  EXPECT_EQ(Kolom("Antwoordnummer 14660", "Antwoordnummer 14660"), 38);
  EXPECT_EQ(Kolom("ERFBELASTING", "2021"), 32);
  EXPECT_EQ(Kolom("ERFBELASTING", "ERFBELASTING"), 38);
  EXPECT_TRUE(Bevat("Verzendverslag"));
  EXPECT_FALSE(Bevat("en Rapport"));
}

TEST_F(DocumentTest, CoverSendingReportByDateOfDeath) {
  // The dates are ddmmyyyy. The sending report is announced from 1 March 2019 on: 28022019 gives
  // no line, 01032019 does.
  const std::pair<const char*, bool> gevallen[] = {{"28022019", false}, {"01032019", true}, {"15062021", true}};
  for (const auto& [datum, verslag] : gevallen) {
    KleineAangifte();
    Tekst(4, datum);
    Print([] { PrintVoorblad(2); });
    EXPECT_EQ(Bevat("Verzendverslag"), verslag) << datum;
    EXPECT_TRUE(Bevat("en Rapport"));
  }
}

TEST_F(DocumentTest, CoverOfficeDetails) {
  KleineAangifte();
  Kantoor();
  // An empty number keeps its label on the page with nothing behind it.
  returndata::KantoorGegevens.Beconnummer = "";
  Print([] { PrintVoorblad(1); });
  EXPECT_TRUE(Bevat("Gegevens kantoor"));
  EXPECT_EQ(RegelTekst("Beconnummer"), "Beconnummer");
  EXPECT_EQ(Kolom("Adres", "Bezoekstraat 1"), 38);
  EXPECT_EQ(Kolom("Postcode en plaats", "1000AA  Amsterdam"), 38);
  EXPECT_EQ(Kolom("Telefoonnummer", "020-1234567"), 38);
  EXPECT_FALSE(Bevat("Faxnummer"));
  EXPECT_FALSE(Bevat("E-mail"));

  // A postal address wins over the visiting address.
  auto& k = returndata::KantoorGegevens;
  // The visiting address stays filled in, so its absence below shows that the postal address
  // replaces it.
  k.PostStraat = "Postbus";
  k.PostHuisnummer = "99";
  k.PostPostcode = "1000AB";
  k.PostPlaats = "Amsterdam";
  Print([] { PrintVoorblad(1); });
  EXPECT_EQ(Kolom("Adres", "Postbus 99"), 38);
  EXPECT_FALSE(Bevat("Bezoekstraat"));
  EXPECT_EQ(Aantal("Postcode en plaats"), 1);
  returndata::WisKantoorgegevens();
}
