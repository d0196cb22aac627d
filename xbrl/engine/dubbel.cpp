/*
 * Looks for repeated tuples with the same content in a fact tree. The tree is first flattened into
 * a list of nodes with their texts, grouped by element name. For each repeatable tuple concept,
 * the occurrences are then compared on path, text and owner, with a hash to narrow down the
 * candidates. Findings go to the message list; the result is false only when the progress callback
 * stops the scan, so true does not mean that no duplicates were found.
 */
#include "xbrl/engine/dubbel.h"

#include <string_view>
#include <unordered_map>


namespace {

// What the scan needs of every node, computed once.
struct Knoop {
  const TXTree* boom;
  int ouder;  // index in the list; -1 for a top-level fact
  std::string tekst;
};

// The nodes and names run in parallel under one index. The keys of perNaam are views into namen,
// so that vector must be complete before the map is filled: growing it could move the strings and
// leave the keys dangling.
struct Verzameling {
  std::vector<Knoop> knopen;  // in document order
  std::unordered_map<std::string_view, std::vector<int>> perNaam;
  std::vector<std::string> namen;  // element name per node
};

// Walks the tree in document order; returns the node's index. Text contents
// are made bottom-up, each from its children's texts.
int Verzamel(const TXTree& boom, int ouder, Verzameling& v) {
  // The node is added before its children, which gives document order. The recursion can
  // reallocate the list, so the node is reached by index each time and its text is gathered in a
  // local string.
  const int ik = static_cast<int>(v.knopen.size());
  v.knopen.push_back({&boom, ouder, {}});
  v.namen.push_back(boom.Dict()->GetElementName(boom.Id()));
  if (boom.Count() == 0) {
    v.knopen[static_cast<std::size_t>(ik)].tekst = boom.Value();
    return ik;
  }
  std::string tekst;
  for (std::size_t i = 0; i < boom.Count(); ++i) {
    const int kind = Verzamel(*boom.Child(i), ik, v);
    const std::string& t = v.knopen[static_cast<std::size_t>(kind)].tekst;
    // Empty children add no blank: the texts A, empty and B give "A B".
    if (t.empty()) continue;
    if (!tekst.empty()) tekst += ' ';
    tekst += t;
  }
  v.knopen[static_cast<std::size_t>(ik)].tekst = std::move(tekst);
  return ik;
}

// Values hold printable ASCII only (the builder cleans them): folding a-z
// is the whole of "without regard to case".
char Vouw(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// FNV-1a over the folded characters. The second parameter lets one hash continue from another, as
// if the strings were joined. It must fold as GelijkZonderHoofdletters does, or equal texts would
// land under different hashes.
std::size_t HashZonderHoofdletters(std::string_view s, std::size_t h = 1469598103934665603ULL) {
  for (char c : s) h = (h ^ static_cast<unsigned char>(Vouw(c))) * 1099511628211ULL;
  return h;
}

bool GelijkZonderHoofdletters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Vouw(a[i]) != Vouw(b[i])) return false;
  return true;
}

}  // namespace

bool TXbrlDubbelCust::CheckDuplicates(const TXTree& wortel, const std::string& wortelNaam,
                                      std::span<const TXbrlRecord> concepten, Voortgang voortgang) {
  Verzameling v;
  for (std::size_t i = 0; i < wortel.Count(); ++i) Verzamel(*wortel.Child(i), -1, v);
  // Done only now that namen no longer grows.
  for (std::size_t i = 0; i < v.knopen.size(); ++i) v.perNaam[v.namen[i]].push_back(static_cast<int>(i));
  // The owner of a top-level fact: the whole instance, the same for all.
  const std::string instantie = "\x01" + wortelNaam;

  std::vector<const TXbrlRecord*> rijen;
  int totaal = 0;
  for (const auto& r : concepten) {
    // Only tuples that may occur more than once are of interest; a concept without members is a
    // plain fact.
    if (r.MaxOccurs <= 1 || r.MemberCount == 0) continue;
    const auto it = v.perNaam.find(r.Element);
    const int n = it == v.perNaam.end() ? 0 : static_cast<int>(it->second.size());
    // One occurrence cannot have a duplicate, so it is also kept out of the total for the progress
    // report.
    if (n > 1) {
      totaal += n;
      rijen.push_back(&r);
    }
  }

  const auto tekstVan = [&](int i) -> const std::string& {
    return i < 0 ? instantie : v.knopen[static_cast<std::size_t>(i)].tekst;
  };
  // Owner texts are hashed once per node.
  std::vector<std::size_t> eigenaarHash(v.knopen.size() + 1, 0);
  // A separate mark is needed because 0 can itself be a hash value.
  std::vector<char> eigenaarGehasht(v.knopen.size() + 1, 0);
  const auto hashVan = [&](int i) {
    // Shifted by one, so that owner -1, the instance, uses slot 0.
    const std::size_t plek = static_cast<std::size_t>(i + 1);
    if (!eigenaarGehasht[plek]) {
      eigenaarHash[plek] = std::hash<std::string>()(tekstVan(i));
      eigenaarGehasht[plek] = 1;
    }
    return eigenaarHash[plek];
  };
  struct Gezien {
    std::string pad;
    int element;
    int eigenaar;  // node index; -1 the instance
  };
  int gedaan = 0;
  for (const TXbrlRecord* r : rijen) {
    const std::vector<int>& elementen = v.perNaam.find(r->Element)->second;
    std::unordered_map<std::size_t, std::vector<Gezien>> gezien;
    for (std::size_t j = 0; j < elementen.size(); ++j) {
      // Called at the start of each group of ten and counted as a full ten: 12 occurrences report
      // 10 and then 20, so the count can pass the total.
      if (j % 10 == 0 && voortgang) {
        gedaan += 10;
        bool stop = false;
        voortgang(stop, totaal, gedaan);
        if (stop) {
          meldingen_.push_back("Check op dubbele tuples is gestopt.");
          return false;
        }
      }
      const int e = elementen[j];
      const Knoop& k = v.knopen[static_cast<std::size_t>(e)];
      std::string pad;
      // Climbs from the node to the top and puts each name in front, giving a path such as
      // root/outer/inner/.
      for (int p = e; p >= 0; p = v.knopen[static_cast<std::size_t>(p)].ouder)
        pad.insert(0, v.namen[static_cast<std::size_t>(p)] + "/");
      pad.insert(0, wortelNaam + "/");
      int eigenaar = k.ouder;
      // A parent with the same text as the tuple has no other content to tell it apart, so the
      // grandparent serves as owner. Two wrappers that each hold one identical tuple are thereby
      // compared within what encloses them both.
      if (eigenaar >= 0 && tekstVan(eigenaar) == k.tekst) eigenaar = v.knopen[static_cast<std::size_t>(eigenaar)].ouder;
      if (tekstVan(eigenaar).empty()) continue;
      // The owner's part of the hash respects case, just as its comparison below does; path and
      // text are folded.
      const std::size_t h =
          HashZonderHoofdletters(k.tekst, HashZonderHoofdletters(pad + "|")) ^ (hashVan(eigenaar) * 31);
      auto& kandidaten = gezien[h];
      bool dubbel = false;
      // A matching hash is no proof, so the strings themselves are compared. Owners are compared
      // by text and not by node, so equal tuples under two owners with the same text count as
      // duplicates.
      for (const Gezien& g : kandidaten)
        if (GelijkZonderHoofdletters(g.pad, pad) &&
            GelijkZonderHoofdletters(v.knopen[static_cast<std::size_t>(g.element)].tekst, k.tekst) &&
            tekstVan(g.eigenaar) == tekstVan(eigenaar)) {
          dubbel = true;
          break;
        }
      if (dubbel) {
        meldingen_.push_back("Meerdere regels met dezelfde inhoud (" + pad + "|" + k.tekst + ") in \"" + r->Label +
                             "\"");
        // One message per concept is enough; the scan goes on with the next concept.
        break;
      }
      kandidaten.push_back({std::move(pad), e, eigenaar});
    }
  }
  return true;
}
