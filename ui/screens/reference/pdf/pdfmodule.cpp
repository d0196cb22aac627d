#include "ui/screens/reference/pdf/pdfmodule.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/loadcheck.h"

namespace {

// (Never destroyed: objects in static objects use them to the very end.)
std::mutex& Slot() {
  static auto* m = new std::mutex;
  return *m;
}
// File names are kept as the file system's bytes: a folder whose name is
// not valid UTF-8 would not survive a QString.
QByteArray& VasteModulePad() {
  static auto* pad = new QByteArray;
  return *pad;
}
std::map<const void*, std::function<void()>>& Levende() {
  static auto* levende = new std::map<const void*, std::function<void()>>;
  return *levende;
}

void BeeindigLevende() {
  std::map<const void*, std::function<void()>> einde;
  {
    const std::lock_guard<std::mutex> lock(Slot());
    einde.swap(Levende());
  }
  for (auto& [eigenaar, beeindig] : einde)
    if (beeindig) beeindig();
}

QString& Probleem() {
  static auto* probleem = new QString;
  return *probleem;
}
QString& ProbleemMap() {
  static auto* map = new QString;
  return *map;
}

// The program file's folder as the file system names it; Qt's own
// application folder turns bytes that are not UTF-8 into U+FFFD.
QByteArray ProgrammaMap() {
  std::string pad(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", pad.data(), pad.size());
  if (n > 0 && static_cast<std::size_t>(n) < pad.size()) {
    pad.resize(static_cast<std::size_t>(n));
    const std::size_t p = pad.rfind('/');
    if (p != std::string::npos) return QByteArray(pad.data(), static_cast<qsizetype>(p == 0 ? 1 : p));
  }
  return QFile::encodeName(QCoreApplication::applicationDirPath());
}

QByteArray ModulePad() {
  {
    const std::lock_guard<std::mutex> lock(Slot());
    if (!VasteModulePad().isEmpty()) return VasteModulePad();
  }
  // Only the program's own folder: a module anywhere else could be put
  // there by someone else.
  if (!QCoreApplication::instance()) return {};
  QByteArray map = ProgrammaMap();
  if (!map.endsWith('/')) map += '/';
  return map + "boedix_pdflezer.so";
}

QString MapVan(const QByteArray& pad) {
  const qsizetype p = pad.lastIndexOf('/');
  return p <= 0 ? QStringLiteral("/") : QFile::decodeName(pad.left(p));
}

// Why the file cannot be used as the module; empty when it may be loaded,
// fd then the module as opened and checked (platform/loadcheck.h).
QString Weigering(const QByteArray& pad, int& fd) {
  fd = -1;
  const QString naam = QStringLiteral("de module boedix_pdflezer.so");
  if (pad.isEmpty()) return naam + QStringLiteral(" ontbreekt naast het programma");
  const std::string bestand(pad.constData(), static_cast<std::size_t>(pad.size()));
  const QString ontbreekt =
      naam + QStringLiteral(" ontbreekt naast het programma (in ") + MapVan(pad) + QStringLiteral(")");
  struct stat st{};
  if (::stat(bestand.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return ontbreekt;
  std::string wie;
  fd = platform::openLibraryToLoad(bestand, &wie);
  if (fd >= 0) return {};
  // Damaged, or more to check than the check asks: the check's words say
  // which.
  if (errno == platform::kLibraryUnreadable || errno == platform::kLibraryPastBounds)
    return naam + QStringLiteral(" in ") + MapVan(pad) + QStringLiteral(" kan niet worden geladen.") +
           QString::fromStdString(wie).chopped(1);
  if (errno != platform::kLibraryRefused) return ontbreekt;
  return naam + QStringLiteral(" in ") + MapVan(pad) +
         QStringLiteral(" wordt niet geladen: het bestand of die map kan door anderen worden gewijzigd of is van "
                        "een andere gebruiker") +
         (wie.empty() ? QString() : QStringLiteral(".") + QString::fromStdString(wie).chopped(1));
}

// The loaded module (its handle); nullptr (once reported) when it does not
// load.
void* Module() {
  static void* module = nullptr;
  static std::once_flag eenmaal;
  std::call_once(eenmaal, [] {
    const QByteArray pad = ModulePad();
    int fd = -1;
    QString probleem = Weigering(pad, fd);
    if (probleem.isEmpty()) {
      // Loaded as checked: by the path where the file checked lies.
      const std::string bestand(pad.constData(), static_cast<std::size_t>(pad.size()));
      std::string fout;
      void* kandidaat = platform::loadOpenedLibrary(fd, RTLD_NOW | RTLD_LOCAL, bestand, &fout);
      if (!kandidaat) {
        probleem = QStringLiteral("de module boedix_pdflezer.so kan niet worden geladen (") +
                   (fout.empty() ? QStringLiteral("onbekende fout") : QString::fromLocal8Bit(fout.c_str())) +
                   QStringLiteral(")");
      } else if (!::dlsym(kandidaat, "boedix_maak_pdflezer")) {
        // Another library under the module's name (or one of another
        // program): loaded, but not this program's reading module.
        probleem = QStringLiteral("het bestand boedix_pdflezer.so in ") + MapVan(pad) +
                   QStringLiteral(" is geen leesmodule van dit programma (het ingangspunt boedix_maak_pdflezer "
                                  "ontbreekt)");
        platform::unloadLibrary(kandidaat);
      } else {
        module = kandidaat;
        return;
      }
    }
    {
      const std::lock_guard<std::mutex> lock(Slot());
      Probleem() = probleem;
      if (!pad.isEmpty()) ProbleemMap() = MapVan(pad);
    }
    std::fprintf(stderr, "Boedix2021: het naslagwerk kan geen documenten tonen: %s\n",
                 probleem.toLocal8Bit().constData());
  });
  return module;
}

}  // namespace

void* PdfModuleFunctie(const char* naam) {
  void* module = Module();
  return module ? ::dlsym(module, naam) : nullptr;
}

QString PdfModuleProbleem() {
  const std::lock_guard<std::mutex> lock(Slot());
  return Probleem();
}

QString PdfModuleProbleemMap() {
  const std::lock_guard<std::mutex> lock(Slot());
  return ProbleemMap();
}

QString PdfModulePad() { return QFile::decodeName(ModulePad()); }

void ZetPdfModulePad(const QString& pad) { ZetPdfModuleBestand(QFile::encodeName(pad)); }

void ZetPdfModuleBestand(const QByteArray& pad) {
  const std::lock_guard<std::mutex> lock(Slot());
  VasteModulePad() = pad;
}

void PdfModuleLevend(const void* eigenaar, std::function<void()> beeindig) {
  {
    const std::lock_guard<std::mutex> lock(Slot());
    Levende()[eigenaar] = std::move(beeindig);
  }
  // Registered again for every object: the libraries make some of their
  // static objects when first used (Qt PDF its lock when the first
  // document is made), and those end in the reverse order of their making,
  // so the handler must come after the object was made to go before them.
  // A later run finds nothing left to end.
  std::atexit(BeeindigLevende);
}

void PdfModuleBeeindigd(const void* eigenaar) {
  const std::lock_guard<std::mutex> lock(Slot());
  Levende().erase(eigenaar);
}
