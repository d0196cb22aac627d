// The print command in the program's own window, where it prints nothing:
// the save question answered, the page that may not be left yet, a warning
// followed from the checks instead of "Verder met afdrukken aangifte". Each
// stop says that nothing was printed and why, and makes nothing; No to the
// save question prints without saving; "Verder" prints as ever.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/programma.h"
#include "foundation/valuekinds.h"
#include "platform/atomicfile.h"
#include "platform/messages.h"
#include "print/dialogs/afdrukdlg.h"
#include "print/dialogs/documenttabel.h"
#include "print/dialogs/rtfedit.h"
#include "print/dialogs/schermaf.h"
#include "returndata/records/persons.h"
#include "returndata/records/returndata.h"
#include "returndata/records/returnfile.h"
#include "returndata/records/scalarfields.h"
#include "tests/app/programma/programmaomgeving.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/support/wachttot.h"
#include "tests/ui/screens/support/zoalsgeleverd.h"
#include "ui/controls/zylbutton.h"
#include "ui/controls/zylchecklist.h"
#include "ui/controls/zyllabel.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zylsubform.h"
#include "ui/screens/checks/gui/erfletop.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"
#include "xbrl/sending/tvmformdll.h"

namespace afdrukstoptest {

namespace fs = std::filesystem;

std::string Lees(const std::string& pad) {
  std::ifstream f(pad, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Every write of the program fails (the return's save).
struct Schrijffout {
  Schrijffout() { platform::test_hooks::failAtomicWriteAfter(0); }
  ~Schrijffout() { platform::test_hooks::failAtomicWriteAfter(-1); }
  Schrijffout(const Schrijffout&) = delete;
  Schrijffout& operator=(const Schrijffout&) = delete;
};

// The return as the user left it before the print command.
enum class Aangifte {
  Compleet,            // every page may be left
  ZonderPartner,       // the deceased's page lacks the partner situation
  ZonderAchternaam,    // a warning of the checks leads to the deceased's page
};

// The print dialog's button the user clicks.
enum class Doel { Pdf, Editor, Printer, Voorbeeld };

// What the user does in the warnings of the print run.
enum class InWaarschuwingen { Verder, WaarschuwingGeklikt };

struct AfdrukStop : ::testing::Test {
  // As the program ships: pages and screens made when first needed.
  zoalsgeleverd::ZoalsGeleverd geleverd;
  XdgOmgeving xdg;
  platform::ScopedRecordingMessages berichten;
  std::unique_ptr<TfErfMain> hoofd;
  std::string naam;

  AfdrukStop() { programmaomgeving::InstalleerVoorTest(xdg, berichten); }
  ~AfdrukStop() override {
    Sluit();
    Tvm::TvmFormDLL().Afsluiten();
    ErfDialogen::WisFabrieken();
  }
  // The window gone, as after a row: the next row opens its own.
  void Sluit() {
    GegevensGewijzigd = false;
    hoofd.reset();
    returndata::WisAangifte();
    HuidigBestand.clear();
  }
  void Maak(Aangifte soort) {
    naam = xdg.map("aangiften") + "/VanDerBerg";
    auto rd = erven2021fixture::RealistischeAangifte();
    if (soort == Aangifte::ZonderPartner) rd->AangifteTeksten.set(returndata::Tekst::Partnersituatie, "");
    if (soort == Aangifte::ZonderAchternaam)
      rd->Persoon(returndata::PersoonNr::Overledene).set(returndata::TPersoonRec::Achternaam, "");
    std::ofstream(naam + ".E21A", std::ios::binary) << returndata::AangifteNaarBytes(*rd);
    hoofd = boedix::MaakHoofdvenster({QByteArray::fromStdString(naam + ".E21A")});
    hoofd->resize(1366, 768);
    hoofd->show();
    hoofd->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(hoofd.get()));
    ASSERT_EQ(HuidigBestand, naam);
    berichten.service.clear();
  }
  std::vector<std::string> Teksten() const {
    std::vector<std::string> t;
    for (const auto& c : berichten.service.calls()) t.push_back(c.text);
    return t;
  }
  // The page shown: its screen and number.
  std::string GetoondePagina() const {
    const TZylSubForm* s = hoofd->HuidigeSubForm();
    return s ? s->SchermNaam() + " " + std::to_string(s->HuidigePagina()) : std::string();
  }
  // The report's PDF, found under the test's folders.
  std::string RapportPdf() const {
    std::error_code ec;
    for (const auto& f : fs::recursive_directory_iterator(xdg.tmp.path(), ec))
      if (f.path().filename().string().find(" Rapport.pdf") != std::string::npos) return f.path().string();
    return {};
  }
};

// What a print command showed and made.
struct Uitkomst {
  bool dialoog = false;    // the print dialog came
  bool editor = false;     // the editor showed the documents
  bool voorbeeld = false;  // the screen preview came
  bool pdf = false;        // the report's PDF was written
};

// Ctrl+P; in the print dialog the report alone, then the button of doel;
// in the run's warnings the user goes on, or clicks the warning that leads
// to the deceased's page.
Uitkomst DrukAf(AfdrukStop& t, Doel doel, InWaarschuwingen letop) {
  Uitkomst u;
  QToolButton* TAfdrukDlg::*knop = doel == Doel::Pdf       ? &TAfdrukDlg::sbPDF
                                   : doel == Doel::Editor  ? &TAfdrukDlg::sbBestand
                                   : doel == Doel::Printer ? &TAfdrukDlg::sbPrinter
                                                           : &TAfdrukDlg::sbvoorbeeld;
  const ModaalWacht afdruk = ZodraModaal<TAfdrukDlg>([&](TAfdrukDlg* dlg) {
    u.dialoog = true;
    for (int d = 1; d <= AantalAfdrukDocumenten; ++d)
      if (QCheckBox* v = dlg->Vinkje(static_cast<TAfdrukDocument>(d))) v->setChecked(false);
    dlg->Vinkje(TAfdrukDocument::Rapport)->setChecked(true);
    {
      const ModaalWacht waarschuwingen = ZodraModaal<TdlgErfLetOp>([letop](TdlgErfLetOp* l) {
        if (letop == InWaarschuwingen::Verder) {
          l->bbTerug->click();
          return;
        }
        const auto& m = l->Uitkomst().meldingen;
        for (std::size_t i = 0; i < m.size(); ++i)
          if (m[i].nummer == 6) {
            QTest::mouseClick(l->ZylCheckList1->Item(static_cast<int>(i))->Label, Qt::LeftButton, {}, QPoint(5, 5));
            return;
          }
        ADD_FAILURE() << "no warning about the deceased's surname";
        l->bbTerug->click();
      });
      const ModaalWacht editor = ZodraModaal<TRTFEdit>([&u](TRTFEdit* e) {
        u.editor = true;
        e->close();
      });
      const ModaalWacht voorbeeld = ZodraModaal<TfrmErfSchermAf>([&u](TfrmErfSchermAf* v) {
        u.voorbeeld = true;
        v->reject();
      });
      (dlg->*knop)->click();
    }
    if (dlg->isVisible()) dlg->reject();
  });
  t.hoofd->Actie("mAfdrukken")->trigger();
  u.pdf = !t.RapportPdf().empty();
  return u;
}

TEST_F(AfdrukStop, APrintCommandThatPrintsNothingSaysWhy) {
  const char* const kVraag = "Wilt u het bestand opslaan?";
  const char* const kPagina = "Er is niets afgedrukt: deze pagina is nog niet volledig ingevuld.";
  const char* const kNietOpgeslagen = "Er is niets afgedrukt: de aangifte is niet opgeslagen.";
  const char* const kWaarschuwing =
      "Er is niets afgedrukt: u ging naar een waarschuwing in plaats van \"Verder met afdrukken aangifte\" te kiezen.";
  const char* const kPdf = "Bestand(en) zijn geprint in ";
  const std::string kOverledene = "Personalia 0";
  struct Rij {
    const char* waarom;
    Aangifte aangifte;
    bool gewijzigd;    // a change not saved before Ctrl+P
    int antwoord;      // to the save question
    bool schrijffout;  // the save fails
    Doel doel;
    InWaarschuwingen letop;
    std::vector<std::string> boxen;  // each box's text begins with
    Uitkomst gemaakt;
    bool opgeslagen;  // the file on disk took the change
  };
  using A = Aangifte;
  using W = InWaarschuwingen;
  const Rij rijen[] = {
      // The page check after the save question: the print dialog never comes.
      {"Ja, then the page check", A::ZonderPartner, true, platform::mrYes, false, Doel::Pdf, W::Verder,
       {"", "Vul de partnersituatie op de sterfdag in.", kPagina}, {}, true},
      {"Nee, then the page check", A::ZonderPartner, true, platform::mrNo, false, Doel::Editor, W::Verder,
       {"", "Vul de partnersituatie op de sterfdag in.", kPagina}, {}, false},
      {"unchanged, the page check", A::ZonderPartner, false, 0, false, Doel::Voorbeeld, W::Verder,
       {"Vul de partnersituatie op de sterfdag in.", kPagina}, {}, false},
      // The save question itself.
      {"Annuleren", A::Compleet, true, platform::mrCancel, false, Doel::Pdf, W::Verder, {"", kNietOpgeslagen}, {},
       false},
      {"Ja, the save fails", A::Compleet, true, platform::mrYes, true, Doel::Pdf, W::Verder,
       {"", "Fout bij het opslaan", kNietOpgeslagen}, {}, false},
      // No prints without saving, to every target; Ja saves, then prints.
      {"Nee, PDF", A::Compleet, true, platform::mrNo, false, Doel::Pdf, W::Verder, {"", kPdf},
       {true, false, false, true}, false},
      {"Nee, editor", A::Compleet, true, platform::mrNo, false, Doel::Editor, W::Verder, {""},
       {true, true, false, false}, false},
      {"Nee, preview", A::Compleet, true, platform::mrNo, false, Doel::Voorbeeld, W::Verder, {""},
       {true, false, true, false}, false},
      {"Ja, PDF", A::Compleet, true, platform::mrYes, false, Doel::Pdf, W::Verder, {"", kPdf},
       {true, false, false, true}, true},
      // A warning clicked in the run's checks, on every target that has them.
      {"a warning clicked, PDF", A::ZonderAchternaam, false, 0, false, Doel::Pdf, W::WaarschuwingGeklikt,
       {kWaarschuwing}, {true, false, false, false}, false},
      {"a warning clicked, editor", A::ZonderAchternaam, false, 0, false, Doel::Editor, W::WaarschuwingGeklikt,
       {kWaarschuwing}, {true, false, false, false}, false},
      {"a warning clicked, printer", A::ZonderAchternaam, false, 0, false, Doel::Printer, W::WaarschuwingGeklikt,
       {kWaarschuwing}, {true, false, false, false}, false},
      // "Verder" (the control).
      {"Verder, PDF", A::ZonderAchternaam, false, 0, false, Doel::Pdf, W::Verder, {kPdf},
       {true, false, false, true}, false},
      {"Verder, editor", A::ZonderAchternaam, false, 0, false, Doel::Editor, W::Verder, {},
       {true, true, false, false}, false},
  };
  for (const Rij& r : rijen) {
    SCOPED_TRACE(r.waarom);
    Maak(r.aangifte);
    if (r.aangifte == A::ZonderPartner) {
      hoofd->GaNaarPagina("\\Personalia\\Overledene");
      ASSERT_TRUE(WachtTot([&] { return GetoondePagina() == kOverledene; })) << GetoondePagina();
    }
    if (r.letop == W::WaarschuwingGeklikt) {
      // Elsewhere than the warning's page, so that the jump shows.
      hoofd->GaNaarPagina("\\Personalia\\Correspondentie");
      ASSERT_TRUE(WachtTot([&] { return GetoondePagina() == "Personalia 4"; })) << GetoondePagina();
    }
    // The page settled, as before the user's next key.
    ASSERT_TRUE(WachtTot([&] { return hoofd->HuidigeSubForm()->UpdateStatus == TZylBasisForm::usRust; }));
    if (r.gewijzigd) {
      returndata::aangifte().AangifteTeksten.set(returndata::TekstNr{20}, "Gewijzigd");
      GegevensGewijzigd = true;
    }
    const std::string bewaard = Lees(naam + ".E21A");
    if (const std::string oud = RapportPdf(); !oud.empty()) fs::remove(oud);
    berichten.service.clear();
    if (r.antwoord != 0) berichten.service.answer(r.antwoord);
    Uitkomst u;
    {
      std::unique_ptr<Schrijffout> fout;
      if (r.schrijffout) fout = std::make_unique<Schrijffout>();
      u = DrukAf(*this, r.doel, r.letop);
    }
    const std::vector<std::string> t = Teksten();
    ASSERT_EQ(t.size(), r.boxen.size()) << ::testing::PrintToString(t);
    for (std::size_t i = 0; i < t.size(); ++i) {
      // The save question's box, by its question.
      const std::string begin = r.boxen[i].empty() ? std::string() : r.boxen[i];
      if (begin.empty()) {
        EXPECT_NE(t[i].find(kVraag), std::string::npos) << t[i];
      } else {
        EXPECT_EQ(t[i].rfind(begin, 0), 0u) << t[i];
      }
    }
    EXPECT_EQ(u.dialoog, r.gemaakt.dialoog) << "the print dialog";
    EXPECT_EQ(u.editor, r.gemaakt.editor) << "the editor";
    EXPECT_EQ(u.voorbeeld, r.gemaakt.voorbeeld) << "the preview";
    EXPECT_EQ(u.pdf, r.gemaakt.pdf) << "the PDF";
    EXPECT_EQ(Lees(naam + ".E21A") != bewaard, r.opgeslagen) << "the file on disk";
    if (r.gewijzigd) {
      EXPECT_EQ(GegevensGewijzigd, !r.opgeslagen) << "the change still counts as unsaved";
    }
    if (r.letop == W::WaarschuwingGeklikt) {
      EXPECT_EQ(GetoondePagina(), kOverledene) << "at the warning's page";
    }
    for (QWidget* w : QApplication::topLevelWidgets())
      EXPECT_FALSE(qobject_cast<TAfdrukDlg*>(w) && w->isVisible()) << "the print dialog still open";
    Sluit();
  }
}

}  // namespace afdrukstoptest
