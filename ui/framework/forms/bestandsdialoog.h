#pragma once
// The open and save dialogs of the return-file flow behind a small
// interface: the program shows Qt's file dialog, tests a scripted fake.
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
  bool OverschrijfVraag = false;   // ask before replacing an existing file
  // With OverschrijfVraag: why the program will not replace what lies
  // under the chosen name (UTF-8, as chosen), the whole text of its box;
  // '' where it may. A refused name gets that box in place of the
  // question, and the dialog stays for another name.
  std::function<std::string(const std::string& gekozen)> Weigering;
  bool BestandMoetBestaan = false;
  int HelpContext = 0;             // not 0: the dialog has a Help button
};

class IBestandsDialoog {
 public:
  virtual ~IBestandsDialoog() = default;
  // True with the chosen full name (UTF-8 path) on OK; false on Cancel.
  virtual bool Kies(const TBestandsDialoogVraag& vraag, std::string& gekozen) = 0;
};

// The installed dialog: Qt's file dialog unless a test installed its own.
IBestandsDialoog& BestandsDialoog();
// Installs a dialog (not owned); nullptr restores Qt's.
void ZetBestandsDialoog(IBestandsDialoog* dialoog);

}  // namespace ZylForms
