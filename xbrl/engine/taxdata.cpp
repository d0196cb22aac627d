// A dictionary with its facts: the standard contexts, the cursor through
// which a writer adds items and tuples, the writing and cleaning of texts;
// the lookups of the inheritance-tax dictionary.
#include "xbrl/engine/taxdata.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "foundation/accents.h"
#include "foundation/strtypes.h"
#include "foundation/zylfouten.h"
#include "platform/errors.h"
#include "xbrl/engine/builder.h"
#include "xbrl/engine/holders.h"
#include "xbrl/engine/verifier.h"
#include "xbrl/engine/xmltext.h"

namespace {

// Keeps the facts of one dictionary as a tree and turns that tree into element text. AddFact and
// PushNode both go through NewNode, which hangs a node under the cursor fActiveTreeNode and ties
// it to a context found by name; PullNode moves the cursor back up. CountUnits and WriteFacts
// later walk the finished tree by the same rules. The constructor makes the contexts and
// MakeContexts fills them, which should happen before facts are added. Units come from the builder
// reached through fHolder, so a fact that needs one cannot be written without it.
struct StandardContext {
  const char* name;
  const char* suffix;
  bool previous;
  bool instant;
  bool periodBegin;
  std::uint8_t residence, worldIncome, taxpayer;
};

// Read twice: the constructor makes a context for each row and MakeContexts finds it again by
// name, so a name may stand here only once. The suffix need not be unique: "GJ" and "M" both have
// none.
constexpr StandardContext kStandardContexts[] = {
    {"GJ", "", false, false, false, 0, 0, 0},
    {"DJ", "DJ", false, false, false, 0, 0, 0},
    {"DJI", "DJI", false, true, false, 0, 0, 0},
    {"VJ", "VJ", true, false, false, 0, 0, 0},
    {"VJI", "VJI", true, true, true, 0, 0, 0},
    {"M", "", false, false, false, 0, 0, 0},
    {"1", "NL", false, false, false, 0, 1, 0},
    {"2", "World", false, false, false, 0, 2, 0},
    {"3", "NL", false, false, false, 0, 1, 0},
    {"4", "World", false, false, false, 0, 2, 0},
    {"X", "National", false, false, false, 1, 0, 0},
    {"Y", "Abroad", false, false, false, 2, 0, 0},
    {"W", "Domestic", false, false, false, 0, 0, 1},
    {"w", "Foreigner", false, false, false, 0, 0, 2},
    {"V", "DomesticNL", false, false, false, 1, 0, 1},
    {"v", "ForeignNL", false, false, false, 1, 0, 2},
    {"U", "DomesticNL", false, false, false, 1, 0, 1},
    {"u", "ForeignNL", false, false, false, 1, 0, 2},
    {"T", "Domestic", false, false, false, 0, 0, 1},
    {"t", "Foreign", false, false, false, 0, 0, 2},
    {"R", "DomesticAbroad", false, false, false, 2, 0, 1},
    {"r", "DomesticAbroad", false, false, false, 2, 0, 1},
};

// These contexts carry the dictionary's own fiscal number when it has one; see the choice of
// Identifier in MakeContexts.
bool isOwnNumberContext(const std::string& name) {
  return name == "GJ" || name == "DJ" || name == "DJI" || name == "VJ" || name == "VJI";
}

}  // namespace

// The root gets id 0 and no context. It only holds the top-level nodes: WriteFacts and CountUnits
// start at its children, so id 0 is never looked up for writing.
TTaxData::TTaxData(char cube)
    : fFactTree(std::make_unique<TXTree>(nullptr, this, 0, std::string(), 0, false, nullptr)),
      fCube(cube),
      fContexts(this) {
  for (const auto& sc : kStandardContexts) {
    TXContext* c = fContexts.AddContext(sc.name);
    c->Owner = this;
  }
}

TTaxData::~TTaxData() = default;

// Null as long as no holder is set; NewNode and UnitOf both allow for that.
TXBuilderCust* TTaxData::Builder() const { return fHolder ? fHolder->Builder() : nullptr; }

// Stored as well as passed on, because MakeContexts sets the prefix again from the stored text.
// This loop also reaches contexts added beyond the standard ones, which MakeContexts leaves alone.
void TTaxData::SetContextPrefix(const std::string& prefix) {
  fContextPrefix = prefix;
  for (std::size_t i = 0; i < fContexts.Count(); ++i) fContexts.At(i)->IdPrefix = prefix;
}

void TTaxData::MakeContexts(const TXParams& params) {
  const std::string finum = params.GiveFinum(fCube);
  const std::uint8_t party = params.GiveParty(fCube);
  for (const auto& sc : kStandardContexts) {
    // Found by name and filled in place, not made anew, so nodes that already point to a context
    // see its new values. The result is used without a test, which rests on the constructor having
    // added every row.
    TXContext* c = fContexts.Find(sc.name);
    c->IdPrefix = fContextPrefix;
    c->IdSuffix = sc.suffix;
    c->Owner = this;
    c->Instant = sc.instant;
    c->PeriodBegin = sc.periodBegin;
    c->Link = nullptr;
    // With a fiscal number set, "DJ" gets that number and "X" an empty identifier; without one,
    // both get the number from the parameters.
    if (!fFiscalNumber.empty())
      c->Identifier = isOwnNumberContext(sc.name) ? fFiscalNumber : std::string();
    else
      c->Identifier = finum;
    c->BeginDate = sc.previous ? params.VorigBegin : params.HuidigBegin;
    c->EndDate = sc.previous ? params.VorigEind : params.HuidigEind;
    c->Party = party;
    c->Written = false;
    // Drops what AddFact has counted so far; filling the contexts again after facts were added
    // loses those counts.
    c->UseCount = 0;
    c->KeepDates = false;
    c->Residence = sc.residence;
    c->WorldIncome = sc.worldIncome;
    c->Taxpayer = sc.taxpayer;
  }
}

// The result tells whether there was something to check, not whether the value passed: findings go
// to the message list and still give true.
bool TTaxData::VerifyValue(unsigned id, const std::string& value) {
  const int typeCode = GetTypeCode(id);
  if (typeCode == 0) return false;
  TVerifier verifier(GetDataTypeRec(static_cast<unsigned>(typeCode)), *this);
  verifier.VerifyConcept(value, id);
  return true;
}

TXTree* TTaxData::NewNode(unsigned id, const std::string& value) {
  GetTypeCode(id);  // an unknown id is a range error before anything changes
  // The first node of a dictionary goes directly under the root.
  if (!fActiveTreeNode) fActiveTreeNode = fFactTree.get();
  const bool previous = false;
  TXContext* context = nullptr;
  // strchr also finds the closing zero of its text, so a cube of '\0' would count as a match
  // without the second test. The cubes listed here use "GJ" for instants and periods alike.
  if (std::strchr("acegikmo", fCube) && fCube != '\0') {
    context = fContexts.Find("GJ");
  } else if (previous) {
    context = fContexts.Find(IsInstant(id) ? "VJI" : "VJ");
  } else {
    // The remembered count starts at the largest size_t, so the first call does the lookups.
    if (fLookup.count != fContexts.Count()) {
      fLookup.count = fContexts.Count();
      fLookup.cube = fContexts.Find(std::string(1, fCube));
      fLookup.dj = fContexts.Find("DJ");
      fLookup.dji = fContexts.Find("DJI");
    }
    // A context named after the cube wins: cube '1' takes context "1". No standard context is
    // called "5", so unless one was added, cube '5' falls back to "DJI" for an instant and "DJ"
    // for a period.
    context = fLookup.cube;
    if (!context) context = IsInstant(id) ? fLookup.dji : fLookup.dj;
  }
  TXBuilderCust* builder = Builder();
  // Without a builder there is no numbering and nodes get 0.
  const std::int32_t seq = builder ? builder->NextNodeNumber() : 0;
  return fActiveTreeNode->AddPooledChild(fPool, this, static_cast<std::uint16_t>(id), value, seq, previous, context);
}

bool TTaxData::AddFact(unsigned id, const std::string& value) {
  if (GetTypeCode(id) == 0) return false;  // a tuple is no item
  // Only a holder that asks for it skips the check; without a holder the value is checked.
  // Findings do not keep the item out of the tree.
  if (!fHolder || !fHolder->NoVerification) VerifyValue(id, value);
  TXTree* node = NewNode(id, value);
  if (node->Context()) ++node->Context()->UseCount;
  return true;
}

// Unlike AddFact this neither checks the value nor counts the context, and it does not test that
// id is a tuple. Later nodes land under the new one until PullNode closes it.
TXTree* TTaxData::PushNode(unsigned id, const std::string& value) {
  TXTree* node = NewNode(id, value);
  fActiveTreeNode = node;
  return node;
}

// A refused pull leaves the cursor where it was. After pushing 10 and then 11, pulling 10 gives a
// message and 11 stays open; pulling 11 makes 10 the open tuple again.
bool TTaxData::PullNode(unsigned id) {
  // The root is no open tuple: pulling there is the same mistake as pulling
  // before anything was pushed.
  if (!fActiveTreeNode || fActiveTreeNode == fFactTree.get()) {
    AddMessage("Pull met lege ActiveTreeNode.", 1);
    return false;
  }
  if (fActiveTreeNode->Id() != id) {
    AddMessage("Pull van Name=" + GetElementName(fActiveTreeNode->Id()) + " door Name=" + GetElementName(id), 1);
    return false;
  }
  fActiveTreeNode = fActiveTreeNode->Parent();
  return true;
}

// What the writing of one dictionary's facts reuses: element names and the
// attribute texts of contexts and units, each made once.
struct TTaxData::WriteCache {
  std::unordered_map<unsigned, std::string> names;
  std::unordered_map<const TXContext*, std::string> contextRefs;
  std::unordered_map<const TXUnit*, std::string> unitRefs;
  // The unit of each element's items (none for texts), found once.
  std::unordered_map<unsigned, TXUnit*> units;
  // The reference stays valid while names are added, since an unordered_map does not move its
  // elements when it grows. WriteNode relies on this: it holds the name across the writing of the
  // children.
  const std::string& Name(TTaxData& dict, unsigned id) {
    auto it = names.find(id);
    if (it == names.end()) it = names.emplace(id, dict.GetElementName(id)).first;
    return it->second;
  }
};

TXUnit* TTaxData::UnitOf(const TXTree& node) {
  TXBuilderCust* builder = Builder();
  std::string unitId;
  switch (GetDataKind(node.Id())) {
    case 1:
    case 4:
    case 6:
      return nullptr;
    case 2:
      unitId = "EUR";
      // The other currency needs all three: a builder with parameters, a Valuta filled in, and a
      // concept the builder marks as foreign. Otherwise the amount stays in EUR.
      if (builder && builder->Params() && !builder->Params()->Valuta.empty() &&
          builder->UsesForeignCurrency(node.Id()))
        unitId = builder->Params()->Valuta;
      break;
    case 3:
    case 5:
    case 7:
      unitId = "pure";
      break;
    default:
      throw EZylFouten("Verzendbestand: onbekende soort gegeven in de taxonomie");
  }
  // Without a builder, each kind that needs a unit ends in the exception below.
  TXUnit* unit = builder ? builder->FindUnit(unitId) : nullptr;
  if (!unit) throw EZylFouten("Verzendbestand: onbekende eenheid " + unitId + " in de taxonomie");
  return unit;
}

void TTaxData::AppendAttribute(std::string& out, const TXTree& node, WriteCache& cache) {
  // A tuple left without children also reaches this point from WriteNode and is written as an
  // empty element without attributes.
  if (GetTypeCode(node.Id()) == 0) return;
  // The cache is keyed by the resolved context, so nodes whose contexts resolve to the same one
  // share its text.
  TXContext* context = node.Context() ? node.Context()->Resolved() : nullptr;
  if (!context) throw EZylFouten("Verzendbestand: een gegeven heeft geen context");
  auto ci = cache.contextRefs.find(context);
  if (ci == cache.contextRefs.end())
    ci = cache.contextRefs.emplace(context, " contextRef=\"" + xbrlxml::attr(context->GetNameStr()) + "\"").first;
  auto un = cache.units.find(node.Id());
  if (un == cache.units.end()) un = cache.units.emplace(node.Id(), UnitOf(node)).first;
  TXUnit* unit = un->second;
  if (!unit) {
    out += ci->second;
    return;
  }
  // Counted per fact written, also when the attribute text comes from the cache. CountUnits raises
  // the same counter, so running both without a reset in between counts each fact twice.
  ++unit->UseCount;
  auto ui = cache.unitRefs.find(unit);
  if (ui == cache.unitRefs.end())
    ui = cache.unitRefs.emplace(unit, " unitRef=\"" + xbrlxml::attr(unit->Id) + "\" decimals=\"INF\"").first;
  out += ci->second;
  out += ui->second;
}

// Must choose the same nodes as WriteNode and AppendAttribute: a node with children counts only
// through them, a leaf counts itself. UnitOf can throw here too, before anything is written.
void TTaxData::CountUnits(const TXTree& node) {
  if (node.Count() > 0) {
    for (std::size_t i = 0; i < node.Count(); ++i) CountUnits(*node.Child(i));
    return;
  }
  // What writing would refuse is left to the writing, with its own message.
  if (GetTypeCode(node.Id()) == 0 || !node.Context() || !node.Context()->Resolved()) return;
  if (TXUnit* unit = UnitOf(node)) ++unit->UseCount;
}

void TTaxData::CountUnits(bool writeAll) {
  const TXTree& root = *fFactTree;
  for (std::size_t i = 0; i < root.Count(); ++i) {
    CountUnits(*root.Child(i));
    // Without writeAll only the first top-level node counts, with everything below it; WriteFacts
    // stops at the same place.
    if (!writeAll) break;
  }
}

void TTaxData::WriteNode(std::string& out, const TXTree& node, int level, WriteCache& cache) {
  const std::string& name = cache.Name(*this, node.Id());
  out.append(static_cast<std::size_t>(level) * 2, ' ');
  out += '<';
  out += name;
  // Only a leaf has its value and attributes written; a value given to PushNode is not written
  // once the tuple has children.
  if (node.Count() == 0) {
    AppendAttribute(out, node, cache);
    out += '>';
    xbrlxml::appendEscaped(out, node.Value(), false);
    out += "</";
    out += name;
    out += ">\r\n";
    return;
  }
  out += ">\r\n";
  for (std::size_t i = 0; i < node.Count(); ++i) WriteNode(out, *node.Child(i), level + 1, cache);
  out.append(static_cast<std::size_t>(level) * 2, ' ');
  out += "</";
  out += name;
  out += ">\r\n";
}

// The size of the text of a node and everything below it, closely: an item
// is counted with attributes of 64 characters and its value unescaped.
std::size_t TTaxData::TextEstimate(const TXTree& node, int level, WriteCache& cache) {
  const std::size_t name = cache.Name(*this, node.Id()).size();
  const std::size_t indent = static_cast<std::size_t>(level) * 2;
  // The 7 is the fixed text of an item line: "<", ">", "</", ">" and CR LF. At level 1, a name of
  // 4 and a value of 3 characters give 2 + 8 + 7 + 64 + 3 = 84.
  if (node.Count() == 0) return indent + 2 * name + 7 + 64 + node.Value().size();
  std::size_t n = 2 * (indent + name) + 7;
  for (std::size_t i = 0; i < node.Count(); ++i) n += TextEstimate(*node.Child(i), level + 1, cache);
  return n;
}

void TTaxData::WriteFacts(std::string& text, bool writeAll) {
  WriteCache cache;
  const TXTree& root = *fFactTree;
  std::size_t estimate = 0;
  for (std::size_t i = 0; i < root.Count(); ++i) {
    estimate += TextEstimate(*root.Child(i), 0, cache);
    if (!writeAll) break;
  }
  // Only a reservation: escaping may make the text longer, and the string then grows by itself. If
  // WriteNode throws, what was already appended stays in text.
  text.reserve(text.size() + estimate);
  for (std::size_t i = 0; i < root.Count(); ++i) {
    WriteNode(text, *root.Child(i), 0, cache);
    if (!writeAll) break;
  }
}

std::string TTaxData::CleanText(const std::string& text) {
  const std::string t = StrTypes::Trim(text);
  std::string out;
  out.reserve(t.size());
  char previous = '\0';
  for (char ch : t) {
    // Compares with the preceding character of the input, not of the output: blanks separated by a
    // dropped tab are both kept.
    const char before = previous;
    previous = ch;
    auto c = static_cast<unsigned char>(ch);
    if (c == ' ' && before == ' ') continue;
    // Has to come before the test that drops control characters. The LF of a CR LF is dropped
    // there, so "a\r\nb" becomes "a|b".
    if (c == '\r') {
      out += '|';
      continue;
    }
    if (c == '<' || c == '>' || c == '&' || c < 32) continue;
    if (c > 126) {
      // Accented letters keep their plain letter, so names stay readable.
      const char folded = c >= 128 ? Accents::ZonderAccent(static_cast<char>(c)) : '?';
      // '?' stands for "no plain letter". It cannot be mistaken for a real question mark, which
      // lies below 126 and never gets here.
      if (folded != '?') {
        out += folded;
        continue;
      }
      // Fallback for what the folding did not give: in Windows-1252, 128 is the euro sign and 163
      // the pound sign.
      if (c == 128)
        out += 'E';
      else if (c == 163)
        out += 'P';
      else if (c >= 224 && c <= 230)
        out += 'a';
      else if (c >= 232 && c <= 235)
        out += 'e';
      else if (c >= 242 && c <= 246)
        out += 'o';
      else if (c >= 249 && c <= 252)
        out += 'u';
      continue;  // any other character above 126 is dropped
    }
    out += ch;
  }
  return out;
}

// ---------------------------------------------------------------------------
// TErven_Custom

std::uint16_t TErven_Custom::GetConceptId(unsigned id) const { return ErvenConcept(id).Id; }
std::string TErven_Custom::GetElementName(unsigned id) const { return ErvenConcept(id).Element; }
std::string TErven_Custom::GetLabel(unsigned id) const { return ErvenConcept(id).Label; }
int TErven_Custom::GetDataKind(unsigned id) const { return ErvenConcept(id).DataKind; }
int TErven_Custom::GetTypeCode(unsigned id) const { return ErvenConcept(id).TypeCode; }
// Takes a type number as GetTypeCode returns it, not a concept id. VerifyValue stops at 0, the
// code of a tuple, before asking for a type.
TDataTypeRec TErven_Custom::GetDataTypeRec(unsigned typeNumber) const { return ErvenDataType(typeNumber); }
// Only a flag of exactly 1 counts as yes, here and in IsMandatory.
bool TErven_Custom::IsInstant(unsigned id) const { return ErvenConcept(id).Instant == 1; }
bool TErven_Custom::IsMandatory(unsigned id) const { return ErvenConcept(id).Mandatory == 1; }
unsigned TErven_Custom::GetParentId(unsigned id) const { return ErvenConcept(id).Parent; }
std::string TErven_Custom::GetReference(unsigned id) const { return ErvenConcept(id).Reference; }
unsigned TErven_Custom::GetMaxOccurs(unsigned id) const { return ErvenConcept(id).MaxOccurs; }
unsigned TErven_Custom::GetVolgorde(unsigned id) const { return ErvenConcept(id).Volgorde; }
