// A command of the acquirer dialog, given while a cell is still being
// typed in, finds the typed text stored first: buttons that take no focus,
// the clickable category labels, the page buttons and the dialog's keys.
// Help, the reference work and the calculator act beside it instead.
#include <gtest/gtest.h>

#include <functional>

#include "returndata/records/acquirer.h"
#include "returndata/records/persons.h"
#include "tests/ui/screens/support/geweigerdecel.h"
#include "tests/ui/screens/verkrijgers/verkrijgeromgeving.h"
#include "ui/screens/verkrijgers/verkrijgertabel.h"

namespace {

using verkrijgerstest::DialoogOmgeving;
namespace V = returndata::TVerkrijgerRec;

struct Geval {
  const char* commando;
  int pagina;
  const char* veld;
  std::function<std::string(DialoogOmgeving&)> opgeslagen;
  std::function<void(DialoogOmgeving&)> geef;
};

TEST(ErfVerkDlgCommando, EveryCommandKeepsTheTextBeingTyped) {
  const auto klik = [](const char* id) { return [id](DialoogOmgeving& o) { o.KlikOp(id); }; };
  const auto in = [](auto veld) { return [veld](DialoogOmgeving& o) { return o.R(0, 1).get(veld); }; };
  const auto toets = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    return [k, m](DialoogOmgeving& o) { o.Toets(k, m); };
  };
  const Geval gevallen[] = {
      {"Kopieer adres overledene", 0, "kgAchternaamVerk", in(V::kgAchternaamVerk), klik("CopyPersonalia")},
      {"categorie b (label)", 0, "kgVerwantVerk1", in(V::Relatie), klik(verkrijgers::CategorieLabels()[1].id)},
      {"Volgende >", 0, "kgAchternaamVerk", in(V::kgAchternaamVerk), klik("spbVolgendePag")},
      {"tab Legaat", 1, "kgOmsErfdeel", in(V::ToelichtingErfdeel), toets(Qt::Key_PageDown)},
      {"naar partner (F4)", 1, "kgOmsErfdeel", in(V::ToelichtingErfdeel), toets(Qt::Key_F4)},
      {"Terug", 1, "kgOmsErfdeel", in(V::ToelichtingErfdeel), klik("spbTerug")},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.commando);
    DialoogOmgeving o;
    o.Open(0, 1);
    for (int i = 0; i < g.pagina; ++i) o.Toets(Qt::Key_PageDown);
    ASSERT_EQ(o.dlg->Pagina(), g.pagina);
    ASSERT_TRUE(o.TypZonderVerlaten(g.veld, "weduwe"));
    ASSERT_EQ(g.opgeslagen(o), "");
    g.geef(o);
    EXPECT_EQ(g.opgeslagen(o), "weduwe");
  }
}

// Help acts beside the text being typed: the text stays in the cell's
// editor and is stored when the cell is left.
TEST(ErfVerkDlgCommando, HelpLeavesTheTextBeingTypedToBeStoredOnLeaving) {
  paginadlgtest::HelpOpname help;
  ZylForms::ZetHelpViewer(&help);
  DialoogOmgeving o;
  o.Open(0, 1);
  o.Toets(Qt::Key_PageDown);
  ASSERT_TRUE(o.TypZonderVerlaten("kgOmsErfdeel", "weduwe"));
  o.Toets(Qt::Key_F1);
  EXPECT_EQ(help.getoond, 1);
  EXPECT_EQ(o.R(0, 1).get(V::ToelichtingErfdeel), "");
  o.Toets(Qt::Key_PageDown);
  EXPECT_EQ(o.R(0, 1).get(V::ToelichtingErfdeel), "weduwe");
  ZylForms::ZetHelpViewer(nullptr);
}

TEST(ErfVerkDlgCommando, HelpAndTheCalculatorActBesideARefusedCellAndTheRestIsStopped) {
  paginadlgtest::CommandosBijGeweigerdeCel<DialoogOmgeving>(
      "kgGebDatVerk1", [](DialoogOmgeving& o) { o.Open(0, 1); },
      [](DialoogOmgeving& o) { return o.R(0, 1).get(V::kgGebDatVerk1); });
}

// A cell that refuses its text keeps the command from acting: the address
// is not copied over the street being typed, and the refusal is said once.
TEST(ErfVerkDlgCommando, ARefusedCellStopsTheCommand) {
  DialoogOmgeving o;
  o.rd.Adres(1).set(returndata::TAdresRec::Postcode, "3811CV");
  o.Open(0, 1);
  ASSERT_TRUE(o.TypZonderVerlaten("kgGebDatVerk1", "31132021"));
  o.KlikOp("CopyPersonalia");
  EXPECT_EQ(o.R(0, 1).sub(V::Adres).get(returndata::TAdresRec::Postcode), "");
  EXPECT_EQ(o.berichten.service.calls().size(), 1u);
}

}  // namespace
