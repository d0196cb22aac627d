#pragma once
// The office data dialog: the name, numbers and addresses of the adviser's
// office and the contact person for sending returns. They belong to no
// return: they live in the office file "Kant2021" in the office storage
// area and in the program-wide office fields (returndata/records/office.h),
// from which the printed return and the sending module take them. The
// dialog reads the file when it starts and writes it back when it closes;
// editing office data never marks the open return as changed.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "foundation/valuekinds.h"
#include "returndata/records/office.h"
#include "ui/controls/variabele.h"
#include "ui/framework/forms/zyldlgform.h"

class QLabel;
class QPushButton;
class TKolomGrid;
class TNewLabel;
class TZylPanel;

// One bound cell of the dialog: its grid and row, the grid's input limit,
// the binding's capacity, digits only, and the office field.
struct TKantoorCel {
  const char* grid;
  int rij;
  int limiet;
  int capaciteit;
  bool cijfers;
  std::string returndata::TKantoorGegevens::*veld;
};
// The 28 cells in binding order (the contact panel comes after the
// post-address rows, the bottom panel last).
const std::vector<TKantoorCel>& KantoorCellen();

class TdlgKantoor : public TZylDlgForm {
  Q_OBJECT
 public:
  explicit TdlgKantoor(QWidget* eigenaar);
  ~TdlgKantoor() override;

  void Initialiseer(std::intptr_t startParameter) override;
  void InitVarList() override;
  void CalcPagina() override;
  void VulHelpOnderwerp() override;

  void sbDir_kantoorClick();
  void bbHelpClick();
  void bbOkClick();
  // Closing writes the office file where a cell was changed (only the
  // fields changed, onto the file as a colleague may have saved it since,
  // returndata::SchrijfKantoor): a refused
  // write keeps the dialog open with what was typed (the box says why). A
  // close with every cell as it was shown writes nothing and says nothing:
  // a look changes no file the office shares (and after an office file
  // that could not be read, the read said why). An office file that could
  // not be read is never replaced by what the dialog shows: a change is
  // refused as a write that failed.
  bool SluitVraag() override;

  // The office storage area (a UTF-8 folder name with a trailing '/'): the main
  // window's, else the office file's own setting.
  static std::string DirKantoor();
  static void ZetDirKantoor(const std::string& map);

  TKolomGrid* Grid(const char* naam) const;
  QLabel* lblBeconKantoorFout;
  QLabel* lblBeconVerzendFout;
  QLabel* lblBsnFiUit_notOK;
  QLabel* lblBsn_FiUit;
  QLabel* NlNotarisProtocol;
  TZylPanel* pnlVerzend;
  TZylPanel* pnlTerugKnop;
  TNewLabel* lbldir_Kantoor;
  QPushButton* sbDir_kantoor;
  QPushButton* bbHelp;
  QPushButton* bbOk;
  // The changed flag as it was when the dialog was shown.
  bool BewaardGewijzigd() const { return gewijzigd_ ? gewijzigd_->Bewaard() : GegevensGewijzigd; }
  // Set when the start found no usable storage area.
  bool Afgebroken() const { return afgebroken_; }

 protected:
  bool VensterEvent(QEvent* e) override;

 private:
  // Before the dialog moves to another area: what was changed is stored in
  // the area being left, by the dialog's rule. Where it cannot be (the
  // file there could not be read, the write was refused) the box says why
  // and asks whether to move all the same; false when the user stays.
  bool BewaarVoorVerlaten();
  void FormShow();
  void FormClose();
  // The error labels and the tax-office names from the office fields.
  void ZetFoutLabels();
  void ZetBelastingkantoorNamen();
  void KopieerNaarCellen();
  void KopieerNaarVelden();

  std::vector<TKolomGrid*> grids_;  // per cell
  std::array<wtAlg32::TKorteTekst<50>, 28> tekst50_{};
  wtAlg32::TKorteTekst<79> tekst79_{};
  std::vector<wtAlg32::TVariabele> variabelen_;  // per cell
  std::optional<TGewijzigdBewaarder> gewijzigd_;
  bool getoond_ = false;
  bool afgebroken_ = false;
  // The file's text as the close query last wrote it: a hide right after
  // does not write it again.
  std::optional<std::string> geschreven_;
  // The user chose to close after a refused write.
  bool zonderOpslaan_ = false;
  // The cells as one text, for the dialog base's rule of what to store.
  std::string GetoondeTekst() const override;
};
