#pragma once
// The program's check box: bound to a one-character answer ("j" checked,
// '' not) or to an integer (1/0); every toggle stores through the binding.
// Typing j/J checks, n/N unchecks, another printable character toggles,
// Backspace/Delete uncheck; Enter moves on; the arrows and Tab record the
// direction of travel. Takes part in the screen-wide read-only lock.
#include <QCheckBox>

#include "foundation/valuekinds.h"
#include "ui/controls/binding.h"

class TZylCheckBox : public QCheckBox, public wtAlg32::IGebondenControl {
  Q_OBJECT
 public:
  explicit TZylCheckBox(QWidget* parent = nullptr);

  // Kind 0/1: checked exactly when the text is "j"; kind 9: when the
  // integer is not 0; other kinds leave the box. The kind is remembered.
  virtual void SetWaarde(const TWaardeRec& waarde);
  // The remembered kind: "j" or '' (0/1), 1 or 0 (9).
  virtual void GetWaarde(TWaardeRec& waarde) const;

  // The screen-wide lock; ignored with NegeerAlleenLezen.
  void ZetAlleenLezen(bool vergrendeld);
  // The own Enabled wish; only recorded while locked.
  void SetEnabled(bool aan);
  bool EnabledWens() const { return wens_; }
  bool Vergrendeld() const { return vergrendeld_; }
  bool NegeerAlleenLezen() const { return negeer_; }
  void SetNegeerAlleenLezen(bool aan);
  bool StaatOpZylVlak() const { return opVlak_; }
  void SetStaatOpZylVlak(bool aan);
  int BindingNummer() const { return nummer_; }

  // Binding.
  QWidget* BindingWidget() override { return this; }
  void ZetBindingNummer(int nummer) override { nummer_ = nummer; }
  void LaadWaarde(int, int, const TWaardeRec& waarde) override { SetWaarde(waarde); }
  bool LeesWaarde(int, int, TWaardeRec& waarde) override {
    GetWaarde(waarde);
    return true;
  }

 protected:
  void nextCheckState() override;
  void keyPressEvent(QKeyEvent* e) override;
  bool event(QEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;

 private:
  void Bewaar();
  int nummer_ = 0;
  TvalType soort_ = val1KarStr;
  bool wens_ = true;
  bool vergrendeld_ = false;
  bool negeer_ = false;
  bool opVlak_ = false;
};
