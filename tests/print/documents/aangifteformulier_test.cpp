// Document 1: the printed return form, its driver and closing lines.
#include "documenten_fixture.h"
#include "print/documents/aangifteformulier.h"

using namespace afdruktest;

namespace {
// Puts the default question routines back at the end of a scope. Tests replace entries of the
// shared table with lambdas that count in local variables; the destructor also runs when a fatal
// assertion leaves the test early, so no later test calls a lambda whose counters are gone.
struct RoutinesTerug {
  ~RoutinesTerug() { VraagRoutines() = TVraagRoutines{}; }
};
}  // namespace

// Field 4 holds the date of death as ddmmyyyy. Years 2019 and 2020 each name their own edition,
// 2021 names none, and an empty date falls back to 2019.
TEST_F(DocumentTest, ClosingLineEditionByDateOfDeath) {
  const std::pair<const char*, const char*> gevallen[] = {
      {"31122019", "  Doe digitaal aangifte met Boedix2019   OF  Neem over op uitgereikt biljet"},
      {"01012020", "  Doe digitaal aangifte met Boedix2020   OF  Neem over op uitgereikt biljet"},
      {"15062021", "  Doe digitaal aangifte  OF  Neem over op uitgereikt biljet"},
      {"", "  Doe digitaal aangifte met Boedix2019   OF  Neem over op uitgereikt biljet"},
  };
  for (const auto& [datum, regel] : gevallen) {
    Tekst(4, datum);
    Print(PrintAangifteSlotregels);
    // Fatal, because the lines are indexed right after it. The exact count also shows that each
    // Print starts with an empty recording.
    ASSERT_EQ(Regels().size(), 3u) << datum;
    EXPECT_EQ(Regels()[0], "");
    EXPECT_EQ(Regels()[1], "   Print voor EIGEN GEBRUIK");
    // The printed line has one more leading space than the table entry.
    EXPECT_EQ(Regels()[2], std::string(" ") + regel) << datum;
  }
}

TEST_F(DocumentTest, QuestionElevenFollowsTheBusinessOption) {
  RoutinesTerug terug;
  KleineAangifte();
  int elf = 0, dertien = 0;
  VraagRoutines().Vraag11 = [&] { ++elf; };
  VraagRoutines().Vraag13 = [&] { ++dertien; };
  // Only "n" suppresses question 11; an empty answer counts like "a" and "b".
  const std::pair<const char*, int> gevallen[] = {{"n", 0}, {"", 1}, {"a", 1}, {"b", 1}};
  for (const auto& [optie, verwacht] : gevallen) {
    elf = dertien = 0;
    Tekst(139, optie);
    Print(PrintAangifteFormulier);
    EXPECT_EQ(elf, verwacht) << optie;
    // Question 13 is the control: it runs once in each case, so a zero for question 11 means it
    // was skipped and not that the form stopped early.
    EXPECT_EQ(dertien, 1) << optie;
  }
}

TEST_F(DocumentTest, TheFormPrintsItsQuestionsInOrder) {
  KleineAangifte();
  Print(PrintAangifteFormulier);
  const std::string alles = Alles();
  const char* koppen[] = {"1 Gegevens van de overledene", "2 Contactpersoon", "3 Voor wie doet u aangifte",
                          "5 Samenstelling van de erfenis", "6 Begrafenis- of crematiekosten",
                          "7 Verdeling erfenis"};
  // Each heading must start beyond the previous one. Starting at 0 also means that something has
  // to be printed before the first heading.
  std::size_t vorige = 0;
  for (const char* kop : koppen) {
    const std::size_t pos = alles.find(kop);
    ASSERT_NE(pos, std::string::npos) << kop;
    EXPECT_GT(pos, vorige) << kop;
    vorige = pos;
  }
}

TEST_F(DocumentTest, DocumentOneIsOneJobWithHeaderAndCover) {
  KleineAangifte();
  opname.Wis();
  opname.PaginaLengteBijOpenen = 64;
  Doel = 2;
  EXPECT_EQ(AfdrukDocAangifte(), 0);
  EXPECT_EQ(opname.AantalGeopend, 1);
  EXPECT_EQ(opname.AantalGesloten, 1);
  // The checks below need a cover, a numbered following page and a last page with the closing
  // lines.
  ASSERT_GE(opname.Paginas.size(), 3u);
  const std::string eerste = opname.PaginaTekst(1);
  EXPECT_NE(eerste.find("ERFBELASTING"), std::string::npos);
  // The header of the return form on a following page, with its number.
  const std::string tweede = opname.PaginaTekst(2);
  EXPECT_NE(tweede.find("Vadavizu ridaderorive"), std::string::npos);
  EXPECT_NE(tweede.find("Blad:   2"), std::string::npos) << tweede;
  const std::string laatste = opname.PaginaTekst(static_cast<int>(opname.Paginas.size()));
  EXPECT_NE(laatste.find("Print voor EIGEN GEBRUIK"), std::string::npos);
}

TEST_F(DocumentTest, NothingRunsWhenTheJobCannotBegin) {
  RoutinesTerug terug;
  KleineAangifte();
  int vier = 0;
  VraagRoutines().Vraag4 = [&] { ++vier; };
  opname.Wis();
  // The recorder refuses to open. The driver still returns 0, so the return value does not reveal
  // the refusal; the untouched counter and the empty page list do.
  opname.OpenWeigeren = true;
  Doel = 2;
  EXPECT_EQ(AfdrukDocAangifte(), 0);
  EXPECT_EQ(vier, 0);
  EXPECT_TRUE(opname.Paginas.empty());
  opname.OpenWeigeren = false;
}

TEST_F(DocumentTest, ARubricOverflowingTheListIsShownNotThrown) {
  KleineAangifte();
  // 998 more bank lines: 1.000 in the rubric, one more than the list holds.
  for (int i = 3; i <= 1000; ++i) Specificatieregel("340.00", "Rekening " + std::to_string(i), 1, 0, 1);
  opname.Wis();
  opname.PaginaLengteBijOpenen = 64;
  Doel = 2;
  // The overflow has to be handled inside the driver: the job is still closed once and the user
  // gets exactly one message.
  EXPECT_NO_THROW(AfdrukDocAangifte());
  EXPECT_EQ(opname.AantalGesloten, 1);
  const auto meldingen = berichten.service.calls();
  ASSERT_EQ(meldingen.size(), 1u);
  // The collection stops at the list's capacity, 999.
  EXPECT_EQ(meldingen[0].text, "340.00: Niet meer dan 999 specificaties toegestaan");
  // The job ended part-way: what stayed in the buffer is not a printed line.
  opname.VervallenRegels = 0;
}
