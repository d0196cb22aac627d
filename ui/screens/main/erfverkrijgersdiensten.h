#pragma once
// What the acquirers screen and the acquirer dialog ask of the program's
// main window: the current acquirer is the window's own pair
// VerkrijgerGroep / VerkrijgerNummer, the refresh goes to its current
// screen, screens start through its base, and Alt+K starts the
// capitalisation calculator from the window's dialog table (nothing while
// "TfKapitaliseren" has no factory). The reference-work button and Shift+F1
// show the topics of the dialog's page (erfkarvelon.cpp).
#include "ui/screens/verkrijgers/verkrijgershoofd.h"

class TfErfMain;

class TErfVerkrijgersDiensten final : public verkrijgers::IVerkrijgersHoofd {
 public:
  explicit TErfVerkrijgersDiensten(TfErfMain& hoofd) : hoofd_(hoofd) {}
  int VerkrijgerGroep() const override;
  void ZetVerkrijgerGroep(int groep) override;
  int VerkrijgerNummer() const override;
  // Kept within 1..199, the numbers of the acquirer records.
  void ZetVerkrijgerNummer(int nummer) override;
  void VerversHuidigScherm() override;
  void StartSubForm(const std::string& naam, int pagina) override;
  void Kapitaliseren() override;
  void Naslagwerk() override;

 private:
  TfErfMain& hoofd_;
};
