#pragma once
// The about box: the start-up splash and the information window of
// "In&fo". A frameless box of 550 x 324 with the program's picture, the
// version, the title and the rights notice; a click on the rights notice
// runs the credits animation.
#include <QPointer>
#include <QWidget>
#include <string>

class QFrame;
class QLabel;
class QTimer;

// The key "SplashScreen" of section "Boedix2021" in the shared "Morvane.ini"
// (-1 when the file or key is missing or not a number); only 0 switches the
// splash off.
int SplashSchakelaar();

class TAboutDlg : public QWidget {
  Q_OBJECT
 public:
  // eigenaar: the main window for "In&fo", nullptr for the splash.
  explicit TAboutDlg(QWidget* eigenaar = nullptr);

  // Fills and shows the box; returns at once. As splash it stays on top
  // and closes itself after a second.
  void ShowAbout(const std::string& titel, const std::string& versie, bool alsSplash);
  // Closes the box and frees it once the queued events for it are done.
  void ReleaseAbout();
  // Starts the credits animation (the rights notice's click).
  void lbCopyrightClick();
  // One step of the credits animation; false once it has ended.
  bool AnimatieStap();

  bool SplashModus() const { return splashModus_; }
  bool AnimatieKlaar() const { return animatieKlaar_; }
  QTimer* Timer1() const { return timer1_; }
  QTimer* AnimatieTimer() const { return animatieTimer_; }

  // The fixed texts of the box.
  static const char* const RechtenTekst;
  static const char* const MedewerkingTekst;

 protected:
  void keyReleaseEvent(QKeyEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void AnimateCredits(const std::string& tekst);
  QFrame* Panel1_;
  QWidget* imAbout_;  // the picture
  QLabel* LVersie_;
  QLabel* lbAppName_;
  QLabel* lbCopyright_;
  QLabel* lblMetDankAan_;
  QLabel* lblMedewerking_;
  QTimer* timer1_;
  QTimer* animatieTimer_;
  bool splashModus_ = false;
  bool animatieKlaar_ = true;
  bool vrijgegeven_ = false;
  int fase_ = 0;
  int teller_ = 0;
  int x_ = 0;
};
