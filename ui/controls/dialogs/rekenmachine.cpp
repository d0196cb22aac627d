/*
 * Builds the calculator dialog around kern_, which does the arithmetic, and keeps the widgets in
 * step with it. Clicks and typed keys meet in Druk, which feeds one character to kern_ and then
 * calls Ververs to copy the figure, the pending operator and the memory state back to the widgets.
 * Pasting stores the result in a global before it posts a message to the target window and closes
 * the dialog. The scientific setting is read from the settings file in the constructor and written
 * back in the destructor.
 */
#include "ui/controls/dialogs/rekenmachine.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/formservices.h"
#include "foundation/settingspair.h"
#include "platform/beep.h"
#include "platform/messages.h"
#include "platform/qt/events.h"
#include "platform/qt/qtcodec.h"
#include "ui/controls/zyllabel.h"

using platform::qt::toQString;

namespace {

bool LeesWetenschappelijk() {
  // A missing settings file or a read error both give false, so the calculator still opens, in its
  // simple mode.
  try {
    auto ini = ZylForms::OpenLokaleIni();
    const bool w = ini ? ini->ReadBool(TRekenMachine::IniSectie, TRekenMachine::IniSleutel, false) : false;
    ZylForms::SluitLokaleIni(ini);
    return w;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

// The order matters: MaakKnop enters each button in knoppen_ under its caption, and the later
// knoppen_.at() calls throw if that caption is not there yet. Changing a caption in the table
// therefore means changing the lookups here and in Ververs too.
TRekenMachine::TRekenMachine(QWidget* eigenaar) : QDialog(eigenaar) {
  setWindowTitle(QStringLiteral("Calculator"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  setFocusPolicy(Qt::StrongFocus);

  auto* hoofd = new QVBoxLayout(this);
  scherm_ = new TNewLabel(this);
  scherm_->setObjectName(QStringLiteral("NewLabelRekm"));
  scherm_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  scherm_->setFrameShape(QFrame::Panel);
  scherm_->setFrameShadow(QFrame::Sunken);
  scherm_->setMinimumHeight(26);
  hoofd->addWidget(scherm_);

  auto* rooster = new QGridLayout;
  hoofd->addLayout(rooster);
  operatoren_ = new QButtonGroup(this);
  operatoren_->setExclusive(true);

  const QString koers = toQString(KolSGrid::TRekenKern::KoersTekst());
  // toets is the character passed to Druk on a click; 0 leaves the button unconnected, as for the
  // four memory buttons, which get their own handlers below.
  struct Def {
    const char* caption;
    const char* hint;
    char toets;
    int rij, kolom;
  };
  const Def defs[] = {
      {"MC", "Geheugen leegmaken (zie Help-F1)", 0, 0, 0},
      {"MR", "Plaats geheugen in het uitkomstvenster (zie Help-F1)", 0, 1, 0},
      {"MS", "Bewaar de uitkomst in het geheugen (zie Help-F1)", 0, 2, 0},
      {"M+", "Tel de uitkomst op bij het getal in het geheugen (zie Help-F1)", 0, 3, 0},
      {"C", "Wist berekening (C)", 'C', 0, 1},
      {"CE", "Wist laatste getal (Del)", 'D', 0, 2},
      {"BS", "Wist laatste cijfer (BkSp)", 8, 0, 3},
      {"%", "", '%', 0, 4},
      {"7", "", '7', 1, 1}, {"8", "", '8', 1, 2}, {"9", "", '9', 1, 3}, {"/", "", '/', 1, 4},
      {"4", "", '4', 2, 1}, {"5", "", '5', 2, 2}, {"6", "", '6', 2, 3}, {"x", "", '*', 2, 4},
      {"1", "", '1', 3, 1}, {"2", "", '2', 3, 2}, {"3", "", '3', 3, 3}, {"-", "", '-', 3, 4},
      {"0", "", '0', 4, 1}, {"+/-", "Maakt getal negatief of positief (M)", 'M', 4, 2}, {",", "", ',', 4, 3},
      {"+", "", '+', 4, 4},
      {"Omlaag", "Rondt bedrag omlaag af", 'L', 5, 0},
      {"Omhoog", "Rondt bedrag omhoog af", 'H', 5, 1},
      {"=", "", '=', 5, 4},
  };
  for (const Def& d : defs) {
    QToolButton* k = MaakKnop(QString::fromLatin1(d.caption), QString::fromLatin1(d.hint), d.toets);
    rooster->addWidget(k, d.rij, d.kolom);
  }
  // These are captions, not key characters: multiplication is looked up as "x" although its key is
  // '*'.
  for (const char* op : {"/", "x", "-", "+"}) {
    QToolButton* k = knoppen_.at(QString::fromLatin1(op));
    k->setCheckable(true);
    operatoren_->addButton(k);
  }
  // An exclusive group does not let its checked button be unchecked except by checking another
  // one. This hidden member is that other one: checking it shows that no operator is pending.
  nietZicht_ = new QToolButton(this);
  nietZicht_->setObjectName(QStringLiteral("NietZicht"));
  nietZicht_->setCheckable(true);
  nietZicht_->hide();
  operatoren_->addButton(nietZicht_);
  nietZicht_->setChecked(true);

  butEtoF_ = MaakKnop(QStringLiteral("E>F"),
                      QStringLiteral("Converteert huidig bedrag in Euro's naar Guldens (F)\r\nKoers = ") + koers, 'F');
  butEtoF_->setObjectName(QStringLiteral("ButEtoF"));
  butFtoE_ = MaakKnop(QStringLiteral("F>E"),
                      QStringLiteral("Converteert huidig bedrag in Guldens naar Euro's (E)\r\nKoers = 1 / ") + koers, 'E');
  butFtoE_->setObjectName(QStringLiteral("ButFtoE"));
  rooster->addWidget(butEtoF_, 5, 2);
  rooster->addWidget(butFtoE_, 5, 3);

  mr_ = knoppen_.at(QStringLiteral("MR"));
  connect(knoppen_.at(QStringLiteral("MC")), &QToolButton::clicked, this, [this] {
    kern_.GeheugenWissen();
    Ververs();
  });
  connect(mr_, &QToolButton::clicked, this, [this] {
    kern_.GeheugenLezen();
    Ververs();
  });
  connect(knoppen_.at(QStringLiteral("MS")), &QToolButton::clicked, this, [this] {
    kern_.GeheugenBewaren();
    Ververs();
  });
  connect(knoppen_.at(QStringLiteral("M+")), &QToolButton::clicked, this, [this] {
    kern_.GeheugenPlus();
    Ververs();
  });

  auto* onder = new QHBoxLayout;
  hoofd->addLayout(onder);
  wetenschappelijk_ = new QCheckBox(QStringLiteral("Wetenschappelijk"), this);
  wetenschappelijk_->setToolTip(QStringLiteral("Toepassen simpele of wetenschappelijke rekenmethode (zie F1-Help)"));
  wetenschappelijk_->setFocusPolicy(Qt::NoFocus);
  onder->addWidget(wetenschappelijk_);
  plak_ = MaakKnop(QStringLiteral("Plak"), QStringLiteral("Plakt getal in veld"), 'P');
  plak_->setObjectName(QStringLiteral("ButtonKopie"));
  plak_->setEnabled(false);
  onder->addWidget(plak_);
  auto* help = new QToolButton(this);
  help->setText(QStringLiteral("Help"));
  help->setFocusPolicy(Qt::NoFocus);
  onder->addWidget(help);

  // The box is set before its signal is connected, so loading the setting does not run the
  // handler; kern_ is therefore told separately on the next line.
  wetenschappelijk_->setChecked(LeesWetenschappelijk());
  kern_.ZetWetenschappelijk(wetenschappelijk_->isChecked());
  connect(wetenschappelijk_, &QCheckBox::toggled, this, [this](bool aan) {
    kern_.ZetWetenschappelijk(aan);
    Ververs();
  });
  Ververs();
}

// The checkbox can still be read here, because Qt deletes child widgets in the base class
// destructor, which runs after this body. Exceptions are caught because one that leaves a
// destructor ends the program.
TRekenMachine::~TRekenMachine() {
  try {
    TTermijn termijn;  // closing the calculator
    auto ini = ZylForms::OpenLokaleIni();
    if (ini) ini->WriteBool(IniSectie, IniSleutel, wetenschappelijk_->isChecked(), termijn);
    ZylForms::SluitLokaleIni(ini);
  } catch (const std::exception& e) {
    platform::messages().show(e.what(), platform::MsgKind::Error, platform::mbOK, 0);
  }
}

// Captions must be unique, since a second button with the same caption would replace the first in
// knoppen_.
QToolButton* TRekenMachine::MaakKnop(const QString& caption, const QString& hint, char toets) {
  auto* k = new QToolButton(this);
  k->setText(caption);
  if (!hint.isEmpty()) k->setToolTip(hint);
  // Buttons never take the focus, so after a click typed keys still reach the dialog's
  // keyPressEvent.
  k->setFocusPolicy(Qt::NoFocus);
  k->setMinimumSize(34, 24);
  knoppen_[caption] = k;
  if (toets != 0)
    connect(k, &QToolButton::clicked, this, [this, toets] {
      if (toets == 'P')
        Plak();
      else
        Druk(toets);
    });
  return k;
}

QToolButton* TRekenMachine::Knop(const QString& caption) const {
  auto i = knoppen_.find(caption);
  return i == knoppen_.end() ? nullptr : i->second;
}

// doel_ is a QPointer and turns null when the target is destroyed, while the button stays enabled;
// that is why Plak tests doel_ again.
void TRekenMachine::SetDoelControl(QWidget* doel) {
  doel_ = doel;
  plak_->setEnabled(doel != nullptr);
}

void TRekenMachine::Start(char toets, const std::string& tekst) {
  kern_.Start(toets, tekst);
  Ververs();
}

// Ververs also runs after a refused key, because clicking an operator button has already checked
// it and the display must return to what kern_ holds.
void TRekenMachine::Druk(char toets) {
  if (!kern_.Toets(toets)) platform::beeper().beep();
  Ververs();
}

void TRekenMachine::Plak() {
  std::string resultaat;
  if (!kern_.GeefResultaat(resultaat)) {
    // An error is shown: nothing to hand over, the calculator stays open.
    platform::beeper().beep();
    Ververs();
    return;
  }
  // Stored before the message is posted, since the receiver reads the result from here. A result
  // of "0" posts nothing, yet the dialog still closes with OK.
  KolSGrid::RekenmachineResultaat = resultaat;
  if (resultaat != "0" && doel_)
    platform::qt::postMessage(doel_, platform::qt::Msg::CalculatorResult, 0, 0);
  Ververs();
  accept();
}

// Checking one button of the exclusive group unchecks the others, so one setChecked(true) is
// enough for each case.
void TRekenMachine::Ververs() {
  scherm_->SetCaption(kern_.Scherm());
  switch (kern_.GedrukteOperator()) {
    case '+': knoppen_.at(QStringLiteral("+"))->setChecked(true); break;
    case '-': knoppen_.at(QStringLiteral("-"))->setChecked(true); break;
    case '*': knoppen_.at(QStringLiteral("x"))->setChecked(true); break;
    case '/': knoppen_.at(QStringLiteral("/"))->setChecked(true); break;
    default: nietZicht_->setChecked(true); break;
  }
  mr_->setEnabled(kern_.HeeftGeheugen());
}

// The zero bytes keep the three parts apart, so that characters belonging to one part cannot be
// taken for those of the next when two states are compared.
std::string TRekenMachine::Stand() const {
  return kern_.Scherm() + '\0' + kern_.GedrukteOperator() + '\0' + kern_.Geheugen();
}

void TRekenMachine::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A spontaneous show comes from the window system, such as restoring a minimised window, and
  // must not reset the starting state. A number loaded by Start before the dialog is shown counts
  // as part of that state.
  if (!e->spontaneous()) geopend_ = Stand();
}

void TRekenMachine::keyPressEvent(QKeyEvent* e) {
  try {
    // Keys with a fixed meaning go first, because Escape, Backspace and Return also carry a
    // control character as text and would otherwise end up in Druk as such.
    switch (e->key()) {
      case Qt::Key_Escape: reject(); return;
      case Qt::Key_Delete: Druk('D'); return;
      case Qt::Key_Backspace: Druk(8); return;
      // Return computes as "=" does (the keypad's Enter too); it never
      // closes the calculator.
      case Qt::Key_Return:
      case Qt::Key_Enter:
        Druk('=');
        e->accept();
        return;
      default: break;
    }
    const QString t = e->text();
    // Keys without text, such as Shift alone, and combinations with Ctrl or Alt are left to
    // QDialog.
    if (t.isEmpty() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      QDialog::keyPressEvent(e);
      return;
    }
    const QChar ch = t.at(0);
    // Only ASCII fits the key codes; a character such as é (233) is dropped without a beep rather
    // than narrowed to char.
    if (ch.unicode() > 127) return;
    const char c = static_cast<char>(ch.unicode());
    if (c == 'p' || c == 'P')
      Plak();
    else
      Druk(c);
    e->accept();
  } catch (const std::exception& f) {
    platform::messages().show(f.what(), platform::MsgKind::Error, platform::mbOK, 0);
  }
}
