#pragma once
// Builds the controls of a page from its table, binds them to their fields
// and finds them again by their control names.
//
// The builder lays the page out in a QGridLayout: a line per row (the label
// at the left, the control right of it; a radio group of more than three
// items in two columns), rows marked Naast on the line of
// the row before, subheadings and free labels across the page. Every grid
// id gets one column grid, sized to the highest column and row its rows
// name; its columns take the settings of the first row naming them.
//
// The binder binds the rows in table order (a grid's cells as their rows
// come; cell (0, 0) of a grid must come first of its cells) and then renews
// the tab order of the bound controls.
//
// The labels of a grid's rows stand each at the height of its row; texts
// marked with a column (Kolom) stand in a strip over or under that column
// of the grid, right-aligned with its numbers.
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/zylfouten.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/screens/paginatabel/paginatabel.h"

class QVBoxLayout;

namespace paginatabel {

// A page table that contradicts itself (an id for two kinds of control, a
// kind that does not fit its field).
class EPaginaTabelFout : public EZylFouten {
 public:
  using EZylFouten::EZylFouten;
};

// Builds the page's controls into pagina (which gets the layout). opmaak,
// when given, styles the controls once they are made and before the
// column headings and totals are placed: styling fits each grid to its
// fonts, which would undo a column widened for its heading afterwards.
void BouwPagina(QWidget* pagina, TPaginaRijen rijen, const std::function<void(QWidget*)>& opmaak = {});
// The same in a scroll area that fills pagina: a page larger than the room
// the screen gives it scrolls rather than being squeezed or cut off.
// Returns the widget that holds the controls.
QWidget* BouwRolPagina(QWidget* pagina, TPaginaRijen rijen);

// Puts the labels of a grid's rows (row, label) into labels, the column
// left of the grid, each at the height and place of its row, so the labels
// read as the grid's first column. Both must start at the same height.
void LijnRijLabelsUit(const TKolomGrid& g, QVBoxLayout* labels, std::vector<std::pair<int, QWidget*>> rijLabels);

// Binds the rows that have a field, in table order, then
// HernummerTabVolgorde. The controls are looked up under pagina.
void KoppelPagina(QWidget* pagina, TPaginaRijen rijen, returndata::ReturnData& rd, const TKoppelContext& context);

// The control named id under the widget (depth first), or nullptr.
QWidget* ZoekControl(const QWidget* onder, const std::string& id);
template <class T>
T* ZoekControl(const QWidget* onder, const std::string& id) {
  return dynamic_cast<T*>(ZoekControl(onder, id));
}

// The ids of the page's bound rows, in table order, each once.
std::vector<std::string> GebondenIds(TPaginaRijen rijen);

}  // namespace paginatabel
