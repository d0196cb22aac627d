/*
 * Formats a typed value record as a caption and paints it. ZetWaarde checks the record's kind
 * against the label's, turns the value into text and then into a display string whose width
 * depends on kind, length, decimals and currency. The sample caption uses the same width
 * calculation for numbers. Painting splits by kind: numbers are drawn here, other kinds by the
 * base class.
 */
#include "ui/controls/calclabel.h"

#include <QPainter>

#include "foundation/gui/tekenwaarde.h"
#include "foundation/strtypes.h"
#include "ui/controls/controlfouten.h"
#include "ui/controls/varlist.h"

namespace ZylLabels {

// The relation is one-way: a valInt record fits a valPosInt field, but a valPosInt record reaches
// the default branch and fits its own kind alone. The text case compares a range, so it depends on
// the order of the TvalType values.
bool SoortPastBij(TvalType soort, TvalType veld) {
  switch (soort) {
    case val1KarStr:
      return veld == val1KarStr || veld == valJN;
    case valTekst:
    case valTekstMetAcc:
      return (veld >= valTekst && veld <= valJaarStr) || veld == valTekstMetAcc;
    case valInt:
      return veld == valJaarInt || veld == valPosInt || veld == valInt;
    case valExt:
      return veld == valPercExt || veld == valPosExt || veld == valExt;
    case valInt64:
      return veld == valPosInt64 || veld == valInt64;
    default:
      return soort == veld;
  }
}

}  // namespace ZylLabels

namespace {
// Relies on the numeric kinds lying together in TvalType, from valJaarInt up to valInt64; a kind
// inserted between them counts as a number for sizing and painting.
bool IsGetalSoort(TvalType t) { return t >= valJaarInt && t <= valInt64; }
}  // namespace

TCalcLabel::TCalcLabel(QWidget* parent) : TZylCustomLabel(parent) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  SetAutoSize(false);
  opmaak_ = loGetal;
  ToonVoorbeeld();
}

void TCalcLabel::SetHetType(TvalType t) {
  hetType_ = t;
  SetAutoSize(!IsGetalSoort(t));
}

int TCalcLabel::MaxLength() const { return wtAlgAll::StandaardMaxKars(maxLength_, hetType_); }

void TCalcLabel::SetMaxLength(int n) {
  // A length equal to the kind's default is stored as 0, so the label keeps following the default
  // when HetType changes later.
  maxLength_ = (n == wtAlgAll::StandaardMaxKars(0, hetType_)) ? 0 : n;
}

void TCalcLabel::SetDecimalen(int d) { decimalen_ = std::clamp(d, 0, 255); }

void TCalcLabel::SetValutaDisp(TValutaDisp v) { valutaDisp_ = v; }

std::string TCalcLabel::ValutaStr() const {
  switch (valutaDisp_) {
    case vdGeen: return "";
    case vdNormaal: return wtAlgAll::ValutaTeken;
    default: return valutaStr_;
  }
}

void TCalcLabel::SetValutaStr(const std::string& s) {
  std::size_t b = s.find_first_not_of(' ');
  std::size_t e = s.find_last_not_of(' ');
  std::string t = b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
  // Blanks are trimmed before the cut, so "  EURO" gives "EUR" and not a shorter piece.
  valutaStr_ = t.substr(0, 3);
}

void TCalcLabel::SetKolomGrid(QWidget* grid) {
  kolomGrid_ = grid;
  // A column number has no meaning without its grid, so both are cleared together.
  if (!grid) kolomNr_ = -1;
}

void TCalcLabel::ZetWaarde(const TWaardeRec& waarde) {
  // The check comes before any formatting, so a refused record leaves the old caption in place.
  if (!ZylLabels::SoortPastBij(waarde.Soort, hetType_))
    throw EvalFout("Type fout bij het brengen van berekende waarden naar scherm.");
  std::string tekst;
  wtAlgAll::MaakTypeToStr(waarde, decimalen_, tekst);
  const bool metValuta = valutaDisp_ != vdGeen;
  const std::string valuta = ValutaStr();
  int breedte = wtAlgAll::BerekenTekenKars(hetType_, metValuta, valuta, decimalen_, MaxLength());
  std::string caption;
  wtAlgAll::MaakDisplayStr(tekst, true, decimalen_, hetType_, breedte, metValuta, valuta, caption);
  ZetCaptionIntern(caption);
}

std::string TCalcLabel::VoorbeeldTekst() const {
  switch (hetType_) {
    case val1KarStr: return "A";
    case valJN: return "J/N";
    case valTekst:
    case valTekstMetAcc: return std::string(static_cast<std::size_t>(MaxLength()), 'A');
    case valPeriode: return "DD/MM-DD/MM";
    case valDatum: return "DD/MM/JJ";
    case valDatumEE: return "DD/MM/EEJJ";
    case valJaarStr:
    case valJaarInt: return "EEJJ";
    default: {
      std::string t(static_cast<std::size_t>(MaxLength()), '9');
      // With a MaxLength of 5 and 2 decimals the sample is "99999,99" before the currency and
      // layout are applied.
      if (decimalen_ > 0) t += "," + std::string(static_cast<std::size_t>(decimalen_), '9');
      const bool metValuta = valutaDisp_ != vdGeen;
      int breedte = wtAlgAll::BerekenTekenKars(hetType_, metValuta, ValutaStr(), decimalen_, MaxLength());
      std::string r;
      wtAlgAll::GetalDisplayStr(t, decimalen_, hetType_, breedte, metValuta, ValutaStr(), r);
      return r;
    }
  }
}

void TCalcLabel::ToonVoorbeeld() {
  ZetCaptionIntern(VoorbeeldTekst());
  // An auto-sizing label is left alone; a fixed one gets the width of its sample plus 4 pixels.
  // The setters above do not call this, so a change of kind or length shows in the sample after a
  // new call.
  if (!AutoSize()) resize(fontMetrics().horizontalAdvance(text()) + 4, height());
}

void TCalcLabel::paintEvent(QPaintEvent* e) {
  if (!IsGetalSoort(hetType_)) {
    TZylCustomLabel::paintEvent(e);
    return;
  }
  QPainter p(this);
  if (!Transparent()) p.fillRect(rect(), palette().color(QPalette::Window));
  p.setFont(font());
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  wtAlgAll::TekenWaarde(Caption(), rect(), p, 2, 0, hetType_, valutaDisp_, ValutaStr());
}

namespace wtAlg32 {

// The label's kind is read at this moment and handed to the binding, so SetHetType has to come
// first.
void KoppelCalcLabelInteger(TCalcLabel* label, TVariabele variabele) {
  KoppelGebondenControl(label, label->HetType(), variabele);
}
void KoppelCalcLabelExtended(TCalcLabel* label, TVariabele variabele) {
  KoppelGebondenControl(label, label->HetType(), variabele);
}
void KoppelCalcLabelString(TCalcLabel* label, TVariabele variabele, int maxLengte) {
  KoppelGebondenControl(label, label->HetType(), variabele, maxLengte);
}

}  // namespace wtAlg32
