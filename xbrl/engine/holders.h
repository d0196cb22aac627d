#pragma once
// Holders: a dictionary and the writer that fills it, with the writer's
// operations (push and pull a tuple, write a text, date, amount, decimal or
// yes/no item).
#include <memory>
#include <string>
#include <vector>

#include "xbrl/engine/taxdata.h"

class TXBuilderCust;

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
