// The text-search list: the skip rule, the one-entry-per-page key, the
// word matching in any order and case, the cut to 50 characters and the
// Dutch sort.
#include "ui/framework/dialogs/zoeklijst.h"

#include <gtest/gtest.h>

#include "ui/framework/forms/tocrec.h"

namespace {

using ZylForms::TZoekLijst;

std::vector<std::string> Teksten(const TZoekLijst& l, const std::vector<int>& rijen) {
  std::vector<std::string> uit;
  for (int r : rijen) uit.push_back(l.Items()[r].Tekst);
  return uit;
}

TTocRec Pagina(const std::string& pad) {
  TTocRec r;
  r.Pad = pad;
  return r;
}

TEST(ZoekLijst, WordsInAnyOrderAndCase) {
  TTocRec p = Pagina("\\Personalia\\Overledene");
  TZoekLijst l;
  l.VoegSchermTekstToe("Aangifte erfbelasting", p, nullptr);
  l.VoegSchermTekstToe("ERF en AANGIFTE", p, nullptr);
  l.VoegSchermTekstToe("Aangifte schenking", p, nullptr);
  l.VoegKnoopToe("Erfgenamen", "\\Verkrijgers\\Erfgenamen");
  l.Sorteer();
  const std::vector<std::string> beide{"Aangifte erfbelasting", "ERF en AANGIFTE"};
  EXPECT_EQ(Teksten(l, l.Zoek("aangifte erf")), beide);
  EXPECT_EQ(Teksten(l, l.Zoek("  Erf   AANGIFTE ")), beide);
  EXPECT_EQ(l.Zoek("").size(), 4u);  // an empty text lists all
  EXPECT_TRUE(l.Zoek("nergens").empty());
  // The rows are kept in the entries for the choice.
  l.Zoek("schenking");
  for (const auto& z : l.Items())
    EXPECT_EQ(z.LijstIndex, z.Tekst == "Aangifte schenking" ? 0 : -1);
}

TEST(ZoekLijst, TextsThatAreNoRealTextAreNeverListed) {
  TTocRec p = Pagina("\\Bezit\\Woning");
  TZoekLijst l;
  for (const char* t : {"Abc", "  ab  ", "Naam ___", "2021", "2019", "XXX-nummer", "ref ###",
                        "L_DitJaar", "pad: IB_V_DIRECTORYNAAM", "vpb_directorynaam"})
    l.VoegSchermTekstToe(t, p, nullptr);
  EXPECT_EQ(l.Aantal(), 0);
  // Years inside a longer text and four characters are real texts.
  l.VoegSchermTekstToe("Jaar 2021", p, nullptr);
  l.VoegSchermTekstToe("Erfd", p, nullptr);
  EXPECT_EQ(l.Aantal(), 2);
}

TEST(ZoekLijst, OneTextOncePerPageButOnEveryPage) {
  TTocRec a = Pagina("\\Bezit\\Woning"), b = Pagina("\\Bezit\\Effecten");
  TZoekLijst l;
  l.VoegSchermTekstToe("Waarde in het economisch verkeer", a, nullptr);
  l.VoegSchermTekstToe("waarde in het Economisch verkeer", a, nullptr);
  l.VoegSchermTekstToe("Waarde in het economisch verkeer", b, nullptr);
  ASSERT_EQ(l.Aantal(), 2);
  EXPECT_EQ(l.Items()[0].TocRec, &a);
  EXPECT_EQ(l.Items()[1].TocRec, &b);
  // A label of several lines gives an entry per line.
  l.VoegSchermTekstToe("Eerste regel\r\nTweede regel", a, nullptr);
  EXPECT_EQ(l.Aantal(), 4);
}

TEST(ZoekLijst, LongTextsAreCutTo50) {
  const std::string zestig(60, 'a');
  EXPECT_EQ(ZylForms::ZoekWeergave(zestig), std::string(50, 'a') + "...");
  EXPECT_EQ(ZylForms::ZoekWeergave(std::string(50, 'b')), std::string(50, 'b'));
}

TEST(ZoekLijst, SortedDutchWithoutRegardToCase) {
  TTocRec p = Pagina("\\P");
  TZoekLijst l;
  for (const char* t : {"zoon", "Bezit", "aandelen", "Aangifte"}) l.VoegSchermTekstToe(t, p, nullptr);
  l.Sorteer();
  EXPECT_EQ(Teksten(l, l.Zoek("")),
            (std::vector<std::string>{"aandelen", "Aangifte", "Bezit", "zoon"}));
}

TEST(ZoekLijst, MatchingIgnoresOnlyAsciiCase) {
  // "\xC9" is a capital E-acute in the program's code page: it is no ASCII
  // letter and stays as it is.
  TTocRec p = Pagina("\\P");
  TZoekLijst l;
  l.VoegSchermTekstToe("\xC9\xC9N verkrijger", p, nullptr);
  EXPECT_EQ(l.Zoek("\xC9\xC9n").size(), 1u);
  EXPECT_TRUE(l.Zoek("\xE9\xE9n").empty());
}

}  // namespace
