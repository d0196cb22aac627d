/*
 * Builds the rows from which the screen's pages are made: each row names a control and its
 * caption, and where it holds data, a function that finds the field in the return. The rows touch
 * no data themselves; BouwPagina first makes the controls from them, and KoppelPagina later calls
 * the field functions and ties each control to its variable by the row's id. Ids therefore have to
 * be unique within a page, except that rows of one grid share theirs. PlakBlok and the page order
 * in OverigPaginas have to stay in step with the page constants and with the text blocks the pages
 * show.
 */
#include "ui/screens/overig/overigtabel.h"

#include "returndata/records/scalarfields.h"

namespace overig {

using namespace paginatabel;
namespace T = returndata::Tekst;
namespace K = returndata::Keuze;
using wtAlg32::TVariabele;

namespace {

// The order counts: the yes/no radio rows pair these items by position with the characters "nj",
// so "Nee" goes with n and "Ja" with j.
const std::vector<std::string> kNeeJa = {"Nee", "Ja"};

// Line n (from 1) of free-text block b (1..6): string[79] at
// 1440(b - 1) + 80(n - 1).
TVeldFunctie RegelVeld(int blok, int regel) {
  return [blok, regel](returndata::ReturnData& rd, const TKoppelContext&) {
    return TVariabele::Van(returndata::ShortStr<79>{0}, rd.AangifteTekstRegels.ptr(blok, regel));
  };
}

// The row counts from 0, while RegelVeld counts lines from 1.
paginatabel::TGridCel RegelCel(int maxKars, int rij) {
  paginatabel::TGridCel c = TekstCel(maxKars, 0, rij);
  return c;
}

// The 18 lines of a text block, of which zichtbaar show (the others scroll).
void Regels(std::vector<TPaginaRij>& r, const char* id, int blok, int zichtbaar) {
  // All 18 cells carry the same id, so BouwPagina makes one grid of 18 rows (highest cell row 17,
  // plus 1) and shows only the requested number. The column takes its settings from the first
  // cell, so the 70 characters hold for every line; that is also the width at which a paste breaks
  // the text.
  for (int n = 1; n <= 18; ++n)
    r.push_back(Grid("", id, RegelCel(70, n - 1), RegelVeld(blok, n)).ZichtbareRijen(zichtbaar));
}

std::vector<TPaginaRij> Afdrukkeuzes() {
  std::vector<TPaginaRij> r;
  r.push_back(Radio("Aangifte: niet van toepassing zijnde Aanvullende vragen overslaan?", "ErgFictiesOverslaan", kNeeJa,
                    KeuzeVeld(K::FictiesOverslaan))
                  .Tekens("nj"));
  r.push_back(Label("lbFictiesOverslaan", "Om geen lange lijst met NEE bij ficties te krijgen. ", loInfo));
  r.push_back(Radio("Aangifte en Verkrijgers: per verkrijger nieuwe pagina?", "ErgVerkrijgersNieuwePagina", kNeeJa,
                    KeuzeVeld(K::VerkrijgersNieuwePagina))
                  .Tekens("nj"));
  r.push_back(Label("lbVerkrijgersNieuwePagina", "Zodat verkrijgers elkaars gegevens niet hoeven te zien.", loInfo));
  r.push_back(Radio("Nalatenschap: Niet-verzonden posten overslaan?", "ErgNietVerzondenOverslaan", kNeeJa,
                    KeuzeVeld(K::NietVerzondenOverslaan))
                  .Tekens("nj"));
  r.push_back(Label("lbNietVerzondenOverslaan", "Bijv. specificatie van de kosten van begraven/cremeren. ", loInfo));
  // The characters follow the order of the items: a for "Aangifte", n for "Nalatenschap", b for
  // "Beiden". A choice added here needs its character at the same position.
  r.push_back(Radio("Aangifte en/of nalatenschap: Afdrukken AB/Onderneming op", "ErgAbOpBiljiet",
                    {"Aangifte", "Nalatenschap", "Beiden"}, TekstVeld(T::AbOpBiljet))
                  .Tekens("anb"));
  r.push_back(Radio("Alle rapportages: BSN onleesbaar afdrukken? ", "ErgOnleesbaarBSN", kNeeJa,
                    TekstVeld(T::OnleesbaarBSN))
                  .Tekens("nj"));
  // The two info texts need different ids, since BouwPagina throws on a repeated id for anything
  // but a grid.
  r.push_back(Label("lbOnleesbaarBSN1", "T.b.v. AVG kunt u ervoor kiezen om BSN's niet leesbaar weer te geven.", loInfo));
  r.push_back(Label("lbOnleesbaarBSN2", "Deze keus geldt niet voor afdrukoptie 8 Bijlage bij verzending.", loInfo));
  return r;
}

std::vector<TPaginaRij> Toelichting1() {
  std::vector<TPaginaRij> r;
  r.push_back(Label("lbNietInVerzending1", "Niet in verzending ", loInfo));
  r.push_back(Grid("Kopje", "KgKop1", RegelCel(60, 0), RegelVeld(6, 1)));
  Regels(r, "kg14a", 1, 14);
  r.push_back(Knop("ebPlakkenMeerdereRegels", "Lange regels plakken over meerdere regels"));
  return r;
}

std::vector<TPaginaRij> Toelichting2() {
  std::vector<TPaginaRij> r;
  r.push_back(Label("lbNietInVerzending2", "Niet in verzending. ", loInfo));
  r.push_back(Label("lbVerzendbijlage",
                    "Wordt afgedrukt als onderdeel van afdrukkeus 8: Bijlage bij verzending. ", loInfo));
  r.push_back(Grid("Kopje", "KgKop3", RegelCel(60, 0), RegelVeld(6, 3)));
  Regels(r, "kg14c", 3, 10);
  r.push_back(Knop("ebPlakkenMeerdereRegels2", "Lange regels plakken over meerdere regels"));
  // Both date rows name the same grid: cell rows 0 and 1 of one column, with the second caption
  // placed under the first. LabelId gives that second label a name of its own, as the id is
  // shared.
  r.push_back(Grid("Datum brief verzendbijlage", "Kgvandaag", DatumCel(0, 0), TekstVeld(T::DatumBrief)));
  r.push_back(Grid("Datum verzending ", "Kgvandaag", DatumCel(0, 1), TekstVeld(T::DatumAangifte)).LabelId("lblKgvandaag1"));
  r.push_back(Grid("Ons dossier:", "KgOnsDossier", TekstCel(25), TekstVeld(T::OnsDossier)));
  return r;
}

struct TVakje {
  const char* tekst;
  const char* id;
  returndata::KeuzeNr keuze;
};

// The boxes appear in the order of the list. The rows are complete on return and keep no reference
// to the list, which lives only as long as the call.
std::vector<TPaginaRij> Vakjes(std::initializer_list<TVakje> vakjes) {
  std::vector<TPaginaRij> r;
  for (const TVakje& v : vakjes) r.push_back(Check(v.tekst, v.id, KeuzeVeld(v.keuze)));
  return r;
}

std::vector<TPaginaRij> Bijzonder() {
  std::vector<TPaginaRij> r;
  r.push_back(Kop("Bijzondere situaties", "lbKopBijzonder"));
  r.push_back(Label("lbBijzonder1",
                    "U kunt hieronder aangeven of er sprake is van een bijzondere situaties die u niet in de aangifte "
                    "kwijt kunt.",
                    loInfo));
  r.push_back(Label("lbBijzonder2",
                    "De Belastingdienst kan dan contact met u opnemen als zij de aangifte in behandeling nemen", loInfo));
  // The vector returned by Vakjes lives until the loop ends, so its rows can be moved out instead
  // of copied.
  for (TPaginaRij& v : Vakjes({
           {"Bijzondere lijfrente", "ecbLijfrente", K::Lijfrente},
           {"Bijzondere oudedagsvoorziening", "ecbOudedagsvoorziening", K::Oudedagsvoorziening},
           {"Turboverdeling", "ecbTurboverdeling", K::Turboverdeling},
           {"Vaststellingsovereenkomst", "ecbvaststellingsovereenkomst", K::Vaststellingsovereenkomst},
           {"Bijzonderheid in nalatenschap eerder overleden ouder", "ecbEerderOverledenOuder", K::EerderOverledenOuder},
           {"Fictieve verkrijging", "ecbFictieveVerkrijging", K::FictieveVerkrijging},
           {"Andere bijzondere situatie", "ecbAnders", K::Anders},
       }))
    r.push_back(std::move(v));
  return r;
}

std::vector<TPaginaRij> Bijlagen() {
  std::vector<TPaginaRij> r;
  r.push_back(Label("lbBijlagenNietInVerzending", "Niet in verzending, afdruk bij Afdrukkeus  4 Overig.", loInfo));
  // "Vaststellingsovereenkomst" is also a box on the page of special situations; the captions are
  // equal, but the ids and the choices behind them differ, so ticking one does not tick the other.
  for (TPaginaRij& v : Vakjes({
           {"Testament", "ecbBijlageTestament", K::BijlageTestament},
           {"Huwelijkse (of partnerschaps)voorwaarden", "ecbBijlageHuwVoorwaarden", K::BijlageHuwVoorwaarden},
           {"Samenlevingscontract", "ecbBijlageSamenlevingscontract", K::BijlageSamenlevingscontract},
           {"Akte van verdeling", "ecbBijlageAkteverdeling", K::BijlageAkteverdeling},
           {"Vaststellingsovereenkomst", "ecbBijlageVaststellingsovereenkomst", K::BijlageVaststellingsovereenkomst},
           {"Verklaring van executele", "ecbBijlageVerklaringExecutele", K::BijlageVerklaringExecutele},
           {"Verklaring van erfrecht", "ecbBijlageVerklaringErfrecht", K::BijlageVerklaringErfrecht},
           {"Waardeberekening vordering", "ecbBijlageWaardeberekeningVordering", K::BijlageWaardeberekeningVordering},
           {"Schenking tegen schuldigerkenning (schenkingen op papier)", "ecbBijlageSchenkingSchuldigErkenning",
            K::BijlageSchenkingSchuldigErkenning},
           {"Statuten BV", "ecbBijlageStatutenBV", K::BijlageStatutenBV},
           {"Verkrijgers (geprint uit Boedix)", "ecbBijlageVerkrijgers", K::BijlageVerkrijgers},
           {"Jaarrekening of stakingsrekening onderneming", "ecbBijlageJaarrekeningOnderneming",
            K::BijlageJaarrekeningOnderneming},
           {"Buitenlandse aangifte, aanslag en betalingsbewijs", "ecbBijlageBuitenlandseAangifte",
            K::BijlageBuitenlandseAangifte},
           {"Schenking(en) met behoud van vruchtgebruik", "ecbBijlageSchenkingenVruchtgebruik",
            K::BijlageSchenkingenVruchtgebruik},
           {"Renteovereenkomst", "ecbBijlageRenteOvereenkomst", K::BijlageRenteOvereenkomst},
       }))
    r.push_back(std::move(v));
  return r;
}

}  // namespace

// The numbers must equal the blocks that Toelichting1 and Toelichting2 pass to Regels; otherwise a
// paste would land in lines the page does not show.
int PlakBlok(int pagina) {
  if (pagina == kPaginaToelichting1) return 1;
  if (pagina == kPaginaToelichting2) return 3;
  return 0;
}

std::vector<TPaginaDef> OverigPaginas() {
  // The position in this list is the page number, so "Toelichting 1" at index 1 is
  // kPaginaToelichting1. Moving or inserting a page means changing the constants and
  // kAantalPaginas with it.
  return {
      {"Afdrukkeuzes", Afdrukkeuzes()},
      {"Toelichting 1", Toelichting1()},
      {"Toelichting 2/Verzendbijlage", Toelichting2()},
      {"Bijzonder", Bijzonder()},
      {"Lijst van bijlagen", Bijlagen()},
  };
}

}  // namespace overig
