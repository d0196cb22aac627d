#pragma once
// The kinds of file the program makes in a storage area (the office data, a
// return, a PDF, a send file), each made and read by the program's own
// writer and reader, and a user's own home to run them in, as that user in
// a forked child, with the boxes the step says.
#include <sys/types.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "afdrukstart.h"
#include "foundation/settingsfolder.h"
#include "foundation/sharedfile.h"
#include "platform/atomicfile.h"
#include "platform/messages.h"
#include "print/output/afdruklaag.h"
#include "returndata/records/office.h"
#include "returndata/records/returnfile.h"
#include "tests/support/als_gebruiker.h"
#include "tests/support/koppelingen.h"
#include "xbrl/sending/bestandsio.h"

namespace kantoorsoorten {

// The user's own home for settings and log, so that a child's boxes are
// only those of what it does.
inline void ZetThuis(const std::filesystem::path& thuis) {
  for (const auto& [naam, sub] : std::vector<std::pair<const char*, const char*>>{
           {"HOME", ""}, {"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", "config"}, {"XDG_DOCUMENTS_DIR", "docs"}})
    ::setenv(naam, (thuis / sub).c_str(), 1);
  wtAlg32::test_hooks::HerstelInstellingen();
}

inline std::filesystem::path MaakThuis(const std::filesystem::path& dir, const std::string& naam, uid_t eigenaar,
                                       gid_t groep) {
  namespace fs = std::filesystem;
  const fs::path thuis = dir / naam;
  for (const char* sub : {"data/Morvane/Instellingen", "config", "docs"}) fs::create_directories(thuis / sub);
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(thuis, ec); it != fs::recursive_directory_iterator(); it.increment(ec))
    koppelingen::Map(it->path(), eigenaar, groep, 0700);
  koppelingen::Map(thuis, eigenaar, groep, 0700);
  return thuis;
}

// stap as 'wie', at home, with its boxes after what it says.
inline std::string Als(const TGebruiker& wie, const std::filesystem::path& thuis,
                       const std::function<std::string()>& stap) {
  const TKindUitkomst kind = AlsGebruiker(wie, [&]() -> std::string {
    ZetThuis(thuis);
    platform::ScopedRecordingMessages berichten;
    std::string uit = stap();
    for (const auto& c : berichten.service.calls()) uit += "\nbox: " + c.text;
    return uit;
  });
  return kind.beeindigd ? kind.tekst : "VASTGELOPEN";
}

// One print job to a PDF file.
inline bool MaakPdf(const std::string& pad, const std::string& regel) {
  StartAfdrukLaag(5);
  Bestandsnaam = pad;
  const bool goed = AfdrukTaak([&regel](int) {
    PrintRegel(regel);
    PrintBuffer();
  });
  HerstelAfdrukLaag();
  return goed;
}

// A kind of file the program makes: its name in the folder, its writer
// (the program's own; '' when it worked, else why) and its reader (what it
// read, or "niet gelezen" with the boxes).
struct Soort {
  const char* wat;
  const char* naam;
  std::function<std::string(const std::filesystem::path& map, const std::string& inhoud)> schrijf;
  std::function<std::string(const std::filesystem::path& map)> lees;
  bool collegaVervangt;  // the program lets a colleague replace it (the send file is the sender's own)
  // What the program asks before it replaces the file, "@" for its path.
  const char* vraag = "";
};

inline std::vector<Soort> Soorten() {
  namespace fs = std::filesystem;
  return {
      {"the office data", "Kant2021",
       [](const fs::path& map, const std::string& inhoud) -> std::string {
         // Read first and then typed in, as the office data dialog does:
         // only the file as read is replaced.
         returndata::KantoorOpslaggebied = map.string();
         returndata::WisKantoorgegevens();
         returndata::LeesKantoor();
         returndata::KantoorGegevens.Naam1 = inhoud;
         std::string waarom;
         return returndata::SchrijfKantoor(&waarom) ? "" : waarom;
       },
       [](const fs::path& map) -> std::string {
         returndata::KantoorOpslaggebied = map.string();
         returndata::WisKantoorgegevens();
         return returndata::LeesKantoor() ? returndata::KantoorGegevens.Naam1 : "niet gelezen";
       },
       true},
      {"a return saved under a new name", "Jansen.E21A",
       [](const fs::path& map, const std::string&) -> std::string {
         return returndata::SchrijfAangiftebestand((map / "Jansen").string(), "") ? "" : "niet opgeslagen";
       },
       [](const fs::path& map) -> std::string {
         int status = 0;
         try {
           return returndata::LeesAangiftebestand((map / "Jansen").string(), "", status) ? "gelezen" : "niet gelezen";
         } catch (const std::exception& e) {
           return std::string("niet gelezen: ") + e.what();
         }
       },
       true},
      {"a PDF", "Jansen.pdf",
       [](const fs::path& map, const std::string& inhoud) -> std::string {
         return MaakPdf((map / "Jansen.pdf").string(), inhoud) ? "" : "niet gemaakt";
       },
       [](const fs::path& map) -> std::string {
         std::string bytes;
         return platform::readWholeFile((map / "Jansen.pdf").string(), bytes) && bytes.rfind("%PDF", 0) == 0
                    ? "gelezen"
                    : "niet gelezen";
       },
       true, "\nbox: Het Pdf-bestand is al aanwezig: \r\n@\r\nWilt u dit bestand overschrijven? "},
      {"a send file", "ERF21A.xbrl",
       [](const fs::path& map, const std::string& inhoud) -> std::string {
         // As the hand-over places it: by the folder's rule.
         const TGedeeldeMap m = Tvm::MaakEnOpenMap(map.string() + "/");
         try {
           Tvm::SchrijfInGedeeldeMap(m, "ERF21A.xbrl", (map / "ERF21A.xbrl").string(), inhoud, -1,
                                     TEigendom::AlleenEigen);
         } catch (const std::exception& e) {
           return e.what();
         }
         return "";
       },
       [](const fs::path& map) -> std::string {
         std::string bytes, melding;
         return LeesGedeeld((map / "ERF21A.xbrl").string(), bytes, 1 << 20, melding, TEigendom::OokVanAnderen)
                    ? bytes
                    : "niet gelezen";
       },
       false},
  };
}

}  // namespace kantoorsoorten
