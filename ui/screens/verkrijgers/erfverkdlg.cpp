/*
 * Lets the user view and edit one acquirer, or that acquirer's partner, in a tabbed dialog. The
 * record in view is a group (0 acquirer, 1 partner) and a number, both kept by VerkrijgersHoofd()
 * and not by the dialog, so the handlers read them anew. To move to another record, the active
 * cell is stored first with LaatInvoerAf, then the group or number changes, InitVarList binds the
 * page again and VerversNaWijziging recalculates and shows the result. UpdateTekst adds what the
 * binding does not cover: control states, colours, derived name and address lines, and the
 * caption. Writes made outside the binding set GegevensGewijzigd themselves.
 */
#include "ui/screens/verkrijgers/erfverkdlg.h"

#include <QHBoxLayout>
#include <cstring>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/names.h"
#include "foundation/texts.h"
#include "foundation/gui/screen.h"
#include "foundation/valuekinds.h"
#include "platform/codec1252.h"
#include "platform/qt/qtcodec.h"
#include "returndata/calc/recalculation.h"
#include "returndata/records/acquirer.h"
#include "returndata/records/persons.h"
#include "ui/controls/nbtabset.h"
#include "ui/controls/varlist.h"
#include "ui/controls/zyllabel.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/kleurschema.h"
#include "ui/screens/paginatabel/paginabouwer.h"
#include "ui/screens/paginatabel/schermcontrols.h"
#include "ui/screens/verkrijgers/verkrijgerregels.h"
#include "ui/screens/verkrijgers/verkrijgerslijst.h"
#include "ui/screens/verkrijgers/verkrijgershoofd.h"
#include "ui/screens/verkrijgers/verkrijgertabel.h"

namespace {

namespace V = returndata::TVerkrijgerRec;
namespace A = returndata::TAdresRec;
using verkrijgers::VerkrijgersHoofd;

QString Q(const std::string& tekst1252) { return platform::qt::toQString(tekst1252); }

returndata::ReturnData& Rd() { return returndata::aangifte(); }

// Sets a text field; true when its bytes changed.
template <class F>
bool ZetTekst(returndata::RecordView r, F veld, const std::string& waarde) {
  // The comparison comes first so that an equal text is not written and reports no change. Callers
  // cut the text to its length beforehand, so it is compared in the form in which it is to be
  // stored.
  if (r.get(veld) == waarde) return false;
  r.set(veld, waarde);
  return true;
}

}  // namespace

// The pages come from the tables given to the base; only the bottom bar and the partner hint are
// made here. Whether the buttons are enabled is settled later, in BouwVerder and UpdateTekst.
TErfVerkDlg::TErfVerkDlg(QWidget* eigenaar)
    : TPaginaDlg(eigenaar, verkrijgers::DialoogPaginas(), verkrijgers::TabTeksten(), "NbSfVerkrijgers") {
  setObjectName("ErfVerkDlg");
  QHBoxLayout* onder = onderLayout_;
  wieIsWie_ = new QLabel(this);
  wieIsWie_->setObjectName("lblWieIsWie");
  // The stretch of 1 gives the caption the spare width and keeps the buttons together at the
  // right.
  onder->addWidget(wieIsWie_, 1);
  verkEcht_ = OnderKnop("bVerkEcht", "naar partner (F4)", "naar partner van de verkrijger (F4)");
  // Both browse buttons sit in one panel, so ZetPartnerKnop can hide them with a single call.
  verkrijgerPanel_ = new QWidget(this);
  verkrijgerPanel_->setObjectName("pnlVerkrijgers");
  auto* vl = new QHBoxLayout(verkrijgerPanel_);
  vl->setContentsMargins(0, 0, 0, 0);
  vorige_ = new QPushButton("<<", verkrijgerPanel_);
  vorige_->setObjectName("bVorige");
  vorige_->setToolTip("Vorige verkrijger");
  // Qt makes push buttons in a dialog auto-default; without this, Enter could press the button and
  // switch records during input.
  vorige_->setAutoDefault(false);
  volgende_ = new QPushButton(">>", verkrijgerPanel_);
  volgende_->setObjectName("bVolgende");
  volgende_->setToolTip("Volgende verkrijger");
  volgende_->setAutoDefault(false);
  vl->addWidget(vorige_);
  vl->addWidget(volgende_);
  onder->addWidget(verkrijgerPanel_);
  partnerHint_ = new QLabel(QString::fromUtf8("Vul deze partner alleen in als hij of zij zelf ook verkrijger is."), this);
  partnerHint_->setObjectName("lbPartnerAlleen");
  hoofdLayout_->addWidget(partnerHint_);

  connect(vorige_, &QPushButton::clicked, this, [this] { bVorigeClick(); });
  connect(volgende_, &QPushButton::clicked, this, [this] { bVolgendeClick(); });
  connect(verkEcht_, &QPushButton::clicked, this, [this] { bVerkEchtClick(); });
}

// Runs for a page once its controls exist. Names that are not on this page give null and are
// skipped, so the same code serves pages with and without these labels.
void TErfVerkDlg::PaginaGebouwd(int pagina, QWidget* inhoud) {
  TPaginaDlg::PaginaGebouwd(pagina, inhoud);
  Verbind(inhoud, "CopyPersonalia", [this] { CopyPersonalia(); });
  // The clickable labels: the categories, the partner's acquisition, the fictions.
  for (const verkrijgers::TCategorieLabel& c : verkrijgers::CategorieLabels())
    if (QWidget* w = paginatabel::ZoekControl(inhoud, c.id)) {
      // Labels have no click signal of their own, so their mouse presses are caught in
      // eventFilter.
      w->installEventFilter(this);
      w->setCursor(Qt::PointingHandCursor);
      ZylForms::ZetCommando(w, ZylForms::TCommandoInvoer::Afronden);
      // eventFilter reads this letter back and passes it to lCatBClick; having the property is
      // also what marks a label as a category.
      w->setProperty("categorie", QChar(c.letter));
    }
  // These two get no property; eventFilter knows them by object name, so a rename must be made
  // there too.
  for (const char* naam : {"lbVerkrEcht", "lbFicties"})
    if (QWidget* w = paginatabel::ZoekControl(inhoud, naam)) w->installEventFilter(this);
}

void TErfVerkDlg::BouwVerder() {
  TPaginaDlg::BouwVerder();
  // Opening: the first page, the acquirer buttons, the recalculation.
  OpenEerstePagina();
  // The group lives outside the dialog and may already be 1 at opening, so the button text and the
  // browse panel must be set to match it.
  ZetPartnerKnop();
  ::HerberekenAangifte();
  vorige_->setEnabled(VerkrijgersHoofd().VerkrijgerNummer() > 1);
  const int n = VerkrijgersHoofd().VerkrijgerNummer();
  // Browsing on is possible only from a record in use and stops at 199. With 1 to 3 in use, 3
  // still leads to the unused 4, where the button is off on arrival.
  volgende_->setEnabled(n < 199 && verkrijgers::VerkrijgerInGebruik(Rd(), n));
}

// Tells the binding which record the fields belong to. It is built anew at each call, so
// InitVarList must follow a change of group or number, or the page stays bound to the previous
// record.
paginatabel::TKoppelContext TErfVerkDlg::KoppelContext() const {
  paginatabel::TKoppelContext c;
  c.groep = VerkrijgersHoofd().VerkrijgerGroep();
  c.nummer = VerkrijgersHoofd().VerkrijgerNummer();
  return c;
}

void TErfVerkDlg::InitVarList() {
  TPaginaDlg::InitVarList();
  const int p = Pagina();
  // Binds only the current page; a page without a widget is skipped.
  if (QWidget* w = PaginaWidget(p)) paginatabel::KoppelPagina(w, Rijen(p), Rd(), KoppelContext());
}

// Although it refreshes the screen, this also writes derived texts into the return. The gewijzigd
// flag gathers whether one of them really differed, so merely viewing an up-to-date record does
// not mark the return as changed.
void TErfVerkDlg::UpdateTekst() {
  TPaginaDlg::UpdateTekst();
  returndata::ReturnData& rd = Rd();
  const int g = VerkrijgersHoofd().VerkrijgerGroep();
  const int n = VerkrijgersHoofd().VerkrijgerNummer();
  const verkrijgers::TDialoogVlaggen vlaggen = verkrijgers::HuidigeDialoogVlaggen();
  const bool mogelijk = verkrijgers::PartnerMogelijk(rd, g, n);
  verkEcht_->setEnabled(mogelijk);
  const int p = Pagina();
  if (p == 1) {
    // Disabling the label also stops its click, since eventFilter ignores disabled widgets.
    if (QWidget* w = paginatabel::ZoekControl(this, "lbVerkrEcht")) w->setEnabled(mogelijk);
    if (QWidget* w = paginatabel::ZoekControl(this, "lbF4Hint")) w->setVisible(mogelijk);
  }
  partnerHint_->setVisible(g == 1);
  QWidget* pagina = PaginaWidget(p);
  KleurTab(pagina);
  // This is a view on the return's own data: what ZetTekst sets through it, or through its
  // sub-record, lands in the return directly.
  returndata::RecordView r = rd.Verkrijger(g, n);
  bool gewijzigd = false;
  switch (p) {
    case 0: {
      // The partner takes over the acquirer's address while its own is
      // wholly empty (a partner abroad may have no postcode or number).
      if (g == 1) {
        returndata::RecordView adres = r.sub(V::Adres);
        // One filled field is enough to keep the partner's address as it is. If the user clears
        // all six, the acquirer's address comes back at the next update of this page.
        const bool leeg = adres.get(A::Straat).empty() && adres.get(A::Huisnummer).empty() &&
                          adres.get(A::Toevoeging).empty() && adres.get(A::Postcode).empty() &&
                          adres.get(A::Woonplaats).empty() && adres.get(A::Landcode).empty();
        returndata::RecordView bron = rd.Verkrijger(0, n).sub(V::Adres);
        if (leeg) {
          // The |= evaluates its right side even when gewijzigd is already true; a
          // short-circuiting || would skip the remaining fields after the first change. A text
          // shorter than the limit passes substr unchanged.
          gewijzigd |= ZetTekst(adres, A::Straat, bron.get(A::Straat).substr(0, 24));
          gewijzigd |= ZetTekst(adres, A::Huisnummer, bron.get(A::Huisnummer).substr(0, 5));
          gewijzigd |= ZetTekst(adres, A::Toevoeging, bron.get(A::Toevoeging).substr(0, 4));
          gewijzigd |= ZetTekst(adres, A::Postcode, bron.get(A::Postcode).substr(0, 9));
          gewijzigd |= ZetTekst(adres, A::Woonplaats, bron.get(A::Woonplaats).substr(0, 50));
          gewijzigd |= ZetTekst(adres, A::Landcode, bron.get(A::Landcode).substr(0, 3));
        }
      }
      paginatabel::PasToestandenToe(pagina, verkrijgers::PersoonRegels(rd, g, n));
      const char gemarkeerd = verkrijgers::GemarkeerdeCategorie(r.get(V::Categorie));
      // Every category line is opaque in the category label's colour: the
      // current one on its marking, the others on what the box shows
      // behind them. Each text stands out from its own background (a light
      // scheme text turns dark on the marking), fainter when switched off.
      constexpr TColor kMarkering = 0xBFC178;  // rgb(120, 193, 191)
      // Falls back on the general text colour when the category label is not found.
      TColor kleur = KleurTekst;
      if (auto* categorie = paginatabel::ZoekControl<TZylCustomLabel>(pagina, "lbCategorie"))
        kleur = categorie->FontKleur();
      for (const verkrijgers::TCategorieLabel& c : verkrijgers::CategorieLabels())
        if (QWidget* w = paginatabel::ZoekControl(pagina, c.id)) {
          const bool aan = c.letter == gemarkeerd;
          // The background is taken from the parent because the label's own Window colour is
          // overwritten below. Read from the label itself, a former marking would remain after the
          // category moved on.
          const QWidget* ouder = w->parentWidget() ? w->parentWidget() : pagina;
          const TColor achter =
              aan ? kMarkering : wtAlgAll::VanQColor(ouder->palette().color(QPalette::Active, QPalette::Window));
          w->setProperty("gemarkeerd", aan);
          // Inside this loop p is the palette and hides the page number p.
          QPalette p = w->palette();
          p.setColor(QPalette::Window, wtAlgAll::NaarQColor(achter));
          wtAlgAll::ZetLeesbareKleur(p, QPalette::WindowText, kleur, achter);
          w->setPalette(p);
          // Without this Qt does not paint a plain label's Window colour, and the marking would
          // stay invisible.
          w->setAutoFillBackground(true);
        }
      // The derived lines.
      gewijzigd |= ZetTekst(r, V::Naam,
                            StrTypes::VoegNaamSamen(r.get(V::kgVoorlettersVerk), r.get(V::kgTussenvVerk),
                                                    r.get(V::kgAchternaamVerk))
                                .substr(0, 40));
      // An empty address gives an empty line (not the joining blank), so
      // viewing an empty record writes nothing.
      const bool zonderAdres =
          r.get(V::kgStraatVerk).empty() && r.get(V::kgHuisnrVerk).empty() && r.get(V::kgHuisnrToevVerk).empty();
      gewijzigd |= ZetTekst(
          r, V::Adresregel,
          zonderAdres ? std::string()
                      : StrTypes::AdresRegel(r.get(V::kgStraatVerk), r.get(V::kgHuisnrVerk), r.get(V::kgHuisnrToevVerk))
                            .substr(0, 40));
      const std::string postcode = r.get(V::kgPostcodeVerk);
      // Postcode "1234 AB" and place "Utrecht" give "1234 AB  Utrecht"; without a postcode the
      // line is just "Utrecht", with no leading blanks. In the 40 characters kept below, a
      // postcode of 9 leaves 29 for the place.
      const std::string plaats = postcode.empty() ? r.get(V::kgWoonplaatsVerk) : postcode + "  " + r.get(V::kgWoonplaatsVerk);
      gewijzigd |= ZetTekst(r, V::Woonplaatsregel, plaats.substr(0, 40));
      break;
    }
    case 1: paginatabel::PasToestandenToe(pagina, verkrijgers::VerkrijgingRegels(rd, g, n, vlaggen)); break;
    case 3: paginatabel::PasToestandenToe(pagina, verkrijgers::Legaat2Regels(g)); break;
    case 4:
    case 5:
    case 6:
      // The fiction rules name controls of all three fiction pages.
      for (int f : {4, 5, 6}) BouwPaginaIndien(f);
      // The search starts at boek_ and not at the current page, because the rules reach across the
      // three pages. They are built first, as a control that does not exist yet cannot be found.
      paginatabel::PasToestandenToe(boek_, verkrijgers::FictieRegels(rd, g, n, vlaggen));
      break;
    case 8:
      paginatabel::PasToestandenToe(pagina, verkrijgers::BorRegels(Rijen(8), g, "lbVulInBijVerkrijgerAB"));
      if (QLabel* l = paginatabel::ZoekControl<QLabel>(pagina, "lbNummerAB")) l->setText(QString::number(rd.HuidigABNummer));
      break;
    case 9:
      paginatabel::PasToestandenToe(pagina, verkrijgers::BorRegels(Rijen(9), g, "lbVulInBijVerkrijgerOnd"));
      // The number shown is the stored one less 5, so enterprise number 6 appears as 1; the
      // substantial-interest number on page 8 is shown as it is.
      if (QLabel* l = paginatabel::ZoekControl<QLabel>(pagina, "lbNummerOnd"))
        l->setText(QString::number(rd.HuidigOndernemingNummer - 5));
      break;
    case 10: paginatabel::PasToestandenToe(pagina, verkrijgers::BorRegels(Rijen(10), g, "lbVulInBijVerkrijgerTax")); break;
    default: break;
  }
  // Only a write outside the binding marks the return as changed.
  if (gewijzigd) GegevensGewijzigd = true;
  // The caption names the acquirer by the name derived above, so it shows
  // a changed name at once and not one update later.
  const QString wie = Q(verkrijgers::WieIsWie(rd, g, n, vlaggen.erfbelastingPartner));
  wieIsWie_->setText(wie);
  setWindowTitle(wie);
}

void TErfVerkDlg::VulHelpOnderwerp() {
  TPaginaDlg::VulHelpOnderwerp();
  // Set after the base call, so that this page's own keyword is the one that remains.
  HelpOnderwerp = verkrijgers::HelpOnderwerp(Pagina());
}

void TErfVerkDlg::VulPaginaTitel() {
  TPaginaDlg::VulPaginaTitel();
  PaginaTitel = verkrijgers::PaginaTitel(Pagina());
}

void TErfVerkDlg::VerversNaWijziging() {
  // The update cycle recalculates the whole return (CalcPagina), refreshes
  // the texts, the help keyword and the page title and shows every bound
  // value; the acquirer screen rebuilds its list once the dialog closed.
  ::HerberekenAangifte();
  TPaginaDlg::VerversNaWijziging();
}

// F4 ends here whether or not it leads to a switch, so it does not reach the base's key handling.
bool TErfVerkDlg::ToetsVooraf(QWidget* ontvanger, QKeyEvent* e) {
  if (e->key() == Qt::Key_F4) {
    if (EersteKeer()) bVerkEchtClick();
    return true;
  }
  return TPaginaDlg::ToetsVooraf(ontvanger, e);
}

// Completes a change of number. The page is bound to the new record before the refresh; the other
// way round, the refresh would still work with the old record's binding.
void TErfVerkDlg::ZetVerkrijgerKnoppen() {
  const int n = VerkrijgersHoofd().VerkrijgerNummer();
  vorige_->setEnabled(n > 1);
  vorige_->setToolTip(n > 1 ? "Vorige verkrijger" : QString());
  volgende_->setEnabled(n < 199 && verkrijgers::VerkrijgerInGebruik(Rd(), n));
  InitVarList();
  VerversNaWijziging();
}

void TErfVerkDlg::bVorigeClick() {
  // The open cell must be stored while the number still points to its own record. If the input is
  // refused, the dialog stays where it is.
  if (!LaatInvoerAf()) return;
  const int n = VerkrijgersHoofd().VerkrijgerNummer();
  if (n <= 1) return;
  VerkrijgersHoofd().ZetVerkrijgerNummer(n - 1);
  ZetVerkrijgerKnoppen();
}

void TErfVerkDlg::bVolgendeClick() {
  if (!LaatInvoerAf()) return;
  const int n = VerkrijgersHoofd().VerkrijgerNummer();
  if (n >= 199) return;
  VerkrijgersHoofd().ZetVerkrijgerNummer(n + 1);
  ZetVerkrijgerKnoppen();
}

// The text names where the button leads, not the record in view. Browsing is offered only in the
// acquirer's group, so from a partner one first returns to the acquirer.
void TErfVerkDlg::ZetPartnerKnop() {
  const bool acquirer = VerkrijgersHoofd().VerkrijgerGroep() == 0;
  verkEcht_->setText(acquirer ? "naar partner (F4)" : "naar verkrijger (F4)");
  verkEcht_->setToolTip(acquirer ? "naar partner van de verkrijger (F4)" : "naar verkrijger (F4)");
  verkrijgerPanel_->setVisible(acquirer);
}

void TErfVerkDlg::bVerkEchtClick() {
  const int g = VerkrijgersHoofd().VerkrijgerGroep();
  const int n = VerkrijgersHoofd().VerkrijgerNummer();
  // Tested here as well as on the button, because F4 calls this method without looking at the
  // button's state.
  if (!verkrijgers::PartnerMogelijk(Rd(), g, n)) return;
  // The active cell is stored first; a refused cell keeps the record.
  if (!LaatInvoerAf()) return;
  // Turns 0 into 1 and 1 into 0. The number stays the same, as partner n belongs to acquirer n, so
  // the browse buttons need no new state.
  VerkrijgersHoofd().ZetVerkrijgerGroep(1 - g);
  ZetPartnerKnop();
  InitVarList();
  VerversNaWijziging();
}

void TErfVerkDlg::lCatBClick(char letter) {
  // The category is chosen on the acquirer's record only; a click while the partner is in view
  // does nothing.
  if (VerkrijgersHoofd().VerkrijgerGroep() != 0) return;
  returndata::RecordView r = Rd().Verkrijger(0, VerkrijgersHoofd().VerkrijgerNummer());
  if (ZetTekst(r, V::Categorie, std::string(1, letter))) GegevensGewijzigd = true;
  VerversNaWijziging();
  if (QWidget* veld = paginatabel::ZoekControl(this, "kgCatVerk1"))
    if (KanFocus(veld)) veld->setFocus();
}

void TErfVerkDlg::CopyPersonalia() {
  // A name still in its field is stored first: the caption and the name
  // built from it follow before the address is copied.
  if (!LaatInvoerAf()) return;
  returndata::ReturnData& rd = Rd();
  returndata::RecordView adres =
      rd.Verkrijger(VerkrijgersHoofd().VerkrijgerGroep(), VerkrijgersHoofd().VerkrijgerNummer()).sub(V::Adres);
  returndata::ConstRecordView bron = rd.Adres(returndata::AdresNr::Overledene);
  // Must be compared before the copy, after which both would be equal. It reads adres.size() bytes
  // from both records, so the source must be at least that long.
  const bool anders = std::memcmp(adres.data(), bron.data(), adres.size()) != 0;
  adres.copyFrom(bron);
  if (anders) GegevensGewijzigd = true;
  VerversNaWijziging();
}

// Turns presses on the prepared labels into actions. Returning true consumes the press; other
// events, and presses on disabled widgets, go on to the base.
bool TErfVerkDlg::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress) {
    auto* w = qobject_cast<QWidget*>(o);
    // A filter sees the press before the widget itself can reject it for being disabled, so that
    // state has to be tested here.
    if (w && w->isEnabled()) {
      const QVariant cat = w->property("categorie");
      if (cat.isValid()) {
        ZylForms::Afgeschermd("Categorie", [&] { lCatBClick(static_cast<char>(cat.toChar().toLatin1())); });
        return true;
      }
      if (w->objectName() == "lbVerkrEcht") {
        ZylForms::Afgeschermd("Partner", [this] { bVerkEchtClick(); });
        return true;
      }
      if (w->objectName() == "lbFicties") {
        lbFictiesClick();
        return true;
      }
    }
  }
  return TPaginaDlg::eventFilter(o, e);
}
