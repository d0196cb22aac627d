#pragma once
// The open and save dialogs of the return-file flow behind a small
// interface: the program shows Qt's file dialog, tests a scripted fake.
// A save dialog does not ask whether to replace a file under the chosen
// name: the program looks at what lies there and asks that question
// (MagVervangen) right after, from its look, so that what it replaces is
// what the user was asked about. An open dialog does not call a file that
// a folder on the way keeps the user from missing: it shows the program's
// refusal of it and stays for another name.
#include <functional>
#include <string>

namespace ZylForms {

struct TBestandsDialoogVraag {
  bool Opslaan = false;            // a save dialog, else an open dialog
  std::string Titel;               // the window caption ('' the dialog's own; Windows-1252)
  std::string FilterNaam;          // "Vadavizu ridaderorive (*.E21A)" (Windows-1252)
  std::string Patroon;             // "*.E21A"
  std::string StandaardExtensie;   // "E21A": added to a name typed without one
  std::string Map;                 // initial folder (UTF-8 path)
  std::string Naam;                // proposed file name (UTF-8)
  // With Opslaan: why the program will not replace what lies under the
  // chosen name (UTF-8, as chosen), the whole text of its box; '' where it
  // may. A refused name gets that box, and the dialog stays for another
  // name.
  std::function<std::string(const std::string& gekozen)> Weigering;
  bool BestandMoetBestaan = false;
  int HelpContext = 0;             // not 0: the dialog has a Help button
};

class IBestandsDialoog {
 public:
  virtual ~IBestandsDialoog() = default;
  // True with the chosen full name (UTF-8 path) on OK; false on Cancel.
  virtual bool Kies(const TBestandsDialoogVraag& vraag, std::string& gekozen) = 0;
  // The question of a save dialog whether to replace the file found under
  // the chosen name (naam as boxes show it, Windows-1252). True on Ja;
  // Nee is the default.
  virtual bool MagVervangen(const std::string& naam, int helpContext);
};

// The installed dialog: Qt's file dialog unless a test installed its own.
IBestandsDialoog& BestandsDialoog();
// Installs a dialog (not owned); nullptr restores Qt's.
void ZetBestandsDialoog(IBestandsDialoog* dialoog);

}  // namespace ZylForms
