#pragma once
// The pages of a notebook, each made once, when first needed: the pages the
// screen makes with itself, a page shown (the notebook's current page
// changes), a page asked for, or one per turn of the event loop after the
// first paint. Shared by the table screens, the estate screen and the paged
// dialogs.
//
// A page of a screen made after the screen was set up gets what the set-up
// gave the screen's other controls (`RichtLaterGemaaktIn`: scaling, year
// codes, the class styling, the read-only state, field frames, overstrike).
// Each made page is announced once to its owner (`klaar`), so that the owner
// connects what lies on it; pages made while the owner is still being
// constructed are announced when it is built (`Bouw`, through
// `SchermGebouwd`), since only then does the announcement reach the owner's
// own class.
#include <QObject>
#include <functional>
#include <vector>

class QWidget;
class TZylNb;
class TZylSubForm;

namespace paginatabel {

class TPaginasBijNodig {
 public:
  using PaginaActie = std::function<void(int pagina)>;

  // `maak` makes page p's controls on the notebook's page p; `klaar`
  // (may be empty) is the announcement. `scherm`: the screen whose set-up a
  // later page gets; nullptr for a dialog, which sets up its pages itself.
  TPaginasBijNodig(TZylSubForm* scherm, TZylNb& boek, int aantal, PaginaActie maak, PaginaActie klaar = {});

  // The owner's constructor has made the pages it makes with itself:
  // later pages are set up as a screen's other controls, and announced at
  // once when the owner is built.
  void EerstePaginasGemaakt() { opgezet_ = true; }
  // The owner is built: the pages made so far are announced, later ones
  // as they are made.
  void SchermGebouwd();

  int Aantal() const { return static_cast<int>(gemaakt_.size()); }
  bool Gemaakt(int pagina) const;
  // Makes the page when it is not made yet (a page outside: nothing). A
  // making that throws leaves the page as it was and not made, to be made
  // again when next needed; the exception goes on to the caller.
  void Maak(int pagina);
  // The first page not made yet; false when every page is there. A page
  // whose making failed is left until it is needed.
  bool MaakVolgende();
  void MaakAlle();

 private:
  void Meld(int pagina);

  TZylSubForm* scherm_;
  TZylNb& boek_;
  PaginaActie maak_;
  PaginaActie klaar_;
  std::vector<bool> gemaakt_;
  std::vector<bool> gemeld_;
  std::vector<bool> mislukt_;
  bool opgezet_ = false;
  bool gebouwd_ = false;
  // The receiver of the notebook's page changes: they end with this object.
  QObject ontvanger_;
};

}  // namespace paginatabel
