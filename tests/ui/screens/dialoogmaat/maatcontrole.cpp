/*
 * Walks a live widget tree and records where the layout goes wrong as plain records, without
 * changing the window. Controleer compares the window with the screen area and then hands it to
 * Loop, which recurses through the visible children, compares siblings pairwise and has Afgekapt
 * measure captions. They all append to one vector, so a finding about the window itself comes
 * first. Geometry is read as it stands, so the caller must show the wanted page and let its layout
 * settle beforehand.
 */
#include "maatcontrole.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextDocument>
#include <QToolButton>
#include <sstream>

#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/nbtabset.h"
#include "ui/controls/zylradiogroup.h"

namespace maatcontrole {

namespace {

// Unnamed widgets of one class read the same in a report, because only the class name is left to
// tell them by.
std::string Naam(const QWidget* w) {
  const QString n = w->objectName();
  return (n.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : n).toStdString();
}

std::string Rect(const QRect& r) {
  std::ostringstream s;
  s << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
  return s.str();
}

// The controls a user sees and uses; containers are walked through.
bool IsControl(const QWidget* w) {
  return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         dynamic_cast<const TKolomGrid*>(w) || qobject_cast<const TZylCustomRadioGroup*>(w) ||
         qobject_cast<const TNbTabset*>(w);
}

bool IsInvoer(const QWidget* w) {
  return (qobject_cast<const QAbstractButton*>(w) || dynamic_cast<const TKolomGrid*>(w)) && w->isEnabled();
}

// A label shows nothing when it has no text and no picture.
bool IsLeeg(const QWidget* w) {
  // Text of spaces alone counts as empty, so a blank label may lie over another control without an
  // overlap finding.
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text().trimmed().isEmpty() && l->pixmap().isNull();
  return false;
}

// The scroll area whose scrolled widget holds w, if any.
const QScrollArea* ScrollOuder(const QWidget* w, const QWidget* venster) {
  // The nearest scroll area wins. The isAncestorOf test leaves out widgets that belong to the
  // scroll area itself, such as its scroll bars, which do not scroll along.
  for (const QWidget* p = w->parentWidget(); p && p != venster; p = p->parentWidget())
    if (auto* s = qobject_cast<const QScrollArea*>(p); s && s->widget() && s->widget()->isAncestorOf(w)) return s;
  return nullptr;
}

void Afgekapt(const QWidget* w, const std::string& toestand, std::vector<Bevinding>& uit) {
  auto meld = [&](int nodig, int heeft, const char* maat) {
    std::ostringstream s;
    s << maat << " " << heeft << " < " << nodig;
    uit.push_back({toestand, Naam(w), "afgekapt", s.str()});
  };
  if (auto* l = qobject_cast<const QLabel*>(w)) {
    if (IsLeeg(l) || !l->pixmap().isNull()) return;
    const QRect binnen = l->contentsRect().marginsRemoved(QMargins(l->margin(), l->margin(), l->margin(), l->margin()));
    if (l->wordWrap()) {
      // Both heights here are of the whole label, margins included, so binnen plays no part for
      // wrapped text.
      const int nodig = l->heightForWidth(l->width());
      if (nodig > l->height()) meld(nodig, l->height(), "hoogte");
      return;
    }
    QString tekst = l->text();
    // Markup would be counted as visible characters, so the width is taken from the text that
    // remains without the tags.
    if (Qt::mightBeRichText(tekst) && l->textFormat() != Qt::PlainText) {
      QTextDocument d;
      d.setDefaultFont(l->font());
      d.setHtml(tekst);
      tekst = d.toPlainText();
    }
    const QFontMetrics fm(l->font());
    int breedte = 0;
    const QStringList regels = tekst.split('\n');
    for (const QString& r : regels) breedte = std::max(breedte, fm.horizontalAdvance(r));
    const int hoogte = fm.height() * static_cast<int>(regels.size());
    // Height is looked at only when the width fits, so a label gives one finding at most. One
    // pixel of height is forgiven: three lines of 16 need 48, so 47 passes and 46 is reported.
    if (breedte > binnen.width()) meld(breedte, binnen.width(), "breedte");
    else if (hoogte > binnen.height() + 1) meld(hoogte, binnen.height(), "hoogte");
    return;
  }
  if (auto* k = qobject_cast<const QAbstractButton*>(w)) {
    if (k->text().isEmpty()) return;
    // An icon-only button does not draw its text, so a narrow one clips nothing.
    if (auto* t = qobject_cast<const QToolButton*>(k); t && t->toolButtonStyle() == Qt::ToolButtonIconOnly) return;
    const QSize hint = k->sizeHint();
    if (k->width() < hint.width()) meld(hint.width(), k->width(), "breedte");
  }
}

void Loop(QWidget& venster, QWidget* ouder, const std::string& toestand, std::vector<Bevinding>& uit) {
  std::vector<QWidget*> zichtbaar;
  for (QObject* o : ouder->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    // Visibility is asked relative to the window, so hidden pages drop out with all they hold,
    // even if the window itself is not shown. Child windows are skipped because their geometry is
    // not in the parent's coordinates.
    if (!w || w->isWindow() || !w->isVisibleTo(&venster) || w->size().isEmpty()) continue;
    zichtbaar.push_back(w);
  }
  // Two controls side by side that share pixels.
  for (std::size_t i = 0; i < zichtbaar.size(); ++i) {
    if (!IsControl(zichtbaar[i]) || IsLeeg(zichtbaar[i])) continue;
    // Starting at i + 1 reports each pair once. Siblings share their parent's coordinates, so
    // their rectangles compare directly; controls that merely touch (x 0 to 9 and x 10 onwards) do
    // not intersect.
    for (std::size_t j = i + 1; j < zichtbaar.size(); ++j) {
      if (!IsControl(zichtbaar[j]) || IsLeeg(zichtbaar[j])) continue;
      const QRect a = zichtbaar[i]->geometry(), b = zichtbaar[j]->geometry();
      if (a.intersects(b))
        uit.push_back({toestand, Naam(zichtbaar[i]) + " / " + Naam(zichtbaar[j]), "overlap", Rect(a) + " / " + Rect(b)});
    }
  }
  for (QWidget* w : zichtbaar) {
    if (IsControl(w)) {
      Afgekapt(w, toestand, uit);
      // Inside its parent, and the parent inside the window or a scroll
      // area's scrolled widget.
      if (IsInvoer(w) || qobject_cast<QLabel*>(w)) {
        const QRect inOuder = w->geometry();
        if (!ouder->rect().contains(inOuder))
          uit.push_back({toestand, Naam(w), "onbereikbaar", Rect(inOuder) + " buiten " + Naam(ouder)});
        const QScrollArea* rol = ScrollOuder(w, &venster);
        // Inside a scroll area the scrolled widget is the measure, not the viewport: a button at y
        // 900 on a page 1000 high passes in a viewport of 400, since scrolling gets there.
        const QWidget* basis = rol ? static_cast<const QWidget*>(rol->widget()) : &venster;
        const QRect r(w->mapTo(basis, QPoint(0, 0)), w->size());
        if (!basis->rect().contains(r))
          uit.push_back({toestand, Naam(w), "onbereikbaar", Rect(r) + " buiten " + Naam(basis) + " " + Rect(basis->rect())});
        if (rol) {
          // Scrolling helps only if the viewport itself is in the window, so that is checked
          // separately.
          const QRect v(rol->viewport()->mapTo(&venster, QPoint(0, 0)), rol->viewport()->size());
          if (!venster.rect().contains(v))
            uit.push_back({toestand, Naam(w), "onbereikbaar", "scroll area " + Rect(v) + " buiten het venster"});
        }
      }
    }
    // Walk into containers (radio groups too: their buttons).
    if (!dynamic_cast<TKolomGrid*>(w) && !qobject_cast<QLabel*>(w)) Loop(venster, w, toestand, uit);
  }
}

}  // namespace

std::vector<Bevinding> Controleer(QWidget& venster, const QRect& gebied, const std::string& toestand) {
  std::vector<Bevinding> uit;
  const QRect client = venster.geometry();
  // Size goes before position: a window 1400 wide in an area of 1366 can fit nowhere, so it is
  // reported as too large and not also as misplaced.
  if (client.width() > gebied.width() || client.height() > gebied.height())
    uit.push_back({toestand, Naam(&venster), "te groot", Rect(client) + " in " + Rect(gebied)});
  else if (!gebied.contains(client))
    uit.push_back({toestand, Naam(&venster), "onbereikbaar", Rect(client) + " buiten " + Rect(gebied)});
  Loop(venster, &venster, toestand, uit);
  return uit;
}

std::string Verslag(const std::vector<Bevinding>& bevindingen) {
  std::ostringstream s;
  for (const Bevinding& b : bevindingen) s << b.toestand << ": " << b.control << ": " << b.soort << " (" << b.uitleg << ")\n";
  return s.str();
}

std::string BewaarPng(QWidget& venster, const std::string& map, const std::string& naam) {
  QDir().mkpath(QString::fromStdString(map));
  // The extension is added here, so naam comes without one.
  const QString pad = QDir(QString::fromStdString(map)).filePath(QString::fromStdString(naam) + ".png");
  venster.grab().save(pad);
  return pad.toStdString();
}

}  // namespace maatcontrole
