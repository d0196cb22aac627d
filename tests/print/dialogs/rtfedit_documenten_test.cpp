// The print dialog's documents of a realistic return in the editor, as
// "afdruk naar editor" delivers them: each printed line is one line in the
// editor, whatever the window's width, with its fields at their tab stops
// and the fonts and bold it was printed with; the lines are the lines the
// line-print layer printed; and what the editor saves reads back the same.
#include <QCheckBox>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dialogen_fixture.h"
#include "editorindeling.h"
#include "erven2021_fixture.h"
#include "platform/atomicfile.h"
#include "print/dialogs/afdrukdlg.h"
#include "print/dialogs/rtfedit.h"
#include "print/documents/documentstart.h"
#include "print/output/opnamedoel.h"
#include "print/output/rtflezer.h"
#include "print/output/winrtf.h"
#include "returndata/calc/recalculation.h"
#include "returndata/records/returndata.h"
#include "wachttot.h"

namespace {

using editorindeling::LeesIndeling;
using editorindeling::TAlinea;

// A line's characters without blanks and without the rule characters: a
// rule is a run of dashes on paper and a struck tab in the rich text, and
// fields that touch on paper stand apart at their tab stops.
QString Kern(const QString& regel) {
  QString k;
  for (const QChar c : regel)
    if (!c.isSpace() && c != '-' && c != '=' && c != '~' && c != '_') k += c;
  return k;
}

class EditorDocumentenTest : public DialoogTest {
 protected:
  void SetUp() override {
    DialoogTest::SetUp();
    // The program's own documents over the realistic return.
    HerstelDocumentRoutines();
    ZetDocumentKolommen();
    ASSERT_TRUE(erven2021fixture::OpenRealistischeAangifte()) << HerberekeningFoutmelding();
  }
  void TearDown() override {
    DialoogTest::TearDown();
    erven2021fixture::SluitRealistischeAangifte();
    returndata::WisAangifte();
  }

  // The document's pages as the line-print layer prints them.
  std::vector<TOpgenomenPagina> Gedrukt(TAfdrukDocument document) {
    TOpnameUitvoer opname;
    opname.PaginaLengteBijOpenen = 64;
    ZetUitvoerDoel(2, &opname);
    Doel = 2;
    LeegPaginaBuffer();
    EXPECT_TRUE(DrukDocument(document));
    ZetUitvoerDoel(2, nullptr);
    return opname.Paginas;
  }

  // The printed lines that hold text, without the page headers: the rich
  // text keeps the header apart from the body (in its header group), so
  // the header's lines are taken off the top of every page.
  static std::vector<const TOpgenomenRegel*> Romp(const std::vector<TOpgenomenPagina>& paginas,
                                                  const TRtfDocument& model) {
    std::vector<QString> kop;
    for (const TRtfAlinea& a : model.Kop) {
      QString t;
      for (const TRtfStuk& s : a.Stukken) t += s.PaginaVeld ? QString("#") : platform::qt::toQString(s.Tekst);
      if (!Kern(t).isEmpty()) kop.push_back(Kern(t));
    }
    // The page-number field shows the page's own number.
    const auto isKopregel = [](const QString& kopregel, const QString& regel) {
      const qsizetype veld = kopregel.indexOf('#');
      if (veld < 0) return kopregel == regel;
      return regel.startsWith(kopregel.left(veld)) && regel.size() > veld;
    };
    std::vector<const TOpgenomenRegel*> uit;
    for (const TOpgenomenPagina& p : paginas) {
      std::vector<const TOpgenomenRegel*> regels;
      for (const TOpgenomenRegel& r : p.Regels)
        if (!r.Klein && !Kern(platform::qt::toQString(r.Tekst())).isEmpty()) regels.push_back(&r);
      std::size_t k = 0;
      while (k < kop.size() && k < regels.size() &&
             isKopregel(kop[k], Kern(platform::qt::toQString(regels[k]->Tekst()))))
        ++k;
      regels.erase(regels.begin(), regels.begin() + static_cast<std::ptrdiff_t>(k == kop.size() ? k : 0));
      uit.insert(uit.end(), regels.begin(), regels.end());
    }
    return uit;
  }
};

TEST_F(EditorDocumentenTest, EveryDocumentShowsAsPrintedAndSavesAsShown) {
  std::map<std::string, std::vector<TOpgenomenPagina>> gedrukt;
  for (const TDocumentRegel& r : DocumentTabel) gedrukt[r.Titel] = Gedrukt(r.Document);

  std::unique_ptr<TAfdrukDlg> dlg(MaakForm<TAfdrukDlg>(nullptr));
  Toon(dlg.get());
  for (const TDocumentRegel& r : DocumentTabel) dlg->Vinkje(r.Document)->setChecked(true);

  std::vector<std::string> getoond;
  ModaalWacht editorOpen = ZodraModaal<TRTFEdit>([&](TRTFEdit* editor) {
    const QString familie = QFontInfo(QFont(platform::qt::toQString(PrinterInstellingen.HetFont))).family();
    for (int i = 0; i < editor->TabSet1->count(); ++i) {
      const TRtfFileInfo& info = *editor->Documenten()[static_cast<std::size_t>(i)];
      SCOPED_TRACE(info.Titel);
      getoond.push_back(info.Titel);
      editor->TabSet1->setCurrentIndex(i);
      const TRtfDocument model = LeesRtf(info.RtfRegels);
      // The lines do not depend on the window: a narrow one scrolls.
      std::vector<TAlinea> eerste;
      for (const QSize maat : {QSize(1366, 740), QSize(480, 400)}) {
        editor->resize(maat);
        QApplication::processEvents();
        const std::vector<TAlinea> indeling = LeesIndeling(*editor->HuidigeEditor());
        if (eerste.empty()) {
          eerste = indeling;
          editorindeling::VergelijkMetModel(indeling, model);
        } else {
          EXPECT_EQ(indeling, eerste) << "at " << maat.width() << " pixels wide";
        }
      }
      // Printed in the printer's font, as on paper and in the PDF.
      ASSERT_FALSE(model.Fonts.empty());
      EXPECT_EQ(model.Fonts[0], PrinterInstellingen.HetFont);
      for (const TAlinea& a : eerste)
        for (const auto& look : a.Looks) EXPECT_TRUE(look.Beschrijving.startsWith(familie + " ")) << look.Beschrijving.toStdString();

      // The editor's lines are the printed lines, in their order, and each
      // left-aligned field stands at its column on paper.
      std::vector<const TAlinea*> inEditor;
      for (const TAlinea& a : eerste)
        if (!Kern(a.Tekst).isEmpty()) inEditor.push_back(&a);
      const std::vector<const TOpgenomenRegel*> opPapier = Romp(gedrukt[info.Titel], model);
      std::vector<QString> kernEditor, kernPapier;
      for (const TAlinea* a : inEditor) kernEditor.push_back(Kern(a->Tekst));
      for (const TOpgenomenRegel* r : opPapier) kernPapier.push_back(Kern(platform::qt::toQString(r->Tekst())));
      EXPECT_EQ(kernEditor, kernPapier);
      if (kernEditor == kernPapier) {
        int verkeerd = 0;
        for (std::size_t k = 0; k < inEditor.size() && verkeerd < 5; ++k) {
          const std::string waarom = editorindeling::LinksVeldenNietOpHunKolom(
              *inEditor[k], *opPapier[k], WinRtf().TwipsPerKolom, PrinterInstellingen.LinkerM);
          if (waarom.empty()) continue;
          ++verkeerd;
          ADD_FAILURE() << "line \"" << inEditor[k]->Tekst.toStdString() << "\":" << waarom;
        }
      }

      // Saved and opened again: the same rich text, laid out the same.
      const std::string pad = dir.file("opgeslagen " + std::to_string(i) + ".rtf");
      editor->KiesOpslagBestand = [&pad](const std::string&, const std::string&, const std::string&) {
        return pad;
      };
      ASSERT_TRUE(editor->SlaDocumentOp());
      std::string opgeslagen;
      ASSERT_TRUE(platform::readWholeFile(pad, opgeslagen));
      EXPECT_EQ(LeesRtf(opgeslagen), model);
      TRTFEdit tweede;
      tweede.resize(1366, 740);
      ASSERT_TRUE(tweede.OpenBestand(pad));
      tweede.show();
      QApplication::processEvents();
      EXPECT_EQ(LeesIndeling(*tweede.HuidigeEditor()), eerste);
    }
    editor->close();
  });
  QTest::mouseClick(dlg->sbBestand, Qt::LeftButton);
  ASSERT_TRUE(WachtTot([&] { return editorOpen.Gedaan(); }));
  std::vector<std::string> titels;
  for (const TDocumentRegel& r : DocumentTabel) titels.push_back(r.Titel);
  EXPECT_EQ(getoond, titels);
  EXPECT_TRUE(Berichten().empty());
}

}  // namespace
