// The units and contexts of an XBRL instance.
#include "xbrl/engine/contexts.h"

#include "foundation/strtypes.h"
#include "foundation/zylfouten.h"
#include "xbrl/engine/taxdata.h"

// Prefix A, serial 3 and suffix B give A03B; with serial 0 or no owner the id is AB. AddContext
// leaves the prefix empty, so it must be set before the id is asked for.
std::string TXContext::GetNameStr() const {
  if (IdPrefix.empty()) throw EZylFouten("Verzendbestand: een context heeft geen naam");
  std::string s = IdPrefix;
  if (Owner && Owner->Serial() > 0) s += StrTypes::GetalMetNullen(Owner->Serial(), 2);
  return s + IdSuffix;
}

TXContext* TXContext::Resolved() {
  TXContext* c = this;
  while (c->Link) c = c->Link;
  return c;
}

// Ids, use counts and KeepDates are left out on purpose of the comparison: equal contexts may bear
// different ids and still share one written context. A missing owner counts as serial 0.
bool TXContext::SameAs(const TXContext& o) const {
  const std::int32_t serial = Owner ? Owner->Serial() : 0;
  const std::int32_t oserial = o.Owner ? o.Owner->Serial() : 0;
  return Instant == o.Instant && Identifier == o.Identifier && BeginDate == o.BeginDate && EndDate == o.EndDate &&
         Party == o.Party && PeriodBegin == o.PeriodBegin && serial == oserial && Residence == o.Residence &&
         WorldIncome == o.WorldIncome && Taxpayer == o.Taxpayer;
}

TXContext* TContextList::AddContext(const std::string& name) {
  if (Find(name))
    throw EZylFouten("Verzendbestand: de naam " + name + " is al gebruikt voor een andere soort context");
  auto c = std::make_unique<TXContext>();
  c->Owner = fOwner;
  fItems.emplace_back(name, std::move(c));
  // The pointer stays valid while the list grows, since the vector moves only the owning pointers.
  // Clear ends its life.
  return fItems.back().second.get();
}

TXContext* TContextList::Find(const std::string& name) const {
  for (const auto& [n, c] : fItems)
    if (n == name) return c.get();
  return nullptr;
}
