// Every free text of the realistic return at its longest (each text field
// of 15 characters or more filled to its full length), then all eight
// documents printed: no field of any line runs past the line width, and no
// field is drawn over the text of the field before it.
#include <algorithm>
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

// A namespace of its own, so that the using-directive stays out of the test
// files compiled together with this one.
namespace langste_teksten {
using namespace returndata;

namespace {

// The text fields of one record at their full length. Texts the program
// reads as numbers or codes keep what they hold.
template <std::size_t N>
void VulTeksten(RecordView r, const FieldInfo (&velden)[N], std::initializer_list<const char*> behalve = {}) {
  static const std::string kTekst = "Langste tekst die in dit veld past, tot het laatste teken gevuld met woorden ";
  for (const FieldInfo& v : velden) {
    const std::string type = v.typeName();
    if (type.rfind("string[", 0) != 0) continue;
    const std::size_t n = v.size - 1;
    if (n < 15) continue;
    if (std::any_of(behalve.begin(), behalve.end(), [&](const char* b) { return std::strcmp(b, v.name) == 0; }))
      continue;
    std::string t;
    while (t.size() < n) t += kTekst;
    t.resize(n);
    r.data()[v.off] = static_cast<std::uint8_t>(n);
    std::memcpy(r.data() + v.off + 1, t.data(), n);
  }
}

class LangsteTekstenTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    erven2021fixture::PinKlokEnVersie();
    auto bron = erven2021fixture::RealistischeAangifte();
    ReturnData& rd = aangifte();
    KopieerOpgeslagenAangifte(*bron, rd);
    // A mortgage with an insurance payout, so question 5 prints its
    // insurer and policy.
    RecordView h = rd.HypotheekTabel.entry(1);
    h.set(THypotheekRec::KgHypotheekRekeningNr, "HYP-1");
    h.set(THypotheekRec::StandPlusRente, 50000);
    h.set(THypotheekRec::UitkeringAanwezig, "j");
    erven2021fixture::ZetSplitsing(h.sub(THypotheekRec::Waardesplitsing), 50000, 0, 50000, 50000);
    HerberekenAangifte();
    ASSERT_TRUE(HerberekeningGeldig()) << HerberekeningFoutmelding();
    for (int n = 1; n <= 10; ++n) {
      VulTeksten(rd.Persoon(n), TPersoonRec::kFields);
      VulTeksten(rd.Adres(n), TAdresRec::kFields);
    }
    for (auto [g, n] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{0, 2}}) {
      RecordView v = rd.Verkrijger(g, n);
      VulTeksten(v, TVerkrijgerRec::kFields);
      for (std::size_t k = 1; k <= 2; ++k) VulTeksten(v.sub(TVerkrijgerRec::Legaten, k), TLegaatRec::kFields);
      VulTeksten(v.sub(TVerkrijgerRec::InTeBrengen, 1), TInbrengRec::kFields);
    }
    VulTeksten(rd.EigenWoningTabel.entry(1), TEigenWoningRec::kFields);
    VulTeksten(rd.OnroerendeZaakTabel.entry(1), TOnroerendeZaakRec::kFields);
    VulTeksten(rd.OndernemingTabel.entry(6), TOndernemingRec::kFields);
    VulTeksten(rd.HypotheekTabel.entry(1), THypotheekRec::kFields);
    VulTeksten(rd.LevensverzekeringenPartner.entry(1), TVerzekeringRec::kFields);
    for (int i = 1; i < rd.AantalSpecificatieregels; ++i)
      VulTeksten(rd.SpecificatieRegels.regel(i), TSpecRegelRec::kFields, {"Kolom1Tekst", "Kolom2Tekst"});
  }
  void TearDown() override {
    DocumentTest::TearDown();
    StrTypes::LosVasteKlok();
    erven2021fixture::WisRekenresultaten();
  }
};

TEST_F(LangsteTekstenTest, NoFieldRunsPastTheLineOrOverTheFieldBeforeIt) {
  void (*const documenten[])() = {PrintDocAangifte, PrintDocNalatenschap, PrintDocVerkrijgers,
                                  PrintDocOverig,   PrintDocControle,     PrintDocRapport,
                                  PrintDocVerzendaanvulling, PrintDocVA};
  int velden = 0;
  for (void (*const& document)() : documenten) {
    opname.Wis();
    opname.PaginaLengteBijOpenen = 64;
    Doel = 2;
    ASSERT_TRUE(AfdrukTaak([document](int) { document(); }));
    EXPECT_EQ(opname.VervallenRegels, 0) << "document " << (&document - documenten) + 1;
    opname.VervallenRegels = 0;
    const int grens = static_cast<int>(Kantlijn.size()) + RegelLengte;
    for (const auto& p : opname.Paginas)
      for (const auto& r : p.Regels) {
        int ervoor = 0;  // the last column the fields before show text in
        for (const auto& v : r.Velden) {
          if (v.Eind < v.Begin) continue;
          ++velden;
          // The documents' own label texts (plain text in the label
          // columns) are the documents' wording and not looked at here.
          const bool label = !v.Gemarkeerd && v.Uitlijning == TUitlijning::Links &&
                             v.Begin <= static_cast<int>(Kantlijn.size()) + 3;
          if (!label) { EXPECT_LE(v.Eind, grens) << r.Tekst(); }
          // Shading and rules show over the whole field, text only where
          // it is not blank.
          const bool heel = v.Gemarkeerd || v.Uitlijning == TUitlijning::Lijn;
          const std::size_t b = v.Tekst.find_first_not_of(' ');
          if (b == std::string::npos && !heel) continue;
          const int eerste = heel ? v.Begin : v.Begin + static_cast<int>(b);
          const int laatste = heel ? v.Eind : v.Begin + static_cast<int>(v.Tekst.find_last_not_of(' '));
          EXPECT_GT(eerste, ervoor) << r.Tekst();
          ervoor = laatste;
        }
      }
  }
  EXPECT_GT(velden, 1000);
}

}  // namespace

}  // namespace langste_teksten
