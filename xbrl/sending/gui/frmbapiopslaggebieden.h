#pragma once
// The storage-areas form of the sending module: the six areas (data,
// program files, files to send, received confirmations, web-service files,
// send reports), per area whether it is set for all users (stored in the
// office-wide settings file), and whether the module may be started from
// this program. OK saves and re-reads everything; the dialog closes with OK
// only after a successful save.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "ui/framework/forms/zyldlgform.h"
#include "xbrl/sending/opslagsetters.h"

class QCheckBox;
class QLabel;
class QPushButton;

class TfrmBapiOpslaggebieden : public TZylDlgForm {
  Q_OBJECT
 public:
  enum Gebied { gData, gProgs, gVerzBest, gOntvBest, gWebBest, gVerzVers, AantalGebieden };

  explicit TfrmBapiOpslaggebieden(QWidget* eigenaar);

  bool GetOpstarten() const;
  void SetOpstarten(bool aan);

  void Initialiseer(std::intptr_t) override;
  // Escape and the window's close button are Annuleren: after a choice
  // the user is asked first.
  void EscIngedrukt() override;
  bool SluitVraag() override;

  // The chosen folder of an area ('' when not set or not usable).
  const std::string& Map(Gebied g) const { return mappen_[g]; }
  bool Getoond() const { return getoond_; }
  bool Gewijzigd() const { return gewijzigd_; }

  // The buttons' actions (also reached by clicks).
  void Wijzigen(Gebied g);
  void ZoekenData();
  void ZoekenProgs();
  void OK();
  void Annuleren();
  void Help();

 private:
  struct TGebiedControls {
    QLabel* kop = nullptr;
    QLabel* pad = nullptr;
    QPushButton* knop = nullptr;
    QCheckBox* alle = nullptr;
    QLabel* prive = nullptr;
  };

  void ToonMap(Gebied g, const std::string& map, TTermijn& termijn);
  void ToonDataMap(const std::string& map, TTermijn& termijn);
  void ToonPrive(Gebied g);
  void WerkControlsBij();
  // Sizes the dialog to show every label whole after their texts changed,
  // within the screen: on filling to its content (around its centre), later
  // only larger.
  void PasMaatAan(bool naarInhoud = false);
  void VinkGewijzigd(QCheckBox* box);
  // The areas OK would store that were set but cannot be used, each named
  // with its reason; '' when there are none.
  std::string Geweigerd() const;
  // Checks all that OK stores, then stores it: false when nothing was
  // stored (said, or the user stopped at a question); true when the
  // settings hold the choice (what went wrong after storing was said).
  bool Bewaar();
  // What OK stores as the dialog stands: the areas as their setters'
  // rules leave them, and what the checks before storing need. No question
  // is asked and nothing is looked at on disk.
  struct TKeuze {
    std::string data, progs, verzendDir;
    bool zonderProgs = false;
    std::vector<Tvm::TGebiedWaarde> gebieden;
  };
  TKeuze Keuze() const;
  // The area may be stored: not one whose value came from the network
  // settings file while this user may not write that file.
  bool Mag(Gebied g) const;
  // The data area is this user's alone ("Uitsluitend voor huidige gebruiker").
  bool Lokaal() const;
  std::string StandaardOnderData(Gebied g, const std::string& data) const;
  // The area's folder is the module's own folder below a usable data area,
  // which OK makes when it is not there yet.
  bool IsNogTeMakenStandaard(Gebied g, const std::string& map, TTermijn& termijn) const;

  std::array<TGebiedControls, AantalGebieden> c_;
  std::array<std::string, AantalGebieden> mappen_;
  // Why an area that was set cannot be used ('' when usable or not set).
  std::array<std::string, AantalGebieden> redenen_;
  std::array<bool, AantalGebieden> vanNetwerk_{};
  // Per key of the network settings file, what the dialog knew of it when
  // it opened (the choice it stood for, the file's folder): OK changes
  // there only what the user changed since.
  std::map<std::string, Tvm::TNetwerkBijOpenen> netwerkBijOpenen_;
  QCheckBox* cbxTVMlocal_ = nullptr;
  QCheckBox* cbxUitDir_ = nullptr;
  QCheckBox* cbxWebDir_ = nullptr;
  QCheckBox* cbxOpstarten_ = nullptr;
  QLabel* lGeenRechten_ = nullptr;
  QLabel* lToelichting_ = nullptr;
  QPushButton* sbZoekDirTVM_ = nullptr;
  QPushButton* sbZoekDirProg_ = nullptr;
  bool getoond_ = false;
  bool gewijzigd_ = false;
  bool netIniBestaat_ = false;
  bool netIniSchrijfbaar_ = false;
  bool database_ = false;
  bool metKnop_ = false;  // closing through OK or Annuleren, which asked already
};
