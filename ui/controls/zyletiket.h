#pragma once
// A label of several lines with controlled spacing between them (the
// explanatory texts of dialogs and the totals screen). Its size follows the
// lines: as wide as the widest, as high as the lines plus the scaled
// spacing; a right-aligned label keeps its right edge, a centred one its
// centre.
#include <string>
#include <vector>

#include "ui/controls/zyllabel.h"

namespace ZylEtiketten {
// The extra space between lines in pixels: LineSpacing x f rounded half to
// even, f = font size / 9, doubled when above 1, else x 1.4.
int GeschaaldeRegelafstand(int lineSpacing, int fontGrootte);
}  // namespace ZylEtiketten

class TZylCustomEtiket : public TZylCustomLabel {
  Q_OBJECT
 public:
  explicit TZylCustomEtiket(QWidget* parent = nullptr);

  const std::vector<std::string>& Lines() const { return lines_; }
  void SetLines(const std::vector<std::string>& lines);
  int LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(int s);
  int TekstHoogte() const { return 0; }
  void SetTekstHoogte(int) {}
  bool BestFit() const { return false; }
  void SetBestFit(bool) { LegUit(); }
  int RegelHoogte() const { return regelHoogte_; }
  int Regelafstand() const;

  void PasOpmaakToe(TLabelOpmaak stijl, int grootte, const std::string& lettertype) override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void PasGrootteAan() override;

 private:
  void LegUit();
  std::vector<std::string> lines_;
  int lineSpacing_ = 2;
  int regelHoogte_ = 0;
  bool bezig_ = false;
};

class TZylEtiket : public TZylCustomEtiket {
  Q_OBJECT
 public:
  explicit TZylEtiket(QWidget* parent = nullptr) : TZylCustomEtiket(parent) {}
};
