#include "ui/screens/paginatabel/paginabouwer.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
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
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/opmaak.h"
#include "ui/screens/paginatabel/schermcontrols.h"

namespace paginatabel {

using wtAlg32::TVariabele;

namespace {

// A table text as the program shows it: Windows-1252, year codes replaced.
std::string Caption(const std::string& utf8) { return wtAlg32::VervangJaarCodes(platform::W(utf8), nullptr); }

TNewLabel* MaakLabel(QWidget* ouder, const std::string& naam, const std::string& tekst, TLabelOpmaak stijl) {
  auto* l = new TNewLabel(ouder);
  l->setObjectName(QString::fromStdString(naam));
  // In the font the screen's class styling gives it (ZetOpmaak with the
  // window's measures, when the screen or a page made later is styled), so
  // its text is measured once and not first in the default font.
  l->SetLabelOpmaak(stijl, ZylForms::KlasseGrootte(Venstermaten.FontGrootte, Venstermaten.FontNaam),
                    Venstermaten.FontNaam);
  l->SetCaption(Caption(tekst));
  return l;
}

struct GridInfo {
  TSchermGrid* grid = nullptr;
  QVBoxLayout* labels = nullptr;  // the labels of a grid's rows, one under the other
  QHBoxLayout* lijn = nullptr;    // the line that holds the grid
  int regel = -1;                 // that line's row in the page's layout
  bool lijnMetLabel = false;      // the line has a label at the left
  int kolommen = 0;
  int rijen = 0;
  int zichtbaar = 0;  // rows shown; 0: all
  std::map<int, const TGridCel*> kolom;  // the first cell naming each column
  std::vector<std::pair<int, QWidget*>> rijLabels;  // the label of each row in labels
};

// A strip of texts that stand over or under the columns of a grid.
struct Strook {
  QWidget* widget = nullptr;
  QHBoxLayout* lijn = nullptr;  // the strip's line, when the strip starts it
  int regel = -1;
  bool lijnMetLabel = false;
  std::vector<std::pair<const TPaginaRij*, TZylCustomLabel*>> teksten;
};

// Where a widget starts in its line (the line's own coordinates), from the
// size hints of the items before it.
int XInLijn(QHBoxLayout* lijn, const QWidget* w) {
  int x = 0;
  for (int i = 0; lijn && i < lijn->count(); ++i) {
    QLayoutItem* item = lijn->itemAt(i);
    if (item->widget() == w) return x;
    if (item->isEmpty()) continue;
    x += item->sizeHint().width() + lijn->spacing();
  }
  return x;
}

// Left edge and width of a grid column within the grid.
std::pair<int, int> KolomRand(const TSchermGrid& g, int kolom) {
  const int lijn = g.GridLineWidth();
  int x = lijn;
  for (int c = 0; c < kolom; ++c) x += g.GetColWidths(c) + lijn;
  return {x, g.GetColWidths(kolom)};
}

void LijnLabelsUit(GridInfo& info) {
  if (info.labels && !info.rijLabels.empty()) LijnRijLabelsUit(*info.grid, info.labels, info.rijLabels);
}

// Places the texts of a strip right-aligned with their columns; a text
// wider than its column widens the column.
void PlaatsStrook(Strook& s, std::map<std::string, GridInfo>& grids) {
  int breedte = 0, hoogte = 0;
  for (auto& [rij, tekst] : s.teksten) {
    auto it = grids.find(rij->kolomGrid);
    if (it == grids.end() || !it->second.grid)
      throw EPaginaTabelFout("Paginatabel: " + rij->id + " staat onder een onbekend grid " + rij->kolomGrid);
    TSchermGrid& g = *it->second.grid;
    if (rij->kolomNr < 0 || rij->kolomNr >= g.KolomCount())
      throw EPaginaTabelFout("Paginatabel: " + rij->id + " staat onder een kolom die " + rij->kolomGrid + " niet heeft");
    const QSize nodig = tekst->sizeHint().expandedTo(tekst->minimumSizeHint());
    auto [links, kolomBreedte] = KolomRand(g, rij->kolomNr);
    const int marge = g.TextMarge() + g.GridLineWidth();
    if (nodig.width() + marge > kolomBreedte) {
      const int extra = nodig.width() + marge - kolomBreedte;
      g.SetColWidths(rij->kolomNr, kolomBreedte + extra);
      g.setFixedSize(g.width() + extra, g.height());
    }
    hoogte = std::max(hoogte, nodig.height());
  }
  for (auto& [rij, tekst] : s.teksten) {
    GridInfo& info = grids[rij->kolomGrid];
    TSchermGrid& g = *info.grid;
    auto [links, kolomBreedte] = KolomRand(g, rij->kolomNr);
    const int x = XInLijn(info.lijn, info.grid) + links;
    // Over a number column the text ends where the numbers end; over a text
    // or date column it starts where the text starts.
    if (KolSGrid::IsGetalKind(g.Kolom(rij->kolomNr).Validatie())) {
      tekst->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      tekst->setGeometry(x, 0, kolomBreedte - g.TextMarge(), hoogte);
    } else {
      tekst->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      tekst->setGeometry(x + g.TextMarge(), 0, kolomBreedte - g.TextMarge(), hoogte);
    }
    breedte = std::max(breedte, x + kolomBreedte);
  }
  s.widget->setFixedSize(breedte, hoogte);
}

}  // namespace

namespace {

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

void BouwPagina(QWidget* pagina, TPaginaRijen rijen, const std::function<void(QWidget*)>& opmaak) {
  auto* rooster = new QGridLayout(pagina);
  rooster->setContentsMargins(8, 8, 8, 8);
  rooster->setHorizontalSpacing(12);
  rooster->setVerticalSpacing(4);
  std::map<std::string, GridInfo> grids;
  std::map<std::string, TRijSoort> soorten;
  std::vector<Strook> stroken;
  int regel = -1;
  QHBoxLayout* lijn = nullptr;
  Strook* strook = nullptr;  // the strip of the current line

  QVBoxLayout* labelKolom = nullptr;
  QWidget* lijnLabel = nullptr;  // the label at the left of the current line
  auto rijLabel = [&](const TPaginaRij& r) {
    TNewLabel* l = MaakLabel(pagina, r.LabelNaam(), r.label, loNormaal);
    if (!r.link.empty() && r.soort == TRijSoort::Grid) {
      l->SetHyperlink(r.link);
      l->SetHotTrack(true);
    }
    if (r.verborgen) l->hide();
    return l;
  };
  auto nieuweLijn = [&](const TPaginaRij& r) {
    ++regel;
    labelKolom = new QVBoxLayout();
    labelKolom->setSpacing(0);
    rooster->addLayout(labelKolom, regel, 0);
    lijnLabel = nullptr;
    if (!r.label.empty() && r.soort != TRijSoort::Label && r.soort != TRijSoort::Link &&
        r.soort != TRijSoort::Kop && r.soort != TRijSoort::Knop) {
      lijnLabel = rijLabel(r);
      labelKolom->addWidget(lijnLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);
    }
    lijn = new QHBoxLayout();
    lijn->setSpacing(6);
    rooster->addLayout(lijn, regel, 1);
    strook = nullptr;
  };
  auto plaats = [&](const TPaginaRij& r, QWidget* w) {
    if (!r.naast || !lijn) {
      nieuweLijn(r);
    } else if (!r.label.empty() && (r.soort == TRijSoort::Grid || r.soort == TRijSoort::Radio ||
                                     r.soort == TRijSoort::Check || r.soort == TRijSoort::Calc)) {
      lijn->addWidget(rijLabel(r), 0, Qt::AlignLeft | Qt::AlignVCenter);
    }
    const bool grid = r.soort == TRijSoort::Grid;
    lijn->addWidget(w, 0, Qt::AlignLeft | (grid ? Qt::AlignTop : Qt::AlignVCenter));
  };
  // A text over or under a grid column: into the strip of its line.
  auto inStrook = [&](const TPaginaRij& r, TZylCustomLabel* w) {
    if (!r.naast || !lijn || !strook) {
      const bool nieuw = !r.naast || !lijn;
      if (nieuw) nieuweLijn(r);
      stroken.push_back({});
      strook = &stroken.back();
      if (nieuw) {
        strook->lijn = lijn;
        strook->regel = regel;
        strook->lijnMetLabel = lijnLabel != nullptr;
      }
      strook->widget = new QWidget(pagina);
      lijn->addWidget(strook->widget, 0, Qt::AlignLeft | Qt::AlignVCenter);
    }
    w->setParent(strook->widget);
    w->SetAutoSize(false);
    w->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    strook->teksten.push_back({&r, w});
  };
  stroken.reserve(rijen.size());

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
        info.zichtbaar = std::max(info.zichtbaar, r.zichtbareRijen);
        if (info.grid) {
          // Another cell of a grid placed before: a row's label under the grid's first label.
          if (!r.label.empty()) {
            TNewLabel* l = rijLabel(r);
            if (info.labels) {
              info.labels->addWidget(l, 0, Qt::AlignLeft | Qt::AlignVCenter);
              info.rijLabels.push_back({r.cel.rij, l});
            } else if (lijn) {
              lijn->addWidget(l);
            }
          }
          continue;
        }
        info.grid = new TSchermGrid(pagina);
        w = info.grid;
        w->setObjectName(QString::fromStdString(r.id));
        plaats(r, w);
        info.lijn = lijn;
        if (!r.naast) {
          info.regel = regel;
          info.lijnMetLabel = lijnLabel != nullptr;
          info.labels = labelKolom;
          if (lijnLabel) info.rijLabels.push_back({r.cel.rij, lijnLabel});
        }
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
        if (!r.kolomGrid.empty()) {
          c->setObjectName(QString::fromStdString(r.id));
          // Its column is widened for its widest value: the sample of its
          // own kind and length, as wide as every value it will show.
          c->ToonVoorbeeld();
          if (r.verborgen) c->hide();
          inStrook(r, c);
          continue;
        }
        w = c;
        break;
      }
      case TRijSoort::Label:
      case TRijSoort::Link:
      case TRijSoort::Kop: {
        TZylCustomLabel* l = nullptr;
        if (r.soort == TRijSoort::Label && r.stijl == loGetal && r.kolomGrid.empty()) {
          // An amount given as text stands as the computed amounts stand: as
          // wide as they are, its digits ending where theirs end.
          auto* c = new TCalcLabel(pagina);
          c->setObjectName(QString::fromStdString(r.id));
          c->SetHetType(valInt);
          c->SetMaxLength(kBedragCijfers);
          c->SetLabelOpmaak(loGetal);
          c->SetCaption(Caption(r.label));
          l = c;
        } else {
          TNewLabel* t = MaakLabel(pagina, r.id, r.label, r.soort == TRijSoort::Link ? loNormaal : r.stijl);
          if (r.soort == TRijSoort::Link) {
            t->SetHyperlink(r.link);
            t->SetHotTrack(true);
          }
          l = t;
        }
        if (r.verborgen) l->hide();
        // A text that the next row continues beside (a value or another
        // text) starts a line of its own: it stands where the captions
        // stand and the rest follows in the field column, on the same line.
        const std::size_t nr = static_cast<std::size_t>(&r - rijen.data());
        const bool vervolgd = r.soort == TRijSoort::Label && nr + 1 < rijen.size() && rijen[nr + 1].naast &&
                              rijen[nr + 1].kolomGrid.empty();
        if (!r.kolomGrid.empty()) {
          inStrook(r, l);
        } else if (r.naast && lijn) {
          if (dynamic_cast<TCalcLabel*>(l))
            lijn->addWidget(l, 0, Qt::AlignLeft | Qt::AlignVCenter);
          else
            lijn->addWidget(l);
        } else if (vervolgd) {
          nieuweLijn(r);
          labelKolom->addWidget(l, 0, Qt::AlignLeft | Qt::AlignVCenter);
          lijnLabel = l;
        } else {
          ++regel;
          rooster->addWidget(l, regel, 0, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
          lijn = nullptr;
          strook = nullptr;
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
    g.SetRijCountShow(info.zichtbaar > 0 ? std::min(info.zichtbaar, info.rijen) : info.rijen);
    for (const auto& [k, cel] : info.kolom) ZetKolom(g, *cel);
    g.Loaded();
    g.setFixedSize(g.size());
  }
  if (opmaak) opmaak(pagina);
  // The strips may widen their columns before the lines are measured.
  for (Strook& s : stroken) PlaatsStrook(s, grids);
  for (Strook& s : stroken) PlaatsStrook(s, grids);
  // The texts the table places in a grid's columns are its column headings:
  // the grid carries their number ("kolomkoppen"), so that a check can tell
  // a grid that has headings from one that shows none.
  for (Strook& s : stroken)
    for (const auto& [rij, tekst] : s.teksten) {
      if (rij->soort != TRijSoort::Label || rij->label.empty()) continue;
      TSchermGrid* g = grids[rij->kolomGrid].grid;
      g->setProperty("kolomkoppen", g->property("kolomkoppen").toInt() + 1);
    }
  for (auto& [id, info] : grids) LijnLabelsUit(info);
  // A table without labels at the left (a grid with column headings) starts
  // at the page's left edge, with the strips over and under it.
  auto overBreedte = [rooster](QHBoxLayout* l, int r) {
    rooster->removeItem(l);
    l->setParent(nullptr);
    rooster->addLayout(l, r, 0, 1, 2);
  };
  std::map<std::string, bool> breed;
  for (auto& [id, info] : grids) {
    const bool b = info.labels && info.regel >= 0 && !info.lijnMetLabel && info.rijLabels.empty();
    breed[id] = b;
    if (b) overBreedte(info.lijn, info.regel);
  }
  for (Strook& st : stroken) {
    if (!st.lijn || st.lijnMetLabel || st.teksten.empty()) continue;
    bool alle = true;
    for (const auto& [rij, tekst] : st.teksten) alle = alle && breed[rij->kolomGrid];
    if (alle) overBreedte(st.lijn, st.regel);
  }
  for (QHBoxLayout* l : pagina->findChildren<QHBoxLayout*>()) l->addStretch(1);
  rooster->setColumnStretch(1, 1);
  rooster->setRowStretch(regel + 1, 1);
}

void LijnRijLabelsUit(const TKolomGrid& g, QVBoxLayout* labels, std::vector<std::pair<int, QWidget*>> rijLabels) {
  while (QLayoutItem* item = labels->takeAt(0)) delete item;
  std::stable_sort(rijLabels.begin(), rijLabels.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const int lijn = g.GridLineWidth();
  int boven = lijn;
  for (int r = 0; r < g.FixedRows(); ++r) boven += g.GetRowHeights(r) + lijn;
  labels->setContentsMargins(0, boven, 0, 0);
  labels->setSpacing(0);
  std::size_t i = 0;
  const int getoond = std::max(g.RijCountShow(), 0);
  for (int r = 0; r < getoond; ++r) {
    const int hoogte = g.GetRowHeights(r + g.FixedRows()) + lijn;
    bool geplaatst = false;
    for (; i < rijLabels.size() && rijLabels[i].first == r; ++i) {
      QWidget* l = rijLabels[i].second;
      if (!geplaatst) l->setFixedHeight(std::max(hoogte, l->minimumSizeHint().height()));
      // A second label for the same row goes under the first one.
      labels->addWidget(l, 0, Qt::AlignLeft | Qt::AlignVCenter);
      geplaatst = true;
    }
    if (!geplaatst) labels->addSpacing(hoogte);
  }
  // Labels of rows that scroll out of sight stay under the shown ones.
  for (; i < rijLabels.size(); ++i) labels->addWidget(rijLabels[i].second, 0, Qt::AlignLeft);
  labels->addStretch(1);
}

QWidget* BouwRolPagina(QWidget* pagina, TPaginaRijen rijen) {
  auto* pl = new QVBoxLayout(pagina);
  pl->setContentsMargins(0, 0, 0, 0);
  auto* rol = new QScrollArea(pagina);
  rol->setFrameShape(QFrame::NoFrame);
  rol->setWidgetResizable(true);
  rol->setFocusPolicy(Qt::NoFocus);
  auto* inhoud = new QWidget(rol);
  BouwPagina(inhoud, rijen);
  rol->setWidget(inhoud);
  pl->addWidget(rol);
  return inhoud;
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
