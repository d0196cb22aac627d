#pragma once
// A small library built as bytes, for the tests of the load check and of
// the boxes that report what it refuses.
#include <elf.h>
#include <link.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace bibliotheekbouw {

// A small ELF file of this machine's kind holding just what the loader
// reads to find what a library pulls in: a dynamic section with these
// entries (a tag and its text), spoilt as asked.
enum class Schade {
  Geen,
  Kort,                // cut short inside its header
  DelenVoorbijEinde,   // the table of its segments lies past the end
  DeelVoorbijEinde,    // a segment to load runs past the end
  LijstBuitenBestand,  // the dynamic section lies where nothing is loaded
  NaamVoorbijEinde,    // a name lies past what is loaded
  NaamNietAfgesloten,  // the last name runs to the end of the file
  AndereKlasse,        // of the other word size: no library the loader takes
};
inline std::string KleineBibliotheek(const std::vector<std::pair<ElfW(Sxword), std::string>>& regels,
                                     Schade schade = Schade::Geen) {
  using Ehdr = ElfW(Ehdr);
  using Phdr = ElfW(Phdr);
  using Dyn = ElfW(Dyn);
  std::string namen(1, '\0');
  std::vector<Dyn> lijst;
  const auto regel = [&lijst](ElfW(Sxword) tag, std::uint64_t waarde) {
    Dyn d{};
    d.d_tag = tag;
    d.d_un.d_val = waarde;
    lijst.push_back(d);
  };
  for (const auto& [tag, tekst] : regels) {
    regel(tag, namen.size());
    namen += tekst;
    namen += '\0';
  }
  if (schade == Schade::NaamVoorbijEinde) regel(DT_NEEDED, 1u << 20);
  if (schade == Schade::NaamNietAfgesloten) namen.pop_back();
  const std::size_t lijstOp = sizeof(Ehdr) + 2 * sizeof(Phdr);
  const std::size_t namenOp = lijstOp + (lijst.size() + 3) * sizeof(Dyn);
  regel(DT_STRTAB, namenOp);
  regel(DT_STRSZ, namen.size());
  regel(DT_NULL, 0);
  const std::size_t lengte = namenOp + namen.size();
  Ehdr kop{};
  std::memcpy(kop.e_ident, ELFMAG, SELFMAG);
  kop.e_ident[EI_CLASS] = (sizeof(void*) == 8) != (schade == Schade::AndereKlasse) ? ELFCLASS64 : ELFCLASS32;
  kop.e_ident[EI_DATA] = __BYTE_ORDER == __LITTLE_ENDIAN ? ELFDATA2LSB : ELFDATA2MSB;
  kop.e_ident[EI_VERSION] = EV_CURRENT;
  kop.e_type = ET_DYN;
  kop.e_version = EV_CURRENT;
  kop.e_phoff = schade == Schade::DelenVoorbijEinde ? lengte : sizeof(Ehdr);
  kop.e_ehsize = sizeof(Ehdr);
  kop.e_phentsize = sizeof(Phdr);
  kop.e_phnum = 2;
  Phdr laden{};
  laden.p_type = PT_LOAD;
  laden.p_flags = PF_R;
  laden.p_filesz = laden.p_memsz = lengte + (schade == Schade::DeelVoorbijEinde ? 0x1000 : 0);
  laden.p_align = 0x1000;
  Phdr dynamisch{};
  dynamisch.p_type = PT_DYNAMIC;
  dynamisch.p_flags = PF_R;
  dynamisch.p_offset = lijstOp;
  dynamisch.p_vaddr = schade == Schade::LijstBuitenBestand ? lengte + 0x10000 : lijstOp;
  dynamisch.p_filesz = dynamisch.p_memsz = lijst.size() * sizeof(Dyn);
  std::string uit(lengte, '\0');
  std::memcpy(uit.data(), &kop, sizeof kop);
  std::memcpy(uit.data() + sizeof(Ehdr), &laden, sizeof laden);
  std::memcpy(uit.data() + sizeof(Ehdr) + sizeof(Phdr), &dynamisch, sizeof dynamisch);
  std::memcpy(uit.data() + lijstOp, lijst.data(), lijst.size() * sizeof(Dyn));
  std::memcpy(uit.data() + namenOp, namen.data(), namen.size());
  if (schade == Schade::Kort) uit.resize(40);
  return uit;
}

// A module of 'bytes' (root's where root writes it) at map/naam, with
// RUNPATH $ORIGIN and 'aantal' small libraries beside it that it needs
// (lib0.so, lib1.so, ...): a sound module with more libraries of its own
// than the load check reads.
inline void ModuleMetBibliothekenErnaast(const std::filesystem::path& map, const std::string& naam, int aantal) {
  const auto schrijf = [](const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
  };
  std::filesystem::create_directories(map);
  std::vector<std::pair<ElfW(Sxword), std::string>> regels{{DT_RUNPATH, "$ORIGIN"}};
  for (int i = 0; i < aantal; ++i) {
    const std::string bib = "lib" + std::to_string(i) + ".so";
    schrijf(map / bib, KleineBibliotheek({}));
    regels.emplace_back(DT_NEEDED, bib);
  }
  schrijf(map / naam, KleineBibliotheek(regels));
}

}  // namespace bibliotheekbouw
