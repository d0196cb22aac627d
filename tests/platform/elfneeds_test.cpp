// What the load check reads of a library before the loader sees it: the
// folders it names and the libraries it needs, read as the loader reads
// them, and a damaged file refused with the reason why, within one budget
// for the whole file however many entries, dynamic sections or bytes of
// names it holds. The libraries are built here as bytes; what the reader
// read is counted by the reader itself, so no case measures time.
#include <gtest/gtest.h>

#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/elfneeds_p.h"

// The small libraries "a" to "d" (tests/platform/CMakeLists.txt).
const char* boedixLaadproef(char welke);

namespace {

using Ehdr = ElfW(Ehdr);
using Phdr = ElfW(Phdr);
using Dyn = ElfW(Dyn);
using platform::detail::ElfNeeds;
using platform::detail::kElfEntriesBudget;
using platform::detail::kElfNameBound;
using platform::detail::kElfNameBytesBudget;
using ElfRegels = std::vector<std::pair<ElfW(Sxword), std::string>>;

// A library as a linker lays a small one out: the header, the program
// headers, the string table and the dynamic section one after the other,
// each loaded at the address of its place in the file. A case changes what
// it damages after klaar(), without moving anything.
struct Bibliotheek {
  Ehdr kop{};
  std::vector<Phdr> delen;
  std::string namen;
  std::vector<Dyn> lijst;
  std::string staart;  // bytes after the dynamic section

  // 'delen' program headers: the first loads the whole file, the second is
  // the dynamic section, any others are the case's (empty till then).
  explicit Bibliotheek(std::size_t aantalDelen = 2) : delen(aantalDelen), namen(1, '\0') {}

  std::size_t namenOp() const { return sizeof(Ehdr) + delen.size() * sizeof(Phdr); }
  std::size_t lijstOp() const { return namenOp() + namen.size(); }
  std::size_t staartOp() const { return lijstOp() + lijst.size() * sizeof(Dyn); }
  std::size_t lengte() const { return staartOp() + staart.size(); }

  // A string in the string table: its offset there.
  std::uint64_t naam(const std::string& tekst) {
    const std::uint64_t op = namen.size();
    namen += tekst;
    namen += '\0';
    return op;
  }
  void regel(ElfW(Sxword) tag, std::uint64_t waarde) {
    Dyn d{};
    d.d_tag = tag;
    d.d_un.d_val = waarde;
    lijst.push_back(d);
  }
  // The string table's entries and the closing one.
  void sluit() {
    regel(DT_STRTAB, namenOp());
    regel(DT_STRSZ, namen.size());
    regel(DT_NULL, 0);
  }
  // The header and the two segments as they are for what is there now.
  Bibliotheek& klaar() {
    std::memcpy(kop.e_ident, ELFMAG, SELFMAG);
    kop.e_ident[EI_CLASS] = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
    kop.e_ident[EI_DATA] = __BYTE_ORDER == __LITTLE_ENDIAN ? ELFDATA2LSB : ELFDATA2MSB;
    kop.e_ident[EI_VERSION] = EV_CURRENT;
    kop.e_type = ET_DYN;
    kop.e_version = EV_CURRENT;
    kop.e_phoff = sizeof(Ehdr);
    kop.e_ehsize = sizeof(Ehdr);
    kop.e_phentsize = sizeof(Phdr);
    kop.e_phnum = static_cast<ElfW(Half)>(delen.size());
    delen[0] = laden(0, 0, lengte());
    delen[1] = dynamisch(lijstOp(), lijst.size());
    return *this;
  }
  // A segment that loads 'lengte' bytes of the file from 'op' at 'adres'.
  static Phdr laden(std::uint64_t op, std::uint64_t adres, std::uint64_t lengte) {
    Phdr p{};
    p.p_type = PT_LOAD;
    p.p_flags = PF_R;
    p.p_offset = op;
    p.p_vaddr = p.p_paddr = adres;
    p.p_filesz = p.p_memsz = lengte;
    p.p_align = 0x1000;
    return p;
  }
  // A dynamic section of 'regels' entries at 'op' (its address too).
  static Phdr dynamisch(std::uint64_t op, std::size_t regels) {
    Phdr p{};
    p.p_type = PT_DYNAMIC;
    p.p_flags = PF_R;
    p.p_offset = p.p_vaddr = p.p_paddr = op;
    p.p_filesz = p.p_memsz = regels * sizeof(Dyn);
    p.p_align = 8;
    return p;
  }
  std::string bytes() const {
    std::string uit(lengte(), '\0');
    std::memcpy(uit.data(), &kop, sizeof kop);
    std::memcpy(uit.data() + sizeof(Ehdr), delen.data(), delen.size() * sizeof(Phdr));
    std::memcpy(uit.data() + namenOp(), namen.data(), namen.size());
    std::memcpy(uit.data() + lijstOp(), lijst.data(), lijst.size() * sizeof(Dyn));
    std::memcpy(uit.data() + staartOp(), staart.data(), staart.size());
    return uit;
  }
};

// A whole library of these entries, each naming its own string.
Bibliotheek Heel(const ElfRegels& regels, std::size_t aantalDelen = 2) {
  Bibliotheek b(aantalDelen);
  std::vector<std::uint64_t> op;
  for (const auto& r : regels) op.push_back(b.naam(r.second));
  for (std::size_t i = 0; i < regels.size(); ++i) b.regel(regels[i].first, op[i]);
  b.sluit();
  b.klaar();
  return b;
}

// 'aantal' entries of this tag that all name one string of 'lengte' bytes,
// their dynamic section named by 'dynamisch' program headers.
Bibliotheek Veel(ElfW(Sxword) tag, std::size_t aantal, std::size_t lengte, std::size_t dynamisch = 1) {
  Bibliotheek b(1 + dynamisch);
  const std::uint64_t op = b.naam(std::string(lengte, 'x'));
  for (std::size_t i = 0; i < aantal; ++i) b.regel(tag, op);
  b.sluit();
  b.klaar();
  for (std::size_t i = 2; i <= dynamisch; ++i) b.delen[i] = b.delen[1];
  return b;
}

// A library the build made, as bytes.
std::string Gekoppeld(char welke) {
  std::ifstream in(boedixLaadproef(welke), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the reader makes of these bytes: whether it read them through, why
// not, and what it read and counted.
struct Uitkomst {
  bool gelezen = false;
  std::string waarom;
  ElfNeeds needs;
};
Uitkomst Lees(const std::string& bytes) {
  Uitkomst u;
  const int fd = ::memfd_create("bibliotheek", MFD_CLOEXEC);
  if (fd < 0) {
    ADD_FAILURE() << "memfd_create: " << std::strerror(errno);
    return u;
  }
  for (std::size_t klaar = 0; klaar < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + klaar, bytes.size() - klaar);
    if (n <= 0) {
      ADD_FAILURE() << "write: " << std::strerror(errno);
      ::close(fd);
      return u;
    }
    klaar += static_cast<std::size_t>(n);
  }
  u.gelezen = platform::detail::readElfNeeds(fd, u.needs, u.waarom);
  ::close(fd);
  return u;
}

// A row: the library, and either the reason it is refused for or what is
// read of it.
struct Geval {
  const char* waarom;
  std::function<std::string()> maak;
  std::string reden;  // empty: read through
  std::vector<std::string> lijsten = {}, bibliotheken = {};
};

// Past a bound of the reader: the file is larger than it reads, not damaged.
constexpr const char* kTeVeelRegels = "de lijst van wat het nodig heeft, telt meer dan 4096 regels";
constexpr const char* kTeVeelNamen =
    "de namen in de lijst van wat het nodig heeft, vragen samen meer dan 1 MB te lezen";
constexpr const char* kNaamTeLang = "een naam in de lijst van wat het nodig heeft, is langer dan 64 kB";
constexpr const char* kTeVeelDelen = "het bestaat uit meer dan 1024 delen";
// Damaged.
constexpr const char* kNaamOnleesbaar = "een naam in de lijst van wat het nodig heeft, is onleesbaar";
constexpr const char* kRegelBuiten = "de lijst van wat het nodig heeft, ligt buiten het bestand";
constexpr const char* kDelenOnleesbaar = "de tabel van zijn delen is onleesbaar";

// Names as a failure shows them: a long one by its start and length.
std::string Kort(const std::vector<std::string>& namen) {
  std::string uit = "{";
  for (const std::string& n : namen) {
    uit += uit.size() > 1 ? ", \"" : "\"";
    uit += n.size() <= 40 ? n : n.substr(0, 20) + "… (" + std::to_string(n.size()) + " bytes)";
    uit += '"';
  }
  return uit + "}";
}

// Each row read on its own: refused with its reason (past a bound of the
// reader, or damaged) or read through to what it names, and never more
// read than the budget allows.
void LeesAlle(const std::vector<Geval>& gevallen) {
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const Uitkomst u = Lees(g.maak());
    EXPECT_LE(u.needs.entriesRead, kElfEntriesBudget);
    EXPECT_LE(u.needs.nameBytesRead, kElfNameBytesBudget);
    const bool grens =
        g.reden == kTeVeelRegels || g.reden == kTeVeelNamen || g.reden == kNaamTeLang || g.reden == kTeVeelDelen;
    EXPECT_EQ(u.needs.pastBounds, grens) << "past a bound of the reader rather than damaged";
    if (!g.reden.empty()) {
      EXPECT_FALSE(u.gelezen);
      EXPECT_EQ(u.waarom, g.reden);
      continue;
    }
    EXPECT_TRUE(u.gelezen) << u.waarom;
    EXPECT_TRUE(u.needs.searchLists == g.lijsten) << Kort(u.needs.searchLists) << " in place of " << Kort(g.lijsten);
    EXPECT_TRUE(u.needs.libraries == g.bibliotheken)
        << Kort(u.needs.libraries) << " in place of " << Kort(g.bibliotheken);
  }
}

// However its entries and names are spread over its segments, one file
// makes the reader read no more than the one budget: a file that asks more
// is refused as larger than the reader reads (not as damaged) before more
// is read, the reader's count shows.
TEST(ElfNeeds, AFileIsReadWithinOneBudgetWhateverItsSegmentsAndLists) {
  // A name of 64 KiB with its closing zero: what the budget holds of them.
  const std::size_t groot = kElfNameBound - 1;
  const std::size_t passen = kElfNameBytesBudget / kElfNameBound;
  // Entries beside the string table's two and the closing one.
  const std::size_t vrij = kElfEntriesBudget - 3;
  LeesAlle({
      {"a whole library",
       [] { return Heel({{DT_NEEDED, "libhulp.so"}, {DT_RUNPATH, "$ORIGIN/lib"}, {DT_RPATH, "/opt/tvm"}}).bytes(); },
       "", {"$ORIGIN/lib", "/opt/tvm"}, {"libhulp.so"}},
      {"as the linker makes it", [] { return Gekoppeld('c'); }, "", {"$ORIGIN/lib"}},
      {"65,533 libraries it needs, all one name of 64 KiB",
       [=] { return Veel(DT_NEEDED, 65533, groot).bytes(); }, kTeVeelRegels},
      {"65,533 RUNPATH lists, all one name of 64 KiB",
       [=] { return Veel(DT_RUNPATH, 65533, groot).bytes(); }, kTeVeelRegels},
      {"4,000 libraries it needs, all one name of 64 KiB",
       [=] { return Veel(DT_NEEDED, 4000, groot).bytes(); }, kTeVeelNamen},
      {"4,000 RUNPATH lists, all one name of 64 KiB",
       [=] { return Veel(DT_RUNPATH, 4000, groot).bytes(); }, kTeVeelNamen},
      {"names of 64 KiB filling the budget",
       [=] { return Veel(DT_NEEDED, passen, groot).bytes(); }, "", {},
       std::vector<std::string>(passen, std::string(groot, 'x'))},
      {"one name of 64 KiB more", [=] { return Veel(DT_NEEDED, passen + 1, groot).bytes(); }, kTeVeelNamen},
      {"entries filling the budget", [=] { return Veel(DT_DEBUG, vrij, 0).bytes(); }, ""},
      {"one entry more", [=] { return Veel(DT_DEBUG, vrij + 1, 0).bytes(); }, kTeVeelRegels},
      {"65,533 entries it needs nothing by", [] { return Veel(DT_DEBUG, 65533, 0).bytes(); }, kTeVeelRegels},
      {"1,023 dynamic segments, all one section of 65,533 entries",
       [] { return Veel(DT_DEBUG, 65533, 0, 1023).bytes(); }, kTeVeelRegels},
      {"1,023 dynamic segments, all one section of 64 KiB names",
       [=] { return Veel(DT_NEEDED, passen + 1, groot, 1023).bytes(); }, kTeVeelNamen},
  });
}

// The loader uses the last dynamic section with bytes in the file; the
// check reads that one and no other.
TEST(ElfNeeds, OnlyTheDynamicSectionTheLoaderUsesIsRead) {
  // Two dynamic sections, each whole: the first needs libeerste.so, the
  // second liblaatste.so.
  const auto twee = [](bool laatsteLeeg) {
    Bibliotheek b(3);
    const std::uint64_t eerste = b.naam("libeerste.so"), laatste = b.naam("liblaatste.so");
    b.regel(DT_NEEDED, eerste);
    b.sluit();
    const std::size_t tweede = b.lijst.size();
    b.regel(DT_NEEDED, laatste);
    b.sluit();
    b.klaar();
    b.delen[1] = Bibliotheek::dynamisch(b.lijstOp(), tweede);
    b.delen[2] = Bibliotheek::dynamisch(b.lijstOp() + tweede * sizeof(Dyn), b.lijst.size() - tweede);
    if (laatsteLeeg) b.delen[2].p_filesz = 0;
    return b.bytes();
  };
  LeesAlle({
      {"two dynamic sections: the last", [=] { return twee(false); }, "", {}, {"liblaatste.so"}},
      {"the last without bytes in the file: the one before", [=] { return twee(true); }, "", {}, {"libeerste.so"}},
  });
}

// Each bound of the reader on its own: the file the loader would read
// otherwise than the check, or not at all, is refused as damaged with its
// reason; one past a bound of the reader (more segments, a longer name
// than it reads) as such; what the loader reads alike is read through.
TEST(ElfNeeds, WhatTheLoaderWouldReadOtherwiseIsRefusedAsDamaged) {
  // A library that needs the name at the start of a segment of its own at
  // 0x100000, which holds 'segment' of the file: 'daarna' more bytes in the
  // file after it, 'nullen' whether zeros follow it in memory.
  const auto staart = [](const std::string& segment, const std::string& daarna, bool nullen) {
    constexpr std::uint64_t kAdres = 0x100000;
    Bibliotheek b(3);
    b.regel(DT_NEEDED, kAdres - b.namenOp());
    b.sluit();
    b.staart = segment + daarna;
    b.klaar();
    b.delen[2] = Bibliotheek::laden(b.staartOp(), kAdres, segment.size());
    if (nullen) b.delen[2].p_memsz += 0x1000;
    return b.bytes();
  };
  // A library that needs libhulp.so, its string table at 'tabel' (none
  // where 0) and the name at 'naam' in it.
  const auto strings = [](std::uint64_t tabel, std::uint64_t naam) {
    Bibliotheek b;
    b.naam("libhulp.so");
    if (tabel) b.regel(DT_STRTAB, tabel);
    b.regel(DT_NEEDED, naam);
    b.regel(DT_NULL, 0);
    return b.klaar().bytes();
  };
  // Where that library's string table lies, and the name in it.
  const std::uint64_t tabelOp = Bibliotheek().namenOp(), hulpOp = 1;
  const std::string lang(kElfNameBound, 'x');
  LeesAlle({
      // The program headers' table.
      {"program headers of another size",
       [] {
         Bibliotheek b = Heel({{DT_NEEDED, "libhulp.so"}});
         b.kop.e_phentsize = sizeof(Phdr) + 8;
         return b.bytes();
       },
       kDelenOnleesbaar},
      {"1,025 program headers", [] { return Heel({{DT_NEEDED, "libhulp.so"}}, 1025).bytes(); }, kTeVeelDelen},
      // An entry of the dynamic section.
      {"an entry half in the file, half in the zeros after it",
       [] {
         Bibliotheek b;
         const std::uint64_t hulp = b.naam("libhulp.so");
         b.regel(DT_STRTAB, b.namenOp());
         b.regel(DT_NEEDED, hulp);
         b.regel(DT_NULL, 0);
         b.klaar();
         // The file part ends halfway through the entry that needs
         // libhulp.so; the file itself runs on.
         b.delen[0].p_filesz = b.lijstOp() + sizeof(Dyn) + sizeof(Dyn) / 2;
         return b.bytes();
       },
       kRegelBuiten},
      // The string table's place.
      {"a whole string table", [=] { return strings(tabelOp, hulpOp); }, "", {}, {"libhulp.so"}},
      {"no string table", [=] { return strings(0, hulpOp); }, kNaamOnleesbaar},
      // The name's offset reaches the name's true place only by running
      // round past the end of the addresses.
      {"a name whose place wraps round",
       [=] { return strings(~std::uint64_t{0xfff}, tabelOp + hulpOp + 0x1000); }, kNaamOnleesbaar},
      {"a string table where nothing is loaded", [=] { return strings(0x10000000, hulpOp); }, kNaamOnleesbaar},
      // A name's end.
      {"a name that ends in the zeros after its segment's part in the file",
       [=] { return staart("libstaart.so", "", true); }, "", {}, {"libstaart.so"}},
      {"a name at the end of what is loaded, the file running on",
       [=] { return staart("libstaart.so", std::string(".oud\0", 5), false); }, kNaamOnleesbaar},
      {"a name of 64 KiB", [=] { return staart(lang + '\0', "", false); }, "", {}, {lang}},
      {"a name a byte longer", [=] { return staart(lang + "x" + '\0', "", false); }, kNaamTeLang},
      {"a name a byte longer, ending in the zeros", [=] { return staart(lang + "x", "", true); }, kNaamTeLang},
      // Filter and auxiliary libraries are loaded with it, so are asked too.
      {"a filter and an auxiliary library",
       [] { return Heel({{DT_FILTER, "libfilter.so"}, {DT_AUXILIARY, "libhulp.so"}}).bytes(); }, "", {},
       {"libfilter.so", "libhulp.so"}},
  });
}

}  // namespace
