#include "platform/qt/qtmessages.h"

#include "platform/beep.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QThread>

#include "platform/qt/qtcodec.h"

namespace platform::qt {
namespace {

struct ButtonDef {
  unsigned bit;
  const char* text;  // UTF-8
  QMessageBox::ButtonRole role;
  int result;
};

// Each button has its own Alt letter ("&"), whatever set it is in; OK
// answers to Enter.
const ButtonDef kButtons[] = {
    {mbYes, "&Ja", QMessageBox::YesRole, mrYes},
    {mbNo, "&Nee", QMessageBox::NoRole, mrNo},
    {mbOK, "OK", QMessageBox::AcceptRole, mrOk},
    {mbCancel, "&Annuleren", QMessageBox::RejectRole, mrCancel},
    {mbAbort, "A&fbreken", QMessageBox::RejectRole, mrAbort},
    {mbRetry, "&Opnieuw", QMessageBox::AcceptRole, mrRetry},
    {mbIgnore, "Ne&geren", QMessageBox::AcceptRole, mrIgnore},
    {mbAll, "A&lle", QMessageBox::AcceptRole, mrAll},
    {mbNoToAll, "N&ee op alles", QMessageBox::NoRole, mrNoToAll},
    {mbYesToAll, "Ja o&p alles", QMessageBox::YesRole, mrYesToAll},
    {mbHelp, "&Help", QMessageBox::HelpRole, mrNone},
};

QString caption(MsgKind kind) {
  switch (kind) {
    case MsgKind::Warning: return QStringLiteral("Waarschuwing");
    case MsgKind::Error: return QStringLiteral("Fout");
    case MsgKind::Information: return QStringLiteral("Informatie");
    case MsgKind::Confirmation: return QStringLiteral("Bevestigen");
    case MsgKind::Custom: break;
  }
  return QApplication::applicationName();
}

BoxPlaatsing gPlaatsing = nullptr;

bool WijktVoorMeldingen(const QWidget* w) { return w && w->window()->property(kWijktVoorMeldingen).toBool(); }

// The window a box belongs to: the one the user works in. A box goes with
// its owner, so a window the program closes by itself a moment later (the
// splash, a start's waiting notice) never owns one: every such window
// steps aside, whether or not the window system has made it the active
// one yet, and the box stands on its own until it is answered.
QWidget* Eigenaar() {
  for (QWidget* venster : QApplication::topLevelWidgets())
    if (venster->isVisible() && WijktVoorMeldingen(venster)) venster->hide();
  QWidget* w = QApplication::activeWindow();
  if (!w) w = QApplication::activeModalWidget();
  if (!w || WijktVoorMeldingen(w)) return nullptr;
  return w->isVisible() ? w->window() : nullptr;
}

// Hands the box to the installed placement when it shows.
class Plaatser : public QObject {
 public:
  Plaatser(QWidget* box, bool opEigen) : QObject(box), opEigen_(opEigen) { box->installEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    // Once: the placement may add filters of its own while this one runs.
    if (e->type() == QEvent::Show && !e->spontaneous() && !geplaatst_) {
      geplaatst_ = true;
      auto* box = static_cast<QWidget*>(o);
      if (gPlaatsing) gPlaatsing(box);
      if (!opEigen_) return false;
      // Asked to the front once it is mapped; a window manager that
      // refuses the focus still keeps it above (see showOnThisThread).
      QPointer<QWidget> b = box;
      QMetaObject::invokeMethod(
          box,
          [b] {
            if (!b) return;
            b->raise();
            b->activateWindow();
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  bool opEigen_;  // a box with no owner: it stands on its own
  bool geplaatst_ = false;
};

int showOnThisThread(const std::string& text, MsgKind kind, unsigned buttons, const std::string& eigenKop = {},
                     int standaard = 0) {
  // The owner may go while the box is open (a window closed by the program
  // meanwhile): the box goes with it and the question gets the safe answer.
  QWidget* eigenaar = Eigenaar();
  QPointer<QMessageBox> box = new QMessageBox(eigenaar);
  // A box with no window of the program under it (a start that ends with
  // it, or one raised before the main window shows) is a window of a
  // program the user has not worked in yet: a window manager that guards
  // the focus puts such a window under the one the user works in (another
  // program's), where it looks gone and the start waits unseen. It stays
  // above the other windows until it is answered.
  if (!eigenaar) box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  box->setWindowTitle(eigenKop.empty() ? caption(kind) : toQString(eigenKop));
  box->setText(toQString(text));
  switch (kind) {
    case MsgKind::Warning: box->setIcon(QMessageBox::Warning); break;
    case MsgKind::Error: box->setIcon(QMessageBox::Critical); break;
    case MsgKind::Information: box->setIcon(QMessageBox::Information); break;
    case MsgKind::Confirmation: box->setIcon(QMessageBox::Question); break;
    case MsgKind::Custom: break;
  }
  if (buttons == 0) buttons = mbOK;
  std::vector<std::pair<QAbstractButton*, int>> made;
  for (const auto& def : kButtons) {
    if (buttons & def.bit) made.emplace_back(box->addButton(QString::fromUtf8(def.text), def.role), def.result);
  }
  for (const auto& [button, result] : made)
    if (standaard != 0 && result == standaard) box->setDefaultButton(static_cast<QPushButton*>(button));
  new Plaatser(box, !eigenaar);
  box->exec();
  if (!box) return safeResult(buttons);
  QAbstractButton* clicked = box->clickedButton();
  int antwoord = safeResult(buttons);  // closed without a button (Escape, the close box)
  for (const auto& [button, result] : made)
    if (button == clicked) antwoord = result;
  delete box;
  return antwoord;
}

QtMessageService gQtService;

class QtBeepService : public BeepService {
 public:
  void beep() override { QApplication::beep(); }
};

QtBeepService gQtBeeper;

}  // namespace

int QtMessageService::show(const std::string& text, MsgKind kind, unsigned buttons, int) {
  auto* app = QCoreApplication::instance();
  if (!app) return safeResult(buttons);
  if (QThread::currentThread() == app->thread()) return showOnThisThread(text, kind, buttons);
  int result = mrNone;
  QMetaObject::invokeMethod(
      app, [&] { result = showOnThisThread(text, kind, buttons); }, Qt::BlockingQueuedConnection);
  return result;
}

int QtMessageService::show(const std::string& text, MsgKind kind, unsigned buttons, int, const std::string& kop,
                           int standaard) {
  auto* app = QCoreApplication::instance();
  if (!app) return safeResult(buttons);
  if (QThread::currentThread() == app->thread()) return showOnThisThread(text, kind, buttons, kop, standaard);
  int result = mrNone;
  QMetaObject::invokeMethod(
      app, [&] { result = showOnThisThread(text, kind, buttons, kop, standaard); }, Qt::BlockingQueuedConnection);
  return result;
}

void setMessageBoxPlacement(BoxPlaatsing plaatsing) { gPlaatsing = plaatsing; }

void installQtPlatformServices() {
  setMessageService(&gQtService);
  setBeepService(&gQtBeeper);
}

}  // namespace platform::qt
