#pragma once
// The enabling, visibility and text rules of a page. A page's rules are pure
// functions of the return (and the flags the recalculation sets) that give,
// per control name, the state the control must take; PasToestandenToe
// applies them by name. Enabling goes through wtAlg32::ZetControlsEnabled
// (a grid becomes (in)active), visibility through ZetControlsVisible.
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls/zyllabel.h"

namespace paginatabel {

struct TToestand {
  std::string id;
  std::optional<bool> ingeschakeld;
  std::optional<bool> zichtbaar;
  std::optional<std::string> tekst;   // a label's caption (Windows-1252)
  std::optional<TLabelOpmaak> stijl;  // a label's style

  bool operator==(const TToestand&) const = default;
};

TToestand Ingeschakeld(std::string id, bool aan);
TToestand Zichtbaar(std::string id, bool aan);
TToestand Tekst(std::string id, std::string tekst);
TToestand Stijl(std::string id, TLabelOpmaak stijl);

// Several ids at once.
void VoegToe(std::vector<TToestand>& lijst, std::initializer_list<const char*> ids, bool aan, bool zichtbaarheid = false);

// The state an id ends with in the list (later entries win), for tests.
std::optional<bool> IngeschakeldVolgens(const std::vector<TToestand>& lijst, const std::string& id);
std::optional<bool> ZichtbaarVolgens(const std::vector<TToestand>& lijst, const std::string& id);
std::optional<std::string> TekstVolgens(const std::vector<TToestand>& lijst, const std::string& id);
std::optional<TLabelOpmaak> StijlVolgens(const std::vector<TToestand>& lijst, const std::string& id);

// Applies the states to the controls under onder, found by objectName. An
// id without a control raises EPaginaTabelFout (paginabouwer.h), unless
// `later` says the control belongs to a page not made yet: that page gets
// its states in the update that shows it.
void PasToestandenToe(QWidget* onder, const std::vector<TToestand>& toestanden,
                      const std::function<bool(const std::string& id)>& later = {});

}  // namespace paginatabel
