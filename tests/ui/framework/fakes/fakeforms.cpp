/*
 * Builds the notebook screen and the dialog, whose static counters and action queue outlive each
 * dialog and so carry over from one test to the next unless reset.
 */
#include "tests/ui/framework/fakes/fakeforms.h"

#include <QTimer>
#include <QVBoxLayout>

namespace fakes {

FakeA::FakeA(FakeBindingLijst* lijst) : FakeScherm("Fake_A", lijst) {
  notebook = new FakeNotebook(this, {"P1", "_Verborgen", "P3"});
}

int FakeDialoog::gemaakt = 0;
int FakeDialoog::getoond = 0;
std::intptr_t FakeDialoog::laatsteParameter = 0;
std::deque<std::function<void(FakeDialoog*)>> FakeDialoog::acties;

FakeDialoog::FakeDialoog(QWidget* eigenaar) : TZylDlgForm(eigenaar) {
  ++gemaakt;
  auto* l = new QVBoxLayout(this);
  veld = new QLineEdit(this);
  grid = new FakeGrid(this);
  l->addWidget(veld);
  l->addWidget(grid);
  resize(300, 200);
}

FakeDialoog::~FakeDialoog() = default;

void FakeDialoog::Initialiseer(std::intptr_t p) {
  ++getoond;
  laatsteParameter = p;
  if (!acties.empty()) {
    auto actie = acties.front();
    acties.pop_front();
    // With this as the context object, the pending action is dropped if the dialog is destroyed
    // first.
    QTimer::singleShot(0, this, [this, actie] { actie(this); });
  }
}

}  // namespace fakes
