#pragma once
// The sending module calls back from whatever thread it runs on; the status
// update must run on the user-interface thread. The relay takes the call
// (any thread), queues it to the user-interface thread and runs the status
// update there. A call that arrives while an update is running is
// remembered and runs once more afterwards.
#include <QObject>
#include <atomic>

namespace Tvm {

class TTvmTerugroepRelais : public QObject {
  Q_OBJECT
 public:
  // Made on the user-interface thread; becomes the program-wide relay.
  explicit TTvmTerugroepRelais(QObject* ouder = nullptr);
  ~TTvmTerugroepRelais() override;

  // The function handed to the module (any thread).
  static void Terugroep();
  // The installed relay, or nullptr.
  static TTvmTerugroepRelais* Huidig();

  // Runs on the user-interface thread.
  void Verwerk();
  int AantalUpdates() const { return updates_; }
  bool Bezig() const { return bezig_; }

 private:
  static std::atomic<TTvmTerugroepRelais*> huidig_;
  bool bezig_ = false;
  bool nogEens_ = false;
  int updates_ = 0;
};

// Makes the relay (parented to the application), hands it to the holder as
// its callback and installs the screen refresh after each update. Call once
// on the user-interface thread before TvmFormDLL().Start.
TTvmTerugroepRelais* InstalleerTvmRelais();

}  // namespace Tvm
