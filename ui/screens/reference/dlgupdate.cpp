/*
 * Builds the two-page dialog of the update component and fills its texts. The constructor makes
 * both pages with one lambda; VulEmailPagina and VulUpdatePagina then turn templates into
 * formatted paragraphs, and a page stays blank until its method is called. Template text stays
 * Windows-1252 until it enters a Qt widget. A button click builds an address from component_ and
 * the dialog's fields and hands it to OpenOfMeld, so component_ must outlive the dialog.
 */
#include "ui/screens/reference/dlgupdate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBlockFormat>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextListFormat>
#include <QVBoxLayout>
#include <vector>

#include "platform/codec1252.h"
#include "platform/qt/qtcodec.h"
#include "ui/framework/forms/zylform.h"
#include "ui/screens/reference/core/addresses.h"
#include "ui/screens/reference/zylupdate.h"

namespace {

using platform::W;

struct Alinea {
  std::string tekst;  // Windows-1252, with "~" codes
  bool opsomming = false;
};

// The e-mail page; the host of the site follows in paragraph 6.
std::vector<Alinea> emailSjabloon(const std::string& host) {
  // The host becomes part of the template and passes through VulPlaatshouders with it, so it must
  // hold no "~".
  return {
      {W("Wilt u via e-mail op de hoogte worden gehouden van nieuws over ~01? Maak dan gebruik van onze gratis "
         "e-mail alertservice. Als er een update verschijnt of als er ander nieuws is over ~01, ontvangt u "
         "daarover bericht via e-mail. Het enige wat u hiervoor hoeft te doen is u aanmelden op onze site. U "
         "hoeft alleen uw e-mailadres in te vullen.")},
      {W("Deze service is beschikbaar voor gebruikers van ~01 en eindigt in beginsel op 31-12-~02.")},
      {W("Het door u opgegeven e-mailadres zal uitsluitend worden gebruikt voor het toezenden van "
         "e-mailberichten in het kader van de e-mail alertservice.")},
      {W("Klik op de knop \u2018E-mail alertservice\u2019 om u aan te melden. Uw webbrowser zal automatisch "
         "opstarten en, na het totstandkomen van de verbinding, de aanmeldpagina tonen. Nadat u uw e-mailadres "
         "heeft ingevuld en verstuurd, verschijnt op het beeldscherm een bericht of uw aanmelding is geslaagd.")},
      {W("Als u (na aanmelding) niet langer gebruik wilt maken van deze service, kunt u zich via onze site "
         "afmelden (klik daartoe ook op de knop \u2018E-mail alertservice\u2019). Er verschijnt dan eveneens een "
         "bericht of uw afmelding is gelukt. In geval van een wijziging van uw e-mailadres meldt u het oude "
         "e-mailadres af en meldt u het nieuwe e-mailadres aan.")},
      {W("Wilt u geen gebruikmaken van deze service, maar wel op de hoogte blijven van eventuele updates en "
         "ander nieuws? Dan kunt u het beste regelmatig onze site (") +
       host +
       W(") bezoeken. Bij het onderdeel Service vindt u al onze online productondersteuning (eventuele "
         "updates, nieuws, veel gestelde vragen, enz.).")},
  };
}

// The last two paragraphs are bullets and directly follow each other, so vul puts them in one
// list.
std::vector<Alinea> updateSjabloon() {
  return {
      {W("Om snel te achterhalen of er een nieuwe update van dit programma beschikbaar is, kunt u gebruikmaken "
         "van de online updatecheck. Als u op de knop Online updatecheck klikt, zal uw browser opstarten. Na het "
         "totstandkomen van de verbinding wordt gecontroleerd of de versie die u heeft overeenkomt met de versie "
         "die op onze website staat (daar staat altijd de nieuwste versie). De volgende situaties zijn "
         "mogelijk:")},
      {W("Als er een nieuwere versie is, zal dat worden gemeld. U kunt de update vervolgens downloaden en "
         "installeren."),
       true},
      {W("U blijkt over de nieuwste versie te beschikken. U hoeft dan verder niets te doen."), true},
  };
}

// Arial 10 pt, 5 pt before and after each paragraph, bullets where asked,
// a final empty paragraph.
void vul(QTextBrowser* doel, const std::vector<Alinea>& alineas, const std::string& productNaam) {
  QTextDocument* doc = doel->document();
  // Clearing lets a page be filled again; it leaves one empty block behind.
  doc->clear();
  QTextCursor c(doc);
  QTextCharFormat letter;
  letter.setFontFamilies({QStringLiteral("Arial")});
  letter.setFontPointSize(10);
  QTextBlockFormat blok;
  // Margins are in pixels: 5 points at 96 pixels per inch are 5 x 96 / 72 = 6.67.
  const qreal vijfPunt = 5.0 * 96.0 / 72.0;
  blok.setTopMargin(vijfPunt);
  blok.setBottomMargin(vijfPunt);
  bool eerste = true;
  QTextList* lijst = nullptr;
  for (const Alinea& a : alineas) {
    // The first paragraph takes the block the cleared document already has; insertBlock here would
    // leave a blank paragraph at the top.
    if (eerste) {
      c.setBlockFormat(blok);
      c.setBlockCharFormat(letter);
      eerste = false;
    } else {
      c.insertBlock(blok, letter);
    }
    if (a.opsomming) {
      // The first bullet of a run creates the list; blocks made with blok belong to no list, so
      // later bullets are added to it one by one.
      if (!lijst) {
        QTextListFormat f;
        f.setStyle(QTextListFormat::ListDisc);
        lijst = c.createList(f);
      } else {
        lijst->add(c.block());
      }
    } else {
      // Ends the run, so a bullet after a plain paragraph starts a new list.
      lijst = nullptr;
    }
    c.insertText(platform::qt::toQString(TDlgUpdate::VulPlaatshouders(a.tekst, productNaam)), letter);
  }
  c.insertBlock(blok, letter);
  // After a closing bullet lijst is still set; the final empty paragraph must show no bullet.
  if (lijst) lijst->remove(c.block());
  doel->moveCursor(QTextCursor::Start);
}

}  // namespace

// Copies byte by byte and treats "~" plus the two bytes after it as a code: "31-12-~02." gives
// "31-12-2021.", and "a~99b" gives "ab". The inserted product name is not scanned again, so a "~"
// in it survives.
std::string TDlgUpdate::VulPlaatshouders(const std::string& regel, const std::string& productNaam) {
  std::string uit;
  for (std::size_t i = 0; i < regel.size();) {
    if (regel[i] != '~') {
      uit += regel[i++];
      continue;
    }
    // Near the end substr returns fewer than three bytes; stepping by code.size() then stops
    // exactly at the end.
    const std::string code = regel.substr(i, 3);
    if (code == "~01") uit += productNaam;
    else if (code == "~02") uit += "2021";
    i += code.size();
  }
  return uit;
}

TDlgUpdate::TDlgUpdate(TZylUpdate* component, QWidget* eigenaar) : QDialog(eigenaar), component_(component) {
  setObjectName("DlgUpdate");
  setWindowTitle(QStringLiteral("E-mail alertservice / Online updatecheck"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  nb_ = new QStackedWidget(this);
  nb_->setObjectName("Notebook1");
  layout->addWidget(nb_);

  // The lambda can capture by reference because it runs only inside the constructor; the click
  // handler it connects outlives that, so it copies klik and stap.
  const auto pagina = [&](const char* naam, const char* tekstNaam, QTextBrowser*& tekst, const char* knopNaam,
                          const char* knopTekst, QLabel*& link, const char* terugNaam, void (TDlgUpdate::*klik)()) {
    auto* p = new QWidget(nb_);
    p->setObjectName(naam);
    auto* v = new QVBoxLayout(p);
    tekst = new QTextBrowser(p);
    tekst->setObjectName(tekstNaam);
    tekst->setReadOnly(true);
    tekst->setOpenLinks(false);
    tekst->setOpenExternalLinks(false);
    tekst->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    v->addWidget(tekst, 1);
    auto* onder = new QHBoxLayout();
    auto* knop = new QPushButton(QString::fromUtf8(knopTekst), p);
    knop->setObjectName(knopNaam);
    link = new QLabel(p);
    link->setObjectName(QString::fromLatin1(naam) + "Link");
    link->setVisible(false);
    auto* terug = new QPushButton(QStringLiteral("Sluiten"), p);
    terug->setObjectName(terugNaam);
    onder->addWidget(knop);
    onder->addStretch(1);
    onder->addWidget(link);
    onder->addWidget(terug);
    v->addLayout(onder);
    nb_->addWidget(p);
    connect(knop, &QPushButton::clicked, this,
            [this, klik, stap = platform::utf8ToCp1252(knopTekst)] {
              ZylForms::Afgeschermd(stap, [&] { (this->*klik)(); });
            });
    connect(terug, &QPushButton::clicked, this, &QDialog::reject);
  };
  // The order of these calls fixes the page indexes: EmailAlert is 0 and shows first, UpdateOnSite
  // is 1.
  pagina("EmailAlert", "reEmailAlert", reEmailAlert_, "sbEmailAlert", "E-mail alertservice", linkEmail_, "sbTerug1",
         &TDlgUpdate::sbEmailAlertClick);
  pagina("UpdateOnSite", "REUpdate", reUpdate_, "sbCheckUpdate", "Online updatecheck", linkUpdate_, "sbTerug2",
         &TDlgUpdate::sbCheckUpdateClick);
  resize(520, 400);
}

void TDlgUpdate::VulEmailPagina(const std::string& productNaam, const std::string& siteHost) {
  vul(reEmailAlert_, emailSjabloon(siteHost), productNaam);
  linkEmail_->setText(platform::qt::toQString(component_->Website()));
}

void TDlgUpdate::VulUpdatePagina() {
  // This template has no "~" codes, so the empty product name never appears.
  vul(reUpdate_, updateSjabloon(), "");
  linkUpdate_->setText(platform::qt::toQString(component_->Website()));
}

void TDlgUpdate::sbEmailAlertClick() {
  component_->OpenOfMeld(KarvelonAdressen::EmailAlertAdres(component_->Website(), component_->ProdID));
}

// Versie and ModuleID are read at the click, so they must be set before it; unset they go out as
// '' and 0.
void TDlgUpdate::sbCheckUpdateClick() {
  component_->OpenOfMeld(KarvelonAdressen::UpdateCheckAdres(component_->Website(), component_->ProdID,
                                                      component_->ProdIDStr, Versie, ModuleID));
}
