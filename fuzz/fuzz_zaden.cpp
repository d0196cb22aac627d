// Writes the seed corpora of the settings, bookmark, news-feed, office,
// stored-document, second-start, print-settings, tree-stream, CSV-import,
// queue-lock and deferral targets: fuzz_zaden <folder> makes
// <folder>/<target>/ with a few sound files each, made by the program's own
// writers where it has them. (The targets with a seed program of their own,
// <target>_seeds, get theirs from it.)
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/singleinstance.h"
#include "foundation/inifile.h"
#include "foundation/zyltree.h"
#include "print/output/printerinstellingen.h"
#include "returndata/records/office.h"
#include "ui/screens/reference/zylscrambler.h"
#include "ui/screens/tools/bladwijzers/bladwijzerbestanden.h"
#include "xbrl/sending/uitstel.h"

using returndata::KantoorNaarTekst;
using returndata::TKantoorGegevens;
namespace fs = std::filesystem;

namespace {

// The output folder. main must set it before the first call of zaad, which builds every path from
// it.
std::string gMap;

// Makes the target's folder on first use and replaces a file of the same name. Binary mode keeps
// the line ends and control bytes exactly as given.
void zaad(const std::string& doel, const std::string& naam, const std::string& bytes) {
  fs::create_directories(gMap + "/" + doel);
  std::ofstream(gMap + "/" + doel + "/" + naam, std::ios::binary) << bytes;
}

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string lees(const std::string& pad) {
  std::ifstream in(pad, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void inibestanden() {
  // Mixes the value forms in one file: paths, a number with a $ prefix, a decimal comma, a comment
  // line, an empty line, and a key with spaces around "=" and a quoted value.
  zaad("fuzz_inifile", "instellingen.ini",
       "[Boedix2021]\r\nHuidige_Bestand=/home/adviseur/Documents/Morvane/2021/Jansen\r\n"
       "Bestandsnaam0=/home/adviseur/Documents/Morvane/2021/Jansen\r\nDir_DitJaar=/home/adviseur/Documents/Morvane/2021/\r\n"
       "Correct_afgesloten=1\r\nHuidig_DocumentID=$1F\r\nZoom=1,25\r\n; opmerking\r\n\r\n[Venster]\r\nLinks=10\r\nBoven = \"20\"\r\n");
  // Starts with a UTF-8 byte order mark and ends with a section without keys. The literal is split
  // before "d" because a hex escape would otherwise take that letter as another digit.
  zaad("fuzz_inifile", "utf8.ini",
       "\xEF\xBB\xBF[Boedix2021]\nDir_Kantoor=/home/adviseur/\xC5\x81\xC3\xB3" "d\xC5\xBA/\n[leeg]\n");
  // The single bytes E9 and 80 are not valid UTF-8 here, so this text can only be read through a
  // one-byte code page.
  zaad("fuzz_inifile", "cp1252.ini", "[Algemeen]\r\nNaam=Caf\xE9 \x80 5\r\nAan=0\r\n");
  // The first section has both the "@" entry and a Path, the second only a Path, and the third
  // neither.
  zaad("fuzz_register", "Register.ini",
       "[HKEY_CURRENT_USER\\Software\\Morvane\\NfoPath\\NET_ERF2021]\r\n@=/opt/morvane/naslag\r\nPath=/opt/morvane/naslag/erf\r\n"
       "[HKEY_CURRENT_USER\\Software\\Morvane\\NfoPath\\NET_IB2021]\r\nPath=/opt/morvane/ib\r\n"
       "[HKEY_LOCAL_MACHINE\\Software\\Morvane]\r\nVersie=21.1\r\n");
  zaad("fuzz_userdirs", "user-dirs.dirs",
       "# This file is written by xdg-user-dirs-update\n"
       "XDG_DESKTOP_DIR=\"$HOME/Bureaublad\"\nXDG_DOCUMENTS_DIR=\"$HOME/Documenten\"\n"
       "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n");
  // An absolute path with non-ASCII letters and a CRLF line end, next to the $HOME form of the
  // first seed. The desktop entry is absent.
  zaad("fuzz_userdirs", "absoluut.dirs", "XDG_DOCUMENTS_DIR=\"/srv/documenten/\xC5\x81\xC3\xB3" "d\xC5\xBA\"\r\n");
}

void bladwijzers() {
  // The leading number is the depth, so "Kind 1" at 2 lies under "Map" at 1. Entries marked true
  // have no path; the others have one.
  std::vector<TBladwijzerKnoop> knopen = {
      {0, "Personalia", true, ""},
      {1, "Overledene", false, "\\Personalia\\Overledene"},
      {1, "Partner", false, "\\Personalia\\Partner"},
      {0, "Verkrijgers", true, ""},
      {1, "Map", true, ""},
      {2, "Kind 1", false, "\\Verkrijgers\\Kind"},
  };
  // One input carries both files, the tree first and then the data, with a "--" line between them.
  zaad("fuzz_bladwijzers", "paar", BoomBytes(knopen) + "\n--\n" + DataBytes(knopen));
  // Leaves only "Personalia", a parent entry without children.
  knopen.resize(1);
  zaad("fuzz_bladwijzers", "een", BoomBytes(knopen) + "\n--\n" + DataBytes(knopen));
}

void nieuwsfeed() {
  // The three items differ on purpose: a full date with time zone, a day-month-year date with a
  // keyword code, and an item with a javascript link and no date.
  zaad("fuzz_nieuwsfeed", "feed.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel><title>Nieuws</title>\n"
       "<item><title>Boedix 2021 beschikbaar</title><link>https://nieuws.example/a</link>"
       "<pubDate>Tue, 02 Nov 2021 09:05:00 GMT</pubDate></item>\n"
       "<item><title>Erfbelasting: nieuwe tarieven</title><link>http://nieuws.example/b</link>"
       "<pubDate>15-03-2021</pubDate><trefwoordcode>ERF</trefwoordcode></item>\n"
       "<item><title>Update 1.2.3 boedix</title><link>javascript:alert(1)</link></item>\n"
       "</channel></rss>\n");
  // No XML declaration and an item with only a title, whose text needs both a numeric and a named
  // entity decoded.
  zaad("fuzz_nieuwsfeed", "bom.xml",
       "\xEF\xBB\xBF<rss><channel><item><title>Caf&#233; &amp; co</title></item></channel></rss>");
}

void kantoor() {
  TKantoorGegevens g;
  g.Naam1 = "Adviesbureau De Vries";
  g.Naam2 = "Belastingadviseurs";
  g.BezoekStraat = "Dorpsstraat";
  g.BezoekPostcode = "1234 AB";
  g.BezoekPlaats = "Utrecht";
  g.Beconnummer = "123453";
  g.BelastingkantoorNaam = "Utrecht";
  g.BelastingkantoorCode = 1234;
  g.Email = "info@devries.example";
  g.Protocolnummer = "2021/17";
  g.BezoekHuisnummer = "12";
  g.FiscaalNummerUitstel = "111222333";
  zaad("fuzz_kantoor", "Kant2021", KantoorNaarTekst(g));
  zaad("fuzz_kantoor", "leeg", KantoorNaarTekst(TKantoorGegevens{}));
}

void opgeslagenDocumenten() {
  const std::string pdf = "%PDF-1.4\n1 0 obj<</Type/Catalog>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n";
  // The document is 69 bytes long, so the 16 here lies below its length and the 4096 of the next
  // seed above it.
  zaad("fuzz_scrambler", "klein", TZylScrambler::Vercijfer(pdf, 16, 8));
  zaad("fuzz_scrambler", "een_blok", TZylScrambler::Vercijfer(pdf, 4096, 3));
  zaad("fuzz_scrambler", "leeg", TZylScrambler::Vercijfer("", 8, 4));
}

void tweedeStart() {
  // Copies by size, so zero bytes inside the encoded message are kept.
  auto naar = [](const QByteArray& b) { return std::string(b.constData(), static_cast<std::size_t>(b.size())); };
  zaad("fuzz_tweedestart", "geen", naar(boedix::CodeerArgumenten({})));
  zaad("fuzz_tweedestart", "bestand",
       naar(boedix::CodeerArgumenten({QStringLiteral("/home/adviseur/\u0141\u00f3d\u017a/\u03c8.E21A").toUtf8()})));
  zaad("fuzz_tweedestart", "schakelaar", naar(boedix::CodeerArgumenten({"/s", "Jansen.E21A"})));
}

void printerinstellingen(const std::string& werk) {
  TTermijn termijn;
  ZetStandaardPrinterInstellingen();
  {
    // The inner block destroys the ini object before lees opens the file, so nothing its
    // destructor does comes after the read.
    TIniFile ini(werk + "/standaard.prs");
    SchrijfPrinterIni(ini, termijn);
  }
  zaad("fuzz_printerinstellingen", "standaard.prs", lees(werk + "/standaard.prs"));
  // Changes four fields of the shared settings and leaves the rest at the defaults set above, so
  // the order of the two seeds matters.
  PrinterInstellingen.HetFont = "Times New Roman";
  PrinterInstellingen.LinkerM = 20;
  PrinterInstellingen.Kop1Gr = 14;
  PrinterInstellingen.RKopVB = "Aangifte erfbelasting";
  {
    TIniFile ini(werk + "/eigen.prs");
    SchrijfPrinterIni(ini, termijn);
  }
  zaad("fuzz_printerinstellingen", "eigen.prs", lees(werk + "/eigen.prs"));
}

void boomstromen() {
  // \Personalia(\Overledene \Partner) \Verkrijgers(\Kind 1(\Legaat)) \Leeg
  TZylTree t;
  TZylTreeNode* personalia = t.Add(nullptr, "Personalia");
  t.AddNode(personalia, "Overledene", 1, 2, "\\Personalia\\Overledene", "info", 1);
  t.AddChild(personalia, "Partner");
  TZylTreeNode* verkrijgers = t.Add(nullptr, "Verkrijgers");
  TZylTreeNode* kind = t.AddChild(verkrijgers, "Kind 1");
  // A negative number, a number too large for one byte and an empty text, at the third level of
  // the tree.
  t.AddNode(kind, "Legaat", -7, 300, "\\Verkrijgers\\Kind 1\\Legaat", "", 0);
  t.Add(nullptr, "Caf\xE9");
  std::stringstream boom;
  t.SaveToStream(boom);
  zaad("fuzz_zyltree", "boom", boom.str());
  TZylTree een;
  een.Add(nullptr, "Alleen");
  std::stringstream enkel;
  een.SaveToStream(enkel);
  zaad("fuzz_zyltree", "een", enkel.str());
  // A tree without nodes is written too, so the corpus holds the smallest stream the writer makes.
  TZylTree leeg;
  std::stringstream niets;
  leeg.SaveToStream(niets);
  zaad("fuzz_zyltree", "leeg", niets.str());
}

// The first byte chooses the column set (bit 0: estate items), overwriting
// (bit 1), a partner (bit 2) and a row limit (bit 3); the CSV file follows.
void csvbestanden() {
  // Byte 4 sets only bit 2: the persons' columns, with a partner. The child's last field names
  // 111222382, the number of the row after it, so that reference points forward.
  zaad("fuzz_csvimport", "personalia",
       std::string(1, '\x04') +
           "relatie;bsn_rsin;voorletters;achternaam;geslacht;straat;huisnummer;plaats;erfdeel;legaat_oms;"
           "legaat_waarde;legaat_vvr;bsnpartnervan\n"
           "overledene;111222333;J.;Jansen;man;Dorpsstraat;1;Utrecht;;;;;\n"
           "gehuwd;111222345;M.;Jansen-Smit;vrouw;Dorpsstraat;1;Utrecht;1/2;Auto;1250,50;j;\n"
           "kind;111222357;A.;Jansen;m;Laan;2;Zeist;1/4;;;;111222382\n"
           "anders;111222382;B.;Pietersen;v;Laan;2;Zeist;;;;;\n");
  // Byte 3 sets bits 0 and 1: estate items with overwriting. Commas separate the columns, so the
  // amount with a decimal comma has to be quoted.
  zaad("fuzz_csvimport", "bezit",
       std::string(1, '\x03') +
           "rubriek,omschrijving,waarde,deelsamen,deelprive,deelanderen\r\n"
           "340.00,NL01BANK0123456789,\"1500,25\",100,0,0\r\n330.00,Auto,100,30,20,50\r\n");
  // Byte 9 sets bits 0 and 3: estate items with a row limit. This file is tab-separated and starts
  // with a byte order mark.
  zaad("fuzz_csvimport", "bezit_utf8",
       std::string(1, '\x09') + "\xEF\xBB\xBFrubriek\tomschrijving\twaarde\n340.10\tSpaarrekening Łódź\t-12\n");
}

// The first byte: bit 0 makes the lock file two hours old; the lock file's
// bytes follow (5 bytes: in use, then the write counter).
void lockbestanden() {
  // The explicit lengths in these seeds are needed because the strings contain zero bytes. Here:
  // not aged, not in use, counter 3.
  zaad("fuzz_lock", "vrij", std::string("\x00\x00\x03\x00\x00\x00", 6));
  zaad("fuzz_lock", "bezet", std::string("\x00\x01\x07\x00\x00\x00", 6));
  // The counter bytes FF FF FF 7F, low byte first, are 2147483647, the largest signed 32-bit
  // value; one more write would overflow it.
  zaad("fuzz_lock", "bezet_oud", std::string("\x01\x01\xFF\xFF\xFF\x7F", 6));
  zaad("fuzz_lock", "leeg", std::string(1, '\x00'));
  // After the first byte come six lock bytes, one more than the format has.
  zaad("fuzz_lock", "te_lang", std::string("\x00\x00\x03\x00\x00\x00\x00", 7));
}

// Two bytes give the lock list's length, then the list (32-bit entries: 0
// free, -1 the whole file, else a record), then the deferral file.
void uitstelbestanden() {
  // Texts are stored as a length byte followed by the characters. Replacing exactly as many bytes
  // as the text has keeps the record at its fixed size; an empty date leaves length 0.
  auto record = [](const std::string& fi, const std::string& datum) {
    std::string r(Tvm::UitstelRecordGrootte, '\0');
    r[Tvm::TUitstelRecord::oFiNummer] = static_cast<char>(fi.size());
    r.replace(Tvm::TUitstelRecord::oFiNummer + 1, fi.size(), fi);
    r[Tvm::TUitstelRecord::oUitstelDatum] = static_cast<char>(datum.size());
    r.replace(Tvm::TUitstelRecord::oUitstelDatum + 1, datum.size(), datum);
    r[Tvm::TUitstelRecord::oEigenPositie] = 1;
    return r;
  };
  // Writes each entry low byte first, so -1 becomes FF FF FF FF. The two length bytes count bytes,
  // not entries: four entries give 16, stored as 10 00, and an empty list gives 00 00.
  auto lijst = [](std::initializer_list<std::int32_t> items) {
    std::string b;
    for (std::int32_t v : items)
      for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return std::string{static_cast<char>(b.size() & 0xFF), static_cast<char>(b.size() >> 8)} + b;
  };
  // The target looks up these same two fiscal numbers. Two whole records also reach the size from
  // which it uses the file as it is instead of repeating it.
  const std::string twee = record("123456782", "01032021") + record("200000007", "");
  zaad("fuzz_uitstel", "vrij", lijst({}) + twee);
  zaad("fuzz_uitstel", "vergrendeld", lijst({0, 2, -1, 1}) + twee);
  // A list cut off inside its one entry.
  zaad("fuzz_uitstel", "afgekapt", std::string("\x03\x00\x01\x00\x00", 5) + record("123456782", "31122021"));
  // Only ten bytes of a record: the target repeats them to fill one record and doubles that. The
  // literal is split so that the digits do not join the hex escape.
  zaad("fuzz_uitstel", "kort", lijst({}) + std::string("\x09" "123456782", 10));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "gebruik: %s map\n", argv[0]);
    return 2;
  }
  gMap = argv[1];
  // Scratch folder for the print settings, which are written to a file first and then read back;
  // it is removed at the end so that only the target folders remain.
  const std::string werk = gMap + "/.werk";
  fs::create_directories(werk);
  inibestanden();
  bladwijzers();
  nieuwsfeed();
  kantoor();
  opgeslagenDocumenten();
  tweedeStart();
  printerinstellingen(werk);
  boomstromen();
  csvbestanden();
  lockbestanden();
  uitstelbestanden();
  fs::remove_all(werk);
  return 0;
}
