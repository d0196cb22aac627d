#include "print/dialogs/afdrukrun.h"

#include <QCoreApplication>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <limits>
#include <memory>

#include "foundation/fileutils.h"
#include "foundation/sharedfile.h"
#include "foundation/zylfouten.h"
#include "platform/atomicfile.h"
#include "platform/codec1252.h"
#include "platform/shownname.h"
#include "platform/tempfolder.h"
#include "platform/messages.h"
#include "print/dialogs/afdrukdiensten.h"
#include "print/dialogs/afdrukomgeving.h"
#include "print/output/afdruklaag.h"
#include "print/output/documentbestand.h"
#include "print/output/qt/pdfreeks.h"

namespace {

using platform::MsgKind;

void Info(const std::string& tekst) {
  platform::messages().show(tekst, MsgKind::Information, platform::mbOK, 0);
}

// A write that was refused (a folder or file the user may not use): shown
// as the return's and the office data's refusals are.
void Geweigerd(const std::string& tekst) {
  platform::messages().show(tekst, MsgKind::Error, platform::mbOK, 0);
}

// A name as the user reads it (see platform::utf8ToCp1252Shown).
std::string Tekst(const std::string& utf8) { return platform::utf8ToCp1252Shown(utf8); }

std::string MetSlash(std::string map) {
  if (!map.empty() && map.back() != '/') map += '/';
  return map;
}

std::string NaamZonderMap(const std::string& pad) {
  const std::size_t p = pad.find_last_of('/');
  return p == std::string::npos ? pad : pad.substr(p + 1);
}

// The temporary file for the rich text of one job: a fresh private folder
// (mode 0700) in the given folder holds it, so that neither the file nor
// what the rich-text target writes beside it can be read by others; the
// folder goes with everything in it when the run ends. Null when the
// folder cannot hold one.
struct TTijdelijk {
  int Boven = -1;      // the folder it was made in, held (O_PATH)
  int MapFd = -1;      // the private folder, held
  std::string Naam;    // the private folder's name in Boven
  std::string Bestand;  // the file's path, for the rich-text target
  TTijdelijk() = default;
  TTijdelijk(const TTijdelijk&) = delete;
  TTijdelijk& operator=(const TTijdelijk&) = delete;
  ~TTijdelijk() {
    if (MapFd >= 0) {
      platform::removeTempFolderAt(Boven, Naam, MapFd);
      ::close(MapFd);
    }
    if (Boven >= 0) ::close(Boven);
  }
  // The file emptied for the next document, in the folder held.
  void Leeg() const { ::unlinkat(MapFd, kBestandsnaam, 0); }
  // What the rich-text target wrote, read back in the folder held, no link
  // followed; false when it cannot be read.
  bool Lees(std::string& bytes) const {
    std::string melding;
    return LeesGedeeld(MapFd, kBestandsnaam, Bestand, bytes, std::numeric_limits<std::size_t>::max() / 2, melding);
  }
  static constexpr const char* kBestandsnaam = "TmpErfDruk.~tf";
};

std::unique_ptr<TTijdelijk> MaakTijdelijk(const std::string& map) {
  // A print job waits on nobody: the write test tries the folder's lock
  // once.
  TTermijn eenPoging = TTermijn::ZonderWachten();
  if (map.empty() || !EnsureDirOk(map, eenPoging)) return nullptr;
  // Made and held by descriptor in a folder reached by the one rule for
  // links, where no one else can replace what this user makes: the
  // document's text never lands in a folder another user put in its place.
  auto t = std::make_unique<TTijdelijk>();
  t->Boven = platform::openTempParent(map, nullptr, nullptr);
  if (t->Boven < 0) return nullptr;
  t->MapFd = platform::makePrivateTempFolderAt(t->Boven, "TmpErfDruk-", t->Naam);
  if (t->MapFd < 0) return nullptr;
  t->Bestand = MetSlash(map) + t->Naam + "/" + TTijdelijk::kBestandsnaam;
  const int fd = ::openat(t->MapFd, TTijdelijk::kBestandsnaam, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0600);
  if (fd < 0) return nullptr;
  ::close(fd);
  return t;
}

}  // namespace

std::vector<TDocumentUitkomst> TPrintCheckedItems::Voeruit(const TAfdrukKeuze& keuze, bool naarPdf,
                                                           bool naarBestand, bool externeEditor) {
  std::vector<TDocumentUitkomst> uitkomst;
  AfdrukOmgeving().LeesKantoorgegevens();
  ZetPrintRekenhulpen(keuze.Rekenhulpen);
  if (bezig_ || aflevering_.Bezig()) {
    Info("Het programma / de printer is bezig. Wacht even voordat u opnieuw gaat printen.");
    return uitkomst;
  }
  bezig_ = true;
  try {
    Run(keuze, naarPdf, naarBestand, externeEditor, uitkomst);
  } catch (const std::exception& e) {
    Info(std::string("Het afdrukken is afgebroken:\r\n") + e.what());
  } catch (...) {
    Info("Het afdrukken is afgebroken.");
  }
  // The temporary file went with its folder at the end of the run.
  tijdelijk_.clear();
  Bestandsnaam.clear();
  bezig_ = false;
  return uitkomst;
}

void TPrintCheckedItems::Run(const TAfdrukKeuze& keuze, bool naarPdf, bool naarBestand,
                             bool externeEditor, std::vector<TDocumentUitkomst>& uitkomst) {
  TAfdrukOmgeving& omgeving = AfdrukOmgeving();
  Doel = 4;
  Bestandsnaam.clear();
  std::string tempNoot;
  const std::string tekstenMap = MetSlash(omgeving.TekstenMap());
  TTermijn eenPoging = TTermijn::ZonderWachten();  // as MaakTijdelijk
  std::string tekstenFout;
  const bool tekstenBruikbaar = !tekstenMap.empty() && EnsureDir(tekstenMap, tekstenFout, eenPoging);
  if ((naarPdf || externeEditor) && !tekstenMap.empty() && !tekstenBruikbaar &&
      std::any_of(std::begin(DocumentTabel), std::end(DocumentTabel),
                  [&keuze](const TDocumentRegel& r) { return keuze[r.Document]; })) {
    // Every PDF, and every document for the word processor, goes into the
    // texts area: one that cannot be used is said once, for the whole
    // command, and nothing is drawn.
    const std::string naam = platform::cp1252ToUtf8(GetAangifteNaam());
    for (const TDocumentRegel& regel : DocumentTabel)
      if (keuze[regel.Document])
        uitkomst.push_back({regel.Document,
                            tekstenMap + naam + (naarPdf ? std::string(regel.PdfAchtervoegsel)
                                                         : " " + std::string(regel.Titel) + ".rtf"),
                            false});
    Geweigerd(std::string(naarPdf ? "Er is geen Pdf-bestand gemaakt." : "Er is geen rtf-bestand gemaakt.") +
              "\r\nOpslaggebied tekst- (rtf- en pdf-) bestanden:\r\n" + tekstenFout);
    return;
  }

  // The temporary file lives until the end of this call, also after an
  // exception; the final block of the caller removes what the jobs left.
  std::unique_ptr<TTijdelijk> tijdelijk;
  if (!naarPdf) {
    const std::string temp = omgeving.TempMap();
    tijdelijk = MaakTijdelijk(temp);
    if (!tijdelijk) {
      tempNoot = "\r\n" + Tekst(temp) + "\r\n en";
      if (tekstenBruikbaar) tijdelijk = MaakTijdelijk(tekstenMap);
    }
    if (!tijdelijk) {
      Info("Onvoldoende rechten om (tijdelijke) printbestanden aan te maken in" + tempNoot + "\r\n" +
           Tekst(tekstenMap) + "\r\nEr kan niet worden geprint.");
      return;
    }
    tijdelijk_ = tijdelijk->Bestand;
    Bestandsnaam = tijdelijk_;
  }

  const std::string naam = GetAangifteNaam();
  const std::string naamUtf8 = platform::cp1252ToUtf8(naam);
  bool geproduceerd = false;
  std::vector<TRtfDocumentGegevens> documenten;
  // To PDF the documents are drawn side by side: each document's lines are
  // laid out here in turn, its pages drawn into its file on a thread of its
  // own. Which job belongs to which outcome, to learn at the end whether
  // its file was made.
  std::unique_ptr<TPdfReeks> reeks;
  if (naarPdf) reeks = std::make_unique<TPdfReeks>();
  std::vector<std::pair<std::size_t, std::size_t>> pdfTaken;  // outcome, job

  // The user went from the checks to one of their findings: this document
  // and those after it are not made, and nothing made yet is delivered.
  bool naarMelding = false;
  for (const TDocumentRegel& regel : DocumentTabel) {
    if (!keuze[regel.Document]) continue;
    const bool controles = regel.Controles == TControleMoment::Altijd ||
                           (regel.Controles == TControleMoment::ZonderAangifte &&
                            !keuze[TAfdrukDocument::Aangifte]);
    if (!naarMelding && controles && !omgeving.ToonControles()) naarMelding = true;
    if (naarMelding) {
      uitkomst.push_back({regel.Document, naarPdf ? tekstenMap + naamUtf8 + regel.PdfAchtervoegsel : std::string(),
                          false});
      continue;
    }
    TDocumentUitkomst u{regel.Document, {}, false};
    geproduceerd = true;
    if (naarPdf) {
      Doel = 5;
      Bestandsnaam = tekstenMap + naamUtf8 + regel.PdfAchtervoegsel;
      u.Bestand = Bestandsnaam;
      // An existing file is not removed here: the PDF target asks first.
      LeegPaginaBuffer();
      const std::size_t taak = reeks->AantalTaken();
      u.Gemaakt = DrukDocument(regel.Document);
      u.Paginas = AantalPaginas;
      if (reeks->AantalTaken() > taak) pdfTaken.emplace_back(uitkomst.size(), taak);
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    } else {
      Doel = 4;
      Bestandsnaam = tijdelijk_;
      tijdelijk->Leeg();
      LeegPaginaBuffer();
      u.Gemaakt = DrukDocument(regel.Document);
      u.Paginas = AantalPaginas;
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      if (u.Gemaakt) {
        TRtfDocumentGegevens doc;
        doc.Titel = regel.Titel;
        doc.KopVoetOpAllePaginas = regel.Document != TAfdrukDocument::Aangifte;
        doc.DocumentBestand = tekstenMap + naamUtf8 + " " + regel.Titel + ".rtf";
        if (!tijdelijk->Lees(doc.RtfRegels)) {
          u.Gemaakt = false;
        } else {
          u.Bestand = doc.DocumentBestand;
          documenten.push_back(std::move(doc));
        }
      }
    }
    uitkomst.push_back(u);
  }

  if (!geproduceerd && !naarMelding) {
    platform::messages().show("Er is niets geselecteerd om te printen", MsgKind::Warning,
                              platform::mbOK, 0);
    return;
  }

  // The files drawn before the stop are finished first, so that the box
  // names only what is really there.
  if (naarPdf) {
    const std::vector<bool> bestanden = reeks->Wacht();
    for (const auto& [u, taak] : pdfTaken)
      if (taak >= bestanden.size() || !bestanden[taak]) uitkomst[u].Gemaakt = false;
  }
  if (naarMelding) {
    const std::string waarom = "u ging naar een waarschuwing in plaats van \"Verder met afdrukken aangifte\" te kiezen.";
    std::string alGemaakt;
    for (const TDocumentUitkomst& u : uitkomst)
      if (naarPdf && u.Gemaakt) alGemaakt += "\r\n" + Tekst(NaamZonderMap(u.Bestand));
    if (alGemaakt.empty())
      Info("Er is niets afgedrukt: " + waarom + "\r\nVul de gegevens aan en druk daarna opnieuw af.");
    else
      Info("Het afdrukken is gestopt: " + waarom + "\r\nAl gemaakt in " + Tekst(tekstenMap) + ":" + alGemaakt +
           "\r\nDe andere documenten zijn niet gemaakt.");
    // What was made for the editor or the printer is not delivered.
    for (TDocumentUitkomst& u : uitkomst)
      if (!naarPdf) u.Gemaakt = false;
    return;
  }

  if (naarPdf) {
    std::string nietGemaakt;
    int gemaakt = 0;
    for (const TDocumentUitkomst& u : uitkomst) {
      if (u.Gemaakt) ++gemaakt;
      else nietGemaakt += "\r\n" + Tekst(NaamZonderMap(u.Bestand));
    }
    std::string bericht;
    if (gemaakt > 0)
      bericht = "Bestand(en) zijn geprint in " + Tekst(tekstenMap) + "\r\nonder de naam " + naam +
                "*.pdf";
    if (!nietGemaakt.empty()) bericht += (bericht.empty() ? "" : "\r\n") + std::string("Niet aangemaakt:") + nietGemaakt;
    Info(bericht);
    return;
  }

  if (documenten.empty()) {
    // Each document that could not be made may have said why in its own
    // box (or said nothing, when its text could not be read back): the
    // command says once that nothing reaches the editor, the word processor
    // or the printer.
    Info("Er is niets afgedrukt: geen van de documenten kon worden gemaakt.");
    return;
  }
  if (externeEditor) {
    NaarExterneEditor(documenten, uitkomst);
    return;
  }
  try {
    if (naarBestand) {
      aflevering_.ToonInEditor(documenten);
    } else {
      aflevering_.PrintAlle(documenten);
    }
  } catch (const std::exception& e) {
    Info(std::string(naarBestand ? "De documenten konden niet in de tekstverwerker worden getoond:\r\n"
                                 : "De documenten konden niet worden afgedrukt:\r\n") +
         e.what());
  }
}

void TPrintCheckedItems::NaarExterneEditor(const std::vector<TRtfDocumentGegevens>& documenten,
                                           std::vector<TDocumentUitkomst>& uitkomst) {
  for (const TRtfDocumentGegevens& doc : documenten) {
    TDocumentUitkomst* u = nullptr;
    for (TDocumentUitkomst& x : uitkomst)
      if (x.Bestand == doc.DocumentBestand) u = &x;
    // The box names the file; the reasons after it do not again.
    const auto nietGeschreven = [&](const std::string& waarom) {
      if (u) u->Gemaakt = false;
      Geweigerd("Het bestand " + Tekst(doc.DocumentBestand) + " kan niet worden geschreven:\r\n" + waarom);
    };
    // The texts area may be shared: the user is asked only about a file of
    // the user's own, and what lies there otherwise is named, not replaced.
    std::string reden;
    TAangifteOpSchijf gezien;
    const TDocumentPlek plek = BekijkDocumentPlek(doc.DocumentBestand, reden, gezien);
    if (plek == TDocumentPlek::Geweigerd) {
      nietGeschreven(reden);
      continue;
    }
    if (plek == TDocumentPlek::Eigen) {
      const int r = platform::messages().show(
          "Het editor bestand is al aanwezig: \r\n" + Tekst(NaamZonderMap(doc.DocumentBestand)) +
              "\r\nWilt u dit bestand overschrijven? ",
          MsgKind::Confirmation, platform::mbYesNo, 0);
      if (r != platform::mrYes) {
        if (u) u->Gemaakt = false;
        continue;
      }
    }
    try {
      SchrijfDocument(doc.DocumentBestand, doc.RtfRegels, gezien);
    } catch (const std::exception& e) {
      nietGeschreven(RedenZonderBestand(e));
      continue;
    }
    if (!AfdrukOmgeving().OpenDocument(doc.DocumentBestand))
      Info("Het bestand " + Tekst(doc.DocumentBestand) + " kan niet worden geopend.");
  }
}
