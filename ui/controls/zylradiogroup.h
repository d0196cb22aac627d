#pragma once
// The program's radio group for one-character answers and small choices.
// Each item has a hot character (the character after "&" in its caption,
// else its first character, lower-cased); the group's value is that
// character, a character of ReturnedChars, or an index. Only the items whose
// hot character is in EnabledChars can be chosen; the group can show no
// choice at all. Exclusivity is the group's own: the buttons are not
// auto-exclusive.
#include <QRadioButton>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "foundation/tcolor.h"
#include "foundation/valuekinds.h"
#include "ui/controls/binding.h"
#include "ui/controls/variabele.h"

class TZylCustomRadioGroup;

enum TSoortGroep : int { sgJaNee, sgNeeJa, sgManVrouw, sgGeen };
enum TArrangement : int { baHorizontal, baVertical, baTwoCols, baThreeCols };

// One button of a group.
class TGroupButton : public QRadioButton {
  Q_OBJECT
 public:
  TGroupButton(TZylCustomRadioGroup* groep, int index);
  int Index() const { return index_; }

 protected:
  void nextCheckState() override;
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  TZylCustomRadioGroup* groep_;
  int index_;
};

class TZylCustomRadioGroup : public QWidget, public wtAlg32::IGebondenControl {
  Q_OBJECT
 public:
  static constexpr int kMaxItems = 16;

  explicit TZylCustomRadioGroup(QWidget* parent = nullptr);

  // Captions (Windows-1252). Changing them keeps the choice by its value
  // character.
  void SetItems(const std::vector<std::string>& items);
  const std::vector<std::string>& Items() const { return items_; }
  int Count() const { return static_cast<int>(knoppen_.size()); }
  TGroupButton* Knop(int i) const { return knoppen_[static_cast<std::size_t>(i)]; }
  char HotChar(int i) const { return hot_[static_cast<std::size_t>(i)]; }
  bool KnopKiesbaar(int i) const { return aan_[static_cast<std::size_t>(i)]; }

  int ItemIndex() const { return index_; }
  void SetItemIndex(int v);
  TSoortGroep Soortgroep() const { return soort_; }
  void SetSoortgroep(TSoortGroep s);
  std::string EnabledChars() const { return enabledChars_; }
  void SetEnabledChars(const std::string& s);
  std::string ReturnedChars() const { return returnedChars_; }
  void SetReturnedChars(const std::string& s) { returnedChars_ = s; }
  std::string SelectedCh() const;
  void SetSelectedCh(const std::string& s);
  bool MustBeSelected() const { return mustBeSelected_; }
  void SetMustBeSelected(bool aan) { mustBeSelected_ = aan; }
  int ZerobasedOffset() const { return offset_; }
  void SetZerobasedOffset(int o) { offset_ = o; }
  int ItemNr() const { return itemNr_; }
  void SetItemNr(int nr) { itemNr_ = nr; }
  TArrangement Arrangement() const { return arrangement_; }
  void SetArrangement(TArrangement a);
  int GapHorz() const { return gapHorz_; }
  int GapVert() const { return gapVert_; }
  void SetGapHorz(int g);
  void SetGapVert(int g);
  // Lays the group out again and resizes it to fit.
  void SetBestFit(bool);
  bool WithShiftKey() const { return withShiftKey_; }
  void SetWithShiftKey(bool aan) { withShiftKey_ = aan; }
  bool OldHorzSizingMethod() const { return oldHorz_; }
  void SetOldHorzSizingMethod(bool aan);
  TColor BorderColor() const { return borderColor_; }
  void SetBorderColor(TColor k);
  bool NegeerAlleenLezen() const { return negeer_; }
  void SetNegeerAlleenLezen(bool aan);
  bool StaatOpZylVlak() const { return opVlak_; }
  void SetStaatOpZylVlak(bool aan);
  bool Vergrendeld() const { return vergrendeld_; }
  std::function<void()> OnDataModify;
  // An unbound group copies SelectedCh into this variable on every change.
  void ZetDirecteVariabele(const wtAlg32::TVariabele& var) { direct_ = var; }
  void WisDirecteVariabele() { direct_ = wtAlg32::TVariabele{}; }

  // Kind 0/1: SelectedCh := text; kind 9: ItemIndex := integer -
  // ZerobasedOffset; other kinds keep the choice.
  virtual void SetWaarde(const TWaardeRec& waarde);
  // Kind 9 when an integer was loaded, else 1 (yes/no groups) or 0 with
  // SelectedCh lower-cased.
  virtual void GetWaarde(TWaardeRec& waarde) const;
  void ZetAlleenLezen(bool vergrendeld);

  // Binding.
  QWidget* BindingWidget() override { return this; }
  void ZetBindingNummer(int nummer) override { itemNr_ = nummer; }
  void LaadWaarde(int, int, const TWaardeRec& waarde) override { SetWaarde(waarde); }
  bool LeesWaarde(int, int, TWaardeRec& waarde) override {
    GetWaarde(waarde);
    return true;
  }
  wtAlg32::LaadRegel Laadregel() const override { return wtAlg32::LaadRegel::LaadUitgeschakeld; }

  // Keys of the group and its buttons; true when handled.
  bool VerwerkToets(QKeyEvent* e);
  void KnopGekozen(int index);
  void FocusBinnen();
  void FocusMisschienWeg();

 protected:
  void paintEvent(QPaintEvent* e) override;
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void changeEvent(QEvent* e) override;
  // The left position of button i in a horizontal row, or -1 for the
  // position after the previous button.
  virtual int TabPositie(int) const { return -1; }
  void LayOut(bool aanpassen);

 private:
  void BouwKnoppen();
  void PasEnabledCharsToe();
  void Wijziging();
  void ZetIndexStil(int v);
  void Verlaat(bool vorige);
  int VolgendeKiesbare(int van, int stap) const;

  std::vector<std::string> items_;
  std::vector<TGroupButton*> knoppen_;
  std::array<char, kMaxItems> hot_{};
  std::array<bool, kMaxItems> aan_{};
  int index_ = -1;
  TSoortGroep soort_ = sgGeen;
  std::string enabledChars_;
  std::string returnedChars_;
  bool mustBeSelected_ = false;
  int offset_ = 0;
  int itemNr_ = 0;
  TArrangement arrangement_ = baHorizontal;
  int gapHorz_ = 1, gapVert_ = 1;
  bool withShiftKey_ = false;
  bool oldHorz_ = true;
  TColor borderColor_ = 0x000000;
  bool negeer_ = false;
  bool opVlak_ = false;
  bool vergrendeld_ = false;
  bool heeftFocus_ = false;
  bool stil_ = false;
  TvalType soortGeladen_ = val1KarStr;
  wtAlg32::TVariabele direct_;
};

class TZylRadioGroup : public TZylCustomRadioGroup {
  Q_OBJECT
 public:
  explicit TZylRadioGroup(QWidget* parent = nullptr) : TZylCustomRadioGroup(parent) {}
};

// A radio group whose buttons can stand at given left positions.
class TZylRadioGroupExt : public TZylRadioGroup {
  Q_OBJECT
 public:
  explicit TZylRadioGroupExt(QWidget* parent = nullptr) : TZylRadioGroup(parent) {}
  bool ItemTabbed() const { return itemTabbed_; }
  void SetItemTabbed(bool aan);
  // Entry i (digits only) is the left position of button i.
  void SetItemTabs(const std::vector<std::string>& tabs);

 protected:
  int TabPositie(int i) const override;

 private:
  bool itemTabbed_ = false;
  std::vector<std::string> tabs_;
};
