#pragma once
// The program's memo: several lines of text (CR LF between them in the
// stored text). When it is left with a text that differs from the one last
// loaded or stored, it stores through the binding; a text changed and
// changed back stores nothing.
#include <QPlainTextEdit>
#include <string>

#include "foundation/valuekinds.h"
#include "ui/controls/binding.h"

class TZylMemo : public QPlainTextEdit, public wtAlg32::IGebondenControl {
  Q_OBJECT
 public:
  explicit TZylMemo(QWidget* parent = nullptr);

  // The text with CR LF line ends (Windows-1252).
  std::string Tekst() const;
  void SetTekst(const std::string& t);

  virtual void SetWaarde(const TWaardeRec& waarde);
  // Kind valTekst, at most 255 characters.
  virtual void GetWaarde(TWaardeRec& waarde) const;
  int BindingNummer() const { return nummer_; }

  QWidget* BindingWidget() override { return this; }
  void ZetBindingNummer(int nummer) override { nummer_ = nummer; }
  void LaadWaarde(int, int, const TWaardeRec& waarde) override { SetWaarde(waarde); }
  bool LeesWaarde(int, int, TWaardeRec& waarde) override {
    GetWaarde(waarde);
    return true;
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void insertFromMimeData(const QMimeData* bron) override;

 private:
  int nummer_ = 0;
  std::string onthouden_;
};
