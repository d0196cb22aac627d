#pragma once
// "Kies datum": the date chooser with a month calendar. Enter confirms,
// Esc cancels; Page Down and Page Up move one calendar month (the same
// day, cut to the month's end), the arrows a day or a week.
#include <QDate>
#include <QDialog>
#include <string>

class QCalendarWidget;

// The date after one key in the calendar; the date unchanged for a key
// that is not one of Page Up/Down and the arrows.
QDate DatumNaToets(const QDate& datum, int key);

class TdlgKiesDatum : public QDialog {
  Q_OBJECT
 public:
  explicit TdlgKiesDatum(QWidget* eigenaar = nullptr);
  QCalendarWidget* Kalender() const { return kalender_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QCalendarWidget* kalender_;
};

// Shows the chooser on datum ("ddmmyyyy"); on OK datum becomes the chosen
// date as "DDMMYYYY" (cut to maxLengte) and the result is true; on cancel
// datum is left as it was. A datum that is no date raises the conversion
// error before anything is shown.
bool KiesDatum(std::string& datum, int maxLengte);
