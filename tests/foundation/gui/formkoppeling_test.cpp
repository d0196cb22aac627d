/*
 * Exercises the link between form code and the QWidget that stands for the form: a message sent
 * through it arrives during the call, a posted one waits for the event loop. A change report
 * travels through the global HuidigForm to the widget, whose hook starts the cycle. Controls find
 * their form through a register keyed by the top-level window.
 */
#include "foundation/gui/formkoppeling.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>
#include <vector>

#include "foundation/valuekinds.h"
#include "platform/qt/events.h"

TEST(FormKoppeling, ChangeReportReachesTheWidgetAtOnceAndTheBusyRepostLater) {
  QWidget form;
  ZylForms::WidgetFormKoppeling koppeling(&form);
  int cycles = 0;
  std::vector<qintptr> lParams;
  ZylForms::WijzigingsCyclus cyclus(koppeling, [&] {
    ++cycles;
    // This nested report reaches the hook while the cycle still runs, so it starts no second cycle
    // but leaves one repeat posted.
    if (cycles == 1) wtAlgAll::MeldWaardeGewijzigd(9);  // a change during the cycle
  });
  new platform::qt::MessageHook(&form, [&](const platform::qt::MessageEvent& e) {
    if (e.msg() != 1428) return false;
    lParams.push_back(e.lParam());
    cyclus.Ontvang();
    return true;
  });

  HuidigForm = &koppeling;
  wtAlgAll::MeldWaardeGewijzigd(3);
  EXPECT_EQ(cycles, 1);
  // One entry for the report of 3 and one for the nested 9.
  ASSERT_EQ(lParams.size(), 2u);
  EXPECT_EQ(lParams[0], qintptr(3) << 16);
  QCoreApplication::processEvents();
  EXPECT_EQ(cycles, 2) << "the posted repeat ran the cycle once more";
  ASSERT_EQ(lParams.size(), 3u);
  EXPECT_EQ(lParams[2], 0);
  HuidigForm = nullptr;
}

TEST(FormKoppeling, AGoneWidgetReceivesNothing) {
  auto form = std::make_unique<QWidget>();
  ZylForms::WidgetFormKoppeling koppeling(form.get());
  // The link outlives its widget here and has to notice that by itself.
  form.reset();
  EXPECT_NO_THROW(koppeling.SendMessage(1428, 0, 0));
  EXPECT_NO_THROW(koppeling.PostMessage(1428, 0, 0));
  EXPECT_EQ(koppeling.Form(), nullptr);
}

TEST(FormKoppeling, AControlFindsTheFormOfItsTopLevelWindow) {
  QWidget venster;
  auto* paneel = new QWidget(&venster);
  auto* veld = new QWidget(paneel);
  ZylForms::WidgetFormKoppeling form(&venster);
  EXPECT_EQ(ZylForms::TopFormVan(veld), nullptr);
  ZylForms::RegistreerFormVenster(&venster, &form);
  EXPECT_EQ(ZylForms::TopFormVan(veld), &form);
  EXPECT_EQ(ZylForms::FormVanVenster(paneel), nullptr) << "only the registered widget itself";
  ZylForms::AfmeldenFormVenster(&venster);
  EXPECT_EQ(ZylForms::TopFormVan(veld), nullptr);
  EXPECT_EQ(ZylForms::TopFormVan(nullptr), nullptr);
}
