// A save that fails changes nothing the user has, in the program's own
// window: whatever the page went through before (a print run to PDF or to
// the editor, whose checks open over the print dialog; the print dialog,
// its preview, a dialog that sets the changed flag aside, a side
// calculator, the pocket calculator, a check run, a cancelled conversion or
// Opslaan als, a cancelled save question; or nothing), a value typed on it
// reaches the return, and a save that fails (Ctrl+S, Opslaan als, the save
// the conversion asks for, the conversion's own write) leaves the field,
// the return in memory, its changed flag and the file on disk as they
// were; closing asks to save, and the next save writes the value. The same
// after a jump to the page: from a warning of a print run's checks (to PDF
// or to the editor), of F7, of the checks after F7's save question, or from
// a hit of the search window; after every dialog has ended, no window out
// of sight holds the page's fields. Also on a grid page of the estate, and
// with a folder that no longer lets the user write, as the tests' own user.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/programma.h"
#include "foundation/valuekinds.h"
#include "gebruikersprogramma.h"
#include "platform/atomicfile.h"
#include "platform/messages.h"
#include "print/dialogs/afdrukdlg.h"
#include "print/dialogs/rtfedit.h"
#include "print/dialogs/schermaf.h"
#include "rapportalspdf.h"
#include "returndata/records/persons.h"
#include "returndata/records/returndata.h"
#include "returndata/records/returnfile.h"
#include "tests/app/programma/programmaomgeving.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/as_other_user.h"
#include "tests/support/bestandskeuze.h"
#include "tests/support/e20a_fixture.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/support/test_accounts.h"
#include "tests/support/wachttot.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "tests/ui/screens/support/zoalsgeleverd.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/zylchecklist.h"
#include "ui/framework/dialogs/zoekdlgext.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/framework/forms/controlinterfaces.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zyldlgform.h"
#include "ui/screens/checks/gui/erfletop.h"
#include "ui/screens/dialogs/convertdlg.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"
#include "xbrl/sending/tvmformdll.h"

// Named: the test sources are compiled in batches.
namespace erfmisluktopslaan {

namespace fs = std::filesystem;
using testaccounts::kGebruiker;

std::string Lees(const std::string& pad) {
  std::ifstream f(pad, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// A field the user types in: a grid cell of a page, and where the return
// keeps it (read from the record, never through the screen).
struct Veld {
  const char* pagina;
  const char* grid;
  int kolom, rij;
  const char* getypt;
  std::function<std::string(const returndata::ReturnData&)> inAangifte;
};

const Veld kVoorletters{"\\Personalia\\Overledene", "kgVoorlettersOverl", 0, 0, "Q.Z.",
                        [](const returndata::ReturnData& rd) {
                          return rd.Persoon(returndata::PersoonNr::Overledene)
                              .get(returndata::TPersoonRec::Voorletters);
                        }};

// The first bank account of the realistic return: its amount.
const Veld kBankrekening{"\\Bezit\\340.00  Bank- en spaarrekeningen", "KgCommon", 1, 0, "33400",
                         [](const returndata::ReturnData& rd) {
                           namespace L = returndata::TSpecRegelRec;
                           for (int n = 1; n <= returndata::SpecificatieRegelsBlok::kCapaciteit; ++n)
                             if (rd.SpecificatieRegels.inGebruik(n) &&
                                 rd.SpecificatieRegels.regel(n).get(L::Omschrijving) == "NL91ABNA0417164300")
                               return std::to_string(rd.SpecificatieRegels.regel(n).get(L::Bedrag));
                           return std::string("geen regel");
                         }};

// The page of the field shown, its grid once it is visible (nullptr when
// it does not come).
TKolomGrid* NaarVeld(TfErfMain& hoofd, const Veld& veld) {
  hoofd.GaNaarPagina(veld.pagina);
  TKolomGrid* grid = nullptr;
  const bool gezien = WachtTot([&] {
    grid = hoofd.findChild<TKolomGrid*>(QString::fromLatin1(veld.grid));
    return grid && grid->isVisible();
  });
  return gezien ? grid : nullptr;
}

std::string OpScherm(TKolomGrid* grid, const Veld& veld) {
  return grid->Cells(veld.kolom + grid->FixedCols(), veld.rij + grid->FixedRows());
}

// Typed into the cell and left with Tab, as the user does; false when the
// cell takes no input.
bool Typ(TKolomGrid* grid, const Veld& veld) {
  if (!WachtTot([&] { return paginawandeling::FocusCel(grid, veld.kolom, veld.rij); })) return false;
  paginawandeling::TypInCel(grid, veld.getypt, Qt::Key_Tab);
  return true;
}

void CtrlS(TfErfMain& hoofd) {
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &hoofd, Qt::Key_S,
                  Qt::ControlModifier);
}

// The writer fails while it lives, as on a full disk.
struct Schrijffout {
  Schrijffout() { platform::test_hooks::failAtomicWriteAfter(0); }
  ~Schrijffout() { platform::test_hooks::failAtomicWriteAfter(-1); }
  Schrijffout(const Schrijffout&) = delete;
  Schrijffout& operator=(const Schrijffout&) = delete;
};

struct MisluktOpslaan : ::testing::Test {
  // As the program ships: pages and screens made when first needed.
  zoalsgeleverd::ZoalsGeleverd geleverd;
  XdgOmgeving xdg;
  platform::ScopedRecordingMessages berichten;
  TBestandsKeuze keuze;
  std::unique_ptr<TfErfMain> hoofd;
  std::string naam;
  TKolomGrid* grid = nullptr;
  // What the saved return has otherwise than the realistic one.
  std::function<void(returndata::ReturnData&)> aanpassing;

  MisluktOpslaan() {
    programmaomgeving::InstalleerVoorTest(xdg, berichten);
    ZylForms::ZetBestandsDialoog(&keuze);
  }
  ~MisluktOpslaan() override {
    Sluit();
    ZylForms::ZetBestandsDialoog(nullptr);
    Tvm::TvmFormDLL().Afsluiten();
    ErfDialogen::WisFabrieken();
  }

  // The realistic return opened from its file, the window as the user has
  // it, on the field's page.
  void Maak(const Veld& veld) {
    naam = xdg.map("aangiften") + "/VanDerBerg";
    auto aangifte = erven2021fixture::RealistischeAangifte();
    if (aanpassing) aanpassing(*aangifte);
    std::ofstream(naam + ".E21A", std::ios::binary) << returndata::AangifteNaarBytes(*aangifte);
    aangifte.reset();
    hoofd = boedix::MaakHoofdvenster({QByteArray::fromStdString(naam + ".E21A")});
    hoofd->resize(1366, 768);
    hoofd->show();
    hoofd->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(hoofd.get()));
    ASSERT_EQ(HuidigBestand, naam);
    grid = NaarVeld(*hoofd, veld);
    ASSERT_NE(grid, nullptr) << veld.grid;
    berichten.service.clear();
  }
  void Sluit() {
    GegevensGewijzigd = false;
    hoofd.reset();
    grid = nullptr;
    keuze.antwoorden.clear();
    ZylForms::ZetBestandsDialoog(&keuze);
    platform::test_hooks::failAtomicWriteAfter(-1);
    returndata::WisAangifte();
    returndata::WisSpecificatieregels();
    HuidigBestand.clear();
  }
  QAction* A(const char* n) { return hoofd->Actie(n); }
  // The bound controls and the value changes are the main window's (its
  // page's) or a shown dialog's; the main window counts no dialog as open
  // that is not shown.
  ::testing::AssertionResult VeldenBijZichtbaarVenster() const {
    if (TZylDlgForm* open = hoofd->ActieveDialoog(); open && !open->isVisible())
      return ::testing::AssertionFailure() << "a hidden dialog counts as open";
    ZylForms::IBindingLijst* lijst = ZylForms::BindingLijst();
    QWidget* eerste = lijst ? lijst->EersteFocusbareControl() : nullptr;
    if (!eerste) return ::testing::AssertionFailure() << "no control is bound";
    if (eerste->window() != hoofd.get() && !eerste->window()->isVisible())
      return ::testing::AssertionFailure() << "the controls of a hidden "
                                           << eerste->window()->metaObject()->className() << " are bound";
    auto* dialoog = dynamic_cast<TZylDlgForm*>(HuidigForm);
    if (dialoog ? !dialoog->isVisible() : HuidigForm != static_cast<ZylForms::IZylForm*>(hoofd.get()))
      return ::testing::AssertionFailure() << "the changes go to a window that is not shown";
    return ::testing::AssertionSuccess();
  }
  // The fatal failures of the test so far (HasFatalFailure would count
  // those of the rows before this one too).
  static int Fatale() {
    const ::testing::TestResult* r = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    int n = 0;
    for (int i = 0; i < r->total_part_count(); ++i) n += r->GetTestPartResult(i).fatally_failed();
    return n;
  }
  int Vragen() const {
    int n = 0;
    for (const auto& c : berichten.service.calls()) n += c.text.find("U heeft gegevens gewijzigd") != std::string::npos;
    return n;
  }
  // The boxes that are no save question.
  std::vector<std::string> Boxen() const {
    std::vector<std::string> t;
    for (const auto& c : berichten.service.calls())
      if (c.text.find("U heeft gegevens gewijzigd") == std::string::npos) t.push_back(c.text);
    return t;
  }

  // The whole course for one row: the window made, 'voor' done, the value
  // typed, 'mislukt' (a save that fails, with one box that begins with
  // 'box'), and then what the user has checked, closing asked about and
  // the next save.
  void Doorloop(const Veld& veld, const std::function<void(MisluktOpslaan&)>& voor,
                const std::function<void(MisluktOpslaan&)>& mislukt, const std::string& box) {
    const int fataal = Fatale();
    Maak(veld);
    if (Fatale() > fataal) return;
    voor(*this);
    if (Fatale() > fataal) return;
    // Back in the main window, as the window manager makes it active.
    hoofd->activateWindow();
    ASSERT_TRUE(WachtTot([&] { return hoofd->isActiveWindow() && !QApplication::activeModalWidget(); }));
    paginawandeling::Wacht();
    // Every dialog has ended: none holds the page's fields.
    EXPECT_TRUE(VeldenBijZichtbaarVenster());
    ASSERT_TRUE(Typ(grid, veld));
    // The value reached the return.
    const std::string scherm = OpScherm(grid, veld);
    EXPECT_EQ(veld.inAangifte(returndata::aangifte()), veld.getypt) << "typed, not stored";
    EXPECT_TRUE(GegevensGewijzigd) << "typed, not counted as a change";
    const std::string bewaard = Lees(naam + ".E21A");
    berichten.service.clear();

    mislukt(*this);
    paginawandeling::Wacht();
    const std::vector<std::string> boxen = Boxen();
    ASSERT_EQ(boxen.size(), 1u) << ::testing::PrintToString(boxen);
    EXPECT_EQ(boxen[0].rfind(box, 0), 0u) << boxen[0];
    // Nothing the user has changed.
    EXPECT_EQ(OpScherm(grid, veld), scherm) << "the field";
    EXPECT_EQ(veld.inAangifte(returndata::aangifte()), veld.getypt) << "the return in memory";
    EXPECT_TRUE(GegevensGewijzigd) << "the changed flag";
    EXPECT_TRUE(A("mOpslaan")->isEnabled()) << "the save command";
    EXPECT_EQ(HuidigBestand, naam);
    EXPECT_TRUE(Lees(naam + ".E21A") == bewaard) << "the file on disk";

    // Closing asks to save (cancelled: the window stays). The window's own
    // close, sent rather than asked of the window system: a close that
    // went ahead would end the application's run for the rows after it.
    berichten.service.clear();
    berichten.service.answer(platform::mrCancel);
    QCloseEvent sluiten;
    QCoreApplication::sendEvent(hoofd.get(), &sluiten);
    EXPECT_EQ(Vragen(), 1);
    ASSERT_FALSE(sluiten.isAccepted()) << "closed without asking";

    // The next save writes what was typed.
    hoofd->activateWindow();
    ASSERT_TRUE(WachtTot([&] { return hoofd->isActiveWindow(); }));
    berichten.service.clear();
    CtrlS(*hoofd);
    paginawandeling::Wacht();
    EXPECT_TRUE(berichten.service.calls().empty()) << berichten.service.calls().front().text;
    auto opgeslagen = returndata::ReturnData::create();
    returndata::AangifteUitBytes(Lees(naam + ".E21A"), false, *opgeslagen);
    EXPECT_EQ(veld.inAangifte(*opgeslagen), veld.getypt) << "the next save";
    EXPECT_FALSE(GegevensGewijzigd);
    EXPECT_EQ(OpScherm(grid, veld), scherm);
  }
};

// Triggers the command and closes (Esc's way: rejected) the modal dialog
// it opens.
std::function<void(MisluktOpslaan&)> DialoogDicht(const char* actie) {
  return [actie](MisluktOpslaan& t) {
    const ModaalWacht wacht = ZodraModaal<QDialog>([](QDialog* d) { d->reject(); });
    ASSERT_TRUE(t.A(actie)->isEnabled()) << actie;
    t.A(actie)->trigger();
    ASSERT_TRUE(WachtTot([&] { return wacht.Gedaan(); })) << "the dialog of " << actie;
  };
}

// A state of the page before the value is typed: what the user did.
struct Toestand {
  const char* waarom;
  std::function<void(MisluktOpslaan&)> voor;
};

std::function<void(MisluktOpslaan&)> Afgedrukt(bool naarEditor) {
  return [naarEditor](MisluktOpslaan& t) {
    ASSERT_TRUE(naarEditor ? RapportNaarEditor(*t.hoofd) : RapportAlsPdf(*t.hoofd));
  };
}

void Niets(MisluktOpslaan&) {}

void CtrlSMislukt(MisluktOpslaan& t) {
  const Schrijffout fout;
  CtrlS(*t.hoofd);
}

TEST_F(MisluktOpslaan, WhatWasTypedSurvivesAFailedSaveInEveryStateOfThePage) {
  const Toestand toestanden[] = {
      {"nothing before (the control)", Niets},
      {"a print run to PDF, its checks passed by", Afgedrukt(false)},
      {"a print run to the editor, its checks passed by", Afgedrukt(true)},
      {"the print dialog, closed", DialoogDicht("mAfdrukken")},
      {"the print dialog's screen preview",
       [](MisluktOpslaan& t) {
         const ModaalWacht afdruk = ZodraModaal<TAfdrukDlg>([](TAfdrukDlg* dlg) {
           {
             const ModaalWacht voorbeeld = ZodraModaal<TfrmErfSchermAf>([](TfrmErfSchermAf* v) { v->reject(); });
             dlg->sbvoorbeeld->click();
           }
           dlg->reject();
         });
         t.A("mAfdrukken")->trigger();
         ASSERT_TRUE(WachtTot([&] { return afdruk.Gedaan(); }));
       }},
      {"a check run (F7), passed by", DialoogDicht("Waarschuwingen1")},
      {"the print settings", DialoogDicht("mAfdrukinstellingen")},
      {"the office data",
       [](MisluktOpslaan& t) {
         t.hoofd->ZetKantoorMap(t.xdg.map("kantoor") + "/");
         DialoogDicht("mBewerkKantoorGegs")(t);
       }},
      {"a side calculator", DialoogDicht("Kapitalisatie1")},
      {"the pocket calculator", DialoogDicht("Rekenmachine1")},
      {"the sending module's download page", DialoogDicht("DownloadenTVM1")},
      {"the conversion, cancelled", DialoogDicht("Converteren1")},
      {"Opslaan als, cancelled",
       [](MisluktOpslaan& t) {
         t.keuze.antwoorden = {""};
         t.A("mOpslaanAls")->trigger();
       }},
      {"the save question of Nieuw, cancelled (the page left checked)",
       [](MisluktOpslaan& t) {
         returndata::aangifte().AangifteTeksten.set(returndata::TekstNr{20}, "Gewijzigd");
         GegevensGewijzigd = true;
         t.berichten.service.answer(platform::mrCancel);
         t.A("mNieuw")->trigger();
         ASSERT_EQ(t.Vragen(), 1);
       }},
      {"a save that failed before", CtrlSMislukt},
  };
  for (const Toestand& toestand : toestanden) {
    SCOPED_TRACE(toestand.waarom);
    Doorloop(kVoorletters, toestand.voor, CtrlSMislukt, "Fout bij het opslaan");
    Sluit();
  }
}

// The return as saved without the deceased's birth date: its checks warn
// "Geen geboortedatum overledene ingevuld", whose link leads to the
// deceased's page, where the initials are typed.
constexpr int kGeenGeboortedatum = 7;
void ZonderGeboortedatum(returndata::ReturnData& rd) {
  rd.Persoon(returndata::PersoonNr::Overledene).set(returndata::TPersoonRec::Geboortedatum, "");
}

// The warning clicked as the user does; false when the list lacks it.
bool KlikWaarschuwing(TdlgErfLetOp* l) {
  const auto& meldingen = l->Uitkomst().meldingen;
  for (int i = 0; i < l->ZylCheckList1->Count() && i < static_cast<int>(meldingen.size()); ++i)
    if (meldingen[static_cast<std::size_t>(i)].nummer == kGeenGeboortedatum) {
      QTest::mouseClick(l->ZylCheckList1->Item(i)->Label, Qt::LeftButton, {}, QPoint(5, 5));
      if (l->isVisible()) l->done(platform::mrCancel);
      return true;
    }
  l->done(platform::mrCancel);
  return false;
}

// Where the user starts: another screen than the warning's.
void OpAnderScherm(MisluktOpslaan& t) {
  t.hoofd->GaNaarPagina(kBankrekening.pagina);
  ASSERT_TRUE(WachtTot([&] { return t.hoofd->HuidigPad() == kBankrekening.pagina; })) << t.hoofd->HuidigPad();
}

// The jump has shown the warning's page with its field.
void OpPaginaVanWaarschuwing(MisluktOpslaan& t) {
  t.grid = nullptr;
  ASSERT_TRUE(WachtTot([&] {
    t.grid = t.hoofd->findChild<TKolomGrid*>(QString::fromLatin1(kVoorletters.grid));
    return t.grid && t.grid->isVisible() && !QApplication::activeModalWidget();
  })) << "the warning's page, at " << t.hoofd->HuidigPad();
  EXPECT_EQ(t.hoofd->HuidigPad(), kVoorletters.pagina);
}

// The report printed through the print dialog's button 'doel' with the
// warning clicked in the checks of the run instead of going on (the
// screen preview shows no checks). An editor the run still opens is
// closed; whether it makes anything is the run's own decision.
std::function<void(MisluktOpslaan&)> AfdrukNaarWaarschuwing(QToolButton* TAfdrukDlg::*doel) {
  return [doel](MisluktOpslaan& t) {
    OpAnderScherm(t);
    bool geklikt = false, dialoogWeg = false;
    const ModaalWacht afdruk = ZodraModaal<TAfdrukDlg>([&](TAfdrukDlg* dlg) {
      for (int d = 1; d <= AantalAfdrukDocumenten; ++d)
        if (QCheckBox* v = dlg->Vinkje(static_cast<TAfdrukDocument>(d))) v->setChecked(false);
      dlg->Vinkje(TAfdrukDocument::Rapport)->setChecked(true);
      {
        const ModaalWacht letop = ZodraModaal<TdlgErfLetOp>([&](TdlgErfLetOp* l) { geklikt = KlikWaarschuwing(l); });
        const ModaalWacht editor = ZodraModaal<TRTFEdit>([](TRTFEdit* e) { e->close(); });
        (dlg->*doel)->click();
      }
      dialoogWeg = !dlg->isVisible();
      if (!dialoogWeg) dlg->reject();
    });
    t.A("mAfdrukken")->trigger();
    ASSERT_TRUE(WachtTot([&] { return afdruk.Gedaan(); })) << "the print dialog";
    ASSERT_TRUE(geklikt) << "no warning about the birth date";
    EXPECT_TRUE(dialoogWeg) << "the print dialog stayed over the warning's page";
    OpPaginaVanWaarschuwing(t);
  };
}

// F7, with the question to save first answered with 'antwoord' when the
// return has changes, and the warning clicked.
std::function<void(MisluktOpslaan&)> ControleNaarWaarschuwing(bool gewijzigd) {
  return [gewijzigd](MisluktOpslaan& t) {
    OpAnderScherm(t);
    if (gewijzigd) {
      returndata::aangifte().AangifteTeksten.set(returndata::TekstNr{20}, "Gewijzigd");
      GegevensGewijzigd = true;
      t.berichten.service.answer(platform::mrYes);
    }
    bool geklikt = false;
    const ModaalWacht letop = ZodraModaal<TdlgErfLetOp>([&](TdlgErfLetOp* l) { geklikt = KlikWaarschuwing(l); });
    t.A("Waarschuwingen1")->trigger();
    ASSERT_TRUE(WachtTot([&] { return letop.Gedaan(); })) << "the checks";
    ASSERT_TRUE(geklikt) << "no warning about the birth date";
    if (gewijzigd) {
      EXPECT_EQ(t.Vragen(), 1) << "the save question";
      EXPECT_FALSE(GegevensGewijzigd) << "saved before the checks";
    }
    OpPaginaVanWaarschuwing(t);
  };
}

// The search window (F3): a text of the deceased's page looked up ("Adres
// overledene") and its hit chosen.
void ZoekNaarVeld(MisluktOpslaan& t) {
  OpAnderScherm(t);
  t.A("Zoeken1")->trigger();
  TZoekDlgExt1* d = t.hoofd->ZoekDlgExt();
  ASSERT_TRUE(d && WachtTot([&] { return d->isVisible(); })) << "the search window";
  d->Entry1->setEditText("overledene");
  int rij = -1;
  for (int i = 0; i < d->lboxContents->count() && rij < 0; ++i) {
    d->lboxContents->setCurrentRow(i);
    if (d->Desc->text() == QString::fromLatin1(kVoorletters.pagina)) rij = i;
  }
  ASSERT_GE(rij, 0) << "no hit on the deceased's page";
  d->ZoekButton1->click();
  OpPaginaVanWaarschuwing(t);
}

// A jump from a warning takes the user to the page and leaves the page the
// user's, whatever dialogs were open under the warnings: what is typed
// there reaches the return, counts as a change, is saved by the next save
// and makes the close ask.
TEST_F(MisluktOpslaan, WhatIsTypedAfterAJumpFromAWarningReachesTheReturn) {
  aanpassing = ZonderGeboortedatum;
  const Toestand toestanden[] = {
      {"a print run to PDF, then a warning clicked", AfdrukNaarWaarschuwing(&TAfdrukDlg::sbPDF)},
      {"a print run to the editor, then a warning clicked", AfdrukNaarWaarschuwing(&TAfdrukDlg::sbBestand)},
      {"F7, then a warning", ControleNaarWaarschuwing(false)},
      {"a save's question before the checks, then a warning", ControleNaarWaarschuwing(true)},
      {"the search window, then a hit", ZoekNaarVeld},
  };
  for (const Toestand& toestand : toestanden) {
    SCOPED_TRACE(toestand.waarom);
    Doorloop(kVoorletters, toestand.voor, CtrlSMislukt, "Fout bij het opslaan");
    Sluit();
  }
}

TEST_F(MisluktOpslaan, OpslaanAlsAndTheConversionThatFailKeepWhatWasTyped) {
  struct Commando {
    const char* waarom;
    std::function<void(MisluktOpslaan&)> mislukt;
    const char* box;
  };
  const Commando commandos[] = {
      {"Ctrl+S", CtrlSMislukt, "Fout bij het opslaan"},
      {"Opslaan als (F12) under another name",
       [](MisluktOpslaan& t) {
         const std::string ander = t.xdg.map("aangiften") + "/Pietersen";
         t.keuze.antwoorden = {ander + ".E21A"};
         {
           const Schrijffout fout;
           QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
         }
         EXPECT_FALSE(fs::exists(ander + ".E21A"));
       },
       "Fout bij het opslaan"},
      {"Converteren: the save its question asks for",
       [](MisluktOpslaan& t) {
         t.berichten.service.answer(platform::mrYes);
         // Nothing saved: the conversion does not start (where it does,
         // its dialog is closed again).
         const ModaalWacht begonnen = ZodraModaal<TConvertDlg>([](TConvertDlg* d) {
           ADD_FAILURE() << "the conversion started";
           d->reject();
         });
         const Schrijffout fout;
         t.A("Converteren1")->trigger();
         EXPECT_EQ(t.Vragen(), 1);
       },
       "Fout bij het opslaan"},
      {"Converteren: the converted return's write",
       [](MisluktOpslaan& t) {
         const std::string bron = t.xdg.map("vorig") + "/Jansen.E20A";
         e20atest::OudBestand oud;
         oud.maakLeeg();
         XdgOmgeving::schrijf(bron, oud.bytes());
         t.keuze.antwoorden = {bron};
         t.berichten.service.answer(platform::mrNo);
         bool bleefOpen = false;
         const ModaalWacht wacht = ZodraModaal<TConvertDlg>([&](TConvertDlg* d) {
           d->btnSourceDir->click();
           {
             const Schrijffout fout;
             d->bStart->click();
           }
           bleefOpen = d->isVisible();
           if (d->isVisible()) d->reject();
         });
         t.A("Converteren1")->trigger();
         ASSERT_TRUE(WachtTot([&] { return wacht.Gedaan(); }));
         EXPECT_TRUE(bleefOpen) << "the dialog stays for another try";
         EXPECT_FALSE(fs::exists(DirDitJaar + "/Jansen.E21A"));
         EXPECT_EQ(t.Vragen(), 1);
       },
       "Kan bestand "},
  };
  const Toestand toestanden[] = {
      {"nothing before", Niets},
      {"after a print run to PDF", Afgedrukt(false)},
      {"after a print run to the editor", Afgedrukt(true)},
  };
  for (const Toestand& toestand : toestanden)
    for (const Commando& c : commandos) {
      SCOPED_TRACE(std::string(c.waarom) + ", " + toestand.waarom);
      Doorloop(kVoorletters, toestand.voor, c.mislukt, c.box);
      Sluit();
    }
}

// A grid page of the estate: a line's amount.
TEST_F(MisluktOpslaan, AnAmountTypedOnAnEstateGridPageSurvivesAFailedSave) {
  const Toestand toestanden[] = {
      {"nothing before", Niets},
      {"after a print run to PDF", Afgedrukt(false)},
  };
  for (const Toestand& toestand : toestanden) {
    SCOPED_TRACE(toestand.waarom);
    Doorloop(kBankrekening, toestand.voor, CtrlSMislukt, "Fout bij het opslaan");
    Sluit();
  }
}

// The course as the user meets it, as the tests' own user in a child: the
// return in the user's own folder, the value typed (after a print run to
// PDF, or without one), the folder made read-only by its owner, Ctrl+S;
// then the folder writable again and Ctrl+S once more. A suite of its own,
// so that CTest runs it in a process that has not painted yet (a child
// forked from one with the painting threads of earlier windows can hang).
TEST(MisluktOpslaanInMap, AFolderThatNoLongerLetsTheUserWriteKeepsWhatWasTyped) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  XdgOmgeving xdg;
  openForOtherUsers(xdg.tmp.path());
  XdgOmgeving::schrijf(xdg.tmp.file("bin/Boedix2021.htm"), "<html></html>");
  openForOtherUsers(xdg.tmp.path() / "bin");
  const fs::path thuis = gebruikersprogramma::MaakThuis(xdg.tmp.path(), "thuis-" + std::to_string(kGebruiker.uid),
                                                        kGebruiker.uid, kGebruiker.gid);
  const fs::path map = thuis / "Aangiften";
  const fs::path bestand = map / "Jansen.E21A";
  for (const bool afgedrukt : {false, true}) {
    SCOPED_TRACE(afgedrukt ? "after a print run to PDF" : "nothing before");
    fs::create_directories(map);
    std::ofstream(bestand, std::ios::binary) << returndata::AangifteNaarBytes(*erven2021fixture::RealistischeAangifte());
    for (const fs::path& p : {map, bestand}) {
      ASSERT_EQ(::chown(p.c_str(), kGebruiker.uid, kGebruiker.gid), 0);
      ASSERT_EQ(::chmod(p.c_str(), p == map ? 0700 : 0600), 0);
    }
    const TKindUitkomst kind = InKind(
        [&]() -> std::string {
          if (!gebruikersprogramma::WordGebruiker(kGebruiker)) return "GEEN GEBRUIKER";
          gebruikersprogramma::Programma p(thuis, QSize(1366, 768));
          if (!p.ok()) return "GEEN PROGRAMMA";
          TfErfMain& hoofd = p.hoofd();
          p.Kies("mOpenen", bestand.string());
          if (!WachtTot([] { return !HuidigBestand.empty(); }) || !p.Uitgewerkt()) return "niet geopend\n" + p.Boxen();
          TKolomGrid* grid = NaarVeld(hoofd, kVoorletters);
          if (!grid) return "geen veld";
          if (afgedrukt && !RapportAlsPdf(hoofd)) return "geen afdrukdialoog";
          (void)p.Uitgewerkt();
          (void)p.Boxen();
          hoofd.activateWindow();
          if (!QTest::qWaitForWindowActive(&hoofd) || !Typ(grid, kVoorletters)) return "niet getypt";
          std::string t = "getypt: " + kVoorletters.inAangifte(returndata::aangifte()) + "\n";
          ::chmod(map.c_str(), 0500);
          CtrlS(hoofd);
          (void)p.Uitgewerkt();
          const std::string box = p.Boxen();
          t += box.rfind("box: Fout bij het opslaan van ", 0) == 0 ? "box: Fout bij het opslaan\n" : box;
          t += "veld: " + OpScherm(grid, kVoorletters) + "\naangifte: " +
               kVoorletters.inAangifte(returndata::aangifte()) + "\ngewijzigd: " + (GegevensGewijzigd ? "ja" : "nee") +
               "\n";
          ::chmod(map.c_str(), 0700);
          CtrlS(hoofd);
          (void)p.Uitgewerkt();
          t += p.Boxen();
          auto opgeslagen = returndata::ReturnData::create();
          returndata::AangifteUitBytes(Lees(bestand.string()), false, *opgeslagen);
          t += "opgeslagen: " + kVoorletters.inAangifte(*opgeslagen) + "\ngewijzigd: " +
               (GegevensGewijzigd ? "ja" : "nee") + "\n";
          GegevensGewijzigd = false;
          return t;
        },
        120);
    ASSERT_TRUE(kind.beeindigd) << kind.code << " " << kind.tekst;
    EXPECT_EQ(kind.tekst,
              "getypt: Q.Z.\nbox: Fout bij het opslaan\nveld: Q.Z.\naangifte: Q.Z.\ngewijzigd: ja\n"
              "opgeslagen: Q.Z.\ngewijzigd: nee\n");
    fs::remove_all(map);
  }
}

}  // namespace erfmisluktopslaan
