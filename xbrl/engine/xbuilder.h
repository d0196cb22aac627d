#pragma once
// The XBRL instance builder: parameters, contexts, units, the fact tree of a
// dictionary, the holders through which a return writer fills it, and the
// builder that writes the instance as lines.
//
// All texts are Windows-1252. The lines the builder writes hold only
// printable ASCII (values are cleaned and XML-escaped), so they are valid as
// the UTF-8 the declaration names.
//
// Calling order for one instance:
//   TErvenXBuilder builder; TXParams params(21); ... fill params ...
//   builder.Start(lines, params);
//   builder.AddHolder(std::make_unique<MyWriter>(), "", -1);
//   builder.Build();   // lines now hold the instance; builder.Messages() the findings
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "xbrl/engine/dictionary.h"

class TTaxData;
class THolder;
class TXBuilderCust;

// ---------------------------------------------------------------------------
// Parameters of one instance (owned by the caller).

class TXParams {
 public:
  explicit TXParams(std::uint8_t aangifteSoort);  // TXParams.Create

  std::uint8_t fAangifteSoort;  // return kind 1..21; 21 = inheritance tax
  std::string FiNum1;           // first fiscal number (the deceased's, normalised)
  std::string FiNum2;           // second fiscal number (partner contexts)
  std::string Valuta;           // a third currency unit when not empty
  std::string HuidigBegin, HuidigEind;  // current period, yyyy-mm-dd
  std::string VorigBegin, VorigEind;    // previous period, yyyy-mm-dd
  std::string DitJaar;                  // exactly 4 characters
  std::string VolgJaar;                 // exactly 4 characters
  std::uint8_t KeyMode = 0;             // ordering rule of the fact tree; always 0
  std::uint16_t Generatie = 1;

  // The fiscal number of the contexts of a dictionary with this party character.
  std::string GiveFinum(char soort) const;
  // The party number 1..5 of a party character.
  std::uint8_t GiveParty(char soort) const;
};

// ---------------------------------------------------------------------------
// The builder's message list: one line per finding, with its level 0 or 1.

struct TXMessage {
  std::string Text;
  int Level = 0;
};

class TXMessageList {
 public:
  // Adds the text unless it already stands there with a level not above this one.
  void Add(const std::string& text, int level);
  const std::vector<TXMessage>& Items() const { return fItems; }
  std::size_t Count() const { return fItems.size(); }
  void Clear() { fItems.clear(); }

 private:
  std::vector<TXMessage> fItems;
};

// ---------------------------------------------------------------------------
// Units and contexts.

struct TXUnit {
  std::string Id;
  std::string Measure;
  std::int32_t UseCount = 0;
};

class TXContext {
 public:
  std::string IdPrefix;
  std::string IdSuffix;
  TTaxData* Owner = nullptr;
  bool Instant = false;
  bool PeriodBegin = false;  // an instant of this kind takes the begin date
  TXContext* Link = nullptr;  // an earlier equal context
  std::string Identifier;
  std::string BeginDate, EndDate;  // yyyy-mm-dd
  std::uint8_t Party = 0;
  bool Written = false;
  std::int32_t UseCount = 0;
  bool KeepDates = false;
  std::uint8_t Residence = 0, WorldIncome = 0, Taxpayer = 0;

  // The context id: prefix, the owner's serial in two digits when above 0, suffix.
  std::string GetNameStr() const;
  // The first context of this context's group of equal contexts.
  TXContext* Resolved();
  bool SameAs(const TXContext& other) const;
};

class TContextList {
 public:
  explicit TContextList(TTaxData* owner = nullptr) : fOwner(owner) {}
  virtual ~TContextList() = default;
  TContextList(const TContextList&) = delete;
  TContextList& operator=(const TContextList&) = delete;

  TXContext* AddContext(const std::string& name);
  TXContext* Find(const std::string& name) const;  // nullptr when absent
  std::size_t Count() const { return fItems.size(); }
  TXContext* At(std::size_t i) const { return fItems[i].second.get(); }
  const std::string& NameAt(std::size_t i) const { return fItems[i].first; }
  void Clear() { fItems.clear(); }

 private:
  TTaxData* fOwner;
  std::vector<std::pair<std::string, std::unique_ptr<TXContext>>> fItems;
};

class TIcpContextList : public TContextList {
 public:
  using TContextList::TContextList;
};

// ---------------------------------------------------------------------------
// The fact tree. A node without children is an item, one with children a tuple.

class TXTree {
 public:
  TXTree(TXTree* parent, TTaxData* dict, std::uint16_t id, std::string value, std::int32_t seq,
         bool previousPeriod, TXContext* context);
  TXTree(const TXTree&) = delete;
  TXTree& operator=(const TXTree&) = delete;

  TXTree* Parent() const { return fParent; }
  TTaxData* Dict() const { return fDict; }
  std::uint16_t Id() const { return fId; }
  const std::string& Value() const { return fValue; }
  std::int32_t Seq() const { return fSeq; }
  bool PreviousPeriod() const { return fPreviousPeriod; }
  TXContext* Context() const { return fContext; }
  std::size_t Count() const { return fChildren.size(); }
  TXTree* Child(std::size_t i) const { return fChildren[i].get(); }

  TXTree* AddChild(std::unique_ptr<TXTree> child);
  // True when the node holds no value anywhere below it.
  bool IsEmpty() const;
  // Removes empty children (from the last to the first) and prunes the others.
  void Prune();
  // Orders the children of every tuple below this node by the local part of
  // their element names (case-insensitive, stable); this node's own children
  // keep their order when keepOwnOrder is set (the root).
  void SortTree(bool keepOwnOrder);

 private:
  struct SortKeys;
  void SortTree(bool keepOwnOrder, SortKeys& keys);
  TXTree* fParent;
  TTaxData* fDict;
  std::uint16_t fId;
  std::string fValue;
  std::int32_t fSeq;
  bool fPreviousPeriod;
  TXContext* fContext;
  std::vector<std::unique_ptr<TXTree>> fChildren;
};

// ---------------------------------------------------------------------------
// A dictionary with its facts.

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
  // Writes the facts, each line indented two blanks per level.
  void WriteFacts(std::vector<std::string>& lines, bool writeAll);
  // The same lines appended to one text, each followed by CR LF.
  void WriteFacts(std::string& text, bool writeAll);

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
  void WriteNode(std::string& out, const TXTree& node, int level, WriteCache& cache);
  std::size_t TextEstimate(const TXTree& node, int level, WriteCache& cache);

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

// ---------------------------------------------------------------------------
// Holders: a dictionary and the writer that fills it.

class THolder {
 public:
  THolder() = default;
  virtual ~THolder();
  THolder(const THolder&) = delete;
  THolder& operator=(const THolder&) = delete;

  // Fills the dictionary's facts; false ends the build.
  virtual bool Fill() = 0;

  TTaxData* TaxData() const { return fTaxData.get(); }
  TXBuilderCust* Builder() const { return fBuilder; }

  bool NoVerification = false;  // values are not checked
  bool WriteAll = true;         // false: only the first top-level node is written

 protected:
  void SetTaxData(std::unique_ptr<TTaxData> dict);

 private:
  friend class TXBuilderCust;
  std::unique_ptr<TTaxData> fTaxData;
  TXBuilderCust* fBuilder = nullptr;
};

// A named node of the taxonomy; nothing in this system adds children to it.
struct TTaxoNode {
  std::string Name;
  std::vector<std::unique_ptr<TTaxoNode>> Children;
};

class TXBRL_Custom : public THolder {
 public:
  char Cube() const { return fCube; }
  const TTaxoNode& TaxoRoot() const { return fRoot; }
  TTaxData* GetTaxData() const { return TaxData(); }

  // The writer's operations; each returns false after calling WriteFailed.
  bool Push(unsigned id, const std::string& value = std::string());
  bool Pull(unsigned id);
  bool WriteString(const std::string& value, bool doWrite, unsigned id, bool flag = false);
  bool WriteDate(const std::string& datum, bool doWrite, unsigned id);
  bool WriteAmount(bool doWrite, unsigned id, long double value, bool writeZero);
  bool WriteDecimal(bool doWrite, unsigned id, long double value, bool writeZero);
  bool WriteJN(const std::string& value, bool doWrite, unsigned id, bool falseWhenEmpty);

 protected:
  TXBRL_Custom() = default;
  // Creates the taxonomy root and, through DefineTaxData, the dictionary; to
  // be called from the constructor of the class that implements DefineTaxData.
  void Create(char cube);
  virtual void DefineTaxData(char cube) = 0;
  // Called with the id whenever an operation fails; does nothing here.
  virtual void WriteFailed(unsigned id);

 private:
  bool Failed(unsigned id) {
    WriteFailed(id);
    return false;
  }
  char fCube = 0;
  TTaxoNode fRoot{"Root", {}};
};

class TXBRL_ErvenCust : public TXBRL_Custom {
 public:
  explicit TXBRL_ErvenCust(char cube = '5');
  static std::string BoolToJN(bool b) { return b ? "j" : "n"; }

 protected:
  void DefineTaxData(char cube) override;
};

// ---------------------------------------------------------------------------
// The builder.

class TXBuilderCust {
 public:
  TXBuilderCust() = default;
  virtual ~TXBuilderCust();
  TXBuilderCust(const TXBuilderCust&) = delete;
  TXBuilderCust& operator=(const TXBuilderCust&) = delete;

  bool Start(std::vector<std::string>& output, TXParams& params);
  bool AddHolder(std::unique_ptr<THolder> holder, const std::string& fiscalNumber, std::int32_t serial);
  bool Build();

  const TXMessageList& Messages() const { return fMessages; }
  TXMessageList& Messages() { return fMessages; }
  const std::vector<std::unique_ptr<TXUnit>>& Units() const { return fUnits; }
  TXUnit* FindUnit(const std::string& id) const;
  const TXParams* Params() const { return fParams; }
  bool Started() const { return fStarted; }
  const std::string& EntryPoint() const { return fEntryPoint; }
  std::int32_t NextNodeNumber() { return ++fNodeCounter; }
  TIcpContextList& ExtraContexts() { return fExtraContexts; }

  virtual bool UsesForeignCurrency(unsigned id) const;

  // Appends the text trimmed of blanks and control characters at both ends;
  // an empty text is left out.
  void WriteLine(const std::string& text);

 protected:
  // Header slot of the inheritance-tax return: root element and schema reference.
  virtual bool WriteHeaderErf() = 0;
  virtual void RegisterTaxData(TTaxData* dict, const std::string& fiscalNumber, std::int32_t serial);

 private:
  void Clear();
  bool PrepareContexts();
  bool FillData();
  bool WriteXML();
  void WriteContexts();
  void WriteContext(TXContext& c);
  void WriteUnits();

  std::vector<std::unique_ptr<TXUnit>> fUnits;
  std::vector<std::unique_ptr<THolder>> fHolders;
  TXMessageList fMessages;
  std::vector<std::string>* fOutput = nullptr;
  TIcpContextList fExtraContexts;
  std::vector<TXContext*> fContexts;
  bool fStarted = false;
  std::string fEntryPoint;
  TXParams* fParams = nullptr;
  std::int32_t fNodeCounter = 0;
};

class TXBuilder : public TXBuilderCust {
 protected:
  bool WriteHeaderErf() override;
};

class TErvenXBuilder : public TXBuilder {};

// ---------------------------------------------------------------------------
// Value formats.

// 'ddmmyyyy' -> 'yyyy-mm-dd'; an empty text and "1700-01-01" come back
// unchanged; another length throws EZylFouten.
std::string MakeXBRLDate(const std::string& datum);
// The amount rounded half to even, in digits with a leading "-" when negative.
std::string XbrlBedragTekst(long double value);
// The decimal form: rounded to four places, two fraction digits kept and
// padded to four, left-padded with "0" to eight characters (12.3456 -> 012.3400).
std::string XbrlDecimaalTekst(long double value);
