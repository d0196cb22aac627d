#pragma once
// The main window's news feed: the start-up fetch (only what is new, per the
// setting "RSS Productservice mode"), the Help menu's fetch (everything),
// the remembered title "RSS Titel" and the 100 ms timer that shows the
// dialog once no modal window is open and no fetch runs.
#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "ui/framework/newsfeed/rssreader.h"

class QTimer;
class QWidget;

class TRSSNieuws : public QObject {
  Q_OBJECT
 public:
  // How the feed reaches the main window's settings and start-up log.
  struct Koppeling {
    std::function<std::string()> LeesTitel;                   // "RSS Titel", default empty
    std::function<void(const std::string&)> SchrijfTitel;     // writes "RSS Titel"
    std::function<void(const std::string&)> LogTijd;          // start-up timing log
    std::function<QWidget*()> Eigenaar;                       // owner of the dialog
  };
  TRSSNieuws(Koppeling koppeling, QObject* ouder = nullptr);
  ~TRSSNieuws() override;

  // 0 "Geen berichten", 1 "Alle berichten", 2 "Alleen berichten voor dit
  // programma" (default).
  int RSSModus = 2;

  // The keyword list: the long name less the maker's words, then the
  // program's names.
  static std::string GetRSSKeywords(const std::string& langeNaam, const std::string& programma);
  // The keyword list this feed uses (set by the main window).
  std::string Trefwoorden;

  void ShowRSSProductService(bool volgInstelling, bool alleenNieuw);
  void ShowRSSProductServicePlus(bool volgInstelling, bool alleenNieuw, const std::string& updateFilter);
  void OnRSSGelezen(const QString& titel, int modus);
  void OnRSSTimer();

  TRSSReader& Reader() { return *reader_; }
  QTimer* Timer() const { return timer_; }
  // Kills a running fetch; nothing more is shown (the main window's end).
  void Stoppen();

 private:
  void Start(bool volgInstelling, bool alleenNieuw, const std::string& filter, const char* logNaam);
  Koppeling k_;
  TRSSReader* reader_;
  QTimer* timer_;
  int modus_ = 0;
  bool stoppen_ = false;
};
