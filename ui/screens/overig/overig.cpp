/*
 * Runs the screen for question 14 on top of the table-driven base, which gets its pages from
 * OverigPaginas. Starting a page first derives a choice in the return from the acquirers' records.
 * The paste buttons send the clipboard's text through PlakTekst, which reads the current page's
 * block of lines from the return, lets PlakOverRegels work out the new lines and writes back the
 * range that it reports.
 */
#include "ui/screens/overig/overig.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QToolButton>

#include "platform/codec1252.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"
#include "returndata/records/acquirer.h"
#include "returndata/records/scalarfields.h"
#include "ui/controls/varlist.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/screens/overig/overigtabel.h"
#include "ui/screens/overig/regelsplakken.h"
#include "ui/screens/paginatabel/paginabouwer.h"
#include "ui/screens/personalia/personaliahoofd.h"

namespace overig {

// Stops at the first acquirer in either group with a positive amount. The choice is only ever set
// to "j" here: when no amount is found it keeps its value, and the result is false.
bool MarkeerFictieveVerkrijging(returndata::ReturnData& rd) {
  if (!rd.VerkrijgerTabel.aangemaakt()) return false;
  for (int g = 0; g <= 1; ++g)
    for (int n = 1; n <= 199; ++n)
      if (rd.Verkrijger(g, n).get(returndata::TVerkrijgerRec::SchenkingOpPapierF3) > 0) {
        rd.AangifteKeuzes.set(returndata::Keuze::FictieveVerkrijging, "j");
        return true;
      }
  return false;
}

}  // namespace overig

TfOverig::TfOverig(QWidget* parent) : TTabelScherm(parent, overig::OverigPaginas()) {
  setObjectName(overig::kSchermNaam);
  Boek()->setObjectName("NbSfOverig");
}

// An id that the page lacks is skipped. Both buttons can share one handler because PlakTekst finds
// the block from the current page.
void TfOverig::PaginaKlaar(QWidget* pagina) {
  for (const char* id : {"ebPlakkenMeerdereRegels", "ebPlakkenMeerdereRegels2"})
    if (auto* k = paginatabel::ZoekControl<QToolButton>(pagina, id))
      connect(k, &QToolButton::clicked, this, [this] { ebPlakkenMeerdereRegelsClick(); });
}

void TfOverig::StartOpPagina(int pagina) {
  overig::MarkeerFictieveVerkrijging(Aangifte());
  TTabelScherm::StartOpPagina(pagina);
}

void TfOverig::Herbereken() {
  personalia::ToonStatusOpPagina(GetPaginaOuder());
}

void TfOverig::VulPaginaTitel() {
  TTabelScherm::VulPaginaTitel();
  // Set after the base call, so this title replaces whatever the base put there.
  PaginaTitel = platform::W("Vraag 14: Overig vruchtgebruik, fideï-commis e.d.");
}

void TfOverig::VorigeSubForm() {
  // A page that may not be left keeps the user here.
  if (!VerlaatPagOk()) return;
  personalia::PersonaliaHoofd().StartSubForm("Verkrijgers", 0);
}

void TfOverig::ebPlakkenMeerdereRegelsClick() {
  const QClipboard* klembord = QGuiApplication::clipboard();
  PlakTekst(klembord ? platform::qt::fromQString(klembord->text()) : std::string());
}

void TfOverig::PlakTekst(const std::string& tekst1252) {
  ZylForms::Afgeschermd("Lange regels plakken", [&] {
    const int blok = overig::PlakBlok(HuidigePagina());
    if (blok == 0 || tekst1252.empty()) return;
    // The cell being edited keeps what was typed before the paste.
    if (!ControleerActieveControl()) return;
    returndata::ReturnData& rd = Aangifte();
    overig::TBlokRegels regels;
    for (int n = 1; n <= overig::kRegelsPerBlok; ++n) regels[static_cast<std::size_t>(n - 1)] = rd.AangifteTekstRegels.get(blok, n);
    const overig::TPlakUitslag uit = overig::PlakOverRegels(regels, tekst1252);
    // Only the reported range is written: 4 to 6 stores regels[3] to regels[5]. A first line of 0
    // means nothing was pasted, so nothing is stored or marked as changed.
    for (int n = uit.eersteRegel; n >= 1 && n <= uit.laatsteRegel; ++n)
      rd.AangifteTekstRegels.set(blok, n, uit.regels[static_cast<std::size_t>(n - 1)]);
    if (uit.eersteRegel > 0) GegevensGewijzigd = true;
    VerversNaWijziging();
    wtAlg32::ToonAlleVariabelen();
    // Comes after the refresh, so the lines that did fit are already stored when the warning
    // shows.
    if (uit.restOver)
      platform::messages().show(overig::kNietAllesGeplakt, platform::MsgKind::Warning, platform::mbOK, 0);
  });
}
