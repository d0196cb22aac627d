#pragma once
// The base of the main window: a QMainWindow with a host panel for the
// return screens. Value changes (1428) go on to the open dialog or the
// current screen; the dialog starters open dialogs over it; while a dialog
// is open the tab set is disabled and the info bar says how to close it;
// 1440 and the window's activation end the dialog again.
//
// The table-of-contents, warning, file and history calls that the screens
// make are empty here; the main window of the program fills them.
#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/framework/forms/zylform.h"

class TZylSubForm;
class TZylDlgForm;

// One entry of a screen's own table of contents.
struct TSchermTocRec {
  int Niveau = 1;       // 1 the screen, 2 a page
  std::string Naam;
  int Pagina = -1;      // -1 for the screen's own entry
  std::string Tekst;
};

class TZylHoofdForm : public QMainWindow, public TZylForm {
  Q_OBJECT
 public:
  explicit TZylHoofdForm(QWidget* parent = nullptr);
  ~TZylHoofdForm() override;

  // The panel in which the screens are placed.
  QWidget* GetSubFormPaneel() const { return subFormPaneel_; }
  TZylSubForm* HuidigeSubForm() const;
  void ZetHuidigeSubForm(TZylSubForm* scherm);
  TZylDlgForm* ActieveDialoog() const;

  bool Sluiten() const { return sluiten_; }
  void ZetSluiten() { sluiten_ = true; }

  // ---- Dialogs over the main window ----
  // The modal result; 0 without showing when the current screen's page may
  // not be left. The dialog lives only for the call; the variable holds it
  // meanwhile.
  template <class T>
  int DoeModaleDialoog(T*& dialoog, std::intptr_t parameter) {
    return StartModaal([](QWidget* eigenaar) -> TZylDlgForm* { return MaakDialoog<T>(eigenaar); },
                       [&dialoog](TZylDlgForm* d) { dialoog = static_cast<T*>(d); }, parameter);
  }
  template <class T>
  int DoeModaleDialoogZonderParam(T*& dialoog) {
    return DoeModaleDialoog(dialoog, 0);
  }
  // Shows a dialog modally or not; an existing one in the variable is shown
  // again. The caller releases it. False when the page may not be left.
  template <class T>
  bool Activeerdialoog(T*& dialoog, std::intptr_t parameter, bool modaal) {
    TZylDlgForm* d = dialoog;
    const bool ok = ActiveerMet(
        d, [](QWidget* eigenaar) -> TZylDlgForm* { return MaakDialoog<T>(eigenaar); }, parameter,
        modaal);
    dialoog = static_cast<T*>(d);
    return ok;
  }
  template <class T>
  bool ActiveerdialoogZonderParam(T*& dialoog, bool modaal) {
    return Activeerdialoog(dialoog, 0, modaal);
  }

  using DialoogMaker = std::function<TZylDlgForm*(QWidget* eigenaar)>;
  using DialoogZetter = std::function<void(TZylDlgForm*)>;
  int StartModaal(const DialoogMaker& maak, const DialoogZetter& zet, std::intptr_t parameter);
  virtual bool ActiveerMet(TZylDlgForm*& dialoog, const DialoogMaker& maak, std::intptr_t parameter,
                           bool modaal);

  // A dialog (or none) is the one open over the main window.
  void SetActieveDialoog(TZylDlgForm* dialoog);
  virtual void BeginDialoog(TZylDlgForm* dialoog);
  virtual void EindeDialoog();
  // A dialog is released: when it is still the open one, the main window
  // no longer counts it as open.
  void DialoogVerdwijnt(TZylDlgForm* dialoog);
  // Ends an open dialog, or shows the current screen with the focus.
  virtual void ActiveerHuidigeSubForm();
  // Refreshes the current screen: status 4 with the flag, else 6.
  void UpdateHuidigeSubForm(bool focus);
  // The calculator on the main window (F5 in a dialog).
  virtual void OpenRekenmachine();

  // ---- Filled by the program's main window ----
  virtual void KoppelTocAanPagina(TZylSubForm* /*scherm*/) {}
  virtual void VoegTocRecToe(const TSchermTocRec& /*rec*/, int /*schermNummer*/) {}
  // Esc on a screen: one level up in the table of contents; false when
  // there is no higher entry.
  virtual bool TocNaarBoven(TZylSubForm* /*scherm*/) { return false; }
  virtual void VerversWaarschuwingen(TZylSubForm* /*scherm*/) {}
  // The position of a screen's name among the created screens, or -1.
  virtual int SubFormNummer(const std::string& /*naam*/) const { return -1; }
  virtual bool HeeftVolgendeSubForm() const { return false; }
  virtual bool HeeftVorigeSubForm() const { return false; }
  virtual void GaNaarVolgendeSubForm() {}
  virtual void GaNaarVorigeSubForm() {}
  virtual void Opslaan() {}
  virtual void OpslaanAls() {}
  virtual void Openen() {}
  virtual void Terug() {}
  virtual void Vooruit() {}
  virtual void ToonDebugVenster() {}
  // The colour scheme by letter ('R' read-only); the user's own letter.
  virtual void SetKleur(char letter) { kleurSchema_ = letter; }
  char KleurSchema() const { return kleurSchema_; }
  char GebruikersKleurSchema() const { return gebruikersKleurSchema_; }
  void ZetGebruikersKleurSchema(char letter) { gebruikersKleurSchema_ = letter; }
  // The personal setting "KadersOmInvulVelden".
  virtual bool KadersOmInvulVelden() const { return false; }

  void WaardeGewijzigd() override;
  void Activeer() override;
  bool Bericht(const platform::qt::MessageEvent& e) override;
  bool ToetsVooraf(QWidget* ontvanger, QKeyEvent* e) override;

 protected:
  void BouwVerder() override;

 private:
  template <class T>
  static TZylDlgForm* MaakDialoog(QWidget* eigenaar) {
    return new T(eigenaar);
  }

  QWidget* subFormPaneel_;
  QPointer<QWidget> huidigeSubForm_;
  QPointer<QWidget> actieveDialoog_;
  ZylForms::ControlFocusVolger focusVolger_;  // message 1442
  bool sluiten_ = false;
  bool eindeBezig_ = false;
  char kleurSchema_ = ' ';
  char gebruikersKleurSchema_ = 'G';
};
