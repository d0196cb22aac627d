#pragma once
// The life tables behind Levensverwachting (internal to the valuation
// code). Each table is indexed by age from 0 and holds the remaining life
// expectancy of a man (column 0) and a woman (column 1).
#include <cstdint>

namespace levenstabellen {

enum TTabel : int {
  tCohort2021,  // cohort life expectancy, prognosis year 2021
  tCohort2020,  // cohort life expectancy, prognosis year 2020
  tCohort2019,  // cohort life expectancy, prognosis year 2019
  tCohort2017,  // cohort life expectancy, prognosis year 2017
  tCohort2016,  // cohort life expectancy, prognosis year 2016
  tPeriode2021,  // period life expectancy, prognosis year 2021
  tPeriode2020,  // period life expectancy, prognosis year 2020
  tPeriode2019,  // period life expectancy, prognosis year 2019
  tPeriode2017,  // period life expectancy, prognosis year 2017
  tPeriode2016,  // period life expectancy, prognosis year 2016
  tCbs2008,  // statistics office life table 2008
  tCbs2009,  // statistics office life table 2009
  tCbs2010,  // statistics office life table 2010
  tCbs2011,  // statistics office life table 2011
  tCbs2012,  // statistics office life table 2012
  tCbs2013,  // statistics office life table 2013
  tCbs2014,  // statistics office life table 2014
  tCbs2015,  // statistics office life table 2015
  tCbs2016,  // statistics office life table 2016
  tCbs2017,  // statistics office life table 2017
  tCbs2018,  // statistics office life table 2018
  tCbs2019,  // statistics office life table 2019
  tBd2021,  // tax authority table 2021
  tBd2020,  // tax authority table 2020
  tBd2019,  // tax authority table 2019
  tBd2018,  // tax authority table 2018
  tBd2016,  // tax authority table 2016 (also 2017)
  tGbmv2012,  // GBMV period table 2012-2017
  tGbm2005,  // GBM/GBV period table 2005-2010
  tGbm2000,  // GBM/GBV period table 2000-2005
  tOud2002,  // period table of the tax years 2002-2006
  tOud1997,  // period table of the tax years 1997-2001
  tOud1992,  // period table of the tax years 1992-1996
  tOud1987,  // period table of the tax years 1987-1991
  kAantalTabellen
};

struct TTabelData {
  std::int32_t rijen;  // 121 (ages 0..120) or 100 (ages 0..99)
  const long double (*waarden)[2];
  // True when the values are those of the publication (or derived from its
  // published mortality rates); false for a provisional estimate.
  bool gepubliceerd;
  const char* bron;     // the source text of the table's file
  const char* bestand;  // the table's file in returndata/data/lifetables/
};

extern const TTabelData kTabellen[kAantalTabellen];

}  // namespace levenstabellen
