/*
 * Builds the state entries of a page's rules and applies them to its controls. Each of the four
 * small builders fills one optional of a TToestand and leaves the others empty, so an entry speaks
 * only for what it sets. PasToestandenToe walks a list in order, and the Volgens functions answer
 * from the same kind of list without touching a widget.
 */
#include "ui/screens/paginatabel/paginaregels.h"

#include "ui/controls/schermwandelingen.h"
#include "ui/screens/paginatabel/paginabouwer.h"

namespace paginatabel {

TToestand Ingeschakeld(std::string id, bool aan) {
  TToestand t;
  t.id = std::move(id);
  t.ingeschakeld = aan;
  return t;
}
TToestand Zichtbaar(std::string id, bool aan) {
  TToestand t;
  t.id = std::move(id);
  t.zichtbaar = aan;
  return t;
}
TToestand Tekst(std::string id, std::string tekst) {
  TToestand t;
  t.id = std::move(id);
  t.tekst = std::move(tekst);
  return t;
}
TToestand Stijl(std::string id, TLabelOpmaak stijl) {
  TToestand t;
  t.id = std::move(id);
  t.stijl = stijl;
  return t;
}

void VoegToe(std::vector<TToestand>& lijst, std::initializer_list<const char*> ids, bool aan, bool zichtbaarheid) {
  for (const char* id : ids) lijst.push_back(zichtbaarheid ? Zichtbaar(id, aan) : Ingeschakeld(id, aan));
}

namespace {
// An entry counts when its optional holds a value, not when that value is true: for one id,
// Ingeschakeld true, then Tekst, then Ingeschakeld false gives false, the text entry being passed
// over. Without a match the result is empty.
template <class F>
auto Laatste(const std::vector<TToestand>& lijst, const std::string& id, F veld) -> decltype(veld(lijst.front())) {
  decltype(veld(lijst.front())) uit;
  for (const TToestand& t : lijst)
    if (t.id == id && veld(t)) uit = veld(t);
  return uit;
}
}  // namespace

std::optional<bool> IngeschakeldVolgens(const std::vector<TToestand>& lijst, const std::string& id) {
  return Laatste(lijst, id, [](const TToestand& t) { return t.ingeschakeld; });
}
std::optional<bool> ZichtbaarVolgens(const std::vector<TToestand>& lijst, const std::string& id) {
  return Laatste(lijst, id, [](const TToestand& t) { return t.zichtbaar; });
}
std::optional<std::string> TekstVolgens(const std::vector<TToestand>& lijst, const std::string& id) {
  return Laatste(lijst, id, [](const TToestand& t) { return t.tekst; });
}
std::optional<TLabelOpmaak> StijlVolgens(const std::vector<TToestand>& lijst, const std::string& id) {
  return Laatste(lijst, id, [](const TToestand& t) { return t.stijl; });
}

void PasToestandenToe(QWidget* onder, const std::vector<TToestand>& toestanden,
                      const std::function<bool(const std::string& id)>& later) {
  for (const TToestand& t : toestanden) {
    QWidget* w = ZoekControl(onder, t.id);
    // later is asked only once the lookup has failed, so a control that exists gets its state
    // whatever later would say.
    if (!w && later && later(t.id)) continue;
    if (!w) throw EPaginaTabelFout("Paginaregels: geen control " + t.id);
    if (t.tekst || t.stijl) {
      auto* l = dynamic_cast<TZylCustomLabel*>(w);
      if (!l) throw EPaginaTabelFout("Paginaregels: " + t.id + " is geen label");
      if (t.stijl) l->SetLabelOpmaak(*t.stijl);
      if (t.tekst && l->Caption() != *t.tekst) l->SetCaption(*t.tekst);
    }
    if (t.ingeschakeld) wtAlg32::ZetControlsEnabled(*t.ingeschakeld, {w});
    // Asked relative to the parent, since isVisible() is false for every control on a hidden page
    // and would not tell whether this control itself needs changing.
    if (t.zichtbaar && w->isVisibleTo(w->parentWidget()) != *t.zichtbaar)
      wtAlg32::ZetControlsVisible(*t.zichtbaar, {w});
  }
}

}  // namespace paginatabel
