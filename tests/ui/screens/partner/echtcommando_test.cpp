// A command of the partner dialog, given while a cell is still being typed
// in, finds the typed text stored first: the buttons of the pages that
// take no focus, Shift+F2 and the page buttons. Help, the reference work
// and the calculator act beside it instead.
#include <gtest/gtest.h>

#include <functional>

#include "returndata/records/blocks.h"
#include "returndata/records/persons.h"
#include "tests/ui/screens/partner/echtomgeving.h"
#include "tests/ui/screens/support/geweigerdecel.h"

namespace {

using echttest::Omgeving;
namespace L = returndata::TLegaatRec;
namespace P = returndata::TPersoonRec;

struct Geval {
  const char* commando;
  int pagina;
  const char* veld;
  std::function<std::string(Omgeving&)> opgeslagen;
  std::function<void(Omgeving&)> geef;
};

TEST(EchtDlgCommando, EveryCommandKeepsTheTextBeingTyped) {
  const auto klik = [](const char* id) { return [id](Omgeving& o) { o.KlikOp(id); }; };
  const auto toets = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    return [k, m](Omgeving& o) { o.Toets(k, m); };
  };
  const auto naam = [](Omgeving& o) { return o.rd.Persoon(2).get(P::Achternaam); };
  const auto legaat = [](Omgeving& o) { return o.rd.LegatenPartner.entry(1).get(L::Omschrijving); };
  const Geval gevallen[] = {
      {"Kopieer adres overledene", 0, "kgAchternaamEcht", naam, klik("CopyPersonalia")},
      {"Shift+F2", 0, "kgAchternaamEcht", naam, toets(Qt::Key_F2, Qt::ShiftModifier)},
      {"Volgende >", 0, "kgAchternaamEcht", naam, klik("spbVolgendePag")},
      {"Bereken afvullegaat op", 1, "KgLegaat", legaat, klik("ebCalcAfvullegaat")},
      {"Betaalt belasting van", 1, "KgLegaat", legaat, klik("ebBetaaltVruchtgebruik")},
      {"Terug", 1, "KgLegaat", legaat, klik("spbTerug")},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.commando);
    Omgeving o;
    o.Open();
    o.NaarPagina(g.pagina);
    ASSERT_EQ(o.dlg->Pagina(), g.pagina);
    ASSERT_TRUE(o.TypZonderVerlaten(g.veld, "Dijk"));
    ASSERT_EQ(g.opgeslagen(o), "");
    g.geef(o);
    EXPECT_EQ(g.opgeslagen(o), "Dijk");
  }
}

TEST(EchtDlgCommando, HelpAndTheCalculatorActBesideARefusedCellAndTheRestIsStopped) {
  paginadlgtest::CommandosBijGeweigerdeCel<Omgeving>(
      "kgGebDatEcht", [](Omgeving& o) { o.Open(); },
      [](Omgeving& o) { return o.rd.Persoon(2).get(P::Geboortedatum); });
}

}  // namespace
