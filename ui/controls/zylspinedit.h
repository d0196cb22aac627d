#pragma once
// The program's spin edit: an empty text takes the minimum, a spin edit
// whose minimum equals its maximum is held there. Right steps up and Left
// down; Up moves to the previous control, Down and Enter to the next.
#include <QSpinBox>

class TZylSpinEdit : public QSpinBox {
  Q_OBJECT
 public:
  explicit TZylSpinEdit(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void TekstGewijzigd(const QString& tekst);
};
