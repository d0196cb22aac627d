#pragma once
// The program's main window with stand-ins for the return screens that
// are not on this branch: "Personalia", "Bezit", "Totalen" and
// "Verkrijgers", each with the page names of the real screen, so that the
// table of contents holds the entries the checks' links look for. The
// page "Overledene" of "Personalia" has the deceased's surname
// (edAchternaam), written to the return and recalculated on every key, as
// the personal-data screen does. The news feed is not started.
#include <QLineEdit>
#include <QStackedWidget>
#include <string>
#include <vector>

#include "returndata/calc/recalculation.h"
#include "returndata/records/persons.h"
#include "returndata/records/returndata.h"
#include "platform/qt/qtcodec.h"
#include "ui/framework/forms/controlinterfaces.h"
#include "ui/framework/forms/zylsubform.h"
#include "ui/screens/main/erfmain.h"

namespace proef {

class ProefNotebook : public QStackedWidget, public ZylForms::INotebook {
 public:
  ProefNotebook(QWidget* ouder, std::vector<std::string> namen) : QStackedWidget(ouder), namen_(std::move(namen)) {
    for (const std::string& n : namen_) {
      auto* p = new QWidget(this);
      p->setObjectName(QString::fromStdString(n));
      addWidget(p);
    }
    laatste_ = new QWidget(this);
  }
  std::vector<std::string> PaginaNamen() const override { return namen_; }
  void ToonPagina(const std::string& naam) override {
    for (std::size_t i = 0; i < namen_.size(); ++i)
      if (namen_[i] == naam) setCurrentIndex(static_cast<int>(i));
  }
  QWidget* LaatsteKind() const override { return laatste_; }
  QWidget* Pagina(const std::string& naam) const { return findChild<QWidget*>(QString::fromStdString(naam)); }

 private:
  std::vector<std::string> namen_;
  QWidget* laatste_;
};

class Scherm : public TZylSubForm {
 public:
  Scherm(const char* naam, std::vector<std::string> paginas) : TZylSubForm(nullptr) {
    setObjectName(naam);
    resize(600, 400);
    if (!paginas.empty()) notebook = new ProefNotebook(this, std::move(paginas));
  }
  ProefNotebook* notebook = nullptr;
};

class Personalia : public Scherm {
 public:
  Personalia()
      : Scherm("Personalia",
               {"Overledene", "Testament of niet", "Inhoud testament", "Notaris / Executeur", "Correspondentie"}) {
    achternaam = new QLineEdit(notebook->Pagina("Overledene"));
    achternaam->setObjectName("edAchternaam");
    connect(achternaam, &QLineEdit::textEdited, this, [](const QString& t) {
      returndata::aangifte()
          .Persoon(returndata::PersoonNr::Overledene)
          .set(returndata::TPersoonRec::Achternaam, platform::qt::fromQString(t));
      HerberekenAangifte();
    });
  }
  void LaadAchternaam() {
    achternaam->setText(platform::qt::toQString(
        returndata::aangifte().Persoon(returndata::PersoonNr::Overledene).get(returndata::TPersoonRec::Achternaam)));
  }
  QLineEdit* achternaam;
};

class Hoofd : public TfErfMain {
 public:
  void RegistreerSubForms() override {
    RegistreerSubForm("Personalia", [](QWidget*) -> TZylSubForm* { return new Personalia(); }, GetSubFormPaneel());
    RegistreerSubForm(
        "Bezit",
        [](QWidget*) -> TZylSubForm* {
          return new Scherm("Bezit", {"300.00", "305.00", "325.00", "330.00", "340.00", "340.10", "350.00",
                                      "350.10", "360.10", "360.20", "370.00", "370.10", "380.00", "400.00", "500.00",
                                      "610.00", "620.00", "630.00", "630.20", "630.30", "805.00", "806.00",
                                      "840.00"});
        },
        GetSubFormPaneel());
    RegistreerSubForm(
        "Totalen",
        [](QWidget*) -> TZylSubForm* {
          return new Scherm("Totalen", {"Overzicht", "Nalatenschap", "Ficties 1", "Ficties 2", "Ficties 3",
                                        "Ficties 4", "Geweigerd", "Bijz."});
        },
        GetSubFormPaneel());
    RegistreerSubForm("Verkrijgers", [](QWidget*) -> TZylSubForm* { return new Scherm("Verkrijgers", {}); },
                      GetSubFormPaneel());
  }

 protected:
  void StartNieuwsFeed(const std::string&) override {}
};

}  // namespace proef
