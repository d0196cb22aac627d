#pragma once
// The column grid: the data-entry control of every screen. Each column is
// described by a TColObject; a cell shows its display text ("1.234,56",
// "Nee") until it is entered, then its raw text; leaving a cell checks the
// raw text, stores it through the binding list when the user changed it
// and shows it formatted again. A wrong value gives one warning and the
// cursor comes back to the cell. Cells are numbered for the binding by ItemOffset and NummerStyle.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/controls/binding.h"
#include "ui/controls/grid/cellstore.h"
#include "ui/controls/grid/coldata.h"
#include "ui/controls/grid/drawgrid.h"
#include "ui/controls/invoerafsluiting.h"
#include "ui/controls/undolist.h"

class TKolomPopUp;

// A value of the wrong kind for a column.
class EGridFout : public EZylFouten {
 public:
  using EZylFouten::EZylFouten;
};

// The extra check of a cell's raw text when it is left.
using TExitFieldEvent = std::function<void(QObject* sender, const std::string& contentStr, bool& canExit)>;

class TKolomGrid : public TZylDrawGrid,
                   public wtAlg32::IGebondenGrid,
                   public TKolomEigenaar,
                   public ZylForms::IKolomGrid {
  Q_OBJECT
 public:
  explicit TKolomGrid(QWidget* parent = nullptr);
  ~TKolomGrid() override;

  // ---- Columns ----
  TColData& ColData() { return colData_; }
  TColObject& Kolom(int kolom) const { return colData_.GetColObject(kolom); }
  TvalType GetKolomValidatie(int kolom) const { return Kolom(kolom).Validatie(); }
  void SetDisplayNul(int kolom, bool waarde) { Kolom(kolom).SetDisplayNul(waarde); }
  void SetKolomReadonly(int kolom, bool waarde) { Kolom(kolom).SetReadonly(waarde); }
  // Runs what a form does after reading the grid: column list, read-only
  // state, first editable column, header, sizing.
  void Loaded();

  // ---- Properties ----
  int Decimalen() const { return decimalen_; }
  void SetDecimalen(int waarde);  // retired: stores and complains
  int GetItemOffset() const { return itemOffset_; }
  void SetItemOffset(int waarde) { itemOffset_ = waarde; }
  wtAlg32::TNummerStyle NummerStyle() const { return nummerStyle_; }
  void SetNummerStyle(wtAlg32::TNummerStyle s) { nummerStyle_ = s; }
  int TextMarge() const { return textMarge_; }
  void SetTextMarge(int m) { textMarge_ = m; }
  bool AlleenLezen() const { return alleenLezen_; }
  void ZetAlleenLezen(bool waarde);
  bool NegeerAlleenLezen() const { return negeerAlleenLezen_; }
  void SetNegeerAlleenLezen(bool waarde);
  const std::string& FoutTekst() const { return foutTekst_; }
  TExitFieldEvent OnExitField;

  // ---- Cells (engine coordinates) ----
  std::string Cells(int kolom, int rij) const { return cellen_->Cells(kolom, rij); }
  void SetCells(int kolom, int rij, const std::string& tekst) { cellen_->SetCells(kolom, rij, tekst); }
  KolBGrid32::TCelOpslag& CelOpslag() { return *cellen_; }

  // ---- Values (data rows) ----
  void CelNaarVariabele(int kolom, int rij, TWaardeRec& waarde);
  void ZetWaardeInCel(int kolom, int rij, const TWaardeRec& waarde);
  void ZetIntegerInCel(int kolom, int rij, std::int32_t getal);
  void ZetCharInCel(int kolom, int rij, const std::string& tekst);
  void ZetTekstInCel(int kolom, int rij, const std::string& tekst);
  std::string StripString(const std::string& tekst, int kolom) const;
  // The leave-cell check with its error number (0 = accepted).
  std::uint8_t VerlaatCelNummer(int nieuweKolom, int nieuweRij);
  std::uint8_t ControleerCelNummer();
  void VulKopRegel();
  void AlignCalcLabels(int kolom, int links, int breedte);

  // ---- Binding ----
  QWidget* BindingWidget() override { return this; }
  void LaadWaarde(int kolom, int rij, const TWaardeRec& waarde) override { ZetWaardeInCel(kolom, rij, waarde); }
  bool LeesWaarde(int kolom, int rij, TWaardeRec& waarde) override {
    CelNaarVariabele(kolom, rij, waarde);
    return true;
  }
  TvalType KolomValidatie(int kolom) const override { return GetKolomValidatie(kolom); }
  int GetVarIndex(int kolom, int rij) const override;
  int ItemOffset() const override { return itemOffset_; }
  void ZetItemOffset(int offset) override { itemOffset_ = offset; }
  bool IsInvoerbaar() const override { return TZylCustomGrid::IsInvoerbaar(); }

  // ---- The forms ----
  // Asked to finish its input, the grid runs the leave check of the cell
  // being typed in and stores it: a form does so before it stores, closes
  // or starts another window, whichever grid holds the cell. A cell only
  // entered holds no input: it is left as it is (a value longer than the
  // cell takes keeps its length).
  void BeeindigInvoer() override;
  void GaNaarCel(int kolom, int rij) override { TZylDrawGrid::GaNaarCel(kolom, rij); }
  // At an end by the system: the cell being typed in is stored as leaving
  // it stores it when its check accepts the value; a value it refuses, or
  // one that asks to be confirmed, is not stored. No box either way: where
  // the store or the recalculation it runs would show one (an adjustment,
  // an overflow, full lines), the return goes back to exactly what it was
  // before the store and the value stays typed, not stored.
  bool HeeftGetypteInvoer() const override { return getypteCel_.X >= 0; }
  bool BewaarZonderMelding() override;
  // A cell typed in, pasted into or set by a command since the grid was
  // made (every dialog with grids is made for its one run).
  bool Getypt() const { return getypt_; }
  // The cell being typed in shows another text than it held when the
  // typing began.
  bool GetypteInvoerWijktAf() const override;

  // ---- Engine hooks ----
  bool WeigerMuisKlik(int x, int y) override;
  void ShiftPijlToets() override { BewerkMeerdereCellen(); }
  bool VerlaatCel(int kolom, int rij) override { return VerlaatCelNummer(kolom, rij) != 0; }
  void ControleerCel() override { ControleerCelNummer(); }
  void SynchroniseerKolommen() override;
  void SetSizeGridGoed() override;
  // The widest text column kolom can show, by its value kind and lengths
  // (for an amount: its sign and every digit): what the column is sized
  // for. EGridFout for a kind the grid does not know.
  std::string BreedsteTekst(int kolom) const;
  void BewaarOngedaanInfo() override;
  bool SelectCell(int kolom, int rij) override;
  bool Kopieren() override;
  bool Knippen() override;
  bool Plakken() override;
  bool OngedaanMaken() override;
  bool StartRekenmachine(char toets, const std::string& tekst) override;
  bool IsRekenKolom() override;
  bool IsKolomReadonly(int kolom) override;
  void DrawCell(QPainter& canvas, int kolom, int rij, const QRect& rect, TGridDrawState state) override;
  std::string GetEditText(int kolom, int rij) override { return cellen_ ? cellen_->Cells(kolom, rij) : std::string(); }
  void SetEditText(int kolom, int rij, const std::string& tekst) override;
  bool KanOngedaanMaken() override;
  TZylInplaceEdit* MaakInplaceEditor() override;
  void DoEnter() override;
  void SizeChanged(int oudeKolommen, int oudeRijen) override;
  void KolomReadonlyGewijzigd(const TColObject& kolom) override;

  // ---- Popup commands (kolomgridcommands.cpp) ----
  virtual void EditorOngedaanMaken();
  virtual void EditorKopieren();
  virtual void EditorPlakken();
  virtual void EditorKnippen();
  virtual bool InvoegenBlancoRegel();
  virtual void LeegmakenRegel();
  virtual void EuroNaarGulden();
  virtual void GuldenNaarEuro();
  virtual void OpenRekenmachine();
  virtual void OpenKalender();
  virtual void VulVandaagIn();
  virtual void OpenLandKeuze();
  virtual void OmzettenNaarIBAN() {}
  virtual void BewerkMeerdereCellen();
  virtual void Doorkopieren();
  // Pastes TAB/CR LF text at the current cell (Windows-1252); false when
  // nothing of it could be pasted.
  bool PlakTekst(const std::string& tekst, bool metOngedaan);
  // Empties a block (grid coordinates), with undo.
  void WisBlok(int links, int boven, int rechts, int onder);
  // The context menu, made on the first call.
  TKolomPopUp* PopUp() const {
    PopupMenu();
    return popUp_;
  }
  // The grid may be edited: editing on, active and not all read-only.
  bool MagBewerken() const;

  // Hooks for descendants.
  virtual void VoegRegelToe() {}
  virtual bool ExtraWijdteNodig(int kolom, int rij) { (void)kolom, (void)rij; return false; }
  virtual int ExtraWijdte() { return 0; }

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void HerberekenAlleReadonly();
  void TerugNaarCel(int kolom, int rij);
  void ToonRuweTekst();
  bool VerwerkTeken(QKeyEvent* k);
  bool PlakTekstOp(const std::string& tekst, int kolom, int rij, bool metOngedaan);
  void EnkelePlak(const std::string& tekst);
  void MeerderePlak(const std::string& tekst, int c0, int r0);
  void BewaarPlakOngedaan(const std::string& tekst, int c0, int r0);
  void HerstelOngedaan(const ZylControls::TUndoInfo& info);
  void ZetWachtendOngedaan(int kolom, int rij);
  int EersteSchrijfbareKolom();
  bool RijIsLeeg(int rij) const;
  void ControleerHuidigeCel();
  void ZetHuidigeCelTekst(const std::string& tekst);
  bool IsDataCel(int kolom, int rij) const;

  TColData colData_;
  std::unique_ptr<KolBGrid32::TCelOpslag> cellen_;
  std::uint8_t decimalen_ = 0;
  int itemOffset_ = 0;
  wtAlg32::TNummerStyle nummerStyle_ = wtAlg32::TNummerStyle::nsHorz;
  int textMarge_ = 2;
  bool negeerAlleenLezen_ = false;
  bool alleenLezen_ = false;
  std::string foutTekst_;
  bool rekenFout_ = false;
  bool bezigMetMaten_ = false;
  bool bezigMetVerlaten_ = false;
  TKolomPopUp* popUp_ = nullptr;
  ZylControls::TUndoInfo wachtend_;  // the cell's former text, pushed at the first change
  bool wachtendGezet_ = false;
  bool rekenmachineOpen_ = false;
  // The cell whose text the user changed (typed, pasted or set by a
  // command) and that is not stored yet; {-1, -1} for none. Only that cell
  // is stored when it is left: a cell merely passed through holds its
  // display text, cut to the column's width, not the value itself.
  TGridCel getypteCel_{-1, -1};
  // The text the typed cell held before the typing began.
  std::string voorTypen_;
  // Called before the cell's text changes.
  void ZetGetypt(TGridCel cel);
  bool getypt_ = false;
  bool zonderMelding_ = false;  // an end by the system takes the cell: no box
  bool resultaatWacht_ = false;  // a calculator result arrived while the calculator was still open
};
