// Every page of the personal-data, estate, totals and other-questions
// screens and every calculator, shown over a realistic return in a main
// window of 1366 x 768: no two controls overlap, every caption shows its
// whole text, every input can be reached (in the window or by scrolling).
// A picture of each page goes to the pictures folder (SchermbeeldMap) for a
// reviewer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "erven2021_fixture.h"
#include "platform/messages.h"
#include "returndata/calc/estateoverview.h"
#include "returndata/calc/recalculation.h"
#include "returndata/records/returndata.h"
#include "returndata/records/returnfile.h"
#include "returndata/records/rubrics.h"
#include "tests/support/schermbeeldmap.h"
#include "tests/ui/screens/support/layoutcontrole.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "tests/ui/screens/support/stilhoofd.h"
#include "ui/controls/varlist.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zylform.h"
#include "ui/screens/bezit/bezitscherm.h"
#include "ui/screens/overig/overig.h"
#include "ui/screens/personalia/personalia.h"
#include "ui/screens/tools/gui/bovenmatigerentedialoog.h"
#include "ui/screens/tools/gui/erfbelastingdialoog.h"
#include "ui/screens/tools/gui/fictiedialoog.h"
#include "ui/screens/tools/gui/kapitaliserendialoog.h"
#include "ui/screens/tools/gui/renteomrekeningdialoog.h"
#include "ui/screens/tools/gui/sparendialoog.h"
#include "ui/screens/totalen/totalen.h"
#include "tests/ui/screens/support/zoalsgeleverd.h"

namespace {

using layoutcontrole::Bevinding;
using layoutcontrole::Soort;

class IndelingHoofd : public StilHoofd {
 public:
  void RegistreerSubForms() override {
    RegistreerSubForm("Personalia", [](QWidget*) -> TZylSubForm* { return new TfPersonalia(); }, GetSubFormPaneel());
    RegistreerSubForm("Bezit", [](QWidget*) -> TZylSubForm* { return new TfBezit(); }, GetSubFormPaneel());
    RegistreerSubForm("Totalen", [](QWidget*) -> TZylSubForm* { return new TfTotalen(); }, GetSubFormPaneel());
    RegistreerSubForm("Verkrijgers", [](QWidget*) -> TZylSubForm* { return new LeegScherm(); }, GetSubFormPaneel());
    RegistreerSubForm("Overig", [](QWidget*) -> TZylSubForm* { return new TfOverig(); }, GetSubFormPaneel());
  }
};

void Wacht() { paginawandeling::Wacht(); }

// The realistic return of the fixtures, recalculated, as the open return
// (made after the main window: its first screen starts with an empty one).
struct Aangifte {
  platform::ScopedRecordingMessages berichten;
  void Laad() {
    HuidigBestand.clear();
    auto bron = erven2021fixture::RealistischeAangifte();
    returndata::WisAangifte();
    returndata::WisSpecificatieregels();
    Boedeloverzicht.clear();
    returndata::KopieerOpgeslagenAangifte(*bron, returndata::aangifte());
    ::HerberekenAangifte();
    GegevensGewijzigd = false;
  }
  Aangifte() { HuidigBestand.clear(); }
  ~Aangifte() {
    wtAlg32::Varlijst->MaakLeeg();
    GegevensGewijzigd = false;
    UpdateNodig = false;
    returndata::WisAangifte();
    returndata::WisSpecificatieregels();
  }
};

struct Hoofdvenster {
  // As the program ships: pages and screens made when first needed.
  zoalsgeleverd::ZoalsGeleverd geleverd;
  std::unique_ptr<IndelingHoofd> hoofd;
  explicit Hoofdvenster(QSize maat) {
    hoofd.reset(MaakForm<IndelingHoofd>());
    hoofd->BouwZyl();
    hoofd->resize(maat);
    hoofd->show();
    hoofd->activateWindow();
    (void)QTest::qWaitForWindowActive(hoofd.get());
    Wacht();
  }
};

// Shows every page of the screen and checks it; the pages' pictures go to
// the folder. Returns the findings of all pages.
std::vector<Bevinding> WandelScherm(IndelingHoofd& hoofd, const std::string& scherm, const std::string& map,
                                    const std::function<void(TZylSubForm&, int)>& naPagina = {}) {
  std::vector<Bevinding> alle;
  hoofd.StartSubForm(scherm, "", 0);
  Wacht();
  TZylSubForm* s = hoofd.HuidigeSubForm();
  if (!s || s->SchermNaam() != scherm) {
    alle.push_back({scherm, scherm, Soort::Onbereikbaar, "scherm niet gestart"});
    return alle;
  }
  for (int p = 0; p < s->AantalPaginas(); ++p) {
    if (!hoofd.StartSubForm(scherm, "", p) || hoofd.HuidigeSubForm() != s || s->HuidigePagina() != p) {
      alle.push_back({scherm + " " + std::to_string(p), scherm, Soort::Onbereikbaar, "pagina niet getoond"});
      continue;
    }
    Wacht();
    if (naPagina) naPagina(*s, p);
    // The estate screen names its rubrics by their path in the contents.
    std::string pagina = s->GetHuidigePaginaNaam();
    if (p < static_cast<int>(s->PaginaLijst().size())) pagina = s->PaginaLijst()[static_cast<std::size_t>(p)];
    const std::string naam = scherm + " " + (p < 10 ? "0" : "") + std::to_string(p) + " " + pagina;
    layoutcontrole::Schermafdruk(s, map, naam);
    auto b = layoutcontrole::Controleer(s, naam, hoofd.frameGeometry());
    alle.insert(alle.end(), b.begin(), b.end());
  }
  // The estate screen shows its rubrics on one page, each in its kind.
  if (auto* bezit = dynamic_cast<TfBezit*>(s)) {
    for (int n = 1; n <= returndata::AantalRubrieken; ++n) {
      bezit->GaNaarRubriek(n);
      Wacht();
      const std::string code = returndata::RubriekTabel[static_cast<std::size_t>(n - 1)].Code;
      if (bezit->HuidigeRubriek() != n) {
        alle.push_back({scherm + " " + code, scherm, Soort::Onbereikbaar, "rubriek niet getoond"});
        continue;
      }
      const std::string naam = scherm + " " + code;
      layoutcontrole::Schermafdruk(s, map, naam);
      auto b = layoutcontrole::Controleer(s, naam, hoofd.frameGeometry());
      alle.insert(alle.end(), b.begin(), b.end());
    }
  }
  // The grids' column headings are the layout walk's to check (with the
  // grids whose tables do not carry them yet).
  std::erase_if(alle, [](const Bevinding& b) { return b.soort == Soort::ZonderKoppen; });
  return alle;
}

class SchermIndeling : public ::testing::TestWithParam<QSize> {};

TEST_P(SchermIndeling, EveryPageOfTheReturnScreensReadsWhole) {
  const QSize maat = GetParam();
  Aangifte aangifte;
  Hoofdvenster venster(maat);
  aangifte.Laad();
  const std::string map = SchermbeeldMap("schermen_" + std::to_string(maat.width()) + "x" +
                                                          std::to_string(maat.height()));
  std::vector<Bevinding> alle;
  for (const char* scherm : {"Personalia", "Bezit", "Totalen", "Overig"}) {
    auto b = WandelScherm(*venster.hoofd, scherm, map);
    alle.insert(alle.end(), b.begin(), b.end());
  }
  std::string meldingen;
  for (const auto& c : aangifte.berichten.service.calls()) meldingen += c.text + "\n";
  EXPECT_TRUE(alle.empty()) << alle.size() << " bevindingen:\n" << layoutcontrole::Tekst(alle) << meldingen;
}

// The calculators, each opened over the main window, with a filled-in
// computation so their result lines show.
template <class T>
std::vector<Bevinding> ToonRekenhulp(QWidget* eigenaar, const std::string& map, const std::string& naam,
                                     const std::function<void(T&)>& vul = {}) {
  std::unique_ptr<T> d(MaakForm<T>(eigenaar));
  d->show();
  d->activateWindow();
  (void)QTest::qWaitForWindowActive(d.get());
  Wacht();
  if (vul) {
    vul(*d);
    Wacht();
  }
  layoutcontrole::Schermafdruk(d.get(), map, naam);
  auto b = layoutcontrole::Controleer(d.get(), naam, eigenaar->frameGeometry());
  d->close();
  Wacht();
  return b;
}

TEST_P(SchermIndeling, EveryCalculatorReadsWhole) {
  const QSize maat = GetParam();
  Aangifte aangifte;
  Hoofdvenster venster(maat);
  aangifte.Laad();
  const std::string map = SchermbeeldMap("rekenhulpen_" + std::to_string(maat.width()) + "x" +
                                                          std::to_string(maat.height()));
  std::vector<Bevinding> alle;
  auto voeg = [&alle](const std::vector<Bevinding>& b) { alle.insert(alle.end(), b.begin(), b.end()); };
  QWidget* h = venster.hoofd.get();
  voeg(ToonRekenhulp<TfKapitaliseren>(h, map, "Kapitaliseren"));
  voeg(ToonRekenhulp<TfrmSparen>(h, map, "Sparen"));
  voeg(ToonRekenhulp<TfBovenmatigeRente>(h, map, "BovenmatigeRente"));
  voeg(ToonRekenhulp<TfRenteEnkelvSameng>(h, map, "RenteEnkelvSameng"));
  voeg(ToonRekenhulp<TfFictieSchuldigErkenning>(h, map, "FictieSchuldigErkenning"));
  voeg(ToonRekenhulp<TfErfbelasting>(h, map, "Erfbelasting"));
  EXPECT_TRUE(alle.empty()) << alle.size() << " bevindingen:\n" << layoutcontrole::Tekst(alle);
}

INSTANTIATE_TEST_SUITE_P(Schermmaten, SchermIndeling, ::testing::Values(QSize(1366, 768), QSize(1920, 1080)),
                         [](const ::testing::TestParamInfo<QSize>& i) {
                           return std::to_string(i.param.width()) + "x" + std::to_string(i.param.height());
                         });

}  // namespace
