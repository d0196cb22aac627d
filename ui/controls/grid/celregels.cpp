/*
 * Turns cell text into raw text, checks raw text and judges typed characters, going by a column
 * definition that is only read. BeoordeelTeken decides on one character against the text already
 * in the cell. StripString reduces a whole cell text to its raw form and hands years and numbers
 * to NormaliseerGetal. ControleerWaarde takes a raw text, tests characters, form and limits in
 * that order, and words the result through FoutMelding. Nothing is remembered between calls.
 */
#include "ui/controls/grid/celregels.h"

#include "foundation/accents.h"
#include "foundation/strtypes.h"
#include "foundation/valuekinds.h"

namespace KolSGrid {

namespace {
bool IsCijfer(char c) { return c >= '0' && c <= '9'; }
char Hoofdletter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

// With one decimal, "-1.234,56" gives "-1234,5". A minus may stand anywhere, so "12-" gives "-12";
// a second minus or comma returns the original text, with any prefix that was stripped from the
// copy.
std::string NormaliseerGetal(const std::string& tekst, int decimalen) {
  std::string t = tekst;
  for (int i = 0; i < 3 && !t.empty(); ++i) {
    const char c = t[0];
    if (c == ' ' || c == ',' || c == '-' || c == '.' || IsCijfer(c)) break;
    t.erase(0, 1);
  }
  std::string uit;
  bool komma = false, min = false, cijferGezien = false;
  int decs = 0;
  for (const char c : t) {
    if (c == ' ' || c == '%' || c == '.') continue;
    if (c == ',') {
      if (komma) return tekst;
      komma = true;
      uit += c;
    } else if (c == '-') {
      if (min) return tekst;
      min = true;
    } else if (IsCijfer(c)) {
      // Zeros before the first other digit are skipped until a comma has come: "007" gives "7",
      // and a lone "0" gives an empty text.
      if (c == '0' && !cijferGezien && !komma) continue;
      if (c != '0') cijferGezien = true;
      if (komma) {
        if (decs >= decimalen) continue;
        ++decs;
      }
      uit += c;
    } else {
      return tekst;
    }
  }
  if (!uit.empty() && uit.back() == ',') uit.pop_back();
  // A skipped zero can leave the comma in front: "0,50" has become ",50" here and gets its zero
  // back. The minus is added last so that it stands before that zero.
  if (!uit.empty() && uit.front() == ',') uit.insert(0, "0");
  if (!uit.empty() && min) uit.insert(0, "-");
  return uit;
}

std::string StripString(const std::string& tekst, const TColObject& kolom) {
  std::string t;
  // The cast matters where char is signed: accented Windows-1252 letters would be negative there
  // and be dropped as control characters.
  for (const char c : StrTypes::Trim(tekst))
    if (static_cast<unsigned char>(c) >= 32) t += c;
  const auto w = static_cast<std::size_t>(std::max(kolom.WeergaveWijdte(), 0));
  switch (kolom.Validatie()) {
    case val1KarStr:
    case valJN: return t.empty() ? t : std::string(1, Hoofdletter(t[0]));
    case valTekst: return Accents::ZonderAccenten(t.substr(0, w));
    case valTekstMetAcc: return t.substr(0, w);
    case valPeriode: return t == "/  -  /" ? std::string() : t;
    case valDatum:
    case valDatumEE: return t == "/  /" ? std::string() : t;
    case valJaarStr: case valJaarInt: case valPosInt: case valInt: case valPosInt64: case valInt64:
      return NormaliseerGetal(t, 0);
    case valPercExt: case valPosExt: case valExt: return NormaliseerGetal(t, kolom.Decs());
    default:
      wtAlgAll::DebugMelding("Onbekend of real type in StripString");
      return {};
  }
}

std::string FoutMelding(int nummer, const std::string& detail) {
  return wtAlgAll::FoutTekst(nummer) + "\r\n" + detail;
}

std::uint8_t ControleerWaarde(const std::string& raw, const TColObject& kolom, std::string& foutTekst) {
  std::uint8_t nummer = 0;
  std::string detail;
  const TvalType k = kolom.Validatie();
  if (!raw.empty()) {
    const int p = wtAlgAll::PosOngeldigTeken(raw, kolom.SpecStr(), k);
    if (p > 0) {
      nummer = wtAlgAll::fnOngeldigTeken;
      detail = "Verwijder het \"" + std::string(1, raw[static_cast<std::size_t>(p - 1)]) + "\" teken uit \"" +
               raw + "\"";
    } else {
      nummer = wtAlgAll::IsGeldigeWaarde(raw, k);
      if (nummer == 0 && HeeftGrenzen(k)) {
        std::string t = raw;
        // A two-digit year is compared as 19xx, so "85" counts as 1985; raw itself keeps its two
        // digits.
        if ((k == valJaarStr || k == valJaarInt) && t.size() == 2) t = "19" + t;
        bool binnen = false;
        try {
          const long double w = StrTypes::TekstNaarFloat(t);
          binnen = kolom.MinValue() <= w && w <= kolom.MaxValue();
        } catch (const std::exception&) {
          binnen = false;
        }
        if (!binnen) {
          nummer = wtAlgAll::fnBereik;
          detail = StrTypes::PuntenInGetal(StrTypes::FloatMetScheiding(0, ',', kolom.MinValue())) + " .. " +
                   StrTypes::PuntenInGetal(StrTypes::FloatMetScheiding(0, ',', kolom.MaxValue()));
        }
      }
    }
  }
  // Filled on acceptance too, so a caller must go by the returned number and not by whether
  // foutTekst is empty.
  foutTekst = FoutMelding(nummer, detail);
  return nummer;
}

TTypActie BeoordeelTeken(char c, const TColObject& kolom, const std::string& huidig) {
  TTypActie a;
  a.teken = c;
  switch (c) {
    case 24: case 3: case 22: case 26: case 0: case 8: case 9: case 13: case 27:
      a.controleTeken = true;
      return a;
    default: break;
  }
  const TvalType k = kolom.Validatie();
  // Accents go before the character check, so that check sees the plain letter.
  if (k == valTekst) a.teken = Accents::ZonderAccent(a.teken);
  if (a.teken == 10 && k == valPeriode) {
    a.soort = TTypActie::VulJaar;
    return a;
  }
  if (wtAlgAll::PosOngeldigTeken(std::string(1, a.teken), kolom.SpecStr(), k) > 0) {
    a.soort = TTypActie::Weigeren;
    return a;
  }
  const bool decKind = IsDecimaalKind(k);
  if (decKind && kolom.Decs() == 0 && (a.teken == '.' || a.teken == ',')) {
    a.soort = TTypActie::Weigeren;
    return a;
  }
  std::string tekst = huidig;
  if (k == val1KarStr || k == valJN) {
    a.leegmaken = true;
    tekst.clear();
    a.teken = Hoofdletter(a.teken);
  }
  if (decKind && a.teken == '.') a.teken = ',';
  // A typed '.' has become ',' by now, so after "12,5" either one is ignored.
  if (decKind && a.teken == ',' && tekst.find(',') != std::string::npos) {
    a.soort = TTypActie::Negeren;
    return a;
  }
  const int l = static_cast<int>(tekst.size());
  int limiet = 0;
  if (k == valPeriode || k == valDatum || k == valDatumEE)
    limiet = kolom.MaxLengte() + 2;
  else if (k == valTekst || k == valTekstMetAcc)
    limiet = kolom.InvoerLengte();
  else {
    // Room for the digits, then for the comma with its decimals, then for a sign: a MaxLengte of 5
    // with 2 decimals gives 8 for valPosExt and 9 for valExt.
    limiet = kolom.MaxLengte();
    if (decKind && kolom.Decs() > 0) limiet += kolom.Decs() + 1;
    if (k == valInt || k == valPercExt || k == valExt || k == valInt64) limiet += 1;
  }
  if (l >= limiet) a.soort = TTypActie::Weigeren;
  return a;
}

}  // namespace KolSGrid
