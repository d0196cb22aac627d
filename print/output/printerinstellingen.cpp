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
#include "foundation/paths.h"
#include "foundation/perkeysave.h"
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
// A settings file is a few kilobytes; the ini file reads at most this.
constexpr std::size_t kMaxPrinterBestand = 16u * 1024u * 1024u;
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
  LettertypeGekozen();
}

namespace {

// The keys of section "Printer" into p and defKop (built-in default when
// missing).
void LeesIni(TIniFile& ini, TPrinterInstellingen& p, std::string& defKop) {
  const TPrinterInstellingen d;
  auto i = [&](const char* sleutel, std::int32_t standaard) {
    return static_cast<std::int32_t>(ini.ReadInteger(kSectie, sleutel, standaard));
  };
  p.HetFont = Kort(ini.ReadString(kSectie, "HetFont", d.HetFont), 40);
  defKop = Kort(ini.ReadString(kSectie, "defRKopIB", StandaardRKopIB()), 40);
  p.RKopIB = Kort(ini.ReadString(kSectie, "RKopIB", defKop), 40);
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

}  // namespace

void LeesPrinterIni(TIniFile& ini) { LeesIni(ini, PrinterInstellingen, defRKopIB); }

namespace {

// One key as the file holds it, the setting's name in the dialog's words
// and its value as the dialog shows it.
struct TSleutel {
  std::string tekst;
  const char* naam;
  std::string getoond;
};

// Every key of the shown groups in its fixed order.
void VoorElkeSleutel(const TPrinterInstellingen& p, const std::string& defKop,
                     const std::function<void(const char* sleutel, const TSleutel& s)>& doe) {
  auto i = [&](const char* sleutel, std::int32_t waarde, const char* naam) {
    doe(sleutel, {std::to_string(waarde), naam, std::to_string(waarde)});
  };
  auto v = [&](const char* sleutel, std::int32_t waarde, const char* naam) {
    doe(sleutel, {std::to_string(waarde), naam, waarde ? "aan" : "uit"});
  };
  auto k = [&](const char* sleutel, std::int32_t waarde, const char* naam, std::initializer_list<const char*> keuzes) {
    const bool bekend = waarde >= 0 && static_cast<std::size_t>(waarde) < keuzes.size();
    doe(sleutel, {std::to_string(waarde), naam, bekend ? keuzes.begin()[waarde] : std::to_string(waarde)});
  };
  auto s = [&](const char* sleutel, const std::string& waarde, const char* naam) {
    doe(sleutel, {waarde, naam, "\"" + waarde + "\""});
  };
  using G = TInstellingGroep;
  v("Wysiwyg", p.Wysiwyg, "De papierafmetingen van de printer gebruiken");
  if (ToonGroep(G::Lettertype)) s("HetFont", p.HetFont, "Lettertype");
  if (ToonGroep(G::LinkerMarge)) i("LinkerM", p.LinkerM, "Linkermarge");
  if (ToonGroep(G::BovenMarge)) i("BovenM", p.BovenM, "Bovenmarge");
  if (ToonGroep(G::OnderMarge)) i("OnderM", p.OnderM, "Ondermarge");
  if (ToonGroep(G::Valuta)) {
    k("ValSymAfdruk", p.ValSymAfdruk, "Valutateken", {"Niet", "Letter", "Symbool"});
    s("EuroSymbool", std::string(1, p.EuroSymbool), "Euroteken");
    s("GuldenSymbool", std::string(1, p.GuldenSymbool), "Guldenteken");
  }
  if (ToonGroep(G::NulBedragen)) v("NulAfdruk", p.NulAfdruk, "Druk nul af");
  if (ToonGroep(G::KantoorNaam)) v("KantNaamErboven", p.KantNaamErboven, "Kantoornaam boven rapport");
  if (ToonGroep(G::NihilTekst)) v("Nihilprint", p.Nihilprint, "Tekst \"NIHIL\" afdrukken");
  if (ToonGroep(G::Lijnen)) k("LijnSoort", p.LijnSoort, "Lijnen", {"Geen", "Dun", "Vet"});
  if (ToonGroep(G::LijnenOnderTotalen))
    k("LijnOnderGetal", p.LijnOnderGetal, "Lijnen onder totalen", {"Geen", "Dun", "Vet"});
  if (ToonGroep(G::KopTeksten)) {
    s("RKopIB", p.RKopIB, "Kopje boven rapport");
    s("RKopVB", p.RKopVB, "Kopje boven jaarrekening");
    s("defRKopIB", defKop, "Standaardkopje boven rapport");
  }
  if (ToonGroep(G::Raster))
    k("RasterZ", p.RasterZ, "Raster op aangiftebiljet", {"Geen", "Licht", "Normaal", "Donker"});
  if (ToonGroep(G::StandaardGrootte)) i("StandaardGr", p.StandaardGr, "Grootte standaardtekst");
  const auto kop = [&](const char* gr, const char* vet, const char* cursief, const char* onder, std::int32_t g,
                       std::int32_t ve, std::int32_t c, std::int32_t o, const char* naamGr, const char* naamVet,
                       const char* naamCursief, const char* naamOnder) {
    i(gr, g, naamGr);
    v(vet, ve, naamVet);
    v(cursief, c, naamCursief);
    v(onder, o, naamOnder);
  };
  if (ToonGroep(G::Kop1))
    kop("Kop1Gr", "Kop1Vet", "Kop1Cursief", "Kop1Onderstreept", p.Kop1Gr, p.Kop1Vet, p.Kop1Cursief,
        p.Kop1Onderstreept, "Grootte kopjes boven vragen bijlage / rapport",
        "Kopjes boven vragen bijlage / rapport vet", "Kopjes boven vragen bijlage / rapport cursief",
        "Kopjes boven vragen bijlage / rapport onderstreept");
  if (ToonGroep(G::Kop2))
    kop("Kop2Gr", "Kop2Vet", "Kop2Cursief", "Kop2Onderstreept", p.Kop2Gr, p.Kop2Vet, p.Kop2Cursief,
        p.Kop2Onderstreept, "Grootte kopjes boven vragen aangiftebiljet", "Kopjes boven vragen aangiftebiljet vet",
        "Kopjes boven vragen aangiftebiljet cursief", "Kopjes boven vragen aangiftebiljet onderstreept");
  if (ToonGroep(G::SubKop)) {
    kop("SubKopGr", "SubKopVet", "SubKopCursief", "SubKopOnderstreept", p.SubKopGr, p.SubKopVet, p.SubKopCursief,
        p.SubKopOnderstreept, "Grootte kop hoofdonderdelen bijlage / rapport",
        "Kop hoofdonderdelen bijlage / rapport vet", "Kop hoofdonderdelen bijlage / rapport cursief",
        "Kop hoofdonderdelen bijlage / rapport onderstreept");
    v("SubKopRechts", p.SubKopRechts, "Kop hoofdonderdelen rechts plaatsen");
    v("SubKopKapitaal", p.SubKopKapitaal, "Kop hoofdonderdelen in kapitaal");
  }
  if (ToonGroep(G::PaginaKop))
    kop("PaginaKopGr", "PaginaKopVet", "PaginaKopCursief", "PaginaKopOnderstreept", p.PaginaKopGr, p.PaginaKopVet,
        p.PaginaKopCursief, p.PaginaKopOnderstreept, "Grootte paginahoofd", "Paginahoofd vet", "Paginahoofd cursief",
        "Paginahoofd onderstreept");
}

// A font this machine lacks, used and shown as another: the file's font
// and its stand-in. A save writes the file's font while the settings hold
// the stand-in (the colleague whose machine has the font keeps printing in
// it); a font the user chose is written. A read of a file ends it.
struct TInvulling {
  std::string bestand;
  std::string invulling;
};
TInvulling gLettertypeInvulling;

// The settings as the file is to hold them: the font the file named where
// the settings hold its stand-in.
TPrinterInstellingen AlsInBestand(const TPrinterInstellingen& p) {
  TPrinterInstellingen uit = p;
  if (!gLettertypeInvulling.invulling.empty() && p.HetFont == gLettertypeInvulling.invulling)
    uit.HetFont = gLettertypeInvulling.bestand;
  return uit;
}

// The settings file as this program last read or wrote it, by file: the
// text of each key then; a file that lay not there reads as the defaults.
// The file may be the office's, shared: a write of it changes only the
// keys set otherwise since, on the file as it is at the write, so that a
// colleague's change of another setting in between stays.
std::map<std::string, TPrinterSleutels> gGelezen;

std::string PrinterBestandspad() { return MapMetSlash(PrinterMap) + PrinterBestandsnaam; }

// Whether the settings' folder is one the office shares: there the file is
// the office's, and every colleague's save is made on it whoever made it
// (as the office's other files there); anywhere else it is the user's
// own, and another user's file under its name is not written.
bool VanKantoor(const std::string& map) {
  const platform::OwnedFd fd(::open(map.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  return fd.fd >= 0 && platform::officeShare(fd.fd).office;
}

// The keys as the ini file holds them now, read as the settings are.
std::map<std::string, TSleutel> SleutelsVan(TIniFile& ini) {
  TPrinterInstellingen p;
  std::string defKop;
  LeesIni(ini, p, defKop);
  std::map<std::string, TSleutel> uit;
  VoorElkeSleutel(p, defKop, [&](const char* sleutel, const TSleutel& s) { uit.emplace(sleutel, s); });
  return uit;
}

}  // namespace

void ZetLettertypeInvulling(const std::string& invulling) {
  if (invulling == PrinterInstellingen.HetFont) return;
  // A stand-in for a stand-in still stands in for the file's own font.
  if (gLettertypeInvulling.invulling.empty() || PrinterInstellingen.HetFont != gLettertypeInvulling.invulling)
    gLettertypeInvulling.bestand = PrinterInstellingen.HetFont;
  gLettertypeInvulling.invulling = invulling;
  PrinterInstellingen.HetFont = invulling;
}

void LettertypeGekozen() { gLettertypeInvulling = {}; }

bool LettertypeIsInvulling() {
  return !gLettertypeInvulling.invulling.empty() && PrinterInstellingen.HetFont == gLettertypeInvulling.invulling;
}

TPrinterSleutels PrinterSleutels() {
  TPrinterSleutels uit;
  VoorElkeSleutel(AlsInBestand(PrinterInstellingen), defRKopIB,
                  [&](const char* sleutel, const TSleutel& s) { uit[sleutel] = s.tekst; });
  return uit;
}

std::vector<TVervangenInstelling> SchrijfPrinterIni(TIniFile& ini, TTermijn& termijn,
                                                   const TPrinterSleutels* alsGelezen) {
  std::vector<TVervangenInstelling> vervangen;
  // The file as it lies there, the comparison and the write under the
  // file's one lock: no colleague's save comes between them.
  ini.SchrijfOnderSlot(
      kSectie,
      [&](TIniFile& zoalsNu, bool bestaat) {
        vervangen.clear();
        const std::map<std::string, TSleutel> nu = bestaat ? SleutelsVan(zoalsNu) : std::map<std::string, TSleutel>{};
        TIniFile::TTeSchrijven zet;
        VoorElkeSleutel(AlsInBestand(PrinterInstellingen), defRKopIB, [&](const char* sleutel, const TSleutel& s) {
          const std::string* toen = nullptr;
          if (alsGelezen) {
            const auto t = alsGelezen->find(sleutel);
            if (t != alsGelezen->end()) toen = &t->second;
          }
          const auto daar = nu.find(sleutel);
          switch (BesluitPerSleutel(toen, s.tekst, daar == nu.end() ? nullptr : &daar->second.tekst)) {
            case TSleutelBesluit::Laten:
              return;
            case TSleutelBesluit::Vervangen:
              vervangen.push_back({s.naam, daar->second.getoond});
              break;
            case TSleutelBesluit::Schrijven:
              break;
          }
          zet.push_back({sleutel, s.tekst});
        });
        return zet;
      },
      termijn);
  return vervangen;
}

void LeesPrinterBestand() {
  const std::string naam = PrinterBestandspad();
  // The settings may lie in the office's folder, which others may write in:
  // what lies under the name is looked at without following a link, and
  // only a regular file is read (a colleague's too); a FIFO is not waited on.
  const TIngang ingang = BekijkIngang(naam);
  const bool geenMap = ingang.soort == TIngang::Soort::Fout && (ingang.fout == ENOENT || ingang.fout == ENOTDIR);
  if (ingang.soort == TIngang::Soort::Niets || geenMap) {
    // No file: the defaults are what was read, and a later save writes
    // only what was set otherwise since onto the file as it is then.
    ZetStandaardPrinterInstellingen();
    gGelezen[naam] = PrinterSleutels();
    return;
  }
  if (ingang.soort != TIngang::Soort::Bestand) throw EZylFouten(IngangMelding(naam, ingang));
  {
    // Bytes that are no settings file's (zeros a power loss left) are not
    // read as the defaults: said, and the file is never written onto.
    std::string bytes, melding;
    if (!LeesGedeeld(naam, bytes, kMaxPrinterBestand, melding, TEigendom::OokVanAnderen))
      throw EZylFouten(melding);
    if (GeenInstellingenTekst(bytes)) throw EZylFouten(GeenInstellingenMelding(naam));
  }
  TIniFile ini(naam);
  LeesPrinterIni(ini);
  LettertypeGekozen();
  gGelezen[naam] = PrinterSleutels();
}

std::vector<TVervangenInstelling> SchrijfPrinterBestand(TTermijn& termijn, bool alleSleutels) {
  std::string fout;
  if (!EnsureDir(PrinterMap, fout, termijn)) throw EZylFouten(fout);
  const std::string naam = PrinterBestandspad();
  TIniFile ini(naam, VanKantoor(PrinterMap));
  // Bytes that are no settings file's are refused, never written onto.
  ini.AlleenInstellingen();
  // A file made by this save gets every key (decided under the lock), and
  // so does one this program did not read (another area).
  const auto gelezen = gGelezen.find(naam);
  if (gelezen == gGelezen.end()) alleSleutels = true;
  std::vector<TVervangenInstelling> vervangen =
      SchrijfPrinterIni(ini, termijn, alleSleutels ? nullptr : &gelezen->second);
  gGelezen[naam] = PrinterSleutels();
  return vervangen;
}

std::string VervangenMelding(const std::vector<TVervangenInstelling>& vervangen) {
  if (vervangen.empty()) return {};
  const bool een = vervangen.size() == 1;
  std::string t = "De afdrukinstellingen zijn opgeslagen in " + PadInMelding(PrinterBestandspad()) + ". " +
                  (een ? "Deze instelling was gewijzigd" : "Deze instellingen waren gewijzigd") +
                  " nadat u de afdrukinstellingen opende (door een collega of een ander programma); " +
                  (een ? "die waarde is" : "die waarden zijn") + " vervangen door wat u instelde:";
  for (const TVervangenInstelling& v : vervangen) t += "\r\n- " + v.Instelling + ": " + v.Waarde;
  return t;
}

bool WinPrinterLees() {
  try {
    LeesPrinterBestand();
    return true;
  } catch (const std::exception& e) {
    platform::messages().show(std::string("Fout bij inlezen afdrukinstellingen:\r\n") + e.what(),
                              platform::MsgKind::Error, platform::mbOK, 0);
    return false;
  }
}

bool WinPrinterSchrijf(TTermijn& termijn, std::string* waarom) {
  try {
    const std::string melding = VervangenMelding(SchrijfPrinterBestand(termijn));
    if (!melding.empty())
      platform::messages().show(melding, platform::MsgKind::Information, platform::mbOK, 0);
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
