// The question to save, answered No, from every command that asks it in
// the program's own window: the changes are dropped only where the return
// is closed or replaced; where it stays open (printing, the warnings, a
// cancelled file dialog or conversion) it still counts as changed, and
// quitting asks again. And the change saved by the menu, its key and its
// button after every dialog that sets the changed flag aside while it shows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

#include "app/programma.h"
#include "foundation/inifiles.h"
#include "foundation/paths.h"
#include "foundation/valuekinds.h"
#include "tests/support/overgeslagenrijen.h"
#include "tests/support/wachttot.h"
#include "platform/atomicfile.h"
#include "platform/messages.h"
#include "platform/systemerrors.h"
#include "print/dialogs/afdrukdlg.h"
#include "returndata/records/returnfile.h"
#include "returndata/records/returndata.h"
#include "returndata/records/scalarfields.h"
#include "tests/app/programma/programmaomgeving.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/acl.h"
#include "tests/support/bestandskeuze.h"
#include "tests/support/e20a_fixture.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/screens/checks/gui/erfletop.h"
#include "ui/screens/dialogs/convertdlg.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"
#include "xbrl/sending/tvmformdll.h"
#include "tests/ui/screens/support/zoalsgeleverd.h"

namespace opslagvraagtest {

std::string Lees(const std::string& pad) {
  std::ifstream f(pad, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

struct OpslagVraag : ::testing::Test {
  // As the program ships: pages and screens made when first needed.
  zoalsgeleverd::ZoalsGeleverd geleverd;
  XdgOmgeving xdg;
  platform::ScopedRecordingMessages berichten;
  TBestandsKeuze keuze;
  std::unique_ptr<TfErfMain> hoofd;
  std::string naam, ander;

  OpslagVraag() {
    programmaomgeving::InstalleerVoorTest(xdg, berichten);
    ZylForms::ZetBestandsDialoog(&keuze);
  }
  ~OpslagVraag() override {
    GegevensGewijzigd = false;
    hoofd.reset();
    ZylForms::ZetBestandsDialoog(nullptr);
    Tvm::TvmFormDLL().Afsluiten();
    ErfDialogen::WisFabrieken();
    returndata::WisAangifte();
    HuidigBestand.clear();
  }
  // The realistic return saved twice (both in the recent files), the first
  // one open.
  void Maak() {
    TTermijn termijn;
    naam = xdg.map("aangiften") + "/VanDerBerg";
    ander = xdg.map("aangiften") + "/Pietersen";
    for (const std::string& n : {naam, ander})
      std::ofstream(n + ".E21A", std::ios::binary)
          << returndata::AangifteNaarBytes(*erven2021fixture::RealistischeAangifte());
    hoofd = boedix::MaakHoofdvenster({QByteArray::fromStdString(ander + ".E21A")});
    hoofd->resize(1366, 768);
    hoofd->show();
    hoofd->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(hoofd.get()));
    ASSERT_TRUE(hoofd->OpenBestandNaVraag(naam, termijn));
    ASSERT_EQ(HuidigBestand, naam);
    berichten.service.clear();
  }
  // A change the user made in the open return.
  static void Wijzig() {
    returndata::aangifte().AangifteTeksten.set(returndata::TekstNr{20}, "Gewijzigd");
    GegevensGewijzigd = true;
  }
  int Vragen() const {
    int n = 0;
    for (const auto& c : berichten.service.calls()) n += c.text.find("U heeft gegevens gewijzigd") != std::string::npos;
    return n;
  }
  QAction* A(const char* n) { return hoofd->Actie(n); }
};

// Triggers the command and runs stap in the modal dialog of class Dlg it
// opens; a dialog still open afterwards is cancelled.
template <class Dlg>
std::function<void(OpslagVraag&)> InDialoog(const char* actie, std::function<void(Dlg*)> stap) {
  return [actie, stap](OpslagVraag& t) {
    const ModaalWacht wacht = ZodraModaal<Dlg>([stap](Dlg* d) {
      stap(d);
      if (d->isVisible()) d->reject();
    });
    t.A(actie)->trigger();
    EXPECT_TRUE(WachtTot([&] { return wacht.Gedaan(); })) << "the dialog of " << actie;
  };
}

TEST_F(OpslagVraag, NoDropsTheChangesOnlyWhereTheReturnIsClosedOrReplaced) {
  struct Rij {
    const char* commando;
    std::function<void(OpslagVraag&)> doe;
    bool gevraagd;      // the command asked to save
    bool blijftGewijzigd;  // after No: still changed, and quitting asks
  };
  const Rij rijen[] = {
      {"Afsluiten", [](OpslagVraag& t) { t.A("mAfsluiten")->trigger(); }, true, false},
      {"Nieuw", [](OpslagVraag& t) { t.A("mNieuw")->trigger(); }, true, false},
      {"Openen",
       [](OpslagVraag& t) {
         t.keuze.antwoorden = {t.ander + ".E21A"};
         t.A("mOpenen")->trigger();
         EXPECT_EQ(HuidigBestand, t.ander);
       },
       true, false},
      {"Openen, the file dialog cancelled",
       [](OpslagVraag& t) {
         t.keuze.antwoorden = {""};
         t.A("mOpenen")->trigger();
         EXPECT_EQ(HuidigBestand, t.naam);
       },
       true, true},
      {"a recent file",
       [](OpslagVraag& t) {
         emit t.hoofd->BestandMenu()->aboutToShow();
         for (QAction* a : t.hoofd->RecenteActies())
           if (a->isVisible() && a->text().contains(QStringLiteral("Pietersen"))) {
             a->trigger();
             break;
           }
         EXPECT_EQ(HuidigBestand, t.ander);
       },
       true, false},
      {"Converteren, carried out",
       InDialoog<TConvertDlg>("Converteren1",
                             [](TConvertDlg* d) {
                   d->btnSourceDir->click();
                   d->bStart->click();
                 }),
       true, false},
      {"Converteren, cancelled", InDialoog<TConvertDlg>("Converteren1", [](TConvertDlg*) {}), true, true},
      {"Afdrukken (Ctrl+P)", InDialoog<TAfdrukDlg>("mAfdrukken", [](TAfdrukDlg*) {}), true, true},
      {"Waarschuwingen (F7)", InDialoog<TdlgErfLetOp>("Waarschuwingen1", [](TdlgErfLetOp*) {}), true, true},
      {"Opslaan als, cancelled, on an unnamed return",
       [](OpslagVraag& t) {
         t.keuze.antwoorden = {""};
         t.A("mOpslaanAls")->trigger();
       },
       false, true},
  };
  for (const Rij& r : rijen) {
    SCOPED_TRACE(r.commando);
    Maak();
    const std::string bewaard = Lees(naam + ".E21A");
    const bool naamloos = std::string(r.commando).find("unnamed") != std::string::npos;
    if (naamloos) {
      A("mNieuw")->trigger();
      ASSERT_TRUE(HuidigBestand.empty());
    }
    // Last year's return beside it, for the conversion to take.
    e20atest::OudBestand oud;
    oud.maakLeeg();
    XdgOmgeving::schrijf(xdg.map("vorig") + "/Jansen.E20A", oud.bytes());
    keuze.antwoorden = {xdg.map("vorig") + "/Jansen.E20A"};
    Wijzig();
    berichten.service.clear();
    if (r.gevraagd) berichten.service.answer(platform::mrNo);
    r.doe(*this);
    EXPECT_EQ(Vragen(), r.gevraagd ? 1 : 0);
    EXPECT_EQ(GegevensGewijzigd, r.blijftGewijzigd);
    EXPECT_TRUE(Lees(naam + ".E21A") == bewaard) << "nothing saved on No";
    // Quitting: asks while the return still counts as changed; Cancel keeps
    // the window open.
    berichten.service.clear();
    berichten.service.answer(platform::mrCancel);
    hoofd->close();
    QTest::qWait(10);
    EXPECT_EQ(Vragen(), r.blijftGewijzigd ? 1 : 0);
    GegevensGewijzigd = false;
    hoofd.reset();
    ZylForms::ZetBestandsDialoog(&keuze);
  }
}

// A conversion whose source is refused leaves the open return as it was:
// its change, its changed flag and its name; the two boxes name the source.
// A sound source replaces it with the converted return.
TEST_F(OpslagVraag, ARefusedConversionSourceKeepsTheOpenReturnAndItsChange) {
  e20atest::OudBestand oud;
  oud.maakLeeg();
  const std::string goed = oud.bytes();
  struct Rij {
    const char* waarom;
    std::string bron;  // the bytes of the chosen .E20A file
    bool geconverteerd;
    bool teGroot = false;  // the file is made larger than any return, unread
  };
  const Rij rijen[] = {
      {"a file that is no return", "Dit is geen aangifte van 2020", false},
      {"a 2020 return cut short", goed.substr(0, goed.size() / 2), false},
      {"this year's return under last year's extension",
       returndata::AangifteNaarBytes(*erven2021fixture::RealistischeAangifte()), false},
      {"a file too large to be read", goed, false, true},
      {"a sound 2020 return", goed, true},
  };
  for (const Rij& r : rijen) {
    SCOPED_TRACE(r.waarom);
    Maak();
    const std::string bewaard = Lees(naam + ".E21A");
    const std::string bron = xdg.map("vorig") + "/Jansen.E20A";
    XdgOmgeving::schrijf(bron, r.bron);
    if (r.teGroot) std::filesystem::resize_file(bron, returndata::MaxAangiftebestandGrootte(true) + 1);
    const std::string doel = DirDitJaar + (DirDitJaar.empty() || DirDitJaar.back() == '/' ? "" : "/") + "Jansen";
    std::filesystem::remove(doel + ".E21A");
    keuze.antwoorden = {bron};
    Wijzig();
    berichten.service.clear();
    berichten.service.answer(platform::mrNo);
    bool bleefOpen = false;
    InDialoog<TConvertDlg>("Converteren1", [&](TConvertDlg* d) {
      d->btnSourceDir->click();
      d->bStart->click();
      bleefOpen = d->isVisible();
    })(*this);
    EXPECT_EQ(Vragen(), 1);
    EXPECT_TRUE(Lees(naam + ".E21A") == bewaard) << "nothing saved on No";
    if (r.geconverteerd) {
      EXPECT_FALSE(bleefOpen);
      EXPECT_EQ(HuidigBestand, doel);
      EXPECT_TRUE(std::filesystem::exists(doel + ".E21A"));
      EXPECT_FALSE(GegevensGewijzigd);
      EXPECT_EQ(returndata::aangifte().AangifteTeksten.get(returndata::TekstNr{20}), "");
    } else {
      EXPECT_TRUE(bleefOpen) << "the dialog stays for another source";
      EXPECT_EQ(HuidigBestand, naam);
      EXPECT_EQ(returndata::aangifte().AangifteTeksten.get(returndata::TekstNr{20}), "Gewijzigd");
      EXPECT_TRUE(GegevensGewijzigd);
      EXPECT_TRUE(A("mOpslaan")->isEnabled()) << "the change can still be saved";
      EXPECT_FALSE(std::filesystem::exists(doel + ".E21A"));
      // One error box that names the source once and says why.
      std::vector<platform::RecordingMessageService::Call> boxen;
      for (const auto& c : berichten.service.calls())
        if (c.text.find("U heeft gegevens gewijzigd") == std::string::npos) boxen.push_back(c);
      ASSERT_EQ(boxen.size(), 1u);
      const std::string& tekst = boxen[0].text;
      EXPECT_EQ(boxen[0].kind, platform::MsgKind::Error);
      EXPECT_EQ(tekst.rfind("Kan bestand " + PadInMelding(bron) + " niet converteren:\r\n", 0), 0u) << tekst;
      EXPECT_EQ(tekst.find("Jansen", tekst.find("Jansen") + 1), std::string::npos) << tekst;
      EXPECT_GT(tekst.size(), ("Kan bestand " + PadInMelding(bron) + " niet converteren:\r\n").size()) << tekst;
    }
    GegevensGewijzigd = false;
    hoofd.reset();
    ZylForms::ZetBestandsDialoog(&keuze);
  }
}

// A save that fails names the file one way in its box: as the save writes
// it on disk, with the extension, in the first line, and for every reason
// the writer gives the reason does not name it again.
TEST_F(OpslagVraag, TheSaveErrorBoxNamesTheFileAsItIsWrittenOnDisk) {
  TTermijn termijn;
  struct Rij {
    const char* waarom;
    std::function<void(OpslagVraag&, const std::string&)> doe;
    bool metAcl = false;  // needs a file system that keeps ACLs
    std::string woorden;  // in the reason
    // The folder the return was opened from is gone: not an error of the
    // writer but the box that offers Opslaan als, naming the file first.
    bool mapWeg = false;
  };
  const Rij rijen[] = {
      {"Opslaan, the return's folder gone",
       [&termijn](OpslagVraag& t, const std::string& weg) {
         std::filesystem::create_directories(std::filesystem::path(weg).parent_path());
         std::filesystem::copy_file(t.naam + ".E21A", weg + ".E21A", std::filesystem::copy_options::overwrite_existing);
         ASSERT_TRUE(t.hoofd->OpenBestandNaVraag(weg, termijn));
         std::filesystem::remove_all(std::filesystem::path(weg).parent_path());
         Wijzig();
         t.berichten.service.clear();
         t.berichten.service.answer(platform::mrCancel);
         t.A("mOpslaan")->trigger();
       },
       false, "De map waaruit u deze aangifte opende, is sindsdien verplaatst, verwijderd of door een andere map "
       "vervangen", true},
      {"Opslaan als, into a folder that does not exist",
       [](OpslagVraag& t, const std::string& weg) {
         t.keuze.antwoorden = {weg + ".E21A", ""};
         Wijzig();
         t.berichten.service.clear();
         t.A("mOpslaanAls")->trigger();
       },
       false, "Het bestand kan niet worden geschreven: " + platform::systeemFoutTekst(ENOENT)},
      {"Opslaan, the disk full",
       [&termijn](OpslagVraag& t, const std::string& weg) {
         std::filesystem::create_directories(std::filesystem::path(weg).parent_path());
         std::filesystem::copy_file(t.naam + ".E21A", weg + ".E21A", std::filesystem::copy_options::overwrite_existing);
         ASSERT_TRUE(t.hoofd->OpenBestandNaVraag(weg, termijn));
         Wijzig();
         t.berichten.service.clear();
         platform::test_hooks::failAtomicWriteAfter(0);
         t.A("mOpslaan")->trigger();
         platform::test_hooks::failAtomicWriteAfter(-1);
       },
       false, "Het bestand kan niet worden geschreven: " + platform::systeemFoutTekst(ENOSPC)},
      {"Opslaan, the return's ACL cannot be put on the new file",
       [&termijn](OpslagVraag& t, const std::string& weg) {
         std::filesystem::create_directories(std::filesystem::path(weg).parent_path());
         std::filesystem::copy_file(t.naam + ".E21A", weg + ".E21A", std::filesystem::copy_options::overwrite_existing);
         ASSERT_EQ(acl::Zet(weg + ".E21A", {{acl::Eigenaar, 6},
                                            {acl::Gebruiker, 6, 65533},
                                            {acl::EigenGroep, 0},
                                            {acl::Masker, 6},
                                            {acl::Anderen, 0}}),
                   0);
         ASSERT_TRUE(t.hoofd->OpenBestandNaVraag(weg, termijn));
         Wijzig();
         t.berichten.service.clear();
         platform::test_hooks::failAclCopies(EOPNOTSUPP);
         t.A("mOpslaan")->trigger();
         platform::test_hooks::failAclCopies(0);
       },
       true,
       "Het bestand is niet vervangen: de toegangsrechten (ACL) van het bestaande bestand konden niet op het nieuwe "
       "bestand worden gezet."},
  };
  TOvergeslagenRijen overgeslagen;
  for (const Rij& r : rijen) {
    SCOPED_TRACE(r.waarom);
    if (r.metAcl && !acl::Ondersteund(xdg.map("aangiften"))) {
      overgeslagen.Rij(r.waarom, "the file system keeps no ACLs");
      continue;
    }
    Maak();
    const std::string weg = xdg.map("aangiften") + "/weg/weg";
    r.doe(*this, weg);
    if (r.mapWeg) {
      // Named once, whole, on the first line; nothing made where it was.
      const auto c = berichten.service.calls();
      ASSERT_EQ(c.size(), 1u);
      const std::string bestand = PadInMelding(weg + ".E21A");
      EXPECT_EQ(c[0].text.substr(0, c[0].text.find("\r\n")), bestand);
      EXPECT_EQ(c[0].text.find(PadInMelding(weg), 1), std::string::npos) << c[0].text;
      EXPECT_NE(c[0].text.find(r.woorden), std::string::npos) << c[0].text;
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(weg).parent_path()));
      EXPECT_TRUE(GegevensGewijzigd) << "nothing was saved";
      GegevensGewijzigd = false;
      hoofd.reset();
      ZylForms::ZetBestandsDialoog(&keuze);
      continue;
    }
    std::vector<std::string> fouten;
    for (const auto& c : berichten.service.calls())
      if (c.text.rfind("Fout bij het opslaan van ", 0) == 0) fouten.push_back(c.text);
    ASSERT_EQ(fouten.size(), 1u) << ::testing::PrintToString(berichten.service.calls().size());
    const std::string& tekst = fouten[0];
    const std::string bestand = PadInMelding(weg + ".E21A");
    EXPECT_EQ(tekst.substr(0, tekst.find('\n')), "Fout bij het opslaan van " + bestand);
    // The file is named once, whole, with its extension: the reasons that
    // follow do not name it again.
    std::size_t genoemd = 0, metExtensie = 0;
    for (std::size_t p = tekst.find(PadInMelding(weg)); p != std::string::npos;
         p = tekst.find(PadInMelding(weg), p + 1)) {
      ++genoemd;
      metExtensie += tekst.compare(p, bestand.size(), bestand) == 0;
    }
    EXPECT_EQ(genoemd, 1u) << tekst;
    EXPECT_EQ(metExtensie, genoemd) << tekst;
    EXPECT_NE(tekst.find(r.woorden), std::string::npos) << tekst;
    EXPECT_TRUE(GegevensGewijzigd) << "nothing was saved";
    GegevensGewijzigd = false;
    hoofd.reset();
    ZylForms::ZetBestandsDialoog(&keuze);
  }
}

// The office data, the print settings, a calculator and the sending
// module's download page leave the return's changed flag as they found it;
// "O&pslaan" follows it then: the date of death typed before the dialog is
// saved by the menu item, by Ctrl+S in the main window and by the button,
// and all three are off again afterwards.
TEST_F(OpslagVraag, AfterEveryDialogThatSetsTheChangedFlagAsideSaveWritesTheChange) {
  const char* const dialogen[] = {"mBewerkKantoorGegs", "mAfdrukinstellingen", "Kapitalisatie1", "DownloadenTVM1"};
  enum Weg { Menu, CtrlS, Knop };
  Maak();
  hoofd->ZetKantoorMap(xdg.map("kantoor") + "/");
  hoofd->GaNaarPagina("\\Personalia\\Overledene");
  TKolomGrid* datum = nullptr;
  ASSERT_TRUE(WachtTot([&] { return (datum = hoofd->findChild<TKolomGrid*>("kgDatumOverl")) != nullptr; }));
  QAction* opslaan = A("mOpslaan");
  QToolButton* knop = hoofd->Snelknop("sbBewaar");
  ASSERT_NE(knop, nullptr);
  int dag = 0;
  for (const char* dialoog : dialogen) {
    for (Weg weg : {Menu, CtrlS, Knop}) {
      SCOPED_TRACE(std::string(dialoog) + (weg == Menu ? ", the menu" : weg == CtrlS ? ", Ctrl+S" : ", the button"));
      ++dag;
      const std::string tekst = (dag < 10 ? "0" : "") + std::to_string(dag) + "112021";
      // The field the Tab left first ends its input, then the date takes the focus.
      ASSERT_TRUE(WachtTot([&] { return paginawandeling::FocusCel(datum, 0, 0); }));
      paginawandeling::TypInCel(datum, tekst, Qt::Key_Tab);
      ASSERT_TRUE(GegevensGewijzigd);
      const std::string voor = Lees(naam + ".E21A");

      const ModaalWacht wacht = ZodraModaal<QDialog>([](QDialog* d) { d->reject(); });
      ASSERT_TRUE(A(dialoog)->isEnabled());
      A(dialoog)->trigger();
      ASSERT_TRUE(WachtTot([&] { return wacht.Gedaan(); })) << "the dialog came";
      // The main window active again, as the window manager makes it.
      hoofd->activateWindow();
      ASSERT_TRUE(WachtTot([&] { return hoofd->isActiveWindow(); }));
      EXPECT_TRUE(GegevensGewijzigd) << "the change typed before the dialog";
      EXPECT_TRUE(opslaan->isEnabled());
      EXPECT_TRUE(knop->isEnabled());
      switch (weg) {
        case Menu: opslaan->trigger(); break;
        case CtrlS:
          QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : hoofd.get(), Qt::Key_S,
                          Qt::ControlModifier);
          break;
        case Knop: QTest::mouseClick(knop, Qt::LeftButton); break;
      }
      ASSERT_TRUE(Lees(naam + ".E21A") != voor) << "the file on disk changed";
      auto opgeslagen = returndata::ReturnData::create();
      returndata::AangifteUitBytes(Lees(naam + ".E21A"), false, *opgeslagen);
      EXPECT_EQ(opgeslagen->AangifteTeksten.get(returndata::Tekst::Overlijdensdatum), tekst);
      EXPECT_FALSE(GegevensGewijzigd);
      EXPECT_FALSE(opslaan->isEnabled()) << "nothing left to save";
      EXPECT_FALSE(knop->isEnabled());
    }
  }
  for (const auto& c : berichten.service.calls()) ADD_FAILURE() << "message: " << c.text;
}

// A later start's return handed over while the window asks whether it may
// close is not opened in a window that goes: a close that goes ahead
// leaves it for the end of the run to name, a cancelled one opens it then.
TEST_F(OpslagVraag, AReturnHandedOverDuringTheCloseQuestionOpensOnlyWhenTheWindowStays) {
  // The question's box, during which the hand-over comes (as in its loop).
  struct TijdensDeVraag : platform::MessageService {
    std::function<void()> doe;
    int antwoord = platform::mrNo;
    int show(const std::string&, platform::MsgKind, unsigned, int) override {
      if (auto d = std::exchange(doe, nullptr)) d();
      return antwoord;
    }
  };
  struct Rij {
    const char* waarom;
    int antwoord;
    bool gesloten;
  };
  const Rij rijen[] = {
      {"No: the window closes", platform::mrNo, true},
      {"Cancel: the window stays and opens the return", platform::mrCancel, false},
  };
  for (const Rij& r : rijen) {
    SCOPED_TRACE(r.waarom);
    Maak();
    Wijzig();
    const QByteArrayList overgedragen = {QByteArray::fromStdString(ander + ".E21A")};
    TijdensDeVraag vraag;
    vraag.antwoord = r.antwoord;
    vraag.doe = [&] { hoofd->OntvangArgumenten(overgedragen); };
    platform::MessageService& vorige = platform::messages();
    platform::setMessageService(&vraag);
    hoofd->close();
    platform::setMessageService(&vorige);
    EXPECT_EQ(hoofd->isVisible(), !r.gesloten);
    if (r.gesloten) {
      EXPECT_EQ(hoofd->NietOntvangen(), QList<QByteArrayList>{overgedragen});
      QTest::qWait(50);
      EXPECT_EQ(HuidigBestand, naam);
    } else {
      EXPECT_TRUE(hoofd->NietOntvangen().isEmpty());
      berichten.service.answer(platform::mrNo);
      EXPECT_TRUE(WachtTot([&] { return HuidigBestand == ander; })) << HuidigBestand;
    }
    GegevensGewijzigd = false;
    hoofd.reset();
  }
}

// A return handed over while a dialog stands over the program waits for it
// to go; a close that comes first (the dialog closed, the window closed
// with No) leaves it for the end of the run to name, and opens nothing in
// the window that went.
TEST_F(OpslagVraag, AReturnThatWaitsForADialogIsLeftForTheEndWhenTheWindowClosesFirst) {
  Maak();
  Wijzig();
  QDialog dialoog;
  dialoog.setModal(true);
  dialoog.show();
  ASSERT_EQ(QApplication::activeModalWidget(), &dialoog);
  const QByteArrayList overgedragen = {QByteArray::fromStdString(ander + ".E21A")};
  hoofd->OntvangArgumenten(overgedragen);
  EXPECT_EQ(HuidigBestand, naam);
  dialoog.hide();
  berichten.service.answer(platform::mrNo);
  hoofd->close();
  ASSERT_FALSE(hoofd->isVisible());
  EXPECT_EQ(hoofd->NietOntvangen(), QList<QByteArrayList>{overgedragen});
  // Past the dialog's wait: nothing opens in the closed window.
  QTest::qWait(700);
  EXPECT_EQ(HuidigBestand, naam);
  GegevensGewijzigd = false;
  hoofd.reset();
}

// What the end of the run says of the starts it did not open, word for
// word: the files named once each, switches left out; a start without a
// file is said as well; nothing when none came.
TEST(EindeVanDeRun, TheStartsThatCameAsTheRunEndedAreNamed) {
  struct Geval {
    const char* waarom;
    QList<QByteArrayList> nietGeopend;
    const char* verwacht;
  };
  const Geval gevallen[] = {
      {"none", {}, ""},
      {"one return",
       {{"/home/a/Jansen.E21A"}},
       "Boedix2021 werd opnieuw gestart met het bestand /home/a/Jansen.E21A terwijl het werd afgesloten. Dat bestand "
       "is niet geopend: start Boedix2021 nog een keer om het te openen."},
      {"two starts, a switch and the same return twice",
       {{"/s", "/home/a/Jansen.E21A"}, {"/home/a/Pietersen.E21A", "/home/a/Jansen.E21A"}},
       "Boedix2021 werd opnieuw gestart met deze bestanden terwijl het werd afgesloten:\n/home/a/Jansen.E21A\n"
       "/home/a/Pietersen.E21A\nZe zijn niet geopend: start Boedix2021 nog een keer om ze te openen."},
      {"a start without a file",
       {{}, {"/g"}},
       "Boedix2021 werd opnieuw gestart terwijl het werd afgesloten. Start Boedix2021 nog een keer om ermee verder "
       "te werken."},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    EXPECT_EQ(boedix::NietGeopendMelding(g.nietGeopend).toStdString(), g.verwacht);
  }
}

}  // namespace opslagvraagtest
