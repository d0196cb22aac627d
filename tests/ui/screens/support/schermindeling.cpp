#include "tests/ui/screens/support/schermindeling.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <map>
#include <sstream>

#include "tests/support/source_paths.h"

namespace schermindeling {

namespace {

std::string Naam(const QWidget* w) {
  std::string n = w->objectName().toStdString();
  if (n.empty()) {
    if (auto* l = qobject_cast<const QLabel*>(w)) n = "\"" + l->text().toStdString() + "\"";
    else if (auto* b = qobject_cast<const QAbstractButton*>(w)) n = "\"" + b->text().toStdString() + "\"";
  }
  if (n.empty() || n.front() == '"') {
    // The nearest named ancestor makes an unnamed control findable.
    for (const QWidget* o = w->parentWidget(); o; o = o->parentWidget())
      if (!o->objectName().isEmpty() && !o->objectName().startsWith("qt_")) {
        n = o->objectName().toStdString() + "/" + (n.empty() ? w->metaObject()->className() : n);
        break;
      }
  }
  return n.empty() ? std::string(w->metaObject()->className()) : n;
}

std::string Rect(const QRect& r) {
  std::ostringstream s;
  s << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
  return s.str();
}

// A control the user reads or uses as one piece; its children are its own.
bool IsBlad(const QWidget* w) {
  return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
         qobject_cast<const QTabBar*>(w) || qobject_cast<const QScrollBar*>(w);
}

// An input: something the user types into, clicks or chooses.
bool IsInvoer(const QWidget* w) {
  if (auto* v = qobject_cast<const QAbstractItemView*>(w)) return v->focusPolicy() != Qt::NoFocus || v->isEnabled();
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

bool LegeLabel(const QLabel* l) {
  return l->text().trimmed().isEmpty() && l->pixmap().isNull() && !l->movie();
}

// The nearest scroll area whose widget holds w, or nullptr.
const QScrollArea* RolGebied(const QWidget* w) {
  for (const QWidget* o = w->parentWidget(); o; o = o->parentWidget())
    if (auto* s = qobject_cast<const QScrollArea*>(o))
      if (s->widget() && (s->widget() == w || s->widget()->isAncestorOf(w))) return s;
  return nullptr;
}

// The widget whose coordinates a control's place is measured in: the
// scroll area's widget, or the window.
const QWidget* Kader(const QWidget* w) {
  if (const QScrollArea* s = RolGebied(w)) return s->widget();
  return w->window();
}

void Verzamel(const QWidget* w, std::vector<const QWidget*>& uit) {
  for (QObject* o : w->children()) {
    auto* k = qobject_cast<const QWidget*>(o);
    // A control of no size (a focus helper) is not seen.
    if (!k || k->isWindow() || !k->isVisible() || k->width() <= 0 || k->height() <= 0) continue;
    if (k->objectName().startsWith("qt_scrollarea")) {
      // The viewport of a scroll area: its widget is measured on its own;
      // the scroll bars belong to the area.
      Verzamel(k, uit);
      continue;
    }
    if (IsBlad(k)) {
      if (auto* l = qobject_cast<const QLabel*>(k); l && LegeLabel(l)) continue;
      if (qobject_cast<const QScrollBar*>(k)) continue;
      uit.push_back(k);
      continue;
    }
    Verzamel(k, uit);
  }
}

// The Qt class a control is, for telling kinds of controls apart.
std::string Klasse(const QWidget* w) {
  for (const char* k : {"QRadioButton", "QCheckBox", "QToolButton", "QPushButton", "QLabel", "QAbstractItemView",
                        "QComboBox", "QLineEdit", "QTabBar", "QScrollArea"})
    if (w->inherits(k)) return k;
  return w->metaObject()->className();
}

QString ZonderSneltoets(QString t) {
  t.replace("&&", QString(QChar(1)));
  t.remove('&');
  t.replace(QChar(1), "&");
  return t;
}

// The width and height the control needs to show its caption whole; an
// empty size when the control has no caption to measure.
QSize Nodig(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) {
    if (l->wordWrap()) return {};
    return l->minimumSizeHint();
  }
  if (qobject_cast<const QRadioButton*>(w) || qobject_cast<const QCheckBox*>(w)) return w->sizeHint();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
    if (auto* t = qobject_cast<const QToolButton*>(w); t && t->toolButtonStyle() == Qt::ToolButtonIconOnly &&
                                                         !t->icon().isNull())
      return {};
    const QString tekst = ZonderSneltoets(b->text());
    if (tekst.isEmpty()) return {};
    const QFontMetrics fm(b->font());
    return {fm.horizontalAdvance(tekst) + 4, fm.height()};
  }
  if (auto* t = qobject_cast<const QTabBar*>(w)) {
    QSize s(0, 0);
    for (int i = 0; i < t->count(); ++i)
      if (t->isTabVisible(i) && t->tabRect(i).width() < t->fontMetrics().horizontalAdvance(t->tabText(i)))
        return {t->width() + 1, 0};
    return s;
  }
  return {};
}

}  // namespace

std::string Beschrijf(const Bevinding& b) {
  return b.pagina + " | " + b.control + " | " + b.soort + (b.detail.empty() ? "" : " | " + b.detail);
}

std::string Beschrijf(const std::vector<Bevinding>& lijst) {
  std::string s;
  for (const Bevinding& b : lijst) s += Beschrijf(b) + "\n";
  return s;
}

std::vector<Bevinding> Controleer(const QWidget* onder, const std::string& pagina, QRect scherm) {
  std::vector<Bevinding> uit;
  std::vector<const QWidget*> bladen;
  Verzamel(onder, bladen);
  // The scroll areas themselves are controls of the area around them.
  for (QScrollArea* s : onder->findChildren<QScrollArea*>())
    if (s->isVisible()) bladen.push_back(s);

  // Overlap, per frame of measurement.
  std::map<const QWidget*, std::vector<std::pair<const QWidget*, QRect>>> perKader;
  for (const QWidget* w : bladen) {
    const QWidget* k = Kader(w);
    perKader[k].push_back({w, QRect(w->mapTo(k, QPoint(0, 0)), w->size())});
  }
  for (const auto& [kader, lijst] : perKader)
    for (std::size_t i = 0; i < lijst.size(); ++i)
      for (std::size_t j = i + 1; j < lijst.size(); ++j) {
        const auto& [a, ra] = lijst[i];
        const auto& [b, rb] = lijst[j];
        if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
        const QRect x = ra.intersected(rb);
        if (x.width() > 1 && x.height() > 1)
          uit.push_back({pagina, Naam(a) + " / " + Naam(b), "overlap", Rect(ra) + " / " + Rect(rb)});
      }

  for (const QWidget* w : bladen) {
    // A caption narrower or lower than its text.
    const QSize nodig = Nodig(w);
    if (nodig.isValid() && (w->width() < nodig.width() || w->height() < nodig.height()))
      uit.push_back({pagina, Naam(w), "afgekapt",
                     "nodig " + std::to_string(nodig.width()) + "x" + std::to_string(nodig.height()) + ", heeft " +
                         std::to_string(w->width()) + "x" + std::to_string(w->height()),
                     Klasse(w)});
    // Cut off by a parent up to its frame (a scroll area's widget or the
    // window): an input is then out of reach, a caption cut.
    const QWidget* kader = Kader(w);
    bool gemeld = false;
    for (const QWidget* o = w->parentWidget(); o && !gemeld; o = o->parentWidget()) {
      const QRect r(w->mapTo(o, QPoint(0, 0)), w->size());
      if (!o->rect().contains(r)) {
        uit.push_back({pagina, Naam(w), IsInvoer(w) ? "buiten bereik" : "afgekapt",
                       Rect(r) + " buiten " + Naam(o) + " " + Rect(o->rect()), Klasse(w)});
        gemeld = true;
      }
      if (o == kader) break;
    }
    // A scroll area that cannot scroll to the part of its widget that does
    // not fit.
    if (auto* s = qobject_cast<const QScrollArea*>(w); s && s->widget()) {
      const QSize inhoud = s->widget()->size(), zicht = s->viewport()->size();
      if ((inhoud.width() > zicht.width() && s->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) ||
          (inhoud.height() > zicht.height() && s->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff))
        uit.push_back({pagina, Naam(s), "buiten bereik", "rolbalk uit, inhoud " + Rect(s->widget()->rect())});
    }
  }

  // A window larger than the screen it is on.
  const QWidget* venster = onder->window();
  if (scherm.isEmpty() && venster->screen()) scherm = venster->screen()->availableGeometry();
  if (!scherm.isEmpty()) {
    const QRect beschikbaar = scherm;
    const QRect buiten = venster->geometry();
    if (buiten.width() > beschikbaar.width() || buiten.height() > beschikbaar.height())
      uit.push_back({pagina, Naam(venster), "te groot", Rect(buiten) + " op " + Rect(beschikbaar)});
  }
  return uit;
}

QString BewaarSchermbeeld(QWidget* w, const QString& map, const std::string& naam) {
  QDir().mkpath(map);
  QString bestand = QString::fromStdString(naam);
  for (QChar& c : bestand)
    if (!c.isLetterOrNumber() && c != '-' && c != '.') c = '_';
  const QString pad = map + "/" + bestand + ".png";
  w->grab().save(pad);
  return pad;
}

QString SchermbeeldMap(const QString& sub) {
  return QCoreApplication::applicationDirPath() + "/schermbeelden/" + sub;
}

}  // namespace schermindeling
