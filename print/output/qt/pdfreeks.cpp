#include "print/output/qt/pdfreeks.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHashSeed>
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
#include <unordered_set>
#include <atomic>
#include <cstdio>
#include <QGlyphRun>
#include <string>

#include "foundation/logfile.h"
#include "platform/codec1252.h"
#include "platform/shownname.h"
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
  TTekenInstellingen Instellingen;
  // The settings each line is drawn with: the first when the job opened,
  // another each time a document applied the print settings anew.
  std::deque<TTekenInstellingen> Wisselingen;

  std::mutex Slot;
  std::condition_variable Signaal;
  // Every page so far, kept until the job is drawn (a long document's last
  // pages may be drawn apart, and those need the pages before them). The
  // layer only adds to the end; an element stays where it is.
  std::deque<std::string> Stukken;
  bool Klaar = false;       // no more pieces come
  bool Afgebroken = false;  // the layer aborted the job: no file
  // Where a long document's later pages are drawn, and the fewest pages a
  // part gets (set when the job opens).
  QThreadPool* DeelDraden = nullptr;
  std::size_t PaginasPerDeel = kStandaardPaginasPerDeel;

  // Set by the drawing thread.
  bool Gemaakt = false;
  std::string Melding;  // why the file was not made ('' when it was or when aborted)
  bool Gemeld = false;
  bool Getekend = false;  // the drawing thread is done with the job
  int Delen = 1;          // the parts the file was made of
};

// A pool of drawing threads, owned by the application: made anew when the
// application it belonged to has gone.
QThreadPool& DradenVan(QPointer<QThreadPool>& pool, const char* naam, int maximum) {
  if (!pool) {
    pool = new QThreadPool(QCoreApplication::instance());
    pool->setObjectName(QString::fromLatin1(naam));
    pool->setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, maximum));
    pool->setExpiryTimeout(10 * 60 * 1000);
  }
  return *pool;
}

// The threads that draw: kept between jobs and runs (each keeps the fonts
// it has loaded, which costs a thread's first job some 20 ms), ended with
// the application. Four at most: a run's time is that of its largest
// document, and the small ones are done before it needs a thread.
QThreadPool& TekenDraden() {
  static QPointer<QThreadPool> pool;
  return DradenVan(pool, "pdfreeks", 4);
}

// The threads that draw the later pages of a long document beside the
// job's own thread: one per core (the job threads are mostly done with
// the short documents by then).
QThreadPool& DeelDraden() {
  static QPointer<QThreadPool> pool;
  return DradenVan(pool, "pdfdelen", 8);
}

std::atomic<int> PaginasPerDeel{kStandaardPaginasPerDeel};
std::atomic<int> GedeeldeBestanden{0};
std::atomic<int> OpnieuwGetekendeBestanden{0};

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

// The glyphs a page would have drawn, drawn once each (in the order it
// would have drawn them first) on the page now open: the writer's fonts
// then hold the same glyphs, numbered alike, as after drawing that page.
void DrukGlyfenAf(TGlyfOpname& opname, std::unordered_set<std::uint64_t>& gezien, QPainter& painter) {
  QList<quint32> glyfen;
  int font = -1;
  const auto teken = [&] {
    if (glyfen.isEmpty()) return;
    QGlyphRun run;
    run.setRawFont(opname.Fonts[static_cast<std::size_t>(font)]);
    run.setGlyphIndexes(glyfen);
    run.setPositions(QList<QPointF>(glyfen.size()));
    painter.drawGlyphRun(QPointF(0, 0), run);
    glyfen.clear();
  };
  for (const auto& [f, glyf] : opname.Glyfen) {
    if (!gezien.insert((static_cast<std::uint64_t>(f) << 32) | glyf).second) continue;
    if (f != font) {
      teken();
      font = f;
    }
    glyfen.push_back(glyf);
  }
  teken();
  opname.Glyfen.clear();
}

// Plays one page's piece. With an opname the page is only followed: its
// glyphs are drawn as DrukGlyfenAf draws them, before the next page.
void Speel(const std::string& stuk, TPdfTekenaar& tekenaar, QPdfWriter& writer, TGlyfOpname* opname = nullptr,
           std::unordered_set<std::uint64_t>* gezien = nullptr) {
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
        if (opname && gezien && tekenaar.Canvas().Painter())
          DrukGlyfenAf(*opname, *gezien, *tekenaar.Canvas().Painter());
        if (!writer.newPage()) throw EPrinterFout("Kan geen nieuwe pagina in het Pdf-bestand beginnen");
        tekenaar.Canvas().MoveTo(0, 0);
        break;
      default: throw std::runtime_error("opname onleesbaar");
    }
  }
}

// The place of the cross-reference table of a PDF file as the writer ends
// it ("startxref", its place, "%%EOF"); -1 when the end is not that.
qsizetype XrefPlaats(const QByteArray& pdf) {
  static const QByteArray eind = " \n%%EOF\n";
  if (!pdf.endsWith(eind)) return -1;
  const qsizetype s = pdf.lastIndexOf("\nstartxref\n");
  if (s < 0) return -1;
  const qsizetype begin = s + 11;
  const qsizetype lengte = pdf.size() - eind.size() - begin;
  if (lengte <= 0 || lengte > 18) return -1;
  qsizetype plaats = 0;
  for (qsizetype i = begin; i < begin + lengte; ++i) {
    if (pdf[i] < '0' || pdf[i] > '9') return -1;
    plaats = plaats * 10 + (pdf[i] - '0');
  }
  return plaats < pdf.size() ? plaats : -1;
}

// The cross-reference table of a PDF file: the place of each object (index:
// its number; entry 0 is the free head), -1 when the table is not one as
// the writer writes it. Eind: where the table's entries end.
std::vector<qsizetype> LeesXref(const QByteArray& pdf, qsizetype& eind) {
  std::vector<qsizetype> plaatsen;
  const qsizetype x = XrefPlaats(pdf);
  if (x < 0 || !QByteArrayView(pdf).sliced(x).startsWith("xref\n0 ")) return {};
  qsizetype p = x + 7;
  qsizetype aantal = 0;
  while (p < pdf.size() && pdf[p] >= '0' && pdf[p] <= '9') aantal = aantal * 10 + (pdf[p++] - '0');
  if (p >= pdf.size() || pdf[p] != '\n' || aantal < 1 || p + 1 + aantal * 20 > pdf.size()) return {};
  ++p;
  if (QByteArrayView(pdf).sliced(p, 20) != QByteArrayView("0000000000 65535 f \n")) return {};
  plaatsen.push_back(0);
  for (qsizetype n = 1; n < aantal; ++n) {
    const QByteArrayView regel = QByteArrayView(pdf).sliced(p + n * 20, 20);
    if (regel.sliced(10) != QByteArrayView(" 00000 n \n")) return {};
    qsizetype plaats = 0;
    for (qsizetype i = 0; i < 10; ++i) {
      if (regel[i] < '0' || regel[i] > '9') return {};
      plaats = plaats * 10 + (regel[i] - '0');
    }
    plaatsen.push_back(plaats);
  }
  eind = p + aantal * 20;
  return plaatsen;
}

// The most parts a long document is drawn in: each part beyond the first
// follows the pages before it, which grows with the number of parts.
constexpr std::size_t kMeesteDelen = 4;

// The first piece of each of n parts of the pieces [van, tot): a part that
// begins at piece b takes about b / 8 pieces' time to get there.
std::vector<std::size_t> VerdeelPaginas(std::size_t van, std::size_t tot, std::size_t n) {
  std::vector<std::size_t> eersten(n, van);
  const double rest = static_cast<double>(tot - van);
  double per = rest / static_cast<double>(n);
  for (int ronde = 0; ronde < 8; ++ronde) {
    double begin = static_cast<double>(van);
    double som = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
      eersten[k] = static_cast<std::size_t>(begin);
      const double deel = std::max(1.0, per - (k == 0 ? 0.0 : begin / 8.0));
      som += deel;
      begin += deel;
    }
    per += (rest - som) / static_cast<double>(n);
  }
  // Every part at least one piece, in order, inside the range.
  for (std::size_t k = 1; k < n; ++k)
    eersten[k] = std::clamp(eersten[k], eersten[k - 1] + 1, tot - (n - k));
  return eersten;
}

// One part of a long document, drawn on a writer of its own: its pages
// are Pdf[Begin, Eind).
struct TDeel {
  std::size_t Eerste = 0;  // its first piece (1 at least)
  std::size_t Laatste = 0;  // its last piece
  bool MetEinde = false;    // the document's last page is its last, and the file's end
  QByteArray Pdf;
  qsizetype Begin = 0;
  qsizetype Eind = 0;
  bool Goed = false;

  std::mutex Wacht;
  std::condition_variable Signaal;
  bool Klaar = false;
};

// Draws a part of a job whose pieces are all in. The pages before it are
// followed without being drawn, except that each of them becomes an empty
// page with the glyphs it drew (so that the writer numbers its objects and
// the glyphs of its fonts as the job's own writer does) and the page just
// before the part, which is drawn in full (so that the painter and the
// writer are in the state they are in when the part's first page begins).
// Each page of the part then comes out as in the job's own file.
void TekenDeel(TPdfTaak& t, TDeel& d) {
  bool goed = false;
  try {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
      std::unique_ptr<QPdfWriter> writer = MaakPdfWriter(&buffer, t.DoelNaam);
      TPdfTekenaar tekenaar(t);
      if (tekenaar.Begin(writer.get(), t.Instellingen)) {
        TCanvas& canvas = tekenaar.Canvas();
        TGlyfOpname opname;
        std::unordered_set<std::uint64_t> gezien;
        canvas.Opname = &opname;
        for (std::size_t j = 0; j + 1 < d.Eerste; ++j) Speel(t.Stukken[j], tekenaar, *writer, &opname, &gezien);
        canvas.Opname = nullptr;
        goed = !opname.Onzeker;
        canvas.VergeetPainterStaat();
        const int teksten = canvas.Teksten;
        const std::string& voor = t.Stukken[d.Eerste - 1];
        Speel(voor, tekenaar, *writer);
        // The page before must give the painter its font and text pen.
        goed = goed && canvas.Teksten > teksten && !voor.empty() && voor.back() == kPagina;
        d.Begin = buffer.size();
        for (std::size_t j = d.Eerste; goed && j <= d.Laatste; ++j) Speel(t.Stukken[j], tekenaar, *writer);
        d.Eind = buffer.size();
      }
      if (!tekenaar.Eind()) goed = false;
    }
    d.Pdf = buffer.data();
    if (d.MetEinde) d.Eind = XrefPlaats(d.Pdf);
    if (d.Eind < d.Begin) goed = false;
  } catch (...) {
    goed = false;
  }
  std::lock_guard<std::mutex> slot(d.Wacht);
  d.Goed = goed;
  d.Klaar = true;
  d.Signaal.notify_all();
}

// The file of a document drawn in parts: the pages of each part in turn,
// the first part with the file's head, the last with its end, and the
// cross-reference table of the last with each object's place in this
// file. Empty when a part is not as expected.
QByteArray NaaiDelen(const std::vector<const TDeel*>& delen) {
  if (delen.size() < 2 || !delen.back()->MetEinde) return {};
  std::vector<std::vector<qsizetype>> tabellen;
  qsizetype totaal = 0;
  qsizetype xrefEind = 0;
  for (const TDeel* d : delen) {
    qsizetype eind = 0;
    tabellen.push_back(LeesXref(d->Pdf, eind));
    if (tabellen.back().empty() || d->Begin < 0 || d->Eind > d->Pdf.size() || d->Begin > d->Eind) return {};
    totaal += d->Eind - d->Begin;
    xrefEind = eind;
  }
  const std::vector<qsizetype>& laatste = tabellen.back();
  std::vector<qsizetype> plaats(laatste.size(), -1);
  QByteArray pdf;
  pdf.reserve(totaal + static_cast<qsizetype>(laatste.size()) * 20 + 256);
  for (std::size_t k = 0; k < delen.size(); ++k) {
    const TDeel& d = *delen[k];
    const qsizetype basis = pdf.size();
    const std::vector<qsizetype>& tabel = tabellen[k];
    for (std::size_t n = 1; n < tabel.size(); ++n) {
      if (tabel[n] < d.Begin || tabel[n] >= d.Eind) continue;
      if (n >= plaats.size() || plaats[n] >= 0) return {};
      plaats[n] = basis + tabel[n] - d.Begin;
    }
    pdf.append(QByteArrayView(d.Pdf).sliced(d.Begin, d.Eind - d.Begin));
  }
  const qsizetype xref = pdf.size();
  const QByteArray& staart = delen.back()->Pdf;
  const qsizetype x = XrefPlaats(staart);
  // The table's head and free entry as the last part wrote them.
  pdf.append(QByteArrayView(staart).sliced(x, xrefEind - x - static_cast<qsizetype>(laatste.size() - 1) * 20));
  char regel[] = "0000000000 00000 n \n";
  for (std::size_t n = 1; n < plaats.size(); ++n) {
    const QByteArray kop = QByteArray::number(static_cast<qlonglong>(n)) + " 0 obj";
    if (plaats[n] < 0 || plaats[n] > 9999999999LL || !QByteArrayView(pdf).sliced(plaats[n]).startsWith(kop)) return {};
    qsizetype waarde = plaats[n];
    for (int i = 9; i >= 0; --i, waarde /= 10) regel[i] = static_cast<char>('0' + waarde % 10);
    pdf.append(regel, 20);
  }
  // The trailer, and the table's place in this file.
  const qsizetype start = staart.lastIndexOf("\nstartxref\n") + 11;
  pdf.append(QByteArrayView(staart).sliced(xrefEind, start - xrefEind));
  pdf.append(QByteArray::number(static_cast<qlonglong>(xref)));
  pdf.append(" \n%%EOF\n");
  return pdf;
}

// The drawing thread of a job: takes the pieces as they come, draws them
// and puts the file in place when the layer has closed the job. A long
// document's pages still to draw when the layer closes it are shared with
// the part threads, the file made from the parts (drawn again here in one
// go should that fail).
void TekenTaak(TPdfTaak& t) {
  const std::string naam = platform::utf8ToCp1252Shown(t.DoelNaam);
  std::size_t volgend = 0;  // the next piece to draw
  std::size_t tot = static_cast<std::size_t>(-1);  // the end of this thread's part
  std::vector<std::unique_ptr<TDeel>> delen;
  std::size_t gestart = 0;  // the parts handed to their threads
  // The part threads use the job and their parts: whatever happens here,
  // this thread waits for them before it lets go of either.
  struct TWachtOpDelen {
    std::vector<std::unique_ptr<TDeel>>& delen;
    std::size_t& gestart;
    void operator()() {
      for (std::size_t k = 0; k < gestart; ++k) {
        TDeel& d = *delen[k];
        std::unique_lock<std::mutex> slot(d.Wacht);
        d.Signaal.wait(slot, [&d] { return d.Klaar; });
      }
      gestart = 0;
    }
    ~TWachtOpDelen() { (*this)(); }
  } wachtOpDelen{delen, gestart};
  bool verdeeld = false;
  const auto volgende = [&]() -> const std::string* {
    if (volgend >= tot) return nullptr;
    std::unique_lock<std::mutex> slot(t.Slot);
    t.Signaal.wait(slot, [&] { return volgend < t.Stukken.size() || t.Klaar; });
    if (volgend >= t.Stukken.size()) return nullptr;
    if (t.Klaar && !verdeeld && !t.Afgebroken && t.DeelDraden) {
      verdeeld = true;
      const std::size_t aantal = t.Stukken.size();
      const std::size_t per = std::max<std::size_t>(1, t.PaginasPerDeel);
      const std::size_t rest = aantal - volgend;
      // No more parts than there are part threads beside this one.
      const std::size_t draden = static_cast<std::size_t>(std::max(1, t.DeelDraden->maxThreadCount()));
      const std::size_t n = std::min({rest / per, kMeesteDelen, draden + 1});
      if (n >= 2) {
        // A part first follows the pages before it, at about an eighth of
        // the time drawing them takes: the later parts get fewer pages, so
        // that all end at about the same time.
        const std::vector<std::size_t> eersten = VerdeelPaginas(volgend, aantal, n);
        tot = eersten[1];
        for (std::size_t k = 1; k < n; ++k) {
          auto d = std::make_unique<TDeel>();
          d->Eerste = eersten[k];
          d->Laatste = (k + 1 == n ? aantal : eersten[k + 1]) - 1;
          d->MetEinde = k + 1 == n;
          delen.push_back(std::move(d));
        }
      }
    }
    return &t.Stukken[volgend++];
  };
  std::string melding;
  bool gemaakt = false;
  try {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool goed = false;
    bool fout = false;
    TDeel eigen;
    {
      std::unique_ptr<QPdfWriter> writer = MaakPdfWriter(&buffer, t.DoelNaam);
      TPdfTekenaar tekenaar(t);
      const bool begonnen = tekenaar.Begin(writer.get(), t.Instellingen);
      if (!begonnen) {
        fout = true;
        melding = "Bestand niet aangemaakt: \r\n" + naam + "\r\nHet bestand kan niet worden geschreven";
      }
      while (const std::string* stuk = volgende()) {
        for (; gestart < delen.size(); ++gestart) {
          TDeel* deel = delen[gestart].get();
          t.DeelDraden->start([&t, deel] { TekenDeel(t, *deel); });
        }
        if (fout) continue;  // what still comes is not drawn
        try {
          Speel(*stuk, tekenaar, *writer);
        } catch (const std::exception& e) {
          fout = true;
          melding = "Fout in StuurNaarOutput: " + std::string(e.what());
        }
      }
      eigen.Eind = buffer.size();
      goed = tekenaar.Eind();
    }
    wachtOpDelen();
    std::vector<const TDeel*> alle{&eigen};
    for (auto& d : delen) alle.push_back(d.get());
    bool afgebroken = false;
    {
      std::lock_guard<std::mutex> slot(t.Slot);
      afgebroken = t.Afgebroken;
    }
    QByteArray pdf = buffer.data();
    if (!afgebroken && !fout && goed && !delen.empty()) {
      bool delenGoed = true;
      for (auto& d : delen) delenGoed = delenGoed && d->Goed;
      eigen.Pdf = pdf;
      eigen.Begin = 0;
      if (delenGoed) pdf = NaaiDelen(alle);
      if (delenGoed && !pdf.isEmpty()) {
        ++GedeeldeBestanden;
        std::lock_guard<std::mutex> slot(t.Slot);
        t.Delen = static_cast<int>(alle.size());
      }
      delen.clear();
      if (!delenGoed || pdf.isEmpty()) {
        // Drawn again in one go, from the first page.
        ++OpnieuwGetekendeBestanden;
        QBuffer opnieuw;
        opnieuw.open(QIODevice::WriteOnly);
        {
          std::unique_ptr<QPdfWriter> writer = MaakPdfWriter(&opnieuw, t.DoelNaam);
          TPdfTekenaar tekenaar(t);
          goed = tekenaar.Begin(writer.get(), t.Instellingen);
          for (std::size_t j = 0; goed && j < t.Stukken.size(); ++j) Speel(t.Stukken[j], tekenaar, *writer);
          goed = tekenaar.Eind() && goed;
        }
        pdf = opnieuw.data();
      }
    }
    if (afgebroken) {
      melding.clear();  // the layer has said why
    } else if (!fout) {
      const std::string reden = SchrijfPdfBestand(t.DoelNaam, pdf, goed);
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
  // The parts are done (TWachtOpDelen): the pages are no longer needed.
  wachtOpDelen();
  {
    std::lock_guard<std::mutex> slot(t.Slot);
    std::deque<std::string>().swap(t.Stukken);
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
    if (!ControleerPdfDoel(doel)) return false;
    // The page measured as the PDF target measures it: the same device.
    PrinterGegevens = LeesPrinterGegevens(&meter, PapierVanPrinter, StandaardFont);
    PaginaLengte = PrinterGegevens.PaginaLengte;
    auto taak = std::make_unique<TPdfTaak>();
    taak->DoelNaam = doel;
    taak->Instellingen = TTekenInstellingen::VanLaag();
    taak->DeelDraden = &DeelDraden();
    taak->PaginasPerDeel = static_cast<std::size_t>(PaginasPerDeel.load());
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
  // Qt's PDF engine writes its fonts in the order of a hash table: a fixed
  // seed while the series draws makes every file the same for the same
  // return (see the PDF target); the random seed is back at the end.
  QHashSeed::setDeterministicGlobalSeed();
}

TPdfReeks::~TPdfReeks() {
  d_->WachtOpAlles();
  QHashSeed::resetRandomGlobalSeed();
  if (UitvoerDoel(5) == d_.get()) ZetUitvoerDoel(5, d_->vorige);
}

void TPdfReeks::ZetPaginasPerDeel(int paginas) { PaginasPerDeel = std::max(1, paginas); }

int TPdfReeks::InDelenGemaakt() { return GedeeldeBestanden.load(); }
int TPdfReeks::OpnieuwGetekend() { return OpnieuwGetekendeBestanden.load(); }

std::size_t TPdfReeks::AantalTaken() const { return d_->taken.size(); }

std::vector<int> TPdfReeks::Delen() const {
  std::vector<int> delen;
  for (const auto& t : d_->taken) {
    std::lock_guard<std::mutex> slot(t->Slot);
    delen.push_back(t->Delen);
  }
  return delen;
}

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
