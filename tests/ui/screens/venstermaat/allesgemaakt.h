#pragma once
// Whether the start has made every screen and every page of it: the
// window's widths hold only from then on.
#include "ui/screens/bezit/bezitrecords.h"
#include "ui/screens/bezit/bezitscherm.h"
#include "ui/screens/main/erfmain.h"
#include "ui/screens/paginatabel/tabelscherm.h"

inline bool AllesGemaakt(const TfErfMain& hoofd) {
  for (const char* n : {"Personalia", "Bezit", "Totalen", "Verkrijgers", "Overig"}) {
    TZylSubForm* scherm = hoofd.GetSubForm(n);
    if (!scherm) return false;
    if (const auto* bezit = dynamic_cast<const TfBezit*>(scherm)) {
      for (int soort = 0; soort < bezit::kAantalPaginaSoorten; ++soort)
        if (!bezit->PaginaGemaakt(soort)) return false;
    } else if (const auto* tabel = dynamic_cast<const paginatabel::TTabelScherm*>(scherm)) {
      for (int p = 0; p < tabel->AantalTabelPaginas(); ++p)
        if (!tabel->PaginaGemaakt(p)) return false;
    }
  }
  return true;
}
