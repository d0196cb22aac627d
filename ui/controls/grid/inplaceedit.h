#pragma once
// The edit box over the current cell of a grid: loads its text from the
// grid, writes every change back at once, passes the navigation keys on to
// the grid, lets the grid take over clipboard and undo requests, refuses
// editing keys in cells that cannot be changed and hands arithmetic
// operators in numeric cells to the calculator.
#include <QLineEdit>

class TZylCustomGrid;
class QMenu;

class TZylInplaceEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TZylInplaceEdit(TZylCustomGrid* grid, QWidget* parent = nullptr);
  TZylCustomGrid* Grid() const { return grid_; }

  // Text, mask and limit from the grid's hooks for the editor's cell.
  virtual void UpdateContents();
  virtual void BoundsChanged();
  // Places the editor on a rectangle of the viewport; empty hides it.
  void Verplaats(const QRect& rect);
  void Verberg();
  // The editor's window goes; it is created again on the next display.
  void VernietigVenster();
  bool Zichtbaar() const { return isVisible(); }
  int EditLimit() const { return limiet_; }
  bool CanModify() const;

  // Clipboard and undo requests, routed to the grid first.
  void PlakVerzoek();
  void KnipVerzoek();
  void WisVerzoek();
  void KopieerVerzoek();
  void OngedaanVerzoek();
  bool KanOngedaanMaken() const;
  // The calculator take-over; true when it closed with OK (the text is
  // emptied then).
  bool StartRekenmachine(char toets, const QString& tekst);

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  bool LinkerKant() const;
  bool RechterKant() const;
  void GeefDoor(int key, Qt::KeyboardModifiers mods);
  bool Teken(const QString& tekst, Qt::KeyboardModifiers mods);
  void Tekstwijziging();
  TZylCustomGrid* grid_;
  int limiet_ = 0;
};
