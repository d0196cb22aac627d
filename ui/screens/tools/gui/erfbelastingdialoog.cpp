/*
 * Calculates inheritance tax in a dialog whose rows are bound to the fields of one shared
 * ErfbelastingGegevens record. Input goes into that record, Bereken works on it, and the result
 * rows show it. The relation is the exception: its list has no bound field, so cbRelatieClick
 * stores the choice itself. The tariff year is held from construction or showing until the dialog
 * is hidden.
 */
#include "ui/screens/tools/gui/erfbelastingdialoog.h"

#include <QLabel>

#include "platform/qt/qtcodec.h"
#include "ui/controls/schermwandelingen.h"
#include "ui/controls/zylcombobox.h"

using R = TRekenhulpRegel;

TfErfbelasting::TfErfbelasting(QWidget* eigenaar)
    : TRekenhulpDialoog(eigenaar, "TfErfbelasting", "Berekening erfbelasting") {
  // Kept from the start: no way out of the dialog leaves another tax year.
  tariefjaar_.emplace();
  // The rows keep pointers to these fields, so the record must outlive the dialog and stay at the
  // same address.
  TErfbelastingGegevens& g = ErfbelastingGegevens();
  BouwRegels({
      {.label = "Jaar van overlijden (2010-2021)", .naam = "kgJaarOverlijden", .soort = valJaarInt, .maxKars = 4,
       .minWaarde = "2010", .maxWaarde = "2021", .geheel = &g.EbJaar},
      {.label = "Belaste verkrijging", .naam = "kgBelasteVerkrijging", .soort = valPosInt, .geheel = &g.EbVerkrijging},
      {.control = R::Soort::Keuze, .label = "Relatie (verkrijger is .. van overledene)", .naam = "cbRelatie"},
      {.control = R::Soort::CalcLabel, .label = "Tariefgroep (1, 1a of 2)", .naam = "clTariefgroep",
       .soort = valTekst, .maxKars = 2, .tekst = &g.EbTariefgroep},
      {.control = R::Soort::CalcLabel, .label = "Vrijstelling", .naam = "clVrijstelling", .soort = valInt,
       .geheel = &g.EbVrijstelling},
      {.control = R::Soort::CalcLabel, .label = "Belastbare verkrijging", .naam = "clBelastbareVerkrijging",
       .soort = valInt, .geheel = &g.EbBelastbaar},
      {.control = R::Soort::CalcLabel, .label = "Belasting schijf 1: ", .naam = "clBelastingSchijf1",
       .labelNaam = "lblBelastingSchijf1", .soort = valInt, .geheel = &g.EbSchijf1},
      {.control = R::Soort::CalcLabel, .label = "Belasting schijf 2: ", .naam = "clBelastingSchijf2",
       .labelNaam = "lblBelastingSchijf2", .soort = valInt, .geheel = &g.EbSchijf2},
      {.control = R::Soort::CalcLabel, .label = "Belasting totaal", .naam = "clBelastingTotaal", .soort = valInt,
       .geheel = &g.EbTotaal},
  });
  VoegRegelToe("lInfo1", "Niet voor bijzondere vrijstellingen als BOR, ANBI/SBBI");
  VoegRegelToe("lInfo2", "Bij een partner wordt geen rekening met imputatie gehouden");
  // The name must match the one given to the choice row above; the result is used without a null
  // check.
  cbRelatie_ = findChild<TZylComboBox*>(QStringLiteral("cbRelatie"));
  cbRelatie_->SetHetType(valTekst);
  // The user's choice: picked from the list, or found by typing (the
  // incremental search reports through Gewijzigd). An index the list puts
  // back by itself when it opens is no choice.
  connect(cbRelatie_, &QComboBox::activated, this, [this](int positie) {
    if (vullen_) return;
    ZylForms::Afgeschermd("Relatie kiezen", [this, positie] { cbRelatieClick(positie); });
  });
  connect(cbRelatie_, &TZylCustomComboBox::Gewijzigd, this, [this] {
    if (vullen_) return;
    ZylForms::Afgeschermd("Relatie kiezen", [this] { cbRelatieClick(cbRelatie_->currentIndex()); });
  });
}

TfErfbelasting::~TfErfbelasting() = default;

// The order matters: EbInitialiseer sets up the record first, then ZetSchijven derives the bracket
// labels and their visibility from it.
void TfErfbelasting::Initialiseer(std::intptr_t startParameter) {
  TRekenhulpDialoog::Initialiseer(startParameter);
  EbInitialiseer(ErfbelastingGegevens());
  ZetSchijven();
}

void TfErfbelasting::NaTonen() {
  // NaVerbergen releases the tariff year, so a dialog shown a second time has to take hold of it
  // again.
  if (!tariefjaar_) tariefjaar_.emplace();
  // Filling the list can raise the same signals as a choice by the user. The flag keeps them from
  // marking the data as changed.
  vullen_ = true;
  std::vector<std::string> teksten;
  // The list follows the order of EbRelaties, so a position in the list is also the index stored
  // in EbRelatie.
  for (const TEbRelatie& r : EbRelaties) teksten.emplace_back(r.tekst);
  cbRelatie_->SetItems(teksten);
  cbRelatie_->setCurrentIndex(0);
  vullen_ = false;
  ErfbelastingGegevens().EbRelatie = 0;
}

void TfErfbelasting::NaVerbergen() {
  // The tax year of the opening, whatever way the dialog was left.
  tariefjaar_.reset();
}

// Position -1, when nothing is selected, counts as the first relation. The choice is stored before
// WaardeGewijzigd, so whatever that starts already sees the new value.
void TfErfbelasting::cbRelatieClick(int positie) {
  ErfbelastingGegevens().EbRelatie = positie < 0 ? 0 : positie;
  GegevensGewijzigd = true;
  WaardeGewijzigd();
}

// Gets the same record the rows are bound to, so no values are copied in or out here.
bool TfErfbelasting::Bereken() { return EbCalcPagina(ErfbelastingGegevens()); }

// Brings the texts of both bracket rows in line with the record and shows or hides the two labels
// and two amounts as one group.
void TfErfbelasting::ZetSchijven() {
  const TErfbelastingGegevens& g = ErfbelastingGegevens();
  if (QLabel* l = Label("lblBelastingSchijf1")) l->setText(platform::qt::toQString(EbLabelSchijf1(g)));
  if (QLabel* l = Label("lblBelastingSchijf2")) l->setText(platform::qt::toQString(EbLabelSchijf2(g)));
  wtAlg32::ZetControlsVisible(EbSchijvenZichtbaar(g),
                              {Label("lblBelastingSchijf1"), Control("clBelastingSchijf1"),
                               Label("lblBelastingSchijf2"), Control("clBelastingSchijf2")});
}

// Label texts and visibility depend on the record and are not bound like the amounts, so they are
// renewed with every text update.
void TfErfbelasting::UpdateTekst() {
  TRekenhulpDialoog::UpdateTekst();
  ZetSchijven();
}
