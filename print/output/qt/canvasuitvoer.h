#pragma once
// The output targets that draw: the screen preview (0) on a paint device
// the preview hands over, the printer (2) and the PDF file (5). Lines are
// drawn in character columns: a column c runs from Round((c - 1) x
// KarWijdte) + 1 to Round(c x KarWijdte), halves to even.
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "foundation/returnmark.h"
#include "print/output/metrieken.h"
#include "print/output/qt/canvas.h"
#include "print/output/qt/hashseedguard.h"
#include "print/output/qt/printerkeuze.h"
#include "print/output/uitvoerdoel.h"

// What a drawing job draws with: the six fonts, the shading and the line
// under totals of the layer (a document may apply the print settings anew
// while its job runs: each line is drawn with those of the moment it is
// drawn), and the page measured when the job opened. A job keeps its own
// copy, so that a job drawn on another thread does not read the layer.
struct TTekenInstellingen {
  TLettertype Standaard;
  TLettertype GrootVet;
  TLettertype Kop1;
  TLettertype Kop2;
  TLettertype SubKop;
  TLettertype PaginaKop;
  int GrijsNiveau = 224;
  int LijnOnderTotaal = 1;
  char LijnTeken = '~';
  TPrinterGegevens Gegevens;
  // The layer's settings as they are now, with the page last measured.
  static TTekenInstellingen VanLaag();
  // Whether the fonts, shading and line under totals are the layer's now.
  bool GelijkAanLaag() const;
  // Takes the layer's fonts, shading and line under totals (not the page).
  void NeemLaagOver();
};

class TCanvasUitvoer : public TUitvoerDoel {
 public:
  void Veld(const TVeld& veld) override;
  void Stijl(char code) override;
  void EindeRegel() override;
  void KleineWitregel() override;

  // The drawing variables.
  long double KarWijdte = 0.0L;
  int RegelHoogte = 0;
  int Interlinie = 0;
  bool FontVet = false;
  bool FontCursief = false;

  int KolomBegin(int kolom) const;
  int KolomEind(int kolom) const;
  void BerekenGlobalePrintervariabelen();
  void ZetCanvasFont(const TLettertype& font);
  void ZetCanvasStijl(char code);
  void PrintText(const std::string& tekst, int beginkolom, bool gemarkeerd, TUitlijning uitlijning,
                 int eindkolom);
  void VulGrijs(int x1, int y1, int x2, int y2);
  TCanvas& Canvas() { return canvas_; }
  const TTekenInstellingen& Instellingen() const { return inst_; }
  void ZetInstellingen(const TTekenInstellingen& instellingen) { inst_ = instellingen; }

 protected:
  // Before a field or a style is drawn: the layer's settings of the moment
  // (a target that is handed its settings does nothing).
  virtual void VolgLaag() {
    if (!inst_.GelijkAanLaag()) inst_.NeemLaagOver();
  }
  virtual bool IsScherm() const { return false; }
  // Font sizes on this canvas: points on a device, pixels on the screen.
  QFont CanvasFont(const TLettertype& font, int grootte) const;
  void Lijn(int x1, int x2, int dy, int breedte);
  // Starts drawing on the device: measures, sets the variables and the
  // page; false when the painter cannot start.
  bool BeginTekenen(QPaintDevice* device, TPrinterMeter& meter, const QPointF& oorsprong);
  // The same with the settings and page of a job measured before.
  bool BeginTekenen(QPaintDevice* device, const TTekenInstellingen& instellingen, const QPointF& oorsprong);
  void EindTekenen();

  TTekenInstellingen inst_;
  // Round(k x KarWijdte) for the columns of a line, worked out once for
  // each column width (every field asks for two of them).
  int KolomX(int k) const;
  mutable std::array<int, 256> kolomX_{};
  mutable long double kolomXBreedte_ = -1.0L;
  TCanvas canvas_;
  QPainter painter_;
  QFont fontNu_;
  TLettertype lettertypeNu_;
};

// Target 0: draws the page ToonPagina on the device the preview hands
// over, in screen pixels at the preview's scale.
class TSchermUitvoer : public TCanvasUitvoer {
 public:
  // The device to draw on (not owned); nullptr: none.
  void ZetApparaat(QPaintDevice* device) { device_ = device; }
  bool OpenUitvoer() override;
  bool SluitUitvoer() override;
  void NieuwePagina() override {}

 protected:
  bool IsScherm() const override { return true; }

 private:
  QPaintDevice* device_ = nullptr;
};

// Target 2: the selected printer.
class TPrinterUitvoer : public TCanvasUitvoer {
 public:
  bool OpenUitvoer() override;
  bool SluitUitvoer() override;
  void NieuwePagina() override;
  void Afbreken() noexcept override;

 private:
  bool afgebroken_ = false;
  std::unique_ptr<TApparaatMeter> meter_;
};

// Target 5: the PDF file Bestandsnaam, drawn with QPdfWriter (A4, 600
// dots per inch, the origin at the default offsets of 100 dots). The pages
// are drawn in memory and the file is put in place when the job closes,
// the way the return file is saved (it names persons and their citizen
// service numbers): a new file the user's alone (0600), or the office's
// where the office shares the folder, a replaced one keeping its mode and
// group. Its name lies in the texts storage area, which an office may
// share: only nothing, a file of the user's own, or in the office's folder
// one the user may replace, is replaced there (SchrijfDocument).
class TPdfUitvoer : public TCanvasUitvoer {
 public:
  bool OpenUitvoer() override;
  bool SluitUitvoer() override;
  void NieuwePagina() override;
  void Afbreken() noexcept override;

 private:
  QBuffer buffer_;
  std::unique_ptr<QPdfWriter> writer_;
  std::unique_ptr<TApparaatMeter> meter_;
  bool geopend_ = false;
  std::string doelNaam_;
  TAangifteOpSchijf gezien_;  // what lay under the name when asked about
  bool afgebroken_ = false;
  std::optional<TVastHashZaad> vastZaad_;  // from open to close
};

// What a PDF file needs before it is drawn: the question before a file of
// the user's own is replaced (anything else under the name is named and
// left, see documentbestand.h), a name, a folder that can be written and a
// standard font that can be printed; false when it must not be made (the
// reason has been shown). gezien: what lay under the name when looked at
// (and asked about), the only file the PDF may replace.
bool ControleerPdfDoel(const std::string& doelNaam, TAangifteOpSchijf& gezien);
// The writer of a PDF file (A4, 600 dots per inch, the file's name as its
// title) on the device.
std::unique_ptr<QPdfWriter> MaakPdfWriter(QIODevice* device, const std::string& doelNaam);
// Puts the drawn file in place, replacing only the file gezien
// (ControleerPdfDoel); '' when written, else the reason (without the
// file's name, which the box around it gives).
std::string SchrijfPdfBestand(const std::string& doelNaam, const QByteArray& pdf, bool goed,
                              const TAangifteOpSchijf& gezien);

// The job title of printer jobs.
extern const char* const AfdrukTaakTitel;

// Checks the selected printer: when it is no longer there, asks whether to
// print on the one now selected; false on Abort or an error.
bool ResetPrinter();

// Registers targets 0, 2 and 5, the measurer of the rich-text file and the
// hook that keeps the window responsive during a job.
void InstalleerAfdrukUitvoer();
TSchermUitvoer& SchermUitvoer();
TPrinterUitvoer& PrinterUitvoer();
TPdfUitvoer& PdfUitvoer();
