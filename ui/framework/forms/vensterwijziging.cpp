#include "ui/framework/forms/vensterwijziging.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ui/controls/calclabel.h"
#include "ui/controls/invoerafsluiting.h"
#include "ui/controls/zylcheckbox.h"
#include "ui/controls/zylcombobox.h"
#include "ui/controls/zylmemo.h"
#include "ui/controls/zylradiogroup.h"
#include "ui/framework/forms/zyldlgform.h"

namespace ZylForms {

namespace {

// A control of the binding kinds bound to a variable: it stores what the
// user finishes at once, so only its typed text not stored yet counts. A
// grid (an input to finish) is always one: its cells are bound one by one.
bool Gebonden(const QWidget* w) {
  if (dynamic_cast<const IInvoerAfsluiting*>(w)) return true;
  if (const auto* c = dynamic_cast<const TZylCheckBox*>(w)) return c->BindingNummer() != 0;
  if (const auto* c = dynamic_cast<const TZylCustomComboBox*>(w)) return c->BindingNummer() != 0;
  if (const auto* c = dynamic_cast<const TZylMemo*>(w)) return c->BindingNummer() != 0;
  if (const auto* c = dynamic_cast<const TZylCustomRadioGroup*>(w)) return c->ItemNr() != 0;
  return false;
}

// The control, or one it lies in, up to the window, is bound.
bool InGebonden(const QWidget* w, const QWidget* venster) {
  for (; w && w != venster; w = w->parentWidget())
    if (Gebonden(w)) return true;
  return false;
}

// What the user set in an item of a list, tree or table: its tick where
// the user ticks it, its text where the user edits it.
void VoegItemToe(QString& s, Qt::ItemFlags vlaggen, Qt::CheckState vink, const QString& tekst) {
  if (vlaggen & Qt::ItemIsUserCheckable) s += QString::number(static_cast<int>(vink));
  if (vlaggen & Qt::ItemIsEditable) s += tekst;
  s += QChar(0x1F);
}

// A choice of several items is the user's choice; the current item of a
// view that shows one at a time is where the user looks.
bool KeuzeVanMeer(const QAbstractItemView* v) {
  return v->selectionMode() == QAbstractItemView::MultiSelection ||
         v->selectionMode() == QAbstractItemView::ExtendedSelection;
}

// What a control shows of what the user can change; none for a control
// that holds nothing of the user's (a label, a button, a view's position).
std::optional<QString> Stand(const QWidget* w) {
  if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (const auto* t = qobject_cast<const QTextEdit*>(w)) {
    if (t->isReadOnly()) return std::nullopt;
    return t->document()->toHtml();
  }
  if (const auto* t = qobject_cast<const QPlainTextEdit*>(w)) {
    if (t->isReadOnly()) return std::nullopt;
    return t->document()->toPlainText();
  }
  if (const auto* c = qobject_cast<const QCheckBox*>(w)) return QString::number(static_cast<int>(c->checkState()));
  if (const auto* r = qobject_cast<const QRadioButton*>(w)) return QString::number(r->isChecked());
  if (const auto* c = qobject_cast<const QComboBox*>(w))
    return QString::number(c->currentIndex()) + QChar(0x1F) + c->currentText();
  if (const auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return s->text();
  if (const auto* k = qobject_cast<const QCalendarWidget*>(w)) return k->selectedDate().toString(Qt::ISODate);
  if (const auto* s = qobject_cast<const QAbstractSlider*>(w)) {
    if (qobject_cast<const QScrollBar*>(w)) return std::nullopt;
    return QString::number(s->value());
  }
  if (const auto* l = qobject_cast<const QListWidget*>(w)) {
    QString s;
    for (int i = 0; i < l->count(); ++i) {
      const QListWidgetItem* it = l->item(i);
      VoegItemToe(s, it->flags(), it->checkState(), it->text());
      if (KeuzeVanMeer(l)) s += it->isSelected() ? u'+' : u'-';
    }
    return s;
  }
  if (const auto* t = qobject_cast<const QTreeWidget*>(w)) {
    QString s;
    for (QTreeWidgetItemIterator i(const_cast<QTreeWidget*>(t)); *i; ++i) {
      for (int k = 0; k < t->columnCount(); ++k) VoegItemToe(s, (*i)->flags(), (*i)->checkState(k), (*i)->text(k));
      if (KeuzeVanMeer(t)) s += (*i)->isSelected() ? u'+' : u'-';
    }
    return s;
  }
  if (const auto* t = qobject_cast<const QTableWidget*>(w)) {
    QString s;
    for (int r = 0; r < t->rowCount(); ++r)
      for (int k = 0; k < t->columnCount(); ++k) {
        const QTableWidgetItem* it = t->item(r, k);
        if (!it) continue;
        VoegItemToe(s, it->flags(), it->checkState(), it->text());
        if (KeuzeVanMeer(t)) s += it->isSelected() ? u'+' : u'-';
      }
    return s;
  }
  return std::nullopt;
}

using TOpname = std::vector<std::pair<QPointer<QWidget>, QString>>;
std::unordered_map<const QObject*, TOpname>& Opnamen() {
  static std::unordered_map<const QObject*, TOpname> opnamen;
  return opnamen;
}

// The controls of the window itself, not those of a window over it (a
// message, a file dialog owned by it: each is asked for itself).
template <class F>
void VoorElkeControl(const QWidget* venster, F&& f) {
  for (QWidget* k : venster->findChildren<QWidget*>())
    if (k->window() == venster && !InGebonden(k, venster)) f(k);
}

// A window of its own that the user works in: not a popup (a menu, a
// choice's list), a tooltip or the main window.
bool IsVenster(const QWidget* w) {
  if (!w->isWindow() || qobject_cast<const QMainWindow*>(w)) return false;
  const Qt::WindowType soort = w->windowType();
  return soort != Qt::Popup && soort != Qt::ToolTip && soort != Qt::SplashScreen && soort != Qt::Desktop;
}

// Takes each window's record once its own show has run: the show that
// reaches its owner comes after it (QEvent::ShowToParent).
class TVensterWacht : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::ShowToParent && o->isWidgetType()) {
      const auto* w = static_cast<const QWidget*>(o);
      // A window that answers wholly for itself needs no record (the
      // editor's documents may be long); the dialog base asks its controls
      // beside its own record.
      const bool eigen = dynamic_cast<const IVensterWijziging*>(w) && !dynamic_cast<const TZylDlgForm*>(w);
      if (IsVenster(w) && !eigen) NeemOpname(w);
    }
    return false;
  }
};

QPointer<TVensterWacht>& Wacht() {
  static QPointer<TVensterWacht> wacht;
  return wacht;
}

}  // namespace

void NeemOpname(const QWidget* venster) {
  if (!venster) return;
  auto& opnamen = Opnamen();
  const bool nieuw = opnamen.find(venster) == opnamen.end();
  TOpname& opname = opnamen[venster];
  opname.clear();
  VoorElkeControl(venster, [&opname](QWidget* k) {
    if (std::optional<QString> s = Stand(k)) opname.emplace_back(k, std::move(*s));
  });
  if (nieuw)
    QObject::connect(venster, &QObject::destroyed, qApp, [venster] { Opnamen().erase(venster); });
}

bool VerschiltVanOpname(const QWidget* venster) {
  if (!venster) return false;
  for (const QWidget* k : venster->findChildren<QWidget*>()) {
    const auto* invoer = dynamic_cast<const IInvoerAfsluiting*>(k);
    if (invoer && k->window() == venster && invoer->GetypteInvoerWijktAf()) return true;
  }
  const auto gevonden = Opnamen().find(venster);
  if (gevonden == Opnamen().end()) return false;
  for (const auto& [control, stand] : gevonden->second) {
    // A control made or gone since (a page built on a tab's first visit)
    // is no change of what the window showed.
    if (!control) continue;
    const std::optional<QString> nu = Stand(control);
    if (nu && *nu != stand) return true;
  }
  return false;
}

bool HoudtWijziging(const QWidget* venster) {
  if (!venster) return false;
  if (const auto* eigen = dynamic_cast<const IVensterWijziging*>(venster)) return eigen->WijktAfVanGeopend();
  return VerschiltVanOpname(venster);
}

void VolgVensters() {
  if (!qApp || Wacht()) return;
  Wacht() = new TVensterWacht(qApp);
  qApp->installEventFilter(Wacht());
}

}  // namespace ZylForms
