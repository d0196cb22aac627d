#pragma once
// The one rule of every settings file the office shares (the print
// settings, the office data): a save writes only the keys this user
// changed since the file was read, onto the file as it is at the save, and
// names each key a colleague changed meanwhile to another value (the later
// save stands); a file made by the save gets every key. The read of the
// file as it is, the comparison and the write happen under the file's one
// lock, the lock the ini file takes beside it ("<name>.lock"), so that no
// colleague's save comes between them. Paths are UTF-8, messages
// Windows-1252.
#include <functional>
#include <string>

#include <sys/types.h>

#include "foundation/boundedwait.h"
#include "foundation/lockfile.h"
#include "foundation/zylfouten.h"

// What a save does with one key.
enum class TSleutelBesluit {
  Laten,      // not changed here: the file keeps what it holds
  Schrijven,  // changed here, or the file is made, or was never read
  Vervangen,  // changed here, and a colleague set another value since the
              // read: written all the same, and said
};
// gelezen: the key's text as this program read the file (nullptr: it read
// none there: the key is written); mijn: the text this user has now; nu:
// the text the file holds under the lock (nullptr: no file lies there: the
// save makes it, with every key).
TSleutelBesluit BesluitPerSleutel(const std::string* gelezen, const std::string& mijn, const std::string* nu);

// The rights of the lock beside a settings file: as open as the shared
// file it guards (whoever may change that file may lock it), and private
// beside a file of one user. Beside a shared file not made yet (the
// office's first save) the rights the folder's rule gives that file when
// it is made, so that a colleague who may make the file meets the first
// saver's lock as one to wait for, not as another user's private file.
mode_t InstellingenSlotModus(const std::string& padUtf8, bool gedeeld);

// The lock of a shared settings file stayed another program's to the end
// of the wait (TInstellingenSlot): nothing was written, and trying again
// soon may help.
class EInstellingenSlotBezet : public EZylFouten {
 public:
  using EZylFouten::EZylFouten;
};

// The lock of a shared settings file, held while the object lives: the
// same lock file, rights and wait (the command's termijn) as the ini
// file's writes. Throws EZylFouten naming the file where the lock cannot
// be had: another program still held it at the end of the wait
// (EInstellingenSlotBezet), or what lies under the lock's name may not be
// used; nothing is written then. On a file system without locks the save
// goes on without one.
class TInstellingenSlot {
 public:
  TInstellingenSlot(const std::string& padUtf8, TTermijn& termijn);

 private:
  TVasteSlot slot_;
};

// Runs the test hook (below) with the settings file's path once its lock
// is taken, before the file is read under it.
void NaInstellingenSlot(const std::string& padUtf8);

namespace test_hooks {
// Runs with the settings file's path each time the lock of a settings file
// is taken (a shared settings file's save, every ini file's write), before
// anything is read under it (empty: nothing), so a test can change the
// file there as a colleague's save just before would.
void ZetNaInstellingenSlot(std::function<void(const std::string& padUtf8)> doe);
}  // namespace test_hooks
