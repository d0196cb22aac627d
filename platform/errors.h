#pragma once
// Run-time errors of the arithmetic: the program's equivalents of the
// integer-overflow and range-check errors. Only the recalculation driver
// catches them; anywhere else they end the running step.
#include <sys/types.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

enum class ReplaceRight;  // platform/filerights.h

class EIntOverflow : public std::overflow_error {
 public:
  explicit EIntOverflow(const std::string& what = "Integer overflow")
      : std::overflow_error(what) {}
};

class ERangeError : public std::range_error {
 public:
  explicit ERangeError(const std::string& what = "Range check error")
      : std::range_error(what) {}
};

// A file could not be written (disk full, no rights, ...). The message is
// Windows-1252 text for the user and names the file; reason() says why
// without naming it, for a box that names the file itself; systemError() is
// the system's error number where one stopped the write (0 where the write
// was refused for a reason of the program's own).
class EFileWrite : public std::runtime_error {
 public:
  explicit EFileWrite(const std::string& what) : std::runtime_error(what) {}
  EFileWrite(const std::string& what, std::string reason, int systemError = 0)
      : std::runtime_error(what), reason_(std::move(reason)), systemError_(systemError) {}
  // A file the writer would not replace (platform::replaceRight): why, and
  // its owner, so that a caller with another way out (a return's Opslaan
  // als) can say the refusal in its own words.
  EFileWrite(const std::string& what, std::string reason, ReplaceRight refused, uid_t owner)
      : std::runtime_error(what), reason_(std::move(reason)), refused_(refused), owner_(owner), replaceRefused_(true) {}
  // The folder did not let this user make or replace a file in it (its
  // rights, its attribute, a read-only file system):
  // platform::folderWriteRefusalText says why.
  struct FolderRefused {};
  // refusal: the words of the refusal alone, as the writer's walk found it,
  // for a caller that says it in a sentence of its own.
  EFileWrite(const std::string& what, std::string reason, int systemError, FolderRefused, std::string refusal = {})
      : std::runtime_error(what), reason_(std::move(reason)), refusal_(std::move(refusal)), systemError_(systemError),
        folderRefused_(true) {}
  std::string reason() const { return reason_.empty() ? std::string(what()) : reason_; }
  int systemError() const { return systemError_; }
  bool replaceRefused() const { return replaceRefused_; }
  ReplaceRight refusedRight() const { return refused_; }
  uid_t refusedOwner() const { return owner_; }
  bool folderRefused() const { return folderRefused_; }
  const std::string& refusal() const { return refusal_; }

 private:
  std::string reason_;
  std::string refusal_;
  int systemError_ = 0;
  ReplaceRight refused_{};
  uid_t owner_ = 0;
  bool replaceRefused_ = false;
  bool folderRefused_ = false;
};

}  // namespace platform
