#pragma once
// The list of the return checks' warnings: one row per message, stacked in
// the order of adding, each with an icon by kind (its tooltip names the
// kind), the text word-wrapped to the list's width and optionally a help
// line. A row with a link target is a link: clicking its text hands the
// target to the owner.
#include <QFont>
#include <QScrollArea>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/tcolor.h"
#include "ui/controls/zylimagelist.h"

class QFrame;
class QLabel;
class TNewLabel;

// One row; owned by the list.
struct TCheckItem {
  QFrame* Panel = nullptr;
  TNewLabel* Label = nullptr;
  TNewLabel* HelpLabel = nullptr;  // only with a help keyword
  QLabel* Image = nullptr;
  std::int32_t ID = -1;
  std::string Link;
  std::uint16_t Kind = 0;  // icon index and kind of message; 0 = no icon
  std::string Text;        // as given, unwrapped (Windows-1252)
  std::string Help;
  std::string HelpCaption;
};

// (ID, link) of a clicked link row.
using TOnHyperLinkCall = std::function<void(int index, const std::string& hyperlink)>;

class TZylCheckList : public QScrollArea {
  Q_OBJECT
 public:
  static constexpr int kMaxItems = 256;

  explicit TZylCheckList(QWidget* parent = nullptr);
  ~TZylCheckList() override;

  // A row without an owner's number.
  TCheckItem* Add(const std::string& text, const std::string& link, const std::string& help, bool highlight,
                  std::uint16_t kind);
  // nullptr when the list already holds 256 rows.
  TCheckItem* AddItem(const std::string& text, std::int32_t id, const std::string& help, bool highlight,
                      std::uint16_t kind, const std::string& link);
  // Clears `strings`, then one line per row (the kind's mark, a blank, the
  // text) followed by an empty line. Always true.
  bool CopyToStrings(std::vector<std::string>& strings) const;

  int Count() const { return static_cast<int>(items_.size()); }
  TCheckItem* Item(int index) const { return items_.at(index).get(); }
  int TotaleHoogte() const { return totaal_; }
  // The wrapped lines of a text at the list's current width.
  std::vector<std::string> Wrap(const std::string& text) const;

  // ---- Properties ----
  bool BorderStyleSingle() const { return rand_; }
  void SetBorderStyleSingle(bool enkel);
  TColor Color = 0x80000005u;  // the window colour
  bool ParentColor = true;
  const QFont& Font() const { return font_; }
  void SetFont(const QFont& f) { font_ = f; }
  TColor HighlightedFontColor = 0xFF0000;  // blue
  const TZylImageList* Images = nullptr;
  std::vector<std::string> ImageHints;
  int VerticalSpacing = 18;
  TOnHyperLinkCall OnHyperLinkCall;

  // The icon width all check lists share: 32 at start, the width of the
  // images of the last list that added a row with images.
  static int IconBreedte();

  // Re-wraps every row when the width differs from the last re-layout.
  void HerschikRijen();

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  // Wraps the text into the label; returns the text height.
  int ZetTekst(TNewLabel* label, const std::string& text) const;
  void LegRijUit(TCheckItem& item, int& y);
  std::vector<std::unique_ptr<TCheckItem>> items_;
  QWidget* inhoud_;
  QFont font_;
  bool rand_ = true;
  int totaal_ = 0;
  int laatsteBreedte_ = -1;
};

// The mark of a kind in the printed list: 9 "X", 8 "!", 7 "?", 2 "i",
// 6 "c", 10 "-", any other a blank.
char CheckMarkering(std::uint16_t kind);
// The tooltip of a kind's icon: the hint of the list when it has a
// non-empty one, else the default of kinds 1 to 10, else empty.
std::string CheckHint(const std::vector<std::string>& hints, std::uint16_t kind);
