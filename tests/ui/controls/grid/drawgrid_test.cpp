/*
 * Checks that the draw grid hands its decisions and texts to its event handlers, and what it falls
 * back on when none are set. Handlers are lambdas writing to local variables, so each test
 * compares what the grid asked with what it then did. The last test uses a full window instead,
 * with a recording message service installed around it.
 */
#include "ui/controls/grid/drawgrid.h"

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "testgrid.h"

namespace {

// A draw grid with only the engine's abstract operations filled in: the
// texts come from its events.
class KaleGrid : public TZylDrawGrid {
 public:
  using TZylDrawGrid::TZylDrawGrid;
  bool WeigerMuisKlik(int, int) override { return false; }
  void ShiftPijlToets() override {}
  bool VerlaatCel(int, int) override { return false; }
  void ControleerCel() override {}
  void SynchroniseerKolommen() override {}
  void SetSizeGridGoed() override {}
  void BewaarOngedaanInfo() override {}
  bool IsRekenKolom() override { return false; }
  bool IsKolomReadonly(int) override { return false; }
};

}  // namespace

TEST(TZylDrawGrid, OnSelectCellFalseKeepsTheCurrentCell) {
  KaleGrid g;
  g.SetKolomCount(3);
  g.SetRijCount(3);
  std::vector<std::pair<int, int>> gevraagd;
  g.OnSelectCell = [&](QObject* s, int k, int r, bool& mag) {
    EXPECT_EQ(s, &g);
    gevraagd.emplace_back(k, r);
    // Column 2 is refused whatever the row, so the move to (2, 2) must leave (1, 1) current; the
    // last recorded request proves the handler was really asked.
    mag = k != 2;
  };
  g.FocusCell(1, 1, true);
  EXPECT_EQ(g.Huidig(), (TGridCel{1, 1}));
  g.FocusCell(2, 2, true);
  EXPECT_EQ(g.Huidig(), (TGridCel{1, 1}));
  EXPECT_EQ(gevraagd.back(), (std::pair{2, 2}));
}

TEST(TZylDrawGrid, EditHooksFireTheirEvents) {
  KaleGrid g;
  g.SetKolomCount(2);
  g.SetRijCount(2);
  std::map<std::pair<int, int>, std::string> cellen{{{1, 0}, "tekst"}};
  // Looking up an absent cell inserts an empty string, so cells without text read as "".
  g.OnGetEditText = [&](QObject*, int k, int r, std::string& w) { w = cellen[{k, r}]; };
  g.OnSetEditText = [&](QObject*, int k, int r, const std::string& w) { cellen[{k, r}] = w; };
  g.OnGetEditMask = [&](QObject*, int k, int, std::string& w) { w = k == 1 ? "99" : ""; };
  std::vector<std::pair<int, int>> bewogen;
  g.OnColumnMoved = [&](QObject*, int van, int naar) { bewogen.emplace_back(van, naar); };
  EXPECT_EQ(g.GetEditText(1, 0), "tekst");
  EXPECT_EQ(g.GetEditMask(1, 0), "99");
  // Grid calls take column then row, while the model's index takes row then column: index(0, 1)
  // below is the cell stored under {1, 0}.
  g.SetEditText(0, 1, "x");
  EXPECT_EQ(cellen[(std::pair{0, 1})], "x");
  // The model goes through the same hooks.
  EXPECT_EQ(g.model()->index(0, 1).data().toString(), QStringLiteral("tekst"));
  // Set before the move, so that finding 30 at position 1 afterwards can only come from the moved
  // column.
  g.SetColWidths(0, 30);
  g.MoveColumn(0, 1);
  EXPECT_EQ(bewogen, (std::vector<std::pair<int, int>>{{0, 1}}));
  EXPECT_EQ(g.GetColWidths(1), 30);  // the width moved with its column
}

TEST(TZylDrawGrid, WithoutEventsTheHooksAreEmpty) {
  KaleGrid g;
  EXPECT_EQ(g.GetEditText(0, 0), "");
  EXPECT_EQ(g.GetEditMask(0, 0), "");
  EXPECT_TRUE(g.SelectCell(0, 0));
}

TEST(TZylCustomGridFouten, AnErrorInTheLeaveCheckIsReportedNotThrown) {
  platform::RecordingMessageService berichten;
  platform::setMessageService(&berichten);
  {
    // The inner scope destroys the window while the recorder is still installed.
    GridVenster v;
    v.Focus();
    v.grid->gooiBijVerlaten = true;
    v.Toets(Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_FALSE(berichten.calls().empty());
    EXPECT_EQ(berichten.calls()[0].text, "Ongeldige invoer in de cel.");
    EXPECT_EQ(berichten.calls()[0].kind, platform::MsgKind::Error);
    // Switched off so that leaving the cell during teardown does not raise the error again.
    v.grid->gooiBijVerlaten = false;
  }
  // Must come before the local recorder goes out of scope, or the service pointer would dangle.
  platform::setMessageService(nullptr);
}
