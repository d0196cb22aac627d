// The user's way to rule 166: the main window with the clean return, a
// pension of the surviving partner with an amount and no policy number (as
// the partner dialog's pension grid stores it), and the warnings dialog
// opened through the main window on request and before sending.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/messages.h"
#include "returndata/calc/recalculation.h"
#include "returndata/records/blocks.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/clean_return.h"
#include "tests/ui/screens/checks/gui/proefhoofd.h"
#include "ui/controls/zylbutton.h"
#include "ui/controls/zylchecklist.h"
#include "ui/framework/forms/zylform.h"
#include "ui/screens/checks/gui/erfletop.h"

namespace {

using namespace returndata;

struct Gezien {
  bool getoond = false;
  std::vector<std::pair<int, std::uint16_t>> regels;  // (rule, kind of the list row)
  bool verzendenZichtbaar = false;
  bool verzendenAan = false;
};

// Opens the warnings dialog in the mode through the main window, notes what
// it shows and closes it with "Sluiten".
Gezien Toon(proef::Hoofd& hoofd, int modus) {
  Gezien g;
  TdlgErfLetOp* dlg = nullptr;
  auto* klok = new QTimer(&hoofd);
  auto wachten = std::make_shared<int>(0);
  QObject::connect(klok, &QTimer::timeout, &hoofd, [&, klok, wachten] {
    if (dlg && dlg->isVisible()) {
      klok->stop();
      klok->deleteLater();
      g.getoond = true;
      for (int i = 0; i < dlg->ZylCheckList1->Count(); ++i)
        g.regels.emplace_back(dlg->Uitkomst().meldingen[static_cast<std::size_t>(i)].nummer,
                              dlg->ZylCheckList1->Item(i)->Kind);
      g.verzendenZichtbaar = dlg->bbOk->isVisibleTo(dlg);
      g.verzendenAan = dlg->bbOk->isEnabled();
      QTest::mouseClick(dlg->bbTerug, Qt::LeftButton);
    } else if (++*wachten > 500) {
      klok->stop();
      klok->deleteLater();
      if (dlg) dlg->done(0);
    }
  });
  klok->start(10);
  TLetOpParameters p;
  p.Modus = modus;
  hoofd.DoeModaleDialoog(dlg, reinterpret_cast<std::intptr_t>(&p));
  return g;
}

TEST(LetOpEindTotEind, PensioenPartnerZonderPolisnummer) {
  XdgOmgeving xdg;
  XdgOmgeving::schrijf(xdg.tmp.file("bin/Boedix2021.htm"), "<html></html>");
  platform::ScopedRecordingMessages meldingen;
  std::unique_ptr<proef::Hoofd> hoofd(MaakForm<proef::Hoofd>());
  ReturnData& rd = checksfixture::schoneAangifte();
  RecordView pensioen = rd.PensioenenLangstlevende.entry(1);
  pensioen.set(TPensioenRec::Instantie, "Pensioenfonds Zorg");
  pensioen.set(TPensioenRec::BedragPerJaar, 2400);
  pensioen.set(TPensioenRec::StartOp, "01042021");
  HerberekenAangifte();

  const Gezien opVerzoek = Toon(*hoofd, 0);
  ASSERT_TRUE(opVerzoek.getoond);
  EXPECT_EQ(opVerzoek.regels, (std::vector<std::pair<int, std::uint16_t>>{{166, 8}, {0, 2}}));
  EXPECT_FALSE(opVerzoek.verzendenZichtbaar);

  checks::MagVerzenden = true;
  const Gezien voorVerzenden = Toon(*hoofd, 2);
  ASSERT_TRUE(voorVerzenden.getoond);
  EXPECT_EQ(voorVerzenden.regels, (std::vector<std::pair<int, std::uint16_t>>{{166, 9}}));
  EXPECT_TRUE(voorVerzenden.verzendenZichtbaar);
  EXPECT_FALSE(voorVerzenden.verzendenAan);
  EXPECT_FALSE(checks::MagVerzenden);
  EXPECT_TRUE(checks::Geannuleerd);
}

}  // namespace
