/*
 * Draws and drives a tree of captions without storing a layout: LegUit walks the visible nodes
 * down from the top item whenever positions are needed, and painting, hit testing and the tip
 * build on that walk. Each node holds its own display attributes, and its Visible and Expanded
 * flags decide what the walk yields. Mouse and timer events change the top item, the selection,
 * the hot node or a button state and then ask for a repaint. The tree in turn reports its changes
 * to the view and has it drop its pointers to nodes that are about to go.
 */
#include "ui/controls/zyltreeview.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "foundation/gui/screen.h"
#include "platform/qt/qtcodec.h"

// ---------------------------------------------------------------------------
// Nodes and the tree
// ---------------------------------------------------------------------------
TZylTreeViewNode::TZylTreeViewNode(TZylTree* tree, TZylTreeNode* previous, TZylTreeNode* next,
                                   TZylTreeNode* firstChild, TZylTreeNode* parent, const TZylTreeView* view,
                                   const TZylTreeViewNode* bron)
    : TZylTreeNode(tree, previous, next, firstChild, parent), Data(std::make_unique<TZylTreeViewNodeData>(this)) {
  TZylTreeViewNodeData& d = *Data;
  // Expanded, Visible, Selected, KeepVisible, StayHidden and ShowImage are not copied, so a new
  // node starts closed, visible and unselected whatever the state of bron.
  if (bron) {
    const TZylTreeViewNodeData& o = *bron->Data;
    d.Color = o.Color;
    d.ItemBottomMargin = o.ItemBottomMargin;
    d.ExpandedItemColor = o.ExpandedItemColor;
    d.ExpandedImage = o.ExpandedImage;
    d.ExpandedOverImage = o.ExpandedOverImage;
    d.CollapsedImage = o.CollapsedImage;
    d.CollapsedOverImage = o.CollapsedOverImage;
    d.Font = o.Font;
    d.Font3D = o.Font3D;
    d.ItemHeight = o.ItemHeight;
    // Each level adds the view's Indent to that of bron: with the default of 20 a child of a node
    // at 0 gets 20 and its own child 40.
    d.Indent = o.Indent + (view ? view->Indent : 0);
    d.ImageList = o.ImageList;
    d.MouseOverItemColor = o.MouseOverItemColor;
    d.MouseOverItemFont = o.MouseOverItemFont;
    d.SelectedBackgroundColor = o.SelectedBackgroundColor;
    d.SelectedFont = o.SelectedFont;
    d.TextMargin = o.TextMargin;
    d.ItemTopMargin = o.ItemTopMargin;
    d.UseButtonOver = o.UseButtonOver;
    d.UseCollapsedImage = o.UseCollapsedImage;
    d.UseExpandedImage = o.UseExpandedImage;
  } else if (view) {
    d.Color = view->BackgroundColor;
    d.ItemBottomMargin = view->ItemBottomMargin;
    d.ExpandedItemColor = view->ExpandedItemColor;
    d.ExpandedImage = view->ExpandedImage;
    d.ExpandedOverImage = view->ExpandedOverImage;
    d.CollapsedImage = view->CollapsedImage;
    d.CollapsedOverImage = view->CollapsedOverImage;
    d.Font = view->Font();
    d.Font3D = view->Font3D;
    d.ItemHeight = view->ItemHeight;
    d.Indent = 0;
    d.ImageList = view->ImageList;
    d.MouseOverItemColor = view->MouseOverItemColor;
    d.MouseOverItemFont = view->MouseOverItemFont();
    d.SelectedBackgroundColor = view->SelectedBackgroundColor;
    d.SelectedFont = view->SelectedFont();
    d.TextMargin = view->TextMargin;
    d.ItemTopMargin = view->ItemTopMargin;
    d.UseButtonOver = view->UseButtonOver;
    d.UseCollapsedImage = view->UseCollapsedImage;
    d.UseExpandedImage = view->UseExpandedImage;
  }
}

TZylTreeNode* TZylTreeViewTree::AddChild(TZylTreeNode* node, const std::string& name) {
  // Every child made here takes the parent's attributes, also a further
  // child (which the tree links as a sibling of the first).
  const TZylTreeViewNode* oud = ouderVoorKind_;
  // CreateNode has no argument for the node to copy from, so it travels in this member for the
  // length of the call. The old value is put back afterwards, else nodes made in other ways would
  // copy this parent instead of the view.
  ouderVoorKind_ = static_cast<TZylTreeViewNode*>(node);
  TZylTreeNode* n = TZylTree::AddChild(node, name);
  ouderVoorKind_ = oud;
  return n;
}

// Makes every node a TZylTreeViewNode; the static casts in alsView, dataVan and AddChild rely on
// that.
TZylTreeNode* TZylTreeViewTree::CreateNode(TZylTreeNode* previous, TZylTreeNode* next, TZylTreeNode* firstChild,
                                           TZylTreeNode* parent) {
  return new TZylTreeViewNode(this, previous, next, firstChild, parent, view_, ouderVoorKind_);
}

// The view's pointers are cleared before the nodes go, so a repaint set off by the clearing starts
// from the root and not from a deleted node.
void TZylTreeViewTree::Clear() {
  if (view_) {
    view_->topItem_ = nullptr;
    view_->selected_ = nullptr;
    view_->hotNode_ = nullptr;
  }
  TZylTree::Clear();
}

// Refuses null and a node that still has children, so a branch has to be deleted from its leaves
// upwards.
bool TZylTreeViewTree::DeleteNode(TZylTreeNode* node) {
  if (!node || node->FirstChild) return false;
  if (view_) view_->NodeWeg(node);
  return TZylTree::DeleteNode(node);
}

void TZylTreeViewTree::Changed() {
  if (view_) view_->Herteken();
}

void TZylTreeView::NodeWeg(TZylTreeNode* node) {
  // No pointer of the view may outlive its node.
  if (selected_ == node) selected_ = nullptr;
  // The tip shows the caption of the hot node, so it is hidden together with it.
  if (hotNode_ == node) {
    hotNode_ = nullptr;
    VerbergTip();
  }
  // Without a top item GetTopItem falls back on the root, so the display returns to the start of
  // the tree.
  if (topItem_ == node) topItem_ = nullptr;
}

// ---------------------------------------------------------------------------
// The view
// ---------------------------------------------------------------------------
namespace {
QString Tekst(const TZylTreeNode* n) { return platform::qt::toQString(n->Name); }
TZylTreeViewNode* alsView(TZylTreeNode* n) { return static_cast<TZylTreeViewNode*>(n); }
const TZylTreeViewNodeData& dataVan(const TZylTreeNode* n) {
  return *static_cast<const TZylTreeViewNode*>(n)->Data;
}
// The next node in pre-order; the children only when `metKinderen`.
TZylTreeNode* volgendeInVoorOrde(const TZylTreeNode* n, bool metKinderen) {
  if (metKinderen && n->FirstChild) return n->FirstChild;
  // Climbs until a node or one of its ancestors has a next sibling; after the last child of a
  // branch the walk thus goes on beside the branch, and it ends with null after the last node.
  for (const TZylTreeNode* p = n; p; p = p->Parent)
    if (p->Next) return p->Next;
  return nullptr;
}
}  // namespace

TZylTreeView::TZylTreeView(QWidget* parent) : QFrame(parent), items_(std::make_unique<TZylTreeViewTree>(this)) {
  setFocusPolicy(Qt::NoFocus);
  // Qt then sends move events without a pressed button too, which the highlight and the tip depend
  // on.
  setMouseTracking(true);
  // Qt does not erase the background before paintEvent, which is why that also fills the strip
  // below the last item.
  setAttribute(Qt::WA_OpaquePaintEvent);
  mouseOverFont_ = font_;
  selectedFont_ = font_;
  // An item height of -1 is the text height of the font.
  if (ItemHeight < 0) ItemHeight = QFontMetrics(font_.Font).height();
  for (int i = 0; i < 4; ++i) {
    // Ids 1 to 4 sit at indexes 0 to 3. Ids 3 and 4 fire once, as the delay before a repeat; 1 and
    // 2 keep firing until StopTimers.
    const int id = i + 1;
    timers_[i].setSingleShot(id >= 3);
    connect(&timers_[i], &QTimer::timeout, this, [this, id] { TimerTik(id); });
  }
}

TZylTreeView::~TZylTreeView() {
  StopTimers();
  // The tip is a child of the window and not of the view, so the view has to delete it. The
  // QPointer is already null when the window went first.
  if (tip_) delete tip_.data();
  // The nodes go before the view's members they might reach.
  items_.reset();
}

void TZylTreeView::SetBorderStyleSingle(bool enkel) {
  // The width of the border is also the offset between widget and client coordinates; the mouse
  // handlers subtract it and ClientWidth and ClientHeight leave it out on both sides.
  rand_ = enkel ? 1 : 0;
  update();
}

// Needs the node's own Visible flag and, for each ancestor, both Visible and Expanded. A node
// scrolled out of sight still counts as visible.
bool TZylTreeView::IsNodeVisible(const TZylTreeNode* node) const {
  if (!node || !dataVan(node).Visible) return false;
  for (const TZylTreeNode* p = node->Parent; p; p = p->Parent)
    if (!dataVan(p).Visible || !dataVan(p).Expanded) return false;
  return true;
}

TZylTreeViewNode* TZylTreeView::GetTopItem() const { return topItem_ ? topItem_ : alsView(items_->Root); }

TZylTreeViewNode* TZylTreeView::NextVisible(const TZylTreeNode* node) const {
  if (!node) return nullptr;
  const TZylTreeNode* n = node;
  // Skips the children of a closed or hidden node as a whole. The ancestors are still checked, as
  // the starting node may itself lie in a closed branch.
  while ((n = volgendeInVoorOrde(n, dataVan(n).Visible && dataVan(n).Expanded)))
    if (IsNodeVisible(n)) return alsView(const_cast<TZylTreeNode*>(n));
  return nullptr;
}

TZylTreeViewNode* TZylTreeView::PrevVisible(const TZylTreeNode* node) const {
  if (!node) return nullptr;
  const TZylTreeNode* n = node;
  // Walks the pre-order backwards until a visible node turns up. With A open over A1 and A2, and B
  // following A, B gives A2, A2 gives A1 and A1 gives A.
  while (true) {
    if (n->Prev) {
      // The deepest last node of the previous sibling's open branch.
      n = n->Prev;
      while (n->FirstChild && dataVan(n).Visible && dataVan(n).Expanded) {
        const TZylTreeNode* c = n->FirstChild;
        while (c->Next) c = c->Next;
        n = c;
      }
    } else {
      n = n->Parent;
    }
    if (!n) return nullptr;
    if (IsNodeVisible(n)) return alsView(const_cast<TZylTreeNode*>(n));
  }
}

std::vector<TZylTreeView::TItem> TZylTreeView::LegUit() const {
  std::vector<TItem> items;
  TZylTreeViewNode* n = GetTopItem();
  // A top item hidden by a collapse is replaced for this layout only; topItem_ itself stays as it
  // was.
  if (n && !IsNodeVisible(n)) n = NextVisible(n);
  int y = ItemBoven();
  const int onder = ItemOnder();
  // The first item that passes the bottom is still laid out (partly hidden).
  for (; n; n = NextVisible(n)) {
    const int h = n->Data->Hoogte();
    items.push_back({n, QRect(0, y, ClientWidth(), h)});
    y += h;
    // The test is strict, so an item ending exactly at the bottom lets one more in: with a bottom
    // of 40 and items of 20 a third is added at 40. That extra item is how BepaalKnopStaten sees
    // that there is more to scroll to.
    if (y > onder) break;
  }
  return items;
}

// Searches the current layout only, so false also means scrolled out of view. The last item can be
// found while partly or wholly below the bottom.
bool TZylTreeView::GetItemRect(const TZylTreeNode* node, QRect& rect) const {
  for (const TItem& i : LegUit())
    if (i.node == node) {
      rect = i.rect;
      return true;
    }
  rect = QRect();
  return false;
}

TZylTreeViewNode* TZylTreeView::ItemAtPos(int x, int y) const {
  for (const TItem& i : LegUit()) {
    const TZylTreeViewNodeData& d = *i.node->Data;
    // The margins and the indent are no part of the hit area: an item at 0 with height 24 and
    // margins of 2 answers to y from 2 to 22. Both ends count, so without margins the row shared
    // by two items goes to the upper one.
    const int boven = i.rect.top() + d.ItemTopMargin;
    const int onder = i.rect.top() + i.rect.height() - d.ItemBottomMargin;
    if (x >= i.rect.left() + d.Indent && x <= i.rect.left() + i.rect.width() && y >= boven && y <= onder)
      return i.node;
  }
  return nullptr;
}

void TZylTreeView::ExpandNode(TZylTreeNode* node, bool showChildren) {
  if (!node) return;
  const bool inklappen = Style == tsCollapse;
  if (inklappen) {
    // The collapse style first closes every node and hides those without KeepVisible; the steps
    // below then bring back only what belongs to the given node.
    for (TZylTreeNode* n = items_->Root; n; n = volgendeInVoorOrde(n, true)) {
      TZylTreeViewNodeData& d = *alsView(n)->Data;
      d.Expanded = false;
      if (!d.KeepVisible) d.Visible = false;
    }
  }
  // The ancestors are opened in both styles, as one closed ancestor is enough to hide the node.
  for (TZylTreeNode* p = node->Parent; p; p = p->Parent) {
    TZylTreeViewNodeData& d = *alsView(p)->Data;
    d.Expanded = true;
    if (inklappen && !d.StayHidden) d.Visible = true;
  }
  if (!inklappen) return;
  TZylTreeViewNodeData& d = *alsView(node)->Data;
  if (!d.StayHidden) d.Visible = true;
  TZylTreeNode* eerste;
  // Shows either the children of the node or, when it has none or they are not wanted, the node's
  // own level. In the second case the node stays closed.
  if (node->FirstChild && showChildren) {
    d.Expanded = true;
    eerste = node->FirstChild;
  } else {
    eerste = items_->FirstSibling(node);
  }
  for (TZylTreeNode* s = eerste; s; s = s->Next) {
    TZylTreeViewNodeData& sd = *alsView(s)->Data;
    if (!sd.StayHidden) sd.Visible = true;
  }
}

void TZylTreeView::SetExpanded(TZylTreeNode* node, bool expand) {
  if (!node) return;
  if (expand) {
    ExpandNode(node, true);
    // In the normal style ExpandNode opens only the ancestors, and in the collapse style it leaves
    // a node without children closed, so the flag is set here.
    alsView(node)->Data->Expanded = true;
  } else {
    if (Style == tsCollapse) ExpandNode(node, false);
    alsView(node)->Data->Expanded = false;
    if (ScrollToSelection) MakeVisible(node);
  }
  Herteken();
}

void TZylTreeView::ToggleExpanded(TZylTreeNode* node) {
  if (node) SetExpanded(node, !alsView(node)->Data->Expanded);
}

void TZylTreeView::SelecteerKnoop(TZylTreeNode* knoop) {
  TZylTreeViewNode* node = alsView(knoop);
  // The handler runs before anything changes, so a cancel keeps the old selection. The node is
  // used again afterwards, so a handler that deletes it must cancel.
  if (OnNodeSelect) {
    bool bCancel = false;
    OnNodeSelect(node, bCancel);
    if (bCancel) return;
  }
  if (!node) {
    // Nothing selected any more.
    if (!MultiSelect && selected_) selected_->Data->Selected = false;
    selected_ = nullptr;
    Herteken();
    return;
  }
  node->Data->Selected = true;
  // With MultiSelect the earlier nodes keep their Selected flag and selected_ points only to the
  // latest one.
  if (!MultiSelect && selected_ && selected_ != node) selected_->Data->Selected = false;
  selected_ = node;
  if (Style == tsCollapse) {
    // Expanded is read for the argument before ExpandNode clears it, so an open branch is opened
    // again.
    ExpandNode(node, node->Data->Expanded);
    QRect r;
    if (GetItemRect(items_->LastSibling(node), r) && r.top() + r.height() > ItemOnder())
      topItem_ = alsView(items_->TopLevelNode(node));
  }
  Herteken();
  QRect r;
  if (ScrollToSelection && !GetItemRect(node, r)) MakeVisible(node);
}

void TZylTreeView::ScrollUp() {
  TZylTreeViewNode* p = PrevVisible(GetTopItem());
  if (p) topItem_ = p;
  Herteken();
}

void TZylTreeView::ScrollDown() {
  // The tree or the size may have changed since atEnd_ was set, so it is worked out anew before
  // the test.
  BepaalKnopStaten();
  if (atEnd_) return;
  if (TZylTreeViewNode* n = NextVisible(GetTopItem())) topItem_ = n;
  Herteken();
}

void TZylTreeView::MakeVisible(TZylTreeNode* node) {
  if (!node) return;
  int ruimte = ClientHeight() - (vScrollBar_ ? topVSB_ + bottomVSB_ : 0);
  // The node starts as top item, and the top then moves up as long as whole items fit above it. In
  // a height of 100 without buttons and with items of 30 the room goes 70, 40, 10, which leaves
  // two items above the node.
  topItem_ = alsView(node);
  ruimte -= topItem_->Data->Hoogte();
  while (ruimte > 0) {
    TZylTreeViewNode* p = PrevVisible(topItem_);
    if (!p || p->Data->Hoogte() > ruimte) break;
    ruimte -= p->Data->Hoogte();
    topItem_ = p;
  }
  Herteken();
}

void TZylTreeView::Herteken() {
  BepaalKnopStaten();
  update();
}

void TZylTreeView::BepaalKnopStaten() {
  // State 3 means there is nothing to scroll to. Only that state is set and lifted here; 1 and 2
  // come from the mouse and are kept.
  if (!PrevVisible(GetTopItem()))
    knopBoven_ = 3;
  else if (knopBoven_ == 3)
    knopBoven_ = 0;
  const std::vector<TItem> items = LegUit();
  const int laatste = items.empty() ? ItemBoven() : items.back().rect.top() + items.back().rect.height();
  atEnd_ = laatste <= ClientHeight() - (vScrollBar_ ? bottomVSB_ : 0);
  if (atEnd_)
    knopOnder_ = 3;
  else if (knopOnder_ == 3)
    knopOnder_ = 0;
}

// ---- Painting ----
void TZylTreeView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (rand_) {
    p.setPen(QColor(0, 0, 0));
    p.drawRect(0, 0, width() - 1, height() - 1);
    // From here on everything is painted in client coordinates, the same that LegUit uses.
    p.translate(rand_, rand_);
  }
  BepaalKnopStaten();
  const int boven = ItemBoven();
  const int onder = ItemOnder();
  // Keeps a partly shown last item out of the strip of the bottom button.
  if (vScrollBar_) p.setClipRect(QRect(0, boven, ClientWidth(), std::max(0, onder - boven)));
  int y = boven;
  for (const TItem& i : LegUit()) {
    PaintItem(p, i.node, i.rect);
    y = i.rect.top() + i.rect.height();
  }
  if (y < onder) p.fillRect(QRect(0, y, ClientWidth(), onder - y), Color);
  p.setClipping(false);
  if (vScrollBar_) TekenKnoppen(p);
}

void TZylTreeView::PaintItem(QPainter& p, TZylTreeViewNode* node, const QRect& r) {
  TZylTreeViewNodeData& d = *node->Data;
  // The view's colours then overwrite the node's own at each paint. Of the fonts only the colour
  // is taken over; the typeface stays that of the node.
  if (CanChangeColors) {
    d.Color = BackgroundColor;
    d.ExpandedItemColor = ExpandedItemColor;
    d.SelectedBackgroundColor = SelectedBackgroundColor;
    d.MouseOverItemColor = MouseOverItemColor;
    d.MouseOverItemFont.Kleur = mouseOverFont_.Kleur;
    d.Font.Kleur = font_.Kleur;
    d.SelectedFont.Kleur = selectedFont_.Kleur;
  }
  const int binnenBoven = r.top() + d.ItemTopMargin;
  const int binnenHoogte = d.ItemHeight;
  if (!FillFullItemWidth && d.Indent >= 1) p.fillRect(QRect(0, binnenBoven, d.Indent, binnenHoogte), Color);
  if (d.ItemTopMargin > 0) p.fillRect(QRect(0, r.top(), r.width(), d.ItemTopMargin), Color);
  if (d.ItemBottomMargin > 0)
    p.fillRect(QRect(0, binnenBoven + binnenHoogte, r.width(), d.ItemBottomMargin), Color);

  const bool heet = node == hotNode_ && MouseOver;
  QColor achter;
  TZylLetter letter;
  // The mouse goes before the selection, and the selection before the expanded colour.
  if (heet) {
    achter = d.MouseOverItemColor;
    letter = d.MouseOverItemFont;
  } else if (d.Selected) {
    achter = d.SelectedBackgroundColor;
    letter = d.SelectedFont;
  } else {
    achter = d.Expanded ? d.ExpandedItemColor : d.Color;
    letter = d.Font;
  }
  p.fillRect(QRect(d.Indent, binnenBoven, r.width() - d.Indent, binnenHoogte), achter);

  int x = d.Indent;
  if ((node->FirstChild || d.ShowImage) && d.ImageList) {
    int index = -1;
    if (!d.Expanded && d.UseCollapsedImage)
      index = (d.UseButtonOver && heet && overBeeld_) ? d.CollapsedOverImage : d.CollapsedImage;
    else if (d.Expanded && d.UseExpandedImage)
      index = (d.UseButtonOver && heet && overBeeld_) ? d.ExpandedOverImage : d.ExpandedImage;
    // An index outside the list draws nothing and takes no width, so the caption then moves to the
    // left.
    if (index >= 0 && index < static_cast<int>(d.ImageList->size())) {
      const QPixmap& beeld = (*d.ImageList)[index];
      p.drawPixmap(x, binnenBoven + (d.ItemHeight - beeld.height()) / 2, beeld);
      x += beeld.width();
    }
  }
  x += d.TextMargin;

  const QFontMetrics fm(font_.Font);
  // The height of the view's own font centres the text, while the baseline uses the ascent of the
  // letter drawn. With an item height of 20, a view font 16 high and an ascent of 12 the baseline
  // lies 2 + 12 = 14 below the inner top.
  const int ty = binnenBoven + (d.ItemHeight - fm.height()) / 2;
  p.setFont(letter.Font);
  const QString tekst = Tekst(node);
  const int basis = ty + QFontMetrics(letter.Font).ascent();
  // The black copy lies one pixel right and down and must be drawn first, so that the caption
  // covers it.
  if (d.Font3D) {
    p.setPen(QColor(0, 0, 0));
    p.drawText(x + 1, basis + 1, tekst);
  }
  // The item's colour where it stands out from the colour the item is
  // filled with, else one that does; switched off, its fainter form.
  const TColor vlak = wtAlgAll::VanQColor(achter);
  TColor kleur = wtAlgAll::LeesbareKleur(wtAlgAll::VanQColor(letter.Kleur), vlak);
  if (!isEnabled()) kleur = wtAlgAll::UitgeschakeldeKleur(kleur, vlak);
  p.setPen(wtAlgAll::NaarQColor(kleur));
  p.drawText(x, basis, tekst);
}

void TZylTreeView::TekenKnoppen(QPainter& p) {
  const QRect boven(0, 0, ClientWidth(), topVSB_);
  const QRect onder(0, ClientHeight() - bottomVSB_, ClientWidth(), bottomVSB_);
  const QRect rects[2] = {boven, onder};
  const int staten[2] = {knopBoven_, knopOnder_};
  for (int k = 0; k < 2; ++k) {
    const QRect& r = rects[k];
    p.fillRect(r, vsbKleur_[staten[k]]);
    // A pressed button gets dark lines at the top and left and a light one at the bottom, so it
    // looks sunken.
    if (staten[k] == 1) {
      p.setPen(QColor(255, 255, 255));
      p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
      p.setPen(QColor(0, 0, 0));
      p.drawLine(r.left(), r.top(), r.right(), r.top());
      p.drawLine(r.left(), r.top(), r.left(), r.bottom());
    }
    const QPixmap& beeld = vsbBeeld_[k][staten[k]];
    if (!beeld.isNull())
      p.drawPixmap(r.left() + (r.width() - beeld.width()) / 2, r.top() + (r.height() - beeld.height()) / 2, beeld);
  }
}

// ---- The tip window ----
void TZylTreeView::MaakTip() {
  QWidget* top = window();
  // The tip belongs to the window so that it can lie outside the view. It is kept as long as the
  // window is the same and made anew when the view has moved to another.
  if (tip_ && tip_->parentWidget() == top) return;
  if (tip_) delete tip_.data();
  // A view that is itself the window has no space beside it, so it gets no tip.
  if (top == this) return;
  tip_ = new QLabel(top);
  tip_->setAttribute(Qt::WA_TransparentForMouseEvents);
  tip_->resize(0, 0);
  tip_->hide();
}

void TZylTreeView::VerbergTip() {
  if (tip_) tip_->hide();
}

void TZylTreeView::ToonTip(TZylTreeViewNode* node) {
  VerbergTip();
  MaakTip();
  if (!tip_ || !node) return;
  QRect r;
  if (!GetItemRect(node, r)) return;
  const TZylTreeViewNodeData& d = *node->Data;
  const bool heet = node == hotNode_ && MouseOver;
  const TZylLetter& letter = heet ? d.MouseOverItemFont : d.Selected ? d.SelectedFont : d.Font;
  const QColor achter = heet ? d.MouseOverItemColor
                             : d.Selected ? d.SelectedBackgroundColor : d.Expanded ? d.ExpandedItemColor : d.Color;
  // Adds up indent, picture and text margin as PaintItem does; a difference would make the tip
  // continue the caption at the wrong place.
  int x = d.Indent;
  if ((node->FirstChild || d.ShowImage) && d.ImageList) {
    const int index = d.Expanded ? (d.UseExpandedImage ? d.ExpandedImage : -1)
                                 : (d.UseCollapsedImage ? d.CollapsedImage : -1);
    if (index >= 0 && index < static_cast<int>(d.ImageList->size())) x += (*d.ImageList)[index].width();
  }
  x += d.TextMargin;
  const QString tekst = Tekst(node);
  const int tekstBreedte = QFontMetrics(letter.Font).horizontalAdvance(tekst);
  const int beschikbaar = ClientWidth() - x;
  if (tekstBreedte + d.TextMargin <= beschikbaar) return;
  // Only the cut-off end, continuing the caption beside the control.
  const int breedte = tekstBreedte - beschikbaar + d.TextMargin;
  // A caption of 150 wide with 90 available and a text margin of 2 gives a tip of 150 - 90 + 2 =
  // 62, in which the text is drawn from -90. The lower limit of 1 avoids a null pixmap, which
  // cannot be painted on.
  QPixmap beeld(std::max(1, breedte), std::max(1, d.ItemHeight));
  beeld.fill(achter);
  {
    QPainter p(&beeld);
    p.setFont(letter.Font);
    const int basis = (d.ItemHeight - QFontMetrics(font_.Font).height()) / 2 + QFontMetrics(letter.Font).ascent();
    if (d.Font3D) {
      p.setPen(QColor(0, 0, 0));
      p.drawText(-beschikbaar + 1, basis + 1, tekst);
    }
    p.setPen(letter.Kleur);
    p.drawText(-beschikbaar, basis, tekst);
  }
  // The label is placed in window coordinates, starting at the right edge of the view; rand_ turns
  // the client row into a widget row.
  const QPoint plek = mapTo(window(), QPoint(width(), rand_ + r.top() + d.ItemTopMargin));
  tip_->setGeometry(plek.x(), plek.y(), beeld.width(), beeld.height());
  tip_->setPixmap(beeld);
  tip_->show();
  tip_->raise();
}

// ---- Mouse and timers ----
int TZylTreeView::KnopOp(const QPoint& pos) const {
  if (!vScrollBar_) return -1;
  if (pos.y() >= 0 && pos.y() < topVSB_) return 0;
  if (pos.y() >= ClientHeight() - bottomVSB_ && pos.y() < ClientHeight()) return 1;
  return -1;
}

void TZylTreeView::ZetKnop(int knop, int staat) {
  (knop == 0 ? knopBoven_ : knopOnder_) = staat;
  update();
}

// Looks at x only, as the callers have already found the row with ItemAtPos.
bool TZylTreeView::OpBeeld(const TZylTreeViewNode* node, int x) const {
  const TZylTreeViewNodeData& d = *node->Data;
  if (!d.ImageList || d.ImageList->empty()) return false;
  const int index = d.Expanded ? d.ExpandedImage : d.CollapsedImage;
  if (index < 0 || index >= static_cast<int>(d.ImageList->size())) return false;
  return x >= d.Indent && x <= d.Indent + (*d.ImageList)[index].width();
}

void TZylTreeView::StopTimers() {
  for (QTimer& t : timers_) t.stop();
}

bool TZylTreeView::TimerLoopt(int id) const { return id >= 1 && id <= 4 && timers_[id - 1].isActive(); }

void TZylTreeView::TimerTik(int id) {
  switch (id) {
    case 1: ScrollDown(); break;
    case 2: ScrollUp(); break;
    case 3:
    case 4:
      // The delay is over: the repeat of the same button begins.
      timers_[id - 1].stop();
      // Id 3 starts timer 1 at index 0, and id 4 starts timer 2 at index 1.
      timers_[id - 3].start(80);
      break;
    default: break;
  }
}

void TZylTreeView::Druk(const QPoint& pos) {
  if (!QRect(0, 0, ClientWidth(), ClientHeight()).contains(pos)) return;
  // The release acts only when this is set, so a press that began outside the view does nothing
  // here.
  drukBinnen_ = true;
  const int knop = KnopOp(pos);
  if (knop < 0 || KnopStaat(knop) == 3) return;
  ZetKnop(knop, 1);
  // The top button starts index 3, which is id 4 and leads to scrolling up; the bottom one starts
  // id 3 and leads to scrolling down.
  timers_[knop == 0 ? 3 : 2].start(300);
}

void TZylTreeView::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) Druk(e->position().toPoint() - QPoint(rand_, rand_));
}

// Qt reports the second press of a quick pair as a double click; it counts as a press, so fast
// clicks on a button each scroll.
void TZylTreeView::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) Druk(e->position().toPoint() - QPoint(rand_, rand_));
}

void TZylTreeView::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  // Stops the repeat before any of the returns below, so it also ends when the button is released
  // outside the view.
  StopTimers();
  const QPoint pos = e->position().toPoint() - QPoint(rand_, rand_);
  const bool begonnen = drukBinnen_;
  drukBinnen_ = false;
  if (!begonnen || !QRect(0, 0, ClientWidth(), ClientHeight()).contains(pos)) return;
  const int knop = KnopOp(pos);
  if (knop >= 0) {
    if (KnopStaat(knop) == 3) return;
    ZetKnop(knop, 2);
    if (knop == 0)
      ScrollUp();
    else
      ScrollDown();
    return;
  }
  TZylTreeViewNode* node = ItemAtPos(pos.x(), pos.y());
  if (!node) return;
  if (OnNodeClick) {
    bool bCancel = false;
    // The node is used after the handler returns, so a handler that deletes it must set bCancel.
    OnNodeClick(node, bCancel);
    if (bCancel) return;
  }
  // Toggling goes before selecting, as SelecteerKnoop rebuilds the branch from the Expanded flag
  // set here.
  if (node->FirstChild && pos.x() > node->Data->Indent) ToggleExpanded(node);
  if (node != selected_) SelecteerKnoop(node);
  Herteken();
}

void TZylTreeView::mouseMoveEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint() - QPoint(rand_, rand_);
  if (!QRect(0, 0, ClientWidth(), ClientHeight()).contains(pos)) return;
  const int knop = KnopOp(pos);
  if (knop >= 0) {
    VerbergTip();
    if (KnopStaat(knop) != 3) ZetKnop(knop, (e->buttons() & Qt::LeftButton) ? 1 : 2);
    if (hotNode_) {
      hotNode_ = nullptr;
      update();
    }
    return;
  }
  for (int k = 0; k < 2; ++k)
    if (KnopStaat(k) == 1 || KnopStaat(k) == 2) ZetKnop(k, 0);
  TZylTreeViewNode* node = ItemAtPos(pos.x(), pos.y());
  // Over a margin, an indent or the empty part the last hot node stays highlighted.
  if (!node) return;
  if (node != hotNode_) {
    // Set before ToonTip, which picks the font and colours of the tip by comparing with hotNode_.
    hotNode_ = node;
    overBeeld_ = OpBeeld(node, pos.x());
    VerbergTip();
    if (ToolTips) ToonTip(node);
    update();
  } else {
    const bool op = OpBeeld(node, pos.x());
    if (op != overBeeld_) {
      overBeeld_ = op;
      update();
    }
  }
}

void TZylTreeView::leaveEvent(QEvent* e) {
  QFrame::leaveEvent(e);
  hotNode_ = nullptr;
  VerbergTip();
  for (int k = 0; k < 2; ++k)
    if (KnopStaat(k) != 3) (k == 0 ? knopBoven_ : knopOnder_) = 0;
  update();
}

void TZylTreeView::changeEvent(QEvent* e) {
  QFrame::changeEvent(e);
  if (e->type() == QEvent::EnabledChange) update();
  if (e->type() == QEvent::ParentChange) MaakTip();
}

void TZylTreeView::resizeEvent(QResizeEvent* e) {
  QFrame::resizeEvent(e);
  // Another height can bring the last item into view or push it out.
  BepaalKnopStaten();
}

void TZylTreeView::showEvent(QShowEvent* e) {
  QFrame::showEvent(e);
  // ParentChange reaches only the widget that is moved itself, so a move of an ancestor to another
  // window is caught here.
  MaakTip();
  BepaalKnopStaten();
}
