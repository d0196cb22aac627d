// No printed document has a blank page or a page that holds nothing but the
// running header: every page the layer ends is followed by a page with
// lines (a printer starts the next sheet at each page end, so a break that
// nothing follows comes out as an empty sheet), and every page carries a
// line below its running header. Run over the realistic return and a return
// with twelve acquirers with long legacy lists, with and without a page per
// acquirer and the business computation aids.
#include <cstring>
#include <string>

#include "documenten_fixture.h"
#include "erven2021_fixture.h"
#include "print/documents/aangifteformulier.h"
#include "print/documents/brieven.h"
#include "print/documents/controle.h"
#include "print/documents/nalatenschap.h"
#include "print/documents/situatie.h"
#include "print/documents/verkrijgersdocument.h"
#include "returndata/calc/recalculation.h"
#include "returndata/records/returnfile.h"

using namespace afdruktest;

namespace {

// The acquirers 3 to 12: each a copy of the realistic return's foundation
// with ten legacies free of duty, so that its statement runs over a page.
void TwaalfVerkrijgers(returndata::ReturnData& rd) {
  using namespace returndata;
  const RecordView bron = rd.Verkrijger(0, 2);
  for (int i = 3; i <= 12; ++i) {
    RecordView v = rd.Verkrijger(0, i);
    std::memcpy(v.data(), bron.data(), bron.size());
    v.set(TVerkrijgerRec::Naam, "Stichting nummer " + std::to_string(i));
    for (std::size_t k = 1; k <= 10; ++k) {
      RecordView legaat = v.sub(TVerkrijgerRec::Legaten, k);
      legaat.set(TLegaatRec::Omschrijving, "Geldlegaat voor het fonds van jaar " + std::to_string(2000 + k));
      legaat.set(TLegaatRec::Waarde, 2000);
      legaat.set(TLegaatRec::VrijVanRechten, "j");
    }
  }
}

class GeenLegePaginaTest : public DocumentTest {
 protected:
  void TearDown() override {
    PrintRekenhulpen = false;
    DocumentTest::TearDown();
    StrTypes::LosVasteKlok();
    erven2021fixture::WisRekenresultaten();
  }
  void Laad(bool twaalf) {
    erven2021fixture::PinKlokEnVersie();
    auto bron = erven2021fixture::RealistischeAangifte();
    if (twaalf) TwaalfVerkrijgers(*bron);
    returndata::KopieerOpgeslagenAangifte(*bron, returndata::aangifte());
    HerberekenAangifte();
    ASSERT_TRUE(HerberekeningGeldig()) << HerberekeningFoutmelding();
    // The enterprise's values with its linked real estate, as a return with
    // the succession facility has them, and the son as its applicant: the
    // computation aids then print for the entry and for him.
    auto& rd = returndata::aangifte();
    rd.OndernemingTabel.entry(6).set(returndata::I32{248}, 240000);
    rd.OndernemingTabel.entry(6).set(returndata::I32{252}, 250000);
    rd.Verkrijger(0, 1).slice(6574 + 80 * 5, 80).set(returndata::I32{8}, 166667);
  }
  // The document as one job on the recording target, pages of 64 lines.
  void Druk(void (*document)()) {
    opname.Wis();
    opname.PaginaLengteBijOpenen = 64;
    Doel = 2;
    ASSERT_TRUE(AfdrukTaak([document](int) { document(); }));
  }
};

// The lines of a page below its running header (the lines from the one in
// the page-heading style up to the one that switches back to the standard
// font); all lines when the page has no running header.
bool HeeftTekstOnderDeKop(const TOpgenomenPagina& pagina) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < pagina.Regels.size(); ++i) {
    const TOpgenomenRegel& r = pagina.Regels[i];
    const bool kopBegin = !r.Velden.empty() && r.Velden.front().Stijlen.find(Opmaak::PaginaKop) != std::string::npos;
    if (!kopBegin) continue;
    for (std::size_t j = i; j < pagina.Regels.size(); ++j)
      if (pagina.Regels[j].StijlenNa.find(Opmaak::Standaard) != std::string::npos) {
        start = j + 1;
        break;
      }
    break;
  }
  for (std::size_t i = start; i < pagina.Regels.size(); ++i)
    if (pagina.Regels[i].Tekst().find_first_not_of(' ') != std::string::npos) return true;
  return false;
}

TEST_F(GeenLegePaginaTest, EveryPageOfEveryDocumentCarriesText) {
  const struct {
    const char* naam;
    void (*routine)();
  } documenten[] = {
      {"1 aangifte", PrintDocAangifte},   {"2 nalatenschap", PrintDocNalatenschap},
      {"3 verkrijgers", PrintDocVerkrijgers}, {"4 overig", PrintDocOverig},
      {"5 controle", PrintDocControle},   {"6 VA", PrintDocVA},
      {"7 rapport", PrintDocRapport},     {"8 bijlage", PrintDocVerzendaanvulling},
  };
  for (const bool twaalf : {false, true}) {
    Laad(twaalf);
    for (const char* perVerkrijger : {"n", "j"})
      for (const bool rekenhulpen : {false, true}) {
        Keuze(35, perVerkrijger);
        PrintRekenhulpen = rekenhulpen;
        for (const auto& d : documenten) {
          SCOPED_TRACE(std::string(d.naam) + (twaalf ? ", 12 verkrijgers" : ", realistisch") +
                       ", pagina per verkrijger " + perVerkrijger + (rekenhulpen ? ", met rekenhulpen" : ""));
          Druk(d.routine);
          ASSERT_FALSE(opname.Paginas.empty());
          EXPECT_EQ(opname.PaginaEinden + 1, static_cast<int>(opname.Paginas.size()))
              << "a page end that no page follows gives a blank sheet\n" << opname.Dump();
          EXPECT_EQ(AantalPaginas, static_cast<int>(opname.Paginas.size()));
          if (d.routine == PrintDocVerkrijgers) {
            EXPECT_EQ(Bevat("Rekenhulp E"), rekenhulpen);
          }
          for (std::size_t p = 0; p < opname.Paginas.size(); ++p)
            EXPECT_TRUE(HeeftTekstOnderDeKop(opname.Paginas[p])) << "page " << p + 1 << "\n" << opname.Dump();
        }
      }
  }
}

}  // namespace
