// The reading side of TPdfStructuur, with Poppler, in the reading module
// (beside the reader's view), loaded when the reader is first used, so
// that Poppler and the libraries it needs are not loaded with the program.
#include "ui/screens/reference/pdf/pdflezer.h"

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

class TPopplerLezer : public IPdfLezer {
 public:
  bool Open(const QByteArray& inhoud) override;
  void Sluit() override;
  bool Geladen() const override { return doc_ != nullptr; }
  int PaginaAantal() const override { return doc_ ? doc_->numPages() : 0; }
  std::vector<TPdfOutlineItem> Outline() const override;
  TPdfPlek Bestemming(const QByteArray& naam) const override;
  std::vector<TPdfLink> Links(int pagina) const override;

 private:
  QByteArray bytes_;
  std::unique_ptr<Poppler::Document> doc_;
  // Poppler's Qt lookup of a name reads only the catalog's dictionary when
  // the document has one; the C++ side lists the dictionary and the name
  // tree. Made at the first name the Qt lookup misses.
  mutable std::unique_ptr<poppler::document> cppDoc_;
  mutable std::optional<std::map<std::string, poppler::destination>> namen_;

  TPdfPlek Plek(const Poppler::LinkDestination& ld) const {
    TPdfPlek p;
    const int pagina = ld.pageNumber();
    if (pagina < 1 || pagina > doc_->numPages()) return p;
    p.Pagina = pagina - 1;
    p.Boven = ld.isChangeTop() ? Fractie(ld.top()) : 0.0;
    return p;
  }

  // The name's place from the C++ side's list; no place when it is not there.
  TPdfPlek UitLijst(const std::string& naam) const {
    if (!namen_) {
      namen_.emplace();
      if (bytes_.size() > std::numeric_limits<int>::max()) return {};
      cppDoc_.reset(poppler::document::load_from_raw_data(bytes_.constData(), int(bytes_.size())));
      if (!cppDoc_ || cppDoc_->is_locked()) return {};
      *namen_ = cppDoc_->create_destination_map();
    }
    const auto it = namen_->find(naam);
    if (it == namen_->end()) return {};
    const poppler::destination& doel = it->second;
    TPdfPlek p;
    const int pagina = doel.page_number();
    if (pagina < 1 || pagina > cppDoc_->pages()) return p;
    p.Pagina = pagina - 1;
    if (doel.is_change_top()) {
      // The C++ side gives the top in the page's own coordinates (from the
      // bottom): measured from the top of the crop box.
      const std::unique_ptr<poppler::page> blad(cppDoc_->create_page(p.Pagina));
      const poppler::rectf vak = blad ? blad->page_rect(poppler::crop_box) : poppler::rectf();
      if (vak.height() > 0) p.Boven = Fractie((vak.bottom() - doel.top()) / vak.height());
    }
    return p;
  }
};

bool TPopplerLezer::Open(const QByteArray& inhoud) {
  Sluit();
  Stil();
  bytes_ = inhoud;
  doc_ = Poppler::Document::loadFromData(bytes_);
  if (!doc_ || doc_->isLocked() || doc_->numPages() <= 0) {
    Sluit();
    return false;
  }
  return true;
}

void TPopplerLezer::Sluit() {
  namen_.reset();
  cppDoc_.reset();
  doc_.reset();
  bytes_.clear();
}

std::vector<TPdfOutlineItem> TPopplerLezer::Outline() const {
  std::vector<TPdfOutlineItem> items(1);
  if (!doc_) return items;
  std::function<void(const QVector<Poppler::OutlineItem>&, int)> loop =
      [&](const QVector<Poppler::OutlineItem>& lijst, int niveau) {
        for (const Poppler::OutlineItem& o : lijst) {
          if (items.size() >= kMaxItems) return;
          TPdfOutlineItem item;
          item.Level = niveau;
          item.Titel = o.name();
          if (const QSharedPointer<const Poppler::LinkDestination> doel = o.destination()) {
            item.Plek = Plek(*doel);
            if (!item.Plek.Geldig() && !doel->destinationName().isEmpty())
              item.Plek = Bestemming(NaamBytes(doel->destinationName()));
          }
          items.push_back(item);
          if (niveau + 1 < kMaxDiepte && o.hasChildren()) loop(o.children(), niveau + 1);
        }
      };
  loop(doc_->outline(), 0);
  return items;
}

TPdfPlek TPopplerLezer::Bestemming(const QByteArray& naam) const {
  if (!doc_ || naam.isEmpty()) return {};
  // Poppler's Qt side takes each character of the name as one byte.
  if (const std::unique_ptr<Poppler::LinkDestination> ld = doc_->linkDestination(QString::fromLatin1(naam))) {
    const TPdfPlek p = Plek(*ld);
    if (p.Geldig()) return p;
  }
  return UitLijst(naam.toStdString());
}

std::vector<TPdfLink> TPopplerLezer::Links(int pagina) const {
  std::vector<TPdfLink> uit;
  if (!doc_ || pagina < 0 || pagina >= doc_->numPages()) return uit;
  const std::unique_ptr<Poppler::Page> blad = doc_->page(pagina);
  if (!blad) return uit;
  for (const std::unique_ptr<Poppler::Link>& link : blad->links()) {
    if (!link) continue;
    TPdfLink l;
    l.Gebied = link->linkArea().normalized();
    if (link->linkType() == Poppler::Link::Goto) {
      const auto* naar = static_cast<const Poppler::LinkGoto*>(link.get());
      if (naar->isExternal()) continue;
      const Poppler::LinkDestination doel = naar->destination();
      l.Doel = Plek(doel);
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

extern "C" IPdfLezer* boedix_maak_pdflezer() { return new TPopplerLezer; }
