/*
 * The binding fake walks its controls in bound order to set the tab order and to find the first or
 * last focusable one, while Omgeving points the forms framework at the fakes it owns. Its
 * constructor registers them and sets the program-wide variables; its destructor handles queued
 * events first, then unregisters. Because that state is shared, the lifetimes of two Omgeving
 * objects must not overlap.
 */
#include "tests/ui/framework/fakes/fakecontrols.h"

#include <QApplication>
#include <QTest>

#include "foundation/valuekinds.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zylform.h"

namespace fakes {

void FakeBindingLijst::HernummerTabVolgorde() {
  QWidget* vorige = nullptr;
  for (const auto& c : controls) {
    // A QPointer becomes null once its widget is destroyed, so the chain closes over deleted
    // controls.
    if (!c) continue;
    // setTabOrder needs both widgets in one window: with A in one window and B and C in another,
    // only B to C is linked.
    if (vorige && vorige->window() == c->window()) QWidget::setTabOrder(vorige, c);
    vorige = c;
  }
}

QWidget* FakeBindingLijst::EersteFocusbareControl() {
  for (const auto& c : controls)
    if (c && TZylBasisForm::KanFocus(c)) return c;
  return nullptr;
}

QWidget* FakeBindingLijst::LaatsteFocusbareControl() {
  for (auto it = controls.rbegin(); it != controls.rend(); ++it)
    if (*it && TZylBasisForm::KanFocus(*it)) return *it;
  return nullptr;
}

void FakeBindingLijst::SchrijfTerug(int item) {
  GegevensGewijzigd = true;
  UpdateNodig = true;
  // Sent last, so that whatever the message triggers already finds both flags set.
  wtAlgAll::MeldWaardeGewijzigd(static_cast<std::uint16_t>(item));
}

void FakeGrid::BeeindigInvoer() {
  ++controles;
  InvoerAkkoord = !weigert;
}

FakeNotebook::FakeNotebook(QWidget* parent, std::vector<std::string> namen)
    : QWidget(parent), namen_(std::move(namen)) {
  laatste_ = new QWidget(this);
  laatste_->setObjectName("laatsteKind");
}

Omgeving::Omgeving() {
  ZylForms::ZetBindingLijst(&lijst);
  ZylForms::ZetRekenmachine(&rekenmachine);
  ZylForms::ZetSchermWandelingen(&wandelingen);
  ZylForms::ZetHelpViewer(&help);
  TabSet = &tabSet;
  InfoBar = &infoBar;
  NavigatieBoom = nullptr;
  HoofdForm = nullptr;
  HuidigForm = nullptr;
  HelpOnderwerp.clear();
  PaginaTitel.clear();
  HuidigBestand.clear();
  ToetsSlot = false;
  InvoerAkkoord = true;
  MeldWijzigingen = true;
  FocusRichting = 0;
  wtAlgAll::SchermKlasse = 5;
  Venstermaten = TVenstermaten{};
  wtAlgAll::ZetDebugLuisteraar([this](const std::string& t) { debug.push_back(t); });
}

Omgeving::~Omgeving() {
  // Events still queued for the forms of a test go with them.
  QCoreApplication::processEvents();
  // The listener captures this, so it has to go before the debug member is destroyed.
  wtAlgAll::ZetDebugLuisteraar(nullptr);
  ZylForms::ZetBindingLijst(nullptr);
  ZylForms::ZetRekenmachine(nullptr);
  ZylForms::ZetSchermWandelingen(nullptr);
  ZylForms::ZetHelpViewer(nullptr);
  TabSet = nullptr;
  InfoBar = nullptr;
  HuidigForm = nullptr;
  HuidigBestand.clear();
  HelpOnderwerp.clear();
  ToetsSlot = false;
  InvoerAkkoord = true;
  FocusRichting = 0;
  wtAlgAll::SchermKlasse = 5;
  Venstermaten = TVenstermaten{};
}

void ToonActief(QWidget* venster) {
  venster->show();
  venster->activateWindow();
  QApplication::setActiveWindow(venster);
  (void)QTest::qWaitForWindowActive(venster);
  QCoreApplication::processEvents();
}

}  // namespace fakes
