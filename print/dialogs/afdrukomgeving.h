#pragma once
// What the print dialogs need of the main window and of the return's
// screens: the checks in print mode, the office data, the storage areas,
// the simple-currency option, the choice dialog, the shell and help. The
// main window installs its own; tests install a recording fake. Without
// one, a silent default answers: no checks, no folders, nothing chosen.
#include <string>
#include <vector>

#include "foundation/boundedwait.h"

class TAfdrukOmgeving {
 public:
  virtual ~TAfdrukOmgeving() = default;

  // The checks dialog in print mode 1: true when the user goes on with
  // printing (or no dialog is there), false when the user followed one of
  // its findings to the page it names, which ends the print run.
  virtual bool ToonControles() { return true; }
  // Re-reads the office data for the letters.
  virtual void LeesKantoorgegevens() {}
  // The storage area for texts ("Dir_Teksten"): a UTF-8 folder ending in
  // '/', or '' when none is set.
  virtual std::string TekstenMap() { return {}; }
  // The temporary folder (UTF-8, without trailing '/'); '' when none.
  virtual std::string TempMap();
  // Opens a written file in the user's word processor; false when the
  // desktop refused.
  virtual bool OpenDocument(const std::string& padUtf8);

  // The main window's simple-currency option.
  virtual bool EenvoudigValutaSymbool() { return false; }
  virtual void SetEenvoudigValutaSymbool(bool /*aan*/) {}
  // The storage-area question, starting at the folder the key names: the
  // folder chosen (UTF-8, ending in '/'), '' on cancel. Nothing is stored:
  // the dialog stores it (ZetOpslaggebied) once its last question is
  // answered.
  virtual std::string KiesOpslaggebied(const std::string& /*sleutel*/, const std::string& /*titel*/) { return {}; }
  // Stores a folder under the key in the user's settings.
  virtual void ZetOpslaggebied(const std::string& /*sleutel*/, const std::string& /*map*/) {}
  // The office-wide network settings hold the key in the program's section.
  virtual bool NetwerkInstelling(const std::string& /*sleutel*/) { return false; }
  // The choice dialog: the index of the chosen text, -1 on cancel.
  virtual int MaakKeuzeUitTekst(const std::string& /*kop*/, const std::string& /*vraag*/,
                                const std::vector<std::string>& /*keuzes*/) {
    return -1;
  }
  // A settings file chosen anywhere (UTF-8 path); '' on cancel.
  virtual std::string KiesBestand(const std::string& /*titel*/, const std::string& /*beginMap*/) {
    return {};
  }
  // The return's changed flag.
  virtual bool Gewijzigd() { return false; }
  virtual void ZetGewijzigd(bool /*gewijzigd*/) {}
  // The help topic (a name) or context (a number) in the help viewer.
  virtual void ToonHelp(const std::string& /*onderwerp*/, int /*context*/) {}
};

TAfdrukOmgeving& AfdrukOmgeving();
// Installs an environment (not owned); nullptr restores the silent default.
void ZetAfdrukOmgeving(TAfdrukOmgeving* omgeving);
