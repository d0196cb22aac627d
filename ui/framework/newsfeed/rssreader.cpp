/*
 * Fetches the news feed through a separate program and turns its output into a list, a newest
 * title and a mode. LeesRSS starts a request or keeps it in wachtend_; Start launches the process
 * and gathers its output in uitvoer_. The process signals lead to Klaar, which has RSSOntvangen
 * parse the output and emit Gelezen, and then starts the waiting request. proces_ doubles as the
 * busy mark, so the moment at which it is set or cleared matters.
 */
#include "ui/framework/newsfeed/rssreader.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include "foundation/paths.h"
#include "foundation/shellfolders.h"
#include "foundation/texts.h"
#include "platform/buildinfo.h"
#include "platform/qt/qtcodec.h"

TRSSReader::TRSSReader(QObject* ouder) : QObject(ouder), adres_(platform::kNieuwsFeedAdres) {
  wekker_ = new QTimer(this);
  wekker_->setSingleShot(true);
  connect(wekker_, &QTimer::timeout, this, [this] {
    if (proces_ == nullptr) return;
    afgebroken_ = true;  // too slow: killed, nothing shown
    proces_->kill();
  });
}

TRSSReader::~TRSSReader() { Stop(); }

std::string TRSSReader::ReaderProgramma() {
  const QFileInfo programma(QString::fromStdString(ZylSHFolder::ProgrammaBestand()));
  return QDir(programma.absolutePath()).filePath(QStringLiteral("WyxRssReader")).toStdString();
}

bool TRSSReader::Bezig() const { return proces_ != nullptr; }

void TRSSReader::Stop() {
  wachtend_.reset();
  if (proces_ == nullptr) return;
  QProcess* p = proces_;
  // Cleared and disconnected before the kill, so that the finished signal raised during the wait
  // cannot reach Klaar and emit a result.
  proces_ = nullptr;
  p->disconnect(this);
  p->kill();
  p->waitForFinished(1000);
  delete p;
  wekker_->stop();
}

bool TRSSReader::LeesRSS(bool /*volgInstelling*/, bool alleenNieuw, const std::string& titel,
                         const std::string& trefwoorden, const std::string& updateFilter) {
  const std::string pad = ReaderProgramma();
  if (!QFileInfo(QString::fromStdString(pad)).isFile()) {
    if (!alleenNieuw)
      StrTypes::ToonBericht("WyxRssReader (" + PadInMelding(pad) + ") niet gevonden \r\ntbv de RSS van " + adres_,
                            StrTypes::mtInformation, platform::mbOK);
    return false;
  }
  const Verzoek v{alleenNieuw, titel, trefwoorden, updateFilter};
  if (Bezig()) {
    wachtend_ = v;  // runs after the current fetch; a later request replaces it
    return true;
  }
  Start(v);
  return true;
}

void TRSSReader::Start(const Verzoek& v) {
  AlleenNieuw = v.alleenNieuw;
  Titel = v.titel;
  Trefwoorden = v.trefwoorden;
  std::string filter = StrTypes::Trim(v.filter);
  for (char& c : filter)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  updateFilter_ = filter;
  uitvoer_.clear();
  afgebroken_ = false;

  const QString pad = QString::fromStdString(ReaderProgramma());
  auto* p = new QProcess(this);
  proces_ = p;
  p->setProgram(pad);
  p->setArguments({QString::fromStdString(adres_)});
  p->setWorkingDirectory(QFileInfo(pad).absolutePath());
  p->setStandardErrorFile(QProcess::nullDevice());
  p->setStandardInputFile(QProcess::nullDevice());
  connect(p, &QProcess::readyReadStandardOutput, this, [this, p] {
    uitvoer_ += p->readAllStandardOutput();
    if (uitvoer_.size() > maxBytes_ && !afgebroken_) {
      afgebroken_ = true;  // too much: killed, nothing shown
      p->kill();
    }
  });
  connect(p, &QProcess::finished, this, [this, p](int code, QProcess::ExitStatus status) {
    if (proces_ != p) return;
    if (!afgebroken_) uitvoer_ += p->readAllStandardOutput();
    Klaar(!afgebroken_ && status == QProcess::NormalExit && code == 0);
  });
  // A program that fails to start gives no finished signal, so the fetch is closed here; a crash
  // still ends in finished.
  connect(p, &QProcess::errorOccurred, this, [this, p](QProcess::ProcessError fout) {
    if (fout == QProcess::FailedToStart && proces_ == p) Klaar(false);
  });
  // The timer starts before the process, so that a start that fails at once lets Klaar stop it.
  wekker_->start(tijdMs_);
  p->start(QIODevice::ReadOnly);
}

void TRSSReader::Klaar(bool gelukt) {
  wekker_->stop();
  QProcess* p = proces_;
  // Cleared before RSSOntvangen, so a receiver of Gelezen that calls LeesRSS starts its fetch
  // directly; the Bezig test below then leaves the waiting request for later. The process is
  // deleted later because Klaar runs inside one of its signals.
  proces_ = nullptr;
  if (p != nullptr) p->deleteLater();
  const QByteArray uitvoer = gelukt ? uitvoer_ : QByteArray();
  uitvoer_.clear();
  RSSOntvangen(uitvoer, gelukt);
  if (wachtend_ && !Bezig()) {
    const Verzoek v = *wachtend_;
    wachtend_.reset();
    Start(v);
  }
}

void TRSSReader::RSSOntvangen(const QByteArray& uitvoer, bool /*gelukt*/) {
  int modus = 0;
  ZylRSSReader::ParseResultaat r =
      ZylRSSReader::ParseRSS(ZylRSSReader::VoorbereidUitvoer(uitvoer), Trefwoorden, updateFilter_);
  Lijst = std::move(r.lijst);
  if (!r.nieuwsteVersie.empty()) nieuwsteVersie_ = r.nieuwsteVersie;
  if (!Lijst.empty()) {
    modus = AlleenNieuw ? 3 : 2;
    for (const TRSSData& item : Lijst) {
      if (!item.Tonen) continue;
      if (modus == 3) {
        // The comparison comes before the overwrite: with Titel "A" and a first shown item "A" the
        // mode drops from 3 to 0; with "B" it stays 3 and Titel becomes "B".
        if (item.Titel == Titel) modus = 0;
        Titel = item.Titel;  // only an only-new fetch changes the newest title
      }
      break;
    }
  }
  emit Gelezen(platform::qt::toQString(Titel), modus);
}

bool TRSSReader::IsNieuwsteVersie(const std::string& versie) const {
  return ZylRSSReader::IsNieuwsteVersie(nieuwsteVersie_, versie);
}
