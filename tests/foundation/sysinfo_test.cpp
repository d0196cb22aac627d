/*
 * Exercises the wtAlg32 functions that recognise a document by its content, save it, report
 * versions and hand files or addresses to the desktop. Saving builds on recognition, because the
 * kind that is found decides the extension of the written file. Outside effects end up in fakes: a
 * recorder collects the message boxes and OpnameDiensten collects the open and file-choice
 * requests. A fake has to be alive before the call it should catch, and the tests then compare
 * both the return value and what was recorded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "foundation/sysinfo.h"
#include "platform/atomicfile.h"
#include "platform/buildinfo.h"
#include "platform/codec1252.h"
#include "platform/messages.h"
#include "keergenoemd.h"
#include "xdg_omgeving.h"

namespace fs = std::filesystem;

namespace {

TEST(DocTypeTest, KindFromTheFirstBytes) {
  // The explicit lengths keep the zero bytes; without them the string would end at the first \x00,
  // after five bytes here.
  const std::string zip("PK\x03\x04\x14\x00\x06\x00", 8);
  const std::string doc("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\x00\x00", 10);
  // The rows come in near-identical pairs that mark the borders. The XML declaration may be in
  // capitals, but the root name must start with lower-case xbrl, so <xbrlfoo/> is XBRL and <XBRL/>
  // plain XML. An xbrl element inside another root does not count. UNB followed by \x1D is EDI,
  // while UNB+ is ordinary text. The literal with \x1C is split because the b after it would be
  // read as a hex digit.
  struct Geval {
    std::string tekst;
    int soort;
  } gevallen[] = {
      {"", wtAlg32::DOC_GEEN},
      {" \r\n\t<?xml version=\"1.0\"?>\r\n<!-- <niet> -->\r\n<xbrli:xbrl xmlns:xbrli=\"x\">",
       wtAlg32::DOC_XBRL},
      {"<?XML version=\"1.0\"?><xbrlfoo/>", wtAlg32::DOC_XBRL},
      {"<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e \"x\">]><xbrl>", wtAlg32::DOC_XBRL},
      {"<?xml version=\"1.0\"?><XBRL/>", wtAlg32::DOC_XML},
      {"<?xml version=\"1.0\"?>\n<aangifte><xbrl/></aangifte>", wtAlg32::DOC_XML},
      {"{\\rtf1\\ansi tekst}", wtAlg32::DOC_RTF},
      {"%PDF-1.4\n%\xE2\xE3\n", wtAlg32::DOC_PDF},
      {"UNB\x1DUNOC:3", wtAlg32::DOC_EDI},
      {"UNB+UNOC:3", wtAlg32::DOC_TEKST},
      {"Content-Type: APPLICATION/X-BAPI; x", wtAlg32::DOC_XBAPI},
      {"<!doctype html><html>", wtAlg32::DOC_HTML},
      {"  <html><body>", wtAlg32::DOC_HTML},
      {zip, wtAlg32::DOC_ZIP},
      {doc, wtAlg32::DOC_WORD},
      {"regel 1\tkolom\r\nregel 2\n", wtAlg32::DOC_TEKST},
      {"bel\x07", wtAlg32::DOC_ONBEKEND},
      {std::string("\x1B[0m", 4), wtAlg32::DOC_TEKST},  // 26 and 27 count as text
      {std::string("a\x1C" "b", 3), wtAlg32::DOC_ONBEKEND},
  };
  for (const auto& g : gevallen) EXPECT_EQ(wtAlg32::GetDocType(g.tekst), g.soort) << g.tekst;

  // The declaration and the root element sit in different strings, so looking at the first string
  // alone would give plain XML.
  EXPECT_EQ(wtAlg32::GetDocTypeVanStrings({"<?xml version=\"1.0\"?>", "<xbrli:xbrl/>"}), wtAlg32::DOC_XBRL);
  // After one get the next byte is K, so detection from the current position would miss the PK at
  // the front.
  std::istringstream stroom(zip + "rest");
  stroom.get();  // read from the start whatever the position
  EXPECT_EQ(wtAlg32::GetDocTypeVanStream(stroom), wtAlg32::DOC_ZIP);

  // Plain numbers are used instead of the DOC_ names, so renumbering a kind shows up here. Kinds 0
  // and 11 have no extension, and the comparison is exact about capitals.
  const std::pair<int, const char*> extensies[] = {
      {0, ""},        {1, ".xml"},  {2, ".xbrl"}, {3, ".EDI"}, {4, ".XBAPI"}, {5, ".txt"},
      {6, ".rtf"},    {7, ".pdf"},  {8, ".htm"},  {9, ".doc"}, {10, ".docx"}, {11, ""}};
  for (const auto& [soort, ext] : extensies) EXPECT_EQ(wtAlg32::GetDocExtensie(soort), ext);
}

TEST(SaveDocumentTest, NameGetsTheExtensionOfItsKind) {
  TTermijn termijn;
  XdgOmgeving omg;
  TempDir tmp;
  platform::ScopedRecordingMessages fake;
  // The folder does not exist yet; the first save has to create it.
  const std::string map = tmp.file("documenten");
  // The name already ends in the right extension apart from its capitals, so nothing is added and
  // the spelling stays as given.
  EXPECT_TRUE(wtAlg32::SaveDocumentnaarBestand("%PDF-1.4 inhoud", map, "aangifte.PDF", termijn));
  EXPECT_EQ(XdgOmgeving::lees(map + "/aangifte.PDF"), "%PDF-1.4 inhoud");
  EXPECT_FALSE(fs::exists(map + "/aangifte.PDF.pdf"));
  // A slash at the end of the folder makes no difference, and a name without extension gets the
  // one of the detected kind.
  EXPECT_TRUE(wtAlg32::SaveDocumentnaarBestand("{\\rtf1 brief}", map + "/", "brief", termijn));
  EXPECT_EQ(XdgOmgeving::lees(map + "/brief.rtf"), "{\\rtf1 brief}");
  struct stat st;
  ASSERT_EQ(::stat((map + "/brief.rtf").c_str(), &st), 0);
  // The mask removes the file type bits from st_mode; what is left must be read and write for the
  // owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Each string is closed with CRLF, the last one included.
  EXPECT_TRUE(wtAlg32::SaveDocumentStringsnaarBestand({"regel 1", "regel 2"}, map, "lijst", termijn));
  EXPECT_EQ(XdgOmgeving::lees(map + "/lijst.txt"), "regel 1\r\nregel 2\r\n");
  EXPECT_TRUE(fake.service.calls().empty());

  // Empty content and a null stream return false without a message, unlike the two failures
  // further on.
  EXPECT_FALSE(wtAlg32::SaveDocumentnaarBestand("", map, "leeg", termijn));
  EXPECT_FALSE(wtAlg32::SaveDocumentnaarBestand(static_cast<std::istream*>(nullptr), map, "x", termijn));
  EXPECT_TRUE(fake.service.calls().empty());
  EXPECT_FALSE(wtAlg32::SaveDocumentnaarBestand("x", map, "", termijn));
  // An ordinary file takes the place of the parent folder, so bestand/map cannot be created
  // beneath it.
  XdgOmgeving::schrijf(tmp.file("bestand"), "");
  EXPECT_FALSE(wtAlg32::SaveDocumentnaarBestand("x", tmp.file("bestand/map"), "x", termijn));
  auto calls = fake.service.calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].text, "Het document is niet opgeslagen in " + map + ": er is geen bestandsnaam opgegeven.");
  // Searching backwards from position 0 can match at the start alone, which makes this a prefix
  // test. The system's own reason after the colon is left out of the comparison.
  EXPECT_EQ(calls[1].text.rfind("Fout bij opslaan document:\r\nDe map " + tmp.file("bestand/map") + " kan niet worden gebruikt: ", 0),
            0u)
      << calls[1].text;
}

TEST(SaveDocumentTest, AFailedWriteNamesTheTargetInFull) {
  TTermijn termijn;
  XdgOmgeving omg;
  TempDir tmp;
  platform::ScopedRecordingMessages fake;
  const std::string map = tmp.file("Bijlagen é");
  // The hook makes the write itself fail after folder and name were accepted. The result is kept
  // in a variable so that the hook is off again before an ASSERT can leave the test and affect
  // later ones.
  platform::test_hooks::failAtomicWriteAfter(0);
  const bool gelukt = wtAlg32::SaveDocumentnaarBestand("%PDF-1.4", map, "akte", termijn);
  platform::test_hooks::failAtomicWriteAfter(-1);
  EXPECT_FALSE(gelukt);
  ASSERT_EQ(fake.service.calls().size(), 1u);
  // Paths are UTF-8 on disk but the message is in code page 1252, hence the conversion of the
  // expected folder name below.
  const std::string tekst = fake.service.calls()[0].text;
  // The target is named once, then why; the folder's accented letter
  // survives in it.
  EXPECT_EQ(tekst.rfind("Fout bij opslaan document:\r\n" + platform::utf8ToCp1252(map) +
                            "/akte.pdf\r\nHet bestand kan niet worden geschreven: ",
                        0),
            0u)
      << tekst;
  EXPECT_EQ(KeerGenoemd(tekst, platform::utf8ToCp1252(map) + "/akte.pdf"), 1u) << tekst;
  EXPECT_EQ(tekst.find('?'), std::string::npos) << tekst;
  // A failed write must leave nothing under the final name.
  EXPECT_FALSE(fs::exists(tmp.file("Bijlagen é/akte.pdf")));
}

TEST(VersionTest, VersionsAndNames) {
  // A patch number of zero is left out of the text.
  EXPECT_EQ(wtAlg32::VersieTekst(3, 2, 0), "3.2");
  EXPECT_EQ(wtAlg32::VersieTekst(3, 2, 1), "3.2.1");
  // The leading 9 disappears from 912.7 but stays where it is the whole major number, as in 9.1
  // and 9.
  EXPECT_EQ(wtAlg32::NormaliseerVersie("912.7"), "12.7");
  EXPECT_EQ(wtAlg32::NormaliseerVersie("9.1"), "9.1");
  EXPECT_EQ(wtAlg32::NormaliseerVersie("9"), "9");
  // An empty path asks for the version of the program itself, which comes from the build
  // constants.
  EXPECT_EQ(wtAlg32::GetBestandsVersie(""),
            wtAlg32::VersieTekst(platform::kVersionMajor, platform::kVersionMinor, platform::kVersionPatch));
  EXPECT_NE(wtAlg32::GetBestandsVersie("/bestaat/niet"), wtAlg32::GetBestandsVersie(""));
  // The expected text is the name of the test executable, so renaming that target breaks this
  // line.
  EXPECT_EQ(wtAlg32::GetProgrammaNaam(), "foundation_tests");
  EXPECT_LE(wtAlg32::GetComputerNaam().size(), 15u);

  // The platform id matters as well as the version: 4.0 is Windows 95 under id 1 and Windows NT 4
  // under id 2. The last row is an unknown version, which gets number 0 and a name built from its
  // major and minor.
  struct Geval {
    int platformId, major, minor, nummer;
    const char* tekst;
  } gevallen[] = {
      {0, 3, 10, 1, "Windows 3.1"},  {2, 3, 51, 2, "Windows NT 3.51"}, {1, 4, 0, 3, "Windows 95"},
      {1, 4, 10, 4, "Windows 98"},   {1, 4, 90, 5, "Windows ME"},      {2, 4, 0, 6, "Windows NT 4"},
      {2, 5, 0, 7, "Windows 2000"},  {2, 5, 1, 8, "Windows XP"},       {2, 5, 2, 9, "Windows 2003"},
      {2, 6, 0, 10, "Windows Vista"}, {2, 6, 1, 11, "Windows 7"},      {2, 6, 3, 12, "Windows 8"},
      {2, 10, 0, 13, "Windows 10"},  {2, 11, 2, 0, "Windows versie 11.2"},
  };
  for (const auto& g : gevallen) {
    int n = wtAlg32::WindowsVersieNummer(g.platformId, g.major, g.minor);
    EXPECT_EQ(n, g.nummer) << g.tekst;
    EXPECT_EQ(wtAlg32::WindowsVersieNaam(n, g.major, g.minor), g.tekst);
  }
}

// Takes the place of the desktop services for as long as it lives: the constructor registers it
// and the destructor clears the registration. Use one at a time, since destroying either of two
// would leave none registered.
class OpnameDiensten : public wtAlg32::SysteemDiensten {
 public:
  OpnameDiensten() { wtAlg32::ZetSysteemDiensten(this); }
  ~OpnameDiensten() override { wtAlg32::ZetSysteemDiensten(nullptr); }
  bool open(const std::string& doel, wtAlg32::OpenDoel soort) override {
    geopend.push_back({doel, soort});
    return true;
  }
  // An empty antwoord plays a cancelled dialog: gekozen is emptied and the result is false.
  bool kiesBestand(const wtAlg32::BestandsKeuze& k, std::string& gekozen) override {
    keuze = k;
    gekozen = antwoord;
    return !antwoord.empty();
  }
  std::vector<std::pair<std::string, wtAlg32::OpenDoel>> geopend;
  wtAlg32::BestandsKeuze keuze;
  std::string antwoord;
};

TEST(ShellCallTest, OnlySafeTargetsReachTheDesktop) {
  TempDir tmp;
  OpnameDiensten diensten;
  // The spaces matter for the file address below, where they are written as %20 and must be
  // decoded to find this file.
  const std::string tekst = tmp.file("brief met spatie.pdf");
  XdgOmgeving::schrijf(tekst, "%PDF");
  const std::string script = tmp.file("script.sh");
  XdgOmgeving::schrijf(script, "#!/bin/sh\n");
  ::chmod(script.c_str(), 0755);

  EXPECT_TRUE(wtAlg32::OpenInBrowser("https://www.example.nl/update?x=1"));
  EXPECT_TRUE(wtAlg32::OpenInBrowser("HTTP://example.nl"));
  EXPECT_TRUE(wtAlg32::OpenInBrowser("mailto:support@example.nl?subject=Vraag"));
  EXPECT_TRUE(wtAlg32::OpenInBrowser("file://" + tmp.file("brief%20met%20spatie.pdf")));
  // Refused are executable files, a folder, a missing file, a file address on another host, other
  // schemes, incomplete addresses and an address with a bare space. The script is tried both as an
  // address and as a plain path.
  struct Geweigerd {
    std::string tekst;
  } geweigerd[] = {
      {"file:///bin/sh"}, {"file://" + script}, {script}, {"http:/"}, {"ftp://example.nl/x"},
      {"javascript:alert(1)"}, {"https://example.nl/a b"}, {"file://andere-host/etc/hosts"},
      {tmp.path().string()}, {tmp.file("weg.pdf")}, {"smb://server/share"}, {"http"},
  };
  for (const auto& g : geweigerd) EXPECT_FALSE(wtAlg32::OpenInBrowser(g.tekst)) << g.tekst;
  // Four accepted calls give four entries, so no refused target got through. ASSERT is needed
  // because index 3 is read next.
  ASSERT_EQ(diensten.geopend.size(), 4u);
  EXPECT_EQ(diensten.geopend[0].second, wtAlg32::OpenDoel::Adres);
  // The service receives the resolved path, not the address as typed; canonical also covers a
  // temporary folder that lies behind a symbolic link.
  EXPECT_EQ(diensten.geopend[3].first, fs::canonical(tekst).string());
  EXPECT_EQ(diensten.geopend[3].second, wtAlg32::OpenDoel::Bestand);

  // OpenDocument returns 0 or an errno value, and just this first call reaches the service, which
  // brings the count from 4 to 5.
  EXPECT_EQ(wtAlg32::OpenDocument(tekst), 0);
  EXPECT_EQ(wtAlg32::OpenDocument(tmp.file("weg.pdf")), ENOENT);
  EXPECT_EQ(wtAlg32::OpenDocument(script), EACCES);
  EXPECT_EQ(wtAlg32::OpenDocument("/bin/sh"), EACCES);
  EXPECT_EQ(diensten.geopend.size(), 5u);

  wtAlg32::ZetSysteemDiensten(nullptr);
  EXPECT_FALSE(wtAlg32::OpenInBrowser("https://example.nl"));  // nothing installed
  // The same file opened without trouble above, so EIO comes from the absent service.
  EXPECT_EQ(wtAlg32::OpenDocument(tekst), EIO);
  wtAlg32::ZetSysteemDiensten(&diensten);
}

TEST(ShellCallTest, FileChoiceChecksTheFixedName) {
  OpnameDiensten diensten;
  platform::ScopedRecordingMessages fake;
  std::string gekozen = "oud";
  diensten.antwoord = "/data/Kant2021";
  // The extension is passed with its dot; the filter keeps it as *.E21A while the default
  // extension loses it.
  wtAlg32::KiesBestand("", "Kantoorgegevens", ".E21A", "/data", 12, gekozen);
  EXPECT_EQ(gekozen, "/data/Kant2021");
  EXPECT_EQ(diensten.keuze.filter, "Kantoorgegevens (*.E21A) |*.E21A");
  EXPECT_EQ(diensten.keuze.extensie, "E21A");
  EXPECT_EQ(diensten.keuze.beginMap, "/data");
  EXPECT_EQ(diensten.keuze.helpContext, 12);

  // With a fixed name the filter shows that name, and the comparison ignores case: KANT2021
  // accepts Kant2021, and the result keeps the spelling of the chosen path.
  wtAlg32::KiesBestand("KANT2021", "Kantoorbestand", "", "", 0, gekozen);
  EXPECT_EQ(gekozen, "/data/Kant2021");
  EXPECT_EQ(diensten.keuze.filter, "Kantoorbestand (KANT2021) |KANT2021");
  EXPECT_TRUE(fake.service.calls().empty());

  // Choosing another file than the fixed one empties the result and tells the user which name is
  // allowed.
  diensten.antwoord = "/data/Ander";
  wtAlg32::KiesBestand("Kant2021", "Kantoorbestand", "", "", 0, gekozen);
  EXPECT_EQ(gekozen, "");
  ASSERT_EQ(fake.service.calls().size(), 1u);
  EXPECT_EQ(fake.service.calls()[0].text, "U kunt hier alleen het bestand Kant2021 selecteren.");

  diensten.antwoord = "";
  // The old value is put back first, so that a cancel which left it in place would be noticed.
  gekozen = "oud";
  wtAlg32::KiesBestand("", "Alles", "txt", "", 0, gekozen);
  EXPECT_EQ(gekozen, "");
}

}  // namespace
