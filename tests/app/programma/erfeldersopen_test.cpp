// A return open in another program, in the program's own window with its
// real message boxes: it opens read-only with one box that says so (and
// whose program it is), nothing this window does reaches its file, and it
// opens to be changed once that program has closed it or was killed; a
// save keeps the return marked for every other program; Save As is not
// let onto it; a Save As that fails leaves a read-only return read-only;
// and the title names the return as it was saved.
//
// The other programs are child processes that hold the lock the program
// puts on an open return (tests/support/anderprogramma.h): a process of
// their own, as a second program on another display is, named by the
// system's list of locks and killed as a program is.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <cstdlib>
#include <deque>
#include <functional>
#include <filesystem>
#include <fstream>

#include "app/programma.h"
#include "foundation/inifiles.h"
#include "platform/atomicfile.h"
#include "platform/messages.h"
#include "returndata/records/persons.h"
#include "returndata/records/returndata.h"
#include "returndata/records/returnfile.h"
#include "tests/app/programma/programmaomgeving.h"
#include "tests/support/overgeslagenrijen.h"
#include "tests/support/acl.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/anderprogramma.h"
#include "tests/support/as_other_user.h"
#include "tests/support/echteberichten.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/support/wachttot.h"
#include "tests/ui/screens/support/zoalsgeleverd.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zylsubform.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"
#include "xbrl/sending/tvmformdll.h"

namespace eldersopentest {

std::string Lees(const std::string& pad) {
  std::ifstream f(pad, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The file dialogs: each answers with the next name ("" is Annuleren).
struct BestandsKeuzes : ZylForms::IBestandsDialoog {
  std::deque<std::string> antwoorden;
  int gevraagd = 0;
  bool Kies(const ZylForms::TBestandsDialoogVraag&, std::string& gekozen) override {
    ++gevraagd;
    gekozen = antwoorden.empty() ? std::string() : antwoorden.front();
    if (!antwoorden.empty()) antwoorden.pop_front();
    return !gekozen.empty();
  }
};

// The other programs here have no display: whose display it is cannot be told.
const char* const kZelf = "in een ander programma van uzelf";

std::string EldersOpenMelding(const std::string& pad, const std::string& waar) {
  return pad + "\r\nDeze aangifte is al geopend " + waar +
         ".\r\nZe wordt hier daarom alleen-lezen geopend: veranderingen die u maakt kunnen niet worden "
         "opgeslagen. Wilt u haar wijzigen, sluit haar dan in dat programma en open haar hier opnieuw.";
}

struct EldersOpen : ::testing::Test {
  zoalsgeleverd::ZoalsGeleverd geleverd;
  XdgOmgeving xdg;
  platform::ScopedRecordingMessages berichten;
  EchteBerichten boxen;
  BestandsKeuzes keuze;
  std::unique_ptr<TfErfMain> hoofd;
  std::string map, jansen, bytes;

  EldersOpen() {
    programmaomgeving::InstalleerVoorTest(xdg, berichten);
    platform::setMessageService(&boxen);
    ZylForms::ZetBestandsDialoog(&keuze);
    map = xdg.map("aangiften") + "/";
    jansen = map + "Jansen";
    bytes = returndata::AangifteNaarBytes(*erven2021fixture::RealistischeAangifte());
    Schrijf(jansen + ".E21A");
    // A colleague may read the returns' folder (a shared office folder).
    openForOtherUsers(map);
  }
  ~EldersOpen() override {
    GegevensGewijzigd = false;
    hoofd.reset();
    ZylForms::ZetBestandsDialoog(nullptr);
    platform::setMessageService(&berichten.service);
    Tvm::TvmFormDLL().Afsluiten();
    ErfDialogen::WisFabrieken();
    returndata::WisAangifte();
    HuidigBestand.clear();
  }
  void Schrijf(const std::string& pad) {
    std::ofstream(pad, std::ios::binary) << bytes;
    std::filesystem::permissions(pad, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                          std::filesystem::perms::group_read | std::filesystem::perms::others_read);
  }
  // The program started with these files, its window up and the user's;
  // each start as after an orderly end (a window a row let go did not end
  // its run in order).
  bool Start(const QByteArrayList& argumenten) {
    hoofd.reset();
    XdgOmgeving::schrijf(wtAlg32::GetLokaleIniNaam(),
                         "[Boedix2021]\nRSS Productservice mode=0\nSplashScreen=0\nStartTVM=0\n");
    hoofd = boedix::MaakHoofdvenster(argumenten);
    hoofd->resize(1366, 768);
    hoofd->show();
    hoofd->activateWindow();
    return QTest::qWaitForWindowExposed(hoofd.get()) && Uitgewerkt();
  }
  // The window is the user's again and what was posted has run.
  bool Uitgewerkt() {
    const bool vrij =
        WachtTot([this] { return !QApplication::activeModalWidget() && QApplication::activeWindow() == hoofd.get(); });
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    return vrij;
  }
  std::string Titel() const { return hoofd->windowTitle().toStdString(); }
  bool Vergrendeld() const { return hoofd->windowTitle().endsWith(QStringLiteral(" (Vergrendeld)")); }
  // A command as the user gives it: its key on the window.
  void Toets(int toets, Qt::KeyboardModifiers mod = Qt::ControlModifier) {
    QWidget* doel = QApplication::focusWidget() ? QApplication::focusWidget() : hoofd.get();
    QTest::keyClick(doel, static_cast<Qt::Key>(toets), mod);
  }
  void Menu(const char* actie) {
    QAction* a = hoofd->Actie(actie);
    ASSERT_NE(a, nullptr) << actie;
    ASSERT_TRUE(a->isEnabled()) << actie;
    a->trigger();
  }
};

// Opened while another program has it: one box (whose program, where it
// can be known), the title and the colours of a read-only return, and the
// file as it was on disk after a save was asked for.
TEST_F(EldersOpen, AReturnOpenInAnotherProgramOpensReadOnlyWithOneBoxAndItsSaveLeavesTheFile) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  struct Geval {
    const char* waarom;
    bool alsCollega;
    bool alsArgument;  // given at the start; else Ctrl+O
  };
  const Geval gevallen[] = {
      {"this user's program on another display, the file given at the start", false, true},
      {"this user's program on another display, Ctrl+O", false, false},
      {"a colleague's program, Ctrl+O", true, false},
  };
  TOvergeslagenRijen overgeslagen;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    if (g.alsCollega && ::geteuid() != 0) {
      overgeslagen.Rij(g.waarom, "a colleague's program needs root to be another user");
      continue;
    }
    TAnderProgramma ander(jansen + ".E21A", g.alsCollega);
    ASSERT_TRUE(ander.Houdt());
    boxen.teksten.clear();
    // What the window shows while the box says why (the window of a start
    // is not the test's yet then).
    struct BijDeBox {
      std::string titel, bestand;
      bool alleenLezen = false, schermAlleenLezen = false, zichtbaar = false;
      char kleuren = 0;
    };
    std::vector<BijDeBox> bijDeBox;
    boxen.terwijlGetoond = [&] {
      TZylHoofdForm* v = ::HoofdForm;
      if (!v) return;
      TZylSubForm* s = v->HuidigeSubForm();
      bijDeBox.push_back({v->windowTitle().toStdString(), HuidigBestand, v->AlleenLezen(),
                          s && s->GetAlleenLezen(), v->isVisible(), v->KleurSchema()});
    };
    if (g.alsArgument) {
      ASSERT_TRUE(Start({QByteArray::fromStdString(jansen + ".E21A")}));
    } else {
      ASSERT_TRUE(Start({}));
      keuze.antwoorden = {jansen + ".E21A"};
      Toets(Qt::Key_O);
      ASSERT_TRUE(WachtTot([this] { return HuidigBestand == jansen; }));
      ASSERT_TRUE(Uitgewerkt());
    }
    const std::string waar = g.alsCollega ? "in een programma van gebruiker " + platform::ownerName(kGewoneGebruiker) : kZelf;
    ASSERT_EQ(boxen.teksten.size(), 1u) << ::testing::PrintToString(boxen.teksten);
    EXPECT_EQ(boxen.teksten[0], EldersOpenMelding(jansen + ".E21A", waar));
    EXPECT_EQ(HuidigBestand, jansen);
    EXPECT_TRUE(Vergrendeld()) << Titel();
    EXPECT_NE(Titel().find("J.P. van der Berg"), std::string::npos) << Titel();
    EXPECT_TRUE(hoofd->AlleenLezen());
    EXPECT_EQ(hoofd->KleurSchema(), 'R');
    // Already so while the box showed: the return's name, read-only, never
    // an unnamed window with fields that look editable.
    ASSERT_EQ(bijDeBox.size(), 1u);
    EXPECT_NE(bijDeBox[0].titel.find("J.P. van der Berg"), std::string::npos) << bijDeBox[0].titel;
    EXPECT_NE(bijDeBox[0].titel.find(" (Vergrendeld)"), std::string::npos) << bijDeBox[0].titel;
    EXPECT_EQ(bijDeBox[0].titel.find("naamloos"), std::string::npos) << bijDeBox[0].titel;
    EXPECT_EQ(bijDeBox[0].bestand, jansen);
    EXPECT_TRUE(bijDeBox[0].alleenLezen);
    // The window of a start is shown, with its screen, after the box; one
    // that is up shows its screen read-only in the read-only colours.
    EXPECT_EQ(bijDeBox[0].zichtbaar, !g.alsArgument);
    if (bijDeBox[0].zichtbaar) {
      EXPECT_TRUE(bijDeBox[0].schermAlleenLezen);
      EXPECT_EQ(bijDeBox[0].kleuren, 'R');
    }
    // A save asked for all the same: refused, and the file as it was.
    boxen.teksten.clear();
    GegevensGewijzigd = true;
    hoofd->GegevensGewijzigdGezet();
    Toets(Qt::Key_S);
    ASSERT_TRUE(WachtTot([this] { return !boxen.teksten.empty(); }));
    ASSERT_TRUE(Uitgewerkt());
    ASSERT_EQ(boxen.teksten.size(), 1u) << ::testing::PrintToString(boxen.teksten);
    EXPECT_EQ(boxen.teksten[0], "Dit is een alleen-lezen bestand en kan niet worden opgeslagen");
    EXPECT_TRUE(Lees(jansen + ".E21A") == bytes);
    GegevensGewijzigd = false;
    hoofd.reset();
    EXPECT_TRUE(Lees(jansen + ".E21A") == bytes);
  }
}

// Once the other program has closed the return, in order or killed, it
// opens to be changed: no box, nothing read-only.
TEST_F(EldersOpen, OnceTheOtherProgramHasEndedTheReturnOpensToBeChanged) {
  for (const bool gedood : {false, true}) {
    SCOPED_TRACE(gedood ? "killed" : "closed in order");
    TAnderProgramma ander(jansen + ".E21A");
    ASSERT_TRUE(ander.Houdt());
    ASSERT_TRUE(Start({QByteArray::fromStdString(jansen + ".E21A")}));
    ASSERT_TRUE(Vergrendeld());
    if (gedood)
      ander.Dood();
    else
      ander.Sluit();
    boxen.teksten.clear();
    keuze.antwoorden = {jansen + ".E21A"};
    Toets(Qt::Key_O);
    ASSERT_TRUE(WachtTot([this] { return !hoofd->AlleenLezen(); }));
    ASSERT_TRUE(Uitgewerkt());
    EXPECT_TRUE(boxen.teksten.empty()) << ::testing::PrintToString(boxen.teksten);
    EXPECT_FALSE(Vergrendeld()) << Titel();
    EXPECT_NE(hoofd->KleurSchema(), 'R');
    EXPECT_TRUE(IsOpenInEenProgramma(jansen + ".E21A"));
    hoofd.reset();
    EXPECT_FALSE(IsOpenInEenProgramma(jansen + ".E21A"));
  }
}

// The deceased's surname typed anew and saved with Ctrl+S: the title names
// the return as saved, and a program that opens it after the save still
// finds it open here.
TEST_F(EldersOpen, ASaveKeepsTheReturnMarkedAndTheTitleNamesTheReturnAsSaved) {
  ASSERT_TRUE(Start({QByteArray::fromStdString(jansen + ".E21A")}));
  ASSERT_TRUE(boxen.teksten.empty()) << ::testing::PrintToString(boxen.teksten);
  ASSERT_NE(Titel().find("J.P. van der Berg"), std::string::npos) << Titel();
  ASSERT_TRUE(IsOpenInEenProgramma(jansen + ".E21A"));
  hoofd->MaakAlleSchermen();
  hoofd->GaNaarPagina("\\Personalia\\Overledene");
  auto* grid = hoofd->findChild<TKolomGrid*>(QStringLiteral("kgAchternaamOverl"));
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(WachtTot([grid] { return grid->isVisible(); }));
  // Into the surname's cell as the user clicks it, and typed over.
  QWidget* venster = grid->window();
  QTest::mouseClick(venster->windowHandle(), Qt::LeftButton, {},
                    grid->viewport()->mapTo(venster, grid->CellRect(0, grid->FixedRows()).center()));
  ASSERT_TRUE(WachtTot([] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; }));
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  editor->selectAll();
  QTest::keyClicks(editor, QStringLiteral("Klaassen"));
  Toets(Qt::Key_S);
  ASSERT_TRUE(WachtTot([] { return returndata::NaamOverledene().find("Klaassen") != std::string::npos; }));
  ASSERT_TRUE(Uitgewerkt());
  EXPECT_TRUE(boxen.teksten.empty()) << ::testing::PrintToString(boxen.teksten);
  EXPECT_FALSE(GegevensGewijzigd);
  EXPECT_NE(Titel().find("J.P. van der Klaassen"), std::string::npos) << Titel();
  EXPECT_EQ(Titel().find("Berg"), std::string::npos) << Titel();
  // Saved: the file holds the new name, and is still marked.
  auto gelezen = returndata::ReturnData::create();
  int status = 0;
  ASSERT_TRUE(returndata::LeesAangiftebestand(jansen, "", status, *gelezen));
  EXPECT_EQ(returndata::NaamPersoon(*gelezen, returndata::PersoonNr::Overledene), "J.P. van der Klaassen");
  EXPECT_TRUE(IsOpenInEenProgramma(jansen + ".E21A"));
  TAnderProgramma derde(jansen + ".E21A");
  EXPECT_FALSE(derde.Houdt());
}

// Open here, then replaced on disk by a rename and opened by another
// program: Ctrl+S in this window writes nothing over it and says so in its
// box (answered Annuleren); the replacing file keeps its bytes and what was
// typed here stays, still changed.
TEST_F(EldersOpen, CtrlSOnAReturnReplacedOnDiskSinceItWasOpenedReplacesNothingAndSaysSo) {
  ASSERT_TRUE(Start({QByteArray::fromStdString(jansen + ".E21A")}));
  ASSERT_TRUE(boxen.teksten.empty()) << ::testing::PrintToString(boxen.teksten);
  const std::string ander = map + "Ander.E21A";
  std::ofstream(ander, std::ios::binary) << "van de ander";
  ASSERT_EQ(::rename(ander.c_str(), (jansen + ".E21A").c_str()), 0);
  TAnderProgramma houder(jansen + ".E21A");
  ASSERT_TRUE(houder.Houdt());
  boxen.teksten.clear();
  boxen.rollen = {QMessageBox::RejectRole};
  GegevensGewijzigd = true;
  hoofd->GegevensGewijzigdGezet();
  Toets(Qt::Key_S);
  ASSERT_TRUE(WachtTot([this] { return !boxen.teksten.empty(); }));
  ASSERT_TRUE(Uitgewerkt());
  ASSERT_EQ(boxen.teksten.size(), 1u) << ::testing::PrintToString(boxen.teksten);
  EXPECT_EQ(boxen.teksten[0],
            jansen + ".E21A\r\nDeze aangifte is op schijf vervangen sinds u haar hier opende (door een ander "
                     "programma, een kopie of het terugzetten van een bestand). Het bestand is niet overschreven; uw "
                     "wijzigingen zijn niet opgeslagen.\r\n\r\nJa: uw wijzigingen opslaan onder een andere naam "
                     "(Opslaan als).\r\nNee: de aangifte opnieuw openen zoals ze nu op schijf staat; uw wijzigingen "
                     "vervallen.\r\nAnnuleren: niets doen; uw wijzigingen staan dan alleen in dit venster.");
  EXPECT_EQ(Lees(jansen + ".E21A"), "van de ander");
  EXPECT_TRUE(GegevensGewijzigd);
  EXPECT_EQ(HuidigBestand, jansen);
  EXPECT_EQ(keuze.gevraagd, 0);
  GegevensGewijzigd = false;
}

// Save As onto a return another program has open: refused with a box that
// says so and why, the dialog again for another name; that file as it was.
TEST_F(EldersOpen, SaveAsOntoAReturnOpenInAnotherProgramIsRefused) {
  const std::string bezet = map + "Bezet.E21A";
  std::ofstream(bezet, std::ios::binary) << "van de ander";
  TAnderProgramma ander(bezet);
  ASSERT_TRUE(ander.Houdt());
  ASSERT_TRUE(Start({QByteArray::fromStdString(jansen + ".E21A")}));
  boxen.teksten.clear();
  keuze.antwoorden = {bezet, ""};
  keuze.gevraagd = 0;
  Menu("mOpslaanAls");
  ASSERT_TRUE(Uitgewerkt());
  ASSERT_EQ(boxen.teksten.size(), 1u) << ::testing::PrintToString(boxen.teksten);
  EXPECT_EQ(boxen.teksten[0], bezet + "\r\nDeze aangifte is geopend " + kZelf +
                                  " en kan daarom niet worden overschreven.\r\nKies een andere naam, of sluit de "
                                  "aangifte eerst in dat programma.");
  EXPECT_EQ(keuze.gevraagd, 2);
  EXPECT_EQ(Lees(bezet), "van de ander");
  EXPECT_EQ(HuidigBestand, jansen);
  EXPECT_TRUE(IsOpenInEenProgramma(jansen + ".E21A"));
}

// A return open read-only (another program has it), Opslaan als... onto a
// name that cannot be written, the error box, then Annuleren: nothing was
// saved, so the return is as read-only as before, in its title, its
// colours and its save.
TEST_F(EldersOpen, AFailedSaveAsThenAnnulerenLeavesTheReturnReadOnly) {
  TAnderProgramma ander(jansen + ".E21A");
  ASSERT_TRUE(ander.Houdt());
  ASSERT_TRUE(Start({QByteArray::fromStdString(jansen + ".E21A")}));
  ASSERT_TRUE(Vergrendeld());
  const std::string titel = Titel();
  // A folder under the name: no file can be written there, by anyone.
  std::filesystem::create_directories(map + "Kopie.E21A");
  boxen.teksten.clear();
  keuze.antwoorden = {map + "Kopie.E21A", ""};
  // What the window shows while the box says why.
  std::string titelBijDeBox;
  char kleurenBijDeBox = 0;
  boxen.terwijlGetoond = [&] {
    titelBijDeBox = Titel();
    kleurenBijDeBox = hoofd->KleurSchema();
  };
  Menu("mOpslaanAls");
  ASSERT_TRUE(Uitgewerkt());
  ASSERT_EQ(boxen.teksten.size(), 1u) << ::testing::PrintToString(boxen.teksten);
  EXPECT_EQ(boxen.teksten[0].rfind("Fout bij het opslaan van " + map + "Kopie.E21A\n\r", 0), 0u) << boxen.teksten[0];
  EXPECT_EQ(titelBijDeBox, titel);
  EXPECT_EQ(kleurenBijDeBox, 'R');
  EXPECT_EQ(Titel(), titel);
  EXPECT_TRUE(Vergrendeld()) << Titel();
  EXPECT_TRUE(hoofd->AlleenLezen());
  EXPECT_EQ(hoofd->KleurSchema(), 'R');
  EXPECT_EQ(HuidigBestand, jansen);
  EXPECT_TRUE(Lees(jansen + ".E21A") == bytes);
  EXPECT_FALSE(IsOpenInEenProgramma(map + "Kopie.E21A"));
}

// ---------------------------------------------------------------------------
// What the program's save records, and what counts as a change of its file
// ---------------------------------------------------------------------------

namespace {

ino_t Inode(const std::string& pad) {
  struct stat st {};
  return ::stat(pad.c_str(), &st) == 0 ? st.st_ino : 0;
}

std::string OpSchijfMelding(const std::string& pad, const char* wat) {
  return pad + "\r\nDeze aangifte is op schijf " + wat +
         " sinds u haar hier opende (door een ander programma, een kopie of het terugzetten van een bestand). Het "
         "bestand is niet overschreven; uw wijzigingen zijn niet opgeslagen.\r\n\r\nJa: uw wijzigingen opslaan "
         "onder een andere naam (Opslaan als).\r\nNee: de aangifte opnieuw openen zoals ze nu op schijf staat; uw "
         "wijzigingen vervallen.\r\nAnnuleren: niets doen; uw wijzigingen staan dan alleen in dit venster.";
}

}  // namespace

// Ctrl+S in the program's own window, and another program renames its file
// onto the return's name right after that save's rename: that save placed
// and recorded its own file; the next Ctrl+S finds another's file under
// the name, replaces nothing and says so (Annuleren), the rival keeps its
// bytes and the change stays in the window.
TEST_F(EldersOpen, AFileRenamedOntoTheReturnRightAfterItsSaveIsNotReplacedByTheNextSave) {
  const std::string pad = jansen + ".E21A";
  ASSERT_TRUE(Start({QByteArray::fromStdString(pad)}));
  ASSERT_TRUE(boxen.teksten.empty()) << ::testing::PrintToString(boxen.teksten);
  const std::string rivaal = map + "Rivaal.E21A";
  std::ofstream(rivaal, std::ios::binary) << "van de rivaal";
  bool gedraaid = false;
  platform::test_hooks::afterAtomicRename([&] { gedraaid = ::rename(rivaal.c_str(), pad.c_str()) == 0; },
                                          "Jansen.E21A");
  GegevensGewijzigd = true;
  hoofd->GegevensGewijzigdGezet();
  Toets(Qt::Key_S);
  const bool opgeslagen = WachtTot([] { return !GegevensGewijzigd; });
  platform::test_hooks::afterAtomicRename({});
  ASSERT_TRUE(opgeslagen);
  ASSERT_TRUE(Uitgewerkt());
  ASSERT_TRUE(gedraaid);
  EXPECT_TRUE(boxen.teksten.empty()) << ::testing::PrintToString(boxen.teksten);
  ASSERT_EQ(Lees(pad), "van de rivaal");
  boxen.rollen = {QMessageBox::RejectRole};
  GegevensGewijzigd = true;
  hoofd->GegevensGewijzigdGezet();
  Toets(Qt::Key_S);
  ASSERT_TRUE(WachtTot([this] { return !boxen.teksten.empty(); }));
  ASSERT_TRUE(Uitgewerkt());
  ASSERT_EQ(boxen.teksten.size(), 1u) << ::testing::PrintToString(boxen.teksten);
  EXPECT_EQ(boxen.teksten[0], OpSchijfMelding(pad, "vervangen"));
  EXPECT_EQ(Lees(pad), "van de rivaal");
  EXPECT_TRUE(GegevensGewijzigd);
  EXPECT_EQ(HuidigBestand, jansen);
  GegevensGewijzigd = false;
}

// Between the open and Ctrl+S another tool changes the return: its
// details alone (its rights, an ACL entry that shares it with a colleague,
// a hard link, a read) and the save goes on without a box, the file
// keeping its rights as they are now; its bytes (cp -p of an older copy of
// the same size and time, cp over it) or the file itself (a rename onto
// the name): the box that says which, and the tool's bytes kept.
TEST_F(EldersOpen, CtrlSSavesOverAChangeOfRightsOrLinksAloneAndNotOverOtherBytes) {
  const std::string pad = jansen + ".E21A";
  const std::uint32_t kCollega = 65533;  // a second ordinary user
  // An older copy: as many bytes, one of them other.
  std::string ouder = bytes;
  ouder[ouder.size() / 2] = static_cast<char>(ouder[ouder.size() / 2] ^ 1);
  struct Geval {
    const char* waarom;
    std::function<bool()> doe;
    const char* box;   // nullptr: saved without one; else "gewijzigd" or "vervangen"
    std::function<bool()> daarna;  // what holds afterwards
  };
  const auto draai = [](const std::string& opdracht) { return std::system(opdracht.c_str()) == 0; };
  const std::string kopie = map + "Kopie.E21A";
  const Geval gevallen[] = {
      {"chmod 0640: saved, the rights as they are now kept", [&] { return ::chmod(pad.c_str(), 0640) == 0; },
       nullptr,
       [&] {
         struct stat st {};
         return ::stat(pad.c_str(), &st) == 0 && (st.st_mode & 07777) == 0640;
       }},
      {"an ACL entry for a colleague: saved, the entry kept",
       [&] {
         return acl::Zet(pad, {{acl::Eigenaar, 6, 0}, {acl::Gebruiker, 6, kCollega}, {acl::EigenGroep, 4, 0},
                               {acl::Masker, 6, 0}, {acl::Anderen, 4, 0}}) == 0;
       },
       nullptr,
       [&] {
         for (const acl::Regel& r : acl::Lees(pad))
           if (r.soort == acl::Gebruiker && r.id == kCollega && r.rechten == 6) return true;
         return false;
       }},
      {"a hard link (ln): saved, the link keeps the bytes read",
       [&] { return ::link(pad.c_str(), (map + "Jansen.bak").c_str()) == 0; }, nullptr,
       [&] { return Lees(map + "Jansen.bak") == bytes; }},
      {"touch -a: saved", [&] { return draai("touch -a '" + pad + "'"); }, nullptr, nullptr},
      {"cp -p of an older copy of the same size and time: changed",
       [&] {
         std::ofstream(kopie, std::ios::binary) << ouder;
         return draai("touch -r '" + pad + "' '" + kopie + "' && cp -p '" + kopie + "' '" + pad + "'");
       },
       "gewijzigd", [&] { return Lees(pad) == ouder; }},
      {"cp of another return over it: changed",
       [&] {
         std::ofstream(kopie, std::ios::binary) << "van de ander";
         return draai("cp '" + kopie + "' '" + pad + "'");
       },
       "gewijzigd", [&] { return Lees(pad) == "van de ander"; }},
      {"another file renamed onto the name: replaced",
       [&] {
         std::ofstream(kopie, std::ios::binary) << "van de ander";
         return ::rename(kopie.c_str(), pad.c_str()) == 0;
       },
       "vervangen", [&] { return Lees(pad) == "van de ander"; }},
  };
  TOvergeslagenRijen overgeslagen;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    if (std::string(g.waarom).find("ACL") != std::string::npos && !acl::Ondersteund(xdg.map("aangiften"))) {
      overgeslagen.Rij(g.waarom, "the returns' file system keeps no ACLs");
      continue;
    }
    Schrijf(pad);
    std::filesystem::remove(map + "Jansen.bak");
    boxen.teksten.clear();
    ASSERT_TRUE(Start({QByteArray::fromStdString(pad)}));
    ASSERT_TRUE(boxen.teksten.empty()) << ::testing::PrintToString(boxen.teksten);
    ASSERT_FALSE(hoofd->AlleenLezen());
    // Later than the open by more than the clock's step.
    ::usleep(50000);
    ASSERT_TRUE(g.doe());
    const ino_t voor = Inode(pad);
    boxen.teksten.clear();
    boxen.rollen = {QMessageBox::RejectRole};
    GegevensGewijzigd = true;
    hoofd->GegevensGewijzigdGezet();
    Toets(Qt::Key_S);
    ASSERT_TRUE(WachtTot([this] { return !GegevensGewijzigd || !boxen.teksten.empty(); }));
    ASSERT_TRUE(Uitgewerkt());
    if (!g.box) {
      EXPECT_TRUE(boxen.teksten.empty()) << ::testing::PrintToString(boxen.teksten);
      EXPECT_FALSE(GegevensGewijzigd);
      EXPECT_NE(Inode(pad), voor) << "not saved";
      EXPECT_TRUE(IsOpenInEenProgramma(pad));
    } else {
      ASSERT_EQ(boxen.teksten.size(), 1u) << ::testing::PrintToString(boxen.teksten);
      EXPECT_EQ(boxen.teksten[0], OpSchijfMelding(pad, g.box));
      EXPECT_TRUE(GegevensGewijzigd);
      EXPECT_EQ(Inode(pad), voor);
    }
    if (g.daarna) {
      EXPECT_TRUE(g.daarna());
    }
    // The change dropped, so that the window's end asks nothing.
    GegevensGewijzigd = false;
    hoofd->GegevensGewijzigdGezet();
    hoofd.reset();
    EXPECT_EQ(boxen.teksten.size(), g.box ? 1u : 0u) << ::testing::PrintToString(boxen.teksten);
  }
}

}  // namespace eldersopentest
