#include "foundation/sysinfo.h"

#include <atomic>
#include <cerrno>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <sstream>

#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "foundation/fileutils.h"
#include "foundation/meldingen_p.h"
#include "foundation/names.h"
#include "foundation/padhulp_p.h"
#include "foundation/sharedfile.h"
#include "foundation/shellfolders.h"
#include "foundation/storageareas.h"
#include "platform/atomicfile.h"
#include "platform/buildinfo.h"
#include "platform/codec1252.h"
#include "platform/errors.h"

namespace fs = std::filesystem;
using foundation_detail::gelijkZonderHoofdletters;

namespace wtAlg32 {
namespace {

// Answers no to both requests, so callers get a usable object without testing for null. To them it
// looks like a failed open or a cancelled choice.
class StilleDiensten : public SysteemDiensten {
 public:
  bool open(const std::string&, OpenDoel) override { return false; }
  bool kiesBestand(const BestandsKeuze&, std::string& gekozen) override {
    gekozen.clear();
    return false;
  }
};

StilleDiensten stil;
// Null means that stil serves the calls.
std::atomic<SysteemDiensten*> geinstalleerd{nullptr};

// The first test keeps the subtraction from wrapping around when the position lies past the end. A
// text shorter than the prefix is simply no match.
bool begintMetZonderHoofdletters(const std::string& tekst, std::size_t vanaf, std::string_view prefix) {
  if (vanaf > tekst.size() || tekst.size() - vanaf < prefix.size()) return false;
  return gelijkZonderHoofdletters(std::string_view(tekst).substr(vanaf, prefix.size()), prefix);
}

// The name of the first element after the position, skipping "<!" constructs
// (comments, document type) and the XML declaration.
std::string eersteElementNaam(const std::string& t, std::size_t pos) {
  // Skip the declaration itself.
  auto eindDecl = t.find("?>", pos);
  // An unclosed declaration gives an empty name, which GetDocType then reports as plain XML.
  if (eindDecl == std::string::npos) return {};
  std::size_t i = eindDecl + 2;
  while (true) {
    i = t.find('<', i);
    if (i == std::string::npos) return {};
    // Comments must be tested before the general "<!" case, which would also match them and would
    // stop at the first '>' inside the comment.
    if (t.compare(i, 4, "<!--") == 0) {
      auto e = t.find("-->", i + 4);
      if (e == std::string::npos) return {};
      i = e + 3;
      continue;
    }
    if (t.compare(i, 2, "<!") == 0) {
      // A declaration; an internal subset in brackets may hold '>'.
      std::size_t j = i + 2;
      // Counts open brackets, so that in "<!DOCTYPE a [<!ELEMENT b ANY>]>" the '>' after ANY, at
      // depth 1, is passed over and the last one ends the declaration.
      int haken = 0;
      for (; j < t.size(); ++j) {
        if (t[j] == '[') ++haken;
        else if (t[j] == ']' && haken > 0) --haken;
        else if (t[j] == '>' && haken == 0) break;
      }
      if (j >= t.size()) return {};
      i = j + 1;
      continue;
    }
    // The name runs up to a blank, a control character, '>' or '/', and keeps its namespace
    // prefix: "<xbrli:xbrl id=..." gives "xbrli:xbrl" and "<a/>" gives "a".
    std::size_t b = i + 1, e = b;
    while (e < t.size()) {
      unsigned char c = static_cast<unsigned char>(t[e]);
      if (c <= ' ' || c == '>' || c == '/') break;
      ++e;
    }
    return t.substr(b, e - b);
  }
}

// One execute bit for owner, group or others is enough; whether this process itself may run the
// file plays no part.
bool isUitvoerbaar(const struct stat& st) { return (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0; }

int hexWaarde(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-decoding of a file address; false on a bad escape or a NUL.
bool decodeer(const std::string& s, std::string& uit) {
  uit.clear();
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') { uit += s[i]; continue; }
    // Both digits must be present, so "%4" at the end is refused. On failure the output may
    // already hold the part decoded so far, and callers must drop it.
    if (i + 2 >= s.size()) return false;
    int h = hexWaarde(s[i + 1]), l = hexWaarde(s[i + 2]);
    if (h < 0 || l < 0 || (h == 0 && l == 0)) return false;
    // "%20" gives 2 * 16 + 0 = 32, a blank. The step of 2 below skips the digits and the loop
    // itself skips the last position.
    uit += static_cast<char>(h * 16 + l);
    i += 2;
  }
  return true;
}

// Accepts only an existing regular file without execute bits. The target is filled in on success
// alone.
OpenDoel beoordeelBestand(const std::string& padUtf8, std::string& doel) {
  if (padUtf8.empty()) return OpenDoel::Geweigerd;
  std::error_code ec;
  fs::path p(padUtf8);
  if (p.is_relative()) p = fs::current_path(ec) / p;
  if (ec) return OpenDoel::Geweigerd;
  // Resolves links and dot elements and fails when nothing exists there. The checks below and the
  // returned target thus concern the real file, not a link to it.
  fs::path echt = fs::canonical(p, ec);
  if (ec) return OpenDoel::Geweigerd;
  struct stat st;
  if (::stat(echt.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || isUitvoerbaar(st))
    return OpenDoel::Geweigerd;
  doel = echt.string();
  return OpenDoel::Bestand;
}

// Lines as a string list reads them from a stream (CR, LF or CR LF end a
// line), joined again with CR LF after every line.
std::string alsRegelTekst(const std::string& bytes) {
  std::string uit;
  uit.reserve(bytes.size() + bytes.size() / 16);
  std::size_t i = 0;
  // True while the last line has text but no line end yet. It makes "a\rb" end in CR LF, adds
  // nothing after a text that already ends in one, and leaves empty input empty.
  bool open = false;
  while (i < bytes.size()) {
    char c = bytes[i];
    if (c == '\r' || c == '\n') {
      uit += "\r\n";
      open = false;
      // Takes CR LF as one line end; without this step the LF would count as an extra empty line.
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      uit += c;
      open = true;
    }
    ++i;
  }
  if (open) uit += "\r\n";
  return uit;
}

}  // namespace

// ------------------------------------------------------------ names, versions

std::string GetProgrammaNaam() {
  return StrTypes::ZonderExtensie(StrTypes::NaamVan(ZylSHFolder::ProgrammaBestand()));
}

std::string NormaliseerVersie(const std::string& versie) {
  // Drops a leading 9 unless a dot follows it directly: "910.2" becomes "10.2", while "9.1" stays
  // as it is.
  if (versie.size() >= 2 && versie[1] != '.' && versie[0] == '9') return versie.substr(1);
  return versie;
}

std::string VersieTekst(int major, int minor, int release) {
  std::string s = std::to_string(major) + "." + std::to_string(minor);
  // A release of zero is left out: 3, 2, 0 gives "3.2" and 3, 2, 1 gives "3.2.1".
  if (release != 0) s += "." + std::to_string(release);
  return s;
}

std::string GetBestandsVersie(const std::string& bestand) {
  // An empty name asks for the version of the program itself. For a named file the result is a
  // message: the system error, or the fixed sentence below.
  if (bestand.empty()) return VersieTekst(platform::kVersionMajor, platform::kVersionMinor, platform::kVersionPatch);
  struct stat st;
  if (::stat(foundation_detail::utf8Pad(bestand).c_str(), &st) != 0) return SysteemFoutTekst(errno);
  return "Het bestand bevat geen versiegegevens.";
}

std::string GetComputerNaam() {
  // The zeroed buffer is one byte larger than the size passed on, so the name stays terminated
  // even if the system cuts it off.
  char buf[HOST_NAME_MAX + 1] = {};
  if (::gethostname(buf, sizeof buf - 1) != 0) return {};
  std::string naam = platform::utf8ToCp1252(buf);
  // Cutting after the conversion is what keeps this right: in Windows-1252 each character is one
  // byte, so none is split.
  if (naam.size() > 15) naam.resize(15);
  return naam;
}

// Maps a platform and version to an index in the name table of WindowsVersieNaam, with 0 for a
// combination it doesn't know. Platform 2 with version 6.1 gives 11, "Windows 7". The platform
// counts only for major versions 3 and 4.
int WindowsVersieNummer(int platformId, int major, int minor) {
  constexpr int win32s = 0, win9x = 1, nt = 2;
  if (major == 3 && platformId == win32s) return 1;
  if (major == 3 && platformId == nt) return 2;
  if (major == 4 && platformId == win9x) {
    if (minor == 0) return 3;
    if (minor == 10) return 4;
    if (minor == 90) return 5;
    return 0;
  }
  if (major == 4 && platformId == nt) return 6;
  if (major == 5) {
    if (minor == 0) return 7;
    if (minor == 1) return 8;
    if (minor == 2) return 9;
    return 0;
  }
  if (major == 6) {
    if (minor == 0) return 10;
    if (minor == 1) return 11;
    if (minor == 2 || minor == 3) return 12;
    return 0;
  }
  if (major == 10) return 13;
  return 0;
}

std::string WindowsVersieNaam(int nummer, int major, int minor) {
  static const char* const namen[] = {nullptr,         "Windows 3.1",   "Windows NT 3.51",
                                      "Windows 95",    "Windows 98",    "Windows ME",
                                      "Windows NT 4",  "Windows 2000",  "Windows XP",
                                      "Windows 2003",  "Windows Vista", "Windows 7",
                                      "Windows 8",     "Windows 10"};
  // Slot 0 is null and must not be turned into a string, so 0 falls through to the spelled-out
  // version. The upper bound has to grow along with the table.
  if (nummer >= 1 && nummer <= 13) return namen[nummer];
  return "Windows versie " + std::to_string(major) + "." + std::to_string(minor);
}

int GetWindowsVersie() { return 0; }

std::string GetWindowsVersieTekst() {
  struct utsname u;
  if (::uname(&u) != 0) return {};
  return platform::utf8ToCp1252(std::string(u.sysname) + " " + u.release + " build " + u.version);
}

// ---------------------------------------------------------------- shell calls

OpenDoel BeoordeelOpenDoel(const std::string& tekst, std::string& doel) {
  // Emptied first, so that a refusal leaves no old target behind.
  doel.clear();
  const std::string t = platform::cp1252ToUtf8(tekst);
  if (t.empty()) return OpenDoel::Geweigerd;
  // A scheme: a letter, then letters, digits, '+', '-', '.', then ':'.
  std::size_t n = 0;
  if ((t[0] >= 'a' && t[0] <= 'z') || (t[0] >= 'A' && t[0] <= 'Z')) {
    n = 1;
    while (n < t.size() && (std::isalnum(static_cast<unsigned char>(t[n])) || t[n] == '+' ||
                            t[n] == '-' || t[n] == '.'))
      ++n;
    // Without a colon right after these characters the text is a path: "brief.txt" ends up with n
    // = 0. "C:\brief.txt" does have a scheme, "C", and is refused further down as an unknown one.
    if (n >= t.size() || t[n] != ':') n = 0;
  }
  if (n > 0) {
    const std::string schema = StrTypes::Hoofdletters(t.substr(0, n));
    for (unsigned char c : t)
      if (c < 33 || c == 127) return OpenDoel::Geweigerd;  // no blanks or controls in an address
    if (schema == "HTTP" || schema == "HTTPS") {
      if (t.compare(n, 3, "://") != 0 || t.size() <= n + 3) return OpenDoel::Geweigerd;
      doel = t;
      return OpenDoel::Adres;
    }
    if (schema == "MAILTO") {
      if (t.size() <= n + 1) return OpenDoel::Geweigerd;
      doel = t;
      return OpenDoel::Adres;
    }
    if (schema == "FILE") {
      std::string rest = t.substr(n + 1);
      if (rest.rfind("//", 0) != 0) return OpenDoel::Geweigerd;
      rest.erase(0, 2);
      // Removes the 9 letters of the host and keeps the slash, so the path stays absolute. Another
      // host name leaves a rest without a leading slash, which is refused below.
      if (rest.rfind("localhost/", 0) == 0) rest.erase(0, 9);
      if (rest.empty() || rest[0] != '/') return OpenDoel::Geweigerd;
      // Query and fragment are cut off before decoding, so an encoded "%3F" remains part of the
      // file name. "/tmp/a%20b?x" becomes "/tmp/a b".
      auto q = rest.find_first_of("?#");
      if (q != std::string::npos) rest.resize(q);
      std::string pad;
      if (!decodeer(rest, pad)) return OpenDoel::Geweigerd;
      return beoordeelBestand(pad, doel);
    }
    return OpenDoel::Geweigerd;
  }
  // Unlike in an address, a blank is allowed here, since file names may contain one.
  for (unsigned char c : t)
    if (c < 32 || c == 127) return OpenDoel::Geweigerd;
  return beoordeelBestand(t, doel);
}

SysteemDiensten& systeemDiensten() {
  // Loaded once, so the test and the use concern the same pointer even if another thread installs
  // a different service in between.
  SysteemDiensten* d = geinstalleerd.load();
  return d ? *d : stil;
}

// Only the pointer is kept: the caller remains the owner and must keep the object alive while it
// is installed. Null brings back the silent service.
void ZetSysteemDiensten(SysteemDiensten* diensten) { geinstalleerd.store(diensten); }

// Returns 0 or an errno value. A refused text gives EACCES if something exists under that name or
// it contains a colon, otherwise ENOENT; EIO means the service did not open an accepted target.
int OpenDocument(const std::string& bestand) {
  std::string doel;
  OpenDoel soort = BeoordeelOpenDoel(bestand, doel);
  if (soort == OpenDoel::Geweigerd) {
    struct stat st;
    // The document is named by text (an address or a stored file name).
    return ::stat(platform::cp1252ToUtf8(bestand).c_str(), &st) == 0 ||
                   bestand.find(':') != std::string::npos
               ? EACCES
               : ENOENT;
  }
  return systeemDiensten().open(doel, soort) ? 0 : EIO;
}

bool OpenInBrowser(const std::string& url) {
  if (url.size() < 5) return false;
  std::string doel;
  OpenDoel soort = BeoordeelOpenDoel(url, doel);
  if (soort == OpenDoel::Geweigerd) return false;
  return systeemDiensten().open(doel, soort);
}

void KiesBestand(const std::string& vasteNaam, const std::string& omschrijving,
                 const std::string& extensie, const std::string& beginMap, int helpContext,
                 std::string& gekozen) {
  // An empty result is the only sign of a cancelled or rejected choice.
  gekozen.clear();
  std::string ext = extensie;
  // The filter puts its own dot before the extension, so ".txt" and "txt" both lead to "*.txt".
  if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
  BestandsKeuze keuze;
  if (!vasteNaam.empty())
    keuze.filter = omschrijving + " (" + vasteNaam + ") |" + vasteNaam;
  else
    keuze.filter = omschrijving + " (*." + ext + ") |*." + ext;
  keuze.extensie = ext;
  keuze.beginMap = beginMap;
  keuze.helpContext = helpContext;
  std::string naam;
  if (!systeemDiensten().kiesBestand(keuze, naam) || naam.empty()) return;
  if (!vasteNaam.empty()) {
    // Compares the last path element only, so the fixed file may be chosen from any folder and in
    // any letter case.
    if (!gelijkZonderHoofdletters(StrTypes::NaamVan(naam), vasteNaam)) {
      platform::messages().show("U kunt hier alleen het bestand " + vasteNaam + " selecteren.",
                                platform::MsgKind::Warning, platform::mbOK, 0);
      return;
    }
  }
  gekozen = naam;
}

// ------------------------------------------------------------- document kinds

int GetDocType(const std::string& tekst) {
  if (tekst.empty()) return DOC_GEEN;
  // Leading blanks and control characters don't count for the signature tests. Their order
  // matters: a page that opens with an XML declaration is XML, not HTML.
  std::size_t b = 0;
  while (b < tekst.size() && static_cast<unsigned char>(tekst[b]) <= ' ') ++b;
  if (begintMetZonderHoofdletters(tekst, b, "<?xml")) {
    std::string naam = eersteElementNaam(tekst, b);
    return naam.compare(0, 4, "xbrl") == 0 ? DOC_XBRL : DOC_XML;
  }
  if (begintMetZonderHoofdletters(tekst, b, "{\\rtf")) return DOC_RTF;
  if (begintMetZonderHoofdletters(tekst, b, "%PDF")) return DOC_PDF;
  if (begintMetZonderHoofdletters(tekst, b, std::string_view("UNB\x1D", 4))) return DOC_EDI;
  // Searched in the whole text, unlike the other marks, which must stand at the start.
  if (tekst.find("APPLICATION/X-BAPI;") != std::string::npos) return DOC_XBAPI;
  if (begintMetZonderHoofdletters(tekst, b, "<!DOCTYPE HTML") ||
      begintMetZonderHoofdletters(tekst, b, "<HTML>"))
    return DOC_HTML;
  if (begintMetZonderHoofdletters(tekst, b, std::string_view("PK\x03\x04\x14", 5))) return DOC_ZIP;
  if (begintMetZonderHoofdletters(tekst, b, std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)))
    return DOC_WORD;
  // Control characters that make a text unknown. Tab, line ends and form feed (9 to 13) pass, as
  // do 0, 26, 27 and everything from 32 up.
  for (unsigned char c : tekst)
    if ((c >= 1 && c <= 8) || (c >= 14 && c <= 25) || (c >= 28 && c <= 31)) return DOC_ONBEKEND;
  return DOC_TEKST;
}

// An empty list gives DOC_GEEN, but a list with one empty line becomes a CR LF and counts as text.
int GetDocTypeVanStrings(const std::vector<std::string>& lijst) {
  std::string t;
  for (const auto& r : lijst) {
    t += r;
    t += "\r\n";
  }
  return GetDocType(t);
}

int GetDocTypeVanStream(std::istream& stream) {
  // A stream left in a failed state would ignore the seek, so its state is cleared first. Reading
  // starts at the beginning whatever the position was, and leaves the stream at its end.
  stream.clear();
  stream.seekg(0, std::ios::beg);
  std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  stream.clear();
  return GetDocType(alsRegelTekst(bytes));
}

std::string GetDocExtensie(int soort) {
  switch (soort) {
    case DOC_XML: return ".xml";
    case DOC_XBRL: return ".xbrl";
    case DOC_EDI: return ".EDI";
    case DOC_XBAPI: return ".XBAPI";
    case DOC_TEKST: return ".txt";
    case DOC_RTF: return ".rtf";
    case DOC_PDF: return ".pdf";
    case DOC_HTML: return ".htm";
    case DOC_WORD: return ".doc";
    case DOC_ZIP: return ".docx";
    // Kinds without an extension give an empty text, on which SaveDocumentnaarBestand leaves the
    // file name alone.
    default: return {};
  }
}

bool SaveDocumentnaarBestand(const std::string& inhoud, const std::string& map,
                             const std::string& naam, TTermijn& termijn) {
  // Empty content fails without a message; the other failures handled here are reported to the
  // user.
  if (inhoud.empty()) return false;
  if (naam.empty()) {
    foundation_detail::meldFout("Het document is niet opgeslagen in " + foundation_detail::padTekst(map) +
                                ": er is geen bestandsnaam opgegeven.");
    return false;
  }
  std::string doel = StrTypes::VoegSlashToe(ZetOmNaarUNC(map)) + naam;
  // The line ends are evened out only to determine the kind; the content is written as it came in.
  const std::string ext = GetDocExtensie(GetDocType(alsRegelTekst(inhoud)));
  if (!ext.empty()) {
    // The length test guards the subtraction for short names. For a PDF, "brief.PDF" stays,
    // "brief" becomes "brief.pdf" and "brief.txt" becomes "brief.txt.pdf".
    const bool heeftExt = doel.size() >= ext.size() &&
                          gelijkZonderHoofdletters(std::string_view(doel).substr(doel.size() - ext.size()), ext);
    if (!heeftExt) doel += ext;
  }
  std::string fout;
  // The folder must exist before the write; the same deadline object is passed on from the caller.
  if (!EnsureDir(map, fout, termijn)) {
    foundation_detail::meldFout("Fout bij opslaan document:\r\n" + fout + "\r\n" + foundation_detail::padTekst(doel));
    return false;
  }
  try {
    // Documents may hold citizen service numbers: a new one is the user's
    // alone, or the office's in a folder the office shares; a replaced one
    // keeps its rights. The folder may be the sending module's, open to
    // others: only a regular file or nothing is replaced; a link, FIFO or
    // folder under the name is refused, not followed.
    SchrijfGedeeldAtomisch(foundation_detail::utf8Pad(doel), inhoud, -1, platform::kByFolderRule);
    return true;
  } catch (const std::exception& e) {
    // The document named once, then why.
    foundation_detail::meldFout("Fout bij opslaan document:\r\n" + foundation_detail::padTekst(doel) + "\r\n" +
                                foundation_detail::foutReden(e));
    return false;
  }
}

bool SaveDocumentnaarBestand(std::istream* stream, const std::string& map, const std::string& naam,
                             TTermijn& termijn) {
  if (!stream) return false;
  stream->clear();
  stream->seekg(0, std::ios::beg);
  std::string bytes((std::istreambuf_iterator<char>(*stream)), std::istreambuf_iterator<char>());
  return SaveDocumentnaarBestand(bytes, map, naam, termijn);
}

// Every line is written with CR LF after it, the last one too. An empty list yields empty content
// and so returns false without a message.
bool SaveDocumentStringsnaarBestand(const std::vector<std::string>& lijst, const std::string& map,
                                    const std::string& naam, TTermijn& termijn) {
  std::string t;
  for (const auto& r : lijst) {
    t += r;
    t += "\r\n";
  }
  return SaveDocumentnaarBestand(t, map, naam, termijn);
}

}  // namespace wtAlg32
