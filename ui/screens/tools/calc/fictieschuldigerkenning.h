#pragma once
// The gift on paper whose 6 % interest was not paid: the fictitious
// acquisition and the gift tax that may be offset, with interest.
#include <cstdint>
#include <string>

struct TFictieGegevens {
  std::string FsSchenkingsdatum;
  std::string FsOverlijdensdatum;
  long double FsLooptijd = 0.0L;
  std::int32_t FsBedrag = 0;
  std::int32_t FsSchenkbelasting = 0;
  std::string FsDatumBetaald;
  std::int32_t FsVerkrijging = 0;
  std::int32_t FsErfbelasting = 0;
  std::int32_t FsFictieveVerkrijging = 0;
  std::int32_t FsTeVerrekenen = 0;
  std::int32_t FsRenteTeVerrekenen = 0;
  std::int32_t FsVerrekening = 0;
};
TFictieGegevens& FictieGegevens();

// False when the arithmetic overflowed (the results are then 0).
bool FsCalcPagina(TFictieGegevens& g);

// The three tax labels: the design texts until a valid gift date is
// entered, "schenkingsrecht" for gifts before 2010, else "schenkbelasting".
struct TFsLabels {
  std::string SchenkBelastingRecht;
  std::string MaxVerrekSB;
  std::string RenteSB;
};
TFsLabels FsLabels(const TFictieGegevens& g);
