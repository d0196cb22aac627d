/*
 * Runs the ten-page partner dialog on the current return. InitVarList binds the current page's
 * rows, CalcPagina recalculates the return, and UpdateTekst then sets the texts and states that
 * follow from the results. The commands share one pattern: store pending input with LaatInvoerAf,
 * change the return, raise GegevensGewijzigd if bytes really differ, and refresh.
 */
#include "ui/screens/partner/echtdlg.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>

#include "platform/codec1252.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"
#include "returndata/calc/optimisation.h"
#include "returndata/calc/recalculation.h"
#include "returndata/calc/recalcwarnings.h"
#include "returndata/records/persons.h"
#include "ui/controls/nbtabset.h"
#include "foundation/gui/screen.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/kleurschema.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/screens/paginatabel/paginabouwer.h"
#include "ui/screens/paginatabel/schermcontrols.h"
#include "ui/screens/partner/echtregels.h"
#include "ui/screens/partner/echttabel.h"

namespace {

returndata::ReturnData& Rd() { return returndata::aangifte(); }

}  // namespace

TfEchtDlg::TfEchtDlg(QWidget* eigenaar)
    : TPaginaDlg(eigenaar, partner::EchtPaginas(), partner::EchtTabTeksten(), "NbSfEcht") {
  setObjectName("fEchtDlg");
  setWindowTitle(QStringLiteral("Partner voor erfbelasting van de overledene"));
  onderLayout_->addStretch(1);
}

// The three buttons are looked up by the names the page tables give them. CopyPersonalia lies on
// page 0 and the other two on page 1, so a page built here normally holds just some of these
// names.
void TfEchtDlg::PaginaGebouwd(int pagina, QWidget* inhoud) {
  TPaginaDlg::PaginaGebouwd(pagina, inhoud);
  Verbind(inhoud, "CopyPersonalia", [this] { CopyPersonalia(); });
  Verbind(inhoud, "ebCalcAfvullegaat", [this] { ebCalcAfvullegaatClick(); });
  Verbind(inhoud, "ebBetaaltVruchtgebruik", [this] { ebBetaaltVruchtgebruikClick(); });
  // The caption of the clFicties row acts as a link to the first page of fictions. It is a label,
  // so its mouse press is caught in eventFilter.
  if (QWidget* w = paginatabel::ZoekControl(inhoud, "lblFicties")) {
    w->installEventFilter(this);
    w->setCursor(Qt::PointingHandCursor);
    ZylForms::ZetCommando(w, ZylForms::TCommandoInvoer::Afronden);
  }
}

void TfEchtDlg::BouwVerder() {
  TPaginaDlg::BouwVerder();
  // Opening: the first page. The recalculation of the opening is the one
  // the update cycle runs when the dialog is shown (CalcPagina), before
  // any value or text is shown.
  OpenEerstePagina();
}

void TfEchtDlg::InitVarList() {
  TPaginaDlg::InitVarList();
  const int p = Pagina();
  if (QWidget* w = PaginaWidget(p)) paginatabel::KoppelPagina(w, Rijen(p), Rd(), {});
}

void TfEchtDlg::CalcPagina() { ::HerberekenAangifte(); }

void TfEchtDlg::UpdateTekst() {
  TPaginaDlg::UpdateTekst();
  returndata::ReturnData& rd = Rd();
  const int p = Pagina();
  QWidget* pagina = PaginaWidget(p);
  KleurTab(pagina);
  // The page numbers follow the order of EchtPaginas; moving a page there means moving its case
  // here.
  switch (p) {
    case 0: paginatabel::PasToestandenToe(pagina, partner::EchtVerkrijgingRegels(rd, partner::HuidigeEchtVlaggen())); break;
    case 1: paginatabel::PasToestandenToe(pagina, partner::EchtLegaatRegels(rd)); break;
    // Index 172 counts from 0: it is counter entry 173, which the same page shows as clBelastbaar.
    case 5:
      paginatabel::PasToestandenToe(
          pagina, {paginatabel::Tekst("lblMarginaal",
                                      partner::MarginaalTekst(rd.AangifteTellers.get(returndata::TellerIndex{172})))});
      break;
    case 7:
      if (auto* l = paginatabel::ZoekControl<QLabel>(pagina, "lbNummerAB")) l->setText(QString::number(rd.HuidigABNummer));
      break;
    // Enterprises take entries 6 to 10 of the business table, so the current entry 6 is shown as
    // number 1.
    case 8:
      if (auto* l = paginatabel::ZoekControl<QLabel>(pagina, "lbNummerOnd"))
        l->setText(QString::number(rd.HuidigOndernemingNummer - 5));
      break;
    default: break;
  }
}

void TfEchtDlg::VulHelpOnderwerp() {
  TPaginaDlg::VulHelpOnderwerp();
  HelpOnderwerp = partner::EchtHelpOnderwerp(Pagina());
}

void TfEchtDlg::VulPaginaTitel() {
  TPaginaDlg::VulPaginaTitel();
  PaginaTitel = partner::EchtPaginaTitel(Pagina());
}

void TfEchtDlg::VerversNaWijziging() {
  // The update cycle recalculates the whole return (CalcPagina), refreshes
  // the texts, the help keyword and the page title and shows every bound
  // value.
  TPaginaDlg::VerversNaWijziging();
}

bool TfEchtDlg::ToetsVooraf(QWidget* ontvanger, QKeyEvent* e) {
  // Masking keeps just these three modifiers, so the test below means Shift alone with F2. The key
  // is consumed on the other pages too, where it does nothing.
  const auto mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (e->key() == Qt::Key_F2 && mods == Qt::ShiftModifier) {
    if (Pagina() == 0) ZylForms::Afgeschermd("Kopieer adres overledene", [this] { CopyPersonalia(); });
    return true;
  }
  return TPaginaDlg::ToetsVooraf(ontvanger, e);
}

void TfEchtDlg::CopyPersonalia() {
  // A name still in its field is stored first: the caption and the name
  // built from it follow before the address is copied.
  if (!LaatInvoerAf()) return;
  returndata::ReturnData& rd = Rd();
  returndata::RecordView adres = rd.Adres(2);
  returndata::ConstRecordView bron = rd.Adres(returndata::AdresNr::Overledene);
  // Compared before the copy, since afterwards both entries are equal. Copying an identical
  // address does not mark the return as changed.
  const bool anders = std::memcmp(adres.data(), bron.data(), adres.size()) != 0;
  adres.copyFrom(bron);
  if (anders) GegevensGewijzigd = true;
  VerversNaWijziging();
}

void TfEchtDlg::Optimaliseer(const std::string& stap, void (*bereken)()) {
  if (!LaatInvoerAf()) return;
  returndata::ReturnData& rd = Rd();
  // A full copy of the partner's legacies as they were, to tell afterwards whether the calculation
  // altered them.
  const std::vector<std::uint8_t> voor(rd.LegatenPartner.data(), rd.LegatenPartner.data() + rd.LegatenPartner.kSize);
  std::vector<std::string> waarschuwingen;
  // The search's warnings are those of its own last recalculation: the
  // refresh below recalculates once more and empties the list.
  const bool gelukt = ZylForms::Afgeschermd(stap, [&] {
    bereken();
    waarschuwingen = HerberekeningWaarschuwingen();
  });
  // Tested before the failure check: a calculation that breaks off may already have written
  // legacies, and that change must be flagged too.
  if (std::memcmp(voor.data(), rd.LegatenPartner.data(), voor.size()) != 0) GegevensGewijzigd = true;
  if (!gelukt) {
    // Reported once: the refresh would only fail again on the same amount.
    InitVarList();
    return;
  }
  ZylForms::Afgeschermd(stap, [this] {
    InitVarList();
    VerversNaWijziging();
  });
  if (waarschuwingen.empty()) return;
  std::string tekst;
  for (const std::string& w : waarschuwingen) tekst += (tekst.empty() ? "" : "\n") + w;
  platform::messages().show(tekst, platform::MsgKind::Information, platform::mbOK, 0);
}

void TfEchtDlg::ebCalcAfvullegaatClick() { Optimaliseer("Bereken afvullegaat", &::BerekenAfvullegaat); }

void TfEchtDlg::ebBetaaltVruchtgebruikClick() {
  // The same test sets the state of the button, so for a settlement other than "2" or "3" the
  // command ends before it touches the return.
  if (!partner::BetaaltBelastingMogelijk(Rd())) return;
  Optimaliseer("Betaalt belasting van", &::VerdeelBelastingVruchtgebruik);
}

bool TfEchtDlg::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress) {
    auto* w = qobject_cast<QWidget*>(o);
    // A press on the disabled caption is not handled here but goes on to the base class. Returning
    // true stops further handling once the page has been changed.
    if (w && w->isEnabled() && w->objectName() == "lblFicties") {
      lblFictiesClick();
      return true;
    }
  }
  return TPaginaDlg::eventFilter(o, e);
}

namespace partner {

void OpenEchtDlg(QWidget* eigenaar) {
  ZylForms::Afgeschermd("Partner bewerken", [eigenaar] {
    if (::HoofdForm) {
      TfEchtDlg* dlg = nullptr;
      ::HoofdForm->DoeModaleDialoog(dlg, 0);
    } else {
      // Construction and building are separate steps, because a base constructor cannot reach the
      // overrides of this class. Bouw must run before exec.
      TfEchtDlg d(eigenaar);
      d.Bouw();
      d.exec();
    }
  });
}

}  // namespace partner
