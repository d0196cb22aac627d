/*
 * Lets binding code run without a real form or grid: messages to the current form land in a list,
 * and controls keep plain values that a test sets and reads. A test first makes a BindingOmgeving,
 * which puts its form in HuidigForm and empties the variable list, and then binds its NepControl
 * or NepGrid. Storing goes through BewaarControlWaarde, and loading comes back through LaadWaarde.
 * The globals are shared, so two environments may only be nested, the inner one ending first.
 */
#pragma once
// Stand-ins for the binding tests: a current form that records its
// messages, a bound control whose value the test sets, and a column grid
// of three columns that numbers its cells like the real one.
#include <QWidget>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "foundation/formservices.h"
#include "foundation/valuekinds.h"
#include "ui/controls/binding.h"
#include "ui/controls/varlist.h"

namespace bindingtest {

// Sent and posted messages share one list, in call order. A posted one is only noted: it is never
// delivered later and does not run bijWijziging.
struct OpnameForm : ZylForms::IZylForm {
  struct Bericht {
    int msg;
    std::intptr_t w, l;
  };
  std::vector<Bericht> verzonden;
  std::function<void()> bijWijziging;
  void SendMessage(int msg, std::intptr_t w, std::intptr_t l) override {
    verzonden.push_back({msg, w, l});
    // Runs inside the send, after the message is noted, so a hook that asks Aantal1428() already
    // counts this one.
    if (msg == 1428 && bijWijziging) bijWijziging();
  }
  void PostMessage(int msg, std::intptr_t w, std::intptr_t l) override { verzonden.push_back({msg, w, l}); }
  int Aantal1428() const {
    int n = 0;
    for (auto& b : verzonden) n += b.msg == 1428;
    return n;
  }
};

// Makes the recording form current and resets the shared state; restores
// it afterwards.
struct BindingOmgeving {
  OpnameForm form;
  ZylForms::IZylForm* oud = HuidigForm;
  BindingOmgeving() {
    HuidigForm = &form;
    GegevensGewijzigd = false;
    UpdateNodig = false;
    InvoerAkkoord = false;
    MeldWijzigingen = true;
    wtAlg32::Varlijst->MaakLeeg();
  }
  ~BindingOmgeving() {
    wtAlg32::Varlijst->MaakLeeg();
    HuidigForm = oud;
    GegevensGewijzigd = false;
    UpdateNodig = false;
  }
};

// Ignores column and row, as it holds one value. What was loaded and what will be read are
// separate fields, so a load never changes what Bewaar() offers.
class NepControl : public QWidget, public wtAlg32::IGebondenControl {
 public:
  explicit NepControl(QWidget* parent = nullptr) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
  QWidget* BindingWidget() override { return this; }
  void ZetBindingNummer(int n) override { nummer = n; }
  void LaadWaarde(int, int, const TWaardeRec& w) override {
    geladen = w;
    ++laadTeller;
    // Called last, so the hook sees the new value and count.
    if (bijLaden) bijLaden();
  }
  bool LeesWaarde(int, int, TWaardeRec& w) override {
    w = waarde;
    return true;
  }
  void Bewaar() { wtAlg32::BewaarControlWaarde(nummer, this); }
  int nummer = 0;
  int laadTeller = 0;
  TWaardeRec geladen;
  TWaardeRec waarde;
  std::function<void()> bijLaden;
};

class NepGrid : public QWidget, public wtAlg32::IGebondenGrid {
 public:
  explicit NepGrid(QWidget* parent = nullptr, wtAlg32::TNummerStyle stijl = wtAlg32::TNummerStyle::nsHorz)
      : QWidget(parent), stijl_(stijl) {
    setFocusPolicy(Qt::StrongFocus);
  }
  QWidget* BindingWidget() override { return this; }
  TvalType KolomValidatie(int kolom) const override { return kolommen[static_cast<std::size_t>(kolom)]; }
  int GetVarIndex(int kolom, int rij) const override {
    // Numbers run along the rows: offset 10, three columns, row 2, column 1 gives 10 + 2 * 3 + 1 =
    // 17.
    if (stijl_ == wtAlg32::TNummerStyle::nsHorz) return offset_ + rij * static_cast<int>(kolommen.size()) + kolom;
    // Numbers run down each column from its own start. With the default starts of 0 the columns
    // share numbers, so a test of this style sets kolomOffset, one entry per column.
    return offset_ + kolomOffset[static_cast<std::size_t>(kolom)] + rij;
  }
  int ItemOffset() const override { return offset_; }
  void ZetItemOffset(int o) override { offset_ = o; }
  bool IsInvoerbaar() const override { return isEnabled() && actief && !allesAlleenLezen; }
  void LaadWaarde(int k, int r, const TWaardeRec& w) override { cellen[{k, r}] = w; }
  bool LeesWaarde(int k, int r, TWaardeRec& w) override {
    // A cell never loaded is created here and reads as a default record.
    w = cellen[{k, r}];
    return true;
  }
  std::vector<TvalType> kolommen{valTekst, valInt, valExt};
  std::vector<int> kolomOffset{0, 0, 0};
  bool actief = true;
  bool allesAlleenLezen = false;
  std::map<std::pair<int, int>, TWaardeRec> cellen;

 private:
  wtAlg32::TNummerStyle stijl_;
  int offset_ = 0;
};

// This helper and the two below fill only the field that belongs to the kind; the others keep
// their defaults.
inline TWaardeRec Tekst(const std::string& t, TvalType s = valTekst) {
  TWaardeRec w;
  w.Soort = s;
  w.Tekst = t;
  return w;
}
inline TWaardeRec Getal(int g) {
  TWaardeRec w;
  w.Soort = valInt;
  w.Getal = g;
  return w;
}
inline TWaardeRec Bedrag(long double b) {
  TWaardeRec w;
  w.Soort = valExt;
  w.Bedrag = b;
  return w;
}

}  // namespace bindingtest
