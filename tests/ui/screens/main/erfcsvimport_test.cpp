// The CSV import from the main window's file menu on an open return: the
// new acquirers appear in the acquirers' list, the tax changes, and the
// saved return reads back to the same bytes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <deque>
#include <fstream>
#include <iterator>

#include "returndata/calc/partnerflags.h"
#include "returndata/calc/recalculation.h"
#include "returndata/calc/tariff.h"
#include "returndata/records/returnfile.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/support/wachttot.h"
#include "tests/ui/screens/main/erfmain_fixture.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/screens/tools/gui/csvimportdialogen.h"
#include "ui/screens/tools/gui/csvwizard.h"
#include "ui/screens/tools/gui/opmerkdlg.h"
#include "ui/screens/verkrijgers/verkrijgerslijst.h"

namespace {

using erftest::ErfMainWereld;

// Reads in binary mode, so line ends and zero bytes count in the comparison. A file that cannot be
// opened gives an empty string; the asserted writes before the comparison keep two such results
// from passing as equal.
std::string Bytes(const std::string& pad) {
  std::ifstream in(pad, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Answers each file question at once with the path in pad. ZetBestandsDialoog gets the address of
// this object, so the registration is withdrawn before the object goes out of scope.
class EenBestand : public ZylForms::IBestandsDialoog {
 public:
  std::string pad;
  bool Kies(const ZylForms::TBestandsDialoogVraag&, std::string& gekozen) override {
    gekozen = pad;
    return true;
  }
};

TEST_F(ErfMainWereld, CsvImportOfAcquirersFromTheFileMenu) {
  RegistreerCsvImport([](const std::string& klasse, TZylHoofdForm::DialoogMaker maker) {
    ErfDialogen::RegistreerDialoogFabriek(klasse, std::move(maker));
  });
  Maak();
  // The other tests of this program expect an empty return.
  struct Leeg {
    // A destructor also runs when a failed ASSERT leaves the test halfway, so the shared return is
    // emptied on that path too.
    ~Leeg() {
      returndata::WisAangifte();
      returndata::WisSpecificatieregels();
    }
  } leeg;
  returndata::ReturnData& rd = returndata::aangifte();
  auto bron = erven2021fixture::RealistischeAangifte();
  returndata::WisAangifte();
  returndata::KopieerOpgeslagenAangifte(*bron, rd);
  ZetTariefjaar(2021);
  // The total in voor is read after this recalculation, so the later comparison sets two
  // calculated totals side by side.
  HerberekenAangifte();
  // Cleared after the set-up, so that the flag found set further on comes from the import.
  GegevensGewijzigd = false;
  const returndata::TellerIndex belasting{182};
  const std::int32_t voor = rd.AangifteTellers.get(belasting);
  const int hoogste = verkrijgers::HoogsteVerkrijger(rd);
  ASSERT_GE(hoogste, 1);

  // Two acquirers who are no relatives, each with a legacy.
  EenBestand bestand;
  bestand.pad = xdg.tmp.file("erven.csv");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the wizard reads it.
  std::ofstream(bestand.pad, std::ios::binary)
      << "relatie;bsn_rsin;voorletters;achternaam;legaat_oms;legaat_waarde;legaat_vvr\r\n"
         "anders;111222345;K.;Klaassen;Schilderij;60000;n\r\n"
         "anders;111222357;L.;Lammers;Aandelen;40000;n\r\n";
  ZylForms::ZetBestandsDialoog(&bestand);
  std::vector<std::vector<std::string>> lijsten;
  // The lambda holds a reference to lijsten, so it is replaced by an empty one before that vector
  // goes.
  ZetOpmerkingenToner([&](const std::vector<std::string>& r) { lijsten.push_back(r); });

  QAction* actie = A("ImporterenuitCSV1");
  ASSERT_TRUE(actie->isEnabled());
  std::string geopend;
  // Set up before the trigger, because the callback has to work the wizard while it is open.
  const ModaalWacht modaal = ZodraModaal<TCsvImportWizard>([&](TCsvImportWizard* w) {
    geopend = w->metaObject()->className();
    w->sbInlezenClick();
    w->findChild<QPushButton*>("bVolgende")->click();  // the preview
    w->findChild<QPushButton*>("bVolgende")->click();  // "Voltooien": OK to every question
    // A wizard still open after the last click is rejected, so that the test goes on to its
    // checks.
    if (QApplication::activeModalWidget() == w) w->reject();
  });
  actie->trigger();
  ASSERT_TRUE(WachtTot([&] { return modaal.Gedaan(); }));
  for (int i = 0; i < 6; ++i) QApplication::processEvents();
  ZylForms::ZetBestandsDialoog(nullptr);
  ZetOpmerkingenToner({});

  EXPECT_EQ(geopend, "TCSVParser_Personalia_Dlg");
  EXPECT_TRUE(GegevensGewijzigd);
  EXPECT_EQ(verkrijgers::HoogsteVerkrijger(rd), hoogste + 2);
  const auto regels = verkrijgers::LijstRegels(rd, PartnerIsVerkrijger);
  const auto staat = [&](const char* naam) {
    return std::any_of(regels.begin(), regels.end(),
                       [&](const std::string& r) { return r.find(naam) != std::string::npos; });
  };
  EXPECT_TRUE(staat("K. Klaassen"));
  EXPECT_TRUE(staat("L. Lammers"));
  HerberekenAangifte();
  // Legacies of 100,000 to non-relatives are taxed: the total rises.
  EXPECT_GT(rd.AangifteTellers.get(belasting), voor);

  const std::string een = xdg.tmp.file("een.E21A"), twee = xdg.tmp.file("twee.E21A");
  ASSERT_TRUE(returndata::SchrijfAangiftebestand(een, ""));
  // Emptied first, so the second file can only hold what was read back from the first.
  returndata::WisAangifte();
  int status = 0;
  returndata::LeesAangiftebestand(een, "", status);
  HerberekenAangifte();
  ASSERT_TRUE(returndata::SchrijfAangiftebestand(twee, ""));
  EXPECT_EQ(Bytes(een), Bytes(twee));
  // rd still refers to the shared return, now filled from the file. With hoogste at 3, Klaassen,
  // the first CSV row, is number 4.
  EXPECT_EQ(rd.Verkrijger(0, hoogste + 1).get(returndata::TVerkrijgerRec::Naam), "K. Klaassen");
}

}  // namespace
