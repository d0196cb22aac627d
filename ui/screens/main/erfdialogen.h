#pragma once
// The main window's table of dialogs that other parts of the program
// supply: a class name and the function that makes the dialog. A menu
// item or button that starts such a dialog is disabled while its class
// has no factory. The table is program-wide; the parts register their
// dialogs before the main window is made (main(), or a test's fixture),
// and a registration afterwards is picked up the next time a menu opens.
//
// The screens of the return come the same way: RegistreerSchermFabriek
// names one of the five screens ("Personalia", "Bezit", "Totalen",
// "Verkrijgers", "Overig") and its factory; the main window registers the
// five with its base in that order, skipping those without one.
#include <QWidget>
#include <functional>
#include <string>

class QAction;
class QMenu;
class TZylDlgForm;
class TZylHoofdForm;
class TZylSubForm;

namespace ErfDialogen {

using DialoogFabriek = std::function<TZylDlgForm*(QWidget* eigenaar)>;
using SchermFabriek = std::function<TZylSubForm*(QWidget* eigenaar)>;

// Registers (or, with an empty function, removes) the factory of a class:
//   RegistreerDialoogFabriek("TfKapitaliseren",
//       [](QWidget* e) -> TZylDlgForm* { return new TfKapitaliseren(e); });
// The class names the main window asks for:
//   "TfKapitaliseren", "TfBovenmatigeRente", "TfRenteEnkelvSameng",
//   "TfFictieSchuldigErkenning", "TfrmSparen", "TfErfbelasting"
//       (menu "E&xtra", started modally with parameter 0);
//   "TConvertDlg", "TCSVParser_Personalia_Dlg", "TCSVParser_Bezit_Dlg",
//   "TdlgKantoor" (modal); "TfBookmarkDlg" (not modal, kept for the
//   run); "TZylUpdate" (the online update check, modal);
//   "TdlgErfLetOp" (through its starter, below).
void RegistreerDialoogFabriek(const std::string& klasse, DialoogFabriek fabriek);
bool HeeftDialoogFabriek(const std::string& klasse);
// A new dialog of the class, or nullptr without a factory.
TZylDlgForm* MaakDialoog(const std::string& klasse, QWidget* eigenaar);

void RegistreerSchermFabriek(const std::string& naam, SchermFabriek fabriek);
const SchermFabriek* SchermFabriekVan(const std::string& naam);

// Enables a command by its own state and, when it names a class in its
// property "klasse", by that class having a factory.
void ZetActieAan(QAction* actie, bool aan);

// Both tables emptied (tests).
void WisFabrieken();

// The warnings dialog "TdlgErfLetOp" starts through a starter of its own
// part, which knows its parameter record and its two flags: it sets
// MagVerzenden to true, starts the dialog modally with the mode (0 on
// request, 1 before printing, 2 before sending) and reports how it closed.
//   ErfDialogen::RegistreerLetOpStarter([](TZylHoofdForm& h, int modus) {
//     checks::MagVerzenden = true;
//     TLetOpParameters p;
//     p.Modus = modus;
//     TdlgErfLetOp* d = nullptr;
//     const int r = h.DoeModaleDialoog(d, reinterpret_cast<std::intptr_t>(&p));
//     return ErfDialogen::TLetOpUitslag{checks::Geannuleerd, checks::MagVerzenden,
//                                       r == TdlgErfLetOp::mrNaarMelding};
//   });
// The class name "TdlgErfLetOp" counts as having a factory once the starter
// is registered.
struct TLetOpUitslag {
  bool Geannuleerd = true;    // left otherwise than with "Verzenden"
  bool MagVerzenden = false;  // false after a warning of kind 9
  bool NaarMelding = false;   // the user followed a finding to its page
};
using LetOpStarter = std::function<TLetOpUitslag(TZylHoofdForm& hoofd, int modus)>;
void RegistreerLetOpStarter(LetOpStarter starter);
// The starter, or nullptr.
const LetOpStarter* LetOpStarterVan();

// What the main window asks of an import dialog after it closed.
class IErfImport {
 public:
  virtual ~IErfImport() = default;
  // The dialog imported data into the return.
  virtual bool Geimporteerd() const = 0;
  // The open-file dialog's initial folder ('' for none).
  virtual void ZetBeginMap(const std::string& map) = 0;
};

// What the main window asks of the bookmark dialog.
class IErfBladwijzers {
 public:
  virtual ~IErfBladwijzers() = default;
  // One item per bookmark, from the menu position on.
  virtual void VulMenu(QMenu* menu, int vanafPositie) = 0;
  // The bookmark to add (the tree node's text and page path).
  virtual void ZetNieuweBladwijzer(const std::string& tekst, const std::string& pad) = 0;
  // 0 organising, 1 adding.
  virtual void ZetModus(int modus) = 0;
};

}  // namespace ErfDialogen
