#pragma once
// The controls the page builder makes, as the form framework sees them: the
// column grid goes to a cell the screen's way and can store one-character
// columns lower case, the radio group is the focus
// target of its buttons (IRadioGroep), and the notebook gives the screen its
// pages by name (INotebook).
#include <string>
#include <vector>

#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/zylnb.h"
#include "ui/controls/zylradiogroup.h"
#include "ui/framework/forms/controlinterfaces.h"

namespace paginatabel {

class TSchermGrid : public TKolomGrid {
  Q_OBJECT
 public:
  explicit TSchermGrid(QWidget* parent = nullptr);

  // Column option: the stored text is lower case (ASCII letters only).
  void ZetKleineLetter(int kolom, bool aan);
  bool KleineLetter(int kolom) const;

  // Binding: the cell's value, lower-cased for a column with the option.
  bool LeesWaarde(int kolom, int rij, TWaardeRec& waarde) override;

  // The form framework: the cell is focused at once, and only a cell the
  // grid has.
  void GaNaarCel(int kolom, int rij) override;

 private:
  std::vector<bool> kleineLetter_;
};

class TSchermRadioGroup : public TZylRadioGroup, public ZylForms::IRadioGroep {
  Q_OBJECT
 public:
  explicit TSchermRadioGroup(QWidget* parent = nullptr) : TZylRadioGroup(parent) {}
};

class TSchermNotebook : public TZylNb, public ZylForms::INotebook {
  Q_OBJECT
 public:
  explicit TSchermNotebook(QWidget* parent = nullptr) : TZylNb(parent) {}
  // Page names are the pages' captions (Windows-1252).
  std::vector<std::string> PaginaNamen() const override;
  void ToonPagina(const std::string& naam) override;
  // The page shown.
  QWidget* LaatsteKind() const override { return currentWidget(); }
};

// ASCII lower case (other bytes unchanged).
std::string KleineLetters(std::string tekst);

}  // namespace paginatabel
