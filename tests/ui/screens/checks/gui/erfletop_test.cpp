// The warnings dialog: buttons per mode, how it closes, what it prints,
// its height, a list longer than the check list holds, and the way from a
// finding to its page through the main window.
#include "ui/screens/checks/gui/erfletop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>
#include <set>

#include "foundation/dates.h"
#include "foundation/numberformatting.h"
#include "foundation/texts.h"
#include "foundation/valuekinds.h"
#include "platform/messages.h"
#include "returndata/records/persons.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/clean_return.h"
#include "tests/support/wachttot.h"
#include "tests/ui/screens/checks/gui/proefhoofd.h"
#include "ui/controls/zylbutton.h"
#include "ui/controls/zyllabel.h"
#include "ui/controls/zylchecklist.h"
#include "ui/framework/forms/zylform.h"
#include "ui/screens/checks/checkengine.h"
#include "ui/screens/checks/ruletable.h"

namespace {

using namespace returndata;

// Records the printed lines instead of printing them.
class OpnamePrinter : public StrTypes::TekstPrinter {
 public:
  void Open(const std::string&, int) override { regels.clear(); }
  void Regel(const std::string& r) override { regels.push_back(r); }
  void NieuwePagina() override {}
  void Sluit() override { ++gesloten; }
  std::vector<std::string> regels;
  int gesloten = 0;
};

class LetOp : public ::testing::Test {
 protected:
  void SetUp() override {
    StrTypes::ZetVasteKlok(2021, 9, 20, 10, 30);
    StrTypes::ZetTekstPrinter(&printer);
    checksfixture::schoneAangifte();
  }
  void TearDown() override {
    StrTypes::ZetTekstPrinter(nullptr);
    StrTypes::LosVasteKlok();
  }

  // A dialog checked in the mode, not shown.
  std::unique_ptr<TdlgErfLetOp> Dialoog(int modus) {
    std::unique_ptr<TdlgErfLetOp> d(MaakForm<TdlgErfLetOp>(nullptr));
    d->ControleerAangifte(modus);
    return d;
  }

  // Shows a dialog of the mode modally; actie runs once it is open.
  int Toon(int modus, const std::function<void(TdlgErfLetOp&)>& actie) {
    std::unique_ptr<TdlgErfLetOp> d(MaakForm<TdlgErfLetOp>(nullptr));
    TLetOpParameters p;
    p.Modus = modus;
    d->ZetStartParameter(reinterpret_cast<std::intptr_t>(&p));
    QTimer::singleShot(0, d.get(), [&] { actie(*d); });
    return d->exec();
  }

  platform::ScopedRecordingMessages meldingen;
  OpnamePrinter printer;
};

bool Zichtbaar(QWidget* w, QWidget* d) { return w->isVisibleTo(d); }

TEST_F(LetOp, KnoppenPerModus) {
  {
    auto d = Dialoog(0);
    EXPECT_EQ(d->sbPrint->text(), "Afdrukken");
    EXPECT_TRUE(Zichtbaar(d->bbTerug, d.get()));
    EXPECT_EQ(d->bbTerug->Caption(), "Sluiten");
    EXPECT_FALSE(Zichtbaar(d->bbOk, d.get()));
    EXPECT_FALSE(Zichtbaar(d->bbCancel, d.get()));
  }
  {
    auto d = Dialoog(1);
    EXPECT_EQ(d->sbPrint->text(), "Waarschuwingen afdrukken");
    EXPECT_EQ(d->sbPrint->geometry(), QRect(10, 8, 200, 25));
    EXPECT_EQ(d->bbTerug->Caption(), "Verder met afdrukken aangifte");
    EXPECT_EQ(d->bbTerug->width(), 200);
    // The list is as wide as the dialog (526): 526 - 210.
    EXPECT_EQ(d->ZylCheckList1->width(), 526);
    EXPECT_EQ(d->bbTerug->x(), 316);
    EXPECT_TRUE(Zichtbaar(d->bbTerug, d.get()));
    EXPECT_FALSE(Zichtbaar(d->bbOk, d.get()));
    EXPECT_FALSE(Zichtbaar(d->bbCancel, d.get()));
  }
  {
    auto d = Dialoog(2);
    EXPECT_EQ(d->sbPrint->text(), "Afdrukken");
    EXPECT_EQ(d->bbTerug->Caption(), "Sluiten");
    EXPECT_TRUE(Zichtbaar(d->bbOk, d.get()));
    EXPECT_EQ(d->bbOk->Caption(), "Verzenden");
    EXPECT_TRUE(d->bbOk->isEnabled());
    EXPECT_TRUE(Zichtbaar(d->bbCancel, d.get()));
    EXPECT_EQ(d->bbCancel->Caption(), "Annuleren");
  }
  EXPECT_EQ(Dialoog(0)->windowTitle(), "Waarschuwingen");
}

// The electronic message's limits stand in the list in sending mode as
// warnings; the user can still press "Verzenden" (the send step itself
// refuses such a return and says why).
std::vector<std::string> Limieten(const ReturnData&) {
  return {"Er zijn 102 verkrijgers met een aangifte; het elektronische bericht staat er ten hoogste 99 toe."};
}

TEST_F(LetOp, BerichtlimietenInVerzendmodus) {
  checks::ZetVerzendLimieten(Limieten);
  auto d = Dialoog(2);
  bool gevonden = false;
  for (int i = 0; i < d->ZylCheckList1->Count(); ++i)
    if (d->ZylCheckList1->Item(i)->Text == Limieten(aangifte())[0]) {
      gevonden = true;
      EXPECT_EQ(d->ZylCheckList1->Item(i)->Kind, 8);
    }
  EXPECT_TRUE(gevonden);
  EXPECT_TRUE(d->bbOk->isEnabled());
  auto opVerzoek = Dialoog(0);
  for (int i = 0; i < opVerzoek->ZylCheckList1->Count(); ++i)
    EXPECT_NE(opVerzoek->ZylCheckList1->Item(i)->Text, Limieten(aangifte())[0]);
  checks::ZetVerzendLimieten(nullptr);
}

TEST_F(LetOp, VerzendenUitBijFout) {
  aangifte().Persoon(PersoonNr::Overledene).set(TPersoonRec::Achternaam, "");
  HerberekenAangifte();
  auto d = Dialoog(2);
  EXPECT_FALSE(d->bbOk->isEnabled());
  EXPECT_TRUE(d->Uitkomst().BlokkerendeFout);
  // The same return on request: nothing blocks.
  EXPECT_FALSE(Dialoog(0)->Uitkomst().BlokkerendeFout);
}

TEST_F(LetOp, GeannuleerdAlleenNietNaVerzenden) {
  struct Geval {
    const char* waarom;
    std::function<void(TdlgErfLetOp&)> actie;
    bool geannuleerd;
    int resultaat;
  };
  const Geval gevallen[] = {
      {"Verzenden", [](TdlgErfLetOp& d) { QTest::mouseClick(d.bbOk, Qt::LeftButton); }, false, platform::mrOk},
      {"Annuleren", [](TdlgErfLetOp& d) { QTest::mouseClick(d.bbCancel, Qt::LeftButton); }, true,
       platform::mrCancel},
      {"Sluiten", [](TdlgErfLetOp& d) { QTest::mouseClick(d.bbTerug, Qt::LeftButton); }, true, platform::mrCancel},
      {"Esc", [](TdlgErfLetOp& d) { QTest::keyClick(&d, Qt::Key_Escape); }, true, platform::mrCancel},
      {"close box", [](TdlgErfLetOp& d) { d.close(); }, true, platform::mrCancel},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    checks::Geannuleerd = false;
    bool getoondGeannuleerd = false;
    const int r = Toon(2, [&](TdlgErfLetOp& d) {
      getoondGeannuleerd = checks::Geannuleerd;
      g.actie(d);
    });
    EXPECT_TRUE(getoondGeannuleerd);  // set when the dialog is shown
    EXPECT_EQ(checks::Geannuleerd, g.geannuleerd);
    EXPECT_EQ(r, g.resultaat);
  }
}

TEST_F(LetOp, AfdrukMetDatumEnMarkeringen) {
  // Before printing: rule 2 (a text with a line break), then the tax line.
  auto d = Dialoog(1);
  QTest::mouseClick(d->sbPrint, Qt::LeftButton);
  const std::string belasting =
      "i Totaal te betalen erfbelasting: " +
      StrTypes::IntMetPunten(aangifte().AangifteTellers.get(Teller::Belasting), 15);
  const std::vector<std::string> verwacht = {
      "",
      "Datum afdruk: 20-09-2021",
      "! Afdruk is verzendverslag en mag formeel niet worden ingestuurd.  ",
      "  Overlijdens vanaf 01-10-2019 moeten digitaal worden verzonden",
      "",
      belasting,
      "",
  };
  EXPECT_EQ(printer.regels, verwacht);
  EXPECT_EQ(printer.gesloten, 1);
}

TEST_F(LetOp, AfdrukZonderPrinterGeeftEenMelding) {
  StrTypes::ZetTekstPrinter(nullptr);
  auto d = Dialoog(0);
  QTest::mouseClick(d->sbPrint, Qt::LeftButton);
  EXPECT_FALSE(meldingen.service.calls().empty());
}

TEST_F(LetOp, HoogtePastZichAan) {
  {
    auto d = Dialoog(0);
    ASSERT_EQ(d->ZylCheckList1->Count(), 1);
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    EXPECT_LT(d->height(), 443);
    // One warning still gets a list of a few lines.
    EXPECT_EQ(d->height(), d->Panel1->height() + d->MinLijstHoogte());
    EXPECT_GE(d->ZylCheckList1->height(),
              TdlgErfLetOp::kMinRegels * QFontMetrics(d->ZylCheckList1->Font()).height());
  }
  {
    std::unique_ptr<TdlgErfLetOp> d(MaakForm<TdlgErfLetOp>(nullptr));
    checks::Uitkomst u;
    for (int i = 0; i < 256; ++i) u.meldingen.push_back({5, 8, "Melding " + std::to_string(i), ""});
    d->ToonUitkomst(u);
    ASSERT_EQ(d->ZylCheckList1->Count(), 256);
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    const QScreen* s = d->screen() ? d->screen() : QGuiApplication::primaryScreen();
    EXPECT_LE(d->height(), s->availableGeometry().height());
  }
}

TEST_F(LetOp, MeerMeldingenDanDeLijstHoudt) {
  std::unique_ptr<TdlgErfLetOp> d(MaakForm<TdlgErfLetOp>(nullptr));
  checks::Uitkomst u;
  for (int i = 0; i < 300; ++i)
    u.meldingen.push_back({5, static_cast<std::uint16_t>(i % 3 == 0 ? 9 : 8), "Melding " + std::to_string(i), ""});
  u.AantalWaarschuwingen = 300;
  u.BlokkerendeFout = true;
  d->ToonUitkomst(u);
  ASSERT_EQ(d->ZylCheckList1->Count(), 256);
  EXPECT_EQ(d->ZylCheckList1->Item(254)->Text, "Melding 254");
  // Findings 255..299: 45, of which those with i divisible by 3 are errors:
  // 255, 258, .., 297 = 15.
  const TCheckItem* samenvatting = d->ZylCheckList1->Item(255);
  EXPECT_EQ(samenvatting->Text,
            "Nog 45 meldingen passen niet in deze lijst (waarvan 15 fouten); ze staan op de afdruk van deze lijst.");
  EXPECT_EQ(samenvatting->Kind, 8);
  QTest::mouseClick(d->sbPrint, Qt::LeftButton);
  // Two date lines, then each finding and its empty line.
  ASSERT_EQ(printer.regels.size(), 2u + 2u * 300u);
  EXPECT_EQ(printer.regels[2 + 2 * 299], "! Melding 299");
}

// A settings world of the test's own with the program's help file, so that
// the main window starts without asking for it.
struct HoofdOmgeving {
  XdgOmgeving xdg;
  HoofdOmgeving() { XdgOmgeving::schrijf(xdg.tmp.file("bin/Boedix2021.htm"), "<html></html>"); }
};

// Every link of the table's rows leads to a page of the main window's table
// of contents.
TEST(LetOpLinks, ElkeLinkBereiktEenPagina) {
  HoofdOmgeving omgeving;
  std::vector<std::string> debug;
  wtAlgAll::ZetDebugLuisteraar([&](const std::string& t) { debug.push_back(t); });
  std::unique_ptr<proef::Hoofd> hoofd(MaakForm<proef::Hoofd>());
  std::set<std::string> links;
  for (const checks::TControleRegel& r : checks::ControleRegels())
    if (!checks::RegelLink(r.nummer).empty()) links.insert(checks::RegelLink(r.nummer));
  ASSERT_GE(links.size(), 7u);
  for (const std::string& link : links) {
    SCOPED_TRACE(link);
    hoofd->StartSubForm("Verkrijgers", "", -1);
    debug.clear();
    hoofd->ZoekTocRecMetSubstring(link);
    EXPECT_TRUE(debug.empty());
    ASSERT_GE(hoofd->TocIndex(), 0);
    EXPECT_NE(hoofd->Toc()[hoofd->TocIndex()]->Pad.find(link), std::string::npos);
  }
  wtAlgAll::ZetDebugLuisteraar(nullptr);
}

// The user's way: the main window with the clean return, the warnings on
// request show the tax line; the surname cleared by keys gives rule 6, and
// its link closes the dialog on the deceased's page.
TEST(LetOpEindTotEind, VanMeldingNaarPagina) {
  HoofdOmgeving omgeving;
  platform::ScopedRecordingMessages meldingen;
  std::unique_ptr<proef::Hoofd> hoofd(MaakForm<proef::Hoofd>());
  checksfixture::schoneAangifte();
  TLetOpParameters p;
  p.Modus = 0;

  TdlgErfLetOp* dlg = nullptr;
  std::vector<checks::Melding> eerste;
  ModaalWacht letop = ZodraModaal<TdlgErfLetOp>([&](TdlgErfLetOp* d) {
    eerste = d->Uitkomst().meldingen;
    QTest::mouseClick(d->bbTerug, Qt::LeftButton);
  });
  EXPECT_EQ(hoofd->DoeModaleDialoog(dlg, reinterpret_cast<std::intptr_t>(&p)), platform::mrCancel);
  EXPECT_TRUE(letop.Gedaan()) << "the dialog was shown";
  ASSERT_EQ(eerste.size(), 1u);
  EXPECT_EQ(eerste[0].nummer, 0);
  EXPECT_EQ(eerste[0].tekst.rfind("Totaal te betalen erfbelasting: ", 0), 0u);

  // The surname cleared on the personal-data page, by keys.
  ASSERT_TRUE(hoofd->StartSubForm("Personalia", "Overledene", 0));
  auto* personalia = dynamic_cast<proef::Personalia*>(hoofd->HuidigeSubForm());
  ASSERT_NE(personalia, nullptr);
  personalia->LaadAchternaam();
  QLineEdit* veld = personalia->achternaam;
  veld->setFocus();
  veld->selectAll();
  QTest::keyClick(veld, Qt::Key_Backspace);
  ASSERT_EQ(aangifte().Persoon(PersoonNr::Overledene).get(TPersoonRec::Achternaam), "");
  hoofd->StartSubForm("Verkrijgers", "", -1);

  int zes = -1;
  std::string link;
  letop = ZodraModaal<TdlgErfLetOp>([&](TdlgErfLetOp* d) {
    for (int i = 0; i < d->ZylCheckList1->Count(); ++i)
      if (d->Uitkomst().meldingen[i].nummer == 6) zes = i;
    if (zes < 0) {
      d->done(0);
      return;
    }
    TCheckItem* item = d->ZylCheckList1->Item(zes);
    link = item->Link;
    QTest::mouseClick(item->Label, Qt::LeftButton, {}, QPoint(5, 5));
    if (d->isVisible()) {
      ADD_FAILURE() << "the link click did not close the dialog";
      d->done(0);
    }
  });
  // Ended as a jump, told apart from "Sluiten" and "Verder met afdrukken
  // aangifte": a print run under the dialog stops on it.
  EXPECT_EQ(hoofd->DoeModaleDialoog(dlg, reinterpret_cast<std::intptr_t>(&p)), TdlgErfLetOp::mrNaarMelding);
  EXPECT_TRUE(letop.Gedaan()) << "the dialog was shown";
  ASSERT_GE(zes, 0);
  EXPECT_EQ(link, "Personalia\\Overledene");
  EXPECT_TRUE(checks::Geannuleerd);
  ASSERT_NE(hoofd->HuidigeSubForm(), nullptr);
  EXPECT_EQ(hoofd->HuidigeSubForm()->SchermNaam(), "Personalia");
  EXPECT_EQ(hoofd->HuidigeSubForm()->HuidigePagina(), 0);
}

}  // namespace
