#include "returndata/records/office.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>

#include <fcntl.h>

#include "foundation/inifile.h"
#include "foundation/paths.h"
#include "foundation/perkeysave.h"
#include "foundation/sharedfile.h"
#include "foundation/logfile.h"
#include "foundation/names.h"
#include "foundation/returnmark.h"
#include "foundation/sha256.h"
#include "foundation/storageareas.h"
#include "foundation/strtypes.h"
#include "foundation/zylfouten.h"
#include "platform/areafolder.h"
#include "platform/atomicfile.h"
#include "platform/codec1252.h"
#include "platform/folders.h"
#include "platform/messages.h"
#include "platform/ownedfd.h"

namespace returndata {

TKantoorGegevens KantoorGegevens;
std::string KantoorOpslaggebied;

namespace {

const char kCRLF[] = "\r\n";
// A sound office file is a few kilobytes; anything this large is not one.
constexpr std::size_t kKantoorMax = 1u << 20;

// Set when the last LeesKantoor found the file but could not read it; an
// empty set of fields is then never written over that file.
bool gLeesKantoorMislukt = false;

// Per office file (its path as the storage area names it): each line's
// field as this program last read it there (a file that lay not there
// reads as empty fields) or, after a save, as it stood in this program
// then. The office shares the file: a save writes only the fields set
// otherwise since, onto the file as it is then, so that a colleague's
// change of another field stays. An area this program never read counts
// as read empty: what is shown goes there whole where no file lies, and
// onto a colleague's file, field by field, where one came meanwhile.
std::map<std::string, std::array<std::string, kKantoorRegels>> gGelezen;
// Set when the last SchrijfKantoor found the file replaced in the very
// instant of its write, by a program that does not take the file's lock.
bool gGewijzigd = false;

void toonFout(const std::string& tekst) { wtAlg32::FoutMelding(tekst, false); }

// ---- the file format ----

std::string veldTekst(const std::string& s, std::size_t cap) {
  std::string r = s.substr(0, std::min(cap, s.size()));
  for (char& c : r)
    if (c == '\r' || c == '\n') c = ' ';
  return r;
}

std::string getalTekst(std::int32_t v) { return std::to_string(v); }

// Reading lines the way the text-file routines did: a line ends at LF (a CR
// right before it belongs to the line end); at the end of the file a read
// gives an empty text; only the first cap characters of a line are kept.
class RegelLezer {
 public:
  explicit RegelLezer(const std::string& t) : t_(t) {}
  bool eof() const { return pos_ >= t_.size(); }
  std::string lees(std::size_t cap) {
    if (eof()) return {};
    std::size_t eind = t_.find('\n', pos_);
    std::size_t volgende;
    if (eind == std::string::npos) {
      eind = t_.size();
      volgende = eind;
    } else {
      volgende = eind + 1;
    }
    std::size_t inhoudEind = eind;
    if (inhoudEind > pos_ && t_[inhoudEind - 1] == '\r') --inhoudEind;
    std::string r = t_.substr(pos_, std::min(cap, inhoudEind - pos_));
    pos_ = volgende;
    return r;
  }

 private:
  const std::string& t_;
  std::size_t pos_ = 0;
};

std::int32_t codeUitTekst(const std::string& s) {
  const std::string t = StrTypes::TrimSpaties(s);
  if (t.empty()) return 0;
  std::size_t i = 0;
  bool negatief = false;
  if (t[0] == '-' || t[0] == '+') {
    negatief = t[0] == '-';
    i = 1;
  }
  if (i >= t.size()) return 0;
  std::int32_t v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return 0;
    v = v * 10 + (t[i] - '0');  // at most three characters: no overflow
  }
  return negatief ? -v : v;
}

bool gevuld(const std::string& s) { return !s.empty(); }

bool matchtFilter(const TBelastingkantoor& k, const std::string& filter) {
  return filter.empty() || std::strstr(k.Aangiftesoorten, filter.c_str()) != nullptr;
}

TBelastingkantoorLijst bouwLijst(bool tweede) {
  TBelastingkantoorLijst l;
  for (const TBelastingkantoor& k : BelastingkantoorTabel) {
    const std::string soort = k.Soort;
    if (soort == "GO") continue;
    const bool inTweede = soort == "O" || soort == "pO";
    if (inTweede == tweede) l.emplace_back(k.Naam, k.Code);
  }
  return l;
}

}  // namespace

// ---------------------------------------------------------------------------

void KantoorBestandsnaam(std::string& name) {
  std::string melding;
  if (!wtAlg32::OKdir(KantoorOpslaggebied, melding, false, nullptr))
    throw EZylFouten(std::string("Opslaggebied kantoorgegevens:") + kCRLF + melding);
  name = StrTypes::VoegSlashToe(KantoorOpslaggebied) + "Kant2021";
}

namespace {

using TKantoorRegels = std::array<std::string, kKantoorRegels>;

TKantoorRegels kantoorRegels(const TKantoorGegevens& g) {
  const std::size_t n = kKantoorVeldLengte;
  return {
      veldTekst(g.Naam1, n),
      veldTekst(g.Naam2, n),
      veldTekst(g.BezoekStraat, n),
      veldTekst(g.BezoekLand, n),
      veldTekst(g.BezoekPostcode, n),
      veldTekst(g.BezoekPlaats, n),
      veldTekst(g.PostStraat, n),
      veldTekst(g.PostLand, n),
      veldTekst(g.PostPostcode, n),
      veldTekst(g.PostPlaats, n),
      veldTekst(g.Beconnummer, n),
      veldTekst(g.Telefoon, n),
      veldTekst(g.Fax, n),
      veldTekst(g.Contactpersoon, n),
      veldTekst(g.ContactTelefoon, n),
      veldTekst(g.BelastingkantoorNaam, n),
      veldTekst(g.BelastingkantoorNaamO, n),
      getalTekst(g.BelastingkantoorCode),
      getalTekst(g.BelastingkantoorCodeO),
      veldTekst(g.Email, n),
      veldTekst(g.Protocolnummer, kKantoorProtocolLengte),
      veldTekst(g.ContactBeconnummer, n),
      veldTekst(g.TweedePersoon, n),
      veldTekst(g.Tekst24, n),
      veldTekst(g.BezoekHuisnummer, n),
      veldTekst(g.BezoekToevoeging, n),
      veldTekst(g.PostHuisnummer, n),
      veldTekst(g.PostToevoeging, n),
      veldTekst(g.FiscaalNummerUitstel, n),
      veldTekst(g.BezoekLocatie, n),
      veldTekst(g.PostLocatie, n),
      veldTekst(g.Tekst32, n),
      veldTekst(g.ContactVoorletters, n),
      veldTekst(g.ContactTussenvoegsel, n),
      veldTekst(g.ContactAchternaam, n),
      veldTekst(g.TweedeVoorletters, n),
      veldTekst(g.TweedeTussenvoegsel, n),
      veldTekst(g.TweedeAchternaam, n),
      veldTekst(g.Koepelorganisatie, n),
  };
}

}  // namespace

std::string KantoorNaarTekst(const TKantoorGegevens& g) { return KantoorNaarTekst(g, std::string()); }

std::string KantoorNaarTekst(const TKantoorGegevens& g, const std::string& gelezen) {
  TKantoorGegevens toen;
  KantoorUitTekst(gelezen, toen);
  const TKantoorRegels nu = kantoorRegels(g), alsGelezen = kantoorRegels(toen);
  // The lines of the file as the reader splits them, whole.
  std::vector<std::string> opSchijf;
  for (RegelLezer r(gelezen); !r.eof();) opSchijf.push_back(r.lees(std::string::npos));
  std::string t;
  for (std::size_t i = 0; i < nu.size(); ++i) {
    t += nu[i] == alsGelezen[i] && i < opSchijf.size() ? opSchijf[i] : nu[i];
    t += kCRLF;
  }
  return t;
}

void KantoorUitTekst(const std::string& tekst, TKantoorGegevens& g) {
  RegelLezer r(tekst);
  const std::size_t n = kKantoorVeldLengte;
  std::string* eerste17[] = {&g.Naam1,      &g.Naam2,       &g.BezoekStraat,    &g.BezoekLand,
                             &g.BezoekPostcode, &g.BezoekPlaats, &g.PostStraat,  &g.PostLand,
                             &g.PostPostcode, &g.PostPlaats,  &g.Beconnummer,     &g.Telefoon,
                             &g.Fax,         &g.Contactpersoon, &g.ContactTelefoon, &g.BelastingkantoorNaam,
                             &g.BelastingkantoorNaamO};
  for (std::string* f : eerste17) *f = r.lees(n);
  g.BelastingkantoorCode = codeUitTekst(r.lees(3));
  g.BelastingkantoorCodeO = codeUitTekst(r.lees(3));

  g.Email = r.eof() ? std::string() : r.lees(n);
  g.Protocolnummer = r.eof() ? std::string() : r.lees(kKantoorProtocolLengte);
  if (!r.eof()) {
    g.ContactBeconnummer = r.lees(n);
    g.TweedePersoon = r.lees(n);
    g.Tekst24 = r.lees(n);
  } else {
    g.ContactBeconnummer.clear();
    g.TweedePersoon.clear();
    g.Tekst24.clear();
  }
  if (!r.eof()) {
    g.BezoekHuisnummer = r.lees(n);
    g.BezoekToevoeging = r.lees(n);
    g.PostHuisnummer = r.lees(n);
    g.PostToevoeging = r.lees(n);
  }
  g.FiscaalNummerUitstel = r.eof() ? std::string() : r.lees(n);
  if (!r.eof()) {
    g.BezoekLocatie = r.lees(n);
    g.PostLocatie = r.lees(n);
  }
  if (!r.eof()) g.Tekst32 = r.lees(n);
  if (!r.eof()) {
    g.ContactVoorletters = r.lees(n);
    g.ContactTussenvoegsel = r.lees(n);
    g.ContactAchternaam = r.lees(n);
  }
  if (g.ContactAchternaam.empty())
    StrTypes::SplitsNaamKort(g.Contactpersoon, g.ContactVoorletters, g.ContactTussenvoegsel, g.ContactAchternaam, 15);
  if (!r.eof()) {
    g.TweedeVoorletters = r.lees(n);
    g.TweedeTussenvoegsel = r.lees(n);
    g.TweedeAchternaam = r.lees(n);
  }
  if (g.TweedeAchternaam.empty())
    StrTypes::SplitsNaamKort(g.TweedePersoon, g.TweedeVoorletters, g.TweedeTussenvoegsel, g.TweedeAchternaam, 15);
  if (!r.eof()) g.Koepelorganisatie = r.lees(n);
}

namespace {

// The office file as a message names it (" in <file>"), or nothing while
// the area has no name (the reason then says so).
std::string kantoorBestandInMelding(const char* voorzetsel) {
  if (KantoorOpslaggebied.empty()) return "";
  return std::string(" ") + voorzetsel + " " + PadInMelding(StrTypes::VoegSlashToe(KantoorOpslaggebied) + "Kant2021");
}

}  // namespace

namespace {

// The office file replaced in the instant of the write, after its read
// under the lock (by a program that does not take the lock), or the
// area's folder replaced, or a link put under the name, in the office's
// words: nothing was replaced.
class EKantoorGewijzigd : public EZylFouten {
 public:
  using EZylFouten::EZylFouten;
};

// The check of the rename step: what bears the name must be the file as
// gezien recorded it (its bytes read through the file under the name where
// only its change time moved), or nothing where nothing was there or
// nothing was looked at.
platform::ReplaceCheck AlleenGezien(const TAangifteOpSchijf& gezien, int mapFd, const std::string& kaal,
                                    const std::string& pad) {
  return [gezien, mapFd, kaal, pad](const struct stat* onder) {
    // Judged by what it holds: a colleague's look or a touch is no change.
    const platform::OwnedFd daar{
        onder && gezien.bestaat && S_ISREG(onder->st_mode)
            ? ::openat(mapFd, kaal.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC)
            : -1};
    try {
      ToetsGedeeldAlsGevraagd(gezien, mapFd, onder, pad, daar.fd);
    } catch (const EAangifteVervangen& e) {
      const auto* koppeling = dynamic_cast<const EKoppelingOnderNaam*>(&e);
      if (koppeling)
        throw EKantoorGewijzigd(koppeling->Koppeling() +
                               " Er is niets opgeslagen, ook niet waar de koppeling naar wijst.");
      if (dynamic_cast<const EAangiftemapVervangen*>(&e))
        throw EKantoorGewijzigd(
            "De map van het opslaggebied is verplaatst, verwijderd of door een andere map vervangen terwijl de "
            "kantoorgegevens werden opgeslagen. Er is niets opgeslagen, ook niet in de map die nu onder die naam staat; uw "
            "wijzigingen zijn niet opgeslagen.");
      throw EKantoorGewijzigd(
          std::string(gezien.bestaat ? "Het kantoorbestand is gewijzigd"
                                     : "Onder deze naam is een kantoorbestand gekomen") +
          " terwijl de kantoorgegevens werden opgeslagen (door een programma dat het niet vergrendelt). Dat "
          "bestand is niet overschreven; uw wijzigingen zijn niet opgeslagen.");
    }
  };
}

// The folder of the office file and its name there, reached by the one
// rule for links (a link of the user's own set-up followed, any other
// refused and named), as every writer of the program reaches it.
struct TKantoorMap {
  platform::OwnedFd fd;
  std::string kaal;
  platform::PathRefusal waarom;
  explicit TKantoorMap(const std::string& pad) {
    const platform::OwnedFd bereikt{platform::openFolderOf(AT_FDCWD, pad, kaal, nullptr, &waarom)};
    // A folder the user may write in but not list takes the file too.
    if (bereikt.fd >= 0) fd.reset(platform::openFolderToWorkIn(bereikt.fd, "."));
  }
};

// The office file as it lies under the name now (read while its lock is
// held), and the record of it that the rename step checks: only this very
// file, or nothing where nothing lay there, is replaced. Something there
// that cannot be read as the office file (a link, FIFO or folder, a file
// this user may not read, one far too large to be one) throws: it is
// never replaced.
struct TKantoorNu {
  bool bestaat = false;
  std::string tekst;
  TAangifteOpSchijf gezien;
  TKantoorNu(const TKantoorMap& map, const std::string& naam) {
    TAangifteMerk merk;
    merk.NeemOpSchijf(naam);
    gezien = merk.OpSchijf();
    const TIngang ingang = map.fd.fd >= 0 ? BekijkIngang(map.fd.fd, map.kaal.c_str()) : BekijkIngang(naam);
    if (ingang.soort == TIngang::Soort::Niets) return;
    std::string melding;
    const bool gelezen =
        map.fd.fd >= 0
            ? LeesGedeeld(map.fd.fd, map.kaal, naam, tekst, kKantoorMax, melding, TEigendom::OokVanAnderen)
            : LeesGedeeld(naam, tekst, kKantoorMax, melding, TEigendom::OokVanAnderen);
    if (!gelezen) throw EZylFouten(melding + " Het bestand is niet overschreven.");
    bestaat = true;
    if (gezien.bekend && gezien.bestaat) {
      gezien.inhoud = TSha256::Van(tekst);
      gezien.inhoudBekend = true;
    }
  }
};

// Each line's field in the dialog's words, for the box that names a
// colleague's value a save replaced.
const char* const kVeldNamen[kKantoorRegels] = {
    "Kantoornaam",
    "Kantoornaam (tweede regel)",
    "Bezoekadres: adres",
    "Bezoekadres: land",
    "Bezoekadres: postcode",
    "Bezoekadres: woonplaats",
    "Postadres: adres",
    "Postadres: land",
    "Postadres: postcode",
    "Postadres: woonplaats",
    "Beconnummer",
    "Telefoonnummer",
    "Faxnr.",
    "Contactpersoon",
    "Tel. contactpers.",
    "Belastingkantoor",
    "Belastingkantoor (tweede lijst)",
    "Code belastingkantoor",
    "Code belastingkantoor (tweede lijst)",
    "E-mailadres",
    "Notaris protocolnummer",
    "Beconnummer contactpersoon",
    "Tweede persoon",
    "Tekst (regel 24)",
    "Bezoekadres: huisnummer",
    "Bezoekadres: toevoeging",
    "Postadres: huisnummer",
    "Postadres: toevoeging",
    "BSN of Fi-nr Uitstel",
    "Bezoekadres: locatie",
    "Postadres: locatie",
    "Tekst (regel 32)",
    "Contactpersoon: voorletters",
    "Contactpersoon: tussenvoegsels",
    "Contactpersoon: achternaam",
    "Tweede persoon: voorletters",
    "Tweede persoon: tussenvoegsels",
    "Tweede persoon: achternaam",
    "Koepelorganisatie",
};

}  // namespace

bool KantoorbestandGewijzigd() { return gGewijzigd; }

bool SchrijfKantoor(std::string* waarom) {
  gGewijzigd = false;
  try {
    if (gLeesKantoorMislukt && KantoorgegevensLeeg())
      throw EZylFouten(
          "De kantoorgegevens konden niet worden gelezen; het kantoorbestand wordt niet door lege "
          "gegevens vervangen.");
    std::string naam;
    KantoorBestandsnaam(naam);
    // The area is written in: this user must be able to make a file there,
    // whoever made the area (the office's, often a colleague's).
    platform::AreaFailure waarom;
    if (!platform::checkAreaFolder(KantoorOpslaggebied, true, platform::AreaNeed::Write, &waarom))
      throw EZylFouten(platform::areaFailureText(waarom, PadInMelding(KantoorOpslaggebied)));
    const TKantoorMap map(naam);
    if (map.waarom)
      throw platform::EFileWrite(platform::pathRefusalText(map.waarom), platform::pathRefusalText(map.waarom, false),
                                 platform::kPathRefused);
    const auto gelezen = gGelezen.find(naam);
    const TKantoorRegels alsGelezen = gelezen == gGelezen.end() ? kantoorRegels(TKantoorGegevens{}) : gelezen->second;
    const TKantoorRegels mijn = kantoorRegels(KantoorGegevens);
    // The fields whose colleague's value this save replaced, with that value.
    std::vector<std::pair<std::size_t, std::string>> vervangen;
    {
      // The file as it lies there now, the comparison and the write under
      // the file's one lock: no colleague's save comes between them.
      TTermijn termijn;
      const TInstellingenSlot slot(naam, termijn);
      TKantoorNu nu(map, naam);
      TKantoorGegevens daar;
      if (nu.bestaat) KantoorUitTekst(nu.tekst, daar);
      const TKantoorRegels opSchijf = kantoorRegels(daar);
      // The lines of the file as the reader splits them, whole: a line
      // whose field stays is written back as it stands there.
      std::vector<std::string> regels;
      for (RegelLezer r(nu.tekst); !r.eof();) regels.push_back(r.lees(std::string::npos));
      std::string tekst;
      for (std::size_t i = 0; i < mijn.size(); ++i) {
        switch (BesluitPerSleutel(&alsGelezen[i], mijn[i], nu.bestaat ? &opSchijf[i] : nullptr)) {
          case TSleutelBesluit::Laten:
            tekst += i < regels.size() ? regels[i] : opSchijf[i];
            break;
          case TSleutelBesluit::Vervangen:
            vervangen.emplace_back(i, opSchijf[i]);
            [[fallthrough]];
          case TSleutelBesluit::Schrijven:
            tekst += mijn[i];
            break;
        }
        tekst += kCRLF;
      }
      // The office file can hold a citizen service number: a new one is
      // the office's where the office shares the folder, the user's alone
      // elsewhere; a replaced one keeps its mode and group. Only a regular
      // file (a colleague's too: the office shares it) or nothing is
      // replaced, and only the very one read under the lock; a link, FIFO
      // or folder under the name is refused, not followed.
      if (!nu.bestaat || tekst != nu.tekst) {
        if (map.fd.fd >= 0) {
          SchrijfGedeeldAtomisch(map.fd.fd, map.kaal, naam, tekst, -1, platform::kByFolderRule,
                                 TEigendom::OokVanAnderen, AlleenGezien(nu.gezien, map.fd.fd, map.kaal, naam));
        } else {
          // The folder could not be opened: the writer's own refusal, in
          // its own words, and it too replaces only the file as read.
          platform::AtomicFileWriter schrijver(naam, -1, platform::kByFolderRule);
          schrijver.replaceOnlyIf(AlleenGezien(nu.gezien, schrijver.folderFd(), schrijver.targetName(), naam));
          schrijver.write(tekst);
          schrijver.commit();
        }
      }
    }
    // What this program holds now is what the next save compares with: a
    // colleague's change of a field this user left stays at that save too.
    gGelezen[naam] = mijn;
    gLeesKantoorMislukt = false;
    if (!vervangen.empty()) {
      const bool een = vervangen.size() == 1;
      std::string t = "De kantoorgegevens zijn opgeslagen" + kantoorBestandInMelding("in") + ". " +
                      (een ? "Dit gegeven was gewijzigd" : "Deze gegevens waren gewijzigd") +
                      " nadat u de kantoorgegevens opende (door een collega of een ander programma); " +
                      (een ? "die waarde is" : "die waarden zijn") + " vervangen door wat u invoerde:";
      for (const auto& [i, waarde] : vervangen) t += std::string(kCRLF) + "- " + kVeldNamen[i] + ": \"" + waarde + "\"";
      platform::messages().show(t, platform::MsgKind::Information, platform::mbOK, 0);
    }
    return true;
  } catch (const std::exception& e) {
    gGewijzigd = dynamic_cast<const EKantoorGewijzigd*>(&e) != nullptr;
    const std::string tekst =
        "De kantoorgegevens konden niet worden opgeslagen" + kantoorBestandInMelding("in") + ":" + kCRLF + e.what();
    if (waarom)
      *waarom = tekst;
    else
      toonFout(tekst);
    return false;
  }
}

bool LeesKantoor() {
  // What is on screen stays until the read has succeeded: a refused area
  // or file never empties what the user typed.
  try {
    std::string naam;
    KantoorBestandsnaam(naam);
    const std::string& pad = naam;
    gGelezen.erase(pad);
    if (BekijkIngang(pad).soort == TIngang::Soort::Niets) {
      // The area holds no office data yet: read, and empty.
      WisKantoorgegevens();
      gGelezen[pad] = kantoorRegels(KantoorGegevens);
      gLeesKantoorMislukt = false;
      return false;
    }
    std::string tekst, melding;
    // A link, FIFO or folder under the name is neither followed nor waited
    // on: the message names it.
    if (!LeesGedeeld(pad, tekst, kKantoorMax, melding, TEigendom::OokVanAnderen)) throw EZylFouten(melding);
    // Nor is one of zeros (as a power loss can leave): refused, never
    // written onto.
    if (GeenInstellingenTekst(tekst)) throw EZylFouten(GeenInstellingenMelding(pad));
    TKantoorGegevens g;
    KantoorUitTekst(tekst, g);
    KantoorGegevens = g;
    // What a save compares with: a field left as read is not written.
    gGelezen[pad] = kantoorRegels(g);
    gLeesKantoorMislukt = false;
    return true;
  } catch (const std::exception& e) {
    gLeesKantoorMislukt = true;
    toonFout("De kantoorgegevens konden niet worden gelezen" + kantoorBestandInMelding("uit") + ":" + kCRLF + e.what());
    return false;
  }
}

bool LeesKantoorMislukt() { return gLeesKantoorMislukt; }

void WisKantoorgegevens() { KantoorGegevens = TKantoorGegevens{}; }

bool BezoekadresGevuld() {
  const TKantoorGegevens& g = KantoorGegevens;
  return gevuld(g.BezoekStraat) || gevuld(g.BezoekHuisnummer) || gevuld(g.BezoekToevoeging) ||
         gevuld(g.BezoekLand) || gevuld(g.BezoekPostcode) || gevuld(g.BezoekPlaats);
}

bool PostadresGevuld() {
  const TKantoorGegevens& g = KantoorGegevens;
  return gevuld(g.PostStraat) || gevuld(g.PostHuisnummer) || gevuld(g.PostToevoeging) ||
         gevuld(g.PostLand) || gevuld(g.PostPostcode) || gevuld(g.PostPlaats);
}

bool KantoorgegevensLeeg() {
  const TKantoorGegevens& g = KantoorGegevens;
  const std::string* velden[] = {&g.Naam1,
                                 &g.Naam2,
                                 &g.Beconnummer,
                                 &g.Telefoon,
                                 &g.Fax,
                                 &g.BezoekLocatie,
                                 &g.PostLocatie,
                                 &g.TweedePersoon,
                                 &g.TweedeVoorletters,
                                 &g.TweedeTussenvoegsel,
                                 &g.TweedeAchternaam,
                                 &g.Tekst24,
                                 &g.Contactpersoon,
                                 &g.ContactVoorletters,
                                 &g.ContactTussenvoegsel,
                                 &g.ContactAchternaam,
                                 &g.ContactTelefoon,
                                 &g.ContactBeconnummer};
  for (const std::string* v : velden)
    if (gevuld(*v)) return false;
  return !BezoekadresGevuld() && !PostadresGevuld();
}

void KantoorAdresregel(std::string& line) {
  const TKantoorGegevens& g = KantoorGegevens;
  line = g.BezoekStraat + " " + g.BezoekHuisnummer;
  if (gevuld(g.BezoekToevoeging)) line += " " + g.BezoekToevoeging;
}

void KantoorPostadresregel(std::string& line) {
  const TKantoorGegevens& g = KantoorGegevens;
  line = g.PostStraat + " " + g.PostHuisnummer;
  if (gevuld(g.PostToevoeging)) line += " " + g.PostToevoeging;
}

bool BeconnummerOk(const std::string& number) {
  if (number.size() != 6) return false;
  int d[6];
  for (int i = 0; i < 6; ++i) {
    if (number[i] < '0' || number[i] > '9') return false;
    d[i] = number[i] - '0';
  }
  if (d[0] == 0) return false;  // below 100000
  const int som = 6 * d[0] + 5 * d[1] + 4 * d[2] + 3 * d[3] + 2 * d[4];
  return som % 11 == d[5];
}

bool FiscaalNummerOk(const std::string& number) { return ElfProefSoort3(number); }

// ---------------------------------------------------------------------------

namespace {
constexpr const char* kIbVpb = "IB VPB";
constexpr const char* kAlles = "IB VPB Erf Schenk";
constexpr const char* kErf = "IB VPB Erf";
}  // namespace

const TBelastingkantoor BelastingkantoorTabel[kAantalBelastingkantoren] = {
    {130, "Hoorn", "pO", kIbVpb},                    // 1
    {156, "Hoorn", "Po", kIbVpb},                    // 2
    {23, "Almelo", "P", kIbVpb},                     // 3
    {122, "Almelo", "O", kIbVpb},                    // 4
    {140, "Almelo", "GO", kIbVpb},                   // 5
    {14, "Almere", "P", kIbVpb},                     // 6
    {16, "Almere", "P", kIbVpb},                     // 7
    {114, "Almere", "O", kIbVpb},                    // 8
    {73, "Utrecht", "P", kIbVpb},                    // 9
    {154, "Utrecht", "O", kIbVpb},                   // 10
    {2, "Amsterdam", "P", kIbVpb},                   // 11
    {107, "Amsterdam", "GO", kIbVpb},                // 12
    {146, "Amsterdam", "O", kIbVpb},                 // 13
    {147, "Amsterdam", "O", kIbVpb},                 // 14
    {12, "Arnhem", "P", kIbVpb},                     // 15
    {115, "Zwolle", "O", kIbVpb},                    // 16
    {13, "Arnhem", "P", kIbVpb},                     // 17
    {125, "Arnhem", "O", kIbVpb},                    // 18
    {141, "Arnhem", "GO", kIbVpb},                   // 19
    {133, "Breda", "pO", kIbVpb},                    // 20
    {159, "Breda", "Po", kIbVpb},                    // 21
    {139, "Breda", "GO", kIbVpb},                    // 22
    {30, "Eindhoven", "P", kAlles},                  // 23
    {149, "Eindhoven", "GO", kIbVpb},                // 24
    {66, "Den Haag", "P", kIbVpb},                   // 25
    {116, "Den Haag", "O", kIbVpb},                  // 26
    {137, "Den Haag", "GO", kIbVpb},                 // 27
    {15, "Doetinchem", "P", kIbVpb},                 // 28
    {124, "Doetinchem", "O", kIbVpb},                // 29
    {105, "Rotterdam", "pO", kIbVpb},                // 30
    {162, "Rotterdam", "Po", kIbVpb},                // 31
    {27, "Eindhoven", "P", kAlles},                  // 32
    {117, "Eindhoven", "O", kIbVpb},                 // 33
    {93, "Emmen", "P", kIbVpb},                      // 34
    {113, "Emmen", "O", kIbVpb},                     // 35
    {92, "Enschede", "P", kIbVpb},                   // 36
    {123, "Enschede", "O", kIbVpb},                  // 37
    {31, "Middelburg", "P", kIbVpb},                 // 38
    {153, "Middelburg", "O", kIbVpb},                // 39
    {11, "Rotterdam", "P", kIbVpb},                  // 40
    {144, "Arnhem", "pO", kIbVpb},                   // 41
    {77, "Den Haag", "Po", kIbVpb},                  // 42
    {145, "Den Haag", "pO", kIbVpb},                 // 43
    {42, "Groningen", "P", kIbVpb},                  // 44
    {50, "Groningen", "O", kIbVpb},                  // 45
    {87, "Groningen", "P", kIbVpb},                  // 46
    {109, "Groningen", "GO", kIbVpb},                // 47
    {120, "Groningen", "O", kIbVpb},                 // 48
    {106, "Hoofddorp", "pO", kIbVpb},                // 49
    {138, "Haarlem", "GO", kIbVpb},                  // 50
    {163, "Hoofddorp", "Po", kIbVpb},                // 51
    {112, "Leeuwarden", "O", kIbVpb},                // 52
    {53, "Heerlen", "P", kIbVpb},                    // 53
    {111, "Maastricht", "GO", kIbVpb},               // 54
    {99, "Buitenland", "Po", kIbVpb},                // 55
    {136, "Buitenland", "pO", kIbVpb},               // 56
    {5, "Eindhoven", "P", kIbVpb},                   // 57
    {148, "Eindhoven", "O", kIbVpb},                 // 58
    {78, "Utrecht", "Po", kIbVpb},                   // 59
    {143, "Utrecht", "pO", kIbVpb},                  // 60
    {4, "Hoofddorp", "P", kIbVpb},                   // 61
    {132, "Hoofddorp", "O", kIbVpb},                 // 62
    {129, "Hoorn", "pO", kIbVpb},                    // 63
    {155, "Hoorn", "Po", kIbVpb},                    // 64
    {101, "Leeuwarden", "O", kIbVpb},                // 65
    {164, "Leeuwarden", "P", kIbVpb},                // 66
    {80, "Den Haag", "P", kIbVpb},                   // 67
    {127, "Hoofddorp", "O", kIbVpb},                 // 68
    {18, "Maastricht", "P", kIbVpb},                 // 69
    {119, "Maastricht", "O", kIbVpb},                // 70
    {103, "Arnhem", "O", kIbVpb},                    // 71
    {165, "Arnhem", "P", kIbVpb},                    // 72
    {33, "Eindhoven", "P", kIbVpb},                  // 73
    {110, "Eindhoven", "GO", kIbVpb},                // 74
    {128, "Den Haag (vh Rijswijk)", "O", kIbVpb},    // 75
    {21, "Venlo", "P", kIbVpb},                      // 76
    {118, "Venlo", "O", kIbVpb},                     // 77
    {134, "Breda (vh Roosendaal)", "pO", kIbVpb},    // 78
    {160, "Breda (vh Roosendaal)", "Po", kIbVpb},    // 79
    {68, "Rotterdam", "P", kErf},                    // 80
    {142, "Rotterdam", "GO", kIbVpb},                // 81
    {150, "Rotterdam", "O", kIbVpb},                 // 82
    {151, "Rotterdam", "O", kIbVpb},                 // 83
    {35, "Middelburg", "P", kIbVpb},                 // 84
    {166, "Middelburg", "O", kIbVpb},                // 85
    {36, "Eindhoven", "P", kIbVpb},                  // 86
    {152, "Eindhoven", "O", kIbVpb},                 // 87
    {82, "Utrecht", "P", kIbVpb},                    // 88
    {108, "Utrecht", "GO", kIbVpb},                  // 89
    {126, "Utrecht", "O", kIbVpb},                   // 90
    {135, "Venlo", "pO", kIbVpb},                    // 91
    {161, "Venlo", "Po", kIbVpb},                    // 92
    {131, "Hoorn", "pO", kIbVpb},                    // 93
    {157, "Amsterdam", "Po", kIbVpb},                // 94
    {97, "Zwolle", "P", kIbVpb},                     // 95
    {121, "Zwolle", "O", kErf},                      // 96
};

TBelastingkantoorLijst BelastingkantoorLijst = bouwLijst(false);
TBelastingkantoorLijst BelastingkantoorLijstO = bouwLijst(true);

void VulBelastingkantoorLijsten() {
  BelastingkantoorLijst = bouwLijst(false);
  BelastingkantoorLijstO = bouwLijst(true);
}

int ZoekBelastingkantoor(std::int32_t code) {
  for (int r = 1; r <= kAantalBelastingkantoren; ++r)
    if (BelastingkantoorTabel[r - 1].Code == code) return r;
  return -1;
}

int PositieBelastingkantoor(std::int32_t code, const std::string& filter) {
  const int row = ZoekBelastingkantoor(code);
  if (row < 0) return -1;
  int n = 0;
  for (int r = 1; r < row; ++r)
    if (matchtFilter(BelastingkantoorTabel[r - 1], filter)) ++n;
  return n + 1;
}

int KantoorIndexNaarPositie(int row, const std::string& filter) {
  if (filter.empty() || row == -1) return row;
  if (row < 1 || row > kAantalBelastingkantoren) return 0;
  if (!matchtFilter(BelastingkantoorTabel[row - 1], filter)) return 0;
  int n = 0;
  for (int r = 1; r <= row; ++r)
    if (matchtFilter(BelastingkantoorTabel[r - 1], filter)) ++n;
  return n;
}

int KantoorPositieNaarIndex(int position, const std::string& filter) {
  if (filter.empty()) return position;
  int n = 0;
  for (int r = 1; r <= kAantalBelastingkantoren; ++r)
    if (matchtFilter(BelastingkantoorTabel[r - 1], filter) && ++n == position) return r;
  return 0;
}

namespace {
int laatsteIndex(const TBelastingkantoorLijst& l, std::int32_t code) {
  for (int i = static_cast<int>(l.size()) - 1; i >= 0; --i)
    if (l[static_cast<std::size_t>(i)].second == code) return i;
  return -1;
}
}  // namespace

int IndexHuidigBelastingkantoor() {
  return laatsteIndex(BelastingkantoorLijst, KantoorGegevens.BelastingkantoorCode);
}

int IndexHuidigBelastingkantoorO() {
  return laatsteIndex(BelastingkantoorLijstO, KantoorGegevens.BelastingkantoorCodeO);
}

}  // namespace returndata
