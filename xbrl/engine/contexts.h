#pragma once
// The units and contexts of an XBRL instance.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TTaxData;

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
