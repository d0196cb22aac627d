#include "xbrl/sending/gui/frmbapiopslaggebieden.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QLabel>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "foundation/gui/screen.h"
#include "foundation/paths.h"
#include "foundation/sharedfile.h"
#include "foundation/formservices.h"
#include "foundation/inifiles.h"
#include "foundation/storageareas.h"
#include "foundation/sysinfo.h"
#include "foundation/zylfouten.h"
#include "platform/codec1252.h"
#include "platform/filerights.h"
#include "platform/shownname.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"
#include "ui/controls/pathlabel.h"
#include "ui/framework/forms/dialoogmaat.h"
#include "ui/framework/forms/formglobals.h"
#include "xbrl/sending/gui/opslagkeuzes.h"
#include "xbrl/sending/opslagsetters.h"
#include "xbrl/sending/tvmformdll.h"
#include "xbrl/sending/tvminstellingen.h"

namespace {

const char* const CRLF = "\r\n";

QString Q(const std::string& s) { return platform::qt::toQString(s); }

bool Bestaat(const std::string& pad) {
  struct stat st{};
  return !pad.empty() && ::stat(pad.c_str(), &st) == 0;
}

int Melding(const std::string& tekst, platform::MsgKind soort, unsigned knoppen = platform::mbOK) {
  return platform::messages().show(tekst, soort, knoppen, 0);
}

// One row per area: heading, path label, button, all-users box, private
// label, and the chooser's title.
struct TGebiedRij {
  const char* kopNaam;
  const char* kop;
  const char* padNaam;
  const char* knopNaam;
  const char* alleNaam;
  const char* priveNaam;
  const char* keuzeTitel;
};

const TGebiedRij kGebieden[TfrmBapiOpslaggebieden::AantalGebieden] = {
    {"LKopTVM", "Opslaggebied gegevens Telvaro", "LTVM", "sbTVM", "cbxTVM", "LprivateDirTVM",
     "Opslaggebied Telvaro"},
    {"LKopProgs", "Opslaggebied programmabestanden TVM", "LDirProgs", "sbProgs", "cbxProgs", "LPRivateDirprogs",
     "Opslaggebied programmabestanden TVM"},
    {"LKopVerzBest", "Opslaggebied te verzenden bestanden", "LDirVerzBest", "sbVerzBest", "cbxVerzBest",
     "LprivateDirVerzBest", "Opslaggebied met TVM te verzenden bestanden"},
    {"LkopOntvBest", "Opslaggebied ontvangstbevestigingen Webservice", "LDirOntvBest", "sbOntvBest", "cbxOntvBest",
     "LprivateDirOntvBest", "Opslaggebied met TVM ontvangen bestanden"},
    {"LkopWebBest", "Opslaggebied verzendbestanden Webservice", "LDirWebBest", "sbWebbest", "cbxWebBest",
     "LprivateDirWebBest", "Opslaggebied verzenden bestanden via Webservice"},
    {"LkopVerzVers", "Opslaggebied verzendverslagen Webservice", "LDirVerzVers", "sbVerzVers", "cbxVerzVers",
     "LprivateDirVerzVers", "Opslaggebied verzendverslagen tbv TVM"},
};

// The key of each area in section "Bapi" of the settings files, in the
// order of the areas.
const char* const kSleutels[TfrmBapiOpslaggebieden::AantalGebieden] = {
    "Bapi_DIR", "Bapi_DIR_PROG", "Uit_dir", "In_Dir", "Web_dir", "Dir_Verzendverslag"};

// The area's heading, as the dialog names it.
std::string KopVanSleutel(const std::string& sleutel) {
  for (int g = 0; g < TfrmBapiOpslaggebieden::AantalGebieden; ++g)
    if (sleutel == kSleutels[g]) return kGebieden[g].kop;
  return sleutel;
}

const char* const kGeenInstantie =
    "Het opslaggebied gegevens Telvaro zoals dit in \r\n"
    "het instellingenbestand is opgeslagen is niet teruggevonden bij de \r\n"
    "door TVM database gebruikte opslaggebieden.\r\n\r\n"
    "Klik hier bij Opslaggebied gegevens Telvaro \r\n"
    "op Wijzigen en kies een ander opslaggebied; \r\n"
    "Of open TVM database, ga in het menu Instatantie naar \r\n"
    "Huidige instantie aanpassen en wijzig daar het opslaggebied. ";

const char* const kInstantieUitleg =
    "Om het opslaggebied van een instantie te wijzigen,\r\n"
    "open Telvaro,\r\n"
    "ga naar Instantie -> aanpassen huidige instantie...,\r\n"
    "en wijzig het Opslaggebied gegevens. ";

// The sending module's own folder for the state of its sendings, below
// the data area.
const char* const kStatusMap = "De statusmap van Telvaro";
const char* const kZoekHint = "Het opslaggebied waarin de aangiften staan laten opzoeken door het programma";

QCheckBox* MaakBox(QWidget* ouder, const char* naam, const char* tekst) {
  auto* b = new QCheckBox(QString::fromUtf8(tekst), ouder);
  b->setObjectName(naam);
  return b;
}

QPushButton* MaakKnop(QWidget* ouder, const char* naam, const char* tekst) {
  auto* b = new QPushButton(QString::fromUtf8(tekst), ouder);
  b->setObjectName(naam);
  return b;
}

// A path label asks for room for its whole text, up to the better part of
// the screen's width, when the dialog is sized to its contents; a path
// chosen later is shown in the room the label has (the dialog keeps its
// size) and loses its middle when it is longer (ToonPad, which keeps it so
// when the label's size changes). The tooltip holds it all.
//
// Why an area cannot be used is read whole: it is wrapped over as many
// lines as it needs, never shortened.
class TPadLabel : public QLabel {
 public:
  using QLabel::QLabel;
  void ZetPad(const QString& tekst) {
    setWordWrap(false);
    ToonPad(this, tekst);
    updateGeometry();
  }
  void ZetReden(const QString& tekst) {
    setWordWrap(true);
    // A text of its own ends the shortening of the path shown before. A
    // folder in it may be longer than a line, and so may one name in it (a
    // deep temporary folder): a path may break after any of its characters
    // (a zero-width space there), so no part runs past the label's edge and
    // every line shows whole. The words of the sentence break as words.
    QStringList woorden = tekst.split(QLatin1Char(' '));
    for (QString& woord : woorden) {
      if (!woord.contains(QLatin1Char('/'))) continue;
      QString breekbaar;
      for (qsizetype i = 0; i < woord.size(); ++i) {
        breekbaar += woord[i];
        // Never inside a character made of two halves, nor before a mark
        // that belongs to the character before it.
        const bool laatste = i + 1 == woord.size();
        if (!laatste && !woord[i].isHighSurrogate() && !woord[i + 1].isMark()) breekbaar += QChar(0x200B);
      }
      woord = breekbaar;
    }
    setText(woorden.join(QLatin1Char(' ')));
    setToolTip(tekst);
    updateGeometry();
  }
  QSize sizeHint() const override {
    QSize s = QLabel::sizeHint();
    s.setWidth(std::min(fontMetrics().horizontalAdvance(toolTip()), MaxBreedte()) + 2 * margin() + 2);
    if (wordWrap()) s.setHeight(heightForWidth(s.width()));
    return s;
  }
  QSize minimumSizeHint() const override {
    QSize s = QLabel::minimumSizeHint();
    s.setWidth(fontMetrics().averageCharWidth() * 12);
    return s;
  }

 private:
  int MaxBreedte() const {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry().width() * 3 / 5 : 800;
  }
};

// The scrolling part of the rows: as large as its rows ask, so the dialog
// sizes to them as before; smaller only where the screen bounds the dialog.
class TRijenRol : public QScrollArea {
 public:
  explicit TRijenRol(QWidget* ouder) : QScrollArea(ouder) {
    setObjectName("RijenRol");
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QSizePolicy beleid(QSizePolicy::Preferred, QSizePolicy::Preferred);
    beleid.setHeightForWidth(true);
    setSizePolicy(beleid);
  }
  // Room for the scroll bar too, so the rows keep their width when it shows.
  QSize sizeHint() const override {
    if (!widget()) return QScrollArea::sizeHint();
    return widget()->sizeHint() + QSize(verticalScrollBar()->sizeHint().width(), 0);
  }
  QSize minimumSizeHint() const override {
    if (!widget()) return QScrollArea::minimumSizeHint();
    // As wide as the rows need; a few lines high, the rest scrolls.
    const QSize rijen = widget()->minimumSizeHint();
    return {rijen.width() + verticalScrollBar()->sizeHint().width(),
            std::min(rijen.height(), 6 * fontMetrics().height())};
  }
  bool hasHeightForWidth() const override { return widget() && widget()->hasHeightForWidth(); }
  int heightForWidth(int breedte) const override {
    if (!widget()) return QScrollArea::heightForWidth(breedte);
    return widget()->heightForWidth(breedte - verticalScrollBar()->sizeHint().width());
  }
};

void ZetPadTekst(QLabel* l, const QString& tekst, bool reden) {
  if (auto* pad = dynamic_cast<TPadLabel*>(l)) {
    if (reden)
      pad->ZetReden(tekst);
    else
      pad->ZetPad(tekst);
    return;
  }
  l->setWordWrap(reden);
  l->setText(tekst);
  l->setToolTip(tekst);
}

// The module is loaded from its program area and reads its settings file
// there, by name: the user must be able to enter the folder and read the
// library, and no one but the user and root may change the library or a
// folder on the way to it (the load check refuses it otherwise). Nothing is made or written
// in it: an administrator's install is the user's to read only.
bool ProgrammaMapBruikbaar(const std::string& unc, std::string& melding) {
  if (!wtAlg32::OKdir(unc, melding, true, nullptr)) return false;
  const std::string bibliotheek = (unc == "/" ? std::string() : unc) + "/" + Tvm::DllNaam;
  // Without the library OK asks about it when the module is to be started.
  struct stat st {};
  if (::stat(bibliotheek.c_str(), &st) != 0) return true;
  if (::faccessat(AT_FDCWD, bibliotheek.c_str(), R_OK, AT_EACCESS) != 0) {
    melding = platform::readRefusalText(PadInMelding(bibliotheek), st) + " Of kies een andere map.";
    return false;
  }
  return Tvm::MagLaden(bibliotheek, melding);
}

// Nothing lies under the name: the name itself, or a folder on the way to
// it, is missing (or a file stands where a folder belongs). A name that
// cannot be looked at (a folder on the way keeps the user out) is not
// missing.
bool Ontbreekt(const std::filesystem::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

// Whether the folder is there, or can be made: the nearest folder above
// it that is there must let this user make folders in it. Nothing is made.
bool KanWordenGemaakt(const std::string& map, const std::string& wat, std::string& melding, TTermijn& termijn) {
  namespace fs = std::filesystem;
  fs::path p(wtAlg32::UNCZonderSlash(map));
  // One that is there was checked for its use when it was shown; one that
  // cannot be looked at is no missing folder: the check names the folder
  // that keeps the user out.
  if (!Ontbreekt(p)) return wtAlg32::OKdir(p.string(), melding, true, nullptr, wat);
  while (p.has_parent_path() && p != p.root_path() && Ontbreekt(p)) p = p.parent_path();
  return wtAlg32::OKdir(p.string(), melding, true, &termijn);
}

// Dark red for a warning, else black, where it stands out from the
// dialog's background; a dark scheme's background gets a lighter one.
void ZetStijl(QLabel* l, bool waarschuwing) {
  const QWidget* achter = l->parentWidget() ? l->parentWidget() : l;
  const TColor bg = wtAlgAll::VanQColor(achter->palette().color(QPalette::Active, QPalette::Window));
  if (waarschuwing)
    wtAlgAll::ZetLeesbareKleur(l, QPalette::WindowText, 0x000080, bg, 0x0000FF);  // 0x00BBGGRR
  else
    wtAlgAll::ZetLeesbareKleur(l, QPalette::WindowText, 0x000000, bg);
  l->setProperty("waarschuwing", waarschuwing);
}

}  // namespace

TfrmBapiOpslaggebieden::TfrmBapiOpslaggebieden(QWidget* eigenaar) : TZylDlgForm(eigenaar) {
  setObjectName("frmBapiOpslaggebieden");
  setWindowTitle("Opslaggebieden Telvaro");
  auto* lay = new QVBoxLayout(this);
  // The areas' rows stand in a scrolling part of their own: where their
  // reasons make them higher than the screen lets the dialog be, each
  // reason keeps every line it needs and the rows scroll, rather than the
  // layout cutting lines off.
  auto* rol = new TRijenRol(this);
  auto* rijen = new QWidget(rol);
  rijen->setObjectName("Rijen");
  auto* rooster = new QGridLayout(rijen);
  rooster->setContentsMargins(0, 0, 0, 0);
  // The path labels take the width; the buttons keep theirs at the right.
  rooster->setColumnStretch(0, 1);
  rol->setWidget(rijen);
  lay->addWidget(rol, 1);
  int rij = 0;
  for (int g = 0; g < AantalGebieden; ++g) {
    const TGebiedRij& r = kGebieden[g];
    TGebiedControls& c = c_[g];
    c.kop = new QLabel(QString::fromUtf8(r.kop), this);
    c.kop->setObjectName(r.kopNaam);
    QFont vet = c.kop->font();
    vet.setBold(true);
    c.kop->setFont(vet);
    c.pad = new TPadLabel(this);
    c.pad->setObjectName(r.padNaam);
    QFont schuin = c.pad->font();
    schuin.setItalic(true);
    c.pad->setFont(schuin);
    c.knop = MaakKnop(this, r.knopNaam, "wijzigen...");
    c.knop->setAutoDefault(false);
    c.alle = MaakBox(this, r.alleNaam, "Instellen voor alle gebruikers (opslaan in MorvaneNetwerk.ini)");
    c.prive = new QLabel("Dit opslaggebied is niet toegankelijk voor andere gebruikers", this);
    c.prive->setObjectName(r.priveNaam);
    c.prive->setVisible(false);
    rooster->addWidget(c.kop, rij++, 0, 1, 3);
    if (g == gVerzBest) {
      cbxUitDir_ = MaakBox(this, "cbxUitDir", "Apart opslaggebied voor te verzenden bestanden gebruiken");
      rooster->addWidget(cbxUitDir_, rij++, 0, 1, 3);
    } else if (g == gWebBest) {
      cbxWebDir_ = MaakBox(this, "cbxWebDir", "Apart opslaggebied voor verzenden via Webservice gebruiken");
      rooster->addWidget(cbxWebDir_, rij++, 0, 1, 3);
    }
    rooster->addWidget(c.pad, rij, 0);
    rooster->addWidget(c.knop, rij, 1);
    if (g == gData) {
      sbZoekDirTVM_ = MaakKnop(this, "sbZoekDirTVM", "Zoeken");
      sbZoekDirTVM_->setToolTip(kZoekHint);
      sbZoekDirTVM_->setAutoDefault(false);
      rooster->addWidget(sbZoekDirTVM_, rij, 2);
    } else if (g == gProgs) {
      sbZoekDirProg_ = MaakKnop(this, "sbZoekDirProg", "Zoeken");
      sbZoekDirProg_->setToolTip(kZoekHint);
      sbZoekDirProg_->setAutoDefault(false);
      rooster->addWidget(sbZoekDirProg_, rij, 2);
    }
    ++rij;
    rooster->addWidget(c.alle, rij++, 0, 1, 3);
    if (g == gData) {
      cbxTVMlocal_ =
          MaakBox(this, "cbxTVMlocal", "Uitsluitend voor huidige gebruiker (negeer  MorvaneNetwerk.ini)");
      rooster->addWidget(cbxTVMlocal_, rij++, 0, 1, 3);
    }
    rooster->addWidget(c.prive, rij++, 0, 1, 3);
    connect(c.knop, &QPushButton::clicked, this, [this, g] {
      ZylForms::Afgeschermd("Wijzigen opslaggebied", [this, g] { Wijzigen(static_cast<Gebied>(g));
        PasMaatAan();
      });
    });
    connect(c.alle, &QCheckBox::toggled, this, [this, g] { ToonPrive(static_cast<Gebied>(g)); });
  }
  cbxOpstarten_ = MaakBox(this, "cbxOpstarten", "Telvaro kan worden gestart vanuit het huidige programma ");
  lay->addWidget(cbxOpstarten_);
  lGeenRechten_ = new QLabel("Geen rechten op MorvaneNetwerk.ini", this);
  lGeenRechten_->setObjectName("LGeenRechten");
  lGeenRechten_->setVisible(false);
  lay->addWidget(lGeenRechten_);
  lToelichting_ = new QLabel(this);
  lToelichting_->setObjectName("LToelichting");
  lay->addWidget(lToelichting_);
  auto* knoppen = new QHBoxLayout();
  auto* ok = MaakKnop(this, "btnOK", "OK");
  auto* annuleren = MaakKnop(this, "btnAnnuleren", "Annuleren");
  auto* help = MaakKnop(this, "btnHelp", "Help");
  // Enter is OK wherever the focus is; the other buttons take a click or
  // the space bar.
  ok->setDefault(true);
  annuleren->setAutoDefault(false);
  help->setAutoDefault(false);
  knoppen->addStretch();
  knoppen->addWidget(ok);
  knoppen->addWidget(annuleren);
  knoppen->addWidget(help);
  lay->addLayout(knoppen);

  connect(ok, &QPushButton::clicked, this, [this] { ZylForms::Afgeschermd("OK", [this] { OK(); }); });
  connect(annuleren, &QPushButton::clicked, this, [this] { Annuleren(); });
  connect(help, &QPushButton::clicked, this, [this] { Help(); });
  connect(sbZoekDirTVM_, &QPushButton::clicked, this,
          [this] { ZylForms::Afgeschermd("Zoeken", [this] { ZoekenData(); PasMaatAan(); }); });
  connect(sbZoekDirProg_, &QPushButton::clicked, this,
          [this] { ZylForms::Afgeschermd("Zoeken", [this] { ZoekenProgs(); PasMaatAan(); }); });
  for (QCheckBox* b : {cbxUitDir_, cbxOpstarten_, cbxTVMlocal_, cbxWebDir_})
    connect(b, &QCheckBox::toggled, this,
            [this, b] { ZylForms::Afgeschermd("Opslaggebieden", [this, b] { VinkGewijzigd(b); PasMaatAan(); }); });
}

bool TfrmBapiOpslaggebieden::GetOpstarten() const { return cbxOpstarten_->isChecked(); }
void TfrmBapiOpslaggebieden::SetOpstarten(bool aan) { cbxOpstarten_->setChecked(aan); }

std::string TfrmBapiOpslaggebieden::StandaardOnderData(Gebied g, const std::string& data) const {
  if (data.empty()) return "";
  switch (g) {
    case gVerzBest: return data + "Verzenden/EDIfact/";
    case gOntvBest: return data + "EKA/";
    case gVerzVers: return data + "Verzendverslagen/";
    default: return "";
  }
}

void TfrmBapiOpslaggebieden::ToonMap(Gebied g, const std::string& map, TTermijn& termijn) {
  const std::string unc = wtAlg32::UNCZonderSlash(map);
  std::string melding;
  QLabel* l = c_[g].pad;
  // Each area is asked what its use needs: the program area is read, the
  // others are written in.
  const bool bruikbaar =
      g == gProgs ? ProgrammaMapBruikbaar(unc, melding) : wtAlg32::OKdir(unc, melding, true, &termijn);
  if (!bruikbaar && !IsNogTeMakenStandaard(g, map, termijn)) {
    mappen_[g].clear();
    // An area that was given but cannot be used is refused, not left out:
    // OK names it with this reason.
    redenen_[g] = map.empty() ? std::string() : melding;
    ZetPadTekst(l, Q(melding), true);
    ZetStijl(l, true);
  } else {
    std::string volledig = wtAlg32::ZetOmNaarUNC(map);
    if (volledig.back() != '/') volledig += '/';
    mappen_[g] = volledig;
    redenen_[g].clear();
    ZetPadTekst(l, Q(PadInMelding(wtAlg32::DisplayPath(volledig)) + " "), false);
    ZetStijl(l, false);
  }
  ToonPrive(g);
  if (g == gVerzBest && !cbxWebDir_->isChecked()) {
    mappen_[gWebBest] = mappen_[gVerzBest];
    redenen_[gWebBest] = redenen_[gVerzBest];
    ZetPadTekst(c_[gWebBest].pad, l->toolTip(), l->wordWrap());
    ZetStijl(c_[gWebBest].pad, l->property("waarschuwing").toBool());
  }
}

bool TfrmBapiOpslaggebieden::IsNogTeMakenStandaard(Gebied g, const std::string& map, TTermijn& termijn) const {
  const std::string& data = mappen_[gData];
  if (g == gData || g == gProgs || data.empty() || map.empty()) return false;
  const std::string standaard = StandaardOnderData(g == gWebBest ? gVerzBest : g, data);
  if (standaard.empty() || !wtAlg32::IsZelfdePad(map, standaard)) return false;
  // Not there yet, and nothing but folders on the way from the data area:
  // a file in its place, or an existing folder that failed, is an error.
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path basis = fs::path(wtAlg32::UNCZonderSlash(data));
  fs::path p = fs::path(wtAlg32::UNCZonderSlash(map));
  if (!Ontbreekt(p)) return false;
  for (p = p.parent_path(); !p.empty() && p != basis && p != p.root_path(); p = p.parent_path())
    if (fs::exists(p, ec) && !fs::is_directory(p, ec)) return false;
  std::string melding;
  return wtAlg32::OKdir(wtAlg32::UNCZonderSlash(data), melding, true, &termijn);
}

void TfrmBapiOpslaggebieden::ToonPrive(Gebied g) {
  bool zichtbaar = c_[g].alle->isChecked() && !mappen_[g].empty() && wtAlg32::IsPersoonlijkeMap(mappen_[g]);
  if (g == gData && cbxTVMlocal_->isChecked()) zichtbaar = false;
  c_[g].prive->setVisible(zichtbaar);
}

void TfrmBapiOpslaggebieden::ToonDataMap(const std::string& map, TTermijn& termijn) {
  const std::string vorige = mappen_[gData];
  for (Gebied g : {gVerzBest, gOntvBest, gVerzVers})
    if (!vorige.empty() && !mappen_[g].empty() && wtAlg32::IsZelfdePad(mappen_[g], StandaardOnderData(g, vorige)))
      mappen_[g].clear();
  const bool progsVolgen =
      mappen_[gProgs].empty() || (!vorige.empty() && wtAlg32::IsZelfdePad(mappen_[gProgs], vorige + "DLL/"));
  ToonMap(gData, map, termijn);
  const std::string& data = mappen_[gData];
  if (data.empty()) return;
  // The program files lie in the data area's "DLL" folder unless chosen
  // elsewhere, as the settings are read.
  if (progsVolgen && Bestaat(data + "DLL/")) ToonMap(gProgs, data + "DLL/", termijn);
  for (Gebied g : {gVerzBest, gOntvBest, gVerzVers})
    if (mappen_[g].empty() || (g == gVerzBest && !cbxUitDir_->isChecked())) ToonMap(g, StandaardOnderData(g, data), termijn);
}

void TfrmBapiOpslaggebieden::Initialiseer(std::intptr_t) {
  TTermijn termijn;
  for (auto& c : c_) c.pad->clear();
  // The office's network settings file as it is before the areas are read
  // from it: a colleague's change after this read is one OK may replace,
  // and says.
  std::map<std::string, std::string> netGelezen;
  netwerkBijOpenen_.clear();
  if (const std::string net = wtAlg32::GetMorvaneNetwerkIniNaam(); IetsOnder(net)) {
    TIniFile ini(net, true);
    ini.AlleenInstellingen();
    for (const char* sleutel : kSleutels) netGelezen[sleutel] = Tvm::NetwerkWaarde(ini, sleutel);
  }
  std::string fout;
  const bool gelezen = Tvm::HaalTVMdirsUitINI(fout, termijn);
  const auto& s = Tvm::Instellingen();
  // Nothing set yet is no error: this dialog is where the areas are set,
  // and each path label says that its area is not given.
  if (!gelezen && !(s.BapiDir.empty() && s.BapiProgDir.empty()))
    Melding("Fout bij ophalen opslaggebieden TVM" + std::string(CRLF) + fout, platform::MsgKind::Error);
  database_ = s.IsTVMDatabase;
  netIniBestaat_ = netIniSchrijfbaar_ = false;
  if (s.NetwerkIniGelezen) {
    const std::string net = wtAlg32::GetMorvaneNetwerkIniNaam();
    netIniBestaat_ = Bestaat(net);
    netIniSchrijfbaar_ = netIniBestaat_ && wtAlg32::CanWriteToIniFile(net);
  }
  vanNetwerk_ = {s.BapiDirVanNetwerk, s.BapiProgDirVanNetwerk, s.UitDirVanNetwerk,
                 s.InDirVanNetwerk,   s.WebDirVanNetwerk,      s.VerslagDirVanNetwerk};
  cbxUitDir_->blockSignals(true);
  cbxWebDir_->blockSignals(true);
  cbxTVMlocal_->blockSignals(true);
  cbxUitDir_->setChecked(Tvm::HeeftUitDir());
  cbxWebDir_->setChecked(Tvm::HeeftWebDir());
  cbxTVMlocal_->setChecked(s.LocalSettingsBapiDir);
  cbxUitDir_->blockSignals(false);
  cbxWebDir_->blockSignals(false);
  cbxTVMlocal_->blockSignals(false);
  if (netIniBestaat_)
    for (int g = 0; g < AantalGebieden; ++g) c_[g].alle->setChecked(vanNetwerk_[g]);

  // A stored data folder that cannot be used is read as empty: its label
  // says why.
  std::string data = s.BapiDir;
  if (data.empty()) {
    std::shared_ptr<TMorvaneINI> ini = ZylForms::OpenLokaleIni();
    data = ini->ReadString("Bapi", "Bapi_DIR", "");
    ZylForms::SluitLokaleIni(ini);
  }
  ToonDataMap(data, termijn);
  if (database_ && !Tvm::IsTVMInstantie(s.BapiDir))
    Melding(kGeenInstantie, platform::MsgKind::Warning);
  ToonMap(gProgs, s.BapiProgDir, termijn);
  ToonMap(gVerzBest, Tvm::GetVerzendDir(), termijn);
  ToonMap(gWebBest, Tvm::GetWebDir(), termijn);
  ToonMap(gOntvBest, s.InDir, termijn);
  ToonMap(gVerzVers, Tvm::GetVerslagDir(), termijn);
  getoond_ = true;
  WerkControlsBij();
  // What each area stands for in the network settings file as shown now:
  // a choice back at it at OK is no change there.
  for (const Tvm::TGebiedWaarde& g : Keuze().gebieden)
    netwerkBijOpenen_[g.sleutel] = {Tvm::NetwerkKeuze(g), netGelezen[g.sleutel]};
  PasMaatAan(true);
}

void TfrmBapiOpslaggebieden::PasMaatAan(bool naarInhoud) {
  // The texts came after the dialog got its size: the layout measures them
  // now, and the dialog takes its new size.
  // First the rows inside their scrolling part, which then asks its new
  // size of the dialog's layout.
  if (QWidget* rijen = findChild<QWidget*>("Rijen"); rijen && rijen->layout()) {
    rijen->layout()->invalidate();
    rijen->layout()->activate();
    if (QWidget* rol = findChild<QWidget*>("RijenRol")) rol->updateGeometry();
  }
  if (QLayout* l = layout()) {
    l->invalidate();
    l->activate();
  }
  // A path chosen later does not widen it (its label shortens it); a row
  // that shows or hides may change the height.
  const QSize basis = naarInhoud ? sizeHint() : size();
  QSize nodig = basis.expandedTo(minimumSizeHint());
  // A reason wrapped over more lines at this width needs the height.
  if (const QLayout* l = layout(); l && l->hasHeightForWidth())
    nodig.setHeight(std::max(nodig.height(), l->totalHeightForWidth(nodig.width())));
  if (nodig == size() && !naarInhoud) return;
  // Filled, it stands centred on its owner; a later change of size keeps
  // its centre where it was.
  const QWidget* eigenaar = parentWidget() ? parentWidget()->window() : nullptr;
  const QPoint midden = naarInhoud && eigenaar && eigenaar->isVisible() ? eigenaar->geometry().center()
                                                                         : geometry().center();
  resize(nodig);
  QRect r(QPoint(0, 0), size());
  r.moveCenter(midden);
  move(r.topLeft() - (geometry().topLeft() - frameGeometry().topLeft()));
  if (isVisible()) PasDialoogInScherm(this, DialoogClientGebied(this));
}

void TfrmBapiOpslaggebieden::WerkControlsBij() {
  lToelichting_->clear();
  for (auto& c : c_) c.alle->setVisible(netIniBestaat_);
  cbxTVMlocal_->setVisible(netIniBestaat_);
  const auto zetGebied = [this](Gebied g, bool aan) {
    c_[g].kop->setEnabled(aan);
    c_[g].pad->setEnabled(aan);
    c_[g].knop->setEnabled(aan);
    c_[g].alle->setEnabled(aan);
  };
  zetGebied(gVerzBest, cbxUitDir_->isChecked());
  zetGebied(gWebBest, cbxWebDir_->isChecked());
  zetGebied(gProgs, true);
  zetGebied(gOntvBest, true);
  zetGebied(gVerzVers, true);
  cbxOpstarten_->setVisible(true);
  const bool data = cbxOpstarten_->isChecked() || !cbxUitDir_->isChecked();
  zetGebied(gData, data);
  sbZoekDirTVM_->setEnabled(data);
  if (cbxTVMlocal_->isChecked()) c_[gData].alle->setEnabled(false);
  sbZoekDirTVM_->setVisible(!database_);
  lGeenRechten_->setVisible(netIniBestaat_ && !netIniSchrijfbaar_);
  if (netIniBestaat_ && !netIniSchrijfbaar_) {
    for (int g = 0; g < AantalGebieden; ++g) {
      c_[g].alle->setEnabled(false);
      if (vanNetwerk_[g]) c_[g].knop->setEnabled(false);
    }
    if (vanNetwerk_[gVerzBest] && !mappen_[gVerzBest].empty()) cbxUitDir_->setEnabled(false);
    if (vanNetwerk_[gWebBest] && !mappen_[gWebBest].empty()) cbxWebDir_->setEnabled(false);
  }
}

void TfrmBapiOpslaggebieden::VinkGewijzigd(QCheckBox* box) {
  TTermijn termijn;
  if (!getoond_) return;
  if (box == cbxWebDir_) {
    if (!cbxWebDir_->isChecked()) ToonMap(gWebBest, Tvm::GetVerzendDir(), termijn);
  } else if (!cbxUitDir_->isChecked()) {
    ToonMap(gVerzBest, StandaardOnderData(gVerzBest, mappen_[gData]), termijn);
  }
  WerkControlsBij();
}

void TfrmBapiOpslaggebieden::Wijzigen(Gebied g) {
  TTermijn termijn;
  auto& keuzes = Tvm::OpslagKeuzes();
  std::string gekozen;
  if (g == gData && database_) {
    std::vector<std::string> instanties;
    if (Tvm::LeesInstanties(instanties)) {
      int index = -1;
      for (std::size_t i = 0; i < instanties.size(); ++i)
        if (wtAlg32::IsZelfdePad(instanties[i], mappen_[gData])) index = static_cast<int>(i);
      // Shown as text, chosen as the folder itself.
      std::vector<std::string> getoond;
      for (const std::string& i : instanties) getoond.push_back(PadInMelding(i));
      if (keuzes.ComboKeuze("Wijzigen instantie TVM (database versie)", "Opslaggebied instantie:",
                            kInstantieUitleg,
                            getoond, index) &&
          index >= 0 && index < static_cast<int>(instanties.size())) {
        ToonDataMap(instanties[static_cast<std::size_t>(index)], termijn);
        gewijzigd_ = true;
      }
      return;
    }
  }
  std::string standaard;
  switch (g) {
    case gData: standaard = mappen_[gData]; break;
    case gProgs: standaard = mappen_[gProgs]; break;
    case gVerzBest: case gVerzVers: standaard = Tvm::GetVerzendDir(); break;
    case gWebBest: standaard = Tvm::GetWebDir(); break;
    case gOntvBest: standaard = Tvm::GetInDir(); break;
    default: break;
  }
  if (!keuzes.VraagDir(kGebieden[g].keuzeTitel, mappen_[g], standaard, gekozen)) return;
  if (!wtAlg32::OpslaggebiedBestaat(gekozen)) {
    // Why, in the check's words: a folder that keeps the user out names
    // the folder that refuses and its owner.
    std::string melding;
    (void)wtAlg32::OKdir(wtAlg32::UNCZonderSlash(gekozen), melding, true, nullptr);
    Melding("Ongeldig opslaggebied:" + std::string(CRLF) + PadInMelding(gekozen) +
                (melding.empty() ? std::string() : std::string(CRLF) + melding),
            platform::MsgKind::Warning);
    return;
  }
  if (gekozen.back() != '/') gekozen += '/';
  if (g == gProgs && !Tvm::IsProgrammaMap(gekozen)) {
    Melding("Bestand niet gevonden:" + std::string(CRLF) + PadInMelding(gekozen + Tvm::DllNaam),
            platform::MsgKind::Error);
    ToonMap(g, mappen_[g], termijn);
    return;
  }
  if ((g == gVerzBest || g == gVerzVers || g == gWebBest || g == gOntvBest) &&
      wtAlg32::UNCZonderSlash(gekozen) == "/") {
    Melding("U kunt niet de root kiezen als opslaggebied", platform::MsgKind::Warning);
    ToonMap(g, mappen_[g], termijn);
    return;
  }
  if (g == gData)
    ToonDataMap(gekozen, termijn);
  else
    ToonMap(g, gekozen, termijn);
  gewijzigd_ = true;
}

void TfrmBapiOpslaggebieden::ZoekenProgs() {
  TTermijn termijn;
  std::string gekozen;
  // The library is what this program needs in the folder.
  if (!Tvm::OpslagKeuzes().ZoekDirs("Zoeken programmabestanden Telvaro", Tvm::DllNaam, gekozen)) return;
  ToonMap(gProgs, gekozen, termijn);
  gewijzigd_ = true;
}

void TfrmBapiOpslaggebieden::ZoekenData() {
  TTermijn termijn;
  if (database_) return;
  std::string gekozen;
  if (!Tvm::OpslagKeuzes().ZoekDirs("Zoeken instantie Telvaro (Classic)", "Params.bpi", gekozen)) return;
  std::string ouder = wtAlg32::UNCZonderSlash(gekozen);
  const auto p = ouder.find_last_of('/');
  ouder = p == std::string::npos ? std::string() : ouder.substr(0, p + 1);
  ToonDataMap(ouder, termijn);
  gewijzigd_ = true;
}

bool TfrmBapiOpslaggebieden::Mag(Gebied g) const { return !(vanNetwerk_[g] && netIniBestaat_ && !netIniSchrijfbaar_); }

bool TfrmBapiOpslaggebieden::Lokaal() const {
  return cbxTVMlocal_->isVisibleTo(this) && cbxTVMlocal_->isChecked();
}

TfrmBapiOpslaggebieden::TKeuze TfrmBapiOpslaggebieden::Keuze() const {
  const auto alle = [this](Gebied g) { return c_[g].alle->isChecked(); };
  const Tvm::TTvmInstellingen& s = Tvm::Instellingen();
  const bool lokaal = Lokaal();
  TKeuze k;
  // The areas as the settings will read them once stored: those this user
  // may not change stay as they are.
  k.data = Mag(gData) ? mappen_[gData] : s.BapiDir;
  // No program folder while the module is not started from here: there
  // are no program files to look for.
  k.zonderProgs = Mag(gProgs) && mappen_[gProgs].empty() && !cbxOpstarten_->isChecked();
  k.progs = Mag(gProgs) ? mappen_[gProgs] : s.BapiProgDir;
  if (k.progs.empty()) k.progs = k.data + "DLL/";
  const std::string uit =
      Mag(gVerzBest) ? Tvm::UitDirWaarde(cbxUitDir_->isChecked() ? mappen_[gVerzBest] : std::string(), k.data)
                     : s.UitDir;
  k.verzendDir = uit.empty() ? k.data + "Verzenden/EDIfact/" : (uit.back() == '/' ? uit : uit + "/");
  const std::string web = Tvm::WebDirWaarde(cbxWebDir_->isChecked() ? mappen_[gWebBest] : std::string(), k.verzendDir);
  const std::string verslag = Tvm::VerslagDirWaarde(mappen_[gVerzVers], k.data);

  auto& gebieden = k.gebieden;
  if (Mag(gProgs)) gebieden.push_back({"Bapi_DIR_PROG", k.zonderProgs ? std::string() : mappen_[gProgs],
                                       alle(gProgs), false, !k.zonderProgs});
  if (Mag(gData)) gebieden.push_back({"Bapi_DIR", mappen_[gData], !lokaal && alle(gData), lokaal, !lokaal});
  if (Mag(gVerzBest)) gebieden.push_back({"Uit_dir", uit, alle(gVerzBest)});
  if (Mag(gWebBest)) gebieden.push_back({"Web_dir", web, alle(gWebBest)});
  if (Mag(gOntvBest)) gebieden.push_back({"In_Dir", mappen_[gOntvBest], alle(gOntvBest)});
  if (Mag(gVerzVers)) gebieden.push_back({"Dir_Verzendverslag", verslag, alle(gVerzVers)});
  // The network settings file changes only where the user changed the
  // choice since the open.
  for (Tvm::TGebiedWaarde& g : gebieden)
    if (const auto b = netwerkBijOpenen_.find(g.sleutel); b != netwerkBijOpenen_.end()) g.netwerkBijOpenen = b->second;
  return k;
}

bool TfrmBapiOpslaggebieden::Bewaar() {
  TTermijn termijn;  // the dialog's OK
  // Everything is checked before the first value is stored: a refusal
  // leaves the settings, the folders and this dialog as they were.
  const auto weiger = [](const std::string& waarom) {
    Melding(waarom + CRLF + CRLF + "Er is niets opgeslagen; het venster blijft open.", platform::MsgKind::Error);
    return false;
  };
  const bool opstarten = cbxOpstarten_->isChecked();
  const bool lokaal = Lokaal();
  const TKeuze keuze = Keuze();
  const std::string& data = keuze.data;
  if (data.empty()) return weiger("Opslaggebied TVM niet aangegeven.");
  if (Mag(gProgs) && !keuze.zonderProgs && !Tvm::ProgrammaMapToegestaan(mappen_[gProgs])) return false;
  std::string fout;
  if (opstarten && !Tvm::ControleerInstallatie(keuze.progs, fout)) return weiger(fout);
  std::string melding;
  if (!wtAlg32::OKdir(wtAlg32::UNCZonderSlash(data), melding, true, &termijn))
    return weiger(wtAlg32::GebiedMelding("Opslaggebied gegevens Telvaro:", wtAlg32::UNCZonderSlash(data), melding));
  const std::string& verzendDir = keuze.verzendDir;
  const std::vector<Tvm::TGebiedWaarde>& gebieden = keuze.gebieden;

  // The module's own folders below the data area, and the folders chosen
  // for confirmations and reports, are made when they are not there yet;
  // so is each stored area.
  // The status folder is the module's own, and named as such.
  struct TMap {
    std::string map;
    std::string wat;
  };
  const std::string gebied = "Het opslaggebied";
  const std::vector<TMap> eigen = {{verzendDir, gebied},
                                   {data + "Status/", kStatusMap},
                                   {mappen_[gOntvBest], gebied},
                                   {mappen_[gVerzVers], gebied}};
  std::vector<TMap> teMaken = eigen;
  for (const Tvm::TGebiedWaarde& g : gebieden) teMaken.push_back({g.dir, gebied});
  for (const TMap& m : teMaken)
    if (!m.map.empty() && !KanWordenGemaakt(m.map, m.wat, melding, termijn)) return weiger(melding);

  // Stored together: the per-user settings file takes every key in one
  // replacement, or none.
  std::string na;
  std::vector<Tvm::TNetwerkVervangen> netwerkVervangen;
  switch (Tvm::BewaarGebieden(
      gebieden,
      [&](TMorvaneINI& ini, TTermijn& t) {
        if (Mag(gData)) {
          if (lokaal)
            ini.SchrijfString("Bapi", "LocalSettingsBapiDir", "1", t);
          else
            ini.DeleteKey("Bapi", "LocalSettingsBapiDir", t);
        }
        if (auto* hoofd = ZylForms::HoofdForm(); hoofd && hoofd->LokaleIni())
          hoofd->LokaleIni()->SchrijfString(wtAlg32::GetProgrammaNaam(), "StartTVM", opstarten ? "1" : "0", t);
      },
      melding, termijn, &netwerkVervangen)) {
    case Tvm::TBewaard::Niets: return weiger(melding);
    case Tvm::TBewaard::Deels: na += CRLF + melding; break;
    case Tvm::TBewaard::Alles: break;
  }
  // What is found out only once stored is said with what was stored; the
  // dialog closes, as the settings now hold its choice.
  for (const TMap& m : eigen)
    if (!m.map.empty() && !wtAlg32::OKdir(wtAlg32::UNCZonderSlash(m.map), melding, false, &termijn, m.wat))
      na += CRLF + melding;
  // The re-read writes the data area into the module's "TVM.INI", which
  // the office's colleagues share: a colleague's other folder there since
  // this dialog opened is replaced and named, in the one box.
  Tvm::TTvmIniBewaard tvmIni;
  if (!Tvm::HaalTVMdirsUitINI(fout, termijn, &tvmIni)) na += CRLF + fout;
  if (!tvmIni.bezet.empty()) na += CRLF + tvmIni.bezet;
  // A colleague's change replaced, in the office's network settings file
  // or the module's file: said together, in the one box.
  std::string vervangen;
  if (!netwerkVervangen.empty()) {
    const bool een = netwerkVervangen.size() == 1;
    vervangen = std::string(een ? "Een opslaggebied" : "Opslaggebieden") + " voor alle gebruikers in " +
                PadInMelding(wtAlg32::GetMorvaneNetwerkIniNaam()) + (een ? " was" : " waren") +
                " gewijzigd nadat u de opslaggebieden opende (door een collega of een ander programma); " +
                (een ? "die waarde is" : "die waarden zijn") + " vervangen door wat u instelde:";
    for (const Tvm::TNetwerkVervangen& v : netwerkVervangen)
      vervangen += CRLF + std::string("- ") + KopVanSleutel(v.sleutel) + ": " +
                   (v.collegaMap.empty() ? std::string("(niet ingesteld voor alle gebruikers)")
                                         : PadInMelding(v.collegaMap));
  }
  if (tvmIni.vervangen)
    vervangen += (vervangen.empty() ? std::string() : std::string(CRLF) + CRLF) + "Het opslaggebied gegevens Telvaro in " +
                 PadInMelding(Tvm::TVMIniNaam()) +
                 " was gewijzigd nadat u de opslaggebieden opende (door een collega of een ander programma); die "
                 "waarde is vervangen door wat u instelde:" + CRLF + "- Opslaggebied gegevens Telvaro: " +
                 (tvmIni.collegaMap.empty() ? std::string("(niet ingesteld)") : PadInMelding(tvmIni.collegaMap));
  if (!na.empty())
    Melding("De opslaggebieden zijn opgeslagen in uw instellingen, maar niet alles is gelukt:" + na +
                (vervangen.empty() ? std::string() : std::string(CRLF) + CRLF + vervangen),
            platform::MsgKind::Warning);
  else if (!vervangen.empty())
    Melding("De opslaggebieden zijn opgeslagen. " + vervangen, platform::MsgKind::Information);
  return true;
}

std::string TfrmBapiOpslaggebieden::Geweigerd() const {
  // The areas OK stores: the separate send and web-service areas only
  // while they are chosen apart; none whose value comes from an office
  // settings file this user cannot write (it is left as it is).
  const bool netVast = netIniBestaat_ && !netIniSchrijfbaar_;
  std::string tekst;
  for (int i = 0; i < AantalGebieden; ++i) {
    const auto g = static_cast<Gebied>(i);
    if ((g == gVerzBest && !cbxUitDir_->isChecked()) || (g == gWebBest && !cbxWebDir_->isChecked())) continue;
    if ((vanNetwerk_[g] && netVast) || redenen_[g].empty()) continue;
    tekst += std::string(kGebieden[g].kop) + " kan niet worden gebruikt:" + CRLF + redenen_[g] + CRLF + CRLF;
  }
  if (!tekst.empty()) tekst += "Er is niets opgeslagen; het venster blijft open.";
  return tekst;
}

void TfrmBapiOpslaggebieden::OK() {
  // An area that was set but cannot be used is named with its reason
  // before anything else: OK would otherwise store it empty.
  if (const std::string geweigerd = Geweigerd(); !geweigerd.empty()) {
    Melding(geweigerd, platform::MsgKind::Warning);
    return;
  }
  std::string weigering;
  if (mappen_[gProgs].empty() && cbxOpstarten_->isChecked())
    weigering = "Opslaggebied programmabestanden TVM niet opgegeven";
  else if (mappen_[gData].empty())
    weigering = "Opslaggebied gegevens Telvaro niet opgegeven";
  else if (!database_ && mappen_[gOntvBest].empty())
    weigering = "Opslaggebied ontvangen bestanden niet opgegeven";
  else if ((cbxUitDir_->isChecked() && mappen_[gVerzBest].empty()) ||
           (cbxWebDir_->isChecked() && mappen_[gWebBest].empty()))
    weigering = "Opslaggebied te verzenden bestanden niet opgegeven";
  if (!weigering.empty()) {
    Melding(weigering, platform::MsgKind::Warning);
    return;
  }
  bool bewaard = false;
  try {
    bewaard = Bewaar();
  } catch (const std::exception& e) {
    Melding(e.what(), platform::MsgKind::Error);
    return;
  }
  if (!bewaard) return;
  metKnop_ = true;
  ZetModalResult(QDialog::Accepted);
  metKnop_ = false;
}

void TfrmBapiOpslaggebieden::EscIngedrukt() { Annuleren(); }

void TfrmBapiOpslaggebieden::Annuleren() {
  if (gewijzigd_ &&
      Melding("Wilt u dit scherm verlaten zonder de opslaggebieden te wijzigen?", platform::MsgKind::Confirmation,
              platform::mbYesNo) != platform::mrYes)
    return;
  metKnop_ = true;
  ZetModalResult(QDialog::Rejected);
  metKnop_ = false;
}

bool TfrmBapiOpslaggebieden::SluitVraag() {
  // Closed by the window's own close button: as Annuleren, the user is
  // asked before a choice is dropped.
  if (!metKnop_ && gewijzigd_ &&
      Melding("Wilt u dit scherm verlaten zonder de opslaggebieden te wijzigen?", platform::MsgKind::Confirmation,
              platform::mbYesNo) != platform::mrYes)
    return false;
  return TZylDlgForm::SluitVraag();
}

void TfrmBapiOpslaggebieden::Help() {
  ZylForms::HuidigHelpTrefwoord = "OpslaggebiedenTVM";
  ToonHelpOnderwerp();
}
