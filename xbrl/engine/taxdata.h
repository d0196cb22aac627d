#pragma once
// A dictionary with its facts: the lookups a dictionary gives, the cursor
// through which a writer adds items and tuples, and the writing of the facts;
// the dictionary of the inheritance-tax return.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "xbrl/engine/contexts.h"
#include "xbrl/engine/dictionary.h"
#include "xbrl/engine/facttree.h"
#include "xbrl/engine/messagelist.h"
#include "xbrl/engine/params.h"

class THolder;
class TXBuilderCust;

class TTaxData {
 public:
  explicit TTaxData(char cube);  // TTaxData.Create: makes the 22 standard contexts
  virtual ~TTaxData();
  TTaxData(const TTaxData&) = delete;
  TTaxData& operator=(const TTaxData&) = delete;

  // Lookups of the dictionary (an unknown id throws platform::ERangeError).
  virtual std::uint16_t GetConceptId(unsigned id) const = 0;
  virtual std::string GetElementName(unsigned id) const = 0;
  virtual std::string GetLabel(unsigned id) const = 0;
  virtual int GetDataKind(unsigned id) const = 0;
  virtual int GetTypeCode(unsigned id) const = 0;
  virtual TDataTypeRec GetDataTypeRec(unsigned typeNumber) const = 0;
  virtual bool IsInstant(unsigned id) const = 0;
  virtual bool IsMandatory(unsigned id) const = 0;
  virtual unsigned GetParentId(unsigned id) const = 0;
  virtual std::string GetReference(unsigned id) const = 0;
  virtual unsigned GetMaxOccurs(unsigned id) const = 0;
  virtual unsigned GetVolgorde(unsigned id) const = 0;

  void SetContextPrefix(const std::string& prefix);
  const std::string& ContextPrefix() const { return fContextPrefix; }
  char Cube() const { return fCube; }
  std::int32_t Serial() const { return fSerial; }
  const std::string& FiscalNumber() const { return fFiscalNumber; }
  TContextList& Contexts() { return fContexts; }
  TXTree* FactTree() const { return fFactTree.get(); }
  TXTree* ActiveTreeNode() const { return fActiveTreeNode; }
  THolder* Holder() const { return fHolder; }
  TXBuilderCust* Builder() const;

  // Messages go to the builder's list once registered, before that to a list
  // of the dictionary's own.
  TXMessageList& Messages() { return fMessages ? *fMessages : fOwnMessages; }
  void AddMessage(const std::string& text, int level) { Messages().Add(text, level); }

  // Checks a value against the concept's data type; false for a tuple.
  bool VerifyValue(unsigned id, const std::string& value);
  // Adds an item under the open tuple; false (nothing added) for a tuple id.
  bool AddFact(unsigned id, const std::string& value);
  // Opens tuple id under the open tuple.
  TXTree* PushNode(unsigned id, const std::string& value);
  // Closes tuple id, which must be the open one (messages and false otherwise).
  bool PullNode(unsigned id);

  // Fills the 22 contexts from the parameters.
  void MakeContexts(const TXParams& params);
  // Appends the facts to text, each line indented two blanks per level and
  // followed by CR LF.
  void WriteFacts(std::string& text, bool writeAll);
  // Counts the facts' use of the builder's units as writing them does,
  // without writing (the units are written before the facts).
  void CountUnits(bool writeAll);

  // Removes blanks and control characters at both ends, keeps a run of blanks'
  // first blank, turns CR into "|", folds accented letters and drops every
  // character that is not printable ASCII.
  static std::string CleanText(const std::string& text);

 private:
  friend class TXBuilderCust;
  friend class THolder;
  TXTree* NewNode(unsigned id, const std::string& value);
  struct WriteCache;
  void AppendAttribute(std::string& out, const TXTree& node, WriteCache& cache);
  // The unit of an item's value; null for a kind without one.
  TXUnit* UnitOf(const TXTree& node);
  void CountUnits(const TXTree& node);
  void WriteNode(std::string& out, const TXTree& node, int level, WriteCache& cache);
  std::size_t TextEstimate(const TXTree& node, int level, WriteCache& cache);

  // The pool goes after the tree: the root still looks at its children.
  TXTreePool fPool;
  std::unique_ptr<TXTree> fFactTree;
  TXMessageList* fMessages = nullptr;
  TXMessageList fOwnMessages;
  TXTree* fActiveTreeNode = nullptr;
  std::string fFiscalNumber;
  std::int32_t fSerial = -1;
  THolder* fHolder = nullptr;
  char fCube;
  std::string fContextPrefix;
  TContextList fContexts;
  // The contexts NewNode looks up by name, remembered while the list keeps
  // its length (an added context may take one of the names).
  struct ContextLookup {
    std::size_t count = static_cast<std::size_t>(-1);
    TXContext* cube = nullptr;
    TXContext* dj = nullptr;
    TXContext* dji = nullptr;
  } fLookup;
};

// The dictionary of the inheritance-tax return (cube "5").
class TErven_Custom : public TTaxData {
 public:
  explicit TErven_Custom(char cube = '5') : TTaxData(cube) {}

  std::uint16_t GetConceptId(unsigned id) const override;
  std::string GetElementName(unsigned id) const override;
  std::string GetLabel(unsigned id) const override;
  int GetDataKind(unsigned id) const override;
  int GetTypeCode(unsigned id) const override;
  TDataTypeRec GetDataTypeRec(unsigned typeNumber) const override;
  bool IsInstant(unsigned id) const override;
  bool IsMandatory(unsigned id) const override;
  unsigned GetParentId(unsigned id) const override;
  std::string GetReference(unsigned id) const override;
  unsigned GetMaxOccurs(unsigned id) const override;
  unsigned GetVolgorde(unsigned id) const override;
};
