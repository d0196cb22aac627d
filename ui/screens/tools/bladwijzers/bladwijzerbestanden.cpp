#include "ui/screens/tools/bladwijzers/bladwijzerbestanden.h"

#include <filesystem>
#include <fstream>

#include "foundation/settingsfolder.h"
#include "foundation/shellfolders.h"
#include "platform/atomicfile.h"
#include "platform/errors.h"

namespace fs = std::filesystem;

namespace {

enum class Lees { Goed, Ontbreekt, TeGroot };

Lees leesBestand(const PadUtf8& pad, std::string& bytes) {
  std::error_code ec;
  if (!fs::is_regular_file(pad, ec)) return Lees::Ontbreekt;
  const auto grootte = fs::file_size(pad, ec);
  if (ec) return Lees::Ontbreekt;
  if (grootte > kMaxBladwijzerBestand) return Lees::TeGroot;
  if (!platform::readWholeFile(pad, bytes, kMaxBladwijzerBestand)) return Lees::Ontbreekt;
  return Lees::Goed;
}

// Lines split at LF with a CR before it removed; the empty piece after a
// final line end is no line.
std::vector<std::string> regels(const std::string& bytes) {
  std::vector<std::string> r;
  std::size_t begin = 0;
  while (begin < bytes.size()) {
    std::size_t eind = bytes.find('\n', begin);
    if (eind == std::string::npos) eind = bytes.size();
    std::string regel = bytes.substr(begin, eind - begin);
    if (!regel.empty() && regel.back() == '\r') regel.pop_back();
    r.push_back(std::move(regel));
    begin = eind + 1;
  }
  return r;
}

void bewaarKopie(const PadUtf8& pad) {
  std::error_code ec;
  if (!fs::is_regular_file(pad, ec)) return;
  std::string bytes;
  if (!platform::readWholeFile(pad, bytes)) return;
  try {
    platform::writeFileAtomic(pad + ".bak", bytes, 0600);
  } catch (const std::exception&) {
    // the copy is a courtesy; the files themselves stay untouched until the next save
  }
}

std::string schoon(const std::string& tekst) {
  std::string t = tekst;
  for (char& c : t)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return t;
}

}  // namespace

TBladwijzerBestanden TBladwijzerBestanden::Standaard() {
  const std::string programma = fs::path(ZylSHFolder::ProgrammaBestand()).stem().string();
  const std::string basis = wtAlg32::GetInstellingenDir() + (programma.empty() ? std::string("Boedix2021") : programma);
  return {basis + "_1.blz", basis + "_2.blz"};
}

TBladwijzerLaden LeesBladwijzers(const TBladwijzerBestanden& bestanden, std::vector<TBladwijzerKnoop>& knopen) {
  knopen.clear();
  std::string boom, data;
  const Lees l1 = leesBestand(bestanden.Boom, boom);
  const Lees l2 = leesBestand(bestanden.Data, data);
  const auto laatVallen = [&](TBladwijzerLaden uitslag) {
    bewaarKopie(bestanden.Boom);
    bewaarKopie(bestanden.Data);
    knopen.clear();
    return uitslag;
  };
  if (l1 == Lees::Ontbreekt && l2 == Lees::Ontbreekt) return TBladwijzerLaden::Ontbreekt;
  if (l1 == Lees::TeGroot || l2 == Lees::TeGroot) return laatVallen(TBladwijzerLaden::Afwijkend);
  if (l1 == Lees::Ontbreekt || l2 == Lees::Ontbreekt) return laatVallen(TBladwijzerLaden::Ontbreekt);

  const std::vector<std::string> boomRegels = regels(boom);
  const std::vector<std::string> dataRegels = regels(data);
  if (boomRegels.size() != dataRegels.size()) return laatVallen(TBladwijzerLaden::Afwijkend);
  int vorige = -1;
  for (std::size_t i = 0; i < boomRegels.size(); ++i) {
    const std::string& r = boomRegels[i];
    std::size_t tabs = 0;
    while (tabs < r.size() && r[tabs] == '\t') ++tabs;
    TBladwijzerKnoop k;
    k.Diepte = i == 0 ? 0 : static_cast<int>(std::min<std::size_t>(tabs, static_cast<std::size_t>(vorige + 1)));
    k.Tekst = r.substr(tabs);
    const std::string& d = dataRegels[i];
    k.IsMap = !d.empty() && d[0] == 'F';
    k.Pad = d.empty() ? std::string() : d.substr(1);
    vorige = k.Diepte;
    knopen.push_back(std::move(k));
  }
  return TBladwijzerLaden::Geladen;
}

std::string BoomBytes(const std::vector<TBladwijzerKnoop>& knopen) {
  std::string b;
  for (const auto& k : knopen) b += std::string(static_cast<std::size_t>(std::max(0, k.Diepte)), '\t') + schoon(k.Tekst) + "\r\n";
  return b;
}

std::string DataBytes(const std::vector<TBladwijzerKnoop>& knopen) {
  std::string b;
  for (const auto& k : knopen) b += (k.IsMap ? "F" : "B") + schoon(k.Pad) + "\r\n";
  return b;
}

void SchrijfBladwijzers(const TBladwijzerBestanden& bestanden, const std::vector<TBladwijzerKnoop>& knopen) {
  std::string oudeBoom;
  const bool hadBoom = leesBestand(bestanden.Boom, oudeBoom) == Lees::Goed;
  platform::writeFileAtomic(bestanden.Boom, BoomBytes(knopen), 0600);
  try {
    platform::writeFileAtomic(bestanden.Data, DataBytes(knopen), 0600);
  } catch (...) {
    // Put the first file back so the pair still matches.
    try {
      if (hadBoom) {
        platform::writeFileAtomic(bestanden.Boom, oudeBoom, 0600);
      } else {
        std::error_code ec;
        fs::remove(bestanden.Boom, ec);
      }
    } catch (const std::exception&) {
      // the error below is the one to report
    }
    throw;
  }
}
