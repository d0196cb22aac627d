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
// (ZylForms::KlikRondtInvoerAf in zylform.h).
#include <QObject>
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

}  // namespace ZylForms
