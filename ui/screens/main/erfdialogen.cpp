/*
 * Keeps the factories in function-local statics, built on first use, so registering works however
 * early it happens. The lookups for screens and the starter hand out pointers into this storage,
 * not copies.
 */
#include "ui/screens/main/erfdialogen.h"

#include <QAction>
#include <QVariant>
#include <map>
#include <memory>

namespace ErfDialogen {
namespace {
std::map<std::string, DialoogFabriek>& dialogen() {
  static std::map<std::string, DialoogFabriek> d;
  return d;
}
std::map<std::string, SchermFabriek>& schermen() {
  static std::map<std::string, SchermFabriek> s;
  return s;
}
std::unique_ptr<LetOpStarter>& letOp() {
  static std::unique_ptr<LetOpStarter> l;
  return l;
}
}  // namespace

void RegistreerLetOpStarter(LetOpStarter starter) {
  if (starter)
    letOp() = std::make_unique<LetOpStarter>(std::move(starter));
  else
    letOp().reset();
}

// The pointer holds until the starter is registered again, removed or wiped; do not keep it across
// those calls.
const LetOpStarter* LetOpStarterVan() { return letOp().get(); }

void RegistreerDialoogFabriek(const std::string& klasse, DialoogFabriek fabriek) {
  if (fabriek)
    dialogen()[klasse] = std::move(fabriek);
  else
    dialogen().erase(klasse);
}

bool HeeftDialoogFabriek(const std::string& klasse) {
  // The starter lives outside the map, so MaakDialoog can return nullptr for this class although
  // the answer here is true.
  if (klasse == "TdlgErfLetOp") return letOp() != nullptr;
  return dialogen().count(klasse) > 0;
}

TZylDlgForm* MaakDialoog(const std::string& klasse, QWidget* eigenaar) {
  auto it = dialogen().find(klasse);
  return it == dialogen().end() ? nullptr : it->second(eigenaar);
}

void RegistreerSchermFabriek(const std::string& naam, SchermFabriek fabriek) {
  if (fabriek)
    schermen()[naam] = std::move(fabriek);
  else
    schermen().erase(naam);
}

const SchermFabriek* SchermFabriekVan(const std::string& naam) {
  auto it = schermen().find(naam);
  return it == schermen().end() ? nullptr : &it->second;
}

void ZetActieAan(QAction* a, bool aan) {
  a->setProperty("eigenStatus", true);
  // Stored apart from the enabled state: with aan true and a klasse that has no factory, eigenAan
  // is true while the action stays disabled.
  a->setProperty("eigenAan", aan);
  const QString klasse = a->property("klasse").toString();
  a->setEnabled(aan && (klasse.isEmpty() || HeeftDialoogFabriek(klasse.toStdString())));
}

void WisFabrieken() {
  dialogen().clear();
  schermen().clear();
  letOp().reset();
}

}  // namespace ErfDialogen
