// The settings pair: reading with the fall-back to the all-users and the
// shared file, writing only what differs from the all-users file.
#include "foundation/settingspair.h"

#include <algorithm>
#include <filesystem>

#include "foundation/dates.h"
#include "foundation/inifile_p.h"
#include "foundation/meldingen_p.h"
#include "foundation/names.h"
#include "foundation/padhulp_p.h"
#include "foundation/settingsfolder.h"
#include "foundation/storageareas.h"
#include "foundation/strtypes.h"
#include "platform/codec1252.h"
#include "platform/privatefolder.h"

namespace fs = std::filesystem;
using foundation_detail::gelijkZonderHoofdletters;
using foundation_detail::zonderRegeleinden;

// ------------------------------------------------------------- TMorvaneINI

TMorvaneINI::TMorvaneINI() : TZylIniFile(wtAlg32::GetLokaleIniNaam()) {
  // The settings folder is the user's own: where it is not (another user's
  // link or folder in its place) nothing is made there, and each write says
  // why (eigenMap_).
  eigenMap_ = true;
  // This comes before the probe on the next line, so that schrijfbaar_ is decided when the folder
  // has already had its chance to be made.
  platform::makePrivateFolder(wtAlg32::GetInstellingenDir());
  schrijfbaar_ = wtAlg32::CanWriteToIniFile(FileName());
  const std::string alle = wtAlg32::GevondenAlleGebruikersIni();
  // Without an all-users file the pointer stays null, and that is how the other methods know to
  // leave this step out; a new use of alleGebruikers_ needs the same test.
  if (!alle.empty()) alleGebruikers_ = std::make_unique<TIniFile>(alle, true);
  windows_ = std::make_unique<TIniFile>(wtAlg32::GetWindowsIniNaam());
  std::vector<std::string> secties;
  windows_->ReadSections(secties);
  // A shared file without a single section can answer no lookup, so it is dropped here. From then
  // on windows_ is null and WindowsBestand() returns null, which callers must expect.
  if (secties.empty()) windows_.reset();
}

TMorvaneINI::~TMorvaneINI() = default;

// An empty value counts as missing in each file, so an empty value in the user's file cannot hide
// a filled one further on: "" there and "Grijs" in the all-users file gives "Grijs".
std::string TMorvaneINI::ReadString(const std::string& sectie, const std::string& sleutel,
                                    const std::string& standaard) {
  try {
    // The qualified call reads this object's own file; a plain ReadString would enter this
    // override again without end. The default passed is "" because passing standaard would look
    // like a found value and stop the fall-back.
    std::string w = TIniFile::ReadString(sectie, sleutel, "");
    if (w.empty() && alleGebruikers_) w = alleGebruikers_->ReadString(sectie, sleutel, "");
    if (w.empty() && windows_) w = windows_->ReadString(sectie, sleutel, "");
    return w.empty() ? standaard : w;
  } catch (const std::exception& e) {
    foundation_detail::toonFout("Kon een instelling niet lezen uit instellingenbestand:\r\n" +
                                foundation_detail::padTekst(FileName()) + "\r\n" + foundation_detail::foutTekst(e));
    return standaard;
  }
}

// A value equal to the all-users one is stored by removing the user's key, so that later reads
// follow the all-users file, also when that changes. The comparison ignores case: with "Grijs"
// there, writing "grijs" deletes the key and reads give "Grijs". The shared file is not compared,
// so a value equal to only that one is still written.
void TMorvaneINI::SchrijfString(const std::string& sectie, const std::string& sleutel, const std::string& waarde,
                                TTermijn& termijn) {
  if (alleGebruikers_ &&
      gelijkZonderHoofdletters(alleGebruikers_->ReadString(sectie, sleutel, ""), zonderRegeleinden(waarde)))
    DeleteKey(sectie, sleutel, termijn);
  else
    schrijfWaarde(sectie, sleutel, waarde, termijn);
}

void TMorvaneINI::WriteString(const std::string& sectie, const std::string& sleutel,
                              const std::string& waarde, TTermijn& termijn) {
  try {
    SchrijfString(sectie, sleutel, waarde, termijn);
  } catch (const std::exception& e) {
    // The stored value is the program's code for the choice ("G" for
    // Kleur > Grijs): the user just made the change, and the box says where
    // and why it could not be kept.
    MeldIniSchrijffout("Kon de gewijzigde instelling niet schrijven naar instellingenbestand:\r\n" +
                       foundation_detail::padTekst(FileName()) + "\r\n" + foundation_detail::foutTekst(e));
  }
}

std::string TMorvaneINI::ReadPad(const std::string& sectie, const std::string& sleutel,
                                 const std::string& standaard) {
  try {
    std::string p = TIniFile::ReadPad(sectie, sleutel, "");
    if (p.empty() && alleGebruikers_) p = alleGebruikers_->ReadPad(sectie, sleutel, "");
    if (p.empty() && windows_) p = windows_->ReadPad(sectie, sleutel, "");
    return p.empty() ? standaard : p;
  } catch (const std::exception& e) {
    foundation_detail::toonFout("Kon een instelling niet lezen uit instellingenbestand:\r\n" +
                                foundation_detail::padTekst(FileName()) + "\r\n" + foundation_detail::foutTekst(e));
    return standaard;
  }
}

void TMorvaneINI::WritePad(const std::string& sectie, const std::string& sleutel,
                           const std::string& pad, TTermijn& termijn) {
  try {
    // Paths are compared exactly, unlike the values in SchrijfString: "/data/Kas" and "/data/kas"
    // may be two folders, so the second is written although the all-users file holds the first. An
    // empty path skips the comparison and is written as it is.
    if (alleGebruikers_ && !pad.empty() && alleGebruikers_->ReadPad(sectie, sleutel, "") == pad)
      DeleteKey(sectie, sleutel, termijn);
    else
      schrijfPad(sectie, sleutel, pad, termijn);
  } catch (const std::exception& e) {
    MeldIniSchrijffout("Kon \"" + foundation_detail::padTekst(pad) +
                                "\" niet schrijven naar instellingenbestand:\r\n" +
                                foundation_detail::padTekst(FileName()) + "\r\n" +
                                foundation_detail::foutTekst(e));
  }
}

namespace {

// The order must agree with gelijkZonderHoofdletters: voegGesorteerdToe looks for a duplicate only
// at the one position this order yields.
bool kleinerZonderHoofdletters(const std::string& a, const std::string& b) {
  return StrTypes::Hoofdletters(a) < StrTypes::Hoofdletters(b);  // bytes compare unsigned
}

// Adds to a sorted list that ignores duplicates (ASCII case ignored).
void voegGesorteerdToe(std::vector<std::string>& lijst, const std::vector<std::string>& nieuw) {
  for (const auto& n : nieuw) {
    // The search gives the first entry not smaller than n, which is the same name in other case if
    // the list has it. The spelling that came first stays: "Kleur" followed by "KLEUR" leaves
    // "Kleur". Otherwise it is the place where inserting keeps the list sorted, as the next search
    // requires.
    auto it = std::lower_bound(lijst.begin(), lijst.end(), n, kleinerZonderHoofdletters);
    if (it != lijst.end() && gelijkZonderHoofdletters(*it, n)) continue;
    lijst.insert(it, n);
  }
}

}  // namespace

// Gives the union of the key names in the three files, with the user's file first so that its
// spelling wins. The list deel is used again for each file; a name left in it from the file before
// would merely be skipped as a duplicate.
void TMorvaneINI::ReadSection(const std::string& sectie, std::vector<std::string>& lijst) {
  try {
    std::vector<std::string> alles, deel;
    TIniFile::ReadSection(sectie, deel);
    voegGesorteerdToe(alles, deel);
    if (alleGebruikers_) { alleGebruikers_->ReadSection(sectie, deel); voegGesorteerdToe(alles, deel); }
    if (windows_) { windows_->ReadSection(sectie, deel); voegGesorteerdToe(alles, deel); }
    // The caller's list is replaced only after all files were read, so an exception leaves it as
    // it was.
    lijst = std::move(alles);
  } catch (const std::exception& e) {
    foundation_detail::toonFout("Kon een groep instellingen niet lezen uit instellingenbestand:\r\n" +
                                foundation_detail::padTekst(FileName()) + "\r\n" + foundation_detail::foutTekst(e));
  }
}

// Merges section names as ReadSection does key names, and likewise leaves lijst untouched when a
// read fails.
void TMorvaneINI::ReadSections(std::vector<std::string>& lijst) {
  try {
    std::vector<std::string> alles, deel;
    TIniFile::ReadSections(deel);
    voegGesorteerdToe(alles, deel);
    if (alleGebruikers_) { alleGebruikers_->ReadSections(deel); voegGesorteerdToe(alles, deel); }
    if (windows_) { windows_->ReadSections(deel); voegGesorteerdToe(alles, deel); }
    lijst = std::move(alles);
  } catch (const std::exception& e) {
    foundation_detail::toonFout("Kon de secties niet lezen uit instellingenbestand:\r\n" +
                                foundation_detail::padTekst(FileName()) + "\r\n" + foundation_detail::foutTekst(e));
  }
}

void TMorvaneINI::ReadDirectory(const std::string& sectie, const std::string& sleutel,
                                std::string& dir) {
  dir.clear();
  try {
    // The order of this array is the order of preference. A file whose value LeesMap turns down
    // does not end the search, so a user's folder that has gone gives way to the all-users one.
    TIniFile* bestanden[] = {this, alleGebruikers_.get(), windows_.get()};
    for (TIniFile* f : bestanden) {
      if (!f) continue;
      const std::string d = LeesMap(*f, sectie, sleutel);
      if (!d.empty()) {
        dir = d;
        return;
      }
    }
  } catch (const std::exception& e) {
    dir.clear();
    foundation_detail::meldFout("Kon een opslaggebied niet lezen uit instellingenbestand:\r\n" +
                                foundation_detail::padTekst(FileName()) + "\r\n" + foundation_detail::foutTekst(e));
  }
}

std::string TMorvaneINI::LeesMap(TIniFile& bestand, const std::string& sectie, const std::string& sleutel) {
  bool gevonden = false;
  const std::string w = bestand.leesPad(sectie, sleutel, gevonden);
  std::string d = wtAlg32::GeldigeDirMetSlash(w);
  // Earlier editions stored a folder's UTF-8 bytes as Windows-1252
  // characters; such a value names the folder of those bytes.
  if (d.empty() && !w.empty()) {
    const std::string oud = platform::utf8ToCp1252(w);
    // For example, "é" is the bytes C3 A9, which read as Windows-1252 are "Ã©"; converting that
    // back gives C3 A9 again. If the conversion changes nothing, the same name was already tried
    // above, and a result with '?' is not tried as a folder.
    if (oud != w && oud.find('?') == std::string::npos) d = wtAlg32::GeldigeDirMetSlash(oud);
  }
  return d;
}

std::string TMorvaneINI::ReadDirectory(const std::string& sectie, const std::string& sleutel) {
  std::string d;
  ReadDirectory(sectie, sleutel, d);
  return d;
}

void TMorvaneINI::SchrijfDirectory(const std::string& sectie, const std::string& sleutel, const std::string& dir,
                                   TTermijn& termijn) {
  // An empty folder removes the user's key, which brings the fall-back into force again. The
  // comparison is by IsZelfdePad and not by text as in WritePad, and it uses dir as given, before
  // ZetOmNaarUNC.
  if (dir.empty() || (alleGebruikers_ && wtAlg32::IsZelfdePad(alleGebruikers_->ReadPad(sectie, sleutel, ""), dir)))
    DeleteKey(sectie, sleutel, termijn);
  else
    schrijfPad(sectie, sleutel, wtAlg32::ZetOmNaarUNC(dir), termijn);
}

std::string TMorvaneINI::LeesOpslaggebied(const std::string& sectie, const std::string& sleutel) {
  std::string map = ReadDirectory(sectie, sleutel);
  // Reached only when none of the files has a usable folder. If the user's file names the missing
  // "/mnt/weg" and the all-users file an existing "/srv/kas", the line above already gave
  // "/srv/kas/"; if neither exists, this gives "/mnt/weg".
  if (map.empty()) map = ReadPad(sectie, sleutel, "");
  if (!map.empty() && map.back() != '/') map += '/';
  return map;
}

void TMorvaneINI::WriteDirectory(const std::string& sectie, const std::string& sleutel,
                                 const std::string& dir, TTermijn& termijn) {
  try {
    SchrijfDirectory(sectie, sleutel, dir, termijn);
  } catch (const std::exception& e) {
    MeldIniSchrijffout(
        "Kon opslaggebied niet schrijven naar instellingenbestand:\r\n" +
        foundation_detail::padTekst(FileName()) + "\r\n" + foundation_detail::padTekst(dir) + "\r\n" +
        foundation_detail::foutTekst(e));
  }
}

double TMorvaneINI::ReadDateTime(const std::string& sectie, const std::string& sleutel,
                                 double standaard) {
  // The first filled value decides: if its form is wrong the result is standaard, and the next
  // file is not tried.
  const std::string t = ReadString(sectie, sleutel, "");
  // dd-mm-yyyy hh:nn:ss, exactly.
  static constexpr const char* kVorm = "99-99-9999 99:99:99";
  // The length comes first because the loop indexes kVorm, which has 19 characters, by positions
  // in t.
  if (t.size() != 19) return standaard;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const bool cijfer = t[i] >= '0' && t[i] <= '9';
    if (kVorm[i] == '9' ? !cijfer : t[i] != kVorm[i]) return standaard;
  }
  // Needs no checks of its own: the loop above proved these positions to be digits, and at most
  // four of them fit easily in an int.
  auto getal = [&t](std::size_t van, std::size_t lengte) {
    int n = 0;
    for (std::size_t i = van; i < van + lengte; ++i) n = n * 10 + (t[i] - '0');
    return n;
  };
  try {
    // "05-03-2024 14:30:00" becomes EncodeDate(2024, 3, 5) plus EncodeTime(14, 30, 0, 0). A text
    // such as "31-02-2024 00:00:00" passes the form check and is only turned down here, by the
    // exception.
    return StrTypes::EncodeDate(getal(6, 4), getal(3, 2), getal(0, 2)) +
           StrTypes::EncodeTime(getal(11, 2), getal(14, 2), getal(17, 2), 0);
  } catch (const std::exception&) {
    return standaard;
  }
}
