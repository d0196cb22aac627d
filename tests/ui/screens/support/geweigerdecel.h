#pragma once
// The commands of a paged dialog (an acquirer's or the partner's) while a
// cell holds a text it refuses: help, the reference work and the
// calculator act at once and leave the text in the cell's editor, as
// typed; the commands that use the return's data (a page change, Terug)
// are stopped by the refusal.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <functional>
#include <string>

#include "ui/framework/forms/controlinterfaces.h"
#include "ui/framework/forms/helpviewer.h"
#include "tests/support/commandoopnames.h"

namespace paginadlgtest {

using commandoopname::HelpOpname;
using commandoopname::RekenmachineOpname;

// Omgeving: a DialoogBasis of the dialog with Open() for its first page;
// veld: a date cell of that page; opgeslagen: the cell's field in the return.
template <class Omgeving>
void CommandosBijGeweigerdeCel(const char* veld, const std::function<void(Omgeving&)>& open,
                               const std::function<std::string(Omgeving&)>& opgeslagen) {
  struct Geval {
    const char* commando;
    std::function<void(Omgeving&)> geef;
    bool handelt;  // acts beside the refused text; else stopped by it
  };
  HelpOpname help;
  RekenmachineOpname rekenmachine;
  ZylForms::ZetHelpViewer(&help);
  ZylForms::ZetRekenmachine(&rekenmachine);
  const auto toets = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    return [k, m](Omgeving& o) { o.Toets(k, m); };
  };
  const auto klik = [](const char* id) { return [id](Omgeving& o) { o.KlikOp(id); }; };
  const Geval gevallen[] = {
      {"Help (F1)", toets(Qt::Key_F1), true},
      {"the help button", klik("sbHelp"), true},
      {"the reference work (Shift+F1)", toets(Qt::Key_F1, Qt::ShiftModifier), true},
      {"the reference-work button", klik("sbKarvelon"), true},
      {"the calculator (F5)", toets(Qt::Key_F5), true},
      {"the next page (PgDn)", toets(Qt::Key_PageDown), false},
      {"Volgende >", klik("spbVolgendePag"), false},
      {"Terug", klik("spbTerug"), false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.commando);
    Omgeving o;
    open(o);
    ASSERT_TRUE(o.TypZonderVerlaten(veld, "31132021"));
    help.getoond = rekenmachine.geopend = o.hoofd.naslag = 0;
    o.berichten.service.clear();
    g.geef(o);
    const int gehandeld = help.getoond + rekenmachine.geopend + o.hoofd.naslag;
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (g.handelt) {
      EXPECT_EQ(gehandeld, 1);
      EXPECT_TRUE(o.berichten.service.calls().empty()) << o.berichten.service.calls()[0].text;
      // The text stays in the cell, as typed, to be finished by the user.
      ASSERT_NE(editor, nullptr);
      EXPECT_EQ(editor->text().remove(QLatin1Char('/')).toStdString(), "31132021");
    } else {
      EXPECT_EQ(gehandeld, 0);
      // The refusal (a button that takes the focus hears it as the focus
      // leaves the cell, and again as the command is stopped).
      const auto meldingen = o.berichten.service.calls();
      ASSERT_FALSE(meldingen.empty());
      for (const auto& m : meldingen) EXPECT_NE(m.text.find("datum"), std::string::npos) << m.text;
      EXPECT_EQ(o.dlg->Pagina(), 0);
      EXPECT_TRUE(o.dlg->isVisible());
    }
    EXPECT_EQ(opgeslagen(o), "");
  }
  ZylForms::ZetRekenmachine(nullptr);
  ZylForms::ZetHelpViewer(nullptr);
}

}  // namespace paginadlgtest
