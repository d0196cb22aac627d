#pragma once
// The program's combo box for one bound value: a choice from the list
// (AlleenLezen, the default) or a free text with a history. Stores through
// the binding when the list closes and when the box is left; Enter acts as
// Tab, Up and Down move to the previous or next control, typed characters
// search the list incrementally (3 seconds between characters, shared by
// all boxes), and it has a small edit menu and the screen-wide lock.
#include <QComboBox>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/valuekinds.h"
#include "ui/controls/binding.h"

class QMenu;

class TZylCustomComboBox : public QComboBox, public wtAlg32::IGebondenControl {
  Q_OBJECT
 public:
  explicit TZylCustomComboBox(QWidget* parent = nullptr);

  // The clock of the incremental search in milliseconds (tests replace it;
  // nullptr restores the steady clock).
  static void ZetKlok(std::function<std::int64_t()> klok);

  TvalType HetType() const { return hetType_; }
  // Allowed: val1KarStr, valJN, valTekst, valPosInt, valInt, valTekstMetAcc
  // (others are ignored); forces AlleenLezen, MustBeSelected and
  // CaseSensitive as the kind requires.
  void SetHetType(TvalType t);
  bool AlleenLezen() const { return alleenLezen_; }
  void SetAlleenLezen(bool aan);
  bool MustBeSelected() const { return mustBeSelected_; }
  void SetMustBeSelected(bool aan);
  bool CaseSensitive() const { return caseSensitive_; }
  void SetCaseSensitive(bool aan);
  bool GeschiedenisOpslaan() const { return geschiedenis_; }
  void SetGeschiedenisOpslaan(bool aan) { geschiedenis_ = aan; }
  bool NegeerAlleenLezen() const { return negeer_; }
  void SetNegeerAlleenLezen(bool aan);

  // Items and text as Windows-1252.
  void SetItems(const std::vector<std::string>& items);
  std::string ItemTekst(int i) const;
  std::string Tekst() const;
  void SetTekst(const std::string& t);

  virtual void SetWaarde(const TWaardeRec& waarde);
  virtual void GetWaarde(TWaardeRec& waarde) const;

  void ZetAlleenLezen(bool vergrendeld);
  void SetEnabled(bool aan);
  bool EnabledWens() const { return wens_; }
  int BindingNummer() const { return nummer_; }

  // The edit menu's commands.
  void OngedaanMaken();
  void Kopieer();
  void Plak();
  void Knip();
  // The edit menu as it would open now (items enabled by the state).
  QMenu* MaakMenu(QWidget* ouder);

  // Binding.
  QWidget* BindingWidget() override { return this; }
  void ZetBindingNummer(int nummer) override { nummer_ = nummer; }
  void LaadWaarde(int, int, const TWaardeRec& waarde) override { SetWaarde(waarde); }
  bool LeesWaarde(int, int, TWaardeRec& waarde) override {
    GetWaarde(waarde);
    return true;
  }
  TvalType GebondenType() const override { return hetType_; }

  // Incremental search with one typed character (choice mode).
  void ZoekIncrementeel(char c);

 signals:
  void Gewijzigd();

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void showPopup() override;
  void hidePopup() override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  void Bewaar();
  void WerkGeschiedenisBij();
  void SignaleerWijziging();

  TvalType hetType_ = valTekst;
  bool alleenLezen_ = true;
  bool mustBeSelected_ = false;
  bool caseSensitive_ = false;
  bool geschiedenis_ = false;
  bool negeer_ = false;
  bool vergrendeld_ = false;
  bool wens_ = true;
  bool heeftFocus_ = false;
  bool tekstGewijzigd_ = false;
  int nummer_ = 0;
  int focusIndex_ = -1;
  std::string focusTekst_;
  int vorigeIndex_ = -1;
  int onthoudenIndex_ = -1;
  std::string onthoudenTekst_;
};

class TZylComboBox : public TZylCustomComboBox {
  Q_OBJECT
 public:
  explicit TZylComboBox(QWidget* parent = nullptr) : TZylCustomComboBox(parent) {}
};
