// Every calculator's line table walked with real keys: each value typed into
// an open grid lands in the variable its line names, and working with the
// calculator leaves the return's changed flag as it was.
#include <gtest/gtest.h>

#include "returndata/calc/tariff.h"
#include "returndata/records/returndata.h"
#include "tests/ui/screens/tools/gui/rekenhulpdialoog_support.h"
#include "ui/screens/tools/calc/bovenmatigerente.h"
#include "ui/screens/tools/calc/fictieschuldigerkenning.h"
#include "ui/screens/tools/calc/renteomrekening.h"
#include "ui/screens/tools/calc/snelleerfbelasting.h"
#include "ui/screens/tools/calc/sparen.h"
#include "ui/screens/tools/gui/bovenmatigerentedialoog.h"
#include "ui/screens/tools/gui/erfbelastingdialoog.h"
#include "ui/screens/tools/gui/fictiedialoog.h"
#include "ui/screens/tools/gui/kapitaliserendialoog.h"
#include "ui/screens/tools/gui/renteomrekeningdialoog.h"
#include "ui/screens/tools/gui/sparendialoog.h"

namespace {

using rekenhulptest::OpenDialoog;

// The text typed for a line, by its value kind.
std::string Invoer(const TRekenhulpRegel& r) {
  switch (r.soort) {
    case val1KarStr: return std::string(1, r.toegestaan[0]);
    case valDatumEE: return "01012020";
    default: break;
  }
  if (*r.minWaarde) return r.minWaarde;
  return "7";
}

// The calculators' variables as at program start.
void WisRekenhulpen() {
  SpaarGegevens() = TSpaarGegevens{};
  BovenmatigeRenteGegevens() = TBovenmatigeRenteGegevens{};
  RenteOmrekeningGegevens() = TRenteOmrekeningGegevens{};
  FictieGegevens() = TFictieGegevens{};
  ErfbelastingGegevens() = TErfbelastingGegevens{};
}

template <class T>
void WandelDoorTabel() {
  SCOPED_TRACE(T::staticMetaObject.className());
  for (bool vooraf : {false, true}) {
    WisRekenhulpen();
    GegevensGewijzigd = vooraf;
    {
      OpenDialoog<T> o;
      int getypt = 0;
      // The dates last: two valid dates replace a typed term or age.
      for (bool datums : {false, true})
      for (const auto& g : o.d->Regels()) {
        const TRekenhulpRegel& r = g.regel;
        if (r.control != TRekenhulpRegel::Soort::Grid || (r.soort == valDatumEE) != datums) continue;
        auto* grid = static_cast<TKolomGrid*>(g.control);
        if (!grid->isVisibleTo(o.d.get()) || !grid->Actief() || grid->IsKolomReadonly(0)) continue;
        SCOPED_TRACE(std::string(r.naam) + " row " + std::to_string(g.rij));
        const std::string tekst = Invoer(r);
        o.Typ(r.naam, QString::fromStdString(tekst), g.rij);
        ++getypt;
        if (r.geheel) { EXPECT_EQ(*r.geheel, std::stoi(tekst)); }
        if (r.drijvend) { EXPECT_EQ(*r.drijvend, static_cast<long double>(std::stoi(tekst))); }
        if (r.tekst) { EXPECT_EQ(StrTypes::KleineLetters(*r.tekst), StrTypes::KleineLetters(tekst)); }
      }
      EXPECT_GE(getypt, 2);
      o.d->close();
      rekenhulptest::Wacht();
      EXPECT_EQ(GegevensGewijzigd, vooraf);
    }
    EXPECT_EQ(GegevensGewijzigd, vooraf);
  }
}

class RekenhulpTabellen : public ::testing::Test {
 protected:
  void SetUp() override {
    returndata::WisAangifte();
    ZetTariefjaar(2021, false);
  }
  void TearDown() override {
    GegevensGewijzigd = false;
    ZetTariefjaar(2021, false);
  }
};

TEST_F(RekenhulpTabellen, EachTypedValueLandsInItsVariableAndTheChangedFlagStays) {
  WandelDoorTabel<TfKapitaliseren>();
  WandelDoorTabel<TfrmSparen>();
  WandelDoorTabel<TfBovenmatigeRente>();
  WandelDoorTabel<TfRenteEnkelvSameng>();
  WandelDoorTabel<TfFictieSchuldigErkenning>();
  WandelDoorTabel<TfErfbelasting>();
  EXPECT_EQ(Tariefjaar, 2021);
}

}  // namespace
