#pragma once
// The warnings dialog: runs the return checks once when it opens and lists
// their findings, each with its kind's icon and, where the finding names a
// page, as a link that opens that page and closes the dialog. Opened on
// request (mode 0), before printing (1) and before the sending file is made
// (2); in mode 2 "Verzenden" is the only way on, and only without errors.
#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "ui/controls/zylimagelist.h"
#include "ui/framework/forms/zyldlgform.h"
#include "ui/screens/checks/checkengine.h"

class QFrame;
class QToolButton;
class TZylBitBtn;
class TZylCheckList;

// What the starters hand over: the mode is the only value the checks read.
struct TLetOpParameters {
  std::int32_t Waarde = 0;
  std::int32_t Modus = 0;  // 0 on request, 1 before printing, 2 before sending
  std::string Teken;
};

class TdlgErfLetOp : public TZylDlgForm {
  Q_OBJECT
 public:
  // The list holds 256 rows: beyond that, 255 findings and one line that
  // counts the rest.
  static constexpr int kZichtbaar = 255;
  // How the dialog ended when the user followed a finding's link to its
  // page: neither "Verder met afdrukken aangifte" nor "Sluiten" (both
  // Cancel), so that a print run under it stops instead of printing.
  static constexpr int mrNaarMelding = platform::mrAbort;

  explicit TdlgErfLetOp(QWidget* eigenaar);
  ~TdlgErfLetOp() override;

  // parameter: a TLetOpParameters* (nullptr: mode 0).
  void Initialiseer(std::intptr_t parameter) override;
  // Runs the checks on the program's return and fills the list.
  void ControleerAangifte(int modus);
  // Fills the list from a finished run (used by ControleerAangifte).
  void ToonUitkomst(checks::Uitkomst uitkomst);
  const checks::Uitkomst& Uitkomst() const { return uitkomst_; }
  int Modus() const { return modus_; }

  // The printed list: "", "Datum afdruk: dd-mm-yyyy", then every finding of
  // the run as its mark, a blank and its text (a text with a line break as
  // more lines), each followed by "".
  std::vector<std::string> AfdrukRegels() const;
  void sbPrintClick();
  // The dialog's height: no more than the screen, no more than the rows
  // need, and room for at least kMinRegels one-line rows.
  void PasHoogteAan();
  static constexpr int kMinRegels = 4;
  int MinLijstHoogte() const;

  QFrame* Panel1;
  TZylCheckList* ZylCheckList1;
  TZylImageList ImageList1;
  QToolButton* sbPrint;
  TZylBitBtn* bbTerug;
  TZylBitBtn* bbOk;
  TZylBitBtn* bbCancel;

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void ZylCheckList1HyperLinkCall(int id, const std::string& link);
  void bbOkClick();
  void bbCancelClick();
  void ZetKnoppen();
  void LegUit();

  checks::Uitkomst uitkomst_;
  int modus_ = 0;
  TLetOpParameters parameters_;
  bool inAanpassing_ = false;
  // The last press of the left button in the dialog's window.
  class DrukVolger;
  DrukVolger* drukVolger_ = nullptr;
};
