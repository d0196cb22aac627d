/*
 * Holds the searchable texts and finds the entries that contain every typed word. Texts come in as
 * tree headings or as screen lines, which are filtered and kept once per page; Sorteer then orders
 * them and Zoek returns positions in that order. Sorting or clearing makes earlier positions
 * invalid, so the order of calls is Wis, adding, Sorteer, Zoek.
 */
#include "ui/framework/dialogs/zoeklijst.h"

#include <QCollator>
#include <QLocale>
#include <QString>
#include <algorithm>

#include "ui/framework/forms/tocrec.h"

namespace ZylForms {
namespace {

// Settings that hold the folders of the office's other programs: five
// program codes, each with "_directorynaam" and "_v_directorynaam".
constexpr const char* kInstellingNamen[] = {
    "ib_directorynaam",     "ib_v_directorynaam",     "vpb_directorynaam", "vpb_v_directorynaam",
    "schenk_directorynaam", "schenk_v_directorynaam", "loon_directorynaam", "loon_v_directorynaam",
    "jaar_directorynaam",   "jaar_v_directorynaam",
};

constexpr const char* kMerktekens[] = {"___", "xxx", "###", "l_voorjaar", "l_ditjaar",
                                       "k_voorjaar", "k_ditjaar"};

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

// Only A to Z change; other bytes stay, so an accented capital does not match its small form.
std::string AsciiKlein(std::string tekst) {
  for (char& c : tekst)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return tekst;
}

std::vector<std::string> SplitsWoorden(const std::string& tekst) {
  std::vector<std::string> woorden;
  std::size_t i = 0;
  while (i < tekst.size()) {
    while (i < tekst.size() && tekst[i] == ' ') ++i;
    const std::size_t begin = i;
    while (i < tekst.size() && tekst[i] != ' ') ++i;
    if (i > begin) woorden.push_back(tekst.substr(begin, i - begin));
  }
  return woorden;
}

// Expects text already in lower case, as the markers are. The length counts bytes: "abc" is
// refused, "abcd" passes.
bool IsGeenZoektekst(const std::string& k) {
  if (k.size() < 4) return true;
  if (k == "2019" || k == "2020" || k == "2021") return true;
  for (const char* m : kMerktekens)
    if (k.find(m) != std::string::npos) return true;
  for (const char* n : kInstellingNamen)
    if (k.find(n) != std::string::npos) return true;
  return false;
}

std::string ZoekWeergave(const std::string& tekst) {
  return tekst.size() > 50 ? tekst.substr(0, 50) + "..." : tekst;
}

void TZoekLijst::VoegKnoopToe(const std::string& tekst, const std::string& pad) {
  if (Trim(pad).empty()) return;
  TZoekInfo z;
  z.Tekst = tekst;
  z.Klein = AsciiKlein(tekst);
  z.Pad = pad;
  z.Knoop = true;
  items_.push_back(std::move(z));
}

void TZoekLijst::VoegSchermTekstToe(const std::string& tekst, const TTocRec& rec,
                                    const void* control) {
  std::size_t begin = 0;
  // With "ab\ncd" begin goes 0, 3, 6, and the loop ends because 6 exceeds the size 5. It moves on
  // before each continue, so a refused line cannot stall the loop.
  while (begin <= tekst.size()) {
    std::size_t eind = tekst.find('\n', begin);
    if (eind == std::string::npos) eind = tekst.size();
    std::string regel = tekst.substr(begin, eind - begin);
    if (!regel.empty() && regel.back() == '\r') regel.pop_back();
    begin = eind + 1;
    const std::string t = Trim(regel);
    const std::string k = AsciiKlein(t);
    if (IsGeenZoektekst(k)) continue;
    // The same text on one page is kept once, with the control of its first label; another page
    // gives another key. Inserting at the found place keeps sleutels_ sorted for the binary
    // search.
    std::string sleutel = "[" + rec.Pad + "]" + k;
    const auto plek = std::lower_bound(sleutels_.begin(), sleutels_.end(), sleutel);
    if (plek != sleutels_.end() && *plek == sleutel) continue;
    sleutels_.insert(plek, std::move(sleutel));
    TZoekInfo z;
    z.Tekst = t;
    z.Klein = k;
    z.Pad = rec.Pad;
    // Just the address is kept, so the caller's entry must outlive this item.
    z.TocRec = &rec;
    z.Control = control;
    items_.push_back(std::move(z));
  }
}

void TZoekLijst::Sorteer() {
  QCollator c{QLocale(QLocale::Dutch, QLocale::Netherlands)};
  c.setCaseSensitivity(Qt::CaseInsensitive);
  std::vector<QString> teksten;
  std::vector<int> volgorde(items_.size());
  for (std::size_t i = 0; i < items_.size(); ++i) {
    teksten.push_back(QString::fromLatin1(items_[i].Tekst.c_str()));
    volgorde[i] = static_cast<int>(i);
  }
  // Sorts positions instead of the items themselves; equal texts stay in the order they were
  // added.
  std::stable_sort(volgorde.begin(), volgorde.end(),
                   [&](int a, int b) { return c.compare(teksten[a], teksten[b]) < 0; });
  std::vector<TZoekInfo> gesorteerd;
  gesorteerd.reserve(items_.size());
  for (int i : volgorde) gesorteerd.push_back(std::move(items_[i]));
  items_ = std::move(gesorteerd);
}

void TZoekLijst::Wis() {
  items_.clear();
  // Keys left behind would make a rebuilt list refuse its own lines as duplicates.
  sleutels_.clear();
}

std::vector<int> TZoekLijst::Zoek(const std::string& zoektekst) {
  const std::vector<std::string> woorden = SplitsWoorden(AsciiKlein(zoektekst));
  std::vector<int> rijen;
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    TZoekInfo& z = items_[i];
    z.LijstIndex = -1;
    // Without words this is true, so an empty search gives every entry. Words may be parts, in any
    // order: "jaar voor" finds "voorjaar".
    const bool past = std::all_of(woorden.begin(), woorden.end(), [&](const std::string& w) {
      return z.Klein.find(w) != std::string::npos;
    });
    if (!past) continue;
    z.LijstIndex = static_cast<int>(rijen.size());
    rijen.push_back(i);
  }
  return rijen;
}

}  // namespace ZylForms
