#pragma once
// The program's push buttons: the arrow keys and Tab record the direction
// of travel and move to the previous or next control; entering reports the
// button to the current form. The bitmap button picks its glyph from its
// kind or from keywords in its caption.
#include <QPushButton>
#include <string>

class TZylButton : public QPushButton {
  Q_OBJECT
 public:
  explicit TZylButton(QWidget* parent = nullptr);

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
};

enum TZylGlyphSoort : int {
  gsNotSet,
  gsOK,
  gsCancel,
  gsYes,
  gsNo,
  gsHelp,
  gsClose,
  gsAbort,
  gsRetry,
  gsIgnore,
  gsAll,
  gsAfdrukken,
  gsWijzigen,
  gsNieuw,
  gsFilteren,
  gsFilteren_uit,
  gsInstellingen,
  gsVerwijderen,
  gsConverteren,
  gsStoppen,
  gsVergrendelen,
  gsOntGrendelen,
  gsBerekenen,
  gsBestandsbeheer,
  gsKoppelen,
  gsOntkoppelen,
  gsOpenen,
  gsUitnemen,
  gsVolgendePag,
  gsVorigePag,
  gsAnders
};

// The kinds of a bitmap button.
enum TBitBtnKind : int { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };

namespace ZylKnoppen {
// The caption trimmed, lower-cased and reduced to the letters a-z.
std::string CaptionSleutel(const std::string& caption);
// The glyph of a kind; for bkCustom by the keyword (gsNotSet when nothing
// matches).
TZylGlyphSoort GlyphVoor(TBitBtnKind kind, const std::string& sleutel);
}  // namespace ZylKnoppen

class TZylBitBtn : public TZylButton {
  Q_OBJECT
 public:
  explicit TZylBitBtn(QWidget* parent = nullptr) : TZylButton(parent) {}

  void SetCaption(const std::string& caption);
  std::string Caption() const;
  TBitBtnKind Kind() const { return kind_; }
  void SetKind(TBitBtnKind k) { kind_ = k; }
  TZylGlyphSoort GlyphSoort() const { return glyph_; }
  void SetGlyphSoort(TZylGlyphSoort g);
  // After the button's properties were set: "Cancel" becomes "Annuleren",
  // "Terug" becomes "Sluiten", and a glyph not set is chosen.
  void Loaded();

 private:
  TBitBtnKind kind_ = bkCustom;
  TZylGlyphSoort glyph_ = gsNotSet;
};
