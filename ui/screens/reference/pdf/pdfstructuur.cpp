#include "ui/screens/reference/pdf/pdfstructuur.h"

#include <poppler-link.h>
#include <poppler-qt6.h>
#include <poppler/cpp/poppler-destination.h>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <optional>

#include "platform/codec1252.h"

namespace {

// A damaged document makes Poppler report every fault it meets; the reader
// has its own messages.
void Stil() {
  static std::once_flag eenmaal;
  std::call_once(eenmaal, [] {
    Poppler::setDebugErrorFunction([](const QString&, const QVariant&) {}, QVariant());
    poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr);
  });
}

// Outlines deeper or longer than this are not walked further.
constexpr int kMaxDiepte = 64;
constexpr std::size_t kMaxItems = 200000;

double Fractie(double v) {
  if (!std::isfinite(v)) return 0;
  return std::clamp(v, 0.0, 1.0);
}

// A destination's name as Poppler gives it back: its bytes.
QByteArray NaamBytes(const QString& naam) {
  for (QChar c : naam)
    if (c.unicode() > 0xFF) return naam.toUtf8();
  return naam.toLatin1();
}

}  // namespace

struct TPdfStructuur::Data {
  QByteArray bytes;
  std::unique_ptr<Poppler::Document> doc;
  // Poppler's Qt lookup of a name reads only the catalog's dictionary when
  // the document has one; the C++ side lists the dictionary and the name
  // tree. Made at the first name the Qt lookup misses.
  mutable std::unique_ptr<poppler::document> cppDoc;
  mutable std::optional<std::map<std::string, poppler::destination>> namen;

  TPdfPlek Plek(const Poppler::LinkDestination& ld) const {
    TPdfPlek p;
    const int pagina = ld.pageNumber();
    if (pagina < 1 || pagina > doc->numPages()) return p;
    p.Pagina = pagina - 1;
    p.Boven = ld.isChangeTop() ? Fractie(ld.top()) : 0.0;
    return p;
  }

  // The name's place from the C++ side's list; no place when it is not there.
  TPdfPlek UitLijst(const std::string& naam) const {
    if (!namen) {
      namen.emplace();
      if (bytes.size() > std::numeric_limits<int>::max()) return {};
      cppDoc.reset(poppler::document::load_from_raw_data(bytes.constData(), int(bytes.size())));
      if (!cppDoc || cppDoc->is_locked()) return {};
      *namen = cppDoc->create_destination_map();
    }
    const auto it = namen->find(naam);
    if (it == namen->end()) return {};
    const poppler::destination& doel = it->second;
    TPdfPlek p;
    const int pagina = doel.page_number();
    if (pagina < 1 || pagina > cppDoc->pages()) return p;
    p.Pagina = pagina - 1;
    if (doel.is_change_top()) {
      // The C++ side gives the top in the page's own coordinates (from the
      // bottom): measured from the top of the crop box.
      const std::unique_ptr<poppler::page> blad(cppDoc->create_page(p.Pagina));
      const poppler::rectf vak = blad ? blad->page_rect(poppler::crop_box) : poppler::rectf();
      if (vak.height() > 0) p.Boven = Fractie((vak.bottom() - doel.top()) / vak.height());
    }
    return p;
  }
};

TPdfStructuur::TPdfStructuur() : d_(std::make_unique<Data>()) {}
TPdfStructuur::~TPdfStructuur() = default;

bool TPdfStructuur::Open(const QByteArray& bytes) {
  Sluit();
  Stil();
  d_->bytes = bytes;
  d_->doc = Poppler::Document::loadFromData(d_->bytes);
  if (!d_->doc || d_->doc->isLocked() || d_->doc->numPages() <= 0) {
    Sluit();
    return false;
  }
  return true;
}

void TPdfStructuur::Sluit() {
  d_->namen.reset();
  d_->cppDoc.reset();
  d_->doc.reset();
  d_->bytes.clear();
}

bool TPdfStructuur::Geladen() const { return d_->doc != nullptr; }

int TPdfStructuur::PaginaAantal() const { return d_->doc ? d_->doc->numPages() : 0; }

std::vector<TPdfOutlineItem> TPdfStructuur::Outline() const {
  std::vector<TPdfOutlineItem> items(1);
  if (!d_->doc) return items;
  std::function<void(const QVector<Poppler::OutlineItem>&, int)> loop =
      [&](const QVector<Poppler::OutlineItem>& lijst, int niveau) {
        for (const Poppler::OutlineItem& o : lijst) {
          if (items.size() >= kMaxItems) return;
          TPdfOutlineItem item;
          item.Level = niveau;
          item.Titel = o.name();
          if (const QSharedPointer<const Poppler::LinkDestination> doel = o.destination()) {
            item.Plek = d_->Plek(*doel);
            if (!item.Plek.Geldig() && !doel->destinationName().isEmpty())
              item.Plek = Bestemming(NaamBytes(doel->destinationName()));
          }
          items.push_back(item);
          if (niveau + 1 < kMaxDiepte && o.hasChildren()) loop(o.children(), niveau + 1);
        }
      };
  loop(d_->doc->outline(), 0);
  return items;
}

TPdfPlek TPdfStructuur::Bestemming(const QByteArray& naam) const {
  if (!d_->doc || naam.isEmpty()) return {};
  // Poppler's Qt side takes each character of the name as one byte.
  if (const std::unique_ptr<Poppler::LinkDestination> ld = d_->doc->linkDestination(QString::fromLatin1(naam))) {
    const TPdfPlek p = d_->Plek(*ld);
    if (p.Geldig()) return p;
  }
  return d_->UitLijst(naam.toStdString());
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
  std::vector<TPdfLink> uit;
  if (!d_->doc || pagina < 0 || pagina >= d_->doc->numPages()) return uit;
  const std::unique_ptr<Poppler::Page> blad = d_->doc->page(pagina);
  if (!blad) return uit;
  for (const std::unique_ptr<Poppler::Link>& link : blad->links()) {
    if (!link) continue;
    TPdfLink l;
    l.Gebied = link->linkArea().normalized();
    if (link->linkType() == Poppler::Link::Goto) {
      const auto* naar = static_cast<const Poppler::LinkGoto*>(link.get());
      if (naar->isExternal()) continue;
      const Poppler::LinkDestination doel = naar->destination();
      l.Doel = d_->Plek(doel);
      if (!l.Doel.Geldig() && !doel.destinationName().isEmpty())
        l.Doel = Bestemming(NaamBytes(doel.destinationName()));
      if (!l.Doel.Geldig()) continue;
    } else if (link->linkType() == Poppler::Link::Browse) {
      l.Adres = static_cast<const Poppler::LinkBrowse*>(link.get())->url();
      if (l.Adres.isEmpty()) continue;
    } else {
      continue;
    }
    uit.push_back(std::move(l));
  }
  return uit;
}
