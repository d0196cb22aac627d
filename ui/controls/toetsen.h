#pragma once
// Keyboard conventions shared by the input controls: the direction of the
// next focus move (FocusRichting), leaving a control to the next or
// previous one of the window, and the check on typed text that refuses
// characters without a Windows-1252 form.
#include <QString>

class QKeyEvent;
class QWidget;

namespace ZylControls {

inline constexpr unsigned char RichtingGeen = 0;
inline constexpr unsigned char RichtingVooruit = 1;
inline constexpr unsigned char RichtingTerug = 2;

// Sets FocusRichting and asks the window to move on (queued).
void Verlaat(QWidget* van, bool vorige);

// True when every character of the text has a Windows-1252 form.
bool IsWindows1252(const QString& tekst);

// For controls where text is typed: beeps and returns true when the key
// types a character that has no Windows-1252 form (the key is then to be
// swallowed).
bool WeigerNiet1252(const QKeyEvent* e);

// The ASCII lower case of a Windows-1252 character.
inline char KleineLetter(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace ZylControls
