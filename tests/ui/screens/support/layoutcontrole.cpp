#include "tests/ui/screens/support/layoutcontrole.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextLayout>
#include <QTreeView>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/infobar.h"
#include "ui/controls/nbtabset.h"
#include "ui/controls/zylradiogroup.h"
#include "ui/framework/forms/dialoogmaat.h"

namespace layoutcontrole {

namespace {

// A caption may miss this many pixels before it counts as cut (a frame's
// line or a rounding of the font's metrics).
constexpr int kSpeling = 1;
// Two controls that share this many pixels each way overlap: any shared
// pixel counts (controls side by side share none).
constexpr int kAanraking = 1;

std::string Utf8(const QString& s) { return s.toStdString(); }

// A widget that holds its own parts (a combo box's editor, a spin box's
// field, a tab bar's scroll buttons, a grid's in-place editor): those parts
// are not controls of the page.
bool IsSamengesteld(const QWidget* w) {
  if (qobject_cast<const QScrollArea*>(w)) return false;
  return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QTabBar*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractScrollArea*>(w);
}

bool IsInvoer(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
         qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QTabBar*>(w) ||
         qobject_cast<const QSlider*>(w);
}

bool IsControl(const QWidget* w) {
  if (qobject_cast<const QScrollBar*>(w)) return false;
  if (IsInvoer(w) || qobject_cast<const QLabel*>(w) || qobject_cast<const QGroupBox*>(w)) return true;
  // The program's own tab strip and radio group: a group's box takes its
  // place beside the others, its buttons are measured on their own.
  if (qobject_cast<const TNbTabset*>(w) || qobject_cast<const TZylCustomRadioGroup*>(w)) return true;
  // Own controls that take the focus and hold no widgets of their own.
  if (w->focusPolicy() == Qt::NoFocus) return false;
  for (const QObject* k : w->children())
    if (k->isWidgetType()) return false;
  return true;
}

// The caption as drawn: "&&" stays one "&", a single "&" marks the hot key.
QString ZonderSneltoets(const QString& t) {
  QString r;
  r.reserve(t.size());
  for (qsizetype i = 0; i < t.size(); ++i) {
    if (t[i] == QLatin1Char('&') && i + 1 < t.size()) {
      ++i;
    }
    r += t[i];
  }
  return r;
}

QSize TekstMaat(const QFontMetrics& fm, const QString& tekst, bool sneltoets) {
  const int vlag = Qt::TextExpandTabs | (sneltoets ? Qt::TextShowMnemonic : 0);
  return fm.boundingRect(QRect(), vlag, tekst).size();
}

bool IsRijkeTekst(const QLabel* l) {
  return l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
}

// What a label's text needs at the label's own width.
QSize LabelBehoefte(const QLabel* l) {
  const QRect cr = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
  if (IsRijkeTekst(l)) {
    QTextDocument doc;
    doc.setDefaultFont(l->font());
    doc.setDocumentMargin(0);
    doc.setHtml(l->text());
    if (l->wordWrap()) {
      doc.setTextWidth(cr.width());
      return {0, static_cast<int>(doc.size().height())};
    }
    return {static_cast<int>(doc.idealWidth()), static_cast<int>(doc.size().height())};
  }
  const QFontMetrics fm(l->font());
  const bool sneltoets = l->buddy() != nullptr;
  // Blanks around the text show nothing (an amount is padded to its
  // field's width and drawn against the right edge).
  const QString tekst = l->text().trimmed();
  if (l->wordWrap()) {
    const int vlag = Qt::TextWordWrap | Qt::TextExpandTabs | (sneltoets ? Qt::TextShowMnemonic : 0);
    return {0, fm.boundingRect(QRect(0, 0, std::max(cr.width(), 1), 100000), vlag, tekst).height()};
  }
  return TekstMaat(fm, tekst, sneltoets);
}

// The rectangle of a label that shows something (its text or picture), in
// the label's own coordinates; empty when it shows nothing.
QRect LabelInkt(const QLabel* l) {
  const QRect cr = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
  QSize inhoud;
  if (!l->pixmap().isNull()) {
    inhoud = l->pixmap().deviceIndependentSize().toSize();
    if (l->hasScaledContents()) inhoud = cr.size();
  } else if (!l->text().trimmed().isEmpty()) {
    inhoud = LabelBehoefte(l);
    if (l->wordWrap()) inhoud.setWidth(cr.width());
  }
  if (inhoud.isEmpty()) return l->autoFillBackground() || l->frameShape() != QFrame::NoFrame ? l->rect() : QRect();
  return QStyle::alignedRect(l->layoutDirection(), l->alignment(), inhoud, cr) & l->rect();
}

// The width a check box or radio button needs for its indicator and text.
QSize KeuzeBehoefte(const QAbstractButton* b, bool radio) {
  QStyleOptionButton opt;
  opt.initFrom(b);
  opt.text = b->text();
  opt.icon = b->icon();
  opt.iconSize = b->iconSize();
  const QFontMetrics fm(b->font());
  QSize sz = b->text().isEmpty() ? QSize() : TekstMaat(fm, b->text(), true);
  if (!b->icon().isNull()) sz = QSize(sz.width() + b->iconSize().width() + 4, std::max(sz.height(), b->iconSize().height()));
  return b->style()->sizeFromContents(radio ? QStyle::CT_RadioButton : QStyle::CT_CheckBox, &opt, sz, b);
}

// The part of a control that is drawn, in its own coordinates.
QRect Inkt(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) return LabelInkt(l);
  if (auto* r = qobject_cast<const QRadioButton*>(w)) {
    const QSize s = KeuzeBehoefte(r, true);
    return QRect(0, 0, std::min(s.width(), w->width()), w->height());
  }
  if (auto* c = qobject_cast<const QCheckBox*>(w)) {
    const QSize s = KeuzeBehoefte(c, false);
    return QRect(0, 0, std::min(s.width(), w->width()), w->height());
  }
  return w->rect();
}

// The rectangle of a widget in the window's coordinates, cut to what its
// ancestors show (a scroll area shows only its viewport).
QRect ZichtbaarInVenster(const QWidget* w, const QRect& binnen, const QWidget* venster) {
  QRect r = binnen;
  const QWidget* p = w;
  while (p && p != venster) {
    r = r.translated(p->pos());
    const QWidget* ouder = p->parentWidget();
    if (!ouder) break;
    r &= ouder->rect();
    p = ouder;
  }
  return r;
}

// The nearest scroll area whose page (its widget) holds w, or nullptr.
const QScrollArea* RolGebied(const QWidget* w, const QWidget* venster) {
  for (const QWidget* p = w->parentWidget(); p && p != venster; p = p->parentWidget())
    if (auto* sa = qobject_cast<const QScrollArea*>(p); sa && sa->widget() && sa->widget()->isAncestorOf(w))
      return sa;
  return nullptr;
}

// The widget a control's place is measured in: the page of the scroll area
// around it (all of it, also the part scrolled out of view), or the window.
const QWidget* Kader(const QWidget* w, const QWidget* venster) {
  const QScrollArea* sa = RolGebied(w, venster);
  return sa ? sa->widget() : venster;
}

// The part of binnen (in w's coordinates) that its parents up to the frame
// show, in the frame's coordinates; the first parent that cuts it off, if
// any, goes into snijder.
QRect InKader(const QWidget* w, const QRect& binnen, const QWidget* kader, const QWidget** snijder) {
  QRect r = binnen;
  if (snijder) *snijder = nullptr;
  for (const QWidget* p = w; p && p != kader; p = p->parentWidget()) {
    const QWidget* ouder = p->parentWidget();
    if (!ouder) break;
    r.translate(p->pos());
    if (snijder && !*snijder && !ouder->rect().adjusted(-kSpeling, -kSpeling, kSpeling, kSpeling).contains(r))
      *snijder = ouder;
    r &= ouder->rect();
  }
  return r;
}

// Whether a is drawn over b: of the two ancestors (or themselves) that share
// a parent, a's comes later among that parent's children (raise() puts a
// widget last).
bool BovenOp(const QWidget* a, const QWidget* b) {
  for (const QWidget* x = a; x; x = x->parentWidget())
    for (const QWidget* y = b; y; y = y->parentWidget())
      if (x != y && x->parentWidget() && x->parentWidget() == y->parentWidget()) {
        const QObjectList& kinderen = x->parentWidget()->children();
        return kinderen.indexOf(x) > kinderen.indexOf(y);
      }
  return false;
}

// Whether an input can be reached: inside each parent (or inside the content
// of a scroll area that can bring it into view) and inside the part of the
// window that the screen shows. Empty when reachable, else why not.
std::string Bereik(const QWidget* w, const QWidget* venster, const QRect& beschikbaar) {
  QRect r = w->rect();
  const QWidget* p = w;
  while (p != venster) {
    const QWidget* ouder = p->parentWidget();
    if (!ouder) return {};
    r = r.translated(p->pos());
    const QRect ruimte = ouder->rect();
    auto* sa = ouder->parentWidget() ? qobject_cast<const QScrollArea*>(ouder->parentWidget()) : nullptr;
    if (sa && sa->viewport() == ouder && sa->widget() == p) {
      // The content of a scroll area: reachable where its scroll bar can go.
      const QRect inhoud(QPoint(0, 0), p->size());
      r = r.translated(-p->pos());
      if (!inhoud.contains(r.adjusted(kSpeling, kSpeling, -kSpeling, -kSpeling)))
        return "buiten de inhoud van " + ControlNaam(sa);
      // Along an axis the scroll bar moves, an input longer than the
      // viewport is reached part by part: each part can be scrolled into
      // view, so it counts with the viewport's length.
      int x = r.x(), y = r.y(), b = r.width(), h = r.height();
      if (sa->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
        b = std::min(b, ruimte.width());
        x = std::clamp(x, 0, ruimte.width() - b);
      } else {
        x += p->x();
      }
      if (sa->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
        h = std::min(h, ruimte.height());
        y = std::clamp(y, 0, ruimte.height() - h);
      } else {
        y += p->y();
      }
      r = QRect(x, y, b, h);
    }
    if (!ruimte.adjusted(-kSpeling, -kSpeling, kSpeling, kSpeling).contains(r)) {
      std::ostringstream o;
      o << "afgesneden door " << ControlNaam(ouder) << " (" << r.x() << "," << r.y() << " " << r.width() << "x"
        << r.height() << " in " << ruimte.width() << "x" << ruimte.height() << ")";
      return o.str();
    }
    p = ouder;
  }
  const QRect zichtbaar(0, 0, std::min(venster->width(), beschikbaar.width()),
                        std::min(venster->height(), beschikbaar.height()));
  if (!zichtbaar.adjusted(-kSpeling, -kSpeling, kSpeling, kSpeling).contains(r)) {
    std::ostringstream o;
    o << "buiten het zichtbare venster (" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height()
      << ", zichtbaar " << zichtbaar.width() << "x" << zichtbaar.height() << ")";
    return o.str();
  }
  return {};
}

std::string Maat(const char* wat, int nodig, int heeft) {
  std::ostringstream o;
  o << wat << " nodig " << nodig << ", heeft " << heeft;
  return o.str();
}

// Why a control's caption is cut; empty when it shows whole.
std::string Afkapping(const QWidget* w) {
  const QFontMetrics fm(w->font());
  if (auto* l = qobject_cast<const QLabel*>(w)) {
    if (!l->pixmap().isNull() || l->text().trimmed().isEmpty()) return {};
    const QRect cr = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const QSize nodig = LabelBehoefte(l);
    if (nodig.width() > cr.width() + kSpeling) return Maat("breedte", nodig.width(), cr.width());
    // A line may lose its descent's last pixels; its letters may not.
    const int hoogte = nodig.height() - (l->wordWrap() || IsRijkeTekst(l) ? 0 : fm.descent() / 2);
    if (hoogte > cr.height() + kSpeling) return Maat("hoogte", hoogte, cr.height());
    return {};
  }
  if (auto* g = qobject_cast<const QGroupBox*>(w)) {
    if (g->title().isEmpty()) return {};
    const int nodig = TekstMaat(fm, g->title(), true).width() + 2 * fm.averageCharWidth();
    return nodig > g->width() + kSpeling ? Maat("breedte", nodig, g->width()) : std::string();
  }
  if (auto* t = qobject_cast<const QTabBar*>(w)) {
    const int ruimte = t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
    for (int i = 0; i < t->count(); ++i) {
      if (!t->isTabVisible(i)) continue;
      const int nodig = TekstMaat(fm, t->tabText(i), true).width() + ruimte / 2 +
                        (t->tabIcon(i).isNull() ? 0 : t->iconSize().width());
      if (nodig > t->tabRect(i).width() + kSpeling)
        return "tab \"" + Utf8(ZonderSneltoets(t->tabText(i))) + "\": " + Maat("breedte", nodig, t->tabRect(i).width());
    }
    return {};
  }
  auto* b = qobject_cast<const QAbstractButton*>(w);
  if (!b || b->text().isEmpty()) return {};
  QSize nodig;
  if (qobject_cast<const QRadioButton*>(b)) {
    nodig = KeuzeBehoefte(b, true);
  } else if (qobject_cast<const QCheckBox*>(b)) {
    nodig = KeuzeBehoefte(b, false);
  } else if (auto* tb = qobject_cast<const QToolButton*>(b)) {
    if (tb->toolButtonStyle() == Qt::ToolButtonIconOnly && !tb->icon().isNull()) return {};
    nodig = tb->sizeHint();
  } else {
    const QSize tekst = TekstMaat(fm, b->text(), true);
    const int marge = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                      b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    const int icoon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
    // The style's size hint says what the caption needs when it is less
    // (it may also hold a minimum width that the caption does not need).
    nodig = QSize(std::min(tekst.width() + icoon + 2 * marge, b->sizeHint().width()), tekst.height());
  }
  if (nodig.width() > b->width() + kSpeling) return Maat("breedte", nodig.width(), b->width());
  // A radio button or check box lower than its indicator (a group that
  // squeezes its buttons); the style's margins around both may go.
  if (qobject_cast<const QRadioButton*>(b) || qobject_cast<const QCheckBox*>(b)) {
    const bool radio = qobject_cast<const QRadioButton*>(b) != nullptr;
    const int indicator = b->style()->pixelMetric(
        radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, nullptr, b);
    if (indicator > b->height() + kSpeling) return Maat("hoogte van het rondje of vakje", indicator, b->height());
  }
  const int hoogte = TekstMaat(fm, b->text(), true).height() - fm.descent() / 2;
  if (hoogte > b->height() + kSpeling) return Maat("hoogte", hoogte, b->height());
  return {};
}

}  // namespace

const char* SoortNaam(Soort s) {
  switch (s) {
    case Soort::Overlap: return "overlap";
    case Soort::Afgekapt: return "afgekapt";
    case Soort::Onbereikbaar: return "onbereikbaar";
    case Soort::TeGroot: return "te groot";
    case Soort::TeLaag: return "te laag";
    case Soort::ZonderKoppen: return "zonder koppen";
    case Soort::NietGecentreerd: return "niet gecentreerd";
    case Soort::MaatWisselt: return "wisselt van maat";
  }
  return "?";
}

std::string ControlNaam(const QWidget* w) {
  auto eigen = [](const QWidget* x) -> std::string {
    if (!x->objectName().isEmpty() && !x->objectName().startsWith(QLatin1String("qt_")))
      return Utf8(x->objectName());
    std::string n = x->metaObject()->className();
    QString tekst;
    if (auto* l = qobject_cast<const QLabel*>(x)) tekst = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(x)) tekst = b->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(x)) tekst = g->title();
    tekst = ZonderSneltoets(tekst).simplified();
    if (tekst.size() > 40) tekst = tekst.left(40) + QStringLiteral("...");
    if (!tekst.isEmpty()) n += " \"" + Utf8(tekst) + "\"";
    return n;
  };
  std::string naam = eigen(w);
  if (!w->objectName().isEmpty()) return naam;
  for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
    if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
      return Utf8(p->objectName()) + "/" + naam;
  return naam;
}

std::vector<Bevinding> Controleer(QWidget* onder, const std::string& pagina) {
  QWidget* venster = onder->window();
  QScreen* s = venster->screen() ? venster->screen() : QGuiApplication::primaryScreen();
  return Controleer(onder, pagina, s ? s->availableGeometry() : QRect(0, 0, 1366, 768));
}

std::vector<Bevinding> Controleer(QWidget* onder, const std::string& pagina, const QRect& beschikbaar) {
  QWidget* venster = onder->window();
  std::vector<Bevinding> uit;
  auto voeg = [&](std::string control, Soort soort, std::string detail) {
    uit.push_back({pagina, std::move(control), soort, std::move(detail)});
  };
  uit = ControleerVenster(venster, pagina, beschikbaar);

  // Status bars: at least a line of their text high.
  for (QWidget* w : onder->findChildren<QWidget*>()) {
    if (w->window() != venster || !w->isVisibleTo(venster)) continue;
    if (!qobject_cast<QStatusBar*>(w) && !qobject_cast<TInfoBar*>(w)) continue;
    QFont f = w->font();
    f.setBold(true);  // the info bar's message is bold
    const int regel = QFontMetrics(f).height();
    if (w->height() < regel) {
      std::ostringstream o;
      o << w->height() << " px hoog, tekstregel " << regel << " px";
      voeg(ControlNaam(w), Soort::TeLaag, o.str());
    }
  }
  // Along the window's bottom edge: nothing as wide as half the window and
  // lower than a line of text (an empty status bar, a panel's bevel, what a
  // layout left over). Scroll bars have the style's own height.
  if (onder == venster) {
    const int regel = venster->fontMetrics().height();
    for (QWidget* w : venster->findChildren<QWidget*>()) {
      if (w->window() != venster || !w->isVisibleTo(venster) || qobject_cast<QScrollBar*>(w)) continue;
      const QRect r(w->mapTo(venster, QPoint(0, 0)), w->size());
      if (r.bottom() < venster->height() - 2 || r.width() * 2 < venster->width() || r.height() <= 0) continue;
      if (r.height() < regel) {
        std::ostringstream o;
        o << "strook langs de onderrand: " << r.height() << " px hoog, " << r.width() << " px breed, tekstregel "
          << regel << " px";
        voeg(ControlNaam(w), Soort::TeLaag, o.str());
      }
    }
  }
  // Grids: one whose page table gives it column headings shows them.
  for (TKolomGrid* g : onder->findChildren<TKolomGrid*>()) {
    if (g->window() != venster || !g->isVisibleTo(venster)) continue;
    const int gegeven = g->property("kolomkoppen").toInt();
    if (gegeven < 1) continue;
    const int kolommen = g->KolomCount() - g->FixedCols();
    const int rijen = g->RijCount();
    // Its own heading row (the fixed rows' cells)...
    bool koppen = false;
    for (int r = 0; r < g->FixedRows() && !koppen; ++r)
      for (int k = g->FixedCols(); k < g->KolomCount() && !koppen; ++k)
        koppen = !QString::fromLatin1(g->Cells(k, r).c_str()).trimmed().isEmpty();
    // ...or headings standing right above it: a heading grid (one line
    // high), or texts over at least two of its columns.
    if (!koppen) {
      const QRect rg(g->mapTo(venster, QPoint(0, 0)), g->size());
      const int band = 2 * g->fontMetrics().height() + 4;
      int teksten = 0;
      for (QWidget* w : venster->findChildren<QWidget*>()) {
        if (w == g || !w->isVisibleTo(venster) || g->isAncestorOf(w) || w->isAncestorOf(g)) continue;
        auto* l = qobject_cast<QLabel*>(w);
        auto* kop = qobject_cast<QAbstractItemView*>(w);
        if (!kop && !(l && !l->text().trimmed().isEmpty())) continue;
        const QRect r(w->mapTo(venster, QPoint(0, 0)), w->size());
        if (r.bottom() < rg.top() - band || r.bottom() > rg.top() + 2) continue;
        const QRect over = r & QRect(rg.left(), r.top(), rg.width(), r.height());
        // A heading grid is a row of its own, not the grid above.
        if (kop && r.height() <= band && over.width() * 2 >= rg.width()) koppen = true;
        if (l && over.width() == r.width()) ++teksten;
      }
      if (teksten >= std::min(gegeven, 2)) koppen = true;
    }
    if (!koppen) {
      std::ostringstream o;
      o << kolommen << " kolommen, " << rijen << " rijen, " << gegeven << " kolomkoppen gegeven, geen getoond";
      voeg(ControlNaam(g), Soort::ZonderKoppen, o.str());
    }
  }

  struct Stuk {
    const QWidget* w;
    QRect zichtbaar;     // the drawn part, in the window's coordinates
    const QWidget* kader;
    QRect inKader;       // the drawn part, on the page of its scroll area (or the window)
  };
  std::vector<Stuk> stukken;
  // A picture that holds another control whole is its background (a
  // splash picture with its texts on it), not a control in its way.
  const auto IsAchtergrond = [](const Stuk& beeld, const Stuk& op) {
    auto* l = qobject_cast<const QLabel*>(beeld.w);
    return l && !l->pixmap().isNull() && beeld.zichtbaar.contains(op.zichtbaar);
  };
  for (QWidget* w : onder->findChildren<QWidget*>()) {
    if (w->window() != venster || !w->isVisibleTo(venster) || !IsControl(w)) continue;
    // A control of no size shows nothing (a focus catcher).
    if (w->width() <= 0 || w->height() <= 0) continue;
    bool deel = false;
    for (const QWidget* p = w->parentWidget(); p && p != venster; p = p->parentWidget())
      if (IsSamengesteld(p)) deel = true;
    if (deel) continue;
    const QRect inkt = Inkt(w);
    const QRect z = ZichtbaarInVenster(w, inkt, venster);
    const QWidget* kader = Kader(w, venster);
    const QWidget* snijder = nullptr;
    const QRect k = InKader(w, inkt, kader, &snijder);
    const std::string a = Afkapping(w);
    if (!a.empty() && !z.isEmpty()) voeg(ControlNaam(w), Soort::Afgekapt, a);
    if (IsInvoer(w)) {
      if (const std::string b = Bereik(w, venster, beschikbaar); !b.empty()) voeg(ControlNaam(w), Soort::Onbereikbaar, b);
    } else if (a.empty() && snijder && !inkt.isEmpty()) {
      // A caption that its parent on the page does not show whole.
      const QRect r(w->mapTo(snijder, inkt.topLeft()), inkt.size());
      std::ostringstream o;
      o << "afgesneden door " << ControlNaam(snijder) << " (" << r.x() << "," << r.y() << " " << r.width() << "x"
        << r.height() << " in " << snijder->width() << "x" << snijder->height() << ")";
      voeg(ControlNaam(w), Soort::Afgekapt, o.str());
    }
    if (!k.isEmpty() && !qobject_cast<const QGroupBox*>(w)) stukken.push_back({w, z, kader, k});
  }
  // A scroll area takes its place among the controls around it (its view
  // covers what lies under it), must stand whole on its page, and must
  // scroll to the part of its own page that does not fit its view.
  std::vector<Stuk> rollen;
  for (QScrollArea* sa : onder->findChildren<QScrollArea*>()) {
    if (sa->window() != venster || !sa->isVisibleTo(venster) || sa->width() <= 0 || sa->height() <= 0) continue;
    bool deel = false;
    for (const QWidget* p = sa->parentWidget(); p && p != venster; p = p->parentWidget())
      if (IsSamengesteld(p)) deel = true;
    if (deel) continue;
    const QWidget* kader = Kader(sa, venster);
    const QWidget* snijder = nullptr;
    const QRect k = InKader(sa, sa->rect(), kader, &snijder);
    if (snijder) {
      const QRect r(sa->mapTo(snijder, QPoint(0, 0)), sa->size());
      std::ostringstream o;
      o << "afgesneden door " << ControlNaam(snijder) << " (" << r.x() << "," << r.y() << " " << r.width() << "x"
        << r.height() << " in " << snijder->width() << "x" << snijder->height() << ")";
      voeg(ControlNaam(sa), Soort::Onbereikbaar, o.str());
    }
    if (!k.isEmpty()) rollen.push_back({sa, ZichtbaarInVenster(sa, sa->rect(), venster), kader, k});
    // Its scroll bars are controls the user clicks.
    for (QScrollBar* balk : {sa->horizontalScrollBar(), sa->verticalScrollBar()})
      if (balk->isVisibleTo(venster) && balk->width() > 0 && balk->height() > 0)
        if (const QRect z = ZichtbaarInVenster(balk, balk->rect(), venster); !z.isEmpty())
          stukken.push_back({balk, z, kader, InKader(balk, balk->rect(), kader, nullptr)});
    if (!sa->widget()) continue;
    const QSize inhoud = sa->widget()->size(), zicht = sa->viewport()->size();
    const bool breed = inhoud.width() > zicht.width() + kSpeling && sa->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
    const bool hoog = inhoud.height() > zicht.height() + kSpeling && sa->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
    if (breed || hoog) {
      std::ostringstream o;
      o << "rolbalk uit, inhoud " << inhoud.width() << "x" << inhoud.height() << " in " << zicht.width() << "x"
        << zicht.height();
      voeg(ControlNaam(sa), Soort::Onbereikbaar, o.str());
    }
  }
  // A control that a scroll area beside it covers.
  for (const Stuk& rol : rollen)
    for (const Stuk& c : stukken) {
      if (rol.w->isAncestorOf(c.w) || c.w->isAncestorOf(rol.w) || !BovenOp(rol.w, c.w)) continue;
      const QRect x = rol.kader == c.kader ? (rol.inKader & c.inKader) : (rol.zichtbaar & c.zichtbaar);
      if (x.width() < kAanraking || x.height() < kAanraking) continue;
      std::ostringstream o;
      o << x.width() << "x" << x.height() << " bij " << x.x() << "," << x.y() << ", onder de rollijst";
      voeg(ControlNaam(c.w) + " | " + ControlNaam(rol.w), Soort::Overlap, o.str());
    }
  for (std::size_t i = 0; i < stukken.size(); ++i)
    for (std::size_t j = i + 1; j < stukken.size(); ++j) {
      const Stuk& a = stukken[i];
      const Stuk& b = stukken[j];
      if (a.w->isAncestorOf(b.w) || b.w->isAncestorOf(a.w)) continue;
      if (IsAchtergrond(a, b) || IsAchtergrond(b, a)) continue;
      // On one page: anywhere on it; else where both show in the window.
      const bool eenKader = a.kader == b.kader;
      const QRect x = eenKader ? (a.inKader & b.inKader) : (a.zichtbaar & b.zichtbaar);
      if (x.width() < kAanraking || x.height() < kAanraking) continue;
      std::ostringstream o;
      o << x.width() << "x" << x.height() << " bij " << x.x() << "," << x.y();
      if (eenKader && a.kader != venster) o << " op " << ControlNaam(a.kader);
      voeg(ControlNaam(a.w) + " | " + ControlNaam(b.w), Soort::Overlap, o.str());
    }
  return uit;
}

std::vector<Bevinding> ControleerVenster(const QWidget* venster, const std::string& pagina, const QRect& beschikbaar) {
  const QRect buiten = venster->frameGeometry();
  if (buiten.width() > beschikbaar.width() || buiten.height() > beschikbaar.height()) {
    std::ostringstream o;
    o << buiten.width() << "x" << buiten.height() << " op " << beschikbaar.width() << "x" << beschikbaar.height();
    return {{pagina, ControlNaam(venster), Soort::TeGroot, o.str()}};
  }
  if (!beschikbaar.contains(buiten)) {
    // A window that fits but stands partly beside the screen.
    std::ostringstream o;
    o << "venster op " << buiten.x() << "," << buiten.y() << " " << buiten.width() << "x" << buiten.height()
      << " buiten " << beschikbaar.x() << "," << beschikbaar.y() << " " << beschikbaar.width() << "x"
      << beschikbaar.height();
    return {{pagina, ControlNaam(venster), Soort::Onbereikbaar, o.str()}};
  }
  // A dialog's title cut in its title bar (where the screen leaves room for
  // it whole).
  if (qobject_cast<const QDialog*>(venster)) {
    const int titel = TitelBreedte(venster);
    if (titel > buiten.width() && buiten.width() < beschikbaar.width()) {
      std::ostringstream o;
      o << "titel \"" << Utf8(venster->windowTitle()) << "\" vraagt " << titel << " px, venster " << buiten.width();
      return {{pagina, ControlNaam(venster), Soort::Afgekapt, o.str()}};
    }
  }
  return {};
}

std::vector<Bevinding> ControleerGecentreerd(QWidget* dialoog, const std::string& pagina) {
  QScreen* s = dialoog->screen() ? dialoog->screen() : QGuiApplication::primaryScreen();
  return ControleerGecentreerd(dialoog, pagina, s ? s->availableGeometry() : QRect(0, 0, 1366, 768));
}

std::vector<Bevinding> ControleerGecentreerd(QWidget* dialoog, const std::string& pagina, const QRect& beschikbaar) {
  // A title bar's difference between an estimated and the real frame.
  constexpr int kMarge = 12;
  const QWidget* eigenaar = dialoog->parentWidget() ? dialoog->parentWidget()->window() : nullptr;
  if (!eigenaar || !eigenaar->isVisible()) return {};
  const QRect d = dialoog->frameGeometry();
  const QRect e = eigenaar->frameGeometry();
  const QPoint verschil = d.center() - e.center();
  // Where the owner's centre would put the dialog beside the available
  // area, the dialog stands against that edge instead.
  const bool tegenRandX = d.left() <= beschikbaar.left() || d.right() >= beschikbaar.right();
  const bool tegenRandY = d.top() <= beschikbaar.top() || d.bottom() >= beschikbaar.bottom();
  const bool ernaastX = std::abs(verschil.x()) > kMarge && !tegenRandX;
  const bool ernaastY = std::abs(verschil.y()) > kMarge && !tegenRandY;
  if (!ernaastX && !ernaastY) return {};
  std::ostringstream o;
  o << "midden " << d.center().x() << "," << d.center().y() << ", eigenaar " << ControlNaam(eigenaar) << " midden "
    << e.center().x() << "," << e.center().y();
  return {{pagina, ControlNaam(dialoog), Soort::NietGecentreerd, o.str()}};
}

std::vector<Bevinding> ControleerVasteMaat(const QWidget* venster,
                                           const std::vector<std::pair<std::string, QSize>>& maten) {
  std::vector<Bevinding> uit;
  for (std::size_t i = 1; i < maten.size(); ++i)
    if (maten[i].second != maten[0].second) {
      std::ostringstream o;
      o << maten[i].second.width() << "x" << maten[i].second.height() << ", op " << maten[0].first << " "
        << maten[0].second.width() << "x" << maten[0].second.height();
      uit.push_back({maten[i].first, ControlNaam(venster), Soort::MaatWisselt, o.str()});
    }
  return uit;
}

namespace {
// The captions under parent that the tree shows (their branch open, not
// hidden), in column 0, depth first.
void ToondeKnopen(const QTreeView* boom, const QModelIndex& ouder, std::vector<QModelIndex>& uit) {
  const QAbstractItemModel* model = boom->model();
  for (int r = 0; r < model->rowCount(ouder); ++r) {
    if (boom->isRowHidden(r, ouder)) continue;
    const QModelIndex i = model->index(r, 0, ouder);
    uit.push_back(i);
    if (boom->isExpanded(i)) ToondeKnopen(boom, i, uit);
  }
}
}  // namespace

std::vector<Bevinding> ControleerBoomTeksten(const QTreeView* boom, const std::string& pagina) {
  std::vector<Bevinding> uit;
  if (!boom || !boom->isVisible() || !boom->model()) return uit;
  std::vector<QModelIndex> knopen;
  ToondeKnopen(boom, boom->rootIndex(), knopen);
  // The margins the style keeps beside an item's text and icon.
  const int marge = boom->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, boom) + 1;
  const int zicht = boom->viewport()->width();
  for (const QModelIndex& i : knopen) {
    const QRect r = boom->visualRect(i);
    const QString tekst = i.data(Qt::DisplayRole).toString();
    if (r.isEmpty() || tekst.isEmpty()) continue;
    int links = r.left() + marge;
    if (i.data(Qt::DecorationRole).isValid()) links += boom->iconSize().width() + 2 * marge;
    const int ruimte = std::min(r.right() + 1, zicht) - marge - links;
    const QVariant f = i.data(Qt::FontRole);
    // Laid out as the item paints it: on lines of the room's width where
    // the tree wraps its captions, else on one line.
    QTextLayout regels(tekst, f.isValid() ? qvariant_cast<QFont>(f) : boom->font());
    QTextOption optie;
    optie.setWrapMode(boom->wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
    regels.setTextOption(optie);
    regels.beginLayout();
    qreal hoogte = 0, breedte = 0;
    for (QTextLine regel = regels.createLine(); regel.isValid(); regel = regels.createLine()) {
      regel.setLineWidth(std::max(0, ruimte));
      hoogte += regel.height();
      breedte = std::max(breedte, regel.naturalTextWidth());
    }
    regels.endLayout();
    if (std::ceil(breedte) <= ruimte && std::ceil(hoogte) <= r.height()) continue;
    std::ostringstream o;
    o << std::ceil(breedte) << " x " << std::ceil(hoogte) << " px tekst vanaf " << links << " in " << ruimte << " x "
      << r.height() << " px";
    uit.push_back({pagina, ControlNaam(boom) + "/" + Utf8(tekst), Soort::Afgekapt, o.str()});
  }
  return uit;
}

std::string Tekst(const std::vector<Bevinding>& b) {
  std::string t;
  for (const Bevinding& x : b) t += x.pagina + " | " + x.control + " | " + SoortNaam(x.soort) + " | " + x.detail + "\n";
  return t;
}

std::string Schermafdruk(QWidget* venster, const std::string& map, const std::string& naam) {
  if (!QDir().mkpath(QString::fromStdString(map))) return {};
  QString veilig = QString::fromStdString(naam);
  for (QChar& c : veilig)
    if (!(c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char('.')))
      c = QLatin1Char('_');
  const QString pad = QDir(QString::fromStdString(map)).filePath(veilig + QStringLiteral(".png"));
  return venster->grab().save(pad, "PNG") ? pad.toStdString() : std::string();
}

}  // namespace layoutcontrole
