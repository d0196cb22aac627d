/*
 * Writes a TRtfDocument out as one string of rich text: font table, colour table, page set-up, the
 * header group if there is one, and then the body. Header and body paragraphs go through the same
 * function, which restates tab stops, rule and character style each time, so no paragraph leans on
 * the one before it. RtfTekst from the line writer does the escaping of characters.
 */
#include "print/output/rtfschrijver.h"

#include <string>

#include "print/output/winrtf.h"

namespace {

std::string Getal(int n) { return std::to_string(n); }

// Splits at tabs before escaping, because RtfTekst would turn a tab into a blank. The loop runs
// one step past the end to flush the last run: "a\tb" gives "a", "\tab " and "b".
std::string StukTekst(const std::string& tekst) {
  std::string r;
  std::size_t b = 0;
  for (std::size_t i = 0; i <= tekst.size(); ++i) {
    if (i == tekst.size() || tekst[i] == '\t') {
      r += RtfTekst(tekst.substr(b, i - b));
      if (i < tekst.size()) r += "\\tab ";
      b = i + 1;
    }
  }
  return r;
}

std::string TekenCodes(const TRtfTekenOpmaak& t) {
  // \plain must come first: it resets the rest, so only switches that are on need writing.
  std::string r = "\\plain\\f" + Getal(t.Font) + "\\fs" + Getal(t.HalvePunten);
  if (t.Vet) r += "\\b";
  if (t.Cursief) r += "\\i";
  if (t.Onderstreept) r += "\\ul";
  if (t.Doorgehaald) r += "\\strike";
  if (t.DubbelDoorgehaald) r += "\\striked1";
  if (t.Achtergrond > 0) r += "\\highlight" + Getal(t.Achtergrond);
  return r;
}

void SchrijfAlinea(std::string& uit, const TRtfAlinea& a) {
  if (a.NieuwePagina) uit += "\\page\r\n";
  uit += "\\pard";
  for (const TRtfTab& t : a.Tabs) {
    // The kind goes before its \tx, since it applies to the next stop.
    if (t.Soort == TRtfTabSoort::Rechts) uit += "\\tqr";
    if (t.Soort == TRtfTabSoort::Midden) uit += "\\tqc";
    uit += "\\tx" + Getal(t.Positie);
  }
  if (a.Rand == 1) uit += "\\brdrb\\brdrs\\brdrw15\\brsp20";
  if (a.Rand == 2) uit += "\\brdrb\\brdrth\\brdrw30\\brsp20";
  uit += ' ';
  for (const TRtfStuk& s : a.Stukken) {
    // The braces confine the style to this piece; the blank ends the last code, so text starting
    // with a digit is not read as part of its number.
    uit += '{' + TekenCodes(s.Opmaak) + ' ';
    if (s.PaginaVeld) {
      uit += "{\\field{\\*\\fldinst { PAGE }}{\\fldrslt {" + StukTekst(s.Tekst) + "}}}";
    } else {
      uit += StukTekst(s.Tekst);
    }
    uit += '}';
  }
  uit += "\\par\r\n";
}

}  // namespace

std::string SchrijfRtf(const TRtfDocument& d) {
  std::string uit = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl";
  for (std::size_t i = 0; i < d.Fonts.size(); ++i) {
    // Gaps can be left out because each entry carries its own number.
    if (d.Fonts[i].empty()) continue;
    uit += "{\\f" + std::to_string(i) + "\\fnil " + RtfTekst(d.Fonts[i]) + ";}";
  }
  uit += "}\r\n{\\colortbl";
  for (const TRtfKleur& k : d.Kleuren)
    uit += "\\red" + Getal(k.Rood) + "\\green" + Getal(k.Groen) + "\\blue" + Getal(k.Blauw) + ";";
  uit += "}\r\n\\paperw" + Getal(d.PapierBreedte) + "\\paperh" + Getal(d.PapierHoogte);
  if (d.Liggend) uit += "\\landscape";
  uit += "\\margl" + Getal(d.MargeLinks) + "\\margr" + Getal(d.MargeRechts) + "\\margt" +
         Getal(d.MargeBoven) + "\\margb" + Getal(d.MargeOnder) + "\r\n";
  if (!d.Kop.empty()) {
    uit += "{\\header\r\n";
    for (const TRtfAlinea& a : d.Kop) SchrijfAlinea(uit, a);
    uit += "}\r\n";
  }
  for (const TRtfAlinea& a : d.Alineas) SchrijfAlinea(uit, a);
  uit += "}\r\n";
  return uit;
}
