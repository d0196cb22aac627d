#include "ui/screens/reference/pdf/pdfmodule.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QFile>
#include <QLibrary>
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
QString& VasteModulePad() {
  static auto* pad = new QString;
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

QString ModulePad() {
  {
    const std::lock_guard<std::mutex> lock(Slot());
    if (!VasteModulePad().isEmpty()) return VasteModulePad();
  }
  // Only the program's own folder: a module anywhere else could be put
  // there by someone else.
  if (!QCoreApplication::instance()) return {};
  return QCoreApplication::applicationDirPath() + QStringLiteral("/boedix_pdflezer.so");
}

QString MapVan(const QString& pad) {
  const qsizetype p = pad.lastIndexOf(QLatin1Char('/'));
  return p <= 0 ? QStringLiteral("/") : pad.left(p);
}

// Why the file cannot be used as the module; empty when it may be loaded.
QString Weigering(const QString& pad) {
  const QString naam = QStringLiteral("de module boedix_pdflezer.so");
  if (pad.isEmpty()) return naam + QStringLiteral(" ontbreekt naast het programma");
  // The file system's own bytes for the name, as the loader will use them.
  const QByteArray bytes = QFile::encodeName(pad);
  const std::string bestand(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  struct stat st{};
  if (::stat(bestand.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return naam + QStringLiteral(" ontbreekt naast het programma (in ") + MapVan(pad) + QStringLiteral(")");
  if (!platform::mayLoadLibrary(bestand))
    return naam + QStringLiteral(" in ") + MapVan(pad) +
           QStringLiteral(" wordt niet geladen: het bestand of die map kan door anderen worden gewijzigd of is van "
                          "een andere gebruiker");
  return {};
}

// The loaded module; nullptr (once reported) when it does not load.
QLibrary* Module() {
  static QLibrary* module = nullptr;
  static std::once_flag eenmaal;
  std::call_once(eenmaal, [] {
    const QString pad = ModulePad();
    QString probleem = Weigering(pad);
    if (probleem.isEmpty()) {
      auto* kandidaat = new QLibrary(pad);
      if (!kandidaat->load()) {
        probleem = QStringLiteral("de module boedix_pdflezer.so kan niet worden geladen (") +
                   kandidaat->errorString() + QStringLiteral(")");
      } else if (!kandidaat->resolve("boedix_maak_pdflezer")) {
        // Another library under the module's name (or one of another
        // program): loaded, but not this program's reading module.
        probleem = QStringLiteral("het bestand boedix_pdflezer.so in ") + MapVan(pad) +
                   QStringLiteral(" is geen leesmodule van dit programma (het ingangspunt boedix_maak_pdflezer "
                                  "ontbreekt)");
      } else {
        module = kandidaat;
        return;
      }
      if (kandidaat->isLoaded()) kandidaat->unload();
      delete kandidaat;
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
  QLibrary* module = Module();
  return module ? reinterpret_cast<void*>(module->resolve(naam)) : nullptr;
}

QString PdfModuleProbleem() {
  const std::lock_guard<std::mutex> lock(Slot());
  return Probleem();
}

QString PdfModuleProbleemMap() {
  const std::lock_guard<std::mutex> lock(Slot());
  return ProbleemMap();
}

QString PdfModulePad() { return ModulePad(); }

void ZetPdfModulePad(const QString& pad) {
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
