#pragma once
// Output target 4: the rich-text file Bestandsnaam, written by the
// rich-text writer. The file is written beside its final name and put in
// place when the job closes, so a failed job never leaves half a file.
#include <fstream>
#include <string>

#include "print/output/uitvoerdoel.h"

class TRtfUitvoer : public TUitvoerDoel {
 public:
  bool OpenUitvoer() override;
  bool StartDocument() override;
  void SluitDocument() override;
  bool SluitUitvoer() override;
  bool IsTekstBestand() const override { return true; }

  void BeginRegel() override;
  void Veld(const TVeld& veld) override;
  void Stijl(char code) override;
  void EindeRegel() override;
  void KleineWitregel() override;
  void NieuwePagina() override;
  void Afbreken() noexcept override;

 private:
  std::ofstream bestand_;
  std::string tijdelijk_;
  std::string doelNaam_;
  bool afgebroken_ = false;
};

TRtfUitvoer& RtfUitvoer();
