/*
 * Drives the topic dialog through a real TZylKarvelon, from the page title to what is finally
 * opened. A topic ends in one of four places: the desktop's opener, the infobase viewer, the
 * second product or the PDF reader. The opener is replaced by a recorder and both programs by a
 * shell script that writes down its arguments, while messages go to a recording service. The
 * fixture writes link files and registers to a temporary folder and builds the component at its
 * first use, so a test has to change the registers before that.
 */
#include "ui/screens/reference/karvelonselectdlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "brq_encoder.h"
#include "tests/ui/framework/fakes/fakeforms.h"
#include "tests/ui/framework/fakes/fakecontrols.h"
#include "foundation/sysinfo.h"
#include "platform/messages.h"
#include "readerfixture.h"
#include "tempdir.h"
#include "wachttot.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/screens/reference/pdfreaderdlg.h"
#include "ui/screens/reference/zylkarvelon.h"

namespace {

namespace fs = std::filesystem;

// Records what the desktop is asked to open.
struct OpnameDiensten : wtAlg32::SysteemDiensten {
  std::vector<std::string> geopend;
  // Reporting success makes the caller go on as if the desktop had opened the address.
  bool open(const std::string& doel, wtAlg32::OpenDoel) override {
    geopend.push_back(doel);
    return true;
  }
  bool kiesBestand(const wtAlg32::BestandsKeuze&, std::string&) override { return false; }
};

// Binary mode keeps the bytes of link files and the line ends of the registers as they are given.
void Schrijf(const fs::path& pad, const std::string& inhoud) {
  fs::create_directories(pad.parent_path());
  std::ofstream(pad, std::ios::binary | std::ios::trunc) << inhoud;
}

// A stand-in program: writes its arguments (one a line) and its working
// folder to the file named by $KARVELON_UIT, then sleeps.
void StandIn(const fs::path& pad) {
  // Each argument gets a line of its own, so a test can see whether a value with blanks arrived as
  // one argument. The exec replaces the shell by the sleep under the same process id: ending that
  // process leaves no child behind.
  Schrijf(pad,
          "#!/bin/sh\n"
          "{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; printf 'map=%s\\n' \"$(pwd)\"; } > \"$KARVELON_UIT.tmp\"\n"
          "mv \"$KARVELON_UIT.tmp\" \"$KARVELON_UIT\"\n"
          // Without the test's output: a program started on its own would
          // otherwise hold the runner's pipe open until it ends.
          "exec sleep 30 </dev/null >/dev/null 2>&1\n");
  // The script needs the execute bit, since the tests also use files that are not fit to be
  // started.
  fs::permissions(pad, fs::perms::owner_all);
}

std::vector<std::string> WachtOpUitvoer(const std::string& bestand) {
  // The stand-in writes its file whole (through a rename) once it runs.
  const auto eind = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRuimeWachttijdMs);
  // After the waiting time the result is an empty list, so the comparison fails instead of
  // hanging. A file from an earlier start ends the wait at once; a test that starts two programs
  // therefore removes it in between.
  while (!fs::exists(bestand) && std::chrono::steady_clock::now() < eind)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::vector<std::string> regels;
  std::ifstream in(bestand);
  for (std::string r; std::getline(in, r);) regels.push_back(r);
  return regels;
}

class KarvelonDlg : public ::testing::Test {
 protected:
  void SetUp() override {
    wtAlg32::ZetSysteemDiensten(&opener_);
    prog_ = tmp_.path() / "prog";
    uit_ = tmp_.file("uit.txt");
    ::setenv("KARVELON_UIT", uit_.c_str(), 1);
    // Two titles for this program.
    brq::Bestand erf;
    erf.Code = "QQQ2021";
    erf.Naam = "Dravik Karvelon Erfrecht";
    erf.Kleur = 0x0000C0FF;  // orange (0x00BBGGRR)
    // The keywords of the three records differ in case and blanks only, so one page title finds
    // them all. The second topic name contains quotes, for the test that refuses them.
    erf.Records = {{false, "Overledene", "", "Erfrecht & schenking", "overledene", "erf_overl", {"Overledene, personalia"}},
                   {false, "Aanhalingsteken", "", "Het \"testament\"", "", "", {"overledene, personalia"}}};
    brq::Bestand sch;
    sch.Code = "SCH2021";
    sch.Naam = "Dravik Karvelon Schenken";
    sch.Kleur = 0x00FFC000;  // light blue
    sch.Records = {{false, "Schenkingen", "vooraf", "Schenkingen vooraf", "", "plx vraag", {" Overledene, Personalia "}}};
    Schrijf(prog_ / "qqq2021.brq", erf.Bytes());
    Schrijf(prog_ / "sch2021.brq", sch.Bytes());
    // The file can stay empty: its name gives the program key "boedix", and its folder is where
    // the link files are looked for.
    Schrijf(prog_ / "Boedix2021", "");
    bronnen_.ProgrammaBestand = (prog_ / "Boedix2021").string();
    bronnen_.Register = tmp_.file("Register.ini");
    bronnen_.DocumentRegister = tmp_.file("Morvane.ini");
    Schrijf(bronnen_.Register, "");
    Schrijf(bronnen_.DocumentRegister, "");
    HoofdVenster();
  }
  void TearDown() override {
    // The component was given the main window and goes first. The opener is taken away after both,
    // because it is a member of this fixture and must not stay registered once the fixture is
    // gone.
    karvelon_.reset();
    hoofd_.reset();
    wtAlg32::ZetSysteemDiensten(nullptr);
    ::unsetenv("KARVELON_UIT");
  }
  void HoofdVenster() {
    hoofd_.reset(MaakForm<fakes::TelHoofdForm>());
    fakes::ToonActief(hoofd_.get());
  }
  TZylKarvelon& Karvelon() {
    // Built late, so that a test can first write its registers. After karvelon_.reset() the next
    // call builds a new component, which sees registers that were changed meanwhile.
    if (!karvelon_) karvelon_ = std::make_unique<TZylKarvelon>(hoofd_.get(), bronnen_);
    return *karvelon_;
  }
  TKarvelonSelectDlg* Toon(const std::string& paginaTitel) {
    // The component takes the keyword from this global, not from an argument, so it has to be set
    // before the call. The result is null when no dialog was made.
    PaginaTitel = paginaTitel;
    Karvelon().ToonOnderwerpen();
    return Karvelon().SelectDlg();
  }
  template <class T>
  T* Kind(TKarvelonSelectDlg* d, const char* naam) {
    // Finds a control by its object name and type; a control renamed in the dialog gives null
    // here.
    return d->findChild<T*>(QString::fromLatin1(naam));
  }
  // Gives the component's own title, not a copy: a test that sets a field changes what the dialog
  // and Execute see. The reference ends with the component, so it must be fetched again after a
  // reset.
  TBRQInfo& Titel(const char* sleutel) { return *Karvelon().Titels().Titel(sleutel); }
  const TBrqRecord& Record(const char* sleutel, int i) { return *Titel(sleutel).Records[std::size_t(i)]; }

  fakes::Omgeving omgeving_;
  platform::ScopedRecordingMessages boxen_;
  OpnameDiensten opener_;
  TempDir tmp_;
  fs::path prog_;
  std::string uit_;
  TKarvelonTitels::TBronnen bronnen_;
  std::unique_ptr<fakes::TelHoofdForm> hoofd_;
  std::unique_ptr<TZylKarvelon> karvelon_;
};

TEST_F(KarvelonDlg, WithoutADocumentTheTopicOpensOnline) {
  Karvelon().ZetSite("https://kwintor.test");
  TKarvelonSelectDlg* d = Toon("  OVERLEDENE, personalia ");
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(d->windowTitle(), "Relevante onderwerpen in Dravik Karvelon");
  auto* cd = Kind<QCheckBox>(d, "cbOpCdRom");
  EXPECT_FALSE(cd->isEnabled());
  EXPECT_FALSE(cd->isChecked());
  auto* lijst = Kind<QListWidget>(d, "lbBrq");
  // Sorted, case ignored; the first line chosen.
  ASSERT_EQ(lijst->count(), 3);
  EXPECT_EQ(lijst->item(0)->text(), "Aanhalingsteken");
  EXPECT_EQ(lijst->item(1)->text(), "Overledene");
  EXPECT_EQ(lijst->item(2)->text(), "Schenkingen (vooraf)");
  EXPECT_TRUE(d->MeerdereTitels());
  lijst->setCurrentRow(1);
  EXPECT_EQ(Kind<QLabel>(d, "lbKarvelonName")->text(), "In Dravik Karvelon Erfrecht");
  QTest::mouseClick(Kind<QPushButton>(d, "bbBrqOk"), Qt::LeftButton);
  // Subject code "qqq" is not in the subject map: its own folder.
  ASSERT_EQ(opener_.geopend.size(), 1u);
  // The blanks and the ampersand are encoded, so that the topic name stays one part of the path.
  // The folder is the code without its last four characters, in lower case.
  EXPECT_EQ(opener_.geopend[0], "https://kwintor.test/content/karvelonken/qqq/2021/Erfrecht%20%26%20schenking.aspx");
  EXPECT_FALSE(d->isVisible());
  EXPECT_TRUE(boxen_.service.calls().empty());
}

TEST_F(KarvelonDlg, EnterReleasedAnywhereClicksTheShowCommand) {
  Karvelon().ZetSite("https://kwintor.test");
  TKarvelonSelectDlg* d = Toon("overledene, personalia");
  Kind<QListWidget>(d, "lbBrq")->setCurrentRow(1);
  auto* alles = Kind<QCheckBox>(d, "cbAlles");
  alles->setFocus();
  // Press and release are sent apart to show which of them acts. The focus is on a check box, so
  // it is the dialog that handles the key and not the button itself.
  QTest::keyPress(alles, Qt::Key_Return);
  EXPECT_TRUE(opener_.geopend.empty()) << "pressing alone does nothing";
  EXPECT_TRUE(d->isVisible());
  QTest::keyRelease(alles, Qt::Key_Return);
  ASSERT_EQ(opener_.geopend.size(), 1u);
  EXPECT_FALSE(d->isVisible());
}

TEST_F(KarvelonDlg, TheShowCommandIsEnabledExactlyWhenALineIsChosen) {
  TKarvelonSelectDlg* d = Toon("geen pagina met die titel");
  auto* ok = Kind<QPushButton>(d, "bbBrqOk");
  EXPECT_EQ(Kind<QListWidget>(d, "lbBrq")->count(), 0);
  EXPECT_FALSE(ok->isEnabled());
  // This sends press and release, and still nothing opens, because the show command is disabled
  // while the list is empty.
  QTest::keyClick(Kind<QListWidget>(d, "lbBrq"), Qt::Key_Return);
  EXPECT_TRUE(opener_.geopend.empty());
  EXPECT_TRUE(d->isVisible());
  // "Alles tonen" lists every topic of this program.
  QTest::mouseClick(Kind<QCheckBox>(d, "cbAlles"), Qt::LeftButton);
  EXPECT_EQ(Kind<QListWidget>(d, "lbBrq")->count(), 3);
  EXPECT_TRUE(ok->isEnabled());
  // In Qt this leaves the current item as it is, so the command has to go by the selection and not
  // by the current row. No click takes place either, hence the direct call of the handler.
  Kind<QListWidget>(d, "lbBrq")->clearSelection();
  d->lbBrqClick();
  EXPECT_FALSE(ok->isEnabled());
}

TEST_F(KarvelonDlg, ColourModeDrawsEachLineOnItsTitlesColour) {
  TKarvelonSelectDlg* d = Toon("overledene, personalia");
  auto* kleuren = Kind<QCheckBox>(d, "cbKleuren");
  ASSERT_TRUE(kleuren->isVisible());  // two titles
  QTest::mouseClick(kleuren, Qt::LeftButton);
  auto* lijst = Kind<QListWidget>(d, "lbBrq");
  lijst->setCurrentRow(0);
  const QImage beeld = lijst->viewport()->grab().toImage();
  auto kleurVan = [&](int rij) {
    const QRect r = lijst->visualItemRect(lijst->item(rij));
    // Two pixels from the right edge, where the short texts do not reach, so the background is
    // measured and not a letter.
    return beeld.pixelColor(r.right() - 2, r.center().y());
  };
  EXPECT_EQ(kleurVan(0), QColor(0, 0, 128));          // chosen: navy
  // The lowest byte is red: 0x0000C0FF gives red FF, green C0 and blue 00, and 0x00FFC000 gives
  // red 00, green C0 and blue FF.
  EXPECT_EQ(kleurVan(1), QColor(0xFF, 0xC0, 0x00));   // QQQ2021: TColor 0x0000C0FF
  EXPECT_EQ(kleurVan(2), QColor(0x00, 0xC0, 0xFF));   // SCH2021: TColor 0x00FFC000
}

TEST_F(KarvelonDlg, TheInfobaseViewerGetsAnArgumentListAndItsWorkingFolder) {
  const fs::path viewer = tmp_.path() / "bin" / "views";
  StandIn(viewer);
  const fs::path gedeeld = tmp_.path() / "common";
  fs::create_directories(gedeeld / "Folio Shared");
  // The viewer comes from its App Paths entry. Its working folder is "Folio Shared" below the
  // common files folder, not the folder of the program itself.
  Schrijf(bronnen_.Register,
          "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\views.Exe]\n@=" +
              viewer.string() + "\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion]\nCommonFilesDir=" +
              gedeeld.string() + "\n");
  TBRQInfo& erf = Titel("qqq2021");
  erf.NfoAanwezig = true;
  erf.NfoBestand = "/data/QQQ 2021.sdw";
  ASSERT_TRUE(Karvelon().Execute(erf, Record("qqq2021", 0), TZylKarvelon::ModusLokaal));
  // The path with a blank arrives as a single argument, as does the topic with its blanks and
  // ampersand: no shell takes the line apart.
  EXPECT_EQ(WachtOpUitvoer(uit_),
            (std::vector<std::string>{"-q", "[groep Erfrecht & schenking]", "-i/data/QQQ 2021.sdw", "-l1043",
                                      "-cSoftware\\zylrom", "map=" + (gedeeld / "Folio Shared").string()}));
  // No topic name: the query form.
  fs::remove(uit_);
  // A copy, so that the loaded record keeps its topic. A topic of blanks counts as none, and the
  // record's query takes its place; the quotes around it are part of the argument.
  TBrqRecord zonder = Record("qqq2021", 0);
  zonder.Onderwerp = "  ";
  ASSERT_TRUE(Karvelon().Execute(erf, zonder, TZylKarvelon::ModusLokaal));
  EXPECT_EQ(WachtOpUitvoer(uit_), (std::vector<std::string>{"-q\"overledene\"", "-i/data/QQQ 2021.sdw", "-l1043",
                                                           "-cSoftware\\zylrom",
                                                           "map=" + (gedeeld / "Folio Shared").string()}));
  ASSERT_TRUE(Karvelon().ViewerProces());
  // A second start ended the first: one viewer runs.
  const qint64 pid = Karvelon().ViewerProces()->processId();
  // The component waits for the viewer's end as it goes (the stand-in
  // would otherwise sleep on for half a minute).
  karvelon_.reset();
  // Signal 0 sends nothing and only asks whether the process exists. A child that has ended but
  // was not waited for would still count as existing, so this also shows that the component
  // collects it.
  EXPECT_NE(::kill(pid_t(pid), 0), 0) << "the component's end kills the viewer";
}

TEST_F(KarvelonDlg, TheViewerMustBeAnAbsoluteExecutableFile) {
  StandIn(tmp_.path() / "bin" / "views");
  // In order: a bare name, a relative path, an absolute path to nothing and an absolute path to a
  // folder. A program does exist at bin/views below the temporary folder, but no relative value
  // may lead to it.
  for (const std::string& waarde : {std::string("views"), std::string("bin/views"), tmp_.file("bin/bestaat-niet"),
                                    tmp_.file("bin")}) {
    SCOPED_TRACE(waarde);
    Schrijf(bronnen_.Register,
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\views.Exe]\n@=" + waarde + "\n");
    // A new component is needed to see the changed register, and with it the title has to be
    // fetched and set up again.
    karvelon_.reset();
    TBRQInfo& erf = Titel("qqq2021");
    erf.NfoAanwezig = true;
    erf.NfoBestand = "/data/QQQ2021.sdw";
    EXPECT_FALSE(Karvelon().ExecuteNfo(erf, Record("qqq2021", 0)));
  }
}

TEST_F(KarvelonDlg, TheSecondProductGetsItsQueryAsOneArgument) {
  const fs::path plx = tmp_.path() / "plx" / "Plx";
  StandIn(plx);
  TBRQInfo& sch = Titel("sch2021");
  sch.PlxAanwezig = true;
  sch.PlxProgramma = plx.string();
  ASSERT_TRUE(Karvelon().Execute(sch, Record("sch2021", 0), TZylKarvelon::ModusPlx));
  // The query with its blank and quotes is one argument, and the program runs in its own folder.
  EXPECT_EQ(WachtOpUitvoer(uit_), (std::vector<std::string>{"/CIM:\"plx vraag\"", "map=" + plx.parent_path().string()}));
  TBrqRecord quote = Record("sch2021", 0);
  // A quote inside the query would end the quoted value early and let the rest pass as something
  // else, so the start is refused instead of the text being changed.
  quote.PlxZoekvraag = "a\" & rm -rf ~ \"";
  EXPECT_FALSE(Karvelon().Execute(sch, quote, TZylKarvelon::ModusPlx));
}

TEST_F(KarvelonDlg, ATopicWithAQuoteStartsNothingAndSaysSo) {
  StandIn(tmp_.path() / "bin" / "views");
  // The viewer is registered and can be started, so the quote in the topic is the only reason left
  // for the refusal.
  Schrijf(bronnen_.Register,
          "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\views.Exe]\n@=" +
              tmp_.file("bin/views") + "\n");
  TKarvelonSelectDlg* d = Toon("overledene, personalia");
  TBRQInfo& erf = Titel("qqq2021");
  erf.NfoAanwezig = true;
  erf.NfoBestand = "/data/QQQ2021.sdw";
  auto* cd = Kind<QCheckBox>(d, "cbOpCdRom");
  // Without a local document the dialog keeps this box disabled. It is enabled by hand to send the
  // topic to the infobase viewer instead of to the web.
  cd->setEnabled(true);
  cd->setChecked(true);
  Kind<QListWidget>(d, "lbBrq")->setCurrentRow(0);  // "Aanhalingsteken": Het "testament"
  QTest::mouseClick(Kind<QPushButton>(d, "bbBrqOk"), Qt::LeftButton);
  // Both checks are needed: no process was kept, and no program ran long enough to leave its
  // output.
  EXPECT_FALSE(Karvelon().ViewerProces());
  EXPECT_FALSE(fs::exists(uit_));
  const auto calls = boxen_.service.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, "Dit onderwerp kan op deze computer niet worden geopend.");
  EXPECT_EQ(calls[0].kind, platform::MsgKind::Information);
}

TEST_F(KarvelonDlg, AShortTitleCodeIsReportedAsAnError) {
  TKarvelonSelectDlg* d = Toon("overledene, personalia");
  // Changed after the dialog was filled: the code is used only when the topic is opened, so the
  // list still shows and the error comes with the click.
  Titel("qqq2021").Code = "QQ21";
  Kind<QListWidget>(d, "lbBrq")->setCurrentRow(1);
  QTest::mouseClick(Kind<QPushButton>(d, "bbBrqOk"), Qt::LeftButton);
  const auto calls = boxen_.service.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, "De code QQ21 van dit onderwerp is te kort; het onderwerp kan niet online worden geopend.");
  EXPECT_EQ(calls[0].kind, platform::MsgKind::Error);
  EXPECT_TRUE(opener_.geopend.empty());
}

TEST_F(KarvelonDlg, OnlyWebSitesAreOpenedOnline) {
  for (const char* site : {"file:///etc", "javascript:alert(1)", "ftp://kwintor.test"}) {
    SCOPED_TRACE(site);
    Karvelon().ZetSite(site);
    // ZetSite itself reports nothing about a site that is no web address; the refusal comes when a
    // topic is opened, as a false result.
    EXPECT_FALSE(Karvelon().Execute(Titel("qqq2021"), Record("qqq2021", 0), TZylKarvelon::ModusOnline));
  }
  EXPECT_TRUE(opener_.geopend.empty());
}

// A topic whose stored document is damaged: one message, naming the
// document and saying it is damaged, never that the topic cannot be opened
// on this computer.
TEST_F(KarvelonDlg, ATopicWhoseDocumentIsDamagedNamesTheDocument) {
  readerfixture::Omgeving pdf;
  const std::string goed = readerfixture::DriePaginas();
  // The first half of a sound document: the file exists and can be registered, but reading it
  // fails.
  const std::string pad = pdf.Bewaar("qqq.zyl", goed.substr(0, goed.size() / 2));
  Schrijf(bronnen_.DocumentRegister, "[QQQ2021]\r\nTitel=Erfrecht\r\nDatabestand=" + pad + "\r\n");
  TKarvelonSelectDlg* d = Toon("overledene, personalia");
  auto* cd = Kind<QCheckBox>(d, "cbOpCdRom");
  // The box goes by the presence of the document, not by its condition. The damage is met only
  // when the reader opens it.
  ASSERT_TRUE(cd->isEnabled());
  cd->setChecked(true);
  Kind<QListWidget>(d, "lbBrq")->setCurrentRow(1);
  QTest::mouseClick(Kind<QPushButton>(d, "bbBrqOk"), Qt::LeftButton);
  const auto calls = boxen_.service.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, "Het naslagdocument " + pad + " kan niet worden gelezen: het is beschadigd of onvolledig.");
  EXPECT_TRUE(opener_.geopend.empty());
}

TEST_F(KarvelonDlg, WithALocalDocumentTheTopicOpensInTheReader) {
  readerfixture::Omgeving pdf;
  const std::string pad = pdf.Bewaar("qqq.zyl", readerfixture::DriePaginas());
  Schrijf(bronnen_.DocumentRegister, "[QQQ2021]\r\nTitel=Erfrecht\r\nDatabestand=" + pad + "\r\n");
  TKarvelonSelectDlg* d = Toon("overledene, personalia");
  auto* cd = Kind<QCheckBox>(d, "cbOpCdRom");
  EXPECT_TRUE(cd->isEnabled());
  EXPECT_TRUE(Titel("qqq2021").PdfAanwezig);
  // Only the title whose code has a section in the register gets a document; the dialog still
  // offers the box because one title has one.
  EXPECT_FALSE(Titel("sch2021").PdfAanwezig);
  cd->setChecked(true);
  Kind<QListWidget>(d, "lbBrq")->setCurrentRow(1);
  QTest::mouseClick(Kind<QPushButton>(d, "bbBrqOk"), Qt::LeftButton);
  TPDFReaderDlg* lezer = Karvelon().PdfReader();
  EXPECT_TRUE(lezer->isVisible());
  // The reader shows the title from the document register, not the name of the file or of the link
  // title.
  EXPECT_EQ(lezer->Titel(), "Erfrecht");
  EXPECT_TRUE(opener_.geopend.empty());
}

TEST_F(KarvelonDlg, TheDialogShowsOnceAndOverTheOpenDialog) {
  TKarvelonSelectDlg* d = Toon("overledene, personalia");
  ASSERT_TRUE(d && d->isVisible());
  // Asked again while on screen: nothing changes.
  EXPECT_FALSE(Karvelon().ToonOnderwerpen());
  EXPECT_EQ(Karvelon().SelectDlg(), d);
  int verborgen = 0;
  // Counts how often hiding is reported: going back once must give exactly one call.
  Karvelon().onHideDialog = [&] { ++verborgen; };
  QTest::mouseClick(d->findChild<QPushButton*>("bbTerug"), Qt::LeftButton);
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(verborgen, 1);
  // The same dialog, kept list, shown again.
  Toon("overledene, personalia");
  EXPECT_EQ(Karvelon().SelectDlg(), d);
  EXPECT_TRUE(d->isVisible());
}

// A click as the window system delivers it: a window that a modal dialog
// blocks gets none.
void KlikInVenster(QWidget* w, QPoint punt = {-1, -1}) {
  // (-1, -1) stands for the middle of the widget. Other points are in the widget's own coordinates
  // and are mapped to the window below.
  if (punt == QPoint(-1, -1)) punt = w->rect().center();
  QWidget* venster = w->window();
  // Sent to the window and not to the widget: a click that QTest gives straight to a widget
  // reaches it even when a modal dialog blocks its window, and would prove nothing here.
  QTest::mouseClick(venster->windowHandle(), Qt::LeftButton, {}, w->mapTo(venster, punt));
}

// Asked from inside a modal dialog (Shift+F1, the dialog's reference-work
// button), the topic list and the chosen topic's reader open in front of
// the dialog and take clicks; closing them returns to the dialog, and once
// the dialog has closed both live on over the main window. Also with the
// reader already open over the main window before the dialog opened.
TEST_F(KarvelonDlg, FromAModalDialogTheTopicListAndTheReaderAreUsableAndReturnToIt) {
  readerfixture::Omgeving pdf;
  const std::string pad = pdf.Bewaar("qqq.zyl", readerfixture::DriePaginas());
  Schrijf(bronnen_.DocumentRegister, "[QQQ2021]\r\nTitel=Erfrecht\r\nDatabestand=" + pad + "\r\n");
  // ToonNaslagwerk takes no argument and works on the component registered here. The registration
  // is undone at the end of the test, before the fixture destroys the component.
  ZetHoofdKarvelon(&Karvelon());
  PaginaTitel = "overledene, personalia";
  // Both rounds use the same component, so the second also meets a topic list and a reader that
  // have been used before.
  for (const bool lezerAlOpen : {false, true}) {
    SCOPED_TRACE(lezerAlOpen ? "reader open before the dialog" : "reader not open before");
    if (lezerAlOpen) {
      ASSERT_TRUE(Karvelon().Execute(Titel("qqq2021"), Record("qqq2021", 0), TZylKarvelon::ModusLokaal));
      ASSERT_TRUE(Karvelon().PdfReader()->isVisible());
    }
    bool gedaan = false;
    // The action waits in the list until DoeModaleDialoog below shows the dialog, and runs inside
    // that call. That is why it can hold the local variables by reference.
    fakes::FakeDialoog::acties.push_back([&](fakes::FakeDialoog* dlg) {
      // A failed ASSERT returns only from this lambda. The destructor then still closes the
      // dialog; otherwise the modal call would not return and the test would hang.
      struct Sluit {
        fakes::FakeDialoog* d;
        ~Sluit() { d->done(1); }
      } sluit{dlg};
      ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
      // The dialog's page, as each of its refreshes gives it.
      dlg->paginaTitel = "overledene, personalia";
      PaginaTitel = dlg->paginaTitel;
      ToonNaslagwerk();
      TKarvelonSelectDlg* d = Karvelon().SelectDlg();
      ASSERT_TRUE(d && d->isVisible());
      EXPECT_TRUE(QTest::qWaitForWindowActive(d)) << "the topic list is in front";
      auto* lijst = Kind<QListWidget>(d, "lbBrq");
      ASSERT_EQ(lijst->count(), 3);
      lijst->setCurrentRow(0);
      KlikInVenster(lijst->viewport(), lijst->visualItemRect(lijst->item(1)).center());
      EXPECT_EQ(lijst->currentRow(), 1) << "the topic list takes clicks";
      Kind<QCheckBox>(d, "cbOpCdRom")->setChecked(true);
      KlikInVenster(Kind<QPushButton>(d, "bbBrqOk"));
      TPDFReaderDlg* lezer = Karvelon().PdfReader();
      ASSERT_TRUE(lezer);
      EXPECT_FALSE(d->isVisible());
      ASSERT_TRUE(lezer->isVisible());
      EXPECT_EQ(lezer->Viewer()->CurrentPage(), 0);
      EXPECT_TRUE(QTest::qWaitForWindowActive(lezer)) << "the reader is in front";
      KlikInVenster(lezer->findChild<QToolButton*>("bZoomPlus"));
      // Both rounds expect 110 after one click, although the first round also enlarged the page:
      // zooming does not add up from one opening to the next.
      EXPECT_EQ(lezer->ZoomProcent(), 110) << "the reader takes clicks";
      lezer->close();
      EXPECT_TRUE(QTest::qWaitForWindowActive(dlg)) << "back in the dialog";
      EXPECT_TRUE(dlg->isVisible());
      // Asked again, the same topics show again and close back to the dialog.
      ToonNaslagwerk();
      EXPECT_TRUE(d->isVisible());
      EXPECT_EQ(lijst->count(), 3);
      KlikInVenster(Kind<QPushButton>(d, "bbTerug"));
      EXPECT_FALSE(d->isVisible());
      EXPECT_TRUE(QTest::qWaitForWindowActive(dlg)) << "back in the dialog";
      // The reader is open when the dialog closes.
      ToonNaslagwerk();
      KlikInVenster(lijst->viewport(), lijst->visualItemRect(lijst->item(1)).center());
      KlikInVenster(Kind<QPushButton>(d, "bbBrqOk"));
      EXPECT_TRUE(lezer->isVisible());
      // Stands last, so it stays false when an ASSERT above ended the action early.
      gedaan = true;
    });
    fakes::FakeDialoog* dlg = nullptr;
    hoofd_->DoeModaleDialoog(dlg, 0);
    EXPECT_TRUE(gedaan);
    // The dialog is gone; the reader stays open over the main window.
    TPDFReaderDlg* lezer = Karvelon().PdfReader();
    ASSERT_TRUE(lezer);
    // Qt destroys child widgets with their parent. The reader was opened over the dialog, so it
    // has to be moved to the main window before the dialog goes; the same holds for the topic list
    // below.
    EXPECT_EQ(lezer->parentWidget(), hoofd_.get());
    EXPECT_TRUE(lezer->isVisible());
    EXPECT_EQ(lezer->Viewer()->CurrentPage(), 0);
    lezer->close();
    TKarvelonSelectDlg* d = Karvelon().SelectDlg();
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->parentWidget(), hoofd_.get());
    // From the main window as before.
    ToonNaslagwerk();
    EXPECT_TRUE(d->isVisible());
    KlikInVenster(Kind<QPushButton>(d, "bbTerug"));
    EXPECT_FALSE(d->isVisible());
  }
  ZetHoofdKarvelon(nullptr);
  // Covers both rounds: none of the openings fell back to a message.
  EXPECT_TRUE(boxen_.service.calls().empty());
}

// The reader asked for from a dialog opened over another modal dialog goes
// over the outer one when the inner closes, and keeps taking clicks there.
TEST_F(KarvelonDlg, TheReaderOfAClosedInnerDialogGoesOverTheOuterOne) {
  readerfixture::Omgeving pdf;
  const std::string pad = pdf.Bewaar("qqq.zyl", readerfixture::DriePaginas());
  Schrijf(bronnen_.DocumentRegister, "[QQQ2021]\r\nTitel=Erfrecht\r\nDatabestand=" + pad + "\r\n");
  bool gedaan = false;
  fakes::FakeDialoog::acties.push_back([&](fakes::FakeDialoog* buiten) {
    // Closes the outer dialog on every way out of the action, also after a failed ASSERT.
    struct Sluit {
      fakes::FakeDialoog* d;
      ~Sluit() { d->done(1); }
    } sluit{buiten};
    // Added while the outer action is already running, so it is there for the next dialog, the one
    // opened from the outer dialog below.
    fakes::FakeDialoog::acties.push_back([&](fakes::FakeDialoog* binnen) {
      ASSERT_TRUE(Karvelon().Execute(Titel("qqq2021"), Record("qqq2021", 0), TZylKarvelon::ModusLokaal));
      EXPECT_EQ(Karvelon().PdfReader()->parentWidget(), binnen);
      binnen->done(1);
    });
    fakes::FakeDialoog* binnen = nullptr;
    buiten->DoeModaleDialoog(binnen, 0);
    TPDFReaderDlg* lezer = Karvelon().PdfReader();
    ASSERT_TRUE(lezer);
    // The reader moves outwards one step at a time: its parent is the inner dialog when it opens,
    // the outer one after the inner closes, and the main window at the end.
    EXPECT_EQ(lezer->parentWidget(), buiten);
    ASSERT_TRUE(lezer->isVisible());
    lezer->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(lezer));
    KlikInVenster(lezer->findChild<QToolButton*>("bZoomPlus"));
    EXPECT_EQ(lezer->ZoomProcent(), 110) << "the reader takes clicks";
    gedaan = true;
  });
  fakes::FakeDialoog* dlg = nullptr;
  hoofd_->DoeModaleDialoog(dlg, 0);
  EXPECT_TRUE(gedaan);
  ASSERT_TRUE(Karvelon().PdfReader());
  EXPECT_EQ(Karvelon().PdfReader()->parentWidget(), hoofd_.get());
}

TEST_F(KarvelonDlg, WithoutAMainWindowNothingShows) {
  // The component is built while there is still a main window. It was given that window, yet
  // showing the topics depends on the global, which is cleared next.
  Karvelon();
  ::HoofdForm = nullptr;
  EXPECT_FALSE(Karvelon().ToonOnderwerpen());
  EXPECT_EQ(Karvelon().SelectDlg(), nullptr);
}

TEST_F(KarvelonDlg, MakingLinksSaysItIsNotAvailable) {
  Karvelon().MaakKarvelonLinks();
  const auto calls = boxen_.service.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, "Only available when Project Conditional TESTFASE is defined");
}

TEST(KarvelonEigenKoppeling, TheProgramsOwnLinkFileInAnyCase) {
  TempDir tmp;
  // An existing folder without the file gives false.
  EXPECT_FALSE(EigenKoppelingAanwezig(tmp.path().string()));
  // The name alone decides: a single "x" is no readable link file, yet it counts as present.
  std::ofstream(tmp.file("QOV2021.brq")) << "x";
  EXPECT_TRUE(EigenKoppelingAanwezig(tmp.path().string()));
}

}  // namespace
