#include "ui/screens/reference/core/karvelontitles.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "brq_encoder.h"
#include "tempdir.h"
#include "testfiles.h"

namespace fs = std::filesystem;

namespace {

brq::Bestand titel(const std::string& code, const std::string& recordTitel) {
  brq::Bestand b;
  b.Code = code;
  // In order: flag, title, subtitle, topic name, query, query for the second product, and one
  // keyword for each program key.
  b.Records = {{false, recordTitel, "", "T", "", "", {"Overledene"}}};
  return b;
}

// A program folder with link files, a registry stand-in and a document
// register, all in one temporary folder.
struct Installatie {
  TempDir tmp;
  std::string programma() const { return tmp.file("bin/Boedix2021"); }
  void bestand(const std::string& naam, const std::string& inhoud) const { testfiles::schrijf(tmp.file(naam), inhoud); }
  void register_(const std::string& inhoud) const { bestand("Register.ini", inhoud); }
  TKarvelonTitels::TBronnen bronnen() const {
    return {programma(), tmp.file("Register.ini"), tmp.file("Morvane.ini")};
  }
  // The seconds count from the epoch of the file clock, which need not be that of the system
  // clock; only the differences between files matter here.
  void zetTijd(const std::string& naam, int seconden) const {
    fs::last_write_time(tmp.file(naam), fs::file_time_type(std::chrono::seconds(1'600'000'000 + seconden)));
  }
};

}  // namespace

TEST(KarvelonTitels, ProgramKeyIsTheFileNameCutBeforeItsDigits) {
  struct Geval {
    const char* bestand;
    const char* sleutel;
  };
  // The folder goes first, then everything from the first digit on: "erf21b.bin" gives "erf", and
  // the b after the digits does not come back. A name that starts with a digit leaves an empty
  // key.
  const Geval gevallen[] = {
      {"/opt/boedix/Boedix2021", "boedix"},
      {"C:/Programma/Boedix2021.exe", "boedix"},
      {"/x/BOEDIX2021.EXE", "boedix"},
      {"/x/vrelwin", "vrelwin"},
      {"/x/2021boedix", ""},
      {"/x/erf21b.bin", "erf"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.bestand);
    EXPECT_EQ(TKarvelonTitels::MaakProgramKey(g.bestand), g.sleutel);
  }
}

TEST(KarvelonTitels, LoadsEveryLinkFileOfTheProgramFolderUnderItsLowerCaseKey) {
  Installatie i;
  i.bestand("bin/Boedix2021", "");
  i.bestand("bin/Erf2021.BRQ", titel("ERF2021", "a").Bytes());
  i.bestand("bin/scw2021.brq", titel("SCW2021", "b").Bytes());
  // The cut comes before the end of the data. Its key is "kapot", after the file name and not
  // after the code KAP2021, so a title can be listed even when its code was never read.
  i.bestand("bin/kapot.brq", titel("KAP2021", "c").Bytes().substr(0, 30));
  i.bestand("bin/leesmij.txt", "geen koppeling");
  TKarvelonTitels k(i.bronnen());
  EXPECT_EQ(k.ProgramKey(), "boedix");
  k.LoadTitles();
  EXPECT_EQ(k.Sleutels(), (std::vector<std::string>{"erf2021", "kapot", "scw2021"}));
  // Lookup ignores case and surrounding blanks.
  ASSERT_NE(k.Titel(" ERF2021 "), nullptr);
  EXPECT_EQ(k.Titel("erf2021")->Records.size(), 1u);
  // The damaged file stays in the list without records; the start goes on.
  ASSERT_NE(k.Titel("kapot"), nullptr);
  EXPECT_TRUE(k.Titel("kapot")->Records.empty());
  EXPECT_NE(k.Titel("kapot")->Beschadiging(), "");
  for (const auto& t : k.Titels()) {
    EXPECT_FALSE(t->NfoAanwezig);
    EXPECT_FALSE(t->PlxAanwezig);
    EXPECT_FALSE(t->PdfAanwezig);
  }
}

TEST(KarvelonTitels, ANewerInstalledCopyReplacesTheLinkFileOneOfTheSameDateDoesNot) {
  Installatie i;
  i.bestand("bin/Boedix2021", "");
  i.bestand("bin/erf2021.brq", titel("ERF2021", "oud").Bytes());
  i.bestand("bin/scw2021.brq", titel("SCW2021", "oud").Bytes());
  i.bestand("bin/suc2021.brq", titel("SUC2021", "oud").Bytes());
  i.bestand("erf/ERF2021.brq", titel("ERF2021", "nieuw").Bytes());
  i.bestand("scw/SCW2021.brq", titel("SCW2021", "nieuw").Bytes());
  i.bestand("suc/SUC2021.brq", titel("SUC2021", "nieuw").Bytes());
  // All link files in the program folder and the installed SCW copy get the same time; the ERF and
  // SUC copies are 60 seconds newer. Without fixed times the order of writing would decide.
  for (const char* n : {"bin/erf2021.brq", "bin/scw2021.brq", "bin/suc2021.brq", "scw/SCW2021.brq"}) i.zetTijd(n, 0);
  i.zetTijd("erf/ERF2021.brq", 60);
  i.zetTijd("suc/SUC2021.brq", 60);
  // ERF2021 is found under its name with NET_ before it. SUC2021 has no entry of its own and
  // reaches its copy through the entry ERF2021, which is why that one points to the suc folder.
  i.register_("[HKEY_CURRENT_USER\\Software\\Morvane\\NfoPath\\NET_ERF2021]\n@=" + i.tmp.file("erf") +
              "\n[HKEY_CURRENT_USER\\Software\\Morvane\\NfoPath\\SCW2021]\n@=" + i.tmp.file("scw") +
              // a title with the fallback code is found under the other code
              "\n[HKEY_CURRENT_USER\\Software\\Morvane\\NfoPath\\ERF2021X]\n@=/nergens"
              "\n[HKEY_CURRENT_USER\\Software\\Morvane\\NfoPath\\ERF2021]\n@=" + i.tmp.file("suc") + "\n");
  TKarvelonTitels k(i.bronnen());
  k.LoadTitles();
  EXPECT_EQ(k.Titel("erf2021")->Records[0]->Titel, "nieuw");
  // The title now names the installed copy as its source, so reading it again would not go back to
  // the older file in the program folder.
  EXPECT_EQ(k.Titel("erf2021")->LinkFileName, i.tmp.file("erf/ERF2021.brq"));
  EXPECT_EQ(k.Titel("scw2021")->Records[0]->Titel, "oud");
  EXPECT_EQ(k.Titel("suc2021")->Records[0]->Titel, "nieuw");
}

TEST(KarvelonTitels, OnlyTheFirstTitleWithADocumentGetsPdfAanwezig) {
  Installatie i;
  i.bestand("bin/Boedix2021", "");
  i.bestand("bin/a.brq", titel("AAA2021", "a").Bytes());
  i.bestand("bin/b.brq", titel("ERF2021", "b").Bytes());
  i.bestand("bin/c.brq", titel("SCW2021", "c").Bytes());
  i.bestand("docs/erf.pdz", "%PDF");
  i.bestand("docs/scw.pdz", "%PDF");
  // AAA2021 is registered, but its file does not exist, so it must not use up the single
  // PdfAanwezig. That goes to b, and c gets none although its document exists.
  i.bestand("Morvane.ini", "[AAA2021]\nDatabestand=" + i.tmp.file("docs/ontbreekt.pdz") +
                               "\n[ERF2021]\nTitel=Erfrecht\nDatabestand=" + i.tmp.file("docs/erf.pdz") +
                               "\n[SCW2021]\nDatabestand=" + i.tmp.file("docs/scw.pdz") + "\n");
  // Infobases of two titles: each is usable because a document exists.
  i.bestand("nfo/SCW2021.sdw", "");
  i.register_("[HKEY_CURRENT_USER\\Software\\Morvane\\NfoPath\\SCW2021]\n@=" + i.tmp.file("nfo") + "\n");
  TKarvelonTitels k(i.bronnen());
  k.LoadTitles();
  EXPECT_FALSE(k.Titel("a")->PdfAanwezig);
  EXPECT_TRUE(k.Titel("b")->PdfAanwezig);
  EXPECT_FALSE(k.Titel("c")->PdfAanwezig);
  EXPECT_TRUE(k.Titel("c")->NfoAanwezig);
  EXPECT_EQ(k.Titel("c")->NfoBestand, i.tmp.file("nfo/SCW2021.sdw"));
  EXPECT_TRUE(k.Documenten().DocumentAvailable("ERF2021"));
  EXPECT_FALSE(k.Documenten().DocumentAvailable("AAA2021"));
  // A blank code is no document, rather than a match with some section.
  EXPECT_FALSE(k.Documenten().DocumentAvailable("  "));
  EXPECT_EQ(k.Documenten().ReadDocumentEntry("erf2021").Titel, "Erfrecht");
}

TEST(KarvelonTitels, WithoutADocumentAnInfobaseIsNotOffered) {
  Installatie i;
  i.bestand("bin/Boedix2021", "");
  i.bestand("bin/c.brq", titel("SCW2021", "c").Bytes());
  // The same infobase and registry entry as in the test above, now without any registered
  // document: that alone turns NfoAanwezig off.
  i.bestand("nfo/SCW2021.sdw", "");
  i.register_("[HKEY_CURRENT_USER\\Software\\Morvane\\NfoPath\\SCW2021]\n@=" + i.tmp.file("nfo") + "\n");
  TKarvelonTitels k(i.bronnen());
  k.LoadTitles();
  EXPECT_FALSE(k.PdfAvailable());
  EXPECT_FALSE(k.Titel("c")->NfoAanwezig);
}

TEST(KarvelonTitels, TheSecondProductNeedsItsViewerAndTheContentFile) {
  Installatie i;
  i.bestand("bin/Boedix2021", "");
  i.bestand("bin/erf.brq", titel("ERF2021", "a").Bytes());
  i.bestand("bin/scw.brq", titel("SCW2021", "b").Bytes());
  i.bestand("plx/Plx", "");
  // The viewer is there for both titles, but a content file only for ERF2021. The name sought is
  // the content folder, the title's code and ".efa".
  i.bestand("plxdata/ERF2021.efa", "");
  i.register_("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Morvane\\Plx\\2021]\nInstallDir=" + i.tmp.file("plx") +
              "\nContentDir=" + i.tmp.file("plxdata") + "\n");
  TKarvelonTitels k(i.bronnen());
  k.LoadTitles();
  EXPECT_TRUE(k.Titel("erf")->PlxAanwezig);
  EXPECT_EQ(k.Titel("erf")->PlxBestand, i.tmp.file("plxdata/ERF2021.efa"));
  EXPECT_EQ(k.Titel("erf")->PlxProgramma, i.tmp.file("plx/Plx"));
  EXPECT_FALSE(k.Titel("scw")->PlxAanwezig);
  EXPECT_EQ(k.Titel("scw")->PlxBestand, "");
}

TEST(KarvelonTitels, EmptySettingsRestoreTheirDefaults) {
  Installatie i;
  TKarvelonTitels k(i.bronnen());
  // The path is kept as text and need not exist. An empty value is not stored: it brings back the
  // default.
  k.SetServerPath("X:\\elders");
  EXPECT_EQ(k.ServerPath(), "X:\\elders");
  k.SetServerPath("");
  EXPECT_EQ(k.ServerPath(), "Z:\\Karvelon link server");
  k.SetXMLInhoudName("");
  EXPECT_EQ(k.XMLInhoudName(), "inhoud7.xml");
  // Zero as the maximum length means that titles are not cut.
  EXPECT_EQ(k.MaxLength, 0);
  EXPECT_TRUE(k.OfferColor);
}
