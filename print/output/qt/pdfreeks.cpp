#include "print/output/qt/pdfreeks.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPdfWriter>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>

#include "foundation/logfile.h"
#include "platform/shownname.h"
#include "print/output/afdrukfout.h"
#include "print/output/afdruklaag.h"
#include "print/output/metrieken.h"
#include "print/output/qt/canvasuitvoer.h"
#include "print/output/qt/printerkeuze.h"

namespace {

// The recording: per finished page one piece of commands, each a letter
// and its data.
constexpr char kVeld = 'V';      // begin, end (4 bytes each), alignment, shaded, length (4), text
constexpr char kStijl = 'S';     // the code
constexpr char kEinde = 'E';     // end of line
constexpr char kKlein = 'K';     // small empty line
constexpr char kPagina = 'P';    // new page
constexpr char kInstellingen = 'I';  // the layer's settings changed: their number (4)

void SchrijfGetal(std::string& s, std::int32_t n) {
  char b[4];
  std::memcpy(b, &n, 4);
  s.append(b, 4);
}

std::int32_t LeesGetal(const std::string& s, std::size_t& p) {
  std::int32_t n = 0;
  if (p + 4 > s.size()) throw std::runtime_error("opname afgebroken");
  std::memcpy(&n, s.data() + p, 4);
  p += 4;
  return n;
}

// One job of the series: what the layer recorded for it, handed page by
// page to the thread that draws it, and what became of its file.
struct TPdfTaak {
  std::string DoelNaam;  // UTF-8
  TAangifteOpSchijf Gezien;  // what lay under the name when asked about: all it may replace
  TTekenInstellingen Instellingen;
  // The settings each line is drawn with: the first when the job opened,
  // another each time a document applied the print settings anew.
  std::deque<TTekenInstellingen> Wisselingen;

  std::mutex Slot;
  std::condition_variable Signaal;
  std::deque<std::string> Stukken;
  bool Klaar = false;       // no more pieces come
  bool Afgebroken = false;  // the layer aborted the job: no file

  // Set by the drawing thread.
  bool Gemaakt = false;
  std::string Melding;  // why the file was not made ('' when it was or when aborted)
  bool Gemeld = false;
  bool Getekend = false;  // the drawing thread is done with the job
};

// The threads that draw: kept between jobs and runs (each keeps the fonts
// it has loaded, which costs a thread's first job some 20 ms), ended with
// the application. Four at most: a run's time is that of its largest
// document, and the small ones are done before it needs a thread.
QThreadPool& TekenDraden() {
  // Made anew when the application it belonged to has gone.
  static QPointer<QThreadPool> pool;
  if (!pool) {
    pool = new QThreadPool(QCoreApplication::instance());
    pool->setObjectName(QStringLiteral("pdfreeks"));
    pool->setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, 4));
    pool->setExpiryTimeout(10 * 60 * 1000);
  }
  return *pool;
}

// Draws a job on its own painter and writer, the way the PDF target does.
class TPdfTekenaar : public TCanvasUitvoer {
 public:
  explicit TPdfTekenaar(TPdfTaak& taak) : taak_(taak) {}
  bool OpenUitvoer() override { return false; }
  bool SluitUitvoer() override { return false; }
  void NieuwePagina() override {}

  bool Begin(QPaintDevice* device, const TTekenInstellingen& instellingen) {
    canvas_.VormEenmaal = true;
    return BeginTekenen(device, instellingen, QPointF(100, 100));
  }
  bool Eind() {
    bool goed = true;
    if (painter_.isActive()) goed = painter_.end();
    canvas_.ZetPainter(nullptr);
    return goed;
  }
  void NeemWisselingOver(std::size_t nummer) {
    std::lock_guard<std::mutex> slot(taak_.Slot);
    if (nummer >= taak_.Wisselingen.size()) throw std::runtime_error("opname onleesbaar");
    TTekenInstellingen nieuw = taak_.Wisselingen[nummer];
    nieuw.Gegevens = Instellingen().Gegevens;
    ZetInstellingen(nieuw);
  }

 protected:
  // The settings come with the recording.
  void VolgLaag() override {}

 private:
  TPdfTaak& taak_;
};

void Speel(const std::string& stuk, TPdfTekenaar& tekenaar, QPdfWriter& writer) {
  std::size_t p = 0;
  TVeld veld;
  while (p < stuk.size()) {
    const char c = stuk[p++];
    switch (c) {
      case kVeld: {
        veld.Begin = LeesGetal(stuk, p);
        veld.Eind = LeesGetal(stuk, p);
        if (p + 2 > stuk.size()) throw std::runtime_error("opname afgebroken");
        veld.Uitlijning = static_cast<TUitlijning>(stuk[p++]);
        veld.Gemarkeerd = stuk[p++] != 0;
        const auto lengte = static_cast<std::size_t>(LeesGetal(stuk, p));
        if (p + lengte > stuk.size()) throw std::runtime_error("opname afgebroken");
        veld.Tekst.assign(stuk, p, lengte);
        p += lengte;
        tekenaar.Veld(veld);
        break;
      }
      case kStijl:
        if (p >= stuk.size()) throw std::runtime_error("opname afgebroken");
        tekenaar.Stijl(stuk[p++]);
        break;
      case kInstellingen: tekenaar.NeemWisselingOver(static_cast<std::size_t>(LeesGetal(stuk, p))); break;
      case kEinde: tekenaar.EindeRegel(); break;
      case kKlein: tekenaar.KleineWitregel(); break;
      case kPagina:
        if (!writer.newPage()) throw EPrinterFout("Kan geen nieuwe pagina in het Pdf-bestand beginnen");
        tekenaar.Canvas().MoveTo(0, 0);
        break;
      default: throw std::runtime_error("opname onleesbaar");
    }
  }
}

// The drawing thread of a job: takes the pieces as they come, draws them
// and puts the file in place when the layer has closed the job.
void TekenTaak(TPdfTaak& t) {
  const std::string naam = platform::utf8ToCp1252Shown(t.DoelNaam);
  const auto volgende = [&t](std::string& stuk) {
    std::unique_lock<std::mutex> slot(t.Slot);
    t.Signaal.wait(slot, [&t] { return !t.Stukken.empty() || t.Klaar; });
    if (t.Stukken.empty()) return false;
    stuk = std::move(t.Stukken.front());
    t.Stukken.pop_front();
    return true;
  };
  std::string melding;
  bool gemaakt = false;
  try {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool goed = false;
    bool fout = false;
    {
      std::unique_ptr<QPdfWriter> writer = MaakPdfWriter(&buffer, t.DoelNaam);
      TPdfTekenaar tekenaar(t);
      const bool begonnen = tekenaar.Begin(writer.get(), t.Instellingen);
      if (!begonnen) {
        fout = true;
        melding = "Bestand niet aangemaakt: \r\n" + naam + "\r\nHet bestand kan niet worden geschreven";
      }
      std::string stuk;
      while (volgende(stuk)) {
        if (fout) continue;  // what still comes is not drawn
        try {
          Speel(stuk, tekenaar, *writer);
        } catch (const std::exception& e) {
          fout = true;
          melding = "Bestand niet aangemaakt: \r\n" + naam + "\r\n" + std::string(e.what());
        }
      }
      goed = tekenaar.Eind();
    }
    bool afgebroken = false;
    {
      std::lock_guard<std::mutex> slot(t.Slot);
      afgebroken = t.Afgebroken;
    }
    if (afgebroken) {
      melding.clear();  // the layer has said why
    } else if (!fout) {
      const std::string reden = SchrijfPdfBestand(t.DoelNaam, buffer.data(), goed, t.Gezien);
      if (!reden.empty()) {
        melding = "Bestand niet aangemaakt: \r\n" + naam + "\r\n" + reden;
      } else {
        std::error_code ec;
        gemaakt = std::filesystem::exists(std::filesystem::path(t.DoelNaam), ec);
      }
    }
  } catch (const std::exception& e) {
    melding = "Bestand niet aangemaakt: \r\n" + naam + "\r\n" + e.what();
  } catch (...) {
    melding = "Bestand niet aangemaakt: \r\n" + naam;
  }
  {
    std::lock_guard<std::mutex> slot(t.Slot);
    t.Gemaakt = gemaakt;
    t.Melding = std::move(melding);
    t.Getekend = true;
    // Still under the lock: once it sees the job done, the series may end
    // and take the job with it.
    t.Signaal.notify_all();
  }
}

}  // namespace

// The series is target 5 while it lives: it records on this thread and
// hands each finished page to the job's drawing thread.
struct TPdfReeks::Impl : public TUitvoerDoel {
  // The same files for the same return: a fixed hash seed while the series
  // draws (ends after the destructor waited for every document).
  TVastHashZaad vastZaad;
  TUitvoerDoel* vorige = nullptr;
  TPdfApparaatMeter meter;
  std::vector<std::unique_ptr<TPdfTaak>> taken;
  TPdfTaak* huidige = nullptr;
  std::string stuk;
  TTekenInstellingen laatste;  // what the drawing thread will draw with

  // A field or style is drawn with the layer's settings of the moment, as
  // the PDF target draws it: a change goes into the recording.
  void VolgLaag() {
    if (!huidige || laatste.GelijkAanLaag()) return;
    laatste.NeemLaagOver();
    std::size_t nummer = 0;
    {
      std::lock_guard<std::mutex> slot(huidige->Slot);
      huidige->Wisselingen.push_back(laatste);
      nummer = huidige->Wisselingen.size() - 1;
    }
    stuk += kInstellingen;
    SchrijfGetal(stuk, static_cast<std::int32_t>(nummer));
  }

  void Geef(bool laatste) {
    if (!huidige) return;
    {
      std::lock_guard<std::mutex> slot(huidige->Slot);
      if (!stuk.empty()) huidige->Stukken.push_back(std::move(stuk));
      if (laatste) huidige->Klaar = true;
    }
    stuk.clear();
    huidige->Signaal.notify_all();
  }

  bool OpenUitvoer() override {
    const std::string doel = Bestandsnaam;
    TAangifteOpSchijf gezien;
    if (!ControleerPdfDoel(doel, gezien)) return false;
    // The page measured as the PDF target measures it: the same device.
    PrinterGegevens = LeesPrinterGegevens(&meter, PapierVanPrinter, StandaardFont);
    PaginaLengte = PrinterGegevens.PaginaLengte;
    auto taak = std::make_unique<TPdfTaak>();
    taak->DoelNaam = doel;
    taak->Gezien = gezien;
    taak->Instellingen = TTekenInstellingen::VanLaag();
    laatste = taak->Instellingen;
    TPdfTaak* t = taak.get();
    // Listed only once its thread is asked for: a job in the list is one
    // that the end of the series waits for.
    taken.reserve(taken.size() + 1);
    TekenDraden().start([t] { TekenTaak(*t); });
    taken.push_back(std::move(taak));
    huidige = t;
    stuk.clear();
    return true;
  }

  bool SluitUitvoer() override {
    if (!huidige) return false;
    Geef(true);
    bool afgebroken = false;
    {
      std::lock_guard<std::mutex> slot(huidige->Slot);
      afgebroken = huidige->Afgebroken;
    }
    huidige = nullptr;
    return !afgebroken;
  }

  void Veld(const TVeld& veld) override {
    if (veld.Eind < veld.Begin) return;  // draws nothing
    VolgLaag();
    stuk += kVeld;
    SchrijfGetal(stuk, veld.Begin);
    SchrijfGetal(stuk, veld.Eind);
    stuk += static_cast<char>(veld.Uitlijning);
    stuk += static_cast<char>(veld.Gemarkeerd ? 1 : 0);
    SchrijfGetal(stuk, static_cast<std::int32_t>(veld.Tekst.size()));
    stuk += veld.Tekst;
  }
  void Stijl(char code) override {
    VolgLaag();
    stuk += kStijl;
    stuk += code;
  }
  void EindeRegel() override { stuk += kEinde; }
  void KleineWitregel() override { stuk += kKlein; }
  void NieuwePagina() override {
    stuk += kPagina;
    Geef(false);
  }
  void Afbreken() noexcept override {
    if (!huidige) return;
    {
      std::lock_guard<std::mutex> slot(huidige->Slot);
      huidige->Afgebroken = true;
    }
    stuk.clear();
  }

  void WachtOpAlles() {
    if (huidige) {
      Afbreken();
      Geef(true);
      huidige = nullptr;
    }
    for (auto& t : taken) {
      std::unique_lock<std::mutex> slot(t->Slot);
      t->Signaal.wait(slot, [&t] { return t->Getekend; });
    }
  }
};

TPdfReeks::TPdfReeks() {
  d_ = std::make_unique<Impl>();
  d_->vorige = UitvoerDoel(5);
  ZetUitvoerDoel(5, d_.get());
}

TPdfReeks::~TPdfReeks() {
  d_->WachtOpAlles();
  if (UitvoerDoel(5) == d_.get()) ZetUitvoerDoel(5, d_->vorige);
}

std::size_t TPdfReeks::AantalTaken() const { return d_->taken.size(); }

std::vector<bool> TPdfReeks::Wacht() {
  d_->WachtOpAlles();
  std::vector<bool> gemaakt;
  for (auto& t : d_->taken) {
    std::lock_guard<std::mutex> slot(t->Slot);
    gemaakt.push_back(t->Gemaakt);
    if (!t->Melding.empty() && !t->Gemeld) {
      t->Gemeld = true;
      wtAlg32::FoutMelding(t->Melding, false);
    }
  }
  return gemaakt;
}
