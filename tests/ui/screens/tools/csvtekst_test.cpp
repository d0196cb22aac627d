// The import file as text: decoding, lines, the separator and the split of
// one line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/screens/tools/csv/csvtekst.h"
#include "ui/screens/tools/csv/csvvoorbeeld.h"

namespace {

using csvimport::BepaalScheidingsteken;
using csvimport::DecodeerBestand;
using csvimport::Regels;
using csvimport::SplitsRegel;

// Pins how one line is cut into fields, given the separator. The line arrives without its line
// end, so a quoted field cannot contain a line break.
TEST(CsvSplitsRegel, Table) {
  struct Geval {
    const char* waarom;
    const char* regel;
    char sep;
    std::vector<std::string> velden;
    bool fout;
  };
  // An empty field in the middle becomes one blank, so later columns keep their place: "a;b;;c"
  // has four fields. A separator at the end adds nothing: "a;b;" has two. Blanks outside the
  // quotes go and those inside stay, so the quoted " a " keeps both of its blanks.
  const Geval gevallen[] = {
      {"an empty field is one blank", "a;b;;c", ';', {"a", "b", " ", "c"}, false},
      {"a separator at the end yields no field", "a;b;", ';', {"a", "b"}, false},
      {"a separator inside quotes is data", "\"a;b\";c", ';', {"a;b", "c"}, false},
      {"a doubled quote is one quote", "\"a\"\"b\"", ';', {"a\"b"}, false},
      {"an unclosed quote is an error row", "\"abc", ';', {}, true},
      {"text after the closing quote is an error row", "\"ab\"c;d", ';', {}, true},
      {"a quote inside an unquoted field stays", "x\"y", ';', {"x\"y"}, false},
      {"a final lone quote of an unquoted field goes", "abc\"", ';', {"abc"}, false},
      {"blanks around fields are stripped", "  a  ; b ;c", ';', {"a", "b", "c"}, false},
      {"blanks around a quoted field are allowed", " \" a \" ;b", ';', {" a ", "b"}, false},
      {"an empty quoted field is one blank", "\"\";b", ';', {" ", "b"}, false},
      {"a leading separator gives a blank first field", ";a", ';', {" ", "a"}, false},
      {"comma separator", "a,\"b,c\",d", ',', {"a", "b,c", "d"}, false},
      {"tab separator keeps empty inner fields", "a\t\tb", '\t', {"a", " ", "b"}, false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const csvimport::TVelden v = SplitsRegel(g.regel, g.sep);
    EXPECT_EQ(!v.fout.empty(), g.fout) << v.fout;
    // The fields are compared only for a good line; of an error row the test fixes no more than
    // that there is an error.
    if (!g.fout) { EXPECT_EQ(v.velden, g.velden); }
  }
}

TEST(CsvSplitsRegel, TabFileWithEmptyFirstFieldShiftsLeft) {
  // The line is stripped of codes 0..32 first, so its leading tab goes and
  // every field moves one column to the left (the file's own behaviour).
  const auto regels = Regels("relatie\tachternaam\tplaats\n\tJansen\tUtrecht\n");
  // Regels does the stripping, not SplitsRegel, which turns a leading separator into a blank first
  // field. So "Jansen" ends up under "relatie" here, one column too far to the left.
  ASSERT_EQ(regels.size(), 2u);
  EXPECT_EQ(SplitsRegel(regels[1].tekst, '\t').velden, (std::vector<std::string>{"Jansen", "Utrecht"}));
}

// The separator that occurs most often wins. Without any separator, or with an empty text, the
// answer is the semicolon, so a file with a single column can still be read.
TEST(CsvScheidingsteken, ByCounts) {
  EXPECT_EQ(BepaalScheidingsteken("a;b;c;d,e,f,g"), ';');  // ; 3, , 3: the tie goes to ;
  EXPECT_EQ(BepaalScheidingsteken("a,b,c,d,e;f"), ',');  // , 4, ; 1
  EXPECT_EQ(BepaalScheidingsteken("a\tb\tc"), '\t');
  EXPECT_EQ(BepaalScheidingsteken("abc"), ';');
  EXPECT_EQ(BepaalScheidingsteken(""), ';');
}

TEST(CsvDecodeer, Encodings) {
  // "M\xFCller" stored as byte 0xFC after every decoding path.
  const std::string utf8 = "achternaam\nM\xC3\xBCller\n";
  struct Geval {
    const char* waarom;
    std::string bytes;
  };
  // The letter is the two bytes C3 BC in UTF-8 and the single byte FC in Windows-1252. A lone FC
  // is never valid UTF-8, which is how the third text can be told from the second without a mark.
  const Geval gevallen[] = {
      {"UTF-8 with its byte-order mark", "\xEF\xBB\xBF" + utf8},
      {"UTF-8 without a mark", utf8},
      {"Windows-1252", "achternaam\nM\xFCller\n"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    // The file name is passed along for the messages; the bytes come from the first argument.
    const auto t = DecodeerBestand(g.bytes, "x.csv");
    ASSERT_TRUE(t.ok) << t.melding;
    const auto r = Regels(t.utf8);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].tekst, "achternaam");  // the mark is dropped
    EXPECT_EQ(r[1].tekst, "M\xFCller");
    EXPECT_TRUE(r[1].fout.empty());
  }
}

TEST(CsvDecodeer, CharacterWithoutWindows1252FormIsARowError) {
  // The bytes C5 81 form 5 x 64 + 1 = 321, which is U+0141. Decoding succeeds, and the error is
  // tied to the one line that holds the letter, so "Jansen" below it stays usable.
  const auto t = DecodeerBestand("achternaam\n\xC5\x81ukasz\nJansen\n", "x.csv");
  ASSERT_TRUE(t.ok);
  const auto r = Regels(t.utf8);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_NE(r[1].fout.find("U+0141"), std::string::npos) << r[1].fout;
  EXPECT_TRUE(r[2].fout.empty());
}

TEST(CsvDecodeer, Refusals) {
  struct Geval {
    const char* waarom;
    std::string bytes;
    const char* woorden;
  };
  // The lengths are given because a string made from a bare literal would end at its first NUL.
  // The first literal is split after \xFE, as the "a" behind it would otherwise be read as another
  // hex digit.
  const Geval gevallen[] = {
      {"UTF-16 little endian", std::string("\xFF\xFE" "a\0;\0", 6), "Het bestand x.csv is in UTF-16 opgeslagen; sla het op als CSV (UTF-8 of Windows-1252)."},
      {"UTF-16 big endian", std::string("\xFE\xFF\0a", 4), "in UTF-16 opgeslagen"},
      {"a NUL byte", std::string("a;b\0c", 5), "NUL"},
      {"over 4 MiB", std::string(csvimport::kMaxBestandGrootte + 1, 'a'), "groter dan 4 MB"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const auto t = DecodeerBestand(g.bytes, "x.csv");
    EXPECT_FALSE(t.ok);
    EXPECT_NE(t.melding.find(g.woorden), std::string::npos) << t.melding;
  }
  // The limit itself is still accepted; one byte more is refused above.
  EXPECT_TRUE(DecodeerBestand(std::string(csvimport::kMaxBestandGrootte, 'a'), "x.csv").ok);
}

TEST(CsvRegels, NumbersCountEveryLineOfTheText) {
  // CR LF, LF and CR ends; blank and control-only lines are skipped but
  // still counted, so a message names the line the user sees.
  const auto r = Regels("kop\r\n\r\n  \t\nrij1\rrij2\n\n rij3 ");
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].nummer, 1);
  EXPECT_EQ(r[1].nummer, 4);
  EXPECT_EQ(r[1].tekst, "rij1");
  EXPECT_EQ(r[2].nummer, 5);
  EXPECT_EQ(r[3].nummer, 7);
  EXPECT_EQ(r[3].tekst, "rij3");
}

TEST(CsvLeesInLijst, ColumnsAndWarnings) {
  const auto regels = Regels("Relatie;Achternaam;naam;plaats;PLAATS\nkind;Jansen;x;Utrecht;Zeist\n");
  // The third argument lists the columns that may be imported, the fourth those whose absence
  // gives a warning. "relatie" is in both and present, so it gives none.
  const auto u = csvimport::LeesInLijst(regels, ';', {"relatie", "achternaam", "plaats"}, {"relatie", "bsn_rsin"});
  // The header in lower case; the unknown column "naam" and its data gone.
  EXPECT_EQ(u.voorbeeld.kolommen, (std::vector<std::string>{"relatie", "achternaam", "plaats", "plaats"}));
  ASSERT_EQ(u.voorbeeld.rijen.size(), 1u);
  // The cell "x" goes together with its column. If only the heading were removed, "Utrecht" would
  // shift out from under "plaats".
  EXPECT_EQ(u.voorbeeld.rijen[0].cellen, (std::vector<std::string>{"kind", "Jansen", "Utrecht", "Zeist"}));
  EXPECT_EQ(u.voorbeeld.rijen[0].regel, 2);
  ASSERT_EQ(u.waarschuwingen.size(), 2u);
  EXPECT_EQ(u.waarschuwingen[0],
            "Kolom naam wordt niet ge\xEFmporteerd\r\n\r\nTip: Zie de help bij Onderwerp \"Importeren externe "
            "CSV-gegevens\"\r\nonder het kopje \"Eisen aan inleesbestand\"\r\n");
  EXPECT_EQ(u.waarschuwingen[1], "Kolom bsn_rsin is niet gevonden");
  // Two "plaats" columns: the first one is used.
  EXPECT_EQ(csvimport::KolomIndex(u.voorbeeld, {"plaats"})[0], 2);
}

TEST(CsvLeesInLijst, RemovingTickedRows) {
  auto u = csvimport::LeesInLijst(Regels("a\n1\n2\n3\n"), ';', {"a"}, {});
  u.voorbeeld.rijen[0].aangevinkt = true;
  u.voorbeeld.rijen[2].aangevinkt = true;
  EXPECT_EQ(csvimport::VerwijderAangevinkt(u.voorbeeld), 2);
  ASSERT_EQ(u.voorbeeld.rijen.size(), 1u);
  // The remaining row keeps its number 3 from the text and is not renumbered, so later messages
  // still point to the right line of the file.
  EXPECT_EQ(u.voorbeeld.rijen[0].regel, 3);
  EXPECT_EQ(csvimport::AantalRecordsTekst(1), "1 record gelezen");
  EXPECT_EQ(csvimport::AantalRecordsTekst(3), "3 records gelezen");
}

}  // namespace
