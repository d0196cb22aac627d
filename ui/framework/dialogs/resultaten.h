#pragma once
// The results window: a read-only text in a window sized to the text, with
// "Ok", "Afdrukken" and "Kopiëren naar klembord".
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class TZylMemo;
class TZylBitBtn;

namespace bbResults {

// The lines shown: kop1 and kop2 when not empty, then every entry with only
// carriage returns and the characters 32..255 kept, split at each carriage
// return (Windows-1252).
std::vector<std::string> BouwRegels(const std::vector<std::string>& lijst, const std::string& kop1,
                                    const std::string& kop2);

struct Maat {
  int width = 0, height = 0;
};
struct MaatInvoer {
  int randBreedte = 0;   // the list's room beside its lines: text margins and cursor
  int randHoogte = 0;    // the list's room above and below its lines
  int frame = 0;         // the list's frame, both sides
  int vScroll = 0;       // the vertical scroll bar's width
  int hScrollPijl = 0;   // the horizontal scroll bar's height
  int paneel = 37;       // the button panel's height
  int tekstBreedte = 0;  // the widest line
  int tekstHoogte = 0;   // the lines' heights together
  int schermBreedte = 0; // the monitor
  int schermHoogte = 0;
};
// The window's size: the text plus the list's frame, margins and scroll
// bars and the panel, at least 400 x 200, at most the screen less 80 each
// way. It is placed as every dialog is, centred on its owner.
Maat BerekenMaat(const MaatInvoer& in);

}  // namespace bbResults

class TfrmResults : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmResults(QWidget* eigenaar = nullptr);
  TZylMemo* Memo() const { return memo_; }
  TZylBitBtn* OkKnop() const { return ok_; }
  TZylBitBtn* PrintKnop() const { return printen_; }
  TZylBitBtn* KopieerKnop() const { return kopie_; }
  void ZetRegels(const std::vector<std::string>& regels);
  // The memo's lines (Windows-1252).
  std::vector<std::string> Regels() const;
  // "Afdrukken" (the lines as plain text through StrTypes::PrintStrings,
  // which reports printer errors itself) and "Kopiëren naar klembord".
  void Afdrukken();
  void Kopieer();

  static constexpr int MinBreedte = 400;
  static constexpr int MinHoogte = 200;
  static constexpr int PaneelHoogte = 37;

 private:
  TZylMemo* memo_;
  TZylBitBtn* ok_;
  TZylBitBtn* printen_;
  TZylBitBtn* kopie_;
};

namespace bbResults {

void ToonResultatenMetKop(const std::vector<std::string>& lijst, const std::string& titel, const std::string& kop1,
                          const std::string& kop2);
void ToonResultaten(const std::vector<std::string>& lijst, const std::string& titel);
// Loads the text file (throws the reading error to the caller) and shows it.
void ToonBestand(const std::string& bestand, const std::string& titel);

// Tests: runs instead of the modal show (the window is freed afterwards).
void ZetToonHaak(std::function<void(TfrmResults&)> haak);

}  // namespace bbResults
