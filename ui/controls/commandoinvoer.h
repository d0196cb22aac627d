#pragma once
// What a command does with the text being typed in the focused control.
// Afronden: the control finishes its input first and a refusal stops the
// command (the commands that use the return's data: save, print, send, the
// checks, the screens and pages). Laten: the command acts beside the input,
// which stays in its editor as typed (help, the reference work, the
// calculator, the search, the bookmarks).
//
// The kind is a mark on the widget (a button, a label made clickable) or
// the action; the forms read it before a click or a shortcut acts
// (KlikRondtInvoerAf below), and so does a column grid whose cell the
// focus leaves for such a command.
#include <QAbstractButton>
#include <QAction>
#include <QObject>
#include <QToolButton>
#include <QVariant>
#include <optional>

namespace ZylForms {

enum class TCommandoInvoer { Afronden, Laten };

inline constexpr const char* kCommandoInvoerEigenschap = "zylCommandoInvoer";

inline void ZetCommando(QObject* commando, TCommandoInvoer invoer) {
  if (commando) commando->setProperty(kCommandoInvoerEigenschap, static_cast<int>(invoer));
}

// The widget or action is no command (any more).
inline void WisCommando(QObject* commando) {
  if (commando) commando->setProperty(kCommandoInvoerEigenschap, QVariant());
}

inline std::optional<TCommandoInvoer> CommandoMarkering(const QObject* o) {
  const QVariant v = o ? o->property(kCommandoInvoerEigenschap) : QVariant();
  if (!v.isValid()) return std::nullopt;
  return static_cast<TCommandoInvoer>(v.toInt());
}

// The mark of the widget, else of the action its tool button shows.
inline std::optional<TCommandoInvoer> KlikMarkering(const QWidget* w) {
  if (const auto m = CommandoMarkering(w)) return m;
  if (auto* k = qobject_cast<const QToolButton*>(w)) return CommandoMarkering(k->defaultAction());
  return std::nullopt;
}

// Whether a click on the widget is a command that finishes the input first:
// marked so, or an unmarked button; an unmarked tool button follows the
// mark of its action. False for no command and for a command marked to act
// beside the input.
inline bool KlikRondtInvoerAf(const QWidget* w) {
  if (!w) return false;
  if (const auto m = KlikMarkering(w)) return *m == TCommandoInvoer::Afronden;
  return qobject_cast<const QAbstractButton*>(w) != nullptr;
}

// Whether a click on the widget is a command marked to act beside the input.
inline bool KlikLaatInvoer(const QWidget* w) {
  const auto m = w ? KlikMarkering(w) : std::nullopt;
  return m && *m == TCommandoInvoer::Laten;
}

}  // namespace ZylForms
