/*
 * Builds the table of estate rubrics from a constant list, looks rubrics up by code, and computes
 * and walks the specificatieregels that belong to them. The table, its count and the current
 * rubric are shared globals, filled or zeroed while the program starts. ZoekRubriek copies the
 * rubric it finds into HuidigeRubriek, and VolgendeSpecificatieregel compares lines with that
 * copy's code, so a successful search has to come before a walk. BerekenSpecificatieregel gets the
 * line kind from its caller, reads typed numbers through LeesGetalTekst and writes every result
 * back into the line itself.
 */
#include "returndata/records/rubrics.h"

#include <cmath>

#include "platform/checked.h"
#include "platform/codec1252.h"

namespace returndata {

// Has to be defined above kTabelGebouwd: objects in one source file are initialised in order of
// definition, and the initialiser of that constant already fills this vector.
std::vector<TRubriekRec> RubriekTabel;
int AantalRubrieken = 0;
TRubriekRec HuidigeRubriek;
int HuidigRubrieknummer = 0;
int RubriekRegelCursor = 0;
int RubriekBezochteRegels = 0;

// Rubric numbers count from 1, so the 0 that these hold until BouwRubriektabel assigns them stands
// for no rubric.
int RubriekVoertuigen = 0;
int RubriekInboedel = 0;
int RubriekKunstAntiek = 0;
int RubriekRoerendOverig = 0;
int RubriekBank = 0;
int RubriekContant = 0;
int RubriekEffecten = 0;
int RubriekOverigeEffecten = 0;
int RubriekDirectOpeisbaar = 0;
int RubriekVorderingen = 0;
int RubriekAndereBezittingen = 0;
int RubriekAndereSchulden = 0;
std::array<int, kAantalKopRubrieken> KopRubrieken{};

namespace {

// One rubric as written in the source (texts in UTF-8).
struct RubriekBron {
  const char* code;
  const char* titel;
  const char* kop;
  std::uint8_t omschrijving, kolom1, kolom2;
  const char* letters;
  // In the list below exactly one of these two is not 0: a rubric either has lines of a kind 1 to
  // 5 or is a table rubric with its own page 1 to 13.
  std::uint8_t soort, pagina;
  // The order is that of TRubriekRec::Totalen. For 330.00, {1, 46, 18, 19, 76, 77, 0} sends the
  // amounts to total 1, the shares of others to 46 and the entered parts to 18, while the final 0
  // leaves the low-interest mark unsummed.
  std::array<std::uint16_t, 7> totalen;
  const char* hint1;
  const char* hint2;
};

constexpr const char* kKop1 = "Omschrijving                                                         #Waarde";
constexpr const char* kKop5 = "Omschrijving                             #Waarde  #Dl anderen";
constexpr const char* kKop13 =
    "Omschrijving              ~Rente% ~BV                  #Bedrag       #Dl anderen";
constexpr const char* kHint13a =
    "Omschrijving verplicht   * E = Enkelvoudige rente / S = Samengestelde rente";
constexpr const char* kHint13b = "BV:  B = rente is betaald V = variabele rente";
constexpr const char* kKop28 = "Omschrijving                                                         #Bedrag";

// An entry's place in this list is its rubric number: 330.00 is the fifth and so is rubric 5.
// BouwRubriektabel repeats twelve of these places as plain numbers, so adding, removing or moving
// an entry above 630.20 means changing those numbers too.
const RubriekBron kRubrieken[] = {
    {"200.00", "Overzicht bezittingen en schulden", kKop1, 45, 0, 0, "", 0, 1, {0, 0, 0, 0, 0, 0, 0}, "", ""},
    {"300.00", "Eigen woning", kKop1, 45, 0, 0, "", 0, 2, {0, 0, 15, 0, 0, 0, 0}, "", ""},
    {"305.00", "Andere onroerende zaken", kKop1, 45, 0, 0, "", 0, 3, {0, 0, 16, 0, 0, 0, 0}, "", ""},
    {"325.00", "Landgoederen/TBS e.d.", kKop1, 45, 0, 0, "", 0, 4, {0, 0, 61, 0, 0, 0, 0}, "", ""},
    {"330.00", "Roerende zaken: Voertuigen, vaartuigen", kKop5, 34, 0, 0, "", 3, 0, {1, 46, 18, 19, 76, 77, 0},
     "In verzending alleen totaalbedragen en vaste tekst Voertuigen", ""},
    {"330.10", "Roerende zaken: Meubilair en huisraad", kKop5, 34, 0, 0, "", 3, 0, {2, 48, 20, 21, 78, 79, 0},
     "In verzending alleen totaalbedragen en vaste tekst Inboedel", ""},
    {"330.20", "Roerende zaken: Sieraden, kunst, antiek", kKop5, 34, 0, 0, "", 3, 0, {3, 47, 22, 23, 74, 75, 0},
     "In verzending alleen totaalbedragen en vaste tekst Kunst en antiek", ""},
    {"330.30", "Roerende zaken: Overig", kKop5, 34, 0, 0, "", 3, 0, {41, 49, 42, 43, 44, 45, 0},
     "In verzending alleen totaalbedragen en vaste tekst Overig", ""},
    {"340.00", "Bank- en spaarrekeningen", "Rekeningnummer                             #Saldo  #Dl anderen", 34, 0,
     0, "", 4, 0, {4, 58, 59, 60, 80, 81, 0}, "Rekeningnummer verplicht", ""},
    {"340.10", "Contant geld", "Omschrijving                               #Waarde", 45, 0, 0, "", 4, 0,
     {115, 0, 116, 117, 118, 119, 0}, "Alleen totaalbedrag(en) in verzending", ""},
    {"350.00", "Effecten", "Rekeningnummer                     ~Aantal     ~Koers                #Waarde", 25,
     10, 10, "", 1, 0, {8, 0, 11, 12, 82, 83, 0}, "Rekeningnummer verplicht, aantal en koers niet in verzending ",
     ""},
    {"350.10", "Overige effecten", "Rekeningnummer                             #Waarde  #Dl anderen", 34, 0, 0,
     "", 4, 0, {7, 71, 72, 73, 84, 85, 0}, "Rekeningnummer is verplicht", ""},
    {"360.10", "Direct opeisbare leningen", kKop13, 30, 8, 2, "EeSs ", 2, 0, {98, 99, 100, 101, 102, 103, 27},
     kHint13a, kHint13b},
    {"360.20", "Overige vorderingen en teruggaven", kKop13, 30, 8, 2, "EeSs ", 2, 0,
     {108, 109, 110, 111, 112, 113, 0}, kHint13a, kHint13b},
    {"370.00", "Aandeel in nog niet verdeelde erfenis", kKop1, 45, 0, 0, "", 0, 5, {0, 0, 24, 0, 0, 0, 0}, "", ""},
    {"370.10", "Andere bezittingen", kKop5, 34, 0, 0, "", 4, 0, {40, 91, 92, 93, 94, 95, 0}, "Omschrijving verplicht",
     ""},
    {"380.00", "Aanmerkelijk belang in een onderneming (zonder BOR)", kKop1, 45, 0, 0, "", 0, 6,
     {0, 0, 63, 0, 0, 0, 0}, "", ""},
    {"400.00", "Aanmerkelijk belang in een onderneming (met BOR)", kKop1, 45, 0, 0, "", 0, 7,
     {0, 0, 64, 0, 0, 0, 0}, "", ""},
    {"500.00", "Ondernemingsvermogen", kKop1, 45, 0, 0, "", 0, 8, {0, 0, 67, 0, 0, 0, 0}, "", ""},
    {"610.00", "Hypotheekschulden", kKop1, 45, 0, 0, "", 0, 9, {0, 0, 25, 0, 0, 0, 0}, "", ""},
    {"620.00", "Schulden aan erfgenamen eerder overleden partner", kKop1, 45, 0, 0, "", 0, 10,
     {0, 0, 26, 0, 0, 0, 0}, "", ""},
    {"621.00", "Hulpberekening 1: Schulden aan erfgenamen overleden partner", kKop1, 45, 0, 0, "", 0, 11,
     {0, 0, 0, 0, 0, 0, 0}, "", ""},
    {"622.00", "Hulpberekening 2: Schuld variabele rente", kKop1, 45, 0, 0, "", 0, 12, {0, 0, 0, 0, 0, 0, 0},
     "Geef naam en overlijdensdatum overleden partner op bij 620.00", ""},
    {"630.00", "Schuldig gebleven schenkingen op papier", kKop1, 45, 0, 0, "", 0, 13, {0, 0, 97, 0, 0, 0, 0}, "",
     ""},
    {"630.20", "Andere schulden", "Omschrijving                          #Bedrag  #Dl anderen", 34, 0, 0, "", 4, 0,
     {51, 86, 87, 88, 89, 90, 0}, "", ""},
    {"630.30", "Andere schulden: Privé-belastingschulden",
     "Soort aanslag/aanslagnummer                                          #Bedrag", 40, 0, 0, "", 5, 0,
     {50, 0, 0, 0, 0, 0, 0}, "Vermeld gemeenschappelijke belastingschulden in rubriek 630.20", ""},
    {"805.00", "Begrafenis- of crematiekosten",
     "Omschrijving                                             #Bedrag            #L", 45, 0, 0, "", 5, 0,
     {53, 0, 0, 0, 0, 0, 0}, "Alleen totaalbedrag in verzending (gesaldeerd met 806.00)", ""},
    {"806.00", "Uitkeringen begrafenis- of crematiefondsen", kKop28, 45, 0, 0, "", 5, 0, {54, 0, 0, 0, 0, 0, 0},
     "Alleen totaalbedrag in verzending (gesaldeerd met 805.00)", ""},
    {"840.00", "Overige kosten ten laste van de nalatenschap", kKop28, 45, 0, 0, "", 5, 0, {52, 0, 0, 0, 0, 0, 0},
     "Bijv. IB-schuld (26,9%) bij directe afrekening verkregen AB.",
     "Zie F1-help. In verzending alleen totaalbedrag."},
};

// Counts bytes, which equals characters only once a text is in Windows-1252.
std::string cut(const std::string& s, std::size_t n) { return s.size() > n ? s.substr(0, n) : s; }

std::string zonderBlanksAchter(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The default column header: "Omschrijving", blanks, "#Waarde" at
// characters 70 to 76.
std::string standaardKop() {
  std::string k = "Omschrijving";
  k.resize(69, ' ');
  return k + "#Waarde";
}

bool isCijfer(char c) { return c >= '0' && c <= '9'; }

// The number conversion of the kept text: an optional '-', digits with at
// most one '.', at least one digit; nothing else.
bool tekstNaarGetal(const std::string& t, long double& result) {
  std::size_t i = 0;
  bool negatief = false;
  if (i < t.size() && t[i] == '-') {
    negatief = true;
    ++i;
  }
  long double mantisse = 0.0L;
  int decimalen = 0;
  bool punt = false;
  bool cijfer = false;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (isCijfer(c)) {
      cijfer = true;
      mantisse = mantisse * 10.0L + static_cast<long double>(c - '0');
      if (punt) ++decimalen;
    } else if (c == '.' && !punt) {
      punt = true;
    } else {
      return false;
    }
  }
  // Refuses texts without a digit, such as an empty one, "-" or "-.". For "-12.5" the loop leaves
  // mantissa 125 and one decimal, which gives 12.5 and then -12.5.
  if (!cijfer) return false;
  // At most nine characters: the mantissa is an exact integer and the power
  // of ten exact, so the one division rounds correctly.
  long double schaal = 1.0L;
  for (int k = 0; k < decimalen; ++k) schaal *= 10.0L;
  long double v = mantisse / schaal;
  result = negatief ? -v : v;
  return true;
}

}  // namespace

void NieuweRubriek() {
  // Counts even when the table is full and nothing is added, so the count can pass the table's
  // size; ZoekRubriek therefore checks both limits.
  ++AantalRubrieken;
  if (AantalRubrieken <= kMaxRubrieken) {
    TRubriekRec r;
    r.OmschrijvingLengteGezet = 1;
    r.OmschrijvingLengte = 45;
    r.Kop = standaardKop();
    RubriekTabel.push_back(r);
  }
}

void BouwRubriektabel() {
  // Clearing the table and the count together keeps rubric nr at index nr - 1 when the table is
  // built again.
  RubriekTabel.clear();
  AantalRubrieken = 0;
  for (const RubriekBron& b : kRubrieken) {
    NieuweRubriek();
    // Refers to the record just added, which holds as long as the list has no more than
    // kMaxRubrieken entries. The reference must not be kept past this pass, because the next
    // push_back may move the records.
    TRubriekRec& r = RubriekTabel.back();
    r.Code = cut(b.code, 7);
    // The conversion comes before the cut: the é in "Privé" takes two bytes in UTF-8 and one
    // afterwards, so the limit then counts characters and cannot split one.
    r.Titel = cut(platform::W(b.titel), 79);
    r.Kop = cut(platform::W(b.kop), 80);
    r.OmschrijvingLengteGezet = 1;
    r.OmschrijvingLengte = b.omschrijving;
    r.Kolom1Lengte = b.kolom1;
    r.Kolom2Lengte = b.kolom2;
    r.Letters = cut(b.letters, 5);
    r.Regelsoort = b.soort;
    r.Pagina = b.pagina;
    r.Totalen = b.totalen;
    r.Hint1 = cut(platform::W(b.hint1), 79);
    r.Hint2 = cut(platform::W(b.hint2), 79);
  }
  // These numbers are the places in kRubrieken and nothing checks them against the codes.
  RubriekVoertuigen = 5;
  RubriekInboedel = 6;
  RubriekKunstAntiek = 7;
  RubriekRoerendOverig = 8;
  RubriekBank = 9;
  RubriekContant = 10;
  RubriekEffecten = 11;
  RubriekOverigeEffecten = 12;
  RubriekDirectOpeisbaar = 13;
  RubriekVorderingen = 14;
  RubriekAndereBezittingen = 16;
  RubriekAndereSchulden = 25;
  // Copies the values, so it has to follow the assignments above.
  KopRubrieken = {RubriekVoertuigen, RubriekInboedel, RubriekKunstAntiek, RubriekRoerendOverig,
                  RubriekBank, RubriekContant, RubriekEffecten, RubriekOverigeEffecten,
                  RubriekDirectOpeisbaar, RubriekVorderingen, RubriekAndereBezittingen,
                  RubriekAndereSchulden};
  // Finishing step of the start-up.
  for (TRubriekRec& r : RubriekTabel) {
    if (r.WeergaveCode.empty()) r.WeergaveCode = cut(r.Code, 7);
    r.Titel = zonderBlanksAchter(r.Titel);
  }
}

namespace {
// The table is built when the module starts.
const bool kTabelGebouwd = (BouwRubriektabel(), true);
}  // namespace

// Takes the first rubric with exactly this code. When there is none, HuidigeRubriek and
// HuidigRubrieknummer keep the previous rubric, so callers must look at the result. Table codes
// are cut to 7 characters but the search text to 9, so a longer text finds nothing instead of
// matching on its first 7.
bool ZoekRubriek(const std::string& code) {
  RubriekRegelCursor = 0;
  RubriekBezochteRegels = 0;
  const std::string c = cut(code, 9);
  for (int nr = 1; nr <= AantalRubrieken && nr <= static_cast<int>(RubriekTabel.size()); ++nr) {
    if (RubriekTabel[static_cast<std::size_t>(nr - 1)].Code == c) {
      // A copy, so rebuilding the table leaves the current rubric as it was.
      HuidigeRubriek = RubriekTabel[static_cast<std::size_t>(nr - 1)];
      HuidigRubrieknummer = nr;
      return true;
    }
  }
  return false;
}

// Other characters are dropped, not refused: "1 234,50" becomes "1234,50" and gives 1234.5.
// "1.234,50" becomes "1.234.50" inside, fails on its second point and leaves an empty field and 0.
long double LeesGetalTekst(std::string& field) {
  std::string t;
  for (char c : field) {
    if (isCijfer(c) || c == ',' || c == '-' || c == '.') {
      t += c;
      // The rest of the text is ignored, so "1234567890" is read as 123456789. This limit also
      // keeps the mantissa in tekstNaarGetal exact.
      if (t.size() == 9) break;
    }
  }
  for (char& c : t)
    if (c == ',') c = '.';
  long double v = 0.0L;
  if (!tekstNaarGetal(t, v)) {
    field.clear();
    return 0.0L;
  }
  // A typed point comes back as a comma too: "12.5" leaves "12,5" in the field.
  for (char& c : t)
    if (c == '.') c = ',';
  field = t;
  return v;
}

void BerekenSpecificatieregel(RecordView regel, std::uint8_t kind, bool partnerGehuwdOfGeregistreerd,
                              bool gemeenschapVanGoederen) {
  using namespace TSpecRegelRec;
  using TSpecRegelRec::Bedrag;
  if (kind == 0 || kind > 5) return;

  // Lines of this kind have no split: the whole amount is private, whatever the partner situation,
  // and shares left in the line are cleared.
  if (kind == 5) {
    regel.set(DeelAnderen, 0);
    regel.set(IngevuldDeel, 0);
    regel.set(Netto, regel.get(Bedrag));
    regel.set(PriveDeel, regel.get(Bedrag));
    regel.set(GemeenschapDeel, 0);
    return;
  }

  if (kind == 1) {
    std::string t1 = regel.get(Kolom1Tekst);
    std::string t2 = regel.get(Kolom2Tekst);
    // The call also rewrites t1, so the text stored below always agrees with the stored value; an
    // unreadable text is stored as empty with value 0.
    const long double v1 = LeesGetalTekst(t1);
    const long double v2 = LeesGetalTekst(t2);
    regel.set(Kolom1Tekst, t1);
    regel.set(Kolom2Tekst, t2);
    regel.set(Kolom1Waarde, v1);
    regel.set(Kolom2Waarde, v2);
    const double p = static_cast<double>(v1 * v2);
    std::int32_t bedrag = 0;
    // The amount is number times price in whole units: 10 times 12,345 is 123.45 and gives 123. In
    // the default rounding mode an exact half goes to the even number, so 2.5 gives 2. A product
    // outside the 32-bit range would make the cast undefined, so the amount then stays 0.
    if (std::fabs(p) < 2147483647.0) bedrag = static_cast<std::int32_t>(std::nearbyint(p));
    regel.set(Bedrag, bedrag);
  } else if (kind == 2) {
    std::string t1 = regel.get(Kolom1Tekst);
    const long double v1 = LeesGetalTekst(t1);
    regel.set(Kolom1Tekst, t1);
    regel.set(Kolom1Waarde, v1);
    std::string bv;
    // Keeps only the letters B and V, as capitals and in the order typed: "b, v" becomes "BV".
    for (char c : regel.get(Kolom2Tekst)) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (c == 'B' || c == 'V') bv += c;
    }
    regel.set(Kolom2Tekst, bv);
  }

  // The split (kinds 1 to 4).
  const std::int32_t bedrag = regel.get(Bedrag);
  std::int32_t anderen = regel.get(DeelAnderen);
  // The share of others cannot exceed the amount. With a negative amount the cap is skipped, since
  // it would turn an entered 0 into a negative share. The capped value is stored, so raising the
  // amount later does not bring back the larger share.
  if (bedrag >= 0) anderen = std::min(bedrag, anderen);
  regel.set(DeelAnderen, anderen);
  // A negative share of others is not capped and raises the net amount, so this subtraction can
  // overflow even for a positive amount.
  const std::int32_t netto = platform::checkedSub(bedrag, anderen);
  regel.set(Netto, netto);
  std::int32_t ingevuld = regel.get(IngevuldDeel);
  if (netto >= 0) ingevuld = std::min(netto, ingevuld);
  regel.set(IngevuldDeel, ingevuld);
  const std::int32_t rest = platform::checkedSub(netto, ingevuld);
  regel.set(RestDeel, rest);
  // The entered part is the private share under community of goods and the common share without
  // it; the remainder is the other one. With amount 1000, others 200 and entered 300, net is 800
  // and the remainder 500: private 300 and common 500 with community, private 500 and common 300
  // without.
  if (partnerGehuwdOfGeregistreerd && gemeenschapVanGoederen) {
    regel.set(PriveDeel, ingevuld);
    regel.set(GemeenschapDeel, rest);
  } else if (partnerGehuwdOfGeregistreerd) {
    regel.set(PriveDeel, rest);
    regel.set(GemeenschapDeel, ingevuld);
  } else {
    // Without a partner nothing is split and gemeenschapVanGoederen has no effect: in the same
    // example the private share and the remainder both become 800.
    regel.set(PriveDeel, netto);
    regel.set(GemeenschapDeel, 0);
    regel.set(RestDeel, netto);
  }

  if (kind == 2) {
    const long double rente = regel.get(Kolom1Waarde);
    // Looks at the full amount, before the share of others is taken off. A rate of 5,9 sets the
    // mark and 6 does not; an empty rate counts as 0.
    regel.set(LageRente, (regel.get(Bedrag) > 0 && rente < 6.0L) ? 1 : 0);
  }
}

void BerekenSpecificatieregel(std::uint8_t kind, bool partnerGehuwdOfGeregistreerd, bool gemeenschapVanGoederen) {
  BerekenSpecificatieregel(aangifte().HuidigeSpecificatieregel.view(), kind, partnerGehuwdOfGeregistreerd,
                           gemeenschapVanGoederen);
}

bool SpecificatieregelKolomGevuld(const ReturnData& d, int line, int column) {
  using namespace TSpecRegelRec;
  using TSpecRegelRec::Bedrag;
  ConstRecordView r = d.SpecificatieRegels.regel(line);
  switch (column) {
    case 1:
      return r.get(DeelAnderen) != 0;
    case 2:
      return r.get(IngevuldDeel) != 0;
    case 3:
      // This part is computed, not entered, so BerekenSpecificatieregel must have run since the
      // line last changed.
      return r.get(RestDeel) != 0;
    case 4:
      return !r.get(Letterkolom).empty();
    default:
      return false;
  }
}

bool SpecificatieregelKolomGevuld(int line, int column) {
  return SpecificatieregelKolomGevuld(aangifte(), line, column);
}

int VolgendeSpecificatieregel(const ReturnData& d, int start, int column) {
  int i = start + 1;
  for (; i < d.AantalSpecificatieregels; ++i) {
    ConstRecordView r = d.SpecificatieRegels.regel(i);
    if (r.get(TSpecRegelRec::Rubriekcode) != HuidigeRubriek.Code) continue;
    if (column == 0 || SpecificatieregelKolomGevuld(d, i, column)) return i;
  }
  // Callers must compare this with the count before using it as a line number; a start at or past
  // the count gives start + 1 without reading a line.
  return i;
}

int VolgendeSpecificatieregel(int start, int column) { return VolgendeSpecificatieregel(aangifte(), start, column); }

}  // namespace returndata
