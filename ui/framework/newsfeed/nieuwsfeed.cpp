/*
 * Runs one fetch at a time through the reader and shows its result later, when the user is free to
 * see it. Start chooses the title and keywords for the fetch, OnRSSGelezen keeps the outcome in
 * modus_ and starts the timer, and OnRSSTimer opens the dialog on the reader's list. Once Stoppen
 * has set stoppen_, results are ignored for good.
 */
#include "ui/framework/newsfeed/nieuwsfeed.h"

#include <QApplication>
#include <QTimer>
#include <utility>

#include "foundation/texts.h"
#include "platform/qt/qtcodec.h"
#include "ui/framework/newsfeed/rssreaderdlg.h"

TRSSNieuws::TRSSNieuws(Koppeling koppeling, QObject* ouder) : QObject(ouder), k_(std::move(koppeling)) {
  reader_ = new TRSSReader(this);
  timer_ = new QTimer(this);
  timer_->setInterval(100);
  connect(timer_, &QTimer::timeout, this, &TRSSNieuws::OnRSSTimer);
  connect(reader_, &TRSSReader::Gelezen, this, &TRSSNieuws::OnRSSGelezen);
}

TRSSNieuws::~TRSSNieuws() { Stoppen(); }

// The flag is set first, so that a result arriving while the reader stops cannot start the timer
// again.
void TRSSNieuws::Stoppen() {
  stoppen_ = true;
  timer_->stop();
  reader_->Stop();
}

std::string TRSSNieuws::GetRSSKeywords(const std::string& langeNaam, const std::string& programma) {
  std::string naam = langeNaam;
  for (const char* deel : {"Morvane", "Dravik desktop", "Classic", "Database"}) {
    // The lower-case copy is made anew for each word, because an erase shifts the positions.
    // Changing only A to Z keeps the length, so a position found in the copy also fits naam.
    const std::string kleinNaam = [&] {
      std::string s = naam;
      for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      return s;
    }();
    std::string kleinDeel = deel;
    for (char& c : kleinDeel)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const std::size_t p = kleinNaam.find(kleinDeel);
    if (p != std::string::npos) naam.erase(p, kleinDeel.size());
  }
  return naam + ";" + programma + ";TVM;Telvaro";
}

void TRSSNieuws::ShowRSSProductService(bool volgInstelling, bool alleenNieuw) {
  Start(volgInstelling, alleenNieuw, std::string(), "TZylHoofdForm.ShowRSSProductService");
}

void TRSSNieuws::ShowRSSProductServicePlus(bool volgInstelling, bool alleenNieuw, const std::string& updateFilter) {
  Start(volgInstelling, alleenNieuw, updateFilter, "TZylHoofdForm.ShowRSSProductServicePlus");
}

void TRSSNieuws::Start(bool volgInstelling, bool alleenNieuw, const std::string& filter, const char* logNaam) {
  if (k_.LogTijd) k_.LogTijd(logNaam);
  std::string titel;
  // Mode 0 blocks only a fetch that follows the setting. A fetch for everything passes no
  // remembered title and no keywords, whatever the mode.
  if (alleenNieuw) {
    if (volgInstelling && RSSModus == 0) return;
    if (k_.LeesTitel) titel = k_.LeesTitel();
    if (RSSModus == 2) {
      reader_->LeesRSS(volgInstelling, alleenNieuw, titel, Trefwoorden, filter);
      return;
    }
  }
  reader_->LeesRSS(volgInstelling, alleenNieuw, titel, std::string(), filter);
}

void TRSSNieuws::OnRSSGelezen(const QString& titel, int modus) {
  if (stoppen_) return;
  // An empty title never overwrites the remembered one.
  if ((modus == 2 || modus == 3) && !titel.isEmpty() && k_.SchrijfTitel)
    k_.SchrijfTitel(platform::qt::fromQString(titel));
  modus_ = modus;
  timer_->start();
}

void TRSSNieuws::OnRSSTimer() {
  if (QApplication::activeModalWidget() != nullptr || reader_->Bezig()) return;  // try again in 100 ms
  // Stopped before the dialog opens, so that no tick can come back here while it is up.
  timer_->stop();
  if (stoppen_ || modus_ == 0) return;
  TRSSReaderDlg dlg(k_.Eigenaar ? k_.Eigenaar() : nullptr);
  dlg.setWindowTitle(QStringLiteral("RSS Productservice"));
  dlg.ToonBerichten(reader_->Lijst);
}
