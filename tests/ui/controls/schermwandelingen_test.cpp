/*
 * Tests the wtAlg32 functions that work on a whole screen: replacing year placeholders, locking,
 * overstrike, borders, showing and enabling, and passing a message on. Several of them start from
 * one widget and go down through its children, and the tests nest controls in panels, pages,
 * scroll areas and group boxes to pin down which containers each walk enters. The walks differ in
 * this: a group box is passed over for placeholders and overstrike but entered for borders. Forms
 * are tied to their windows by RegistreerFormVenster, which is how a walk gets at a form's own
 * code hook.
 */
#include "ui/controls/schermwandelingen.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QScrollArea>
#include <QWidget>
#include <string>
#include <vector>

#include "foundation/formservices.h"
#include "foundation/gui/formkoppeling.h"
#include "platform/qt/events.h"
#include "ui/controls/grid/doos.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/zylcheckbox.h"
#include "ui/controls/zyletiket.h"
#include "ui/controls/zyllabel.h"
#include "ui/controls/zylnb.h"
#include "ui/controls/zylpanel.h"
#include "ui/controls/zylradiogroup.h"

namespace {

// A dialog form whose code hook knows the placeholder "###A".
struct DialoogForm : ZylForms::IZylForm {
  void SendMessage(int, std::intptr_t, std::intptr_t) override {}
  void PostMessage(int, std::intptr_t, std::intptr_t) override {}
  // With false the form does not count as one of the program's, and its hook is left out of the
  // replacement.
  bool IsBasisForm() const override { return basis; }
  void VervangJaarCode(char c, std::string& tekst) override {
    // An unknown letter is given back as the placeholder it came from, so that the text reads as
    // before.
    tekst = c == 'A' ? "1 januari 2021" : std::string("###") + c;
  }
  bool basis = true;
};

TEST(SchermWandelingen, YearPlaceholdersInOneText) {
  DialoogForm form;
  DialoogForm vreemd;
  vreemd.basis = false;
  struct Geval {
    const char* tekst;
    ZylForms::IZylForm* form;
    const char* verwacht;
  };
  // The character after ### picks the year: # gives 2020, + gives 2021, - gives 2019 and the digit
  // 2 gives 2022. A letter goes to the form's hook, and without a usable form the placeholder
  // stays. Fewer than four characters are no placeholder, as "a###" shows.
  const Geval gevallen[] = {
      {"Vermogen per 31-12-####", nullptr, "Vermogen per 31-12-2020"},
      {"###+###-", nullptr, "20212019"},
      {"Jaar ###2 en ####.", nullptr, "Jaar 2022 en 2020."},
      {"##", nullptr, "##"},
      {"###", nullptr, "###"},
      {"a###", nullptr, "a###"},
      {"#####", nullptr, "2020#"},  // the scan goes on after the four
      {"Per ###A", &form, "Per 1 januari 2021"},
      {"Per ###B", &form, "Per ###B"},  // unknown to the hook
      {"Per ###A", &vreemd, "Per ###A"},  // not one of the program's forms
      {"Per ###A", nullptr, "Per ###A"},
      {"", nullptr, ""},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.tekst);
    // Filled beforehand, so the case with an empty text proves that the result is overwritten and
    // not merely left alone.
    std::string result = "oud";
    wtAlg32::VervangJaarCodes(g.tekst, g.form, result);
    EXPECT_EQ(result, g.verwacht);
  }
}

TEST(SchermWandelingen, YearPlaceholdersInTheControlsOfAForm) {
  QWidget venster;
  DialoogForm form;
  // Ties the form to the window, so that the walk below can resolve ###A without being handed the
  // form. Both are locals, hence the matching AfmeldenFormVenster at the end, before they go out
  // of scope.
  ZylForms::RegistreerFormVenster(&venster, &form);
  auto* label = new TNewLabel(&venster);
  label->SetCaption("Schulden per ###A");
  auto* paneel = new TZylPanel(&venster);
  auto* etiket = new TZylEtiket(paneel);
  etiket->SetLines({"Aangifte ###+", "geen code"});
  auto* nb = new TZylNb(paneel);
  TPage* pagina = nb->AddPage("Bezit");
  auto* groep = new TZylRadioGroup(pagina);
  groep->SetItems({"Voor ####", "Na ####"});
  auto* grid = new TKolomGrid(pagina);
  grid->SetFixedRows(1);
  grid->Kolom(0).SetKopRegel("Waarde ###-");
  auto* kader = new QGroupBox(&venster);  // not a container of this walk
  auto* binnen = new TNewLabel(kader);
  binnen->SetCaption("####");

  // The walk changes the children of the widget it is given and not that widget itself, so the
  // label keeps its text.
  wtAlg32::VervangJaarCodesInControls(label);  // a label has no children
  EXPECT_EQ(label->Caption(), "Schulden per ###A");
  wtAlg32::VervangJaarCodesInControls(&venster);
  EXPECT_EQ(label->Caption(), "Schulden per 1 januari 2021");
  EXPECT_EQ(etiket->Lines(), (std::vector<std::string>{"Aangifte 2021", "geen code"}));
  EXPECT_EQ(groep->Items(), (std::vector<std::string>{"Voor 2020", "Na 2020"}));
  EXPECT_EQ(grid->Kolom(0).KopRegel(), "Waarde 2019");
  EXPECT_EQ(binnen->Caption(), "####");
  ZylForms::AfmeldenFormVenster(&venster);
}

TEST(SchermWandelingen, ALockedScreenLeavesAControlThatIgnoresTheLockEditable) {
  QWidget venster;
  auto* paneel = new TZylPanel(&venster);
  auto* groep = new TZylRadioGroup(paneel);
  groep->SetItems({"Ja", "Nee"});
  auto* vrij = new TZylRadioGroup(paneel);
  vrij->SetItems({"Ja", "Nee"});
  // Exempts this group from the lock; its neighbour in the same panel is locked by the same call.
  vrij->SetNegeerAlleenLezen(true);
  auto* scroll = new QScrollArea(&venster);
  auto* inhoud = new QWidget;
  auto* box = new TZylCheckBox(inhoud);
  // The scroll area takes ownership of inhoud, which was made without a parent, and from here on
  // the check box can be reached from venster.
  scroll->setWidget(inhoud);
  auto* nb = new TZylNb(&venster);
  auto* grid = new TKolomGrid(nb->AddPage("Schulden"));

  wtAlg32::ZetAlleenLezen(&venster, true);
  EXPECT_TRUE(groep->Vergrendeld());
  EXPECT_FALSE(vrij->Vergrendeld());
  EXPECT_TRUE(box->Vergrendeld());
  EXPECT_TRUE(grid->AlleenLezen());
  wtAlg32::ZetAlleenLezen(&venster, false);
  EXPECT_FALSE(groep->Vergrendeld());
  EXPECT_FALSE(box->Vergrendeld());
  EXPECT_FALSE(grid->AlleenLezen());
}

TEST(SchermWandelingen, OverstrikeAndBordersReachGridsInPanelsOnPagesAndInACardBox) {
  QWidget venster;
  auto* nb = new TZylNb(&venster);
  auto* paneel = new TZylPanel(nb->AddPage("Bezit"));
  auto* opPagina = new TKolomGrid(paneel);
  auto* doos = new TDoos(&venster);  // the card box: its grid is reached through it
  auto* kader = new QGroupBox(&venster);
  auto* inKader = new TKolomGrid(kader);
  // A page whose rows lie in a scroll area, as the table screens' pages.
  auto* rol = new QScrollArea(nb->AddPage("Totalen"));
  auto* rolInhoud = new QWidget;
  auto* inRol = new TKolomGrid(rolInhoud);
  rol->setWidget(rolInhoud);
  wtAlg32::ZetOverstrikeMode(&venster, true);
  EXPECT_TRUE(inRol->OverwriteMode());
  EXPECT_TRUE(opPagina->OverwriteMode());
  // TDoos holds its grid itself; nothing is added to it here.
  EXPECT_TRUE(doos->Grid()->OverwriteMode());
  EXPECT_FALSE(inKader->OverwriteMode());  // a group box is not walked here
  wtAlg32::ZetKadersOmInvulVelden(&venster, 1);
  EXPECT_EQ(opPagina->BorderStyle(), 1);
  EXPECT_EQ(doos->Grid()->BorderStyle(), 1);
  EXPECT_EQ(inKader->BorderStyle(), 1);  // but it is for the borders
  EXPECT_EQ(inRol->BorderStyle(), 1);
  wtAlg32::ZetKadersOmInvulVelden(&venster, 0);
  EXPECT_EQ(opPagina->BorderStyle(), 0);
  EXPECT_EQ(inRol->BorderStyle(), 0);
  wtAlg32::ZetAlleenLezen(&venster, true);
  EXPECT_TRUE(doos->Grid()->AlleenLezen());
}

TEST(SchermWandelingen, ShowingAndEnablingGroupsOfControls) {
  QWidget venster;
  auto* a = new TNewLabel(&venster);
  auto* b = new TZylPanel(&venster);
  auto* grid = new TKolomGrid(&venster);
  QAction menu("Afdrukken");
  QObject gewoon;
  // isVisible is false for every child of a window that is not shown, so without this the checks
  // for true below would fail.
  venster.show();
  wtAlg32::ZetControlsVisible(false, {a, b});
  EXPECT_FALSE(a->isVisible());
  EXPECT_FALSE(b->isVisible());
  wtAlg32::ZetControlsVisible(true, {a});
  EXPECT_TRUE(a->isVisible());
  EXPECT_FALSE(b->isVisible());

  // The list takes widgets and a QAction alike, as both are QObjects; what disabling means is
  // decided per kind of object.
  wtAlg32::ZetControlsEnabled(false, {grid, b, &menu});
  EXPECT_FALSE(grid->Actief());
  EXPECT_TRUE(grid->isEnabled());  // the grid stays enabled, only inactive
  EXPECT_FALSE(b->isEnabled());
  EXPECT_FALSE(menu.isEnabled());
  try {
    // The objects are handled in the order of the list and the error breaks it off at the second,
    // without undoing the first. The text of the error carries the class name of the object that
    // was refused.
    wtAlg32::ZetControlsEnabled(true, {b, &gewoon, &menu});
    ADD_FAILURE() << "no error";
  } catch (const EZylFouten& e) {
    EXPECT_STREQ(e.what(), "QObject is niet gedefinieerd in ZetControlsEnabled");
  }
  EXPECT_TRUE(b->isEnabled());      // before the plain object: changed
  EXPECT_FALSE(menu.isEnabled());   // after it: not reached
}

// Answers the message with 1 when `antwoord` is set; counts what it got.
class Luisteraar : public QWidget {
 public:
  // All listeners of a test share one log by reference, so it holds the order in which they were
  // reached, not just how often. The log must outlive them.
  Luisteraar(QWidget* parent, std::vector<std::string>& log, std::string naam, bool antwoord)
      : QWidget(parent), log_(log), naam_(std::move(naam)), antwoord_(antwoord) {}

 protected:
  bool event(QEvent* e) override {
    // messageOf gives 0 for ordinary Qt events, which go on to QWidget. A message is logged before
    // it is answered, so a listener that stays silent is in the log too.
    if (platform::qt::messageOf(e) != 0) {
      log_.push_back(naam_);
      if (antwoord_) static_cast<platform::qt::MessageEvent*>(e)->setResult(1);
      // True for a silent listener as well: only the result set on the event tells an answer from
      // mere receipt.
      return true;
    }
    return QWidget::event(e);
  }

 private:
  std::vector<std::string>& log_;
  std::string naam_;
  bool antwoord_;
};

TEST(SchermWandelingen, TheMessageStopsAtTheFirstControlThatAnswersAlsoInsideAPanel) {
  std::vector<std::string> log;
  QWidget form;
  auto* eerste = new Luisteraar(&form, log, "eerste", false);
  auto* paneel = new Luisteraar(&form, log, "paneel", false);
  new Luisteraar(paneel, log, "in paneel", false);
  new Luisteraar(paneel, log, "antwoordt", true);
  new Luisteraar(paneel, log, "daarna", false);
  new Luisteraar(&form, log, "laatste", false);
  // Made last but a child of the first listener, so its place in the log shows the walk goes depth
  // first: a control, then its children, then the next sibling.
  auto* sub = new Luisteraar(eerste, log, "in eerste", false);
  // An embedded form gets the message but its controls are its own.
  DialoogForm andereForm;
  // Makes sub the window of another form. Its child would answer, so had the walk gone on into it,
  // the message would have stopped there and paneel would never be in the log.
  ZylForms::RegistreerFormVenster(sub, &andereForm);
  new Luisteraar(sub, log, "in andere form", true);
  EXPECT_TRUE(wtAlg32::StuurBerichtNaarControls(&form, 1448));
  EXPECT_EQ(log, (std::vector<std::string>{"eerste", "in eerste", "paneel", "in paneel", "antwoordt"}));
  log.clear();
  // The first child found is "in paneel", which has no children and does not answer, so the
  // outcome is false.
  EXPECT_FALSE(wtAlg32::StuurBerichtNaarControls(paneel->findChildren<Luisteraar*>().at(0), 1449));
  ZylForms::AfmeldenFormVenster(sub);
}

}  // namespace
