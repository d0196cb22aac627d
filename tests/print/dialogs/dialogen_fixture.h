#pragma once
// What the print dialogs' tests share: a layer in its start-up state with
// the drawing targets installed, recording messages and beeps, a recording
// environment (checks, folders, the shell, the currency option, the
// storage-area questions) and fake documents of known page counts that
// log when they run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "platform/beep.h"
#include "platform/messages.h"
#include "print/dialogs/afdrukdiensten.h"
#include "print/dialogs/afdrukomgeving.h"
#include "print/dialogs/documenttabel.h"
#include "print/output/afdruklaag.h"
#include "print/output/printerinstellingen.h"
#include "print/output/qt/canvasuitvoer.h"
#include "print/output/regelbewerkingen.h"
#include "tempdir.h"
#include "ui/controls/grid/inplaceedit.h"
#include "ui/controls/grid/kolomgrid.h"

class FakeOmgeving : public TAfdrukOmgeving {
 public:
  std::vector<std::string>* log = nullptr;
  std::string teksten;
  std::string temp;
  std::vector<std::string> geopend;
  bool eenvoudig = false;
  std::vector<bool> eenvoudigGezet;
  std::string nieuweMap;
  std::vector<std::pair<std::string, std::string>> opgeslagen;  // key, folder stored in the user's settings
  int keuze = -1;
  std::vector<std::string> keuzeKoppen;
  std::string gekozenBestand;
  int gewijzigdGezet = 0;
  // Runs as each of the storage-area questions is asked (the folder, then
  // the choice about a file there), before it is answered.
  std::function<void(const char* vraag)> bijVraag;

  // The checks: a finding followed (false) from the given check on, 1-based;
  // 0: the user always goes on.
  int naarMeldingBij = 0;
  int controlesGetoond = 0;
  bool ToonControles() override {
    if (log) log->push_back("controles");
    ++controlesGetoond;
    return naarMeldingBij == 0 || controlesGetoond < naarMeldingBij;
  }
  std::string TekstenMap() override { return teksten; }
  std::string TempMap() override { return temp; }
  bool OpenDocument(const std::string& pad) override {
    geopend.push_back(pad);
    return true;
  }
  bool EenvoudigValutaSymbool() override { return eenvoudig; }
  void SetEenvoudigValutaSymbool(bool aan) override {
    eenvoudig = aan;
    eenvoudigGezet.push_back(aan);
  }
  std::string KiesOpslaggebied(const std::string&, const std::string&) override {
    if (bijVraag) bijVraag("map");
    return nieuweMap;
  }
  void ZetOpslaggebied(const std::string& sleutel, const std::string& map) override {
    opgeslagen.emplace_back(sleutel, map);
  }
  int MaakKeuzeUitTekst(const std::string& kop, const std::string&,
                        const std::vector<std::string>&) override {
    if (bijVraag) bijVraag("keuze");
    keuzeKoppen.push_back(kop);
    return keuze;
  }
  std::string KiesBestand(const std::string&, const std::string&) override { return gekozenBestand; }
  void ZetGewijzigd(bool) override { ++gewijzigdGezet; }
};

class DialoogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HerstelAfdrukLaag();
    HerstelRegelBewerkingen();
    ToonAlleGroepen();
    ZetStandaardPrinterInstellingen();
    InstalleerAfdrukUitvoer();
    ZetBerichtenVerwerker(nullptr);
    PrinterMap = dir.file("instellingen") + "/";
    PrinterBestandsnaam = "Boedix2021.prs";
    std::filesystem::create_directories(dir.file("teksten"));
    std::filesystem::create_directories(dir.file("temp"));
    omgeving.log = &log;
    omgeving.teksten = dir.file("teksten") + "/";
    omgeving.temp = dir.file("temp");
    ZetAfdrukOmgeving(&omgeving);
    ZetAangifteNaam("Jansen");
    for (const TDocumentRegel& r : DocumentTabel) Documentpaginas(r.Document, 1);
  }
  void TearDown() override {
    if (AfdrukOpen) SluitAfdruk();
    HerstelDocumentRoutines();
    ZetAfdrukOmgeving(nullptr);
    ZetUitvoerDoel(0, nullptr);
    ZetUitvoerDoel(2, nullptr);
    ZetUitvoerDoel(5, nullptr);
    HerstelAfdrukLaag();
    ToonAlleGroepen();
  }

  // A fake document of the given pages; logs "doc:<title>" when it runs.
  void Documentpaginas(TAfdrukDocument d, int paginas) {
    const std::string titel = DocumentRegel(d).Titel;
    ZetDocumentRoutine(d, [this, titel, paginas] {
      log.push_back("doc:" + titel);
      for (int p = 1; p <= paginas; ++p) {
        PrintRegel(titel + " pagina " + std::to_string(p));
        if (p < paginas) PrintBufferEnSluitPagina();
      }
      PrintBuffer();
    });
  }

  // Lets the event loop run as between two keystrokes (posted focus moves
  // and the messages they post in turn).
  static void Wacht() {
    for (int i = 0; i < 6; ++i) QApplication::processEvents();
  }
  // Shows a dialog as the user gets it: shown, active and bound.
  static void Toon(QWidget* dialoog) {
    dialoog->show();
    dialoog->activateWindow();
    (void)QTest::qWaitForWindowActive(dialoog);
    Wacht();
  }
  // Types into a column grid's cell as the user does: the cell entered,
  // its text replaced, then the closing key (Qt::Key_unknown: none, the
  // text stays in the cell's editor).
  static void Typ(TKolomGrid* grid, int rij, const QString& tekst, Qt::Key toets) {
    grid->setFocus(Qt::TabFocusReason);
    Wacht();
    grid->FocusCell(0, rij + grid->FixedRows(), true);
    Wacht();
    QLineEdit* e = grid->InplaceEditor();
    ASSERT_NE(e, nullptr);
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, tekst);
    if (toets != Qt::Key_unknown) QTest::keyClick(e, toets);
    Wacht();
  }

  static bool HeeftFocus(TKolomGrid* g) {
    QWidget* f = QApplication::focusWidget();
    return f == g || f == g->InplaceEditor();
  }

  std::vector<std::string> Berichten() const {
    std::vector<std::string> r;
    for (const auto& c : berichten.service.calls()) r.push_back(c.text);
    return r;
  }

  TempDir dir;
  std::vector<std::string> log;
  FakeOmgeving omgeving;
  platform::ScopedRecordingMessages berichten;
  platform::ScopedCountingBeeper piep;
};
