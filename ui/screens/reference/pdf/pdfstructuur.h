#pragma once
// Where things are in a PDF document: the outline with each item's place,
// the named destinations and the links of a page. Poppler reads them; the
// reader's view (Qt PDF) draws, searches, selects and prints. A place is a
// page and the fraction of the page's height above its top, so the view
// maps it onto the page as it draws it.
#include <QByteArray>
#include <QRectF>
#include <QString>
#include <memory>
#include <string>
#include <vector>

// A place in the document; Pagina -1 is no place.
struct TPdfPlek {
  int Pagina = -1;   // 0-based
  double Boven = 0;  // 0 (the page's top) to 1; a destination without a top gives 0
  bool Geldig() const { return Pagina >= 0; }
};

// One outline item; item 0 of the walk is the virtual first item (level -1).
struct TPdfOutlineItem {
  int Level = -1;
  QString Titel;
  TPdfPlek Plek;
};

// A link on a page: its area as fractions of the page (top left 0,0), and
// either a place in the document or a web address.
struct TPdfLink {
  QRectF Gebied;
  TPdfPlek Doel;
  QString Adres;
};

class TPdfStructuur {
 public:
  TPdfStructuur();
  ~TPdfStructuur();
  TPdfStructuur(const TPdfStructuur&) = delete;
  TPdfStructuur& operator=(const TPdfStructuur&) = delete;

  // Reads the document bytes (kept in memory); false when they are no PDF
  // document Poppler can read, or it is locked.
  bool Open(const QByteArray& bytes);
  void Sluit();
  bool Geladen() const;
  int PaginaAantal() const;

  // The outline walk: the virtual first item, then every item depth-first.
  std::vector<TPdfOutlineItem> Outline() const;
  // A named destination, looked up in the catalog's dictionary and in its
  // name tree; the name's bytes as the document holds them. No place when
  // the document names no such destination.
  TPdfPlek Bestemming(const QByteArray& naam) const;
  // A name as the program holds it (Windows-1252): its bytes, then its
  // UTF-8 form, as a document may write either.
  TPdfPlek BestemmingVoorTekst(const std::string& naam1252) const;
  // The go-to and web links of a page (0-based); external and other links
  // are left out.
  std::vector<TPdfLink> Links(int pagina) const;

  struct Data;

 private:
  std::unique_ptr<Data> d_;
};
