#pragma once
// The names a start looks for the running program under: the socket files
// of the guard's places (one name per display session, in the folders of
// the user's account), the abstract name of the session, and the second
// abstract name whose random part only the user knows.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/types.h>

#include "foundation/sharedfile.h"

namespace boedix {

// The display session a start belongs to: DISPLAY without its screen and
// with a local host left out (":0", ":0.0", "unix:0" and "localhost:0" are
// one session), else the name of the WAYLAND_DISPLAY socket. A start from a
// launcher and one from a shell of the same user (su -, sudo -u) share it
// whatever else their environments hold.
QByteArray BeeldSessie(const QByteArray& display, const QByteArray& wayland);
// The program's guard: depends on the user and the display session only,
// never on how the start was made (XDG_RUNTIME_DIR, TMPDIR, HOME).
// "/run/user/<uid>/boedix2021-<key>.sock" when that system runtime folder
// of the user is usable (IsBruikbareRuntimeMap); else the same file name in
// the fixed private folder "/tmp/boedix2021-<uid>" (PriveMap), or, when that
// name is taken by someone else, in "<home>/.local/state/boedix2021-<uid>",
// or, when that cannot be had either, in "<home>/.cache/boedix2021-<uid>",
// with the home of the user's account; the key made from the session. ''
// when there is no such folder (the program then runs without the
// one-instance rule, and says so). Always the first of EnkeleInstantieNamen.
QString EnkeleInstantieNaam(const QByteArray& sessie);
// The same for this start's display session.
QString EnkeleInstantieNaam();
// Every place a program of the session may listen in, in one fixed order
// that does not depend on what this start sees: the runtime folder when it
// is usable, the private folders under the temporary folder and under the
// state folder 'staat' (both made when missing), and the one in the cache
// folder when it is there (made only when none of the others can be had).
// Two starts that see the runtime folder differently, or one the private
// folder under the temporary folder and the other not, thus take the
// places' locks in the same order and never wait on each other crosswise.
// A program may have started while the runtime folder was missing or
// still there, and a cleaner of the temporary folder may remove its
// private folder while the program runs: a start looks for the program in
// each, and the program holds the listen lock of each and listens in each
// where it can. Empty when there is none.
QStringList EnkeleInstantieNamen(const QString& runtime, const QString& tijdelijk, const QString& reserve,
                                 uid_t gebruiker, const QByteArray& sessie, const QString& staat = {});
QStringList EnkeleInstantieNamen(const QByteArray& sessie);
QStringList EnkeleInstantieNamen();
// The same from given folders: runtime the user's runtime folder, tijdelijk
// the folder the private fallback folder is made in, staat the user's state
// folder, reserve the user's cache folder, sessie the session the key is
// made of.
QString EnkeleInstantieNaam(const QString& runtime, const QString& tijdelijk, const QString& reserve,
                            uid_t gebruiker, const QByteArray& sessie, const QString& staat = {});
// A runtime folder is used when it is a real folder (no link) of the user
// in which nobody else may write.
bool IsBruikbareRuntimeMap(const QString& map, uid_t gebruiker);
// The folder "<basis>/boedix2021-<uid>", made 0700 when missing and
// narrowed to 0700 when it is open to others; '' when it is not a folder
// of this user (a link, another owner).
QString PriveMap(const QString& basis, uid_t gebruiker = EigenGebruiker());
// The user's state folder "<home>/.local/state" (the account's home, never
// the start's environment), each missing folder made private; '' when it
// cannot be had.
QString StaatMap(const QString& home);

// The guard's place that no folder can take away: a socket in the
// system's abstract namespace, "boedix2021-<uid>-<key>" with the key of the
// session as in the socket files' names. Nothing on disk bears it, so no
// removal, rename or link of a folder touches it, and the system frees it
// when its holder ends, however it ends. It is seen only within one
// network namespace, and another user may bind the name first: then the
// second name (GeheimeNaam) takes its part, and the folder places stay for
// what neither can serve.
QByteArray AbstracteNaam(uid_t gebruiker, const QByteArray& sessie);
// The same for this start's user and display session.
QByteArray AbstracteNaam();
// The display session of this start (BeeldSessie of its DISPLAY and
// WAYLAND_DISPLAY).
QByteArray DezeSessie();

// The guard's second abstract name, for when another user holds the first
// (or holds it without answering): anyone can read the first name from the
// system's list of sockets and bind it before the user starts; the second
// is the first with a random part that only the user knows, kept in a file
// of the user's private state folder (GeheimBestand), and a start that
// finds it held by someone else all the same makes a new one.
//
// The random part the file 'bestand' holds: 32 hexadecimal digits; ''
// when the file is missing, is no regular file of the user's own that only
// the user may read, or holds anything else.
QByteArray LeesGeheim(const QString& bestand);
// A new random part, written to 'bestand' (its folder made private when
// missing; the file 0600, written whole and renamed into place); '' with
// the reason in 'fout' (Dutch) when it cannot be written.
QByteArray MaakGeheim(const QString& bestand, QString& fout);
// The second name: the first, a dash and the random part.
QByteArray GeheimeNaam(const QByteArray& abstracteNaam, const QByteArray& geheim);
// Where the random part of the session is kept: the file
// "boedix2021-<key>.geheim" in the program's private folder "boedix2021"
// of the user's state folder 'staat' (StaatMap of the account's home,
// never the start's environment); '' without a state folder. Apart from
// the guard's places: a folder of theirs moved or removed leaves it where
// a start finds it.
QString GeheimBestand(const QString& staat, const QByteArray& sessie);
// The user's state folder from the account's home (StaatMap), never from
// the start's environment; '' when it cannot be had.
QString AccountStaatMap();
// Writes the random part 'geheim' to 'bestand' as MaakGeheim does (a
// program that listens on the second name puts back the file that went);
// false with the reason in 'fout' (Dutch).
bool SchrijfGeheim(const QString& bestand, const QByteArray& geheim, QString& fout);

}  // namespace boedix
