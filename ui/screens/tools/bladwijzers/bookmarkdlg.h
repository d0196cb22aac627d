#pragma once
// The bookmark dialog: the user keeps bookmarks of pages (such as the
// deceased's personal data, "\Personalia\Overledene") in folders and jumps
// to them from the main window's menu "B&ladwijzer" or from here. Page
// "Admin" organises the tree (rename, move by dragging, delete, new folder,
// go to); page "Adding" adds the page the main window handed over under a
// chosen folder. The main window makes one dialog and keeps it for the run;
// it is never modal. The tree is read from the bookmark files the first
// time the menu opens and written each time the dialog hides with the tree
// changed (bladwijzerbestanden.h); files that lie there but cannot be read
// are said when the dialog opens and never written over.
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "ui/framework/forms/zyldlgform.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/tools/bladwijzers/bladwijzerbestanden.h"

class QGroupBox;
class QLineEdit;
class QMenu;
class TZylButton;
class TZylNb;
class TfBookmarkDlg;

// The bookmark tree: drags stay inside it; a drop is handed to the dialog.
class TBladwijzerBoom : public QTreeWidget {
  Q_OBJECT
 public:
  TBladwijzerBoom(TfBookmarkDlg* dialoog, QWidget* ouder);

 protected:
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  TfBookmarkDlg* dialoog_;
};

class TfBookmarkDlg : public TZylDlgForm, public ErfDialogen::IErfBladwijzers {
  Q_OBJECT
 public:
  // The kinds of a node's data; the image of a node is its kind.
  enum Soort { GeenData = -1, Bladwijzer = 0, Map = 2 };

  explicit TfBookmarkDlg(QWidget* eigenaar);

  // ---- What the main window asks ----
  void VulMenu(QMenu* menu, int vanafPositie) override;
  void ZetNieuweBladwijzer(const std::string& tekst, const std::string& pad) override {
    StartToevoegen(tekst, pad);
  }
  void ZetModus(int modus) override { ZetModus(modus != 0); }

  // ---- Operations ----
  QTreeWidgetItem* HoofdMap();
  std::string UniekeNaam(const std::string& basis, int& n, bool isMap) const;
  bool VoegBladwijzerToe(bool opTopNiveau);
  void StartToevoegen(const std::string& tekst, const std::string& pad);
  void KopieerMappen();
  void ZetModus(bool toevoegen);
  void BouwMenuItem(QTreeWidgetItem* knoop, QMenu* ouder, int& positie);
  // The menu item of the node at this absolute position (depth first).
  void BladwijzerMenuClick(int positie);
  void LaadBladwijzers();
  void BewaarBladwijzers();
  // Step B of a drop at a point of the tree's viewport.
  void TreeView1DragDrop(const QPoint& punt);
  // The ordering of both trees: folders first, then by text with A-Z
  // folded; nodes without data equal. Negative, 0 or positive.
  static int TreeView1Compare(const QTreeWidgetItem* a, const QTreeWidgetItem* b);

  // ---- Handlers ----
  void Edit1Change();
  void TreeView1Change();
  void TreeView1Edited(QTreeWidgetItem* knoop);
  void TreeView2Edited(QTreeWidgetItem* locatie);
  void TreeView2Change();
  void bDeleteClick();
  void bNewFolderClick();
  void AddButtonClick();
  void bGoto1Click();
  void bSluitenClick() { hide(); }

  // ---- For the main window and tests ----
  bool Geladen() const { return geladen_; }
  const std::string& NieuwPad() const { return nieuwPad_; }
  const TBladwijzerBestanden& Bestanden() const { return bestanden_; }
  void ZetBestanden(TBladwijzerBestanden b) { bestanden_ = std::move(b); }
  // Where a chosen page goes (default: the main window's GaNaarPagina).
  void ZetNavigator(std::function<void(const std::string&)> n) { navigator_ = std::move(n); }
  TBladwijzerBoom* TreeView1() const { return treeView1_; }
  QTreeWidget* TreeView2() const { return treeView2_; }
  QLineEdit* Edit1() const { return edit1_; }
  QLineEdit* BookmarkEdit() const { return bookmarkEdit_; }
  TZylNb* Notebook() const { return nb_; }
  // The folder of the bookmark tree that a location entry stands for.
  QTreeWidgetItem* MapVanLocatie(QTreeWidgetItem* locatie) const;
  QTreeWidgetItem* LocatieVanMap(QTreeWidgetItem* map) const;
  // Node data and text in Windows-1252.
  static Soort SoortVan(const QTreeWidgetItem* k);
  static std::string TekstVan(const QTreeWidgetItem* k);
  static std::string PadVan(const QTreeWidgetItem* k);
  // The nodes in depth-first order with their depths.
  std::vector<TBladwijzerKnoop> Knopen() const;

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  QTreeWidgetItem* nieuweKnoop(QTreeWidgetItem* ouder, const std::string& tekst, Soort soort,
                               const std::string& pad, int index = -1);
  void zetTekst(QTreeWidgetItem* k, const std::string& tekst);
  void sorteer(QTreeWidget* boom, QTreeWidgetItem* ouder, bool alleNiveaus);
  void sorteerBoom(QTreeWidget* boom) { sorteer(boom, nullptr, true); }
  void verwijderLocatiesVan(QTreeWidgetItem* knoop);
  void plaats(QTreeWidgetItem* knoop, QTreeWidgetItem* ouder, int index);
  QTreeWidgetItem* nieuweKnoopBijSelectie(const std::string& tekst, Soort soort, const std::string& pad);
  void toonTekst(QTreeWidgetItem* k);

  TZylNb* nb_;
  TBladwijzerBoom* treeView1_;
  QTreeWidget* treeView2_;
  QLineEdit* edit1_;
  QLineEdit* bookmarkEdit_;
  QGroupBox* gbTekst_;
  QGroupBox* gbLocatie_;
  TZylButton* bGoto1_;
  TZylButton* bDelete_;
  TZylButton* bNewFolder_;
  TZylButton* bSluiten_;
  TZylButton* addButton_;
  TBladwijzerBestanden bestanden_;
  std::function<void(const std::string&)> navigator_;
  std::string nieuwPad_;
  bool geladen_ = false;
  // The two files' text for the tree, for the dialog base's rule of what
  // to store.
  std::string GetoondeTekst() const override;
  // Why the files could not be read ('' when they were): said each time
  // the dialog opens on the empty tree.
  std::string leesFout_;
  bool bezigMetTekst_ = false;
  int intern_ = 0;  // the trees are being changed by the program
};
