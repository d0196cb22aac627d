// Two users of one office group and the returns in the office's folder, in
// the program's own window: a return the colleague holds opens read-only
// for the user, and asks nothing of the user before the office data or a
// print (the same return open to be changed still asks for its partner
// situation); Opslaan als onto a name the save will refuse (a colleague's
// link, FIFO or file the user may not write) gets that refusal in Qt's own
// file dialog in place of its question whether to replace the file: one
// box.
//
// The user runs the program as an ordinary user in a forked child; the
// colleague holds the return in a child of its own, with the lock the
// program puts on an open return. The scene is set up as root.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/programma.h"
#include "gebruikersprogramma.h"
#include "foundation/inifiles.h"
#include "foundation/valuekinds.h"
#include "platform/filerights.h"
#include "platform/messages.h"
#include "returndata/records/returndata.h"
#include "returndata/records/returnfile.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/anderprogramma.h"
#include "tests/support/as_other_user.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/support/koppelingen.h"
#include "tests/support/test_accounts.h"
#include "tests/support/wachttot.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/framework/forms/zylsubform.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"

namespace erfcollega {

namespace fs = std::filesystem;
using testaccounts::kCollega;
using testaccounts::kGebruiker;
using testaccounts::kKantoor;

// An entry of the scene with this owner, group and mode (a link: owner
// and group only).
void Van(const fs::path& pad, const TGebruiker& wie, gid_t groep, mode_t modus) {
  ASSERT_EQ(::lchown(pad.c_str(), wie.uid, groep), 0) << pad;
  if (!fs::is_symlink(pad)) {
    ASSERT_EQ(::chmod(pad.c_str(), modus), 0) << pad;
  }
}

using gebruikersprogramma::Programma;

class ErfCollega : public gebruikersprogramma::KantoorScene {};

// The colleague's return, whose partner situation is not filled in yet,
// opened by the user while the colleague has it open (read-only, named
// holder) and while no one has it (to be changed). Read-only, the office
// data and the print dialog open at once from the deceased's page; to be
// changed, the page still asks for the partner situation first and no
// dialog opens.
TEST_F(ErfCollega, AReadOnlyReturnAsksNothingBeforeTheOfficeDataOrAPrint) {
  const fs::path bestand = kantoor / "Jansen.E21A";
  {
    auto rd = erven2021fixture::RealistischeAangifte();
    rd->AangifteTeksten.set(returndata::Tekst::Partnersituatie, "");
    std::ofstream(bestand, std::ios::binary) << returndata::AangifteNaarBytes(*rd);
  }
  Van(bestand, kCollega, kKantoor, 0660);

  struct Geval {
    const char* waarom;
    bool collegaHoudt;
    std::string verwacht;
  };
  const std::vector<Geval> gevallen = {
      {"held by the colleague: read-only", true, "alleen-lezen\nkantoorgegevens: TdlgKantoor\nafdrukken: TAfdrukDlg\n"},
      {"held by no one: to be changed", false,
       "te wijzigen\nkantoorgegevens: niets\nbox: Vul de partnersituatie op de sterfdag in.\n"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    std::unique_ptr<TAnderProgramma> collega;
    if (g.collegaHoudt) {
      collega = std::make_unique<TAnderProgramma>(bestand.string(), kCollega);
      ASSERT_TRUE(collega->Houdt());
    }
    const std::string uit = InProgramma([&](Programma& p) -> std::string {
      p.Kies("mOpenen", bestand.string());
      if (!WachtTot([] { return !HuidigBestand.empty(); }) || !p.Uitgewerkt()) return "niet geopend\n" + p.Boxen();
      std::string t = p.hoofd().AlleenLezen() ? "alleen-lezen\n" : "te wijzigen\n";
      const std::string open = p.Boxen();
      // Read-only: the one box of the open names the colleague.
      if (!g.collegaHoudt || open.find("van gebruiker " + platform::ownerName(kCollega.uid) + ".") == std::string::npos)
        t += open;
      // On the deceased's page, where the partner situation is asked.
      TZylSubForm* s = p.hoofd().HuidigeSubForm();
      if (!s || s->SchermNaam() != "Personalia" || s->HuidigePagina() != 0) return t + "niet op de eerste pagina\n";
      // A command given from the page's first field (where the focus is
      // in a read-only return; in one to be changed the focus would be in
      // a cell whose own check comes first), then what opened (the dialog
      // closed at once) and said.
      const auto opent = [&p](const std::function<void()>& commando) {
        p.hoofd().activateWindow();
        if (!QTest::qWaitForWindowActive(&p.hoofd())) return std::string("niet actief\n");
        if (auto* veld = p.hoofd().findChild<QWidget*>(QStringLiteral("ErgGeslachtOverledene"))) veld->setFocus();
        std::string geopend = "niets";
        ModaalWacht dialoog = ZodraModaal<QDialog>(
            [&](QDialog* d) {
              geopend = d->metaObject()->className();
              d->reject();
            },
            [](QDialog* d) { return !qobject_cast<QMessageBox*>(d); });
        commando();
        (void)p.Uitgewerkt();
        return geopend + "\n" + p.Boxen();
      };
      t += "kantoorgegevens: " + opent([&] { p.hoofd().Actie("mBewerkKantoorGegs")->trigger(); });
      // Ctrl+P, read-only (a return to be changed passes the print's leave
      // check with the check of its save question).
      if (g.collegaHoudt)
        t += "afdrukken: " + opent([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier); });
      return t;
    });
    EXPECT_EQ(uit, g.verwacht);
  }
}

// Opslaan als in Qt's own file dialog onto a name in the office's folder:
// a colleague's link (to a return of the colleague's, to nothing), FIFO or
// return the user may not write gets the save's refusal in place of the
// question whether to replace it, and the dialog stays for another name
// (here cancelled): one box, nothing saved, the entry and what it leads to
// as they were. A return of the user's own there still gets the program's
// question (Ja) and is replaced; Qt's own question never comes.
TEST_F(ErfCollega, SaveAsOntoANameTheSaveRefusesGetsOneBoxInPlaceOfTheOverwriteQuestion) {
  const fs::path vanCollega = kantoor / "Collega.E21A";
  koppelingen::Schrijf(vanCollega, "van de collega");
  Van(vanCollega, kCollega, kKantoor, 0660);
  const std::string collega = platform::ownerName(kCollega.uid);

  struct Geval {
    const char* waarom;
    const char* naam;
    std::function<void(const fs::path&)> maak;
    // How the one box goes on after the name ('' none: the question, then
    // saved); @ stands for the name.
    std::string box;
  };
  const std::string koppeling = "De koppeling (symbolische link) @ (eigenaar: " + collega + ") wordt niet gevolgd";
  const std::vector<Geval> gevallen = {
      {"a colleague's link to the colleague's return", "Koppeling",
       [&](const fs::path& pad) {
         fs::create_symlink(vanCollega, pad);
         Van(pad, kCollega, kKantoor, 0);
       },
       koppeling},
      {"a colleague's link to nothing", "Nergens",
       [&](const fs::path& pad) {
         fs::create_symlink(kantoor / "Nergens2.E21A", pad);
         Van(pad, kCollega, kKantoor, 0);
       },
       koppeling},
      {"a colleague's FIFO", "Fifo",
       [](const fs::path& pad) {
         ASSERT_EQ(::mkfifo(pad.c_str(), 0660), 0);
         Van(pad, kCollega, kKantoor, 0660);
       },
       "Onder deze naam staat een FIFO (named pipe) van een andere gebruiker (" + collega +
           "); die wordt niet gebruikt. Laat het verwijderen door de beheerder.\n"},
      {"a colleague's return the user may not write", "Alleen",
       [](const fs::path& pad) {
         koppelingen::Schrijf(pad, "van de collega");
         Van(pad, kCollega, kCollega.gid, 0644);
       },
       "Het bestand (eigenaar: " + collega +
           ") mag door deze gebruiker niet worden gewijzigd; het wordt niet vervangen, gewijzigd of verwijderd. Laat "
           "de eigenaar of de beheerder de rechten aanpassen.\n"},
      {"a return of the user's own", "Eigen",
       [](const fs::path& pad) {
         koppelingen::Schrijf(pad, "van de gebruiker");
         Van(pad, kGebruiker, kKantoor, 0660);
       },
       ""},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const fs::path pad = kantoor / (std::string(g.naam) + ".E21A");
    g.maak(pad);
    struct stat voor {};
    ASSERT_EQ(::lstat(pad.c_str(), &voor), 0);
    const std::string uit = InProgramma([&](Programma& p) -> std::string {
      // Qt's own question (it must not come), answered Ja; the dialog: the
      // name typed and OK, and where it stays, cancelled.
      std::string vragen;
      ModaalWacht vraag = ElkModaal<QMessageBox>([&](QMessageBox* box) {
        vragen += "vraag\n";
        if (QAbstractButton* ja = box->button(QMessageBox::Yes))
          ja->click();
        else
          box->accept();
      });
      int getoond = 0;
      ModaalWacht dialoog = ElkModaal<QFileDialog>([&](QFileDialog* d) {
        if (++getoond == 1) {
          auto* naam = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
          if (!naam) return;
          naam->setText(QString::fromStdString(pad.string()));
          QTest::keyClick(naam, Qt::Key_Return);
        }
        if (d->isVisible()) d->reject();
      });
      p.hoofd().Actie("mOpslaanAls")->trigger();
      if (!p.Uitgewerkt()) return "niet uitgewerkt\n";
      return vragen + p.Boxen() + "dialogen: " + std::to_string(getoond) + "\n" +
             (HuidigBestand.empty() ? "niets opgeslagen\n" : "opgeslagen als " + HuidigBestand + "\n");
    });
    if (g.box.empty()) {
      EXPECT_EQ(uit, "box: " + pad.string() + " bestaat al.\r\nWilt u het vervangen?\ndialogen: 1\nopgeslagen als " +
                         (kantoor / g.naam).string() + "\n");
      continue;
    }
    std::string box = g.box;
    if (const auto at = box.find('@'); at != std::string::npos) box.replace(at, 1, pad.string());
    EXPECT_EQ(uit.rfind("box: " + pad.string() + "\r\n" + box, 0), 0u) << uit;
    EXPECT_EQ(uit.find("box: ", 1), std::string::npos) << uit;
    EXPECT_EQ(uit.find("vraag"), std::string::npos) << uit;
    const std::string slot = "\ndialogen: 1\nniets opgeslagen\n";
    EXPECT_TRUE(uit.size() > slot.size() && uit.compare(uit.size() - slot.size(), slot.size(), slot) == 0) << uit;
    struct stat na {};
    ASSERT_EQ(::lstat(pad.c_str(), &na), 0);
    EXPECT_EQ(na.st_ino, voor.st_ino);
    EXPECT_EQ(na.st_uid, kCollega.uid);
    EXPECT_EQ(koppelingen::Lees(vanCollega), "van de collega");
  }
}

}  // namespace erfcollega
