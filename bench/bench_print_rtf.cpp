// Document 2 (the estate document) of a maximal return to the rich-text
// target: 50 real-estate records, every business entry, 10 mortgages, 10
// debts to heirs with all their interest periods, 40 gifts on paper and 999
// collected lines over the rubrics. Goal: at most 50 ms per document.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "aangiftebouwer.h"
#include "print/documents/documentstart.h"
#include "print/documents/nalatenschap.h"
#include "print/output/afdruklaag.h"
#include "print/output/metrieken.h"
#include "print/output/printerinstellingen.h"
#include "print/output/regelbewerkingen.h"
#include "returndata/records/returndata.h"

using namespace afdruktest;
using returndata::Answer;
using returndata::Ext80;
using returndata::I32;
using returndata::RecordView;
using returndata::ShortStr;

namespace {

// Fixed printer metrics: no device is asked.
class VasteMeter : public TPrinterMeter {
 public:
  TApparaatGegevens Apparaat() override { return TApparaatGegevens{1440, 1440, 330, 220, false, 11000, 16000}; }
  TFontMaten Font(const TLettertype&, int) override { return TFontMaten{23, 0, 144, 144, 120.0L}; }
};

// Writes five texts of 70 characters. A ShortStr<79> is a length byte plus 79 characters, so the
// step of 80 puts the fields end to end: with offset 3713 they start at 3713, 3793 and so on up to
// 4033.
void Toelichting(RecordView r, std::size_t offset = 0) {
  for (std::size_t i = 0; i < 5; ++i) r.set(ShortStr<79>{offset + 80 * i}, std::string(70, 't'));
}

// Fills the program's own return in place, starting from the small return and its overview. The
// fields are set by byte offset, so these numbers must follow the record layouts.
void MaakMaximaal() {
  KleineAangifte();
  OverzichtKleineAangifte();
  auto& rd = returndata::aangifte();
  Tekst(139, "b");
  Keuze(27, "n");
  // Rows count from 0 while r counts from 1: r = 37 fills row 36 with 37000, 74000 and 74000.
  for (int r = 1; r <= 37; ++r) {
    Overzicht(0, r - 1, 1000 * r);
    Overzicht(1, r - 1, 2000 * r);
    Overzicht(2, r - 1, 2000 * r);
  }
  for (int n = 1; n <= 50; ++n) {
    RecordView r = OnroerendeZaak(n);
    Adres(r.slice(400, returndata::TAdresRec::kSize), true, "Straat " + std::to_string(n), "1", "1000AA", "Utrecht");
    r.set(I32{603}, 100000 + n);
    // The two answers vary with n to mix the cases: n = 1 gives "1" with "d", n = 3 gives "1" with
    // "g", and even numbers give an empty answer with "g".
    r.set(Answer{585}, n % 2 ? "1" : "");
    r.set(Answer{591}, n % 4 == 1 ? "d" : "g");
    r.set(Ext80{593}, 0.25L);
    r.set(I32{607}, 1200);
    r.set(I32{631}, 20400);
    r.set(I32{635}, 6000);
    r.set(I32{643}, 5000);
    r.set(ShortStr<60>{1034}, "Utrecht A " + std::to_string(n));
    r.set(ShortStr<8>{1025}, "01012050");
    r.set(I32{651 + 8}, 100000 + n);
    Toelichting(r);
  }
  for (int k = 1; k <= 40; ++k) {
    RecordView o = rd.OndernemingTabel.entry(k);
    o.set(I32{8}, 1);
    o.set(ShortStr<40>{843}, "Onderneming " + std::to_string(k));
    for (std::size_t off : {0u, 4u, 16u, 20u, 24u, 32u, 36u, 48u, 52u, 132u, 160u, 164u, 224u}) o.set(I32{off}, 1000 * k);
    o.set(Answer{1338}, "j");
  }
  for (int n = 1; n <= 10; ++n) {
    RecordView h = rd.HypotheekTabel.entry(n);
    h.set(I32{566}, 50000 * n);
    h.set(I32{562}, 100);
    h.set(Answer{435}, "j");
    Toelichting(h);
    RecordView s = rd.SchuldEerderOverledenPartnerTabel.entry(n);
    s.set(ShortStr<40>{59}, "Partner " + std::to_string(n));
    s.set(I32{160}, 10000 * n);
    s.set(Ext80{164}, 4.0L);
    s.set(I32{1058}, 1);
    s.set(I32{1074}, 1);
    // Ten periods of 88 bytes from 178. The last starts at 970 and its amount at 1022, so the
    // block stays below the field at 1058.
    for (std::size_t j = 0; j < 10; ++j) {
      s.set(ShortStr<40>{178 + 88 * j}, "Periode");
      s.set(ShortStr<8>{178 + 88 * j + 41}, "01012010");
      s.set(I32{178 + 88 * j + 52}, 1000);
    }
    // Fifty entries of 50 bytes from 1153. The last starts at 3603 and ends at 3653, before the
    // explanation at 3713.
    for (std::size_t j = 0; j < 50; ++j) {
      s.set(ShortStr<8>{1153 + 50 * j}, "01012011");
      s.set(Ext80{1153 + 50 * j + 28}, 3.5L);
      s.set(Ext80{1153 + 50 * j + 40}, 12.5L);
    }
    Toelichting(s, 3713);
  }
  for (int n = 1; n <= 40; ++n) {
    RecordView g = rd.SchenkingOpPapierTabel.entry(n);
    g.set(ShortStr<40>{58 + 55}, "Ontvanger " + std::to_string(n));
    g.set(I32{222}, 5000 + n);
    g.set(I32{258}, 5000 + n);
  }
  // 999 lines over the rubrics (two bank lines are already there).
  const std::pair<const char*, int> rubrieken[] = {{"340.00", 398}, {"340.10", 100}, {"350.00", 200},
                                                    {"360.10", 100}, {"360.20", 100}, {"370.10", 99}};
  // These counts add up to 997, which with the two bank lines makes 999.
  for (const auto& [rubriek, aantal] : rubrieken)
    for (int i = 1; i <= aantal; ++i) Specificatieregel(rubriek, "Regel " + std::to_string(i), 100 * i, 50 * i, 50 * i);
}

// The return and the print settings are prepared before the loop, so only removing the old file
// and printing the document are timed.
void BM_Document2NaarRtf(benchmark::State& state) {
  MaakMaximaal();
  VasteMeter meter;
  ZetPrinterMeter(&meter);
  ZetDocumentKolommen();
  ZetStandaardPrinterInstellingen();
  const std::string pad = (std::filesystem::temp_directory_path() / "bench_document2.rtf").string();
  for (auto _ : state) {
    // Each round starts without a file, so the size read after the loop is that of the last
    // round's output.
    std::filesystem::remove(pad);
    Doel = 4;
    Bestandsnaam = pad;
    benchmark::DoNotOptimize(AfdrukDocNalatenschap());
  }
  // This form of file_size throws when the file does not exist.
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(pad));
  std::filesystem::remove(pad);
  // The meter is a local object, so it is unset before the function returns and no pointer to it
  // is left behind.
  ZetPrinterMeter(nullptr);
}
BENCHMARK(BM_Document2NaarRtf)->Unit(benchmark::kMillisecond);

}  // namespace
