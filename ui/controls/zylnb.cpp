/*
 * Adds named pages to a stacked widget and finds them again by caption or index, with Page as the
 * shared lookup.
 */
#include "ui/controls/zylnb.h"

TPage* TZylNb::AddPage(const QString& caption) {
  auto* page = new TPage(caption, this);
  page->setObjectName(caption);
  addWidget(page);
  return page;
}

QStringList TZylNb::Pages() const {
  QStringList namen;
  for (int i = 0; i < count(); ++i)
    if (TPage* p = Page(i)) namen << p->Caption;
  return namen;
}

void TZylNb::SetPageIndex(int index) {
  if (index >= 0 && index < count()) setCurrentIndex(index);
}

QString TZylNb::ActivePage() const {
  const TPage* p = Page(currentIndex());
  return p ? p->Caption : QString();
}

bool TZylNb::SetActivePage(const QString& caption) {
  for (int i = 0; i < count(); ++i) {
    if (TPage* p = Page(i); p && p->Caption == caption) {
      setCurrentIndex(i);
      return true;
    }
  }
  return false;
}

// Gives null for an index out of range, such as the -1 of an empty notebook, and for a widget that
// is not a TPage.
TPage* TZylNb::Page(int index) const { return qobject_cast<TPage*>(widget(index)); }
