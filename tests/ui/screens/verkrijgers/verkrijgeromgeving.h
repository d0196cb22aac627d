/*
 * Sets up the acquirer dialog for the tests here on a given list and number, and reads back the
 * texts it shows. The current acquirer lives in the fake main window, so tests look there to see
 * where a key or button led.
 */
#pragma once
// The acquirer dialog and the acquirers screen over the program's return,
// with a recording main window for the current acquirer.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>

#include "foundation/formservices.h"
#include "foundation/valuekinds.h"
#include "platform/codec1252.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/acquirer.h"
#include "returndata/records/returndata.h"
#include "tests/ui/screens/support/paginadlgomgeving.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "ui/controls/nbtabset.h"
#include "ui/controls/varlist.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/screens/verkrijgers/erfverkdlg.h"
#include "ui/screens/verkrijgers/verkrijgershoofd.h"

namespace verkrijgerstest {

using paginadlgtest::Basis;
using paginadlgtest::FakeHoofd;

struct DialoogOmgeving : paginadlgtest::DialoogBasis<TErfVerkDlg> {
  // The group and number must be set before the dialog is shown, since it opens on them.
  void Open(int groep, int nummer) {
    hoofd.groep = groep;
    hoofd.nummer = nummer;
    Toon();
  }
  // Tries a label, then a button; the "?" makes a wrong id fail its comparison.
  std::string Tekst(const std::string& id) const {
    if (auto* l = Control<QLabel>(id)) return l->text().toStdString();
    if (auto* b = Control<QPushButton>(id)) return b->text().toStdString();
    return "?";
  }
};

}  // namespace verkrijgerstest
