/*
 * Builds the list of titles from the link files beside the program, then works out per title which
 * local forms can be opened. LoadTitles runs three passes over the same list, and each relies on
 * what the previous one left in Code. The registry and the document register are only read. Titles
 * and keys sit in two parallel vectors, so an index in one must stay valid in the other.
 */
#include "ui/screens/reference/core/karvelontitles.h"

#include <algorithm>
#include <filesystem>

#include "foundation/shellfolders.h"
#include "foundation/texts.h"
#include "ui/screens/reference/core/codetables.h"

namespace fs = std::filesystem;

namespace {

std::string klein(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Gives the first run of digits only: "ERF2021" yields "2021", "A12B34" yields "12", and a text
// without digits yields an empty string.
std::string eersteCijfers(const std::string& s) {
  const std::size_t b = s.find_first_of("0123456789");
  if (b == std::string::npos) return {};
  const std::size_t e = s.find_first_not_of("0123456789", b);
  return s.substr(b, e == std::string::npos ? std::string::npos : e - b);
}

bool bestaatBestand(const PadUtf8& pad) {
  std::error_code ec;
  return !pad.empty() && fs::is_regular_file(pad, ec);
}

bool bestaatMap(const PadUtf8& pad) {
  std::error_code ec;
  return !pad.empty() && fs::is_directory(pad, ec);
}

// The file's modification time; 0 for a missing file.
fs::file_time_type::rep tijdVan(const PadUtf8& pad) {
  std::error_code ec;
  const auto t = fs::last_write_time(pad, ec);
  return ec ? 0 : t.time_since_epoch().count();
}

PadUtf8 metPad(const PadUtf8& map, const std::string& naam) { return (fs::path(map) / TekstAlsPad(naam)).string(); }

}  // namespace

TKarvelonTitels::TKarvelonTitels() : TKarvelonTitels(TBronnen{}) {}

// bronnen_ is declared before register_ and documenten_, so their initializers can already read
// it. The program path is filled in afterwards in the body, before the key is derived from it;
// LoadLinkFiles later takes its folder from the same member.
TKarvelonTitels::TKarvelonTitels(TBronnen bronnen)
    : bronnen_(std::move(bronnen)),
      register_(bronnen_.Register.empty() ? wtRegister::TRegistry::StandaardBestand() : bronnen_.Register),
      documenten_(bronnen_.DocumentRegister.empty() ? TDocumentRegister::ZoekBestand() : bronnen_.DocumentRegister) {
  if (bronnen_.ProgrammaBestand.empty()) bronnen_.ProgrammaBestand = ZylSHFolder::ProgrammaBestand();
  programKey_ = MaakProgramKey(bronnen_.ProgrammaBestand);
}

void TKarvelonTitels::SetServerPath(const std::string& pad) { serverPath_ = pad.empty() ? kStandaardServerPath : pad; }

void TKarvelonTitels::SetXMLInhoudName(const std::string& naam) {
  xmlInhoudName_ = naam.empty() ? kStandaardXMLInhoudName : naam;
}

std::string TKarvelonTitels::MaakProgramKey(const PadUtf8& programmaBestand) {
  std::string naam = fs::path(programmaBestand).filename().string();
  const std::size_t punt = naam.rfind('.');
  // A dot in first position is kept as part of the name. Only the last extension goes, so
  // "Boedix2021.1.exe" becomes "Boedix2021.1" and then, cut at the first digit, "boedix". A name
  // that starts with a digit gives an empty key.
  if (punt != std::string::npos && punt > 0) naam.resize(punt);
  const std::size_t cijfer = naam.find_first_of("0123456789");
  if (cijfer != std::string::npos) naam.resize(cijfer);
  return klein(PadAlsTekst(naam));
}

TBRQInfo* TKarvelonTitels::Titel(const std::string& sleutel) const {
  const std::string s = klein(StrTypes::Trim(sleutel));
  // The stored keys are already trimmed and in lower case, so only the argument needs folding.
  // With duplicate keys the first one wins.
  for (std::size_t i = 0; i < sleutels_.size(); ++i)
    if (sleutels_[i] == s) return titels_[i].get();
  return nullptr;
}

// The order matters: a newer link file can replace a title's Code, and FindInfobases then looks up
// folders by that Code and may itself change it to a successor.
void TKarvelonTitels::LoadTitles() {
  LoadLinkFiles();
  FindNewerLinkFiles();
  FindInfobases();
}

void TKarvelonTitels::LoadLinkFiles() {
  // This destroys the old titles, so pointers obtained earlier from Titel() become invalid.
  titels_.clear();
  sleutels_.clear();
  const fs::path map = fs::path(bronnen_.ProgrammaBestand).parent_path();
  std::vector<std::pair<std::string, fs::path>> gevonden;
  std::error_code ec;
  // The error_code forms keep a missing or unreadable folder from throwing; the loop then ends
  // with the files gathered so far, possibly none.
  for (fs::directory_iterator it(map, ec), eind; !ec && it != eind; it.increment(ec)) {
    std::error_code ec2;
    if (!it->is_regular_file(ec2)) continue;
    const fs::path& p = it->path();
    if (klein(p.extension().string()) != ".brq") continue;
    gevonden.emplace_back(klein(StrTypes::Trim(PadAlsTekst(p.stem().string()))), p);
  }
  // The folder's order is the file system's; the list keeps its keys in order.
  std::stable_sort(gevonden.begin(), gevonden.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [sleutel, pad] : gevonden) {
    auto t = std::make_unique<TBRQInfo>();
    // The result is not tested: a link file that fails to read still takes its place in the list,
    // under the key from its file name.
    t->ReadLinkFileFrom(pad.string());
    t->NfoAanwezig = t->PlxAanwezig = t->PdfAanwezig = false;
    t->NfoBestand.clear();
    t->PlxBestand.clear();
    t->PlxProgramma.clear();
    sleutels_.push_back(sleutel);
    titels_.push_back(std::move(t));
  }
}

bool TKarvelonTitels::nfoSleutelsAanwezig() const {
  return register_.KeyExists(wtRegister::HKEY_CURRENT_USER, kNfoPad) &&
         register_.HasSubKeys(wtRegister::HKEY_CURRENT_USER, kNfoPad);
}

PadUtf8 TKarvelonTitels::TitelMap(const TBRQInfo& titel) const {
  const std::string basis = std::string(kNfoPad) + "\\";
  const auto probeer = [&](const std::string& sub, PadUtf8& map) {
    // A key that exists ends the search even when its default value is empty; the callers then
    // skip the title. For "SUC2021" the order tried is "NET_SUC2021", "SUC2021", "ERF2021".
    if (sub.empty() || !register_.KeyExists(wtRegister::HKEY_CURRENT_USER, basis + sub)) return false;
    map = register_.ReadString(wtRegister::HKEY_CURRENT_USER, basis + sub, "");
    return true;
  };
  PadUtf8 map;
  if (probeer("NET_" + titel.Code, map) || probeer(titel.Code, map)) return map;
  if (!titel.Code.empty() && titel.Code.find(KarvelonCodes::FallbackBevat()) != std::string::npos) {
    const std::string cijfers = eersteCijfers(titel.Code);
    if (probeer(KarvelonCodes::FallbackVervanger() + cijfers, map)) return map;
  }
  return {};
}

void TKarvelonTitels::FindNewerLinkFiles() {
  if (!nfoSleutelsAanwezig()) return;
  for (auto& t : titels_) {
    if (t->Code.empty()) continue;
    const PadUtf8 map = TitelMap(*t);
    if (map.empty()) continue;
    const PadUtf8 geinstalleerd = metPad(map, t->Code + ".brq");
    if (!bestaatBestand(geinstalleerd)) continue;
    // Strictly newer, so equal times keep the file from the program folder. Reading the installed
    // file also moves LinkFileName to it, while the key in sleutels_ stays as it was.
    if (tijdVan(geinstalleerd) > tijdVan(t->LinkFileName)) {
      t->ReadLinkFileFrom(geinstalleerd);
    }
  }
}

// Stops at the first hit, so later titles keep PdfAanwezig as it was even if they have a document
// too.
bool TKarvelonTitels::PdfAvailable() {
  for (auto& t : titels_) {
    if (documenten_.DocumentAvailable(t->Code)) {
      t->PdfAanwezig = true;
      return true;
    }
  }
  return false;
}

void TKarvelonTitels::FindInfobases() {
  // Asked once for the whole list, and before the loop below renames any Code, so documents are
  // looked up under the codes from the link files.
  const bool pdf = PdfAvailable();
  if (nfoSleutelsAanwezig()) {
    for (auto& t : titels_) {
      if (t->Code.empty()) continue;
      const PadUtf8 map = TitelMap(*t);
      if (map.empty()) continue;
      const std::string opvolger = KarvelonCodes::Opvolger(t->Code);
      // The folder was found under the old code, but the files in it are sought under the
      // successor: "SUC2020" becomes "ERF2020", so the infobase is "ERF2020.sdw". The new Code
      // stays on the title and also decides the ".efa" name further down.
      if (!opvolger.empty()) t->Code = opvolger;
      const PadUtf8 sdw = metPad(map, t->Code + ".sdw");
      if (bestaatBestand(sdw)) {
        t->NfoBestand = sdw;
        t->NfoAanwezig = pdf;
      }
    }
  }
  const std::string plxBasis = "SOFTWARE\\Morvane\\Plx\\";
  for (auto& t : titels_) {
    t->PlxAanwezig = false;
    t->PlxBestand.clear();
    t->PlxProgramma.clear();
    // The key is the digits alone, so "ERF2020" and "SCW2020" share the entry "2020" and differ
    // only in their content file.
    const std::string sleutel = eersteCijfers(t->Code);
    if (sleutel.empty()) continue;
    std::string installDir, contentDir;
    // Both values must be read; if either is absent the title keeps the cleared fields set above.
    if (!register_.ReadString(wtRegister::HKEY_LOCAL_MACHINE, plxBasis + sleutel, "InstallDir", installDir) ||
        !register_.ReadString(wtRegister::HKEY_LOCAL_MACHINE, plxBasis + sleutel, "ContentDir", contentDir))
      continue;
    const PadUtf8 viewer = metPad(installDir, "Plx");
    const PadUtf8 inhoud = metPad(contentDir, t->Code + ".efa");
    // Nothing is filled in until viewer, content folder and content file have all been found, so a
    // true PlxAanwezig goes with both paths being set.
    if (bestaatBestand(viewer) && bestaatMap(contentDir) && bestaatBestand(inhoud)) {
      t->PlxProgramma = viewer;
      t->PlxBestand = inhoud;
      t->PlxAanwezig = true;
    }
  }
}
