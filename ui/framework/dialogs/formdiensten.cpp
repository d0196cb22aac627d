/*
 * Connects the plain layers' dialog interface to the Qt dialogs. InstalleerFormDiensten registers
 * one shared object, after which calls through the interface reach the result, choice and progress
 * windows. Most methods only pass their arguments on; ComboKeuze runs its dialog here, and the
 * wait cursor keeps a count.
 */
#include "ui/framework/dialogs/formdiensten.h"

#include <QApplication>
#include <QComboBox>

#include "platform/qt/qtcodec.h"
#include "platform/qt/qtmessages.h"
#include "ui/framework/forms/dialoogmaat.h"
#include "ui/framework/dialogs/maakkeuze.h"
#include "ui/framework/dialogs/resultaten.h"
#include "ui/framework/dialogs/voortgang.h"

namespace ZylForms {

void TFormDienstenQt::ToonResultaten(const std::vector<std::string>& lijst, const std::string& titel) {
  bbResults::ToonResultaten(lijst, titel);
}

int TFormDienstenQt::MaakKeuze(const std::string& toelichting, const std::string& titel,
                               const std::vector<std::string>& keuzes, bool verplicht, int startIndex,
                               std::string& gekozen) {
  return bbMaakKeuze::MaakKeuze(toelichting, titel, keuzes, verplicht, startIndex, gekozen);
}

bool TFormDienstenQt::ComboKeuze(const std::string& caption, const std::string& titel, const std::string& uitleg,
                                 const std::vector<std::string>& lijst, int& index) {
  TdlgComboKeuze dlg(QApplication::activeWindow());
  dlg.setWindowTitle(platform::qt::toQString(caption));
  dlg.Keuzes = lijst;
  dlg.ZetTitel(titel);
  dlg.ZetToelichting(uitleg);
  // An index outside the list preselects nothing: with three entries, -1 and 3 are both skipped.
  if (index >= 0 && index < static_cast<int>(lijst.size())) dlg.ZetKeuze(lijst[static_cast<std::size_t>(index)]);
  if (dlg.exec() != QDialog::Accepted) return false;
  // A cancel has returned before this, leaving index as it was. An accepted dialog without a
  // selection stores -1 and gives false.
  index = dlg.Combo()->currentIndex();
  return index >= 0;
}

// The leading :: in the body selects the global function; without it the method would call itself
// without end.
void TFormDienstenQt::InitVoortgang(const std::string& melding, int max, bool toonStop) {
  ::InitVoortgang(melding, max, toonStop);
}
void TFormDienstenQt::ZetVoortgang(int positie) { bbShowVoortGang::ZetVoortgang(positie); }
void TFormDienstenQt::SluitVoortgang() { bbShowVoortGang::SluitVoortgang(); }

void TFormDienstenQt::ZandloperAan() {
  // Qt stacks override cursors, so two calls need two of ZandloperUit before the old cursor is
  // back.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ++zandloper_;
}

void TFormDienstenQt::ZandloperUit() {
  if (zandloper_ == 0) return;  // never more restores than sets
  --zandloper_;
  QApplication::restoreOverrideCursor();
}

void PlaatsMelding(QWidget* box) {
  // As every dialog: centred on the owner's frame, again as the box fits
  // itself to its text, and inside the screen.
  PlaatsDialoog(box);
}

void InstalleerFormDiensten() {
  // Static, because its address is handed over and has to stay valid after this function returns.
  static TFormDienstenQt diensten;
  ZetFormDiensten(&diensten);
  platform::qt::setMessageBoxPlacement(&PlaatsMelding);
  PlaatsElkeDialoog();
}

}  // namespace ZylForms
