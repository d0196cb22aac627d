#pragma once
// The grid engine on which every typed input field is built: a QTableView
// whose model rows are the data rows, with the fixed rows painted stacked in
// the horizontal header and the fixed columns in the vertical header. One
// current cell carries a permanent in-place editor; Tab, Enter, the arrows
// and the mouse move it, each move passing the leave-cell check of the
// descendant. The grid holds no cell data: descendants supply the texts
// through the edit-text hooks and draw the cells in DrawCell.
//
// Coordinates are grid coordinates: row 0 is the first fixed row. Engine
// errors raise EInvalidGridOperation; no exception leaves a key, mouse, focus
// or message handler (they are reported through the message service).
#include <QFont>
#include <QPointer>
#include <QTableView>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "foundation/tcolor.h"
#include "ui/controls/grid/gridborder.h"
#include "ui/controls/grid/gridtypes.h"
#include "ui/controls/grid/gridutils.h"

class QMenu;
class QTimer;

namespace KolBGrid32 {
// The component index of the grid last pressed with the mouse; every exit of
// any grid adds 1, so that a release after a focus change does not match.
extern std::int32_t LaatstGekliktGrid;
// Message 1426's lParam for a cell: the column in the low 32 bits, the data
// row in the high 32 bits.
qint64 CelParameter(int kolom, int rij);
int CelKolom(qint64 lParam);
int CelRij(qint64 lParam);
}  // namespace KolBGrid32

class TZylInplaceEdit;
class TGridBorder;
class TZylGridModel;
class TZylGridDelegate;
class TZylGridKop;

class TZylCustomGrid : public QTableView {
  Q_OBJECT
  friend class TZylInplaceEdit;
  friend class TZylGridDelegate;
  friend class TZylGridKop;
  friend class TGridBorder;

 public:
  static constexpr TColor clWindow = 0x80000005u;

  explicit TZylCustomGrid(QWidget* parent = nullptr);
  ~TZylCustomGrid() override;

  // ---- Input state ----
  bool Actief() const { return actief_; }
  void SetActief(bool waarde);
  bool AlleKolommenReadonly() const { return alleReadonly_; }
  void ZetAlleKolommenReadonly(bool waarde);
  bool IsInvoerbaar() const;

  // ---- Counts ----
  int KolomCount() const { return kolomCount_; }
  void SetKolomCount(int waarde);
  int KolomCountShow() const { return kolomCountShow_; }
  void SetKolomCountShow(int waarde);
  int RowCount() const { return rowCount_; }  // all rows
  int RijCount() const { return rowCount_ - fixedRows_; }  // data rows
  void SetRijCount(int waarde);
  int RijCountShow() const { return shownRowCount_ - fixedRows_; }
  void SetRijCountShow(int waarde);
  void SetRijen(int rijen, int rijenShow);
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int waarde);
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int waarde);
  // Inserts (amount > 0) or removes (amount < 0) rows or columns at index.
  void AdjustSize(int index, int amount, bool rijen);

  // ---- Options and switches ----
  TGridOptions Options() const { return options_; }
  void SetOptions(TGridOptions waarde);
  bool DoorgaandeCursor() const { return doorgaandeCursor_; }
  void SetDoorgaandeCursor(bool w) { doorgaandeCursor_ = w; }
  bool OverwriteMode() const { return overwriteMode_; }
  void SetOverwriteMode(bool w) { overwriteMode_ = w; }
  // The 3D look: fixed cells get a raised inner edge.
  bool Ctl3D() const { return ctl3D_; }
  void SetCtl3D(bool w);
  bool DefaultDrawing() const { return defaultDrawing_; }
  void SetDefaultDrawing(bool w);
  int BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int waarde);
  TScrollBars ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollBars waarde);
  void BepaalScrollBars();

  // ---- Colours and fonts ----
  TColor Color() const { return color_; }
  void SetColor(TColor kleur);
  TColor FixedColor() const { return fixedColor_; }
  void SetFixedColor(TColor kleur);
  TColor ReadOnlyColor() const { return readOnlyColor_; }
  void SetReadOnlyColor(TColor kleur);
  TColor BorderColor() const { return borderColor_; }
  void SetBorderColor(TColor kleur);
  bool BorderVisible() const { return borderVisible_; }
  void SetBorderVisible(bool waarde);
  const QFont& FixedFont() const { return fixedFont_; }
  void SetFixedFont(const QFont& font);

  // ---- Sizes ----
  int DefaultColWidth() const { return defaultColWidth_; }
  void SetDefaultColWidth(int w);
  int DefaultRowHeight() const { return defaultRowHeight_; }
  void SetDefaultRowHeight(int h);
  int GridLineWidth() const { return gridLineWidth_; }
  void SetGridLineWidth(int w);
  int GetColWidths(int kolom) const { return KolBGrid32::ExtentWaarde(colWidths_, kolom, defaultColWidth_); }
  void SetColWidths(int kolom, int breedte);
  int GetRowHeights(int rij) const { return KolBGrid32::ExtentWaarde(rowHeights_, rij, defaultRowHeight_); }
  void SetRowHeights(int rij, int hoogte);
  bool GetTabStops(int kolom) const { return KolBGrid32::ExtentWaarde(tabStops_, kolom, 1) != 0; }
  void SetTabStops(int kolom, bool waarde);
  const KolBGrid32::TExtents& ColWidthsArray() const { return colWidths_; }
  const KolBGrid32::TExtents& RowHeightsArray() const { return rowHeights_; }
  int Eind() const { return eind_; }
  void SetEind(int waarde);

  // ---- Cells ----
  int Col() const { return huidig_.X; }
  int Row() const { return huidig_.Y; }
  int Rij() const { return huidig_.Y; }
  TGridCel Huidig() const { return huidig_; }
  TGridCel Anker() const { return anker_; }
  TGridBlok Selectie() const { return KolBGrid32::GridBlok(huidig_, anker_); }
  TGridCel BewaardeCel() const { return bewaard_; }
  void SetCol(int kolom);
  void SetRow(int rij);
  void GetHuidigeCel(int& kolom, int& rij) const;
  // Goes to (column, data row) at once, through message 1426 to itself.
  void GaNaarCel(int kolom, int rij);
  int TopRow() const;
  int LeftCol() const;
  void SetTopRow(int rij);
  // The largest top-left that still fills the view.
  TGridCel MaxTopLeft() const;
  // The position a scroll bar shows for the top-left (0..127; pixels for
  // the horizontal bar of a grid of one data column).
  static constexpr int kScrollMax = 127;
  int GetVisibleRowCount() const;
  int GridKolomNaarKolom(int k) const { return k; }
  int KolomNaarGridKolom(int k) const { return k; }
  int GridRijNaarRij(int r) const { return r - fixedRows_; }
  int RijNaarGridRij(int r) const { return r + fixedRows_; }
  // The cell's rectangle in client coordinates (right and bottom exclusive
  // of the grid line); empty when the cell is out of view.
  virtual QRect CellRect(int kolom, int rij) const;
  // The cell under a client point; -1 for an axis outside the cells.
  TGridCel CalcCoordFromPoint(int x, int y) const;
  void InvalidateCell(int kolom, int rij);
  void InvalidateGrid();
  void InvalidateEditor();
  // The search for the next (1) or previous (2) enterable cell; false when
  // the grid was left at its end.
  bool ZoekCel(int richting, TGridCel& cel);
  void FocusCell(int kolom, int rij, bool ankerVolgt);
  void MoveCurrent(int kolom, int rij, bool ankerVolgt, bool toon);
  // The grid's key handling (Qt key code, modifiers).
  void KeyDown(int& key, Qt::KeyboardModifiers shift);
  // The focus request: takes the focus and posts message 1436 to itself.
  void ZetFocus();
  int ComponentIndex() const { return componentIndex_; }
  void MoveColumn(int van, int naar);
  void MoveRow(int van, int naar);

  // ---- Editor ----
  TZylInplaceEdit* InplaceEditor() const { return editor_; }
  bool EditorMode() const { return editorMode_; }
  void ShowEditor();
  void HideEditor();
  void UpdateEdit();
  void HideEdit();
  void UpdateText();
  bool CanEditModify() const { return canEditModify_; }
  TGridCel EditorCel() const { return editorCel_; }
  // The context menu; one given by its maker is made on the first call
  // (a screen holds hundreds of grids, few of them ever show their menu).
  QMenu* PopupMenu() const {
    if (!popupMenu_ && popupMaker_) popupMenu_ = std::exchange(popupMaker_, nullptr)();
    return popupMenu_;
  }
  void SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }
  void SetPopupMenuMaker(std::function<QMenu*()> maker) { popupMaker_ = std::move(maker); }

  // ---- Overridable behaviour ----
  virtual bool CanEditShow() const;
  virtual bool SelectCell(int kolom, int rij) { (void)kolom, (void)rij; return true; }
  virtual void DeleteColumn(int kolom);
  virtual void DeleteRow(int rij);
  virtual bool VerlaatGrid(int richting);
  virtual bool Wissen() { return false; }
  virtual bool Kopieren() { return false; }
  virtual bool Knippen() { return false; }
  virtual bool Plakken() { return false; }
  virtual bool OngedaanMaken() { return false; }
  virtual bool KanOngedaanMaken() { return false; }
  virtual bool InvoegenRegel() { return false; }
  // The calculator take-over of the editor (toets '\0': no operation).
  virtual bool StartRekenmachine(char toets, const std::string& tekst) { (void)toets, (void)tekst; return false; }

  virtual bool WeigerMuisKlik(int x, int y) = 0;
  virtual void ShiftPijlToets() = 0;
  // Check of the saved cell; (kolom, rij) is the cell being entered, or
  // (-1, -1) when the grid is left. True: the saved cell is in error.
  virtual bool VerlaatCel(int kolom, int rij) = 0;
  virtual void ControleerCel() = 0;
  virtual void SynchroniseerKolommen() = 0;
  virtual void SetSizeGridGoed() = 0;
  virtual void BewaarOngedaanInfo() = 0;
  virtual bool IsRekenKolom() = 0;
  virtual bool IsKolomReadonly(int kolom) = 0;
  virtual void DrawCell(QPainter& canvas, int kolom, int rij, const QRect& rect, TGridDrawState state) = 0;

  // Edit hooks (texts are Windows-1252).
  virtual std::string GetEditMask(int kolom, int rij) { (void)kolom, (void)rij; return {}; }
  virtual std::string GetEditText(int kolom, int rij) { (void)kolom, (void)rij; return {}; }
  virtual void SetEditText(int kolom, int rij, const std::string& tekst) { (void)kolom, (void)rij, (void)tekst; }
  // 0: no limit; -1: the cell cannot be changed.
  virtual int GetEditLimit() { return 0; }
  virtual void ColumnMoved(int van, int naar) { (void)van, (void)naar; }
  virtual void RowMoved(int van, int naar) { (void)van, (void)naar; }
  virtual void TopLeftChanged();
  virtual bool CanGridAcceptKey(int key, Qt::KeyboardModifiers shift) { (void)key, (void)shift; return true; }
  virtual bool CanEditAcceptKey(char c) { (void)c; return true; }
  virtual TZylInplaceEdit* MaakInplaceEditor();
  virtual void DoEnter();
  virtual void DoExit();
  virtual void Click();
  virtual void DblClick();
  virtual void SizeChanged(int oudeKolommen, int oudeRijen) { (void)oudeKolommen, (void)oudeRijen; }

  // Events of the control.
  TNotifyEvent OnEnter, OnExit, OnClick, OnDblClick;
  std::function<void(QObject*, int& key, Qt::KeyboardModifiers)> OnKeyDown;
  std::function<void(QObject*, QPoint pos, bool& handled)> OnContextPopup;

  // ---- Painting helpers ----
  TColor EdgeColor() const;                 // E
  TColor KolomKleur(int kolom);             // C(c)
  // Fills and draws one cell (background, text colour, DrawCell, focus).
  void TekenCel(QPainter& p, int kolom, int rij, const QRect& rect, TGridDrawState basis);
  // Client position of a column's / row's left / top edge.
  int KolomX(int kolom) const;
  int RijY(int rij) const;
  TGridBorder* Rand() const { return rand_.data(); }

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  bool focusNextPrevChild(bool next) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void changeEvent(QEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  void updateGeometries() override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyboardSearch(const QString&) override {}

  // The two kinds of mouse press, in client coordinates.
  void MouseDown(Qt::MouseButton knop, Qt::KeyboardModifiers shift, QPoint p, bool dubbel);
  void MouseUp(Qt::MouseButton knop, QPoint p);
  void KeyPress(char c);
  // The cell the next leave check looks at (commands that change the
  // current cell without a key press set it).
  void ZetBewaardeCel(TGridCel cel) { bewaard_ = cel; }
  // While the focus leaving the grid runs its leave check: the widget of
  // this window that takes the focus; else nullptr.
  QWidget* FocusNaar() const { return focusNaar_; }
  void Initialize();
  void ChangeSize(int kolommen, int rijen);
  // Reports an error of a handler through the message service.
  static void MeldFout(const std::exception& e);

 private:
  struct Binnen;
  void Verwerk1426(const class QEvent* e);
  void Verwerk1436();
  void FocusGewijzigd(QWidget* oud, QWidget* nieuw);
  void Exit();
  void SyncSecties();
  void WerkKoppenBij();
  void ZetScrollBeleid();
  void PasAanIndienNodig();
  void KleinScherm();
  void WerkRandBij();
  void MaakRand();
  void ToonEditorChar(const QString& tekst, int key);
  void MuisCursor(QPoint client);
  void SelectieTimer();
  void ZetTopLeft(TGridCel tl);
  // The first cell of an axis from which the cells up to start fill the
  // view (start itself when nothing fits before it).
  int MaxCel(bool rijen, int start) const;
  // The top-left that shows a cell, the current one when it is in view.
  void ToonInBeeld(TGridCel cel);
  // A grid on a page that scrolls (a QScrollArea around it) may be taller
  // or wider than the page's view: the page follows the current cell as
  // the grid follows it among its own rows.
  void ToonInRol(TGridCel cel);
  // Scroll-bar position of the top-left, and back.
  int ScrollPositie(bool rijen) const;
  int CelBijPositie(bool rijen, int positie) const;
  void ScrollActie(bool rijen, int actie);
  // Puts the headers at the top-left; verschuif scrolls the pixels that
  // stay in view, else the grid is repainted.
  void PasOffsetsToe(bool verschuif);
  void WerkScrollBalkenBij();
  bool EenKolom() const { return kolomCount_ - fixedCols_ <= 1; }
  // Checks that an axis's summed pixel size (every cell with its line) fits
  // in 32 bits, with one entry (index >= 0) at a new size; raises
  // platform::EIntOverflow when it does not.
  static void ControleerAs(const KolBGrid32::TExtents& maten, int aantal, int standaard, int lijn, int index = -1,
                           int maat = 0);
  void ControleerMaten() const;
  int LaatsteVolledigeKolom() const;
  int LaatsteVolledigeRij() const;
  bool IsActieveControl() const;
  bool BevatFocus(const QWidget* w) const;
  int LijnKol() const;  // effective vertical line width (between columns)
  int LijnRij() const;  // effective horizontal line width (between rows)
  QPoint ClientOrigin() const;  // client origin in widget coordinates
  QPoint ViewportInClient() const;
  void TekenLijnen(QPainter& p, QRect clip);
  void TekenVulStroken(QPainter& p, QRect clip);
  void TekenRand(QPainter& p, int breedte, int hoogte);
  TColor FormKleur() const;

  TZylGridModel* model_ = nullptr;
  TZylGridDelegate* delegate_ = nullptr;
  TZylGridKop* horzKop_ = nullptr;
  TZylGridKop* vertKop_ = nullptr;
  TZylInplaceEdit* editor_ = nullptr;
  QPointer<TGridBorder> rand_;
  QTimer* selectieTimer_ = nullptr;
  mutable QMenu* popupMenu_ = nullptr;
  mutable std::function<QMenu*()> popupMaker_;

  bool actief_ = true;
  bool alleReadonly_ = false;
  TGridCel anker_{0, 0};
  int borderStyle_ = 0;
  bool canEditModify_ = true;
  int kolomCountShow_ = 1;
  TGridCel huidig_{0, 0};
  TGridCel topLeft_{0, 0};
  int defaultColWidth_ = 92;
  bool defaultDrawing_ = true;
  bool ctl3D_ = true;
  int defaultRowHeight_ = 17;
  bool doorgaandeCursor_ = false;
  bool editorMode_ = false;
  int eind_ = 0;
  int fixedCols_ = 0;
  int fixedRows_ = 0;
  TColor fixedColor_ = 0xE0E0E0;
  QFont fixedFont_;
  int gridLineWidth_ = 1;
  QPoint hitPunt_;
  TGridCel editorCel_{-1, -1};
  TGridOptions options_ = kStandaardGridOpties;
  bool overwriteMode_ = false;
  TColor readOnlyColor_ = 0xF6F6F6;
  int rowCount_ = 1;
  int shownRowCount_ = 1;
  TScrollBars scrollBars_ = ssNone;
  KolBGrid32::TExtents colWidths_, rowHeights_, tabStops_;
  TColor borderColor_ = 0xC0C0C0;
  bool borderVisible_ = true;
  TGridCel bewaard_{-1, -1};
  int kolomCount_ = 1;
  bool fitHorz_ = true, fitVert_ = true;
  TGridState gridState_ = gsNormal;
  TColor color_ = clWindow;
  int componentIndex_ = 0;

  bool binnen_ = false;          // the focus is inside the grid (for enter/exit)
  QWidget* focusNaar_ = nullptr;  // see FocusNaar
  bool focusVanEditor_ = false;  // the editor just lost the focus to the grid
  bool geenDoorgeven_ = false;   // a focus move inside the grid, not a real entry
  bool kleinSchermGedaan_ = false;
  bool inRechtsKlik_ = false;
  bool inGeometrie_ = false;  // the view is laying out its scroll bars
  bool zetBalken_ = false;    // the grid sets its bars' ranges and positions
  QPoint selectiePunt_;
};
