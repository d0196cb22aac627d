#pragma once
// The one message service through which the program shows its own message
// boxes. The Qt implementation is installed by the program at start-up;
// tests install the recording fake, since a modal box would hang them.
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

enum class MsgKind { Warning, Error, Information, Confirmation, Custom };

// Button sets (may be combined).
enum MsgButton : unsigned {
  mbYes = 1u << 0,
  mbNo = 1u << 1,
  mbOK = 1u << 2,
  mbCancel = 1u << 3,
  mbAbort = 1u << 4,
  mbRetry = 1u << 5,
  mbIgnore = 1u << 6,
  mbAll = 1u << 7,
  mbNoToAll = 1u << 8,
  mbYesToAll = 1u << 9,
  mbHelp = 1u << 10,
};
inline constexpr unsigned mbOKCancel = mbOK | mbCancel;
inline constexpr unsigned mbYesNo = mbYes | mbNo;
inline constexpr unsigned mbYesNoCancel = mbYes | mbNo | mbCancel;
inline constexpr unsigned mbAbortRetryIgnore = mbAbort | mbRetry | mbIgnore;

// Results, numbered as the Windows dialog results.
enum MsgResult : int {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrAll = 8,
  mrNoToAll = 9,
  mrYesToAll = 10,
};

class MessageService {
 public:
  virtual ~MessageService() = default;
  // text is Windows-1252. Returns the MsgResult of the pressed button.
  virtual int show(const std::string& text, MsgKind kind, unsigned buttons, int helpContext) = 0;
  // The same with an own caption (empty: the kind's caption) and a default
  // button (a MsgResult; 0: the set's usual default). A service without
  // these shows the plain box.
  virtual int show(const std::string& text, MsgKind kind, unsigned buttons, int helpContext,
                   const std::string& caption, int defaultButton) {
    (void)caption;
    (void)defaultButton;
    return show(text, kind, buttons, helpContext);
  }
};

// The installed service; without one installed, a silent service gives the
// safe answer of the set (safeResult) so that nothing blocks and nothing is
// agreed to that nobody was asked.
MessageService& messages();
// Installs a service (not owned); nullptr restores the silent default.
void setMessageService(MessageService* service);

// The default answer for a button set: OK, else Yes, else the first button.
int defaultResult(unsigned buttons);
// The answer nobody can regret, for a question nobody answered: Cancel where
// offered, else No, else Abort, else OK, else the first button.
int safeResult(unsigned buttons);

// Test fake: records every call and answers from a script, then with the
// default answer of the button set.
class RecordingMessageService : public MessageService {
 public:
  struct Call {
    std::string text;
    MsgKind kind;
    unsigned buttons;
    int helpContext;
    std::string caption = {};
    int defaultButton = 0;
  };
  int show(const std::string& text, MsgKind kind, unsigned buttons, int helpContext) override;
  int show(const std::string& text, MsgKind kind, unsigned buttons, int helpContext, const std::string& caption,
           int defaultButton) override;
  void answer(int result);  // queue one answer
  std::vector<Call> calls() const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
  std::deque<int> answers_;
};

// Installs a recording service for the lifetime of the object.
class ScopedRecordingMessages {
 public:
  ScopedRecordingMessages() { setMessageService(&service); }
  ~ScopedRecordingMessages() { setMessageService(nullptr); }
  RecordingMessageService service;
};

}  // namespace platform
