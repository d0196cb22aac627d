/*
 * Covers the list of check messages: adding rows, wrapping their text to the width, copying them
 * out as plain text, and following links and help lines. Lijst gives each test a shown list of 400
 * by 300. Rows are stacked, so the height of one row sets the position of the next and adds to
 * TotaleHoogte. A click on a link leaves through OnHyperLinkCall, and a click on a help line goes
 * to the form registered for the window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTest>
#include <string>
#include <vector>

#include "foundation/formservices.h"
#include "foundation/gui/formkoppeling.h"
#include "ui/controls/zylchecklist.h"
#include "ui/controls/zyllabel.h"

namespace {

// The warnings dialog's hints, kinds 0 to 4.
const std::vector<std::string> kDialoogHints = {
    "", "Foutmelding en/of situatie waardoor elektronische aangifte niet mogelijk is", "Waarschuwing",
    "Ongebruikelijke situatie", "Ter informatie"};

struct Lijst {
  QWidget venster;
  // A child of venster, which deletes it.
  TZylCheckList* lijst;
  Lijst() {
    venster.resize(400, 300);
    lijst = new TZylCheckList(&venster);
    lijst->setGeometry(0, 0, 400, 300);
    lijst->VerticalSpacing = 6;
    lijst->ImageHints = kDialoogHints;
    venster.show();
  }
  // The height of one text line. A row is its number of lines times this, plus VerticalSpacing.
  int regelHoogte() const { return QFontMetrics(lijst->Font()).height(); }
};

TEST(ZylCheckList, TheListHoldsAtMost256Rows) {
  Lijst l;
  for (int i = 0; i < 256; ++i) ASSERT_NE(l.lijst->Add("Regel " + std::to_string(i), "", "", false, 8), nullptr);
  // Taken with 256 rows, to show that a refused row adds no height.
  const int hoogte = l.lijst->TotaleHoogte();
  EXPECT_EQ(l.lijst->Add("Te veel", "", "", false, 8), nullptr);
  EXPECT_EQ(l.lijst->AddItem("Te veel", 3, "", false, 8, ""), nullptr);
  EXPECT_EQ(l.lijst->Count(), 256);
  EXPECT_EQ(l.lijst->TotaleHoogte(), hoogte);
  // Rows stack in the order of adding.
  EXPECT_EQ(l.lijst->Item(1)->Panel->y(), l.lijst->Item(0)->Panel->height());
}

TEST(ZylCheckList, TheIconTooltipComesFromTheHintsOrTheKindsDefault) {
  Lijst l;
  struct Geval {
    std::uint16_t kind;
    const char* tip;
  };
  // A kind within the five hints takes its hint. A kind beyond them falls back on a text of its
  // own, which is empty for 11.
  const Geval gevallen[] = {
      {0, ""},  // no icon, no tooltip
      {2, "Waarschuwing"},
      {9, "Fout"},  // beyond the dialog's five hints
      {10, "Geen toegang tot deze pagina"},
      {11, ""},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.kind);
    TCheckItem* r = l.lijst->Add("Tekst", "", "", false, g.kind);
    EXPECT_EQ(r->Image->toolTip().toStdString(), g.tip);
    EXPECT_EQ(r->Kind, g.kind);
    // Add takes no number and gives its rows ID -1; AddItem sets one.
    EXPECT_EQ(r->ID, -1);
  }
}

TEST(ZylCheckList, ALinkRowHandsItsTargetOverAndAPlainRowIgnoresClicks) {
  Lijst l;
  std::vector<std::pair<int, std::string>> oproepen;
  // The index passed is the ID of the row and not its position: the link is the second row but
  // reports -1.
  l.lijst->OnHyperLinkCall = [&](int index, const std::string& link) { oproepen.emplace_back(index, link); };
  TCheckItem* gewoon = l.lijst->Add("Gewone regel", "", "", false, 2);
  TCheckItem* link = l.lijst->Add("Naar de erflater", "\\Erflater\\Personalia", "", false, 9);
  // The target is empty here, yet the number 7 is enough to make the row react to a click.
  TCheckItem* nummer = l.lijst->AddItem("Met nummer", 7, "", false, 8, "");
  QTest::mouseClick(gewoon->Label, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(oproepen.empty());
  QTest::mouseClick(link->Label, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseClick(nummer->Label, Qt::LeftButton, {}, QPoint(5, 5));
  const std::vector<std::pair<int, std::string>> verwacht = {{-1, "\\Erflater\\Personalia"}, {7, ""}};
  EXPECT_EQ(oproepen, verwacht);
  // The link shows the hover colour.
  EXPECT_EQ(link->Label->LabelOpmaak(), loHtml);
  EXPECT_EQ(link->Label->MouseOverColor(), l.lijst->HighlightedFontColor);
  EXPECT_NE(gewoon->Label->LabelOpmaak(), loHtml);
}

TEST(ZylCheckList, CopyToStringsWritesAMarkLineAndAnEmptyLinePerRow) {
  Lijst l;
  // Filled beforehand to show that copying replaces the contents, and that an empty list also
  // succeeds.
  std::vector<std::string> doel = {"oud"};
  EXPECT_TRUE(l.lijst->CopyToStrings(doel));
  EXPECT_TRUE(doel.empty());
  l.lijst->Add("Geen erfgenamen", "", "", false, 9);
  l.lijst->Add("Let op de datum", "", "", false, 4);
  EXPECT_TRUE(l.lijst->CopyToStrings(doel));
  // A row gives its mark, a space and its text, followed by an empty string. Kind 4 has a blank as
  // mark, hence the two spaces before "Let".
  EXPECT_EQ(doel, (std::vector<std::string>{"X Geen erfgenamen", "", "  Let op de datum", ""}));
  const std::pair<std::uint16_t, char> marks[] = {{9, 'X'}, {8, '!'}, {7, '?'}, {2, 'i'}, {6, 'c'},
                                                  {10, '-'}, {0, ' '}, {1, ' '}, {3, ' '}};
  for (const auto& [kind, mark] : marks) EXPECT_EQ(CheckMarkering(kind), mark) << kind;
}

TEST(ZylCheckList, ANarrowerListWrapsIntoMoreLinesAndRaisesTheRows) {
  Lijst l;
  const std::string lang =
      "De waarde van de woning is lager dan de WOZ-waarde van het jaar van overlijden, controleer de "
      "opgegeven waarde";
  TCheckItem* r1 = l.lijst->Add(lang, "", "", false, 8);
  TCheckItem* r2 = l.lijst->Add("Kort\n\rTweede regel", "", "", false, 2);
  // The pair LF CR splits a text into lines of its own.
  EXPECT_EQ(r2->Panel->height(), 2 * l.regelHoogte() + 6);
  const int breed = r1->Panel->height();
  // Taking off the spacing of 6 and dividing by the line height turns the row height back into a
  // number of lines.
  const int regelsBreed = (breed - 6) / l.regelHoogte();
  // The resize alone wraps the rows again, without a call to HerschikRijen.
  l.lijst->resize(200, 300);
  const int regelsSmal = (r1->Panel->height() - 6) / l.regelHoogte();
  EXPECT_GT(regelsSmal, regelsBreed);
  // The caption is the result of Wrap at the new width, joined with single line feeds.
  EXPECT_EQ(r1->Label->Caption(), [&] {
    std::string s;
    for (const std::string& regel : l.lijst->Wrap(lang)) s += (s.empty() ? "" : "\n") + regel;
    return s;
  }());
  // The extra lines of r1 must also push r2 down, or the two rows would overlap.
  EXPECT_EQ(r2->Panel->y(), r1->Panel->height());
  EXPECT_EQ(l.lijst->TotaleHoogte(), r1->Panel->height() + r2->Panel->height());
  // The same width again does nothing (a changed spacing is not applied).
  const int hoogte = r1->Panel->height();
  l.lijst->VerticalSpacing = 30;
  l.lijst->HerschikRijen();
  EXPECT_EQ(r1->Panel->height(), hoogte);
}

// The checks break their messages with CR LF: every kind of line break
// starts a line of its own, and no break character is left in a line,
// where the wrapping would count it as text.
TEST(ZylCheckList, EveryKindOfLineBreakStartsOneLine) {
  Lijst l;
  struct Geval {
    const char* waarom;
    const char* tekst;
  };
  const Geval gevallen[] = {
      {"CR LF, as the checks write it", "Adres overledene aanvullen: (postcode, huisnummer en woonplaats)\r\nWoonplaats is leeg"},
      {"LF CR", "Adres overledene aanvullen: (postcode, huisnummer en woonplaats)\n\rWoonplaats is leeg"},
      {"a lone LF", "Adres overledene aanvullen: (postcode, huisnummer en woonplaats)\nWoonplaats is leeg"},
      {"a lone CR", "Adres overledene aanvullen: (postcode, huisnummer en woonplaats)\rWoonplaats is leeg"},
  };
  // At this width the first sentence fits on one line, so a second line can only come from the
  // break in the text.
  l.lijst->resize(526, 300);
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const std::vector<std::string> regels = l.lijst->Wrap(g.tekst);
    ASSERT_EQ(regels.size(), 2u);
    EXPECT_EQ(regels[0], "Adres overledene aanvullen: (postcode, huisnummer en woonplaats)");
    EXPECT_EQ(regels[1], "Woonplaats is leeg");
  }
  // The row's caption holds one line feed where the text had CR LF.
  TCheckItem* rij = l.lijst->Add(gevallen[0].tekst, "\\Personalia", "", false, 2);
  EXPECT_EQ(rij->Label->Caption(),
            "Adres overledene aanvullen: (postcode, huisnummer en woonplaats)\nWoonplaats is leeg");
  // Two breaks in a row leave an empty line between the texts.
  EXPECT_EQ(l.lijst->Wrap("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
}

// A form that records the help topics asked of it. The flag basis decides whether it presents
// itself as a basis form.
struct HelpForm : ZylForms::IZylForm {
  void SendMessage(int, std::intptr_t, std::intptr_t) override {}
  void PostMessage(int, std::intptr_t, std::intptr_t) override {}
  bool IsBasisForm() const override { return basis; }
  // The keyword does not come as an argument but through a global, so the list has to set it
  // before it calls the form.
  void ToonHelpOnderwerp() override { getoond.push_back(ZylForms::HuidigHelpTrefwoord); }
  bool basis = true;
  std::vector<std::string> getoond;
};

TEST(ZylCheckList, AHelpLineClickSetsTheKeywordAndAsksTheFormForHelp) {
  Lijst l;
  HelpForm form;
  // The list finds its form through the window, so the registration has to precede the click.
  ZylForms::RegistreerFormVenster(&l.venster, &form);
  // The third argument is the help keyword. Without one the row gets no HelpLabel, as the next row
  // shows.
  TCheckItem* r = l.lijst->Add("Tekst met help", "", "vrijstellingen#partner", false, 7);
  TCheckItem* zonder = l.lijst->Add("Tekst zonder", "", "", false, 7);
  ASSERT_NE(r->HelpLabel, nullptr);
  EXPECT_EQ(zonder->HelpLabel, nullptr);
  EXPECT_EQ(r->HelpLabel->Caption(), "Meer info in de help ...");
  EXPECT_EQ(r->HelpLabel->toolTip().toStdString(), "vrijstellingen#partner");
  EXPECT_EQ(r->HelpLabel->x(), 24);
  QTest::mouseClick(r->HelpLabel, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(form.getoond, std::vector<std::string>{"vrijstellingen#partner"});
  EXPECT_EQ(ZylForms::HuidigHelpTrefwoord, "vrijstellingen#partner");
  form.basis = false;  // another kind of form: no help
  QTest::mouseClick(r->HelpLabel, Qt::LeftButton, {}, QPoint(3, 3));
  // Still one topic: the second click did not reach ToonHelpOnderwerp.
  EXPECT_EQ(form.getoond.size(), 1u);
  // The registration points to a local form and the keyword is global, so both are cleared before
  // the test ends and later tests start without them.
  ZylForms::AfmeldenFormVenster(&l.venster);
  ZylForms::HuidigHelpTrefwoord.clear();
}

}  // namespace
