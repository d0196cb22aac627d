/*
 * Builds a tab-separated text table of where each block, record field and named scalar lies and
 * how many bytes it takes. OffsetListing first walks the blocks of an empty return in file order,
 * adding up sizes to get their offsets, then prints the record layouts from one shared table, then
 * the named scalars. AlleLayouts hands out that same table, so both report the same records.
 */
#include "returndata/records/offsetlisting.h"

#include <array>
#include <memory>

#include "returndata/records/acquirer.h"
#include "returndata/records/blocks.h"
#include "returndata/records/persons.h"
#include "returndata/records/returndata.h"
#include "returndata/records/scalarfields.h"

namespace returndata {

namespace {

#define RD_LAYOUT(ns) LayoutInfo{#ns, ns::kSize, ns::kFields}

// The array length is deduced, so a new record needs only its own row here. The Pensioen row is
// spelled out because the macro would print its name with "::" instead of a dot.
const std::array kLayouts = {
    RD_LAYOUT(TPersoonRec),
    RD_LAYOUT(TAdresRec),
    RD_LAYOUT(TVerkrijgerRec),
    LayoutInfo{"TVerkrijgerRec.Pensioen", TVerkrijgerRec::Pensioen::kSize, TVerkrijgerRec::Pensioen::kFields},
    RD_LAYOUT(TWaardeSplitsing),
    RD_LAYOUT(TOndernemingRec),
    RD_LAYOUT(TPensioenRec),
    RD_LAYOUT(TVerzekeringRec),
    RD_LAYOUT(TOverdrachtDeelRec),
    RD_LAYOUT(TLeveringRec),
    RD_LAYOUT(TBedrijfsopvolgingRec),
    RD_LAYOUT(TLegaatRec),
    RD_LAYOUT(TLegaatLastRec),
    RD_LAYOUT(TInbrengRec),
    RD_LAYOUT(TEigenWoningRec),
    RD_LAYOUT(TOnroerendeZaakRec),
    RD_LAYOUT(TOnverdeeldeBoedelRec),
    RD_LAYOUT(THypotheekRec),
    RD_LAYOUT(TSchuldRenteRegel),
    RD_LAYOUT(TSchuldErfgenamenRec),
    RD_LAYOUT(TSchenkingOpPapierRec),
    RD_LAYOUT(TWoningVruchtgebruikRec),
    RD_LAYOUT(TEldersRec),
    RD_LAYOUT(TWoningOverdrachtRec),
    RD_LAYOUT(TVermogensOverdrachtRec),
    RD_LAYOUT(TLandgoedDeelRec),
    RD_LAYOUT(TOvernameRec),
    RD_LAYOUT(TVariabeleRenteRec),
    RD_LAYOUT(TRentePeriode),
};

#undef RD_LAYOUT

// The column order must match the header row in OffsetListing. Nothing is escaped, so a tab or
// line break inside a name would shift the columns.
void line(std::string& out, const std::string& block, const std::string& field, std::size_t off,
          std::size_t size, const std::string& type) {
  out += block;
  out += '\t';
  out += field;
  out += '\t';
  out += std::to_string(off);
  out += '\t';
  out += std::to_string(size);
  out += '\t';
  out += type;
  out += '\n';
}

}  // namespace

std::span<const LayoutInfo> AlleLayouts() { return kLayouts; }

std::string OffsetListing() {
  std::string out;
  out += "block\tfield\toffset\tsize\ttype\n";

  // The blocks of the return, in file order, with the offset at which each
  // starts in an empty return file.
  std::unique_ptr<ReturnData> rd = ReturnData::create();
  std::size_t pos = 0;
  // Prints the block at the current position, then moves past it, so the calls below must stay in
  // file order: a missing or misplaced one shifts the offsets after it.
  auto block = [&](const char* name, std::size_t size, const std::string& type) {
    line(out, "Bestand", name, pos, size, type);
    pos += size;
  };
  // An empty string takes one byte here, against 41 in memory (6150 / 150). The three text blocks
  // therefore start at 0, 150 and 258, and RubriekTotalen at 150 + 108 + 80 = 338.
  block("AangifteTeksten (150 empty strings)", 150, "150 x string[40], 6150 in memory");
  block("AangifteTekstRegels (108 empty strings)", 108, "6 x 18 x string[79], 8640 in memory");
  block("AangifteKeuzes (80 empty strings)", 80, "80 x string[1], 160 in memory");
  block("RubriekTotalen", rd->RubriekTotalen.size(), "151 x i32");
  block("AangifteTellers", rd->AangifteTellers.size(), "400 x i32");
  block("AangifteBedragen", rd->AangifteBedragen.size(), "201 x ext");
  block("OndernemingTabel", rd->OndernemingTabel.size(), "40 x 1535");
  block("VerkrijgerTabel[0][199], [1][199]", 2 * TVerkrijgerRec::kSize, "2 x 13330");
  for (const BlockRef& b : rd->Sectie9Blokken()) block(b.name, b.size, "block");
  // By now pos is the sum of the block sizes, so this row's offset is the length of an empty
  // return file.
  line(out, "Bestand", "(end of an empty return file)", pos, 0, "");

  for (const LayoutInfo& l : kLayouts) {
    line(out, l.name, "(record)", 0, l.size, "");
    // Field offsets count from the start of their own record, not from the start of the file.
    for (const FieldInfo& f : l.fields) line(out, l.name, f.name, f.off, f.size, f.typeName());
  }

  // These are in-memory offsets with full-width slots, 40 characters plus a length byte, so they
  // cannot be added to the file offset of the AangifteTeksten block above.
  for (const ScalarInfo& s : Tekst::kAll)
    line(out, "AangifteTeksten", std::string(s.name) + " (entry " + std::to_string(s.index) + ")",
         indexing::tekstOffset(s.index), 41, "string[40]");
  for (const ScalarInfo& s : Keuze::kAll)
    line(out, "AangifteKeuzes", std::string(s.name) + " (entry " + std::to_string(s.index) + ")",
         indexing::keuzeOffset(s.index), 2, "string[1]");
  for (const ScalarInfo& s : Teller::kAll)
    line(out, "AangifteTellers", std::string(s.name) + " [" + std::to_string(s.index) + "]",
         indexing::tellerOffset(s.index), 4, "i32");
  for (const ScalarInfo& s : Bedrag::kAll)
    line(out, "AangifteBedragen", std::string(s.name) + " [" + std::to_string(s.index) + "]",
         indexing::bedragOffset(s.index), 10, "ext");
  return out;
}

}  // namespace returndata
