/*
 * Sizes a navigation tree whose captions wrap. Layout asks the delegate for each row's size, and
 * the delegate takes the text width from TekstBreedte, so a row's height follows from the column
 * width and its level. In the other direction, model signals and the two setters lead to
 * ZetMinimum, which turns the longest word into the tree's minimum width and reports a change
 * through gewijzigd_. Word widths are cached per item, and the last column width is kept so that
 * only a new width causes a fresh layout.
 */
#include "ui/screens/main/ombrekendeboom.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <utility>

namespace {
// The rows' size at the width the tree leaves their text, over as many
// lines as the caption needs.
class OmbrekendeRij : public QStyledItemDelegate {
 public:
  explicit OmbrekendeRij(TOmbrekendeBoom* boom) : QStyledItemDelegate(boom), boom_(boom) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem o(option);
    // The width is what the text wraps in; the height of 1 is a placeholder, as the base works out
    // the height itself.
    o.rect = QRect(0, 0, boom_->TekstBreedte(index), 1);
    o.features |= QStyleOptionViewItem::WrapText;
    return QStyledItemDelegate::sizeHint(o, index);
  }

 private:
  TOmbrekendeBoom* boom_;
};

// One step for each ancestor, plus one if top rows are indented for their expander: with a
// decorated root a top row gives 1 and its child 2.
int Niveau(const QTreeView& boom, QModelIndex index) {
  int niveau = boom.rootIsDecorated() ? 1 : 0;
  for (index = index.parent(); index.isValid(); index = index.parent()) ++niveau;
  return niveau;
}
}  // namespace

TOmbrekendeBoom::TOmbrekendeBoom(QWidget* ouder) : QTreeWidget(ouder) {
  setWordWrap(true);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setItemDelegate(new OmbrekendeRij(this));
  // A caption added, removed or changed may hold a longer word.
  QAbstractItemModel* m = model();
  // (A node's path and tool tip change no caption.)
  connect(m, &QAbstractItemModel::rowsInserted, this, [this] { ZetMinimum(); });
  // The cache is keyed by item address, so entries of removed items must go: a new item may get
  // the same address.
  connect(m, &QAbstractItemModel::rowsRemoved, this, [this] {
    woordmaten_.clear();
    ZetMinimum();
  });
  connect(m, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex&, const QModelIndex&, const QList<int>& rollen) {
            // By Qt's convention an empty role list means that anything may have changed.
            if (rollen.isEmpty() || rollen.contains(Qt::DisplayRole) || rollen.contains(Qt::FontRole)) ZetMinimum();
          });
  connect(m, &QAbstractItemModel::modelReset, this, [this] {
    woordmaten_.clear();
    ZetMinimum();
  });
}

TOmbrekendeBoom::~TOmbrekendeBoom() {
  // The model goes after the view: its last signals no longer reach it.
  gewijzigd_ = nullptr;
  disconnect(model(), nullptr, this, nullptr);
}

// The callback is stored before the minimum is set, so it may already run during this call.
void TOmbrekendeBoom::ZetMinsteBreedte(int breedte, std::function<void()> gewijzigd) {
  basis_ = breedte;
  gewijzigd_ = std::move(gewijzigd);
  ZetMinimum();
}

void TOmbrekendeBoom::ZetHoogsteMinimum(int breedte) {
  hoogste_ = std::max(0, breedte);
  ZetMinimum();
}

int TOmbrekendeBoom::WoordBreedte() const {
  // The style's margin on either side of an item's text (and its icon).
  const int marge = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
  int nodig = 0;
  for (QTreeWidgetItemIterator it(const_cast<TOmbrekendeBoom*>(this)); *it; ++it) {
    const QTreeWidgetItem* item = *it;
    // For example, level 2 with indentation 20, margin 6 and no icon puts 46 before the word; a 16
    // wide icon makes that 68.
    const int links = Niveau(*this, indexFromItem(item)) * indentation() + marge +
                      (item->icon(0).isNull() ? 0 : iconSize().width() + marge);
    if (const int woord = LangsteWoord(item); woord > 0) nodig = std::max(nodig, links + woord);
  }
  return nodig == 0 ? 0 : nodig + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}

int TOmbrekendeBoom::WoordBreedte(const QStringList& teksten, int niveau) const {
  // In the font the tree's own minimum measures a caption in: a new item's.
  const QFontMetrics fm(QTreeWidgetItem().font(0));
  int woord = 0;
  for (const QString& tekst : teksten)
    for (const QString& w : tekst.split(QLatin1Char(' '), Qt::SkipEmptyParts)) woord = std::max(woord, fm.horizontalAdvance(w));
  if (woord == 0) return 0;
  // The same sum as for the items in the tree: niveau 0 counts as 1 under a decorated root, as in
  // Niveau.
  const int marge = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
  // With the icon a warning on its page may give it.
  return (niveau + (rootIsDecorated() ? 1 : 0)) * indentation() + marge + iconSize().width() + marge + woord +
         2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}

int TOmbrekendeBoom::LangsteWoord(const QTreeWidgetItem* item) const {
  const QString tekst = item->text(0);
  const QFont font = item->font(0);
  // A new item gets an entry of width 0, which fails the test below and is measured. A caption
  // without words stays at 0 and is measured each time.
  Woordmaat& maat = woordmaten_[item];
  if (maat.tekst == tekst && maat.font == font && maat.breedte > 0) return maat.breedte;
  const QFontMetrics fm(font);
  int breedte = 0;
  for (const QString& woord : tekst.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    breedte = std::max(breedte, fm.horizontalAdvance(woord));
  maat = {tekst, font, breedte};
  return breedte;
}

int TOmbrekendeBoom::TekstBreedte(const QModelIndex& index) const {
  // Deep levels in a narrow tree could leave nothing or less; the width stays at least 1.
  return std::max(1, KolomBreedte() - Niveau(*this, index) * indentation());
}

int TOmbrekendeBoom::KolomBreedte() const {
  return maximumViewportSize().width() - verticalScrollBar()->sizeHint().width();
}

void TOmbrekendeBoom::resizeEvent(QResizeEvent* e) {
  QTreeWidget::resizeEvent(e);
  const int breedte = KolomBreedte();
  // A change of height alone leaves the wrapping as it is. The width is stored before the layout,
  // so a resize during that layout at the same width ends here.
  if (breedte == gemeten_) return;
  gemeten_ = breedte;
  doItemsLayout();
}

void TOmbrekendeBoom::ZetMinimum() {
  const int woord = WoordBreedte();
  // The limit caps the word, not the base: with base 200 and limit 260, a word needing 300 gives
  // 260 and one needing 150 gives 200.
  const int minimum = std::max(basis_, hoogste_ > 0 ? std::min(woord, hoogste_) : woord);
  if (minimum == minimumWidth()) return;
  setMinimumWidth(minimum);
  if (gewijzigd_) gewijzigd_();
}
