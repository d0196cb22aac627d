#pragma once
// The base of the return's dialogs: a QDialog with the update cycle of the
// basis form. Dialogs are started from the main window or from another
// dialog (modal through exec(), or not); the open dialogs stand on the main
// window's stack, whose top holds the page's fields. A dialog binds its controls
// and refreshes whenever it becomes active, closes on Esc once its grid cell
// is valid, and is made to fit the screen when it is built.
#include <QColor>
#include <QDialog>
#include <QPointer>
#include <cstdint>
#include <optional>
#include <string>

#include "ui/framework/forms/vensterwijziging.h"
#include "ui/framework/forms/zylform.h"
#include "ui/framework/forms/zylhoofdform.h"

// The size of a dialog after the size guard.
struct TDialoogMaat {
  int Breedte = 0;
  int Hoogte = 0;
};
// The size guard on a dialog of breedte x hoogte (before any scaling): at
// screen class 0 scaled by 84/100 with a normal window held at 640 x 480
// when it was larger; at other than 96 pixels per inch each side + 1 times
// the square root of ppi/96, halves rounded up; then no larger than the
// minimum window constants (reported through the debug hook).
TDialoogMaat BerekenDialoogMaat(int breedte, int hoogte, bool normaal, int schermKlasse, int ppi,
                                int minBreedte, int minHoogte);

class TZylDlgForm : public QDialog, public TZylBasisForm, public ZylForms::IVensterWijziging {
  Q_OBJECT
 public:
  explicit TZylDlgForm(QWidget* eigenaar);
  ~TZylDlgForm() override;

  bool RegistreerAlsHuidigeForm() override { return false; }

  // ---- Starting a dialog from this one ----
  template <class T>
  int DoeModaleDialoog(T*& dialoog, std::intptr_t parameter) {
    return StartModaal([](QWidget* eigenaar) -> TZylDlgForm* { return new T(eigenaar); },
                       [&dialoog](TZylDlgForm* d) { dialoog = static_cast<T*>(d); }, parameter);
  }
  template <class T>
  int DoeModaleDialoogZonderParam(T*& dialoog) {
    return DoeModaleDialoog(dialoog, 0);
  }
  template <class T>
  bool Activeerdialoog(T*& dialoog, std::intptr_t parameter, bool modaal) {
    TZylDlgForm* d = dialoog;
    const bool ok = ActiveerMet(
        d, [](QWidget* eigenaar) -> TZylDlgForm* { return new T(eigenaar); }, parameter, modaal);
    dialoog = static_cast<T*>(d);
    return ok;
  }
  template <class T>
  bool ActiveerdialoogZonderParam(T*& dialoog, bool modaal) {
    return Activeerdialoog(dialoog, 0, modaal);
  }
  int StartModaal(const TZylHoofdForm::DialoogMaker& maak, const TZylHoofdForm::DialoogZetter& zet,
                  std::intptr_t parameter);
  bool ActiveerMet(TZylDlgForm*& dialoog, const TZylHoofdForm::DialoogMaker& maak,
                   std::intptr_t parameter, bool modaal);

  // Whether the grid cell of the active control may be left: the one answer
  // every command gives (ZylForms::InvoerMagWordenVerlaten), asked afresh
  // by every ending; true without a grid.
  bool ControleerGrid();
  TZylHoofdForm* GetHoofdForm() const;
  void ControleerDialoogMaat();

  // ---- The chain ----
  // The open dialog over this one on the main window's stack (the stack
  // also says which started it: the one under it, or the main window).
  TZylDlgForm* KindDialoog() const;
  bool Modaal = false;
  bool Gestart = false;

  // The dialog became the active window; with the flag the form's own
  // activation runs too.
  void ActiveerDialoog(bool metActivering);
  void RegistreerDialoogKeten();
  // How a dialog ends. Every way the user ends it (a button, its
  // accelerator, Esc, the window system's close, the end of the dialogs
  // from the main window, a jump) stores: the grid cell being typed in is
  // checked and stored, once, then the dialog's own close query keeps what
  // the dialog keeps; either may refuse, and the dialog stays open. The
  // program's end by the system stores nothing: nothing is checked, no box
  // of the dialog's own is shown, and it cannot be refused.
  enum class TEinde { Bewaren, ZonderBewaren };
  // The one way a dialog ends, with the modal result. True when this
  // ending ended it.
  bool Beeindig(int resultaat, TEinde einde);
  // Closes the dialog with a modal result, storing, once its close query
  // passes.
  void ZetModalResult(int resultaat);
  // True while the dialog ends without storing: a dialog's own step of
  // ending (an override of done) writes nothing then.
  bool EindigtZonderBewaren() const { return einde_ == TEindeStaat::ZonderBewaren; }

  // ---- The file a dialog shows and writes at its end ----
  // The one rule of every dialog that shows a file others may write and
  // writes it when it ends (and before a choice that needs it stored):
  // Niets where what it shows is as read (a look changes nothing, also
  // where no file lay there: its defaults were read), Geweigerd where it
  // changed but the file lay there and could not be read (the open said
  // why; what the dialog shows is not what the file holds, and never
  // replaces it), Schrijven otherwise.
  enum class TBewaren { Niets, Schrijven, Geweigerd };
  TBewaren Bewaren() const;
  // Why a write is Geweigerd, naming the file (Windows-1252).
  std::string NietVervangen() const;
  // What the dialog shows differs from what it showed when it opened, or
  // from what it last kept: its own record of what it read where it keeps
  // one (Bewaren() other than Niets), and its controls.
  bool WijktAfVanGeopend() const override;

  void HerkoppelControls() override;
  void WaardeGewijzigd() override;
  void EscIngedrukt() override;
  bool SluitVraag() override;
  bool ToetsVooraf(QWidget* ontvanger, QKeyEvent* e) override;
  // The function keys are the dialog's commands (help, the calculator,
  // the dialogs' own F2, F4 and Shift+F2 and so on), F10 excepted.
  bool IsCommandoToets(const QKeyEvent* e) const override;

 protected:
  // What the dialog shows of its file, as one text; a dialog that writes a
  // file at its end gives it.
  virtual std::string GetoondeTekst() const { return {}; }
  // The file holds what the dialog shows now: read at the start (or no
  // file there: its defaults were read), or just written. What its
  // controls show is then no change either (ZylForms::NeemOpname).
  void AlsGelezen();
  // A file lies under 'bestandUtf8' but could not be read: what the
  // dialog shows now (the values it had) is no file's, and a change of it
  // is never written over that file.
  void OnleesbaarGelezen(const std::string& bestandUtf8);
  // Nothing was read for where what is shown goes (another area chosen
  // that holds no file): it is stored whatever it holds.
  void NietsGelezen();

  void BouwVerder() override;
  bool VensterEvent(QEvent* e) override;
  // The window belongs to this dialog: opened over it, or owned by it.
  bool VensterBovenDialoog(QWidget* venster) const;

 private:
  // The dialog was hidden: it ends.
  void Deactiveer();
  // Shown modally; the modal result.
  static int ToonModaal(TZylDlgForm* dialoog);
  static int StartModaalVoor(QWidget* eigenaar, const TZylHoofdForm::DialoogMaker& maak,
                             const TZylHoofdForm::DialoogZetter& zet, std::intptr_t parameter);
  friend class TZylHoofdForm;

  // Gives the dialog the main window's colour scheme (its background and
  // the text colours that stand out from it) unless the dialog chose a
  // background of its own; true when it did.
  bool NeemKleurSchemaOver();

  // The close query of an ending that stores: the cell being typed in,
  // then the dialog's own query.
  bool SluitVraagNaCel();

  // How the present ending was decided. Open: none yet (an ending that
  // does not come through Beeindig, as the dialog's own done(), takes the
  // cell being typed in as the dialog hides).
  enum class TEindeStaat { Open, Bewaard, ZonderBewaren };
  TEindeStaat einde_ = TEindeStaat::Open;
  // What the dialog showed as its file was read (none: nothing read), and
  // the file that could not be read.
  std::optional<std::string> alsGelezen_;
  std::string onleesbaar_;
  bool houdtRecord_ = false;  // the dialog keeps the record above
  bool actief_ = false;
  bool geplaatst_ = false;  // centred on its owner at its first show
  QColor schemaAchter_;  // the scheme's background the dialog was given
};
