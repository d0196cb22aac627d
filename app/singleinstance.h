#pragma once
// One running program per user: a second start hands its arguments to the
// first through a per-user local socket and ends.
#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

namespace boedix {

// At most 16 arguments of at most 4,096 bytes each.
inline constexpr int kMaxArgumenten = 16;
inline constexpr int kMaxArgumentBytes = 4096;

// "$XDG_RUNTIME_DIR/boedix2021.sock"; without a runtime folder
// "<tmp>/boedix2021-<uid>/boedix2021-<key>.sock" in a folder of this user
// alone (0700), the key made from the home folder and the display.
QString EnkeleInstantieNaam();
// The folder "<basis>/boedix2021-<uid>", made 0700 when missing; '' when it
// is not a folder of this user alone (a link, another owner).
QString PriveMap(const QString& basis);

// Length-prefixed UTF-8: a 32-bit count, then per argument a 32-bit
// length and its bytes (big-endian).
QByteArray CodeerArgumenten(const QStringList& argumenten);
// nullopt while the data is incomplete; an empty optional-with-error is
// reported through 'fout' when the data can never become valid.
std::optional<QStringList> DecodeerArgumenten(const QByteArray& data, bool& fout);

class TEnkeleInstantie : public QObject {
  Q_OBJECT
 public:
  explicit TEnkeleInstantie(QString naam = EnkeleInstantieNaam(), QObject* parent = nullptr);

  // True when a running program took the arguments (it answered within
  // the wait).
  bool StuurNaarEerste(const QStringList& argumenten, int wachtMs = 2000);
  // Becomes the first instance; false when listening fails (the program
  // then runs without the rule).
  bool Luister();
  // Called with the arguments of every later start.
  void ZetOntvanger(std::function<void(const QStringList&)> ontvanger) {
    ontvanger_ = std::move(ontvanger);
  }

 private:
  void NieuweVerbinding();
  QString naam_;
  QLocalServer server_;
  std::function<void(const QStringList&)> ontvanger_;
};

}  // namespace boedix
