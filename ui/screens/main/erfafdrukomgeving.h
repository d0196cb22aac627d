#pragma once
// What the print dialogs ask of the main window: the checks in print mode,
// the office data, the storage areas, the simple-currency option, the
// choice dialog, file choice, the changed flag and help.
#include "foundation/boundedwait.h"
#include "print/dialogs/afdrukomgeving.h"

class TfErfMain;

class TErfAfdrukOmgeving : public TAfdrukOmgeving {
 public:
  explicit TErfAfdrukOmgeving(TfErfMain& hoofd) : hoofd_(hoofd) {}
  bool ToonControles() override;
  void LeesKantoorgegevens() override;
  std::string TekstenMap() override;
  bool EenvoudigValutaSymbool() override;
  void SetEenvoudigValutaSymbool(bool aan) override;
  std::string KiesOpslaggebied(const std::string& sleutel, const std::string& titel) override;
  void ZetOpslaggebied(const std::string& sleutel, const std::string& map) override;
  bool NetwerkInstelling(const std::string& sleutel) override;
  int MaakKeuzeUitTekst(const std::string& kop, const std::string& vraag,
                        const std::vector<std::string>& keuzes) override;
  std::string KiesBestand(const std::string& titel, const std::string& beginMap) override;
  bool Gewijzigd() override;
  void ZetGewijzigd(bool gewijzigd) override;
  void ToonHelp(const std::string& onderwerp, int context) override;

 private:
  TfErfMain& hoofd_;
};
