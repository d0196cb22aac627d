/*
 * Holds the user's bookmarks in one tree widget, which is the working copy between reading and
 * writing the two files. Loading fills that tree once, and the rename field, in-place edits,
 * drags, deletes and additions change its nodes directly; hiding the dialog writes the result
 * back. A second tree mirrors only the folders, and its entries carry the address of the node they
 * stand for, so choosing a location selects the real folder. The menu is built from the same tree
 * and finds a bookmark again by its depth-first number. While the counter intern_ is above zero,
 * item changes made by the code itself are not taken for edits by the user.
 */
#include "ui/screens/tools/bladwijzers/bookmarkdlg.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSizePolicy>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/gui/screen.h"
#include "foundation/paths.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"
#include "ui/controls/zylbutton.h"
#include "ui/controls/zylnb.h"
#include "ui/screens/main/erfmain.h"

namespace {

constexpr int kSoortRol = Qt::UserRole;
// The path is kept as raw bytes in a QByteArray, so it goes back to the file without a conversion
// to and from QString.
constexpr int kPadRol = Qt::UserRole + 1;
// The value is a node's address stored as an integer, which does not keep the node alive.
// MapVanLocatie looks the address up in the bookmark tree before it is used as a node.
constexpr int kDoelRol = Qt::UserRole + 2;  // location entry -> folder of the bookmark tree
// The two line edits enforce this limit themselves. The in-place editor of the trees does not, so
// the edit handlers cut the text again.
constexpr int kMaxTekst = 64;
// Used by bGoto1Click for a bookmark without a path; the menu does nothing for such a node.
const char* const kStandaardPagina = "\\Personalia\\Overledene";

QString Q(const std::string& t) { return platform::qt::toQString(t); }
std::string S(const QString& t) { return platform::qt::fromQString(t); }

// Only A to Z are folded. Accented capitals keep their byte, so two names that differ only in the
// case of an accented letter count as different in sorting and in UniekeNaam.
char klein(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
std::string kleineLetters(std::string s) {
  for (char& c : s) c = klein(c);
  return s;
}

// Counts the parents: a top node gives 0, its child 1, and null also gives 0.
int diepte(const QTreeWidgetItem* k) {
  int d = 0;
  for (const QTreeWidgetItem* p = k ? k->parent() : nullptr; p; p = p->parent()) ++d;
  return d;
}

// Every node, depth first.
template <class F>
void elkeKnoop(const QTreeWidget* boom, F&& f) {
  // An own stack in place of recursion. Children are pushed last to first so that they come off
  // first to last, which gives the line order of the files and the numbering of the menu.
  std::vector<QTreeWidgetItem*> stapel;
  for (int i = boom->topLevelItemCount() - 1; i >= 0; --i) stapel.push_back(boom->topLevelItem(i));
  while (!stapel.empty()) {
    QTreeWidgetItem* k = stapel.back();
    stapel.pop_back();
    // False from f ends the whole walk, not just this branch. The children of k are read after f
    // returns, so f must not delete k; callers that remove nodes collect them first and delete
    // afterwards.
    if (!f(k)) return;
    for (int i = k->childCount() - 1; i >= 0; --i) stapel.push_back(k->child(i));
  }
}

// A node is not its own descendant. The ancestor is only compared by address, while k is followed
// through its parents and so must still exist.
bool isNazaat(const QTreeWidgetItem* k, const QTreeWidgetItem* voorouder) {
  for (const QTreeWidgetItem* p = k ? k->parent() : nullptr; p; p = p->parent())
    if (p == voorouder) return true;
  return false;
}

QIcon icoon(TfBookmarkDlg::Soort soort, bool open) {
  QStyle* s = QApplication::style();
  if (soort == TfBookmarkDlg::Map) return s->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon);
  return s->standardIcon(QStyle::SP_FileIcon);
}

void zetIcoon(QTreeWidgetItem* k) {
  const auto soort = TfBookmarkDlg::SoortVan(k);
  QIcon i;
  const QIcon dicht = icoon(soort, false);
  // The open picture belongs to the Selected mode, so a folder looks open while it is selected,
  // not while it is expanded. For a bookmark both pictures are the same.
  i.addPixmap(dicht.pixmap(16), QIcon::Normal, QIcon::Off);
  i.addPixmap(icoon(soort, true).pixmap(16), QIcon::Selected, QIcon::Off);
  k->setIcon(0, i);
}

// Keeps the expanded nodes and the current node across a re-ordering.
struct Toestand {
  QTreeWidget* boom;
  // Plain pointers: they hold across a re-ordering because sorteer takes the nodes out and puts
  // the same ones back, without deleting any between the snapshot and herstel.
  QSet<QTreeWidgetItem*> open;
  QTreeWidgetItem* huidig;
  explicit Toestand(QTreeWidget* b) : boom(b), huidig(b->currentItem()) {
    elkeKnoop(b, [this](QTreeWidgetItem* k) {
      if (k->isExpanded()) open.insert(k);
      return true;
    });
  }
  void herstel() const {
    // The expanded state belongs to the view and is lost when a node is taken out, so this can
    // only run once the nodes are back in the tree.
    for (QTreeWidgetItem* k : open) k->setExpanded(true);
    if (huidig && huidig->treeWidget() == boom) boom->setCurrentItem(huidig);
  }
};

}  // namespace

// ---------------------------------------------------------------- the tree

TBladwijzerBoom::TBladwijzerBoom(TfBookmarkDlg* dialoog, QWidget* ouder) : QTreeWidget(ouder), dialoog_(dialoog) {
  setDragEnabled(true);
  setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setDefaultDropAction(Qt::CopyAction);
}

void TBladwijzerBoom::dragEnterEvent(QDragEnterEvent* e) {
  // Only a drag that began in this same tree is accepted; the location tree and other programs are
  // refused.
  if (e->source() == this) e->acceptProposedAction();
  else e->ignore();
}

void TBladwijzerBoom::dragMoveEvent(QDragMoveEvent* e) {
  if (e->source() == this) {
    e->setDropAction(Qt::CopyAction);
    e->accept();
  } else {
    e->ignore();
  }
}

void TBladwijzerBoom::dropEvent(QDropEvent* e) {
  if (e->source() != this) {
    e->ignore();
    return;
  }
  // The dialog moves the node itself; the view must not remove the dragged
  // row afterwards, so the drop reports a copy.
  e->setDropAction(Qt::CopyAction);
  e->accept();
  // The position is in viewport coordinates, which is what itemAt and visualItemRect in
  // TreeView1DragDrop work with.
  ZylForms::Afgeschermd("Bladwijzer verplaatsen", [&] { dialoog_->TreeView1DragDrop(e->position().toPoint()); });
}

// ---------------------------------------------------------------- the dialog

TfBookmarkDlg::TfBookmarkDlg(QWidget* eigenaar) : TZylDlgForm(eigenaar), bestanden_(TBladwijzerBestanden::Standaard()) {
  setObjectName("TfBookmarkDlg");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setModal(false);
  setMinimumHeight(300);

  auto* hoofdLayout = new QVBoxLayout(this);
  nb_ = new TZylNb(this);
  nb_->setObjectName("Notebook1");
  hoofdLayout->addWidget(nb_, 1);

  // Page "Admin": the bookmark tree above the rename field.
  TPage* admin = nb_->AddPage("Admin");
  admin->setObjectName("Admin");
  auto* adminLayout = new QVBoxLayout(admin);
  treeView1_ = new TBladwijzerBoom(this, admin);
  treeView1_->setObjectName("TreeView1");
  auto* paneel = new QWidget(admin);
  paneel->setObjectName("Panel1");
  auto* paneelLayout = new QHBoxLayout(paneel);
  paneelLayout->setContentsMargins(8, 4, 8, 4);
  edit1_ = new QLineEdit(paneel);
  edit1_->setObjectName("Edit1");
  edit1_->setMaxLength(kMaxTekst);
  paneelLayout->addWidget(edit1_);
  adminLayout->addWidget(treeView1_, 1);
  adminLayout->addWidget(paneel);

  // Page "Adding": the text and the location.
  TPage* adding = nb_->AddPage("Adding");
  adding->setObjectName("Adding");
  auto* addingLayout = new QVBoxLayout(adding);
  gbTekst_ = new QGroupBox(QStringLiteral("Te tonen tekst op de bladwijzer :"), adding);
  gbTekst_->setObjectName("GroupBox1");
  auto* tekstLayout = new QHBoxLayout(gbTekst_);
  bookmarkEdit_ = new QLineEdit(gbTekst_);
  bookmarkEdit_->setObjectName("BookmarkEdit");
  bookmarkEdit_->setMaxLength(kMaxTekst);
  addButton_ = new TZylButton(gbTekst_);
  addButton_->setObjectName("AddButton");
  addButton_->setText(QStringLiteral("Toevoegen"));
  tekstLayout->addWidget(bookmarkEdit_, 1);
  tekstLayout->addWidget(addButton_);
  gbLocatie_ = new QGroupBox(QStringLiteral("Selecteer bladwijzer locatie :"), adding);
  gbLocatie_->setObjectName("GroupBox2");
  auto* locatieLayout = new QVBoxLayout(gbLocatie_);
  treeView2_ = new QTreeWidget(gbLocatie_);
  treeView2_->setObjectName("TreeView2");
  locatieLayout->addWidget(treeView2_);
  addingLayout->addWidget(gbTekst_);
  addingLayout->addWidget(gbLocatie_, 1);

  // The cast gives both list elements one type, which a braced list in a range-for needs.
  for (QTreeWidget* b : {static_cast<QTreeWidget*>(treeView1_), treeView2_}) {
    b->setHeaderHidden(true);
    b->setColumnCount(1);
    // Qt's own sorting stays off: sorteer decides the order, with folders before bookmarks, and a
    // dropped node must be able to stay where it was put.
    b->setSortingEnabled(false);
    b->setIndentation(19);
    b->setRootIsDecorated(true);
    b->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    b->setSelectionMode(QAbstractItemView::SingleSelection);
  }

  // The buttons at the bottom right.
  auto* knoppen = new QWidget(this);
  knoppen->setObjectName("pnlKnoppen");
  auto* knoppenLayout = new QHBoxLayout(knoppen);
  knoppenLayout->addStretch(1);
  const auto knop = [&](TZylButton*& b, const char* naam, const char* tekst) {
    b = new TZylButton(knoppen);
    b->setObjectName(naam);
    b->setText(QString::fromUtf8(tekst));
    // Never narrower than its caption: the dialog grows instead.
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    knoppenLayout->addWidget(b);
  };
  knop(bGoto1_, "bGoto1", "Ga naar");
  knop(bDelete_, "bDelete", "Verwijder");
  knop(bNewFolder_, "bNewFolder", "Nieuwe map");
  knop(bSluiten_, "bSluiten", "Sluiten");
  bGoto1_->setEnabled(false);
  bDelete_->setEnabled(false);
  // Hidden while adding, the two buttons keep their room: the one dialog
  // has one width for both uses, whichever of them came first.
  for (TZylButton* b : {bGoto1_, bDelete_}) {
    QSizePolicy beleid = b->sizePolicy();
    beleid.setRetainSizeWhenHidden(true);
    b->setSizePolicy(beleid);
  }
  hoofdLayout->addWidget(knoppen);
  // The width comes from the layout: the buttons at their captions' width
  // in the font the dialog gets when it starts.

  const auto verbind = [this](auto* bron, auto signaal, const char* stap, void (TfBookmarkDlg::*doe)()) {
    // The inner lambda takes no arguments, so what the signals carry (the new text, the new and
    // the old item) is dropped and each handler reads the widgets itself. With this dialog as
    // context the connection ends when the dialog does.
    connect(bron, signaal, this, [this, stap, doe] { ZylForms::Afgeschermd(stap, [&] { (this->*doe)(); }); });
  };
  verbind(bGoto1_, &QAbstractButton::clicked, "Ga naar", &TfBookmarkDlg::bGoto1Click);
  verbind(bDelete_, &QAbstractButton::clicked, "Verwijderen", &TfBookmarkDlg::bDeleteClick);
  verbind(bNewFolder_, &QAbstractButton::clicked, "Nieuwe map", &TfBookmarkDlg::bNewFolderClick);
  verbind(bSluiten_, &QAbstractButton::clicked, "Sluiten", &TfBookmarkDlg::bSluitenClick);
  verbind(addButton_, &QAbstractButton::clicked, "Toevoegen", &TfBookmarkDlg::AddButtonClick);
  verbind(edit1_, &QLineEdit::textChanged, "Naam wijzigen", &TfBookmarkDlg::Edit1Change);
  verbind(treeView1_, &QTreeWidget::currentItemChanged, "Bladwijzer kiezen", &TfBookmarkDlg::TreeView1Change);
  verbind(treeView2_, &QTreeWidget::currentItemChanged, "Bladwijzer kiezen", &TfBookmarkDlg::TreeView2Change);
  connect(treeView1_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* k, int) {
    // itemChanged also comes for texts, icons, data and flags set by the code. Only with intern_
    // at 0 is it an edit typed in the tree; without the test zetTekst would call the edit handler
    // again from within itself.
    if (intern_ == 0) ZylForms::Afgeschermd("Naam wijzigen", [&] { TreeView1Edited(k); });
  });
  connect(treeView2_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* k, int) {
    if (intern_ == 0) ZylForms::Afgeschermd("Naam wijzigen", [&] { TreeView2Edited(k); });
  });
  navigator_ = [this](const std::string& pad) {
    // The main window is looked up at each call rather than kept, and when it is not a TfErfMain
    // the request is dropped.
    if (auto* hoofd = dynamic_cast<TfErfMain*>(GetHoofdForm())) hoofd->GaNaarPagina(pad);
  };
  // FormCreate
  nieuwPad_.clear();
  // The files are not read here but at the first LaadBladwijzers.
  geladen_ = false;
  bezigMetTekst_ = false;
  nb_->SetActivePage("Admin");
  ZetModus(false);
}

TfBookmarkDlg::Soort TfBookmarkDlg::SoortVan(const QTreeWidgetItem* k) {
  if (!k) return GeenData;
  const QVariant v = k->data(0, kSoortRol);
  // A node on which no kind was set gives GeenData, instead of passing for the kind with number 0.
  return v.isValid() ? static_cast<Soort>(v.toInt()) : GeenData;
}

std::string TfBookmarkDlg::TekstVan(const QTreeWidgetItem* k) { return k ? S(k->text(0)) : std::string(); }

std::string TfBookmarkDlg::PadVan(const QTreeWidgetItem* k) {
  if (!k) return {};
  const QByteArray b = k->data(0, kPadRol).toByteArray();
  return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

QTreeWidgetItem* TfBookmarkDlg::MapVanLocatie(QTreeWidgetItem* locatie) const {
  if (!locatie) return nullptr;
  auto* map = reinterpret_cast<QTreeWidgetItem*>(locatie->data(0, kDoelRol).value<quintptr>());
  // Only a node that is still in the bookmark tree counts.
  bool bestaat = false;
  // The stored address is only compared here, not followed, so an entry whose folder was deleted
  // gives null. An entry without an address gives null too, as no node matches it.
  elkeKnoop(treeView1_, [&](QTreeWidgetItem* k) {
    bestaat = k == map;
    return !bestaat;
  });
  return bestaat ? map : nullptr;
}

QTreeWidgetItem* TfBookmarkDlg::LocatieVanMap(QTreeWidgetItem* map) const {
  QTreeWidgetItem* gevonden = nullptr;
  // The reverse of MapVanLocatie: a search through the location tree, null when no entry stands
  // for the folder.
  elkeKnoop(treeView2_, [&](QTreeWidgetItem* k) {
    if (reinterpret_cast<QTreeWidgetItem*>(k->data(0, kDoelRol).value<quintptr>()) == map) gevonden = k;
    return !gevonden;
  });
  return gevonden;
}

QTreeWidgetItem* TfBookmarkDlg::nieuweKnoop(QTreeWidgetItem* ouder, const std::string& tekst, Soort soort,
                                            const std::string& pad, int index) {
  // The counter must be up because plaats sets the flags after the node is in the tree, which
  // raises itemChanged. It is a counter and not a flag since these methods call one another:
  // plaats raises it to 2 and back to 1 here.
  ++intern_;
  auto* k = new QTreeWidgetItem();
  k->setText(0, Q(tekst));
  k->setData(0, kSoortRol, static_cast<int>(soort));
  k->setData(0, kPadRol, QByteArray(pad.data(), static_cast<qsizetype>(pad.size())));
  zetIcoon(k);
  plaats(k, ouder, index);
  --intern_;
  return k;
}

// A negative index means at the end, and a null parent means top level. The tree owns the node
// from here on. The flags are worked out at every placing, because a drag can move a node between
// the top level and a deeper one.
void TfBookmarkDlg::plaats(QTreeWidgetItem* k, QTreeWidgetItem* ouder, int index) {
  ++intern_;
  if (ouder) {
    ouder->insertChild(index < 0 ? ouder->childCount() : index, k);
  } else {
    treeView1_->insertTopLevelItem(index < 0 ? treeView1_->topLevelItemCount() : index, k);
  }
  // Top nodes (the root) are never edited in place.
  const Qt::ItemFlags f = k->flags() | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
  k->setFlags(ouder ? (f | Qt::ItemIsEditable) : (f & ~Qt::ItemIsEditable));
  --intern_;
}

void TfBookmarkDlg::zetTekst(QTreeWidgetItem* k, const std::string& tekst) {
  ++intern_;
  k->setText(0, Q(tekst));
  --intern_;
}

QTreeWidgetItem* TfBookmarkDlg::HoofdMap() {
  // Whatever the first top node is, it serves as the root. One is made when the tree is empty, so
  // callers can rely on a node being returned.
  if (treeView1_->topLevelItemCount() == 0) nieuweKnoop(nullptr, "Bladwijzers", Map, "");
  return treeView1_->topLevelItem(0);
}

std::string TfBookmarkDlg::UniekeNaam(const std::string& basis, int& n, bool isMap) const {
  const Soort soort = isMap ? Map : Bladwijzer;
  std::vector<std::string> teksten;
  elkeKnoop(treeView1_, [&](QTreeWidgetItem* k) {
    // Only names of the same kind are gathered, so a folder and a bookmark may share a name. A
    // node being renamed is in the list with its present text.
    if (SoortVan(k) == soort) teksten.push_back(kleineLetters(TekstVan(k)));
    return true;
  });
  const std::string laag = kleineLetters(basis);
  for (;;) {
    const std::string kandidaat = laag + (n > 0 ? "(" + std::to_string(n) + ")" : std::string());
    // A name counts as taken when it occurs anywhere inside an existing one. With a folder "Nieuwe
    // map 2" present, "Nieuwe map" is found in it, n becomes 1, "nieuwe map(1)" is not found, and
    // the result is "Nieuwe map(1)".
    const bool bezet = std::any_of(teksten.begin(), teksten.end(),
                                   [&](const std::string& t) { return t.find(kandidaat) != std::string::npos; });
    if (!bezet) break;
    ++n;
    // The search ends at 99 and that number is used without a further test, so the loop stops
    // however many names there are.
    if (n >= 99) break;
  }
  return n == 0 ? basis : basis + "(" + std::to_string(n) + ")";
}

int TfBookmarkDlg::TreeView1Compare(const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
  const Soort sa = SoortVan(a), sb = SoortVan(b);
  if (sa == GeenData || sb == GeenData) return 0;
  // Folders come before bookmarks, whatever their names; within one kind the bytes of the
  // lower-cased names decide, so accented letters come after z.
  if (sa != sb) return sa == Map ? -1 : 1;
  const std::string ta = kleineLetters(TekstVan(a)), tb = kleineLetters(TekstVan(b));
  return ta < tb ? -1 : (ta == tb ? 0 : 1);
}

void TfBookmarkDlg::sorteer(QTreeWidget* boom, QTreeWidgetItem* ouder, bool alleNiveaus) {
  ++intern_;
  // The snapshot must be made before the first node is taken out, as that loses the expanded
  // states and moves the current node.
  const Toestand toestand(boom);
  // Taking out the current node would signal a new current one, and TreeView1Change would refill
  // the rename field while the user types in it. The former state is kept and put back, so a
  // caller's own blocking survives.
  const bool oudeBlokkade = boom->blockSignals(true);
  const auto sorteerLijst = [](QList<QTreeWidgetItem*>& lijst) {
    std::stable_sort(lijst.begin(), lijst.end(),
                     [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) { return TreeView1Compare(a, b) < 0; });
  };
  std::vector<QTreeWidgetItem*> ouders;
  // Null stands for the top level, which QTreeWidget handles through calls of its own.
  if (ouder) ouders.push_back(ouder);
  else ouders.push_back(nullptr);
  while (!ouders.empty()) {
    QTreeWidgetItem* o = ouders.back();
    ouders.pop_back();
    QList<QTreeWidgetItem*> kinderen;
    if (o) {
      // Taken children are detached, not deleted; until they are added again the list is the only
      // thing that holds them.
      kinderen = o->takeChildren();
      sorteerLijst(kinderen);
      o->addChildren(kinderen);
    } else {
      while (boom->topLevelItemCount() > 0) kinderen.push_back(boom->takeTopLevelItem(0));
      sorteerLijst(kinderen);
      boom->addTopLevelItems(kinderen);
    }
    if (alleNiveaus)
      for (QTreeWidgetItem* k : kinderen)
        if (k->childCount() > 0) ouders.push_back(k);
  }
  // Before the signals are released, so that restoring the current node is not seen as a choice by
  // the user.
  toestand.herstel();
  boom->blockSignals(oudeBlokkade);
  --intern_;
}

// ---- Adding ----

QTreeWidgetItem* TfBookmarkDlg::nieuweKnoopBijSelectie(const std::string& tekst, Soort soort, const std::string& pad) {
  QTreeWidgetItem* sel = treeView1_->currentItem();
  QTreeWidgetItem* k;
  // A selected folder takes the new node as its last child, a selected bookmark gets it as a
  // sibling at the end of the same parent, and without a selection it becomes a top node. No
  // sorting happens here.
  if (sel && SoortVan(sel) == Map) {
    k = nieuweKnoop(sel, tekst, soort, pad);
    sel->setExpanded(true);
  } else if (sel) {
    k = nieuweKnoop(sel->parent(), tekst, soort, pad);
  } else {
    k = nieuweKnoop(nullptr, tekst, soort, pad);
  }
  treeView1_->setCurrentItem(k);
  return k;
}

bool TfBookmarkDlg::VoegBladwijzerToe(bool opTopNiveau) {
  int n = 0;
  const std::string naam = UniekeNaam(S(bookmarkEdit_->text()), n, false);
  // Without a current node nieuweKnoopBijSelectie puts the bookmark at the top level, beside the
  // root.
  if (opTopNiveau) treeView1_->setCurrentItem(nullptr);
  nieuweKnoopBijSelectie(naam, Bladwijzer, nieuwPad_);
  return true;
}

void TfBookmarkDlg::StartToevoegen(const std::string& tekst, const std::string& pad) {
  bookmarkEdit_->setText(Q(tekst));
  nieuwPad_ = pad;
  nb_->SetActivePage("Adding");
  // Copies what the bookmark tree holds at this moment, so the bookmarks must have been loaded
  // before. The copy also drops the old location choice, which is why the first entry is selected
  // after it.
  KopieerMappen();
  if (treeView2_->topLevelItemCount() > 0) treeView2_->setCurrentItem(treeView2_->topLevelItem(0));
}

void TfBookmarkDlg::KopieerMappen() {
  ++intern_;
  treeView2_->blockSignals(true);
  // The location tree is rebuilt from nothing, so its selection is lost and callers choose an
  // entry again afterwards.
  treeView2_->clear();
  const std::function<void(QTreeWidgetItem*, QTreeWidgetItem*)> kopieer = [&](QTreeWidgetItem* bron,
                                                                               QTreeWidgetItem* doelOuder) {
    auto* k = new QTreeWidgetItem();
    k->setText(0, bron->text(0));
    k->setData(0, kSoortRol, bron->data(0, kSoortRol));
    k->setData(0, kDoelRol, QVariant::fromValue(reinterpret_cast<quintptr>(bron)));
    k->setIcon(0, bron->icon(0));
    if (doelOuder) {
      doelOuder->addChild(k);
      // Same rule as in plaats: entries below the top can be renamed in place, top entries cannot.
      k->setFlags(k->flags() | Qt::ItemIsEditable);
    } else {
      treeView2_->addTopLevelItem(k);
    }
    for (int i = 0; i < bron->childCount(); ++i) kopieer(bron->child(i), k);
  };
  for (int i = 0; i < treeView1_->topLevelItemCount(); ++i) kopieer(treeView1_->topLevelItem(i), nullptr);
  // Only the folders stay, from the last entry to the first.
  std::vector<QTreeWidgetItem*> alle;
  // Collected first and deleted after the walk, since elkeKnoop still reads a node's children
  // after the callback.
  elkeKnoop(treeView2_, [&](QTreeWidgetItem* k) {
    alle.push_back(k);
    return true;
  });
  // Deleting an item also deletes its children, so going from parent to child would meet pointers
  // already gone. A folder that lies under a bookmark disappears along with that bookmark's entry.
  for (auto it = alle.rbegin(); it != alle.rend(); ++it)
    if (SoortVan(*it) != Map) delete *it;  // children come before their parent here
  treeView2_->blockSignals(false);
  // Sorting the bookmark tree moves its nodes without replacing them, so the addresses just stored
  // in the copy stay valid.
  sorteerBoom(treeView1_);
  sorteerBoom(treeView2_);
  treeView1_->expandAll();
  treeView2_->expandAll();
  --intern_;
}

void TfBookmarkDlg::ZetModus(bool toevoegen) {
  nb_->SetActivePage(toevoegen ? "Adding" : "Admin");
  setWindowTitle(toevoegen ? QStringLiteral("Toevoegen bladwijzer") : QStringLiteral("Organiseren bladwijzer"));
  bGoto1_->setVisible(!toevoegen);
  bDelete_->setVisible(!toevoegen);
}

// ---- The menu ----

void TfBookmarkDlg::VulMenu(QMenu* menu, int vanafPositie) {
  LaadBladwijzers();
  const QList<QAction*> acties = menu->actions();
  for (int i = static_cast<int>(acties.size()) - 1; i >= vanafPositie && i >= 0; --i) {
    menu->removeAction(acties[i]);
    // An action with another owner is only taken out of the menu; its owner still holds it.
    if (acties[i]->parent() == menu) delete acties[i];
  }
  if (!leesFout_.empty()) menu->addAction(QStringLiteral("Bladwijzers konden niet worden gelezen"))->setEnabled(false);
  QTreeWidgetItem* hoofd = HoofdMap();
  // Numbers follow elkeKnoop's order. With a folder A holding x, and after it a bookmark y, A gets
  // 1, x 2 and y 3, and BladwijzerMenuClick(3) counts root, A, x, y to the same node.
  int positie = 1;  // the root is position 0
  for (int i = 0; i < hoofd->childCount(); ++i) BouwMenuItem(hoofd->child(i), menu, positie);
}

void TfBookmarkDlg::BouwMenuItem(QTreeWidgetItem* knoop, QMenu* ouder, int& positie) {
  // Every node takes its number before its children do, folders included; the "Leeg" line is no
  // node and takes none, or all later numbers would be one off.
  const int eigen = positie++;
  const QString tekst = knoop->text(0);
  if (knoop->childCount() > 0 || SoortVan(knoop) == Map) {
    QMenu* sub = ouder->addMenu(tekst);
    sub->menuAction()->setData(eigen);
    if (knoop->childCount() == 0) {
      QAction* leeg = sub->addAction(QStringLiteral("Leeg"));
      leeg->setEnabled(false);
    }
    for (int i = 0; i < knoop->childCount(); ++i) BouwMenuItem(knoop->child(i), sub, positie);
    return;
  }
  QAction* a = ouder->addAction(tekst);
  a->setData(eigen);
  // The action keeps a number, not a node pointer, so a deleted node cannot be followed. The
  // number fits only as long as the tree keeps its order: after a change the menu must be filled
  // again.
  connect(a, &QAction::triggered, this, [this, eigen] {
    ZylForms::Afgeschermd("Bladwijzer openen", [&] { BladwijzerMenuClick(eigen); });
  });
}

void TfBookmarkDlg::BladwijzerMenuClick(int positie) {
  QTreeWidgetItem* gevonden = nullptr;
  int n = 0;
  elkeKnoop(treeView1_, [&](QTreeWidgetItem* k) {
    if (n++ == positie) gevonden = k;
    return !gevonden;
  });
  if (!gevonden) return;
  const std::string pad = PadVan(gevonden);
  if (!pad.empty() && navigator_) navigator_(pad);
}

// ---- Files ----

namespace {
// Both files' text for the tree, as one.
std::string BoomEnData(const std::vector<TBladwijzerKnoop>& knopen) {
  // The NUL cannot occur in a node's text, where BoomBytes turns it into a blank, so it marks
  // clearly where the tree part ends.
  return BoomBytes(knopen) + '\0' + DataBytes(knopen);
}
}  // namespace

std::vector<TBladwijzerKnoop> TfBookmarkDlg::Knopen() const {
  std::vector<TBladwijzerKnoop> knopen;
  elkeKnoop(treeView1_, [&](QTreeWidgetItem* k) {
    const Soort s = SoortVan(k);
    // A node without a kind has no form in the data file, so it is left out of both.
    if (s == GeenData) return true;
    knopen.push_back({diepte(k), TekstVan(k), s == Map, PadVan(k)});
    return true;
  });
  return knopen;
}

void TfBookmarkDlg::LaadBladwijzers() {
  // Later calls keep the tree in memory; reading again would throw away edits not yet stored.
  if (geladen_) return;
  std::vector<TBladwijzerKnoop> knopen;
  TBladwijzerLeesfout fout;
  const bool onleesbaar = LeesBladwijzers(bestanden_, knopen, &fout) == TBladwijzerLaden::Onleesbaar;
  ++intern_;
  treeView1_->setUpdatesEnabled(false);
  treeView1_->clear();
  std::vector<QTreeWidgetItem*> ouders;  // ouders[d] = the last node of depth d
  for (const TBladwijzerKnoop& k : knopen) {
    const std::size_t d = static_cast<std::size_t>(k.Diepte);
    // Cuts the list back to the ancestors of this line. For depths 0, 1, 2, 1 the last line keeps
    // one entry, so its parent is ouders[0], the root. This leans on the reader's promise that a
    // line is at most one level deeper than the one before; otherwise ouders[d - 1] would be an
    // empty slot.
    ouders.resize(d);
    QTreeWidgetItem* ouder = d == 0 ? nullptr : ouders[d - 1];
    ouders.push_back(nieuweKnoop(ouder, k.Tekst, k.IsMap ? Map : Bladwijzer, k.Pad));
  }
  // Must come before AlsGelezen, so that a root made for an empty file belongs to the tree as it
  // was loaded.
  HoofdMap();
  treeView1_->setUpdatesEnabled(true);
  --intern_;
  geladen_ = true;
  leesFout_ = onleesbaar ? fout.Waarom : std::string();
  if (onleesbaar) OnleesbaarGelezen(fout.Bestand);
  else AlsGelezen();
}

std::string TfBookmarkDlg::GetoondeTekst() const { return BoomEnData(Knopen()); }

void TfBookmarkDlg::BewaarBladwijzers() {
  // A tree never loaded would overwrite the user's files with the root alone.
  if (!geladen_) return;
  // A look changes nothing: the tree as it was loaded is not written again;
  // files that could not be read are never written over.
  switch (Bewaren()) {
    case TBewaren::Niets:
      return;
    case TBewaren::Geweigerd:
      platform::messages().show("Bladwijzers zijn niet opgeslagen:\r\n" + NietVervangen(), platform::MsgKind::Error,
                                platform::mbOK, 0);
      return;
    case TBewaren::Schrijven:
      break;
  }
  try {
    SchrijfBladwijzers(bestanden_, Knopen());
    // Not reached when the writer throws, so a failed save does not mark the tree as stored.
    AlsGelezen();
  } catch (const std::exception& e) {
    // The writer names the one of the two files that it could not write.
    platform::messages().show("Bladwijzers zijn niet opgeslagen:\r\n" + std::string(e.what()), platform::MsgKind::Error,
                              platform::mbOK, 0);
  }
}

// ---- Show and hide ----

void TfBookmarkDlg::showEvent(QShowEvent* e) {
  TZylDlgForm::showEvent(e);
  // The tree is empty because the files could not be read: said once the
  // dialog stands on screen.
  if (!leesFout_.empty() && !e->spontaneous())
    QTimer::singleShot(0, this, [this] {
      // Tested again because the dialog can be hidden between the show event and this delayed
      // call.
      if (isVisible() && !leesFout_.empty())
        platform::messages().show("De bladwijzers konden niet worden gelezen:\r\n" + leesFout_ +
                                      "\r\nZe worden hier daarom niet getoond, en het bestand wordt niet vervangen.",
                                  platform::MsgKind::Error, platform::mbOK, 0);
    });
  ZylForms::Afgeschermd("Bladwijzers tonen", [&] {
    treeView1_->expandAll();
    treeView2_->expandAll();
    // The owner is the main window (or a dialog of it).
    TZylHoofdForm* hoofd = nullptr;
    // The nearest main form among the parents wins; the general one is used only when the chain
    // has none, and without either the colours stay as they are.
    for (QWidget* w = parentWidget(); w && !hoofd; w = w->parentWidget()) hoofd = dynamic_cast<TZylHoofdForm*>(w);
    if (!hoofd) hoofd = GetHoofdForm();
    if (!hoofd) return;
    QPalette p = palette();
    p.setColor(QPalette::Window, hoofd->palette().color(QPalette::Window));
    setPalette(p);
    setAutoFillBackground(true);
    // White on the blue scheme, black on the others, where that stands out
    // from the window's colour (black would vanish on a dark one).
    const TColor gevraagd = hoofd->KleurSchema() == 'B' ? 0xFFFFFF : 0x000000;
    const TColor achter = wtAlgAll::VanQColor(p.color(QPalette::Active, QPalette::Window));
    for (QGroupBox* g : {gbTekst_, gbLocatie_}) wtAlgAll::ZetLeesbareKleur(g, QPalette::WindowText, gevraagd, achter);
  });
}

// All saving by the dialog runs through here, so a handler that calls hide() has also stored the
// changes when the call returns.
void TfBookmarkDlg::hideEvent(QHideEvent* e) {
  // Ended without storing (the program's end by the system): nothing is
  // written, and no box can wait.
  if (!EindigtZonderBewaren()) ZylForms::Afgeschermd("Bladwijzers bewaren", [&] { BewaarBladwijzers(); });
  TZylDlgForm::hideEvent(e);
}

// ---- Handlers ----

void TfBookmarkDlg::toonTekst(QTreeWidgetItem* k) {
  // Filling the field raises textChanged; this flag keeps Edit1Change from taking that for a
  // rename.
  bezigMetTekst_ = true;
  if (!k || diepte(k) == 0) {
    edit1_->clear();
    edit1_->setEnabled(false);
  } else {
    edit1_->setEnabled(true);
    edit1_->setText(k->text(0));
  }
  bezigMetTekst_ = false;
}

void TfBookmarkDlg::TreeView1Change() {
  QTreeWidgetItem* k = treeView1_->currentItem();
  if (!k || SoortVan(k) == GeenData) {
    bGoto1_->setEnabled(false);
    bDelete_->setEnabled(false);
    return;
  }
  // Only bookmarks can be opened. Delete is enabled for the root as well, but bDeleteClick refuses
  // it.
  bGoto1_->setEnabled(SoortVan(k) == Bladwijzer);
  bDelete_->setEnabled(true);
  toonTekst(k);
}

void TfBookmarkDlg::Edit1Change() {
  if (bezigMetTekst_) return;
  QTreeWidgetItem* k = treeView1_->currentItem();
  if (!k || diepte(k) == 0) return;
  std::string tekst = S(edit1_->text());
  if (tekst.size() > static_cast<std::size_t>(kMaxTekst)) tekst.resize(kMaxTekst);
  if (tekst.empty()) {
    int n = 0;
    tekst = UniekeNaam("Geen naam", n, SoortVan(k) == Map);
  }
  zetTekst(k, tekst);
  // Runs at each keystroke, so only the siblings are sorted, and sorteer keeps the node current.
  sorteer(treeView1_, k->parent(), false);
}

void TfBookmarkDlg::TreeView1Edited(QTreeWidgetItem* k) {
  if (!k) return;
  std::string tekst = TekstVan(k);
  // The two ends only serve to find out whether the text is blank; a name keeps its surrounding
  // blanks. For "  Jan " b becomes 2 and e becomes 5, so the text stays. The unsigned cast keeps
  // bytes above 127 from counting as blanks.
  std::size_t b = 0, e = tekst.size();
  while (b < e && static_cast<unsigned char>(tekst[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(tekst[e - 1]) <= ' ') --e;
  if (b == e) {
    zetTekst(k, "");
    int n = 0;
    zetTekst(k, UniekeNaam("Geen naam", n, SoortVan(k) == Map));
  } else if (tekst.size() > static_cast<std::size_t>(kMaxTekst)) {
    zetTekst(k, tekst.substr(0, kMaxTekst));
  }
  // The rename field shows the same node and must follow the text as it was finally set.
  if (k == treeView1_->currentItem()) toonTekst(k);
  sorteer(treeView1_, k->parent(), false);
}

void TfBookmarkDlg::TreeView2Edited(QTreeWidgetItem* locatie) {
  QTreeWidgetItem* map = MapVanLocatie(locatie);
  // The folder may have been deleted since the locations were copied; the edit then has no effect
  // on the bookmarks.
  if (!map) return;
  std::string tekst = S(locatie->text(0));
  std::size_t b = 0, e = tekst.size();
  while (b < e && static_cast<unsigned char>(tekst[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(tekst[e - 1]) <= ' ') --e;
  if (b == e) {
    // Takes the folder's old name out of the search. A folder called "Geen naam" that is blanked
    // here gets "Geen naam" again; with its old text in place it would find itself and become
    // "Geen naam(1)".
    zetTekst(map, "");
    int n = 0;
    tekst = UniekeNaam("Geen naam", n, true);
    // The changed text goes back into the location entry, which raises itemChanged and would start
    // this method again without the counter.
    ++intern_;
    locatie->setText(0, Q(tekst));
    --intern_;
  }
  if (tekst.size() > static_cast<std::size_t>(kMaxTekst)) tekst.resize(kMaxTekst);
  zetTekst(map, tekst);
  sorteer(treeView1_, map->parent(), false);
}

void TfBookmarkDlg::TreeView2Change() {
  if (intern_ > 0) return;
  // Selecting the real folder is what makes nieuweKnoopBijSelectie put a new node inside it.
  if (QTreeWidgetItem* map = MapVanLocatie(treeView2_->currentItem())) treeView1_->setCurrentItem(map);
}

void TfBookmarkDlg::verwijderLocatiesVan(QTreeWidgetItem* knoop) {
  std::vector<QTreeWidgetItem*> weg;
  elkeKnoop(treeView2_, [&](QTreeWidgetItem* l) {
    auto* map = reinterpret_cast<QTreeWidgetItem*>(l->data(0, kDoelRol).value<quintptr>());
    // isNazaat follows the stored address, so the nodes the entries stand for must all still exist
    // at this point.
    if (map == knoop || isNazaat(map, knoop)) weg.push_back(l);
    return true;
  });
  ++intern_;
  // Backwards through a depth-first list, so children go before their parent, whose deletion would
  // otherwise have freed them already.
  for (auto it = weg.rbegin(); it != weg.rend(); ++it) delete *it;
  --intern_;
}

void TfBookmarkDlg::bDeleteClick() {
  QTreeWidgetItem* k = treeView1_->currentItem();
  // The first top node is the root and stays; other top nodes can be deleted.
  if (!k || k == treeView1_->topLevelItem(0)) return;
  // The location tree must not keep entries that stand for removed folders;
  // this must run before the node goes, while its descendants are known.
  verwijderLocatiesVan(k);
  ++intern_;
  // Takes the whole branch along and detaches itself from the tree.
  delete k;
  --intern_;
  // Brings the buttons and the rename field in line with whichever node is current after the
  // removal.
  TreeView1Change();
}

void TfBookmarkDlg::bNewFolderClick() {
  const bool toevoegen = nb_->ActivePage() == "Adding";
  if (toevoegen) {
    QTreeWidgetItem* map = MapVanLocatie(treeView2_->currentItem());
    // In adding mode the chosen location decides where the folder goes, with the root as the
    // fallback when there is none.
    treeView1_->setCurrentItem(map ? map : HoofdMap());
  } else if (!treeView1_->currentItem()) {
    treeView1_->setCurrentItem(HoofdMap());
  }
  int n = 0;
  const std::string naam = UniekeNaam("Nieuwe map", n, true);
  QTreeWidgetItem* nieuw = nieuweKnoopBijSelectie(naam, Map, "");
  sorteerBoom(treeView1_);
  // The new folder stays selected, so a second click makes "Nieuwe map(1)" inside the first one.
  treeView1_->setCurrentItem(nieuw);
  if (toevoegen) {
    KopieerMappen();
    // The copy was rebuilt, so the new folder's entry must be looked up; selecting it makes the
    // bookmark land there when the user adds it.
    if (QTreeWidgetItem* l = LocatieVanMap(nieuw)) treeView2_->setCurrentItem(l);
  }
}

void TfBookmarkDlg::AddButtonClick() {
  QTreeWidgetItem* locatie = treeView2_->currentItem();
  if (!locatie && treeView2_->topLevelItemCount() > 0) locatie = treeView2_->topLevelItem(0);
  QTreeWidgetItem* map = MapVanLocatie(locatie);
  // A null folder clears the selection, and the bookmark then becomes a top node.
  treeView1_->setCurrentItem(map);
  VoegBladwijzerToe(false);
  hide();
}

void TfBookmarkDlg::bGoto1Click() {
  QTreeWidgetItem* k = treeView1_->currentItem();
  const bool bladwijzer = SoortVan(k) == Bladwijzer;
  // Kind and path are read before hide(), which runs the saving; the page is opened only after the
  // dialog has gone.
  const std::string pad = PadVan(k);
  hide();
  if (bladwijzer && navigator_) navigator_(pad.empty() ? std::string(kStandaardPagina) : pad);
}

void TfBookmarkDlg::TreeView1DragDrop(const QPoint& punt) {
  // The dragged node is taken to be the current one, as pressing a row in a single-selection tree
  // makes it current.
  QTreeWidgetItem* gesleept = treeView1_->currentItem();
  if (!gesleept) return;
  QTreeWidgetItem* doel = treeView1_->itemAt(punt);
  if (doel == gesleept) return;
  // A node cannot go into its own branch.
  if (doel && isNazaat(doel, gesleept)) return;
  QTreeWidgetItem* hoofd = HoofdMap();
  if (gesleept == hoofd) return;

  // A drop on empty space or on the root puts the node at the end of the root's children.
  QTreeWidgetItem* ouder = hoofd;
  QTreeWidgetItem* voor = nullptr;  // insert before this node
  if (doel && doel != hoofd) {
    const QRect rij = treeView1_->visualItemRect(doel);
    const int label = treeView1_->iconSize().width() + treeView1_->fontMetrics().horizontalAdvance(doel->text(0)) + 8;
    // Three zones across the row. With the row starting at x 38 and a label of 84 wide, x below 38
    // inserts before the target, 38 to 121 on a folder goes into it, and the rest goes to the end
    // of the target's own parent.
    if (punt.x() < rij.left()) {
      ouder = doel->parent();
      voor = doel;
    } else if (punt.x() < rij.left() + label && SoortVan(doel) == Map) {
      ouder = doel;
    } else {
      ouder = doel->parent();
    }
  }
  ++intern_;
  // Remembered because taking the node out loses its expanded state.
  const bool open = gesleept->isExpanded();
  QTreeWidgetItem* oudeOuder = gesleept->parent();
  if (oudeOuder) {
    oudeOuder->removeChild(gesleept);
  } else {
    treeView1_->takeTopLevelItem(treeView1_->indexOfTopLevelItem(gesleept));
  }
  int index = -1;
  // Looked up after the node was taken out. Dragging a before c in a, b, c finds c at 1 and gives
  // b, a, c; the place from before the removal, 2, would give b, c, a.
  if (voor) index = ouder ? ouder->indexOfChild(voor) : treeView1_->indexOfTopLevelItem(voor);
  plaats(gesleept, ouder, index);
  gesleept->setExpanded(open);
  if (ouder) ouder->setExpanded(true);
  // intern_ does not hold back TreeView1Change, so the buttons and the rename field follow the
  // moved node.
  treeView1_->setCurrentItem(gesleept);
  --intern_;
}
