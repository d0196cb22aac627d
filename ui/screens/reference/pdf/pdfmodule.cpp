#include "ui/screens/reference/pdf/pdfmodule.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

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

// The loaded module; nullptr (once reported) when it does not load.
QLibrary* Module() {
  static QLibrary* module = nullptr;
  static std::once_flag eenmaal;
  std::call_once(eenmaal, [] {
    QStringList plaatsen;
    {
      const std::lock_guard<std::mutex> lock(Slot());
      if (!VasteModulePad().isEmpty()) plaatsen << VasteModulePad();
    }
    if (plaatsen.isEmpty()) {
      if (QCoreApplication::instance())
        plaatsen << QCoreApplication::applicationDirPath() + QStringLiteral("/boedix_pdflezer.so");
      plaatsen << QString::fromUtf8(BOEDIX_PDFLEZER);
    }
    QString fouten;
    for (const QString& pad : plaatsen) {
      auto* kandidaat = new QLibrary(pad);
      if (kandidaat->load() && kandidaat->resolve("boedix_maak_pdflezer")) {
        module = kandidaat;
        return;
      }
      fouten += QStringLiteral("\n  ") + kandidaat->errorString();
      if (kandidaat->isLoaded()) kandidaat->unload();
      delete kandidaat;
    }
    std::fprintf(stderr,
                 "Boedix2021: het naslagwerk kan geen documenten tonen; de module boedix_pdflezer.so kon niet "
                 "worden geladen:%s\n",
                 fouten.toLocal8Bit().constData());
  });
  return module;
}

}  // namespace

void* PdfModuleFunctie(const char* naam) {
  QLibrary* module = Module();
  return module ? reinterpret_cast<void*>(module->resolve(naam)) : nullptr;
}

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
