#pragma once
// The enabling and visibility rules of the estate screen's record pages, as
// pure functions of the current record and the partner flags: per control
// or label name (its objectName) the state it must take. Answers are
// compared in lower case. Labels beside a control are named "lbl" + the
// control's name, those of further grid rows "lbl" + name + row.
#include <optional>
#include <string>
#include <vector>

#include "returndata/records/returndata.h"

namespace bezit {

struct TBezitToestand {
  std::string id;
  std::optional<bool> ingeschakeld;
  std::optional<bool> zichtbaar;
  std::optional<std::string> tekst;  // a label's caption (Windows-1252)
  bool operator==(const TBezitToestand&) const = default;
};

struct TPartner {
  bool gehuwdOfGeregistreerd = false;
  bool inGemeenschap = false;
  std::string correctieTekst;  // the correction label ("" without a married partner)
  std::string saldoTekst;      // the balance label
};

// The rules UpdateTekst applies for the page kind shown (kinds 2, 3, 4, 6,
// 7, 8, 13; the others have none). The record is the page's current one.
std::vector<TBezitToestand> PaginaRegels(returndata::ReturnData& rd, int soort, const TPartner& partner);

// What the binding of a record page sets: the correction and balance labels'
// texts, the correction row's visibility, and on the business pages the
// partner's share and "Waarde voor erfenis".
std::vector<TBezitToestand> KoppelRegels(int soort, const TPartner& partner);

// The correction and balance cells of a record page ("" for pages without).
struct TCorrectieRij {
  const char* correctie;
  const char* saldo;
};
TCorrectieRij CorrectieRij(int soort);

// The state the list ends with for the id (later entries win); for tests.
std::optional<bool> IngeschakeldVolgens(const std::vector<TBezitToestand>& lijst, const std::string& id);
std::optional<bool> ZichtbaarVolgens(const std::vector<TBezitToestand>& lijst, const std::string& id);
std::optional<std::string> TekstVolgens(const std::vector<TBezitToestand>& lijst, const std::string& id);

}  // namespace bezit
