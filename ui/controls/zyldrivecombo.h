#pragma once
// A chooser of the mounted volumes that refuses a volume that is not ready
// (not readable): the message YourMessage ("Station <volume>: is niet
// gereed" unless set) is shown and the volume shown before stays chosen.
// The volumes come from a source that tests replace.
#include <QComboBox>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TZylDriveCombo : public QComboBox {
  Q_OBJECT
 public:
  struct Station {
    std::string pad;   // mount point (UTF-8)
    std::string naam;  // shown name (UTF-8)
  };
  class Bron {
   public:
    virtual ~Bron() = default;
    virtual std::vector<Station> Stations() const = 0;
    virtual bool IsGereed(const std::string& pad) const = 0;
  };
  // The mounted volumes as Qt reports them; ready = readable.
  static std::unique_ptr<Bron> QtBron();

  explicit TZylDriveCombo(QWidget* parent = nullptr, std::unique_ptr<Bron> bron = nullptr);

  // Reads the volumes again.
  void Vernieuw();
  std::string HuidigStation() const { return huidig_; }
  // Windows-1252 message text.
  std::string YourMessage() const { return bericht_; }
  void SetYourMessage(const std::string& m) { bericht_ = m; }
  // A choice by the user (also the list's own choice handling).
  void Kies(int index);

 signals:
  // The chosen volume was ready (a linked folder list follows it).
  void StationGekozen(const QString& pad);

 protected:
  void showPopup() override;

 private:
  std::unique_ptr<Bron> bron_;
  std::vector<Station> stations_;
  std::string huidig_;
  std::string bericht_;
  int vorigeIndex_ = -1;
  bool bezig_ = false;
};
