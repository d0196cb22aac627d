#include "platform/elfneeds_p.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/ownedfd.h"

namespace platform::detail {
namespace {

using Ehdr = ElfW(Ehdr);
using Phdr = ElfW(Phdr);
using Dyn = ElfW(Dyn);
using Addr = ElfW(Addr);

constexpr unsigned char kClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kData = __BYTE_ORDER == __LITTLE_ENDIAN ? ELFDATA2LSB : ELFDATA2MSB;

// Bounds no library comes near; past them the file is refused as larger
// than this reader reads (pastBounds), not as damaged.
constexpr std::size_t kMaxSegments = 1024;
// A name is read in pieces of this, so a short one costs little of the
// budget and a long one no more than itself.
constexpr std::size_t kNamePiece = 256;

constexpr const char* kUnreadableName = "een naam in de lijst van wat het nodig heeft, is onleesbaar";

struct File {
  int fd = -1;
  std::uint64_t size = 0;
  bool read(std::uint64_t at, void* into, std::size_t n) const {
    if (at > size || n > size - at) return false;
    std::size_t done = 0;
    while (done < n) {
      const ssize_t r = ::pread(fd, static_cast<char*>(into) + done, n - done, static_cast<off_t>(at + done));
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) return false;
      done += static_cast<std::size_t>(r);
    }
    return true;
  }
};

// What the loader has in memory at a link-time address: bytes of the file
// (from 'offset', 'left' of them to the end of the segment's part in the
// file), the zeros after that part, or nothing it maps from the file.
struct Place {
  enum Kind { Nowhere, InFile, Zeros } kind = Nowhere;
  std::uint64_t offset = 0, left = 0;
};

Place placeOf(const std::vector<Phdr>& loads, Addr addr) {
  Place p;
  // The loader maps the segments in order: a later one over an earlier is
  // what is there.
  for (const Phdr& s : loads) {
    if (addr < s.p_vaddr || addr - s.p_vaddr >= s.p_memsz) continue;
    const std::uint64_t in = addr - s.p_vaddr;
    if (in < s.p_filesz)
      p = {Place::InFile, s.p_offset + in, s.p_filesz - in};
    else
      p = {Place::Zeros, 0, 0};
  }
  return p;
}

// The string the loader reads at addr, counted in needs.nameBytesRead
// against the budget; false with *why where it does not end within what is
// mapped, or (needs.pastBounds) not within kElfNameBound or before the
// budget runs out.
bool stringAt(const File& f, const std::vector<Phdr>& loads, Addr addr, std::string& out, ElfNeeds& needs,
              std::string& why) {
  std::size_t& bytesRead = needs.nameBytesRead;
  out.clear();
  const Place p = placeOf(loads, addr);
  if (p.kind == Place::Zeros) return true;
  for (std::uint64_t done = 0; p.kind == Place::InFile;) {
    if (done == p.left) {
      // Running on into the zeros after the segment's part in the file.
      const Addr after = addr + p.left;
      if (after > addr && placeOf(loads, after).kind == Place::Zeros) return true;
      break;
    }
    const std::size_t n = static_cast<std::size_t>(
        std::min<std::uint64_t>({p.left - done, kNamePiece, kElfNameBound + 1 - out.size()}));
    if (bytesRead + n > kElfNameBytesBudget) {
      needs.pastBounds = true;
      why = "de namen in de lijst van wat het nodig heeft, vragen samen meer dan " +
            std::to_string(kElfNameBytesBudget >> 20) + " MB te lezen";
      return false;
    }
    bytesRead += n;
    const std::size_t at = out.size();
    out.resize(at + n);
    if (!f.read(p.offset + done, out.data() + at, n)) break;
    done += n;
    const std::size_t end = out.find('\0', at);
    if (end != std::string::npos) {
      out.resize(end);
      return true;
    }
    if (out.size() > kElfNameBound) {
      needs.pastBounds = true;
      why = "een naam in de lijst van wat het nodig heeft, is langer dan " + std::to_string(kElfNameBound >> 10) +
            " kB";
      return false;
    }
  }
  why = kUnreadableName;
  return false;
}

}  // namespace

bool readElfNeeds(int fd, ElfNeeds& out, std::string& why) {
  out = {};
  why.clear();
  // The loader opens the file through /proc the same way; where that
  // fails, so does the load.
  OwnedFd file(::open(("/proc/self/fd/" + std::to_string(fd)).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat st {};
  if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) return true;
  const File f{file.fd, static_cast<std::uint64_t>(st.st_size)};

  unsigned char ident[EI_NIDENT] = {};
  if (!f.read(0, ident, SELFMAG) || std::memcmp(ident, ELFMAG, SELFMAG) != 0) return true;
  if (!f.read(0, ident, EI_NIDENT)) {
    why = "het is korter dan de kop van een programmabibliotheek";
    return false;
  }
  if (ident[EI_CLASS] != kClass || ident[EI_DATA] != kData) return true;
  Ehdr eh{};
  if (!f.read(0, &eh, sizeof eh)) {
    why = "het is korter dan de kop van een programmabibliotheek";
    return false;
  }
  if (eh.e_phnum == 0) return true;
  if (eh.e_phentsize != sizeof(Phdr)) {
    why = "de tabel van zijn delen is onleesbaar";
    return false;
  }
  if (eh.e_phnum > kMaxSegments) {
    out.pastBounds = true;
    why = "het bestaat uit meer dan " + std::to_string(kMaxSegments) + " delen";
    return false;
  }
  std::vector<Phdr> segments(eh.e_phnum);
  if (!f.read(eh.e_phoff, segments.data(), segments.size() * sizeof(Phdr))) {
    why = "de tabel van zijn delen loopt voorbij het einde van het bestand";
    return false;
  }
  // The loader uses the last dynamic section with bytes in the file (one
  // without, as a file of debugging information has, it passes over).
  std::vector<Phdr> loads;
  const Phdr* dynamic = nullptr;
  for (const Phdr& s : segments) {
    if (s.p_type == PT_LOAD) {
      if (s.p_filesz > s.p_memsz || s.p_offset > f.size || s.p_filesz > f.size - s.p_offset) {
        why = "een deel dat geladen wordt, loopt voorbij het einde van het bestand";
        return false;
      }
      loads.push_back(s);
    } else if (s.p_type == PT_DYNAMIC && s.p_filesz != 0) {
      dynamic = &s;
    }
  }

  // The dynamic section as the loader reads it: from memory, up to its
  // closing entry.
  std::vector<Dyn> entries;
  bool strtab = false;
  Addr strings = 0;
  for (std::size_t i = 0; dynamic; ++i) {
    const Addr at = dynamic->p_vaddr + i * sizeof(Dyn);
    if (at < dynamic->p_vaddr) {
      why = "de lijst van wat het nodig heeft, is onleesbaar";
      return false;
    }
    const Place p = placeOf(loads, at);
    if (p.kind == Place::Zeros) break;
    if (out.entriesRead == kElfEntriesBudget) {
      out.pastBounds = true;
      why = "de lijst van wat het nodig heeft, telt meer dan " + std::to_string(kElfEntriesBudget) + " regels";
      return false;
    }
    ++out.entriesRead;
    Dyn e{};
    if (p.kind == Place::Nowhere || p.left < sizeof e || !f.read(p.offset, &e, sizeof e)) {
      why = "de lijst van wat het nodig heeft, ligt buiten het bestand";
      return false;
    }
    if (e.d_tag == DT_NULL) break;
    if (e.d_tag == DT_STRTAB) {
      // The last one counts, as with the loader.
      strtab = true;
      strings = e.d_un.d_ptr;
    }
    entries.push_back(e);
  }
  for (const Dyn& e : entries) {
    const bool list = e.d_tag == DT_RUNPATH || e.d_tag == DT_RPATH;
    const bool library = e.d_tag == DT_NEEDED || e.d_tag == DT_AUXILIARY || e.d_tag == DT_FILTER;
    if (!list && !library) continue;
    std::string text;
    const Addr at = strings + e.d_un.d_val;
    if (!strtab || at < strings) {
      why = kUnreadableName;
      return false;
    }
    if (!stringAt(f, loads, at, text, out, why)) return false;
    (list ? out.searchLists : out.libraries).push_back(text);
  }
  return true;
}

}  // namespace platform::detail
