#pragma once
// The common part of the two CSV import wizards: the reading page (file
// name, the editable text, the separator), the preview page (the list with
// its check boxes, "Verwijderen", "Valideren"), the buttons below the pages
// and the status bar. A wizard writes nothing until its import has planned
// every write; a refusal, an error or "Annuleren" leaves the return as it
// was.
#include <string>
#include <vector>

#include "ui/framework/forms/zyldlgform.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/tools/csv/csvvalidatie.h"
#include "ui/screens/tools/csv/csvvoorbeeld.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QToolButton;
class QWidget;
class TCsvVoorbeeldModel;

class TCsvImportWizard : public TZylDlgForm, public ErfDialogen::IErfImport {
  Q_OBJECT
 public:
  ~TCsvImportWizard() override;

  // ErfDialogen::IErfImport
  bool Geimporteerd() const override { return geimporteerd_; }
  void ZetBeginMap(const std::string& map) override { beginMap_ = map; }

  // The event handlers (public for the tests' scripted clicks).
  void sbInlezenClick();
  void bVolgendeClick(bool vooruit);
  void sbValiderenClick();
  void sbVerwijderenClick();
  void sbImportClick();
  void BBHelpClick();
  void BitBtn1Click();

  // The operations of the pages.
  bool LeesInLijst();
  bool Valideren();
  // Loads a file into the text box (as "Bladeren" after choosing it).
  bool LaadBestand(const std::string& pad);

  int Pagina() const;
  char Scheidingsteken() const { return scheidingsteken_; }
  const csvimport::TVoorbeeld& Voorbeeld() const { return voorbeeld_; }
  csvimport::TVoorbeeld& Voorbeeld() { return voorbeeld_; }
  bool Ingelezen() const { return ingelezen_; }
  bool Gevalideerd() const { return gevalideerd_; }
  QString StatusTekst(int paneel) const;

 protected:
  TCsvImportWizard(QWidget* eigenaar, const char* klasse, const char* titel, int paginas,
                   std::vector<std::string> kolommen, std::vector<std::string> verwacht, const char* helpOnderwerp);

  // The wizard's own parts.
  virtual csvimport::TValidatie Valideer() = 0;
  virtual bool Importeren() = 0;
  virtual const char* ValidatieOkTekst() const = 0;
  virtual const char* VoltooidTekst() const = 0;
  virtual const char* GeenSelectieTekst() const = 0;
  virtual std::string VerwijderVraag(int aantal) const = 0;

  QWidget* VoorbeeldPagina() const { return pagina1_; }
  QWidget* NieuwePagina(const char* naam);
  QLabel* PaginaLabel(QWidget* pagina, int nummer);
  void ToonAantalRecords();
  void ZetStatus(int paneel, const std::string& tekst);
  // Rows the import takes: all, or 199 after the question; -1 on Cancel.
  int AantalTeImporteren();
  void MeldFoutVenster(const std::string& tekst);
  bool geimporteerd_ = false;

 private:
  void Memo1Change();
  void RadiopuntkommaClick();
  void NaBladeren();
  void ListView1Change();

  std::vector<std::string> kolommen_;
  std::vector<std::string> verwacht_;
  const char* help_;
  int paginas_;
  char scheidingsteken_ = 0;
  bool bezig_ = false;
  bool ingelezen_ = false;
  bool gevalideerd_ = false;
  std::string beginMap_;
  csvimport::TVoorbeeld voorbeeld_;

  QStackedWidget* nb1_ = nullptr;
  QWidget* pagina0_ = nullptr;
  QWidget* pagina1_ = nullptr;
  QLineEdit* eFilename_ = nullptr;
  QToolButton* sbInlezen_ = nullptr;
  QPlainTextEdit* memo1_ = nullptr;
  QWidget* pScheidingtekens_ = nullptr;
  QRadioButton* radioPuntkomma_ = nullptr;
  QRadioButton* radioKomma_ = nullptr;
  QRadioButton* radioTab_ = nullptr;
  QTableView* listView1_ = nullptr;
  TCsvVoorbeeldModel* model_ = nullptr;
  QPushButton* bVorige_ = nullptr;
  QPushButton* bVolgende_ = nullptr;
  QProgressBar* progressBar1_ = nullptr;
  QLabel* status_[2] = {nullptr, nullptr};
};
