#include "ui/screens/reference/pdf/pdfstructuur.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>

#include "platform/codec1252.h"
#include "ui/screens/reference/pdf/pdflezer.h"

struct TPdfStructuur::Data {
  std::unique_ptr<IPdfLezer> lezer;
};

namespace {

// The readers alive. The module is loaded after the program's own static
// objects were made, so Poppler's static objects go before theirs at the
// program's end: a reader still alive then (one kept in a static object)
// is closed first, by a handler registered after the module was loaded.
// (Never destroyed: readers in static objects use them to the very end.)
std::mutex& LevendeMutex() {
  static auto* m = new std::mutex;
  return *m;
}
std::set<TPdfStructuur::Data*>& Levende() {
  static auto* levende = new std::set<TPdfStructuur::Data*>;
  return *levende;
}
void SluitLevendeLezers() {
  const std::lock_guard<std::mutex> lock(LevendeMutex());
  for (TPdfStructuur::Data* d : Levende()) d->lezer.reset();
}

// The module's factory: the module beside the program, else the one the
// build made; nullptr (once reported) when neither loads.
TMaakPdfLezer Fabriek() {
  static TMaakPdfLezer fabriek = nullptr;
  static std::once_flag eenmaal;
  std::call_once(eenmaal, [] {
    QStringList plaatsen;
    if (QCoreApplication::instance())
      plaatsen << QCoreApplication::applicationDirPath() + QStringLiteral("/boedix_pdflezer.so");
    plaatsen << QString::fromUtf8(BOEDIX_PDFLEZER);
    QString fouten;
    for (const QString& pad : plaatsen) {
      QLibrary module(pad);
      if (!module.load()) {
        fouten += QStringLiteral("\n  ") + module.errorString();
        continue;
      }
      fabriek = reinterpret_cast<TMaakPdfLezer>(module.resolve("boedix_maak_pdflezer"));
      if (fabriek) {
        std::atexit(SluitLevendeLezers);
        return;
      }
      fouten += QStringLiteral("\n  ") + module.errorString();
      module.unload();
    }
    std::fprintf(stderr, "Boedix2021: de inhoudsopgave en koppelingen van het naslagwerk zijn niet beschikbaar; de module boedix_pdflezer.so kon niet worden geladen:%s\n",
                 fouten.toLocal8Bit().constData());
  });
  return fabriek;
}

}  // namespace

TPdfStructuur::TPdfStructuur() : d_(std::make_unique<Data>()) {}

TPdfStructuur::~TPdfStructuur() {
  const std::lock_guard<std::mutex> lock(LevendeMutex());
  Levende().erase(d_.get());
}

bool TPdfStructuur::Open(const QByteArray& bytes) {
  if (!d_->lezer) {
    const TMaakPdfLezer maak = Fabriek();
    if (!maak) return false;
    const std::lock_guard<std::mutex> lock(LevendeMutex());
    d_->lezer.reset(maak());
    if (!d_->lezer) return false;
    Levende().insert(d_.get());
  }
  return d_->lezer->Open(bytes);
}

void TPdfStructuur::Sluit() {
  if (d_->lezer) d_->lezer->Sluit();
}

bool TPdfStructuur::Geladen() const { return d_->lezer && d_->lezer->Geladen(); }

int TPdfStructuur::PaginaAantal() const { return d_->lezer ? d_->lezer->PaginaAantal() : 0; }

std::vector<TPdfOutlineItem> TPdfStructuur::Outline() const {
  if (!d_->lezer) return std::vector<TPdfOutlineItem>(1);
  return d_->lezer->Outline();
}

TPdfPlek TPdfStructuur::Bestemming(const QByteArray& naam) const {
  return d_->lezer ? d_->lezer->Bestemming(naam) : TPdfPlek{};
}

TPdfPlek TPdfStructuur::BestemmingVoorTekst(const std::string& naam1252) const {
  const QByteArray bytes(naam1252.data(), qsizetype(naam1252.size()));
  TPdfPlek p = Bestemming(bytes);
  if (p.Geldig()) return p;
  const std::string utf8 = platform::cp1252ToUtf8(naam1252);
  if (utf8 != naam1252) p = Bestemming(QByteArray(utf8.data(), qsizetype(utf8.size())));
  return p;
}

std::vector<TPdfLink> TPdfStructuur::Links(int pagina) const {
  return d_->lezer ? d_->lezer->Links(pagina) : std::vector<TPdfLink>{};
}
