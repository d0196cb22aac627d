/*
 * Works out the fictitious acquisition from a gift on paper and the gift tax, with interest, that
 * may be set off against the inheritance tax. FsCalcPagina reads its input from TFictieGegevens
 * and writes its results there, each step using the one before. FsLabels depends on the gift date
 * alone and can be called at any moment.
 */
#include "ui/screens/tools/calc/fictieschuldigerkenning.h"

#include "foundation/dates.h"
#include "foundation/texts.h"
#include "platform/checked.h"
#include "platform/errors.h"
#include "returndata/calc/calchelpers.h"

TFictieGegevens& FictieGegevens() {
  static TFictieGegevens gegevens;
  return gegevens;
}

// The term is replaced only when both dates are valid; otherwise FsLooptijd keeps the value it had
// and the computation goes on with that.
bool FsCalcPagina(TFictieGegevens& g) {
  if (StrTypes::DatumGeldig(g.FsSchenkingsdatum) && StrTypes::DatumGeldig(g.FsOverlijdensdatum))
    g.FsLooptijd = JarenTussenDatums(g.FsSchenkingsdatum, g.FsOverlijdensdatum);
  try {
    const long double bedrag = g.FsBedrag;
    // Simple interest on top of the gift: 100000 over 10 years gives 60000 interest and 160000 in
    // all.
    g.FsFictieveVerkrijging = platform::checkedAdd(
        platform::checkedTrunc(bedrag * g.FsLooptijd * 0.06L + 1E-7L), g.FsBedrag);
    // Without a valid payment date the interest term stays 0, so the tax is offset without
    // interest.
    long double renteJaren = 0.0L;
    if (StrTypes::DatumGeldig(g.FsDatumBetaald) && StrTypes::DatumGeldig(g.FsOverlijdensdatum))
      renteJaren = JarenTussenDatums(g.FsDatumBetaald, g.FsOverlijdensdatum);
    // Also guards the division below against an acquisition of 0.
    if (g.FsVerkrijging >= 1) {
      const long double deel = static_cast<long double>(g.FsFictieveVerkrijging) /
                               static_cast<long double>(g.FsVerkrijging) *
                               static_cast<long double>(g.FsErfbelasting);
      // The offset is the smaller of the gift tax and the inheritance tax falling on this part.
      // With 160000 of 320000 acquired and 40000 tax that part is 20000; gift tax of 5000 is then
      // offset whole, and 10 years add 3000 interest.
      g.FsTeVerrekenen = StrTypes::Min(g.FsSchenkbelasting, platform::checkedTrunc(deel + 1E-7L));
      g.FsRenteTeVerrekenen = platform::checkedTrunc(
          static_cast<long double>(g.FsTeVerrekenen) * renteJaren * 0.06L + 1E-6L);
      g.FsVerrekening = platform::checkedAdd(g.FsTeVerrekenen, g.FsRenteTeVerrekenen);
    } else {
      // Left-over offsets would look like current results: cleared too.
      g.FsTeVerrekenen = 0;
      g.FsRenteTeVerrekenen = 0;
      g.FsVerrekening = 0;
    }
    return true;
  } catch (const platform::EIntOverflow&) {
  } catch (const platform::ERangeError&) {
  }
  g.FsFictieveVerkrijging = 0;
  g.FsTeVerrekenen = 0;
  g.FsRenteTeVerrekenen = 0;
  g.FsVerrekening = 0;
  return false;
}

TFsLabels FsLabels(const TFictieGegevens& g) {
  if (!StrTypes::DatumGeldig(g.FsSchenkingsdatum))
    return {"Betaalde schenkbelasting/schenkingsrecht", "Te verrekenen schenkbelasting",
            "Rente over te verrekenen schenkbelasting"};
  // The dates start with the day, so they are compared by DatumEerder and not as plain text. A
  // gift on 31122009 still gets "schenkingsrecht", one on 01012010 no longer does.
  if (StrTypes::DatumEerder(g.FsSchenkingsdatum, "01012010"))
    return {"Betaald schenkingsrecht", "Te verrekenen schenkingsrecht",
            "Rente over te verrekenen schenkingsrecht"};
  return {"Betaalde schenkbelasting", "Te verrekenen schenkbelasting",
          "Rente over te verrekenen schenkbelasting"};
}
