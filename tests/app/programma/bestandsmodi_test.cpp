// Every file the program writes outside the sending area, and every folder
// it makes for them, checked for its mode under umask 022 (a desktop
// session's): the files hold names of the deceased, their heirs and their
// citizen service numbers, and are for their owner's eyes only.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "afdrukstart.h"
#include "foundation/fileutils.h"
#include "foundation/logfile.h"
#include "foundation/settingsfolder.h"
#include "foundation/settingspair.h"
#include "foundation/storageareas.h"
#include "platform/messages.h"
#include "print/output/afdruklaag.h"
#include "print/output/printerinstellingen.h"
#include "print/output/qt/canvasuitvoer.h"
#include "print/output/regelbewerkingen.h"
#include "print/output/uitvoerdoel.h"
#include "returndata/records/office.h"
#include "returndata/records/returnfile.h"
#include "tests/foundation/xdg_omgeving.h"
#include "ui/screens/tools/bladwijzers/bladwijzerbestanden.h"

namespace {

// Gives the permission bits of what the path leads to, through links, since stat follows them.
unsigned Modus(const std::string& pad) {
  struct stat st {};
  // 07777 + 1 is 010000, one bit above the mask below, so a missing file can equal neither 0600
  // nor 0700 and fails its row.
  if (::stat(pad.c_str(), &st) != 0) return 07777 + 1;  // missing: no mode matches
  // The mask drops the file type but keeps setuid, setgid and sticky: a regular file's 0100600
  // becomes 0600, while a folder with setgid gives 02700 and does not pass for 0700.
  return st.st_mode & 07777;
}

// One print job to the file target (4 rich text, 5 PDF).
bool Afdruk(int doel, const std::string& pad) {
  StartAfdrukLaag(doel);
  Bestandsnaam = pad;
  const bool goed = AfdrukTaak([](int) {
    PrintRegel("Burgerservicenummer 123456782");
    PrintBuffer();
  });
  // A rich text job leaves no target 4 behind for the rows after it.
  ZetUitvoerDoel(5, nullptr);
  HerstelAfdrukLaag();
  return goed;
}

// One mode holds for all the paths a row returns, so a file (0600) and its folder (0700) take a
// row each.
struct Bestand {
  const char* wat;
  // Writes the file; gives the paths that must have the mode.
  std::function<std::vector<std::string>(XdgOmgeving&)> schrijf;
  unsigned modus;
};

// Under umask 022 a plain 0666 create gives 0644 and a plain 0777 mkdir gives 0755, so 0600 and
// 0700 show that the writer itself narrowed the mode.
TEST(FileModes, EveryFileIsPrivateUnderAnOpenUmask) {
  TTermijn termijn;
  const Bestand bestanden[] = {
      {"return",
       [](XdgOmgeving& x) {
         const std::string naam = x.map("aangiften") + "/Jansen";
         returndata::SchrijfAangiftebestand(naam, "");
         return std::vector<std::string>{naam + ".E21A"};
       },
       0600},
      {"settings",
       [&termijn](XdgOmgeving&) {
         TMorvaneINI ini;
         ini.WritePad("Boedix2021", "Huidige_Bestand", "/home/a/Jansen", termijn);
         return std::vector<std::string>{ini.FileName()};
       },
       0600},
      {"settings folder",
       [](XdgOmgeving&) {
         // No key is written here, so the folder has to come from making this object or from
         // asking for the folder's name.
         TMorvaneINI ini;
         return std::vector<std::string>{wtAlg32::GetInstellingenDir()};
       },
       0700},
      {"log",
       [](XdgOmgeving&) {
         wtAlg32::FoutMelding("Fout bij openen van Jansen", true);
         std::string naam;
         wtAlg32::GetLogBestandsNaam(naam);
         return std::vector<std::string>{naam};
       },
       0600},
      {"bookmarks",
       [](XdgOmgeving&) {
         const TBladwijzerBestanden b = TBladwijzerBestanden::Standaard();
         SchrijfBladwijzers(b, {{0, "Jansen", false, "\\Personalia\\Overledene"}});
         return std::vector<std::string>{b.Boom, b.Data};
       },
       0600},
      {"office data",
       [](XdgOmgeving& x) {
         // This row does not make the folder first: writing the office data has to create it as
         // well as the file.
         returndata::KantoorOpslaggebied = x.tmp.file("kantoor-nieuw");
         returndata::KantoorGegevens.Naam1 = "Kantoor";
         returndata::SchrijfKantoor();
         return std::vector<std::string>{x.tmp.file("kantoor-nieuw/Kant2021")};
       },
       0600},
      {"office data folder",
       [](XdgOmgeving& x) {
         returndata::KantoorOpslaggebied = x.tmp.file("kantoor-map");
         returndata::SchrijfKantoor();
         return std::vector<std::string>{x.tmp.file("kantoor-map")};
       },
       0700},
      {"print settings and their folder",
       [&termijn](XdgOmgeving& x) {
         // The folder and the file name are joined as they stand, so the folder must end in a
         // slash.
         PrinterMap = x.tmp.file("afdruk/instellingen") + "/";
         PrinterBestandsnaam = "Boedix2021.prs";
         SchrijfPrinterBestand(termijn);
         return std::vector<std::string>{PrinterMap + PrinterBestandsnaam};
       },
       0600},
      {"storage area made for returns",
       [](XdgOmgeving& x) {
         std::string melding;
         wtAlg32::OKdir(x.tmp.file("docs/Morvane/2021/Boedix2021"), melding, false, nullptr);
         // Each level made on the way counts, not just the deepest: a parent left at 0755 fails
         // the row.
         return std::vector<std::string>{x.tmp.file("docs/Morvane/2021/Boedix2021"),
                                         x.tmp.file("docs/Morvane/2021"), x.tmp.file("docs/Morvane")};
       },
       0700},
      {"storage area made for output",
       [&termijn](XdgOmgeving& x) {
         std::string melding;
         EnsureDir(x.tmp.file("uitvoer/pdf"), melding, termijn);
         return std::vector<std::string>{x.tmp.file("uitvoer/pdf"), x.tmp.file("uitvoer")};
       },
       0700},
      {"PDF",
       [](XdgOmgeving& x) {
         const std::string pad = x.map("pdf") + "/Jansen.pdf";
         // The result is not looked at, because a failed job leaves no file and Modus then reports
         // 010000.
         Afdruk(5, pad);
         return std::vector<std::string>{pad};
       },
       0600},
      {"rich text",
       [](XdgOmgeving& x) {
         const std::string pad = x.map("rtf") + "/Jansen.rtf";
         Afdruk(4, pad);
         return std::vector<std::string>{pad};
       },
       0600},
  };
  // Collects the boxes of all rows, so that none waits for an answer; they are judged after the
  // loop.
  platform::ScopedRecordingMessages boxen;
  const mode_t oud = ::umask(022);
  for (const Bestand& b : bestanden) {
    SCOPED_TRACE(b.wat);
    // Each row gets its own environment, which must live until its paths are checked.
    XdgOmgeving xdg;
    for (const std::string& pad : b.schrijf(xdg)) EXPECT_EQ(Modus(pad), b.modus) << pad;
  }
  ::umask(oud);
  // These globals outlast the rows, and the area still names a folder in an environment that has
  // ended.
  returndata::KantoorOpslaggebied.clear();
  returndata::WisKantoorgegevens();
  // A box fails the test even when every mode was right.
  for (const auto& c : boxen.service.calls()) ADD_FAILURE() << "melding: " << c.text;
}

}  // namespace
