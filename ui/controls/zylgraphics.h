#pragma once
// Controls that only paint: an arrow of one or two segments, a short rule
// with an arithmetic sign that stands under a grid column like a summing
// line, and a plain filled area. None takes the focus.
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <array>
#include <vector>

#include "foundation/tcolor.h"

enum TArrowStyle : int {
  arDownRight,
  arDownLeft,
  arLeft,
  arRight,
  arUp,
  arDown,
  arUpRight,
  arUpLeft,
  arLeftDown,
  arRightDown,
  arLeftUp,
  arRightUp
};

namespace ZylPijlen {
struct PijlVorm {
  std::vector<QPoint> schacht;  // polyline
  std::array<QPoint, 3> kop;    // triangle
};
// The shaft and head of an arrow of width w, height h and head size s.
PijlVorm Vorm(TArrowStyle stijl, int w, int h, int s);
}  // namespace ZylPijlen

class TZylArrow : public QWidget {
  Q_OBJECT
 public:
  explicit TZylArrow(QWidget* parent = nullptr);
  TArrowStyle ArrowStyle() const { return stijl_; }
  void SetArrowStyle(TArrowStyle s);
  int LineSize() const { return lineSize_; }
  // Stores at least 2.
  void SetLineSize(int v);
  int HeadSize() const { return headSize_; }
  // A value below 1 is ignored; below 2 x LineSize it is raised to that.
  void SetHeadSize(int v);
  TColor LineColor() const { return kleur_; }
  void SetLineColor(TColor k);
  int Eind() const { return x() + width(); }
  void SetEind(int eind);
  bool BestFit() const { return false; }
  void SetBestFit(bool) { Pas(); }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  void Pas();
  TArrowStyle stijl_ = arDownRight;
  int lineSize_ = 0;
  int headSize_ = 0;
  TColor kleur_ = clBlack;
};

enum TStreepStyle : int { ssGeen, ssPlus, ssMin, ssMaal, ssDeel };

namespace ZylLijnen {
struct Streek {
  QPoint van, naar;  // drawn from van to naar, naar itself excluded
};
struct LijnVorm {
  std::vector<Streek> streken;
  std::vector<QPoint> punten;  // one-pixel dots
};
int Hoogte(bool vet);
// The rule (y = 3, with Vet also y = 4, from x = h + 5 to the right edge)
// and the sign in the box (0, 0)-(h, h).
LijnVorm Vorm(TStreepStyle stijl, bool vet, int breedte);
}  // namespace ZylLijnen

class TZylLijn : public QWidget {
  Q_OBJECT
 public:
  explicit TZylLijn(QWidget* parent = nullptr);
  TStreepStyle Style() const { return stijl_; }
  void SetStyle(TStreepStyle s);
  bool Vet() const { return vet_; }
  void SetVet(bool v);
  TColor Color() const { return kleur_; }
  void SetColor(TColor k);
  int GetHoogte() const { return ZylLijnen::Hoogte(vet_); }
  QWidget* KolomGrid() const { return grid_; }
  void SetKolomGrid(QWidget* grid);
  int KolomNr() const { return kolomNr_; }
  void SetKolomNr(int nr) { kolomNr_ = nr; }
  // Snaps the line to its grid: the column clamped to 0 .. kolomAantal - 1,
  // and a line whose top lies from 5 pixels above to 20 below the grid's
  // bottom moves onto that bottom.
  void Adjust(int kolomAantal);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  TStreepStyle stijl_ = ssPlus;
  bool vet_ = false;
  TColor kleur_ = clBlack;
  QPointer<QWidget> grid_;
  int kolomNr_ = -1;
};

class TZylVlak : public QWidget {
  Q_OBJECT
 public:
  explicit TZylVlak(QWidget* parent = nullptr);
  TColor Color() const { return kleur_; }
  void SetColor(TColor k);
  bool AutoColor() const { return autoColor_; }
  void SetAutoColor(bool aan) { autoColor_ = aan; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  TColor kleur_ = MaakRGB(224, 224, 224);
  bool autoColor_ = true;
};
