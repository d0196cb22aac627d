#pragma once
// The table of contents at the left of the main window: an owner-drawn tree
// over a TZylTree. It paints every item itself, keeps one selected item,
// highlights the item under the mouse, opens one branch at a time (in the
// collapse style), scrolls by whole items with two picture buttons at its
// top and bottom edge and shows the cut-off end of a long caption in a
// small window beside it. It takes no focus and no keys.
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/zyltree.h"
#include "ui/controls/zylimagelist.h"

class QLabel;
class QPainter;
class TZylTreeView;

enum TTreeStyle { tsNormal, tsCollapse };

// A font with its colour, as the tree keeps its three fonts.
struct TZylLetter {
  QFont Font;
  QColor Kleur{0, 0, 0};
};

// A node's display attributes, fixed when the node is made (from the view or
// from the parent, see TZylTreeViewTree).
class TZylTreeViewNodeData : public TZylTreeNodeData {
 public:
  explicit TZylTreeViewNodeData(TZylTreeNode* node) : TZylTreeNodeData(node) {}
  // item top margin + item height + item bottom margin
  int Hoogte() const { return ItemTopMargin + ItemHeight + ItemBottomMargin; }

  QColor Color;
  int ItemBottomMargin = 0;
  bool Expanded = false;
  QColor ExpandedItemColor;
  int ExpandedImage = 0, ExpandedOverImage = 0;
  int CollapsedImage = 0, CollapsedOverImage = 0;
  bool KeepVisible = false;
  bool StayHidden = false;
  TZylLetter Font;
  bool Font3D = false;
  int ItemHeight = 0;
  int Indent = 0;
  const TZylImageList* ImageList = nullptr;
  bool ShowImage = false;
  QColor MouseOverItemColor;
  TZylLetter MouseOverItemFont;
  bool Selected = false;
  QColor SelectedBackgroundColor;
  TZylLetter SelectedFont;
  int TextMargin = 0, ItemTopMargin = 0;
  bool UseButtonOver = false, UseCollapsedImage = false, UseExpandedImage = false;
  bool Visible = true;
};

class TZylTreeViewNode : public TZylTreeNode {
 public:
  // Takes its data from `bron` when given, else from the view (Indent 0).
  TZylTreeViewNode(TZylTree* tree, TZylTreeNode* previous, TZylTreeNode* next, TZylTreeNode* firstChild,
                   TZylTreeNode* parent, const TZylTreeView* view, const TZylTreeViewNode* bron);
  std::unique_ptr<TZylTreeViewNodeData> Data;
};

// The tree that knows its view: every change of its shape repaints the view.
class TZylTreeViewTree : public TZylTree {
 public:
  explicit TZylTreeViewTree(TZylTreeView* view) : view_(view) {}
  TZylTreeNode* AddChild(TZylTreeNode* node, const std::string& name) override;
  void Clear() override;
  TZylTreeNode* CreateNode(TZylTreeNode* previous, TZylTreeNode* next, TZylTreeNode* firstChild,
                           TZylTreeNode* parent) override;
  bool DeleteNode(TZylTreeNode* node) override;

 protected:
  void Changed() override;

 private:
  TZylTreeView* view_;
  const TZylTreeViewNode* ouderVoorKind_ = nullptr;
};

// (node, cancel): a true cancel stops the click or the selection.
using TOnNodeEvent = std::function<void(TZylTreeViewNode* node, bool& bCancel)>;

class TZylTreeView : public QFrame {
  Q_OBJECT
 public:
  explicit TZylTreeView(QWidget* parent = nullptr);
  ~TZylTreeView() override;

  // ---- Published properties (read by new nodes and by painting) ----
  QColor BackgroundColor{255, 255, 255};
  bool CanChangeColors = false;
  int CollapsedImage = 0, CollapsedOverImage = 0;
  QColor Color{255, 255, 255};
  int ExpandedImage = 0, ExpandedOverImage = 0;
  QColor ExpandedItemColor{255, 255, 255};
  bool FillFullItemWidth = true;
  bool Font3D = false;
  const TZylImageList* ImageList = nullptr;
  int Indent = 20;  // only nodes made later take it
  int ItemBottomMargin = 0, ItemTopMargin = 0;
  int ItemHeight = -1;  // -1: the text height of Font, fixed at creation
  bool MouseOver = true;
  QColor MouseOverItemColor{0, 0, 255};
  bool MultiSelect = false;
  bool ScrollToSelection = false;
  QColor SelectedBackgroundColor{255, 0, 0};
  TTreeStyle Style = tsCollapse;
  int TextMargin = 2;
  bool ToolTips = false;
  bool UseButtonOver = false, UseCollapsedImage = false, UseExpandedImage = false;
  int VerticalSpacing = 0;
  QColor VScrollBarColor{255, 255, 255};
  TOnNodeEvent OnNodeClick;
  TOnNodeEvent OnNodeSelect;

  // ---- Properties with an effect beyond storing ----
  // The three fonts are copied into the view's own.
  const TZylLetter& Font() const { return font_; }
  void SetFont(const TZylLetter& f) { font_ = f; update(); }
  const TZylLetter& MouseOverItemFont() const { return mouseOverFont_; }
  void SetMouseOverItemFont(const TZylLetter& f) { mouseOverFont_ = f; update(); }
  const TZylLetter& SelectedFont() const { return selectedFont_; }
  void SetSelectedFont(const TZylLetter& f) { selectedFont_ = f; update(); }
  bool BorderStyleSingle() const { return rand_ != 0; }
  void SetBorderStyleSingle(bool enkel);
  int TopVSBHeight() const { return topVSB_; }
  void SetTopVSBHeight(int h) { topVSB_ = h; update(); }
  int BottomVSBHeight() const { return bottomVSB_; }
  void SetBottomVSBHeight(int h) { bottomVSB_ = h; update(); }
  bool VScrollBar() const { return vScrollBar_; }
  void SetVScrollBar(bool aan) { vScrollBar_ = aan; update(); }
  // Button faces by state: 0 up, 1 down, 2 over, 3 disabled.
  QColor VSBKleur(int staat) const { return vsbKleur_[staat & 3]; }
  void SetVSBKleur(int staat, const QColor& kleur) { vsbKleur_[staat & 3] = kleur; update(); }
  // Pictures by button (0 top, 1 bottom) and state.
  void SetVScrollImage(int knop, int staat, const QPixmap& beeld) { vsbBeeld_[knop & 1][staat & 3] = beeld; update(); }

  TZylTreeViewTree& Items() { return *items_; }

  // ---- Run-time state ----
  TZylTreeViewNode* TopItem() const { return topItem_; }
  void SetTopItem(TZylTreeViewNode* node) { topItem_ = node; Herteken(); }
  TZylTreeViewNode* Selected() const { return selected_; }
  TZylTreeViewNode* HotNode() const { return hotNode_; }
  // State of the scroll button (0 top, 1 bottom): 0 up, 1 down, 2 over, 3 disabled.
  int KnopStaat(int knop) const { return knop == 0 ? knopBoven_ : knopOnder_; }
  // The last laid-out item is fully shown.
  bool AtEnd() const { return atEnd_; }
  QLabel* TipVenster() const { return tip_; }
  int ClientWidth() const { return width() - 2 * rand_; }
  int ClientHeight() const { return height() - 2 * rand_; }

  // ---- Operations ----
  void SelecteerKnoop(TZylTreeNode* node);
  TZylTreeViewNode* GetTopItem() const;
  bool IsNodeVisible(const TZylTreeNode* node) const;
  TZylTreeViewNode* NextVisible(const TZylTreeNode* node) const;
  TZylTreeViewNode* PrevVisible(const TZylTreeNode* node) const;
  // In client coordinates.
  bool GetItemRect(const TZylTreeNode* node, QRect& rect) const;
  TZylTreeViewNode* ItemAtPos(int x, int y) const;
  void ExpandNode(TZylTreeNode* node, bool showChildren);
  void SetExpanded(TZylTreeNode* node, bool expand);
  void ToggleExpanded(TZylTreeNode* node);
  void MakeVisible(TZylTreeNode* node);
  void ScrollUp();
  void ScrollDown();
  void RepaintNode(TZylTreeNode*) { update(); }
  // The work of a timer tick (1 repeat down, 2 repeat up, 3 and 4 the
  // delays before them); the timers call it, tests may too.
  void TimerTik(int id);
  bool TimerLoopt(int id) const;

  // The laid-out items of the current display, top to bottom.
  struct TItem {
    TZylTreeViewNode* node;
    QRect rect;
  };
  std::vector<TItem> LegUit() const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  friend class TZylTreeViewTree;
  void Herteken();
  void BepaalKnopStaten();
  void PaintItem(QPainter& p, TZylTreeViewNode* node, const QRect& r);
  void TekenKnoppen(QPainter& p);
  void ToonTip(TZylTreeViewNode* node);
  void VerbergTip();
  void MaakTip();
  void StopTimers();
  void Druk(const QPoint& pos);
  int ItemBoven() const { return vScrollBar_ ? topVSB_ : 0; }
  int ItemOnder() const { return vScrollBar_ ? ClientHeight() - bottomVSB_ : ClientHeight(); }
  // 0 top button, 1 bottom button, -1 none (only with VScrollBar).
  int KnopOp(const QPoint& pos) const;
  void ZetKnop(int knop, int staat);
  bool OpBeeld(const TZylTreeViewNode* node, int x) const;
  void NodeWeg(TZylTreeNode* node);

  std::unique_ptr<TZylTreeViewTree> items_;
  TZylLetter font_, mouseOverFont_, selectedFont_;
  int rand_ = 0;
  int topVSB_ = 20, bottomVSB_ = 20;
  bool vScrollBar_ = false;
  std::array<QColor, 4> vsbKleur_{QColor(192, 192, 192), QColor(128, 128, 128), QColor(0, 0, 255),
                                  QColor(192, 192, 192)};
  std::array<std::array<QPixmap, 4>, 2> vsbBeeld_;
  TZylTreeViewNode* topItem_ = nullptr;
  TZylTreeViewNode* selected_ = nullptr;
  TZylTreeViewNode* hotNode_ = nullptr;
  bool overBeeld_ = false;
  int knopBoven_ = 3, knopOnder_ = 3;
  bool atEnd_ = true;
  bool drukBinnen_ = false;
  std::array<QTimer, 4> timers_;
  QPointer<QLabel> tip_;
};
