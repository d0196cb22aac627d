#pragma once
// Stand-ins for the controls, the binding and the walks that the forms
// use, and one fixture that installs them all and restores the
// program-wide state afterwards.
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/framework/forms/controlinterfaces.h"
#include "ui/framework/forms/helpviewer.h"

namespace fakes {

// The binding list: the controls bound in order (item 0 reserved).
class FakeBindingLijst : public ZylForms::IBindingLijst {
 public:
  void MaakLeeg() override {
    controls.clear();
    ++leeggemaakt;
  }
  void ToonAlleVariabelen() override {
    ++geladen;
    if (bijLaden) bijLaden();
  }
  void HernummerTabVolgorde() override;
  QWidget* EersteFocusbareControl() override;
  QWidget* LaatsteFocusbareControl() override;
  int Aantal() const override { return static_cast<int>(controls.size()) + 1; }

  void Koppel(QWidget* control) { controls.emplace_back(control); }
  // The write-back of a changed value: the data changed, reload needed,
  // and 1428 to the current form with the item number.
  void SchrijfTerug(int item);

  std::vector<QPointer<QWidget>> controls;
  int leeggemaakt = 0;
  int geladen = 0;
  std::function<void()> bijLaden;
};

// A column grid whose cell check can be made to fail.
class FakeGrid : public QLineEdit, public ZylForms::IKolomGrid {
 public:
  explicit FakeGrid(QWidget* parent) : QLineEdit(parent) { setObjectName("grid"); }
  void BeeindigInvoer() override;
  void GaNaarCel(int kolom, int rij) override { cellen.emplace_back(kolom, rij); }
  bool IsInvoerbaar() const override { return isEnabled() && isVisible(); }
  bool weigert = false;
  int controles = 0;
  std::vector<std::pair<int, int>> cellen;
};

// The notebook of a screen.
class FakeNotebook : public QWidget, public ZylForms::INotebook {
 public:
  FakeNotebook(QWidget* parent, std::vector<std::string> namen);
  std::vector<std::string> PaginaNamen() const override { return namen_; }
  void ToonPagina(const std::string& naam) override { getoond.push_back(naam); }
  QWidget* LaatsteKind() const override { return laatste_; }
  std::vector<std::string> getoond;

 private:
  std::vector<std::string> namen_;
  QWidget* laatste_;
};

class FakeTabSet : public ZylForms::ITabSet {
 public:
  void LeegTabs() override { tabs.clear(); }
  void VoegTabToe(const std::string& naam) override { tabs.push_back(naam); }
  int AantalTabs() const override { return static_cast<int>(tabs.size()); }
  std::string TabNaam(int i) const override {
    return i >= 0 && i < AantalTabs() ? tabs[i] : std::string();
  }
  int TabIndex() const override { return index; }
  void ZetTabIndex(int i) override { index = i; }
  bool Zichtbaar() const override { return zichtbaar; }
  void ZetZichtbaar(bool z) override { zichtbaar = z; }
  bool Ingeschakeld() const override { return ingeschakeld; }
  void ZetIngeschakeld(bool aan) override { ingeschakeld = aan; }
  void ZetTekstVeld(const std::string& t) override { tekstVeld = t; }
  void Herteken() override { ++hertekend; }

  std::vector<std::string> tabs;
  int index = -1;
  bool zichtbaar = false;
  bool ingeschakeld = true;
  std::string tekstVeld = "oud";
  int hertekend = 0;
};

class FakeInfoBar : public ZylForms::IInfoBar {
 public:
  std::string Speciaal() const override { return speciaal; }
  void ZetSpeciaal(const std::string& t) override { speciaal = t; }
  std::string speciaal;
};

// Counts its openings.
class FakeRekenmachine : public ZylForms::IRekenmachine {
 public:
  void Toon(QWidget* eigenaar, int helpContext, QWidget* doelGrid) override {
    ++geopend;
    laatsteEigenaar = eigenaar;
    laatsteHelp = helpContext;
    laatsteDoel = doelGrid;
  }
  int geopend = 0;
  QWidget* laatsteEigenaar = nullptr;
  int laatsteHelp = 0;
  QWidget* laatsteDoel = nullptr;
};

// Records the read-only switch; the message walk is the framework's own.
class FakeWandelingen : public ZylForms::ISchermWandelingen {
 public:
  void VervangJaarCodesInControls(QWidget* c) override { jaarCodes.push_back(c); }
  void ZetAlleenLezen(QWidget* c, bool a) override { alleenLezen.emplace_back(c, a); }
  void ZetKadersOmInvulVelden(QWidget*, bool k) override { kaders.push_back(k); }
  bool StuurBerichtNaarControls(QWidget* form, int bericht) override {
    berichten.push_back(bericht);
    return ZylForms::StuurBerichtNaarChildren(form, bericht);
  }
  std::vector<QWidget*> jaarCodes;
  std::vector<std::pair<QWidget*, bool>> alleenLezen;
  std::vector<bool> kaders;
  std::vector<int> berichten;
};

class FakeHelpViewer : public ZylForms::IHelpViewer {
 public:
  void ToonOnderwerp(const std::string& o, const std::string& a) override {
    oproepen.push_back("onderwerp " + o + " anker " + a);
  }
  void ToonTrefwoord(const std::string& t) override { oproepen.push_back("trefwoord " + t); }
  void ToonContext(int c) override { oproepen.push_back("context " + std::to_string(c)); }
  std::vector<std::string> oproepen;
};

// Installs every fake and resets the program-wide state; restores it on
// destruction. Debug texts are collected.
class Omgeving {
 public:
  Omgeving();
  ~Omgeving();
  Omgeving(const Omgeving&) = delete;
  Omgeving& operator=(const Omgeving&) = delete;

  FakeBindingLijst lijst;
  FakeTabSet tabSet;
  FakeInfoBar infoBar;
  FakeRekenmachine rekenmachine;
  FakeWandelingen wandelingen;
  FakeHelpViewer help;
  std::vector<std::string> debug;
};

// Shows the window and waits until it is the active one.
void ToonActief(QWidget* venster);

}  // namespace fakes
