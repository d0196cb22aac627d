/*
 * Picks the check that fits a data type and reports what it finds, leaving the value itself as it
 * is. Verify and VerifyConcept set where the label comes from and call Check, which goes by data
 * kind and then by type name to CheckNumber, CheckLength or CheckText. Those report through Fout
 * or FoutBij, which put the label before the text and add it to the dictionary's messages.
 */
#include "xbrl/engine/verifier.h"

#include <string_view>

#include "foundation/strtypes.h"
#include "xbrl/engine/xbuilder.h"


bool TVerifier::Verify(const std::string& value, const std::string& label) {
  fLabel = label;
  // Cleared so that Label() uses the given text and not the concept of an earlier call.
  fLabelId = 0;
  Check(value);
  return true;
}

bool TVerifier::VerifyConcept(const std::string& value, unsigned id) {
  fLabel.clear();
  fLabelId = id;
  Check(value);
  return true;
}

std::string TVerifier::Label() const { return fLabelId != 0 ? fDict.GetLabel(fLabelId) : fLabel; }

void TVerifier::Check(const std::string& value) {
  const std::string_view name = fType.TypeName;
  // For kinds 2 and 3 only type names containing "nonNegative" are checked; other amounts and
  // numbers pass without a message, even with letters in them. For kind 1 a name not listed falls
  // through to CheckText, which goes by the lengths of the type.
  switch (fType.DataKind) {
    case 2:
    case 3:
      // The number is trimmed of its blanks where it is checked.
      if (name.find("nonNegative") != std::string_view::npos) CheckNumber(value, 0, false);
      break;
    case 1:
      if (name == "gYearItemType")
        CheckNumber(value, 4, false);
      else if (name == "nonNegativeInteger3FItemType" || name == "donorRelationCodeItemType")
        CheckNumber(value, 3, false);
      else if (name == "nonNegativeInteger6FItemType")
        CheckNumber(value, 6, false);
      else if (name == "nlzipItemType")
        CheckLength(value, 6, true);
      else if (name == "astring3FItemType")
        CheckLength(value, 3, true);
      else if (name == "astring1ItemType")
        CheckLength(value, 1, true);
      else if (name == "aCAPITALstring4FItemType")
        CheckLength(value, 4, true);
      else if (name == "anstring14VItemType")
        CheckLength(value, 14, false);
      else if (name == "contactItemType")
        CheckLength(value, 3, false);
      else if (name == "isoCountrycodeECMemberStatesItemType" || name == "trainingItemType" ||
               name == "vatIdentificationNumberItemType" || name == "stringItemType")
        ;  // not checked
      else
        CheckText(value);
      break;
    default:
      break;  // indications, dates and decimals are not checked
  }
}

void TVerifier::CheckNumber(const std::string& value, std::size_t length, bool negativeAllowed) {
  std::string v = StrTypes::TrimSpaties(value);
  // An empty or blank value is no finding.
  if (v.empty()) return;
  if (v[0] == '-') {
    // The sign is dropped first: the messages show the digits without it.
    v.erase(0, 1);
    if (!negativeAllowed) {
      Fout("Bedrag [" + v + "] mag niet negatief zijn.");
      return;
    }
  }
  // A wrong length does not end the check: "12a" with length 4 gives this message and the one
  // about digits. Length 0 means any length.
  if (length != 0 && v.size() != length) FoutBij("Tekst lengte van [" + v + "] is niet " + StrTypes::GetalStr(static_cast<long long>(length)));
  for (char c : v) {
    // Separators are refused as well, so "12,50" gives a message; the first wrong character ends
    // the check.
    if (c < '0' || c > '9') {
      Fout("Bedrag [" + v + "] mag alleen cijfer bevatten.");
      return;
    }
  }
}

// Blanks count here, as the value is not trimmed: "1234 AB" has 7 characters and fails an exact
// length of 6. Nothing but the length is looked at.
void TVerifier::CheckLength(const std::string& value, std::size_t length, bool exact) {
  if (value.empty() || length == 0) return;
  if (exact) {
    if (value.size() != length) Fout("De tekst lengte van [" + value + "] is niet " + StrTypes::GetalStr(static_cast<long long>(length)));
  } else if (value.size() > length) {
    Fout("De tekst lengte van [" + value + "] is langer dan " + StrTypes::GetalStr(static_cast<long long>(length)));
  }
}

void TVerifier::CheckText(const std::string& value) {
  if (fType.MinLength == 0 && fType.MaxLength == 0 && fType.FixedLength == 0) return;
  std::string v = value;
  // Filled up in the copy only, so a short text gives no message of its own; the filling matters
  // just for the fixed length below. With minimum and fixed length 3, "A" becomes "A.." and
  // passes.
  if (fType.MinLength > 0 && v.size() < fType.MinLength) v.append(fType.MinLength - v.size(), '.');
  if (fType.MaxLength > 0 && v.size() > fType.MaxLength) {
    const std::string cut = v.substr(0, fType.MaxLength);
    FoutBij("Tekst " + v + " moet worden afgekort tot bijv. " + cut);
    // The fixed length is tested on the shortened text: 8 characters with maximum and fixed length
    // 5 give one message, not two.
    v = cut;
  }
  if (fType.FixedLength > 0 && v.size() != fType.FixedLength)
    FoutBij("Tekst lengte van " + v + " is niet " + StrTypes::GetalStr(fType.FixedLength));
}

void TVerifier::Fout(const std::string& text) { fDict.AddMessage(Label() + ": " + text, 0); }

void TVerifier::FoutBij(const std::string& text) { fDict.AddMessage("Bij " + Label() + ": " + text, 1); }
