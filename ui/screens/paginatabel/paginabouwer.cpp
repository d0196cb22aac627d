#include "ui/screens/paginatabel/paginabouwer.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QToolButton>
#include <algorithm>
#include <map>

#include "platform/codec1252.h"
#include "platform/qt/qtcodec.h"
#include "ui/controls/calclabel.h"
#include "ui/controls/schermwandelingen.h"
#include "ui/controls/varlist.h"
#include "ui/controls/zylcheckbox.h"
#include "ui/screens/paginatabel/schermcontrols.h"

namespace paginatabel {

using wtAlg32::TVariabele;

namespace {

// A table text as the program shows it: Windows-1252, year codes replaced.
std::string Caption(const std::string& utf8) { return wtAlg32::VervangJaarCodes(platform::W(utf8), nullptr); }

TNewLabel* MaakLabel(QWidget* ouder, const std::string& naam, const std::string& tekst, TLabelOpmaak stijl) {
  auto* l = new TNewLabel(ouder);
  l->setObjectName(QString::fromStdString(naam));
  l->SetLabelOpmaak(stijl);
  l->SetCaption(Caption(tekst));
  return l;
}

struct GridInfo {
  TSchermGrid* grid = nullptr;
  QVBoxLayout* labels = nullptr;  // the labels of a grid's rows, one under the other
  int kolommen = 0;
  int rijen = 0;
  std::map<int, const TGridCel*> kolom;  // the first cell naming each column
};

void ZetKolom(TSchermGrid& g, const TGridCel& c) {
  TColObject& k = g.Kolom(c.kolom);
  k.SetValidatie(c.soort);
  if (c.decimalen) k.SetDecs(c.decimalen);
  if (c.maxKars) k.SetMaxKars(c.maxKars);
  if (!c.specStr.empty()) k.SetSpecStr(c.specStr);
  if (!c.maxWaarde.empty()) k.SetMaxValueStr(c.maxWaarde);
  if (!c.minWaarde.empty()) k.SetMinValueStr(c.minWaarde);
  if (c.alleenLezen) k.SetReadonly(true);
  k.SetDisplayNul(c.toonNul);
  g.ZetKleineLetter(c.kolom, c.kleineLetter);
}

}  // namespace

QWidget* ZoekControl(const QWidget* onder, const std::string& id) {
  if (!onder || id.empty()) return nullptr;
  return onder->findChild<QWidget*>(QString::fromStdString(id));
}

void BouwPagina(QWidget* pagina, TPaginaRijen rijen) {
  auto* rooster = new QGridLayout(pagina);
  rooster->setContentsMargins(8, 8, 8, 8);
  rooster->setHorizontalSpacing(12);
  rooster->setVerticalSpacing(4);
  std::map<std::string, GridInfo> grids;
  std::map<std::string, TRijSoort> soorten;
  int regel = -1;
  QHBoxLayout* lijn = nullptr;

  QVBoxLayout* labelKolom = nullptr;
  auto nieuweLijn = [&](const TPaginaRij& r) {
    ++regel;
    labelKolom = new QVBoxLayout();
    labelKolom->setSpacing(0);
    rooster->addLayout(labelKolom, regel, 0);
    if (!r.label.empty() && r.soort != TRijSoort::Label && r.soort != TRijSoort::Link &&
        r.soort != TRijSoort::Kop && r.soort != TRijSoort::Knop) {
      TNewLabel* l = MaakLabel(pagina, r.LabelNaam(), r.label, loNormaal);
      if (r.verborgen) l->hide();
      labelKolom->addWidget(l, 0, Qt::AlignLeft | Qt::AlignVCenter);
    }
    lijn = new QHBoxLayout();
    lijn->setSpacing(6);
    rooster->addLayout(lijn, regel, 1);
  };
  auto plaats = [&](const TPaginaRij& r, QWidget* w) {
    if (!r.naast || !lijn) {
      nieuweLijn(r);
    } else if (!r.label.empty() && (r.soort == TRijSoort::Grid || r.soort == TRijSoort::Radio ||
                                     r.soort == TRijSoort::Check || r.soort == TRijSoort::Calc)) {
      TNewLabel* l = MaakLabel(pagina, r.LabelNaam(), r.label, loNormaal);
      if (r.verborgen) l->hide();
      lijn->addWidget(l);
    }
    lijn->addWidget(w, 0, Qt::AlignLeft | Qt::AlignVCenter);
  };

  for (const TPaginaRij& r : rijen) {
    if (!r.id.empty()) {
      auto [it, nieuw] = soorten.emplace(r.id, r.soort);
      if (!nieuw && (it->second != r.soort || r.soort != TRijSoort::Grid))
        throw EPaginaTabelFout("Paginatabel: de naam " + r.id + " staat twee keer in de tabel");
    }
    QWidget* w = nullptr;
    switch (r.soort) {
      case TRijSoort::Grid: {
        GridInfo& info = grids[r.id];
        info.kolommen = std::max(info.kolommen, r.cel.kolom + 1);
        info.rijen = std::max(info.rijen, r.cel.rij + 1);
        info.kolom.emplace(r.cel.kolom, &r.cel);
        if (info.grid) {
          // Another cell of a grid placed before: a row's label under the grid's first label.
          if (!r.label.empty()) {
            TNewLabel* l = MaakLabel(pagina, r.LabelNaam(), r.label, loNormaal);
            if (info.labels) info.labels->addWidget(l, 0, Qt::AlignLeft | Qt::AlignVCenter);
            else if (lijn) lijn->addWidget(l);
          }
          continue;
        }
        info.grid = new TSchermGrid(pagina);
        w = info.grid;
        w->setObjectName(QString::fromStdString(r.id));
        plaats(r, w);
        if (!r.naast) info.labels = labelKolom;
        if (r.verborgen) w->hide();
        continue;
      }
      case TRijSoort::Radio: {
        auto* g = new TSchermRadioGroup(pagina);
        std::vector<std::string> items;
        for (const std::string& i : r.items) items.push_back(Caption(i));
        g->SetItems(items);
        if (!r.tekens.empty()) g->SetReturnedChars(r.tekens);
        g->SetArrangement(items.size() > 3 ? baTwoCols : baHorizontal);
        // Each button as wide as its caption; the second fit places the
        // buttons in the group's own height.
        g->SetOldHorzSizingMethod(false);
        g->SetBestFit(true);
        g->SetBestFit(true);
        g->setFixedSize(g->size());
        w = g;
        break;
      }
      case TRijSoort::Check:
        w = new TZylCheckBox(pagina);
        break;
      case TRijSoort::Calc: {
        auto* c = new TCalcLabel(pagina);
        c->SetHetType(r.calcSoort);
        c->SetDecimalen(r.calcDecimalen);
        if (r.calcLengte) c->SetMaxLength(r.calcLengte);
        c->SetLabelOpmaak(r.stijl == loNormaal ? loGetal : r.stijl);
        w = c;
        break;
      }
      case TRijSoort::Label:
      case TRijSoort::Link:
      case TRijSoort::Kop: {
        TNewLabel* l = MaakLabel(pagina, r.id, r.label, r.soort == TRijSoort::Link ? loNormaal : r.stijl);
        if (r.soort == TRijSoort::Link) {
          l->SetHyperlink(r.link);
          l->SetHotTrack(true);
        }
        if (r.verborgen) l->hide();
        if (r.naast && lijn) {
          lijn->addWidget(l);
        } else {
          ++regel;
          rooster->addWidget(l, regel, 0, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
          lijn = nullptr;
        }
        continue;
      }
      case TRijSoort::Knop: {
        auto* k = new QToolButton(pagina);
        k->setText(platform::qt::toQString(Caption(r.label)));
        k->setFocusPolicy(Qt::NoFocus);
        w = k;
        break;
      }
    }
    w->setObjectName(QString::fromStdString(r.id));
    plaats(r, w);
    if (r.verborgen) w->hide();
  }
  for (auto& [id, info] : grids) {
    TSchermGrid& g = *info.grid;
    g.SetKolomCount(info.kolommen);
    g.SetKolomCountShow(info.kolommen);
    g.SetRijCount(info.rijen);
    g.SetRijCountShow(info.rijen);
    for (const auto& [k, cel] : info.kolom) ZetKolom(g, *cel);
    g.Loaded();
    g.setFixedSize(g.size());
  }
  for (QHBoxLayout* l : pagina->findChildren<QHBoxLayout*>()) l->addStretch(1);
  rooster->setColumnStretch(1, 1);
  rooster->setRowStretch(regel + 1, 1);
}

void KoppelPagina(QWidget* pagina, TPaginaRijen rijen, returndata::ReturnData& rd, const TKoppelContext& context) {
  for (const TPaginaRij& r : rijen) {
    if (!r.veld) continue;
    QWidget* w = ZoekControl(pagina, r.id);
    if (!w) throw EPaginaTabelFout("Paginatabel: geen control " + r.id + " op de pagina");
    const TVariabele var = r.veld(rd, context);
    const int lengte = r.lengte ? r.lengte : var.Capaciteit();
    using S = TVariabele::Soort;
    auto fout = [&] { throw EPaginaTabelFout("Paginatabel: " + r.id + " past niet bij zijn veld"); };
    switch (r.soort) {
      case TRijSoort::Grid: {
        auto* g = dynamic_cast<TSchermGrid*>(w);
        if (!g) fout();
        if (var.soort() == S::Tekst) wtAlg32::KoppelKolomGridString(r.cel.kolom, r.cel.rij, g, var, lengte);
        else if (var.soort() == S::I32) wtAlg32::KoppelKolomGridInteger(r.cel.kolom, r.cel.rij, g, var);
        else if (var.soort() == S::Ext80 || var.soort() == S::ExtEigen)
          wtAlg32::KoppelKolomGridExtended(r.cel.kolom, r.cel.rij, g, var);
        else fout();
        break;
      }
      case TRijSoort::Radio: {
        auto* g = dynamic_cast<TZylCustomRadioGroup*>(w);
        if (!g) fout();
        if (var.soort() == S::Tekst) wtAlg32::KoppelRadioGroupChar(g, var, lengte);
        else if (var.soort() == S::I32) wtAlg32::KoppelRadioGroupInteger(g, var);
        else fout();
        break;
      }
      case TRijSoort::Check: {
        auto* c = dynamic_cast<TZylCheckBox*>(w);
        if (!c) fout();
        if (var.soort() == S::Tekst) wtAlg32::KoppelCheckBoxChar(c, var, lengte);
        else if (var.soort() == S::I32) wtAlg32::KoppelCheckBoxInteger(c, var);
        else fout();
        break;
      }
      case TRijSoort::Calc: {
        auto* c = dynamic_cast<TCalcLabel*>(w);
        if (!c) fout();
        if (var.soort() == S::Tekst) wtAlg32::KoppelCalcLabelString(c, var, lengte);
        else if (var.soort() == S::I32) wtAlg32::KoppelCalcLabelInteger(c, var);
        else if (var.soort() == S::Ext80 || var.soort() == S::ExtEigen) wtAlg32::KoppelCalcLabelExtended(c, var);
        else fout();
        break;
      }
      default:
        fout();
    }
  }
  if (wtAlg32::Varlijst) wtAlg32::Varlijst->HernummerTabVolgorde();
}

std::vector<std::string> GebondenIds(TPaginaRijen rijen) {
  std::vector<std::string> ids;
  for (const TPaginaRij& r : rijen)
    if (r.veld && std::find(ids.begin(), ids.end(), r.id) == ids.end()) ids.push_back(r.id);
  return ids;
}

}  // namespace paginatabel
