#pragma once
// The news feed reader: runs the reader program "WyxRssReader" from the
// program folder with the feed address as its only argument (no shell),
// reads its standard output (at most 4 MiB, at most 30 s; past either the
// program is killed and nothing is shown) and parses it on the user-interface
// thread. One fetch at a time; one request waits at most.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/framework/newsfeed/rssdata.h"

class QProcess;
class QTimer;

class TRSSReader : public QObject {
  Q_OBJECT
 public:
  explicit TRSSReader(QObject* ouder = nullptr);
  ~TRSSReader() override;

  std::string Titel;        // the newest title
  std::string Trefwoorden;  // ";"-separated; empty shows everything
  bool AlleenNieuw = false;
  std::vector<TRSSData> Lijst;

  // Starts a fetch (or queues it behind the running one); false when the
  // reader program is missing (with the information message unless
  // alleenNieuw).
  bool LeesRSS(bool volgInstelling, bool alleenNieuw, const std::string& titel,
               const std::string& trefwoorden = std::string(), const std::string& updateFilter = std::string());
  bool IsNieuwsteVersie(const std::string& versie) const;
  // The reader program's full path.
  static std::string ReaderProgramma();

  // A fetch runs.
  bool Bezig() const;
  // Kills a running fetch; no result follows.
  void Stop();

  // Limits (tests make them small).
  void ZetLimieten(int tijdMs, qint64 maxBytes) {
    tijdMs_ = tijdMs;
    maxBytes_ = maxBytes;
  }
  // The feed address given to the reader program.
  void ZetAdres(const std::string& adres) { adres_ = adres; }

  // The reader's output handled: parse, mode, callback. Public for the hand-over.
  void RSSOntvangen(const QByteArray& uitvoer, bool gelukt);

 signals:
  // The fetch is complete: the newest title and the mode (0 nothing,
  // 2 show the list, 3 show the list, something new).
  void Gelezen(const QString& titel, int modus);

 private:
  struct Verzoek {
    bool alleenNieuw;
    std::string titel, trefwoorden, filter;
  };
  void Start(const Verzoek& v);
  void Klaar(bool gelukt);

  std::string adres_;
  int tijdMs_ = 30000;
  qint64 maxBytes_ = 4 * 1024 * 1024;
  std::string updateFilter_;
  std::string nieuwsteVersie_;
  QPointer<QProcess> proces_;
  QTimer* wekker_;
  QByteArray uitvoer_;
  bool afgebroken_ = false;
  std::optional<Verzoek> wachtend_;
};
