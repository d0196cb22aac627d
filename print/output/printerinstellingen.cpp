#include "print/output/printerinstellingen.h"

#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

#include <fcntl.h>

#include "foundation/fileutils.h"
#include "foundation/inifiles.h"
#include "foundation/logfile.h"
#include "foundation/sharedfile.h"
#include "foundation/storageareas.h"
#include "foundation/strtypes.h"
#include "platform/messages.h"
#include "platform/ownedfd.h"
#include "platform/whomaywrite.h"
#include "print/output/afdruklaag.h"
#include "print/output/regelbewerkingen.h"
#include "print/output/winrtf.h"

namespace {

const char* const kSectie = "Printer";
const std::string kVorigJaar = "2020";

std::string StandaardRKopIB() { return "Toelichting inkomen " + StrTypes::Copy(kVorigJaar, 1, 24); }

std::array<bool, static_cast<std::size_t>(TInstellingGroep::Aantal)>& groepen() {
  static std::array<bool, static_cast<std::size_t>(TInstellingGroep::Aantal)> g = [] {
    std::array<bool, static_cast<std::size_t>(TInstellingGroep::Aantal)> a{};
    a.fill(true);
    return a;
  }();
  return g;
}

std::string MapMetSlash(const std::string& map) {
  if (map.empty() || map.back() == '/') return map;
  return map + "/";
}

std::string Kort(const std::string& tekst, int n) { return StrTypes::Copy(tekst, 1, n); }

char LeesTeken(TIniFile& ini, const char* sleutel, char standaard) {
  const std::string s = ini.ReadString(kSectie, sleutel, std::string(1, standaard));
  return s.empty() ? standaard : s[0];
}

}  // namespace

TPrinterInstellingen PrinterInstellingen = [] {
  TPrinterInstellingen p;
  p.RKopIB = StandaardRKopIB();
  return p;
}();
std::string defRKopIB = StandaardRKopIB();
std::string PrinterBestandsnaam = "printer.prs";
std::string PrinterMap;

bool ToonGroep(TInstellingGroep groep) { return groepen()[static_cast<std::size_t>(groep)]; }
void ZetToonGroep(TInstellingGroep groep, bool tonen) { groepen()[static_cast<std::size_t>(groep)] = tonen; }
void ToonAlleGroepen() { groepen().fill(true); }

void ZetStandaardPrinterInstellingen() {
  PrinterInstellingen = TPrinterInstellingen{};
  defRKopIB = StandaardRKopIB();
  PrinterInstellingen.RKopIB = defRKopIB;
  PrinterInstellingen.RKopVB.clear();
}

void LeesPrinterIni(TIniFile& ini) {
  const TPrinterInstellingen d;
  TPrinterInstellingen& p = PrinterInstellingen;
  auto i = [&](const char* sleutel, std::int32_t standaard) {
    return static_cast<std::int32_t>(ini.ReadInteger(kSectie, sleutel, standaard));
  };
  p.HetFont = Kort(ini.ReadString(kSectie, "HetFont", d.HetFont), 40);
  defRKopIB = Kort(ini.ReadString(kSectie, "defRKopIB", StandaardRKopIB()), 40);
  p.RKopIB = Kort(ini.ReadString(kSectie, "RKopIB", defRKopIB), 40);
  p.RKopVB = Kort(ini.ReadString(kSectie, "RKopVB", ""), 40);
  p.Wysiwyg = i("Wysiwyg", d.Wysiwyg);
  p.Nihilprint = i("Nihilprint", d.Nihilprint);
  p.EuroSymbool = LeesTeken(ini, "EuroSymbool", d.EuroSymbool);
  p.GuldenSymbool = LeesTeken(ini, "GuldenSymbool", d.GuldenSymbool);
  p.RasterZ = i("RasterZ", d.RasterZ);
  p.LinkerM = i("LinkerM", d.LinkerM);
  p.BovenM = i("BovenM", d.BovenM);
  p.OnderM = i("OnderM", d.OnderM);
  p.StandaardGr = i("StandaardGr", d.StandaardGr);
  p.Kop1Gr = i("Kop1Gr", d.Kop1Gr);
  p.Kop2Gr = i("Kop2Gr", d.Kop2Gr);
  p.SubKopGr = i("SubKopGr", d.SubKopGr);
  p.PaginaKopGr = i("PaginaKopGr", d.PaginaKopGr);
  p.LijnSoort = i("LijnSoort", d.LijnSoort);
  p.LijnOnderGetal = i("LijnOnderGetal", d.LijnOnderGetal);
  p.Kop1Vet = i("Kop1Vet", d.Kop1Vet);
  p.Kop2Vet = i("Kop2Vet", d.Kop2Vet);
  p.SubKopVet = i("SubKopVet", d.SubKopVet);
  p.PaginaKopVet = i("PaginaKopVet", d.PaginaKopVet);
  p.Kop1Cursief = i("Kop1Cursief", d.Kop1Cursief);
  p.Kop2Cursief = i("Kop2Cursief", d.Kop2Cursief);
  p.SubKopCursief = i("SubKopCursief", d.SubKopCursief);
  p.PaginaKopCursief = i("PaginaKopCursief", d.PaginaKopCursief);
  p.Kop1Onderstreept = i("Kop1Onderstreept", d.Kop1Onderstreept);
  p.Kop2Onderstreept = i("Kop2Onderstreept", d.Kop2Onderstreept);
  p.SubKopOnderstreept = i("SubKopOnderstreept", d.SubKopOnderstreept);
  p.PaginaKopOnderstreept = i("PaginaKopOnderstreept", d.PaginaKopOnderstreept);
  p.SubKopRechts = i("SubKopRechts", d.SubKopRechts);
  p.SubKopKapitaal = i("SubKopKapitaal", d.SubKopKapitaal);
  p.ValSymAfdruk = i("ValSymAfdruk", d.ValSymAfdruk);
  p.NulAfdruk = i("NulAfdruk", d.NulAfdruk);
  p.KantNaamErboven = i("KantNaamErboven", d.KantNaamErboven);
}

namespace {

// Every key of the shown groups in its fixed order, with the text the
// file holds for the value.
void VoorElkeSleutel(const std::function<void(const char* sleutel, const std::string& tekst)>& doe) {
  const TPrinterInstellingen& p = PrinterInstellingen;
  auto i = [&](const char* sleutel, std::int32_t waarde) { doe(sleutel, std::to_string(waarde)); };
  auto s = [&](const char* sleutel, const std::string& waarde) { doe(sleutel, waarde); };
  using G = TInstellingGroep;
  i("Wysiwyg", p.Wysiwyg);
  if (ToonGroep(G::Lettertype)) s("HetFont", p.HetFont);
  if (ToonGroep(G::LinkerMarge)) i("LinkerM", p.LinkerM);
  if (ToonGroep(G::BovenMarge)) i("BovenM", p.BovenM);
  if (ToonGroep(G::OnderMarge)) i("OnderM", p.OnderM);
  if (ToonGroep(G::Valuta)) {
    i("ValSymAfdruk", p.ValSymAfdruk);
    s("EuroSymbool", std::string(1, p.EuroSymbool));
    s("GuldenSymbool", std::string(1, p.GuldenSymbool));
  }
  if (ToonGroep(G::NulBedragen)) i("NulAfdruk", p.NulAfdruk);
  if (ToonGroep(G::KantoorNaam)) i("KantNaamErboven", p.KantNaamErboven);
  if (ToonGroep(G::NihilTekst)) i("Nihilprint", p.Nihilprint);
  if (ToonGroep(G::Lijnen)) i("LijnSoort", p.LijnSoort);
  if (ToonGroep(G::LijnenOnderTotalen)) i("LijnOnderGetal", p.LijnOnderGetal);
  if (ToonGroep(G::KopTeksten)) {
    s("RKopIB", p.RKopIB);
    s("RKopVB", p.RKopVB);
    s("defRKopIB", defRKopIB);
  }
  if (ToonGroep(G::Raster)) i("RasterZ", p.RasterZ);
  if (ToonGroep(G::StandaardGrootte)) i("StandaardGr", p.StandaardGr);
  if (ToonGroep(G::Kop1)) {
    i("Kop1Gr", p.Kop1Gr);
    i("Kop1Vet", p.Kop1Vet);
    i("Kop1Cursief", p.Kop1Cursief);
    i("Kop1Onderstreept", p.Kop1Onderstreept);
  }
  if (ToonGroep(G::Kop2)) {
    i("Kop2Gr", p.Kop2Gr);
    i("Kop2Vet", p.Kop2Vet);
    i("Kop2Cursief", p.Kop2Cursief);
    i("Kop2Onderstreept", p.Kop2Onderstreept);
  }
  if (ToonGroep(G::SubKop)) {
    i("SubKopGr", p.SubKopGr);
    i("SubKopVet", p.SubKopVet);
    i("SubKopCursief", p.SubKopCursief);
    i("SubKopOnderstreept", p.SubKopOnderstreept);
    i("SubKopRechts", p.SubKopRechts);
    i("SubKopKapitaal", p.SubKopKapitaal);
  }
  if (ToonGroep(G::PaginaKop)) {
    i("PaginaKopGr", p.PaginaKopGr);
    i("PaginaKopVet", p.PaginaKopVet);
    i("PaginaKopCursief", p.PaginaKopCursief);
    i("PaginaKopOnderstreept", p.PaginaKopOnderstreept);
  }
}

// The settings file as this program last read or wrote it: its name, and
// the text of each key then. The file may be the office's, shared: a
// write of it changes only the keys set otherwise since, so that a
// colleague's change of another setting in between stays.
std::string gGelezenBestand;
TPrinterSleutels gGelezen;

std::string PrinterBestandspad() { return MapMetSlash(PrinterMap) + PrinterBestandsnaam; }

// Whether the settings' folder is one the office shares: there the file is
// the office's, and every colleague's save is made on it whoever made it
// (as the office's other files there); anywhere else it is the user's
// own, and another user's file under its name is not written.
bool VanKantoor(const std::string& map) {
  const platform::OwnedFd fd(::open(map.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  return fd.fd >= 0 && platform::officeShare(fd.fd).office;
}

void OnthoudGelezen(const std::string& bestand) {
  gGelezenBestand = bestand;
  gGelezen = PrinterSleutels();
}

}  // namespace

TPrinterSleutels PrinterSleutels() {
  TPrinterSleutels uit;
  VoorElkeSleutel([&](const char* sleutel, const std::string& tekst) { uit[sleutel] = tekst; });
  return uit;
}

void SchrijfPrinterIni(TIniFile& ini, TTermijn& termijn, const TPrinterSleutels* alsGelezen) {
  VoorElkeSleutel([&](const char* sleutel, const std::string& tekst) {
    if (alsGelezen) {
      const auto toen = alsGelezen->find(sleutel);
      if (toen != alsGelezen->end() && toen->second == tekst) return;
    }
    ini.WriteString(kSectie, sleutel, tekst, termijn);
  });
}

void LeesPrinterBestand() {
  const std::string naam = PrinterBestandspad();
  // The settings may lie in the office's folder, which others may write in:
  // what lies under the name is looked at without following a link, and
  // only a regular file is read (a colleague's too); a FIFO is not waited on.
  const TIngang ingang = BekijkIngang(naam);
  const bool geenMap = ingang.soort == TIngang::Soort::Fout && (ingang.fout == ENOENT || ingang.fout == ENOTDIR);
  if (ingang.soort == TIngang::Soort::Niets || geenMap) {
    ZetStandaardPrinterInstellingen();
    // Nothing was read: a write gives the file every key.
    gGelezenBestand.clear();
    return;
  }
  if (ingang.soort != TIngang::Soort::Bestand) throw EZylFouten(IngangMelding(naam, ingang));
  {
    const TGedeeldBestand test = OpenGedeeld(naam, O_RDONLY, 0, TEigendom::OokVanAnderen);
    if (!test) throw EZylFouten(test.melding);
  }
  TIniFile ini(naam);
  LeesPrinterIni(ini);
  OnthoudGelezen(naam);
}

void SchrijfPrinterBestand(TTermijn& termijn) {
  std::string fout;
  if (!EnsureDir(PrinterMap, fout, termijn)) throw EZylFouten(fout);
  const std::string naam = PrinterBestandspad();
  TIniFile ini(naam, VanKantoor(PrinterMap));
  // A file this program did not read (another area, or none read yet)
  // gets every key.
  SchrijfPrinterIni(ini, termijn, naam == gGelezenBestand ? &gGelezen : nullptr);
  OnthoudGelezen(naam);
}

void WinPrinterLees() {
  try {
    LeesPrinterBestand();
  } catch (const std::exception& e) {
    platform::messages().show(std::string("Fout bij inlezen afdrukinstellingen:\r\n") + e.what(),
                              platform::MsgKind::Error, platform::mbOK, 0);
  }
}

bool WinPrinterSchrijf(TTermijn& termijn, std::string* waarom) {
  try {
    SchrijfPrinterBestand(termijn);
    return true;
  } catch (const std::exception& e) {
    const std::string tekst = std::string("Fout bij opslag afdrukinstellingen:\r\n") + e.what();
    if (waarom)
      *waarom = tekst;
    else
      wtAlg32::FoutMelding(tekst, false);
    return false;
  }
}

void ZetOpslagPrinter(const std::string& afdrukinstellingenMap, const std::string& kantoorMap,
                      const std::string& standaardDataMap, const std::string& programmaNaam) {
  PrinterMap = afdrukinstellingenMap;
  PrinterBestandsnaam = programmaNaam + ".prs";
  if (PrinterMap.empty()) PrinterMap = kantoorMap;
  if (PrinterMap.empty() || !wtAlg32::OpslaggebiedBestaat(PrinterMap))
    PrinterMap = MapMetSlash(standaardDataMap) + "Afdrukinstellingen";
}

void PasPrinterInstellingenToe() {
  if (PrinterInstellingen.HetFont.empty()) WinPrinterLees();
  const TPrinterInstellingen& p = PrinterInstellingen;
  // 1. Currency signs.
  switch (p.ValSymAfdruk) {
    case 0:
      ValSym = false;
      for (char& c : ValutaTekens) c = ' ';
      break;
    case 1: {
      ValSym = true;
      const char letters[6] = {'f', 'E', '$', 'L', 'Y', 'o'};
      for (int i = 0; i < 6; ++i) ValutaTekens[i] = letters[i];
      break;
    }
    case 2: {
      ValSym = true;
      const char tekens[6] = {'\x83', '\x80', '$', '\xA3', '\xA5', '\xA4'};
      for (int i = 0; i < 6; ++i) ValutaTekens[i] = tekens[i];
      break;
    }
    default:
      break;
  }
  // 2. Margins.
  const int links = p.LinkerM < 0 ? 0 : (p.LinkerM > 15 ? 15 : p.LinkerM);
  LinkerMarge = links;
  Kantlijn = std::string(static_cast<std::size_t>(links), ' ');
  if (AangifteDocument) {
    BovenRegels = p.BovenM < 0 ? 0 : p.BovenM;
    OnderRegels = p.OnderM < 0 ? 0 : p.OnderM;
  } else {
    BovenRegels = 2;
    OnderRegels = 0;
  }
  // 3. Paper dimensions; the writer's copy.
  PapierVanPrinter = p.Wysiwyg == 1;
  TPrinterInstellingen kopie = p;
  kopie.LinkerM = links;
  WinRtf().ZetInstellingen(kopie);
  // 4. Zero amounts and the nil text.
  NulBlanco = p.NulAfdruk == 0;
  NihilTekst = p.Nihilprint ? "NIHIL" : "0";
  // 5. Lines, shading and fonts.
  LijnTeken = '~';
  switch (p.RasterZ) {
    case 0: GrijsNiveau = 255; break;
    case 1: GrijsNiveau = 240; break;
    case 2: GrijsNiveau = 224; break;
    case 3: GrijsNiveau = 192; break;
    default: break;
  }
  LijnChar = p.LijnSoort <= 0 ? ' ' : (p.LijnSoort == 1 ? '-' : '=');
  LijnOnderTotaal = p.LijnOnderGetal;
  StandaardFont = {p.HetFont, p.StandaardGr, false, false, false};
  GrootVetFont = {p.HetFont, p.SubKopGr + 2, true, false, false};
  Kop1Font = {p.HetFont, p.Kop1Gr, p.Kop1Vet != 0, p.Kop1Cursief != 0, p.Kop1Onderstreept != 0};
  Kop2Font = {p.HetFont, p.Kop2Gr, p.Kop2Vet != 0, p.Kop2Cursief != 0, p.Kop2Onderstreept != 0};
  SubKopFont = {p.HetFont, p.SubKopGr, p.SubKopVet != 0, p.SubKopCursief != 0, p.SubKopOnderstreept != 0};
  PaginaKopFont = {p.HetFont, p.PaginaKopGr, p.PaginaKopVet != 0, p.PaginaKopCursief != 0,
                   p.PaginaKopOnderstreept != 0};
  SubKopInKapitaal = p.SubKopKapitaal ? "j" : "n";
  SubKopRechtsPlaatsen = p.SubKopRechts ? "j" : "n";
}
