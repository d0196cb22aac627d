/*
 * Fills a combo box with the volumes its source reports and lets a user's choice stand only when
 * that source calls the volume ready. Vernieuw rebuilds the list; Kies, reached through the
 * activated signal, tests the choice and either keeps it and emits StationGekozen or puts
 * vorigeIndex_ back. stations_ runs parallel to the combo items, so one index serves both.
 */
#include "ui/controls/zyldrivecombo.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include "foundation/paths.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"
#include "ui/controls/waitcursor.h"

namespace {

class QtStationBron : public TZylDriveCombo::Bron {
 public:
  std::vector<TZylDriveCombo::Station> Stations() const override {
    std::vector<TZylDriveCombo::Station> r;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
      if (!s.isValid()) continue;
      const QString naam = s.displayName() == s.rootPath() ? s.rootPath() : s.rootPath() + " [" + s.displayName() + "]";
      r.push_back({s.rootPath().toStdString(), naam.toStdString()});
    }
    return r;
  }
  bool IsGereed(const std::string& pad) const override {
    const QFileInfo info(QString::fromStdString(pad));
    return info.exists() && info.isDir() && info.isReadable() && QDir(info.filePath()).isReadable();
  }
};

}  // namespace

std::unique_ptr<TZylDriveCombo::Bron> TZylDriveCombo::QtBron() { return std::make_unique<QtStationBron>(); }

TZylDriveCombo::TZylDriveCombo(QWidget* parent, std::unique_ptr<Bron> bron)
    : QComboBox(parent), bron_(bron ? std::move(bron) : QtBron()) {
  connect(this, &QComboBox::activated, this, [this](int i) { Kies(i); });
  Vernieuw();
}

void TZylDriveCombo::Vernieuw() {
  const QSignalBlocker stil(this);
  clear();
  stations_ = bron_->Stations();
  for (const Station& s : stations_) addItem(QString::fromStdString(s.naam));
  int index = -1;
  for (std::size_t i = 0; i < stations_.size(); ++i)
    if (stations_[i].pad == huidig_) index = static_cast<int>(i);
  // A remembered volume that is gone gives way to the first one, without a StationGekozen; with an
  // empty list the index is -1 and huidig_ stays as it was.
  if (index < 0 && !stations_.empty()) {
    index = 0;
    huidig_ = stations_[0].pad;
  }
  setCurrentIndex(index);
  vorigeIndex_ = index;
}

void TZylDriveCombo::showPopup() {
  vorigeIndex_ = currentIndex();
  QComboBox::showPopup();
}

void TZylDriveCombo::Kies(int index) {
  // bezig_ turns away a choice made while this one is still being tested or its message is
  // showing.
  if (bezig_ || index < 0 || index >= static_cast<int>(stations_.size())) return;
  bezig_ = true;
  const Station gekozen = stations_[static_cast<std::size_t>(index)];
  bool gereed;
  {
    ZylControls::TWachtCursor wacht;
    gereed = bron_->IsGereed(gekozen.pad);
  }
  if (gereed) {
    huidig_ = gekozen.pad;
    vorigeIndex_ = index;
    {
      // The blocker silences all signals of this object, so its scope must end before
      // StationGekozen is emitted.
      const QSignalBlocker stil(this);
      setCurrentIndex(index);
    }
    bezig_ = false;
    emit StationGekozen(QString::fromStdString(gekozen.pad));
    return;
  }
  if (bericht_.empty())
    bericht_ = "Station " + PadInMelding(gekozen.pad) + ": is niet gereed";
  platform::messages().show(bericht_, platform::MsgKind::Custom, platform::mbOK, 0);
  {
    const QSignalBlocker stil(this);
    // The combo box already shows the refused item when activated arrives, so the old index has to
    // be put back.
    setCurrentIndex(vorigeIndex_);
  }
  update();
  bezig_ = false;
}
