#pragma once
// Checks of an item's text against its data type. A finding never stops the
// item: it becomes a message (naming the concept's label) in the dictionary's
// message list.
#include <string>

#include "xbrl/engine/dictionary.h"

class TTaxData;

class TVerifier {
 public:
  TVerifier(const TDataTypeRec& dataType, TTaxData& dict) : fType(dataType), fDict(dict) {}

  // Always true; its only effect is the messages.
  bool Verify(const std::string& value, const std::string& label);
  // The same, the label read from the dictionary only for a message.
  bool VerifyConcept(const std::string& value, unsigned id);

 private:
  void Check(const std::string& value);
  std::string Label() const;
  void CheckNumber(const std::string& value, std::size_t length, bool negativeAllowed);
  void CheckLength(const std::string& value, std::size_t length, bool exact);
  void CheckText(const std::string& value);
  // Level 0: label + ": " + text.
  void Fout(const std::string& text);
  // Level 1: "Bij " + label + ": " + text.
  void FoutBij(const std::string& text);

  TDataTypeRec fType;
  TTaxData& fDict;
  std::string fLabel;
  unsigned fLabelId = 0;  // when set, the label is this concept's
};
