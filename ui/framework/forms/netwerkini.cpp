/*
 * Hands out the network settings and tests their file, through the main window's open object when
 * its full file name matches and through the file itself otherwise.
 */
#include "ui/framework/forms/netwerkini.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "foundation/inifile.h"
#include "foundation/logfile.h"
#include "foundation/paths.h"
#include "foundation/settingsfolder.h"
#include "foundation/storageareas.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zylhoofdform.h"

namespace ZylForms {

std::shared_ptr<TIniFile> OpenNetwerkIni() {
  const std::string naam = wtAlg32::GetMorvaneNetwerkIniNaam();
  if (::HoofdForm && ::HoofdForm->NetwerkIni()) {
    if (!wtAlg32::IsZelfdeBestand(::HoofdForm->NetwerkIni()->FileName(), TIniFile::VolledigeNaam(naam))) {
      // A look-up: the name is the one in force already, nothing waits.
      TTermijn eenPoging = TTermijn::ZonderWachten();
      ::HoofdForm->HeropenNetwerkIni(naam, eenPoging);
    }
    // Asked for again, since the reopening may have replaced or dropped the object. The empty
    // deleter leaves it the main window's, so the handle must not be used after that object is
    // gone.
    if (TIniFile* eigen = ::HoofdForm->NetwerkIni())
      return std::shared_ptr<TIniFile>(eigen, [](TIniFile*) {});  // the main window's
  }
  return std::make_shared<TIniFile>(naam, true);
}

void SluitNetwerkIni(std::shared_ptr<TIniFile>& ini) { ini.reset(); }

void ControleerMorvaneNetWerkINI(const std::string& naam, bool& bestaat, bool& schrijfbaar) {
  bestaat = false;
  schrijfbaar = false;
  try {
    if (::HoofdForm && ::HoofdForm->NetwerkIni() &&
        wtAlg32::IsZelfdeBestand(::HoofdForm->NetwerkIni()->FileName(), TIniFile::VolledigeNaam(naam))) {
      bestaat = true;
      schrijfbaar = ::HoofdForm->NetwerkSchrijfbaar();
      return;
    }
    // With an error code, a path that cannot be reached counts as no file instead of throwing.
    std::error_code fout;
    if (!naam.empty() && std::filesystem::is_regular_file(TIniFile::VolledigeNaam(naam), fout)) {
      // Set before the write test: if that throws, the file still counts as existing but not
      // writable.
      bestaat = true;
      schrijfbaar = wtAlg32::CanWriteToIniFile(naam);
    }
  } catch (const std::exception& e) {
    wtAlg32::FoutMelding("Het netwerkinstellingenbestand " + PadInMelding(naam) +
                             " kon niet worden gecontroleerd:\r\n" + e.what(),
                         false);
  }
}

}  // namespace ZylForms
