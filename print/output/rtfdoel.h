#pragma once
// Output target 4: the rich-text file Bestandsnaam, written by the
// rich-text writer. The text is gathered in memory and the file is put in
// place when the job closes, the way the return file is saved (it names
// persons and their citizen service numbers): a new file the user's alone
// (0600), or the office's where the office shares the folder, a link kept, and a failed job never leaves half a file.
#include <sstream>
#include <string>

#include "foundation/returnmark.h"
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
  std::ostringstream bestand_;
  bool geopend_ = false;
  std::string doelNaam_;
  TAangifteOpSchijf gezien_;  // what lay under the name when asked about
  bool afgebroken_ = false;
};

TRtfUitvoer& RtfUitvoer();
