#pragma once
// The choice dialogs: one choice out of a radio group (MaakKeuze), and one
// out of a drop-down list with a title and an explanation (TdlgComboKeuze).
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QRadioButton;
class TNewLabel;
class TZylBitBtn;
class TZylEtiket;

class TfrmMaakKeuze : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmMaakKeuze(QWidget* eigenaar = nullptr);
  // Lays the dialog out: the explanation (hidden when empty), the choices
  // (an empty one reads "(niet gekozen)") under the title.
  void Opmaak(const std::string& toelichting, const std::string& titel, const std::vector<std::string>& keuzes);
  // The selected entry, or -1.
  int Gekozen() const;
  void Kies(int index);

  TZylEtiket* Toelichting() const { return toelichting_; }
  QGroupBox* Groep() const { return groep_; }
  const std::vector<QRadioButton*>& Knoppen() const { return knoppen_; }
  TZylBitBtn* OkKnop() const { return ok_; }
  TZylBitBtn* AnnuleerKnop() const { return annuleren_; }

 private:
  TZylEtiket* toelichting_;
  QGroupBox* groep_;
  QButtonGroup* knopGroep_;
  std::vector<QRadioButton*> knoppen_;
  TZylBitBtn* ok_;
  TZylBitBtn* annuleren_;
};

namespace bbMaakKeuze {

// The chosen index (0-based) and its text, or -1 on cancel. With verplicht
// there is no "Annuleren" and the first entry is chosen when startIndex is -1.
int MaakKeuze(const std::string& toelichting, const std::string& titel, const std::vector<std::string>& keuzes,
              bool verplicht, int startIndex, std::string& gekozen);
// keuzes separated by carriage returns (CR LF counts as one break); only the
// characters 32..126 remain, each entry trimmed, empty entries dropped.
int MaakKeuzeUitTekst(const std::string& toelichting, const std::string& titel, const std::string& keuzes,
                      bool verplicht);

// Tests: runs instead of the modal show and gives its result
// (QDialog::Accepted or Rejected).
void ZetToonHaak(std::function<int(TfrmMaakKeuze&)> haak);

}  // namespace bbMaakKeuze

class TdlgComboKeuze : public QDialog {
  Q_OBJECT
 public:
  explicit TdlgComboKeuze(QWidget* eigenaar = nullptr);
  // The entries offered; the caller fills them.
  std::vector<std::string> Keuzes;
  void ZetTitel(const std::string& tekst);
  // The dialog grows in height by as much as the explanation grows.
  void ZetToelichting(const std::string& tekst);
  // Fills the list and selects the entry equal to tekst ignoring case (none
  // when there is none).
  void ZetKeuze(const std::string& tekst);
  // The entry at the selected index; empty when none is selected.
  void GeefKeuze(std::string& tekst);
  int exec() override;

  QComboBox* Combo() const { return combo_; }
  TNewLabel* Titel() const { return titel_; }
  TZylEtiket* ToelichtingLabel() const { return toelichting_; }
  TZylBitBtn* OkKnop() const { return ok_; }
  TZylBitBtn* AnnuleerKnop() const { return annuleren_; }

 private:
  void Vul();
  TNewLabel* titel_;
  QComboBox* combo_;
  TZylEtiket* toelichting_;
  TZylBitBtn* ok_;
  TZylBitBtn* annuleren_;
  bool gevuld_ = false;
};
