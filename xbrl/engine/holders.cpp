// Holders and the writer's operations.
#include "xbrl/engine/holders.h"

#include <charconv>
#include <cmath>

#include "foundation/strtypes.h"
#include "foundation/zylfouten.h"
#include "platform/checked.h"
#include "platform/errors.h"
#include "xbrl/engine/builder.h"
#include "xbrl/engine/valueformats.h"

THolder::~THolder() = default;

// The holder owns the dictionary, which gets a plain pointer back to it; null leaves the holder
// without one.
void THolder::SetTaxData(std::unique_ptr<TTaxData> dict) {
  fTaxData = std::move(dict);
  if (fTaxData) fTaxData->fHolder = this;
}

// DefineTaxData has to call SetTaxData or throw, since the check afterwards refuses a missing
// dictionary. The call is virtual, so a constructor of this class could not reach the override;
// the derived constructor calls Create instead.
void TXBRL_Custom::Create(char cube) {
  fCube = cube;
  fRoot = TTaxoNode{"Root", {}};
  DefineTaxData(cube);
  if (!TaxData())
    throw EZylFouten(std::string("TXBRL_Custom.Create: Zie DefineTaxData. Cube is onbekend =[") + cube + "].");
}

TXBRL_ErvenCust::TXBRL_ErvenCust(char cube) { Create(cube); }

void TXBRL_ErvenCust::DefineTaxData(char cube) {
  if (cube != '5')
    throw EZylFouten(std::string("Verzendbestand: het onderdeel [") + cube + "] van de taxonomie is onbekend.");
  SetTaxData(std::make_unique<TErven_Custom>(cube));
}

// ---------------------------------------------------------------------------
// The writer's operations

void TXBRL_Custom::WriteFailed(unsigned) {}

bool TXBRL_Custom::Push(unsigned id, const std::string& value) {
  // Id 0 stands for no tuple here and in Pull, so a pair called with 0 leaves the dictionary
  // untouched.
  if (id == 0) return true;
  TaxData()->PushNode(id, value);
  return true;
}

bool TXBRL_Custom::Pull(unsigned id) {
  if (id == 0) return true;
  if (!TaxData()->PullNode(id)) return Failed(id);
  return true;
}

bool TXBRL_Custom::WriteString(const std::string& value, bool doWrite, unsigned id, bool /*flag*/) {
  if (!doWrite) return true;
  TTaxData* d = TaxData();
  // Cleaned before the test, so text that cleaning empties counts as empty: an optional item is
  // left out, a mandatory one is added with an empty value.
  const std::string v = TTaxData::CleanText(value);
  if (d->IsMandatory(id) || !v.empty())
    if (!d->AddFact(id, v)) return Failed(id);
  return true;
}

bool TXBRL_Custom::WriteDate(const std::string& datum, bool doWrite, unsigned id) {
  if (!doWrite) return true;
  TTaxData* d = TaxData();
  const std::string v = StrTypes::TrimSpaties(MakeXBRLDate(datum));
  if (d->IsMandatory(id) || !v.empty())
    if (!d->AddFact(id, v)) return Failed(id);
  return true;
}

bool TXBRL_Custom::WriteAmount(bool doWrite, unsigned id, long double value, bool writeZero) {
  if (!doWrite) return true;
  TTaxData* d = TaxData();
  // Rounding comes before the zero test: an optional 0.2 becomes 0 and is left out unless
  // writeZero is set, while WriteDecimal tests the unrounded value and would write it.
  const std::int64_t rounded = platform::checkedRound64(value);
  if (d->IsMandatory(id) || rounded != 0 || writeZero) {
    // The text of XbrlBedragTekst(value), from the value rounded once.
    char buf[24];
    // The longest 64-bit value takes 20 characters with its sign, so the buffer cannot run out;
    // to_chars adds no terminator, hence the end from r.ptr.
    const auto r = std::to_chars(buf, buf + sizeof buf, rounded);
    if (!d->AddFact(id, std::string(buf, r.ptr))) return Failed(id);
  }
  return true;
}

bool TXBRL_Custom::WriteDecimal(bool doWrite, unsigned id, long double value, bool writeZero) {
  if (!doWrite) return true;
  TTaxData* d = TaxData();
  if (d->IsMandatory(id) || value != 0 || writeZero)
    if (!d->AddFact(id, XbrlDecimaalTekst(value))) return Failed(id);
  return true;
}

bool TXBRL_Custom::WriteJN(const std::string& value, bool doWrite, unsigned id, bool falseWhenEmpty) {
  if (!doWrite) return true;
  TTaxData* d = TaxData();
  std::string v;
  if (value == "j") {
    v = "true";
  } else if (value == "n") {
    v = "false";
  } else if (value.empty()) {
    // Leaving out an optional item is still success; a mandatory one gets false even without
    // falseWhenEmpty.
    if (!d->IsMandatory(id) && !falseWhenEmpty) return true;
    v = "false";
  } else {
    d->AddMessage("Waarde [" + value + "] is geen ja (j) of nee (n) bij Name=" + d->GetElementName(id), 1);
    return Failed(id);
  }
  if (!d->AddFact(id, v)) return Failed(id);
  return true;
}
