#pragma once
// The XBRL instance builder: it takes the holders, prepares the contexts,
// lets the writers fill their dictionaries and writes the instance as one
// text.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "xbrl/engine/contexts.h"
#include "xbrl/engine/holders.h"
#include "xbrl/engine/messagelist.h"
#include "xbrl/engine/params.h"
#include "xbrl/engine/taxdata.h"

class TXBuilderCust {
 public:
  TXBuilderCust() = default;
  virtual ~TXBuilderCust();
  TXBuilderCust(const TXBuilderCust&) = delete;
  TXBuilderCust& operator=(const TXBuilderCust&) = delete;

  // Build appends the instance to text, each line followed by CR LF,
  // written in place (the send file is made from it without a copy).
  bool Start(std::string& text, TXParams& params);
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
  bool WriteXMLText();
  void WriteContexts();
  void WriteKopEnContexten();
  void WriteContext(TXContext& c);
  void WriteUnits();

  std::vector<std::unique_ptr<TXUnit>> fUnits;
  std::vector<std::unique_ptr<THolder>> fHolders;
  TXMessageList fMessages;
  std::string* fText = nullptr;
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
