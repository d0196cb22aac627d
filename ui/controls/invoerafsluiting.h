#pragma once
// What the forms ask of a control that holds input not yet stored: finish
// it (check and store), and for a column grid also go to a cell and say
// whether it takes input. Every column grid is one, so a form finishes the
// cell being typed in whichever grid it stands, before it stores, starts
// another window or closes.
namespace ZylForms {

// A control that finishes a pending input when asked (the grid checks its
// cell, the memo runs its exit handling). A rejected input clears
// InvoerAkkoord.
class IInvoerAfsluiting {
 public:
  virtual ~IInvoerAfsluiting() = default;
  virtual void BeeindigInvoer() = 0;
  // What an end by the system asks (a logout, "kill"), which shows no box.
  // Text typed that is not stored yet.
  virtual bool HeeftGetypteInvoer() const { return false; }
  // Stores that text as finishing the input would, when its check accepts
  // it and storing needs no box; without a box either way. True when no
  // typed text is left unstored.
  virtual bool BewaarZonderMelding() { return !HeeftGetypteInvoer(); }
  // Typed text not stored yet that differs from what the control held
  // before the typing: what a window closed as with Cancel drops (text
  // typed and erased again is none).
  virtual bool GetypteInvoerWijktAf() const { return HeeftGetypteInvoer(); }
};

// A column grid as the forms see it.
class IKolomGrid : public IInvoerAfsluiting {
 public:
  // Selects a cell at once.
  virtual void GaNaarCel(int kolom, int rij) = 0;
  // The grid's focus test: it may take the focus, is active and not blocked.
  virtual bool IsInvoerbaar() const = 0;
};

}  // namespace ZylForms
