#pragma once
// The value of a periodic benefit (a pension or an annuity) that the
// surviving partner or an acquirer receives through the death: the yearly
// amount capitalised at the receiver's age on the benefit's start date, for
// the term up to the day after its end date or, without a usable term, for
// life; for a lump sum ("a") the yearly amount itself. The partner's page
// and the acquirer's page value their lines alike. Where the two pages
// differ, the line layout of the page says so: what a kind other than "p"
// or "l" (an empty one) means, whether a negative yearly amount is stored
// as 0, whether the age is cleared with the value, and whether the
// receiver can refuse a benefit. Whole euros; overflow throws
// platform::EIntOverflow.
#include <cstdint>
#include <optional>
#include <string>

#include "returndata/records/fields.h"

enum class TUitkeringSoort { Pensioen, Lijfrente };

// Where a page keeps the fields of one benefit line, and what the page asks
// beyond the valuation both pages share.
struct TUitkeringRegel {
  returndata::I32 BedragPerJaar;  // "Bedrag/jr"
  returndata::Answer Soort;       // "P/L": "p" pension, "l" annuity
  returndata::Answer AOfV;        // "a": a lump sum, valued at the yearly amount
  returndata::Answer J;           // "j": the term also ends at the death
  returndata::ShortStr<8> StartOp, EindigtOp;
  // Derived: age at the start date, its factor, the class of the term
  // table, years x 10,000 and the value.
  returndata::I32 Leeftijd, Factor, Klasse, JarenMaal10000, Kapitalisatie;

  // What a kind other than "p" or "l" means on this page.
  TUitkeringSoort AndereSoort;
  // A negative yearly amount is stored back as 0.
  bool KlemJaarbedrag;
  // The age is cleared with the value; otherwise a line whose yearly amount
  // is not positive keeps the age it last had.
  bool WisLeeftijd;
  // The factor once more, as text (the partner's "Ft" column).
  std::optional<returndata::ShortStr<8>> FactorTekst;
  // "x": the receiver refused the benefit; it has no value and its yearly
  // amount counts apart (acquirers only).
  std::optional<returndata::Answer> Geweigerd;
};

// The surviving partner's lines (PensioenTabel, 10 lines).
extern const TUitkeringRegel kPartnerUitkering;
// An acquirer's lines (TVerkrijgerRec::Pensioenen, 5 lines).
extern const TUitkeringRegel kVerkrijgerUitkering;

// One line as valued.
struct TUitkeringWaarde {
  bool Telt = false;  // the yearly amount is positive
  TUitkeringSoort Soort = TUitkeringSoort::Pensioen;
  bool Geweigerd = false;
  std::int32_t Jaarbedrag = 0;
  std::int32_t Waarde = 0;
};

// The lines of one receiver added up.
struct TUitkeringen {
  std::int32_t Aantal = 0;        // lines with a positive yearly amount
  std::int32_t Jaarbedragen = 0;  // their yearly amounts, refused ones too
  std::int32_t Pensioenen = 0;    // values of the pensions
  std::int32_t Lijfrenten = 0;    // values of the annuities
  // Yearly amounts of refused benefits, by kind.
  std::int32_t GeweigerdePensioenen = 0;
  std::int32_t GeweigerdeLijfrenten = 0;

  void Tel(const TUitkeringWaarde& regel);
};

// Values one benefit line of the receiver born on `geboren` (ddmmyyyy):
// clears and writes the line's derived fields and returns what it counts.
TUitkeringWaarde WaardeerUitkering(returndata::RecordView regel, const TUitkeringRegel& velden,
                                   const std::string& geboren);
