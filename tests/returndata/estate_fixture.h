#pragma once
// A cleared return, the 2021 tariff and no partner, for the estate-step
// tests; every test sets the flags and the fields it needs.
#include <gtest/gtest.h>

#include "returndata/calc/deathdate.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/tariff.h"
#include "returndata/records/office.h"
#include "returndata/records/returndata.h"
#include "returndata/records/rubrics.h"

class OpLegeAangifte : public ::testing::Test {
 protected:
  void SetUp() override { Wis(); }
  void TearDown() override { Wis(); }

  static void Wis() {
    returndata::WisAangifte();
    returndata::WisSpecificatieregels();
    PartnerGehuwdOfGeregistreerd = false;
    PartnerIsVerkrijger = false;
    GemeenschapVanGoederen = false;
    PartnerEnKinderen = false;
    WettelijkeVerdelingVanToepassing = false;
    OverlijdensdatumOngeldig = false;
    ZetTariefjaar(2021);
    returndata::WisKantoorgegevens();
  }

  static void GehuwdMetGemeenschap() {
    PartnerGehuwdOfGeregistreerd = true;
    PartnerIsVerkrijger = true;
    GemeenschapVanGoederen = true;
  }

  returndata::ReturnData& rd = returndata::aangifte();
};
