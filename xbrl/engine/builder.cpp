// The XBRL instance builder: preparing the contexts, filling the
// dictionaries and writing the instance.
#include "xbrl/engine/builder.h"

#include "foundation/strtypes.h"
#include "foundation/zylfouten.h"
#include "xbrl/engine/partycodes_p.h"
#include "xbrl/engine/xmltext.h"

namespace {

// The publication host of the Dutch taxonomy and the tax authority's domain.
constexpr const char* kTaxonomyHost = "http://www.nltaxonomie.nl";
constexpr const char* kAuthorityDomain = "www.belastingdienst.nl";

}  // namespace

using xbrl_detail::holds;

// ---------------------------------------------------------------------------
// TXBuilderCust

TXBuilderCust::~TXBuilderCust() = default;

bool TXBuilderCust::UsesForeignCurrency(unsigned) const { return false; }

// The context list holds bare pointers into the holders' dictionaries, so it is emptied together
// with them. Messages, extra contexts and the node counter are kept.
void TXBuilderCust::Clear() {
  fUnits.clear();
  fHolders.clear();
  fContexts.clear();
}

// Keeps only pointers to the caller's text and params, so both must stay alive until Build has
// returned. Holders are added after this call, because Clear drops those already present.
bool TXBuilderCust::Start(std::string& text, TXParams& params) {
  fText = &text;
  fParams = &params;
  fStarted = true;
  if (params.DitJaar.size() != 4) throw EZylFouten("Verzendbestand: het aangiftejaar " + params.DitJaar + " is ongeldig");
  if (params.VolgJaar.size() != 4) throw EZylFouten("Verzendbestand: het volgende jaar " + params.VolgJaar + " is ongeldig");
  // Only the inheritance-tax return is made by this program.
  if (params.fAangifteSoort != 21) throw EZylFouten("Verzendbestand: de soort aangifte is onbekend");
  // DitJaar 2021 gives bd-rpt-erf-aangifte-2021.xsd.
  fEntryPoint = "bd-rpt-erf-aangifte-" + params.DitJaar + ".xsd";
  Clear();
  // Units begin with use count 0, and WriteUnits leaves out those still at 0 after counting, so
  // registering a unit here does not put it in the instance.
  fUnits.push_back(std::make_unique<TXUnit>(TXUnit{"EUR", "iso4217:EUR", 0}));
  fUnits.push_back(std::make_unique<TXUnit>(TXUnit{"pure", "xbrli:pure", 0}));
  // A foreign currency is optional: USD gives a unit with id USD and measure iso4217:USD.
  if (!params.Valuta.empty())
    fUnits.push_back(std::make_unique<TXUnit>(TXUnit{params.Valuta, "iso4217:" + params.Valuta, 0}));
  return true;
}

// Takes ownership of the holder and sets its back pointer to this builder. A null holder or one
// without a dictionary is refused before anything is stored.
bool TXBuilderCust::AddHolder(std::unique_ptr<THolder> holder, const std::string& fiscalNumber, std::int32_t serial) {
  if (!holder || !holder->TaxData()) throw EZylFouten("Verzendbestand: een onderdeel heeft geen taxonomie");
  holder->fBuilder = this;
  // Taken before the move, since holder is null afterwards.
  THolder* h = holder.get();
  fHolders.push_back(std::move(holder));
  RegisterTaxData(h->TaxData(), fiscalNumber, serial);
  return true;
}

void TXBuilderCust::RegisterTaxData(TTaxData* dict, const std::string& fiscalNumber, std::int32_t serial) {
  dict->fMessages = &fMessages;
  dict->fSerial = serial;
  dict->fFiscalNumber = fiscalNumber;
  // This list is provisional: PrepareContexts empties it and collects the contexts again after
  // MakeContexts has run.
  for (std::size_t i = 0; i < dict->Contexts().Count(); ++i) fContexts.push_back(dict->Contexts().At(i));
}

// The result still belongs to fUnits and is valid until the next Start clears the units. If an id
// occurs twice, the first unit is found.
TXUnit* TXBuilderCust::FindUnit(const std::string& id) const {
  for (const auto& u : fUnits)
    if (u->Id == id) return u.get();
  return nullptr;
}

// Trimming touches only the two ends. A block of several lines passed as one text therefore keeps
// its inner breaks and indents, which WriteContext relies on, while the indent of a single line is
// lost.
void TXBuilderCust::WriteLine(const std::string& text) {
  std::string line = StrTypes::Trim(text);
  if (line.empty()) return;
  *fText += line;
  *fText += "\r\n";
}

bool TXBuilderCust::Build() {
  if (!fStarted || !fParams || !fText) throw EZylFouten("Verzendbestand: het bestand is niet begonnen");
  // Ends the started state on every way out, exceptions included, so that another Build needs a
  // new Start.
  struct Done {
    bool& started;
    ~Done() { started = false; }
  } done{fStarted};
  // The order matters: contexts are made and linked before the holders fill their facts, and text
  // is written last. A step that returns false stops those after it.
  return PrepareContexts() && FillData() && WriteXMLText();
}

bool TXBuilderCust::PrepareContexts() {
  // Starting from an empty list keeps contexts that were registered in AddHolder from being listed
  // twice.
  fContexts.clear();
  for (const auto& h : fHolders) {
    TTaxData* dict = h->TaxData();
    dict->MakeContexts(*fParams);
    for (std::size_t i = 0; i < dict->Contexts().Count(); ++i) fContexts.push_back(dict->Contexts().At(i));
  }
  for (std::size_t i = 0; i < fExtraContexts.Count(); ++i) {
    TXContext* c = fExtraContexts.At(i);
    // Extra contexts outlive a build, as Clear does not touch them. An old link could point to a
    // context that is gone, and an old Written mark would keep the context out of the new text.
    c->Link = nullptr;
    c->Written = false;
    fContexts.push_back(c);
  }
  // A context links to the last equal context before it; following the links
  // always ends at the first context of its group.
  const std::size_t n = fContexts.size();
  // If contexts 0, 1 and 2 are equal, the first round links 1 and 2 to 0 and the second overwrites
  // the link of 2 with 1, giving the chain 2, 1, 0. Links point only to lower positions, so no
  // cycle can arise.
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      if (fContexts[i]->SameAs(*fContexts[j])) fContexts[j]->Link = fContexts[i];
  return true;
}

bool TXBuilderCust::FillData() {
  for (const auto& h : fHolders) {
    // A failed fill ends the build before the caller's text has been touched.
    if (!h->Fill()) return false;
    h->TaxData()->FactTree()->Prune();
  }
  return true;
}

// The XML declaration, the entry point's header and the contexts.
void TXBuilderCust::WriteKopEnContexten() {
  WriteLine("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
  switch (fParams->fAangifteSoort) {
    case 21:
      WriteHeaderErf();
      break;
    default:
      throw EZylFouten("Verzendbestand: de soort aangifte is onbekend");
  }
  WriteContexts();
}

// The instance appended to the caller's text: the header, the contexts,
// the units the facts use (counted before they are written) and the facts,
// an empty line, the closing element. A failure half-way takes back what
// was written.
bool TXBuilderCust::WriteXMLText() {
  std::string& text = *fText;
  // The caller's text may already hold something, so a rollback returns to this length and not to
  // empty.
  const std::size_t before = text.size();
  try {
    WriteKopEnContexten();
    for (const auto& h : fHolders) {
      TTaxData* dict = h->TaxData();
      dict->FactTree()->SortTree(true);
      // CountUnits gets the same WriteAll as WriteFacts below, so that counting and writing work
      // from the same choice of facts. The two must stay in step, or a fact could name a unit that
      // was left out.
      dict->CountUnits(h->WriteAll);
    }
    WriteUnits();
    for (const auto& h : fHolders) h->TaxData()->WriteFacts(text, h->WriteAll);
    text += "\r\n";
    WriteLine("</xbrli:xbrl>");
  } catch (...) {
    text.resize(before);
    throw;
  }
  return true;
}

// Writes one context for each group of equal ones, namely the first, if a member is used. With use
// counts 0, 0 and 3 in a chain, the third step finds sum 3, passes it to the first context and
// writes that one. The id of the first is thus the only one of the group in the text.
void TXBuilderCust::WriteContexts() {
  for (TXContext* c : fContexts) {
    std::int32_t sum = 0;
    TXContext* first = c;
    while (first->Link) {
      sum += first->UseCount;
      first = first->Link;
    }
    // The count now serves as a mark of use, not as a total: with counts 0, 2 and 3 the first
    // context gets 2 and keeps it.
    if (sum > 0 && first->UseCount == 0) first->UseCount = sum;
    if (first->UseCount > 0 && !first->Written) {
      WriteContext(*first);
      first->Written = true;
    }
  }
}

void TXBuilderCust::WriteContext(TXContext& c) {
  const char cube = c.Owner ? c.Owner->Cube() : '\0';
  // Cubes O, P and S are identified by a turnover tax number, the others by the general
  // identification.
  const std::string scheme =
      std::string(kAuthorityDomain) + (holds("OPS", cube) ? "/omzetbelastingnummer" : "/identificatie");
  const std::string nl = "\r\n";
  std::string s;
  s += "<xbrli:context id=\"" + xbrlxml::attr(c.GetNameStr()) + "\">" + nl;
  s += "  <xbrli:entity>" + nl;
  s += "    <xbrli:identifier scheme=\"" + scheme + "\">" + xbrlxml::text(c.Identifier) + "</xbrli:identifier>" + nl;
  s += "  </xbrli:entity>" + nl;
  s += "  <xbrli:period>" + nl;
  // An instant has a single date. For a period from 2021-01-01 to 2021-12-31, PeriodBegin selects
  // 2021-01-01, otherwise 2021-12-31 is written.
  if (c.Instant) {
    s += "    <xbrli:instant>" + xbrlxml::text(c.PeriodBegin ? c.BeginDate : c.EndDate) + "</xbrli:instant>" + nl;
  } else {
    s += "    <xbrli:startDate>" + xbrlxml::text(c.BeginDate) + "</xbrli:startDate>" + nl;
    s += "    <xbrli:endDate>" + xbrlxml::text(c.EndDate) + "</xbrli:endDate>" + nl;
  }
  s += "  </xbrli:period>" + nl;
  // No line break here, because WriteLine adds the last one.
  s += "</xbrli:context>";
  WriteLine(s);
}

void TXBuilderCust::WriteUnits() {
  for (const auto& u : fUnits) {
    if (u->UseCount <= 0) continue;
    WriteLine("<xbrli:unit id=\"" + xbrlxml::attr(u->Id) + "\">");
    WriteLine("  <xbrli:measure>" + xbrlxml::text(u->Measure) + "</xbrli:measure>");
    WriteLine("</xbrli:unit>");
  }
}

// ---------------------------------------------------------------------------
// TXBuilder: root element and schema reference

bool TXBuilder::WriteHeaderErf() {
  // The prefixes must match those used in element names, measures and the context markup, since a
  // prefix without a declaration makes the XML invalid. The table is built once, at the first
  // call.
  static const struct {
    const char* prefix;
    std::string ns;
  } kNamespaces[] = {
      {"link", "http://www.xbrl.org/2003/linkbase"},
      {"xbrli", "http://www.xbrl.org/2003/instance"},
      {"iso4217", "http://www.xbrl.org/2003/iso4217"},
      {"bd-i", std::string(kTaxonomyHost) + "/nt15/bd/20201209/dictionary/bd-data"},
      {"bd-i-ext1", std::string(kTaxonomyHost) + "/nt15/bd/20210217/dictionary/bd-data-ext1"},
      {"bd-t", std::string(kTaxonomyHost) + "/nt15/bd/20201209/dictionary/bd-tuples"},
      {"bd-t-ext1", std::string(kTaxonomyHost) + "/nt15/bd/20210217/dictionary/bd-tuples-ext1"},
      {"nl-cd", std::string(kTaxonomyHost) + "/nt15/sbr/20200301/dictionary/nl-common-data"},
      {"xlink", "http://www.w3.org/1999/xlink"},
  };
  // The root element is left open here; WriteXMLText closes it after the facts.
  std::string root = "<xbrli:xbrl xml:lang=\"nl\" ";
  for (const auto& n : kNamespaces) root += std::string("xmlns:") + n.prefix + "=\"" + n.ns + "\" ";
  root += "> ";
  WriteLine(root);
  WriteLine(std::string("<link:schemaRef xlink:type=\"simple\" xlink:href=\"") + kTaxonomyHost +
            "/nt15/bd/20210217/entrypoints/bd-rpt-erf-aangifte-2021.xsd\"/>");
  return true;
}
