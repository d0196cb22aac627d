#pragma once
// A label that shows a computed value, formatted by its value kind like a
// grid cell (zero shown with its decimals); numbers are drawn right-aligned
// with the currency text at the left. Bound to its variable through the
// binding list; it never stores.
#include <QPointer>
#include <string>

#include "foundation/valuekinds.h"
#include "ui/controls/binding.h"
#include "ui/controls/zyllabel.h"

class TCalcLabel : public TZylCustomLabel, public wtAlg32::IGebondenControl {
  Q_OBJECT
 public:
  explicit TCalcLabel(QWidget* parent = nullptr);

  TvalType HetType() const { return hetType_; }
  // Numbers keep a fixed width; other kinds size themselves.
  void SetHetType(TvalType t);
  // The kind's default when none of its own is stored.
  int MaxLength() const;
  void SetMaxLength(int n);
  int OpgeslagenMaxLength() const { return maxLength_; }
  int Decimalen() const { return decimalen_; }
  void SetDecimalen(int d);
  TValutaDisp ValutaDisp() const { return valutaDisp_; }
  void SetValutaDisp(TValutaDisp v);
  // '' for vdGeen, the program's currency text for vdNormaal, the own
  // text for vdSpeciaal.
  std::string ValutaStr() const;
  // Keeps the first 3 characters without surrounding blanks.
  void SetValutaStr(const std::string& s);
  QWidget* KolomGrid() const { return kolomGrid_; }
  void SetKolomGrid(QWidget* grid);
  int KolomNr() const { return kolomNr_; }
  void SetKolomNr(int nr) { kolomNr_ = nr; }
  int BindingNummer() const { return nummer_; }

  // Shows a value; a record of a kind that does not fit HetType raises
  // EvalFout.
  void ZetWaarde(const TWaardeRec& waarde);
  // The sample text of the kind ("J/N", "DD/MM/JJ", 9's ...).
  std::string VoorbeeldTekst() const;
  void ToonVoorbeeld();

  // Binding.
  QWidget* BindingWidget() override { return this; }
  void ZetBindingNummer(int nummer) override { nummer_ = nummer; }
  void LaadWaarde(int, int, const TWaardeRec& waarde) override { ZetWaarde(waarde); }
  bool LeesWaarde(int, int, TWaardeRec&) override { return false; }
  wtAlg32::LaadRegel Laadregel() const override { return wtAlg32::LaadRegel::LaadUitgeschakeld; }
  TvalType GebondenType() const override { return hetType_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  TvalType hetType_ = valInt;
  int maxLength_ = 0;
  int decimalen_ = 0;
  TValutaDisp valutaDisp_ = vdGeen;
  std::string valutaStr_;
  QPointer<QWidget> kolomGrid_;
  int kolomNr_ = -1;
  int nummer_ = 0;
};

namespace ZylLabels {
// Whether a record of kind soort may be shown in a field of kind veld.
bool SoortPastBij(TvalType soort, TvalType veld);
}  // namespace ZylLabels
