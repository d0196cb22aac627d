/*
 * Feeds the program-wide Kapitalisatie variables and two dates of its own record to KapCalcPagina
 * and shows the outcome. The j/n answer decides which half of the lines is visible, since both
 * halves are built at once and partly share their variables. Each computation first brings that
 * answer to lower case, and ZetZichtbaarheid relies on this. Code here that changes a text
 * variable directly must call KopieerNaarControls afterwards, or the next computation writes the
 * old copy back over it.
 */
#include "ui/screens/tools/gui/kapitaliserendialoog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/strtypes.h"
#include "returndata/calc/valuation.h"
#include "ui/controls/calclabel.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/schermwandelingen.h"
#include "ui/controls/varlist.h"
#include "ui/screens/tools/calc/kapitaliseren.h"
#include "ui/screens/tools/gui/aangiftegegevens.h"

using R = TRekenhulpRegel;

TfKapitaliseren::TfKapitaliseren(QWidget* eigenaar)
    : TRekenhulpDialoog(eigenaar, "TfKapitaliseren", "Kapitalisatie (UBSW 1956, artt. 5-10)") {
  TKapitaliserenGegevens& g = KapitaliserenGegevens();
  // Both amount lines are bound to KapitalisatieBedrag, and clKap and clWaardeVrucht both to
  // KapitalisatieWaarde. This works because ZetZichtbaarheid shows at most one of each pair, so an
  // amount typed under one answer is still there after switching to the other.
  BouwRegels({
      {.label = "Vruchtgebruikberekening?  (j/n)", .naam = "kgVruchtgebruikJN", .soort = val1KarStr,
       .maxKars = 1, .toegestaan = "jnJN", .tekst = &KapitalisatieVruchtgebruik},
      {.label = "Waarde van de uitkering per jaar", .naam = "kgWaardeUitk", .labelNaam = "lWaardeUitk",
       .soort = valPosInt, .geheel = &KapitalisatieBedrag},
      {.label = "Waarde vermogen belast met vruchtgebruik", .naam = "kgWaardeVerm", .labelNaam = "lWaardeVerm",
       .soort = valPosInt, .geheel = &KapitalisatieBedrag},
      {.label = "Afhankelijk van het leven van:  (leeg = niet afhankelijk)", .naam = "kgAfhankelijk",
       .soort = val1KarStr, .maxKars = 1, .toegestaan = "123", .tekst = &KapitalisatieAfhankelijkheid},
      {.label = "Leeftijd", .naam = "kgLeeftijd", .labelNaam = "lLeeftijd", .soort = valPosInt, .maxKars = 2,
       .geheel = &KapitalisatieLeeftijd},
      {.label = "Vervalt na:  (leeg = vervalt niet)", .naam = "kgVervaltNa", .soort = valPosExt, .decimalen = 3,
       .maxKars = 5, .na = "jaar", .nulTonen = false, .drijvend = &KapitalisatieLooptijd},
      {.label = "Datum berekening", .naam = "kgDatums", .soort = valDatumEE, .tekst = &g.DatumBerekening},
      {.label = "Geboortedatum LL", .naam = "kgDatums", .soort = valDatumEE, .tekst = &g.GeboortedatumLL},
      {.control = R::Soort::CalcLabel, .label = "Kapitalisatie", .naam = "clKap", .labelNaam = "lKapitalisatie",
       .soort = valInt, .geheel = &KapitalisatieWaarde},
      {.control = R::Soort::CalcLabel, .label = "Waarde vruchtgebruik per jaar (6%)", .naam = "clWaardeVr",
       .labelNaam = "lWaardeVr", .soort = valInt, .geheel = &KapitalisatieJaarbedrag},
      {.control = R::Soort::CalcLabel, .label = "Waarde vruchtgebruik : ", .naam = "clWaardeVrucht",
       .labelNaam = "lWaardeVrucht", .soort = valInt, .geheel = &KapitalisatieWaarde},
      {.control = R::Soort::CalcLabel, .label = "Factor = ", .naam = "clFactor", .labelNaam = "lFactor",
       .soort = valInt, .geheel = &KapitalisatieFactor},
      {.control = R::Soort::CalcLabel, .label = "Waarde bloot eigendom : ", .naam = "clWaardeBloot",
       .labelNaam = "lWaardeBloot", .soort = valInt, .geheel = &KapitalisatieBlootEigendom},
  });
  // The legend of the dependency and the button beside the dates.
  auto* legenda = new QVBoxLayout();
  // The numbers of the legend are the characters that kgAfhankelijk accepts ("123"); change them
  // together.
  legenda->setSpacing(0);
  legenda->addWidget(NieuwLabel("lLegenda1", "1 =  1 persoon"));
  legenda->addWidget(NieuwLabel("lLegenda2", "2 =  Langstlevende van meer personen"));
  legenda->addWidget(NieuwLabel("lLegenda3", "3 =  Vervalt bij overlijden van eerste"));
  ZetNaast("kgAfhankelijk", legenda);
  if (TKolomGrid* datums = Grid("kgDatums")) {
    // The button gets the parent of the grid, because the QWidgetItem that places it does not own
    // it.
    auto* knop = new QPushButton(QStringLiteral("Overnemen uit aangifte"), datums->parentWidget());
    knop->setObjectName("ZylButton1");
    // Without this, Enter in the dialog could press the button and overwrite the dates being
    // typed.
    knop->setAutoDefault(false);
    ZetNaast("kgDatums", new QWidgetItem(knop));
    connect(knop, &QPushButton::clicked, this,
            [this] { ZylForms::Afgeschermd("Overnemen uit aangifte", [this] { ZylButton1Click(); }); });
  }
}

// Only the two dates are emptied here; the Kapitalisatie variables are left as they are. The
// copies must follow at once, as the next computation starts by writing them back and would
// restore the old dates.
void TfKapitaliseren::Initialiseer(std::intptr_t startParameter) {
  TRekenhulpDialoog::Initialiseer(startParameter);
  TKapitaliserenGegevens& g = KapitaliserenGegevens();
  g.DatumBerekening.clear();
  g.GeboortedatumLL.clear();
  KopieerNaarControls();
  ZetZichtbaarheid();
}

bool TfKapitaliseren::Bereken() {
  // The code columns take either case; the valuation reads lower case.
  KapitalisatieVruchtgebruik = StrTypes::KleineLetters(KapitalisatieVruchtgebruik);
  // False makes the caller report a calculation error.
  return KapCalcPagina(KapitaliserenGegevens());
}

// Runs after the show event but before the layout is activated and the dialog centred, so the size
// set here counts in the position.
void TfKapitaliseren::NaTonen() {
  for (const char* naam : {"clWaardeVr", "clKap", "clWaardeVrucht", "clFactor"}) {
    if (QWidget* w = Control(naam)) {
      QFont f = w->font();
      f.setPointSize(9);
      w->setFont(f);
    }
  }
}

// With an empty answer neither "j" nor "n" matches and both groups are hidden, so a new dialog
// shows just the common lines until the question is answered.
void TfKapitaliseren::ZetZichtbaarheid() {
  const bool vrucht = KapitalisatieVruchtgebruik == "j";
  const bool uitkering = KapitalisatieVruchtgebruik == "n";
  wtAlg32::ZetControlsVisible(vrucht, {Label("lWaardeVerm"), Control("kgWaardeVerm"), Label("lWaardeVr"),
                                       Control("clWaardeVr"), Label("lWaardeVrucht"), Control("clWaardeVrucht"),
                                       Label("lWaardeBloot"), Control("clWaardeBloot")});
  wtAlg32::ZetControlsVisible(uitkering,
                              {Label("lWaardeUitk"), Control("kgWaardeUitk"), Label("lKapitalisatie"), Control("clKap")});
  // The factor does not depend on the answer: it shows as soon as it is not zero.
  wtAlg32::ZetControlsVisible(KapitalisatieFactor != 0, {Label("lFactor"), Control("clFactor")});
  if (QLabel* l = Label("lLeeftijd"))
    l->setText(QString::fromLatin1(
        KapLeeftijdLabel(KapitalisatieAfhankelijkheid, l->text().toLatin1().toStdString()).c_str()));
}

// The base step goes first; visibility is then set from the values of the latest computation.
void TfKapitaliseren::UpdateTekst() {
  TRekenhulpDialoog::UpdateTekst();
  ZetZichtbaarheid();
}

// Takes nothing over when ControleerGrid refuses, so the dates stay as they were.
void TfKapitaliseren::ZylButton1Click() {
  if (!ControleerGrid()) return;
  KapOvernemenUitAangifte(KapitaliserenGegevens(), RekenhulpOverlijdensdatum(), RekenhulpGeboortedatumPartner());
  // Brings the new dates into the bound copies before the update; otherwise the computation would
  // begin by putting the previous dates back.
  KopieerNaarControls();
  UpdateStatus = usZonderFocus;
  UpdateControls();
}
