// Writes the seed corpora of the settings, bookmark, news-feed, office,
// stored-document, second-start, print-settings and return-file targets:
// fuzz_zaden <folder> makes <folder>/<target>/ with a few sound files each,
// made by the program's own writers where it has them.
#include <QStringList>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/singleinstance.h"
#include "foundation/inifile.h"
#include "print/output/printerinstellingen.h"
#include "returndata/records/office.h"
#include "returndata/records/returnfile.h"
#include "returndata/records/rubrics.h"
#include "ui/screens/reference/zylscrambler.h"
#include "ui/screens/tools/bladwijzers/bladwijzerbestanden.h"

using namespace returndata;
namespace fs = std::filesystem;

namespace {

std::string gMap;

void zaad(const std::string& doel, const std::string& naam, const std::string& bytes) {
  fs::create_directories(gMap + "/" + doel);
  std::ofstream(gMap + "/" + doel + "/" + naam, std::ios::binary) << bytes;
}

std::string lees(const std::string& pad) {
  std::ifstream in(pad, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void inibestanden() {
  zaad("fuzz_inifile", "instellingen.ini",
       "[Boedix2021]\r\nHuidige_Bestand=/home/adviseur/Documents/Morvane/2021/Jansen\r\n"
       "Bestandsnaam0=/home/adviseur/Documents/Morvane/2021/Jansen\r\nDir_DitJaar=/home/adviseur/Documents/Morvane/2021/\r\n"
       "Correct_afgesloten=1\r\nHuidig_DocumentID=$1F\r\nZoom=1,25\r\n; opmerking\r\n\r\n[Venster]\r\nLinks=10\r\nBoven = \"20\"\r\n");
  zaad("fuzz_inifile", "utf8.ini",
       "\xEF\xBB\xBF[Boedix2021]\nDir_Kantoor=/home/adviseur/\xC5\x81\xC3\xB3" "d\xC5\xBA/\n[leeg]\n");
  zaad("fuzz_inifile", "cp1252.ini", "[Algemeen]\r\nNaam=Caf\xE9 \x80 5\r\nAan=0\r\n");
  zaad("fuzz_register", "Register.ini",
       "[HKEY_CURRENT_USER\\Software\\Morvane\\NfoPath\\NET_ERF2021]\r\n@=/opt/morvane/naslag\r\nPath=/opt/morvane/naslag/erf\r\n"
       "[HKEY_CURRENT_USER\\Software\\Morvane\\NfoPath\\NET_IB2021]\r\nPath=/opt/morvane/ib\r\n"
       "[HKEY_LOCAL_MACHINE\\Software\\Morvane]\r\nVersie=21.1\r\n");
  zaad("fuzz_userdirs", "user-dirs.dirs",
       "# This file is written by xdg-user-dirs-update\n"
       "XDG_DESKTOP_DIR=\"$HOME/Bureaublad\"\nXDG_DOCUMENTS_DIR=\"$HOME/Documenten\"\n"
       "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n");
  zaad("fuzz_userdirs", "absoluut.dirs", "XDG_DOCUMENTS_DIR=\"/srv/documenten/\xC5\x81\xC3\xB3" "d\xC5\xBA\"\r\n");
}

void bladwijzers() {
  std::vector<TBladwijzerKnoop> knopen = {
      {0, "Personalia", true, ""},
      {1, "Overledene", false, "\\Personalia\\Overledene"},
      {1, "Partner", false, "\\Personalia\\Partner"},
      {0, "Verkrijgers", true, ""},
      {1, "Map", true, ""},
      {2, "Kind 1", false, "\\Verkrijgers\\Kind"},
  };
  zaad("fuzz_bladwijzers", "paar", BoomBytes(knopen) + "\n--\n" + DataBytes(knopen));
  knopen.resize(1);
  zaad("fuzz_bladwijzers", "een", BoomBytes(knopen) + "\n--\n" + DataBytes(knopen));
}

void nieuwsfeed() {
  zaad("fuzz_nieuwsfeed", "feed.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel><title>Nieuws</title>\n"
       "<item><title>Boedix 2021 beschikbaar</title><link>https://nieuws.example/a</link>"
       "<pubDate>Tue, 02 Nov 2021 09:05:00 GMT</pubDate></item>\n"
       "<item><title>Erfbelasting: nieuwe tarieven</title><link>http://nieuws.example/b</link>"
       "<pubDate>15-03-2021</pubDate><trefwoordcode>ERF</trefwoordcode></item>\n"
       "<item><title>Update 1.2.3 boedix</title><link>javascript:alert(1)</link></item>\n"
       "</channel></rss>\n");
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
  zaad("fuzz_scrambler", "klein", TZylScrambler::Vercijfer(pdf, 16, 8));
  zaad("fuzz_scrambler", "een_blok", TZylScrambler::Vercijfer(pdf, 4096, 3));
  zaad("fuzz_scrambler", "leeg", TZylScrambler::Vercijfer("", 8, 4));
}

void tweedeStart() {
  auto naar = [](const QByteArray& b) { return std::string(b.constData(), static_cast<std::size_t>(b.size())); };
  zaad("fuzz_tweedestart", "geen", naar(boedix::CodeerArgumenten({})));
  zaad("fuzz_tweedestart", "bestand",
       naar(boedix::CodeerArgumenten({QStringLiteral("/home/adviseur/\u0141\u00f3d\u017a/\u03c8.E21A")})));
  zaad("fuzz_tweedestart", "schakelaar",
       naar(boedix::CodeerArgumenten({QStringLiteral("/s"), QStringLiteral("Jansen.E21A")})));
}

void printerinstellingen(const std::string& werk) {
  ZetStandaardPrinterInstellingen();
  {
    TIniFile ini(werk + "/standaard.prs");
    SchrijfPrinterIni(ini);
  }
  zaad("fuzz_printerinstellingen", "standaard.prs", lees(werk + "/standaard.prs"));
  PrinterInstellingen.HetFont = "Times New Roman";
  PrinterInstellingen.LinkerM = 20;
  PrinterInstellingen.Kop1Gr = 14;
  PrinterInstellingen.RKopVB = "Aangifte erfbelasting";
  {
    TIniFile ini(werk + "/eigen.prs");
    SchrijfPrinterIni(ini);
  }
  zaad("fuzz_printerinstellingen", "eigen.prs", lees(werk + "/eigen.prs"));
}

void aangiften() {
  auto d = ReturnData::create();
  zaad("fuzz_aangiftebestand", "leeg.E21A", AangifteNaarBytes(*d));
  d->AangifteTeksten.set(1, "10102021");
  d->AangifteKeuzes.set(5, "j");
  d->AangifteBedragen.set(3, 2.5L);
  d->Verkrijger(0, 1).set(TVerkrijgerRec::Naam, "Jan");
  for (int i = 1; i <= 2; ++i) {
    d->SpecificatieRegels.regel(i).set(TSpecRegelRec::InGebruik, 1);
    d->SpecificatieRegels.regel(i).set(TSpecRegelRec::Rubriekcode, "340.00");
  }
  d->AantalSpecificatieregels = 3;
  zaad("fuzz_aangiftebestand", "klein.E21A", AangifteNaarBytes(*d));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "gebruik: %s map\n", argv[0]);
    return 2;
  }
  gMap = argv[1];
  const std::string werk = gMap + "/.werk";
  fs::create_directories(werk);
  inibestanden();
  bladwijzers();
  nieuwsfeed();
  kantoor();
  opgeslagenDocumenten();
  tweedeStart();
  printerinstellingen(werk);
  aangiften();
  fs::remove_all(werk);
  return 0;
}
