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
    o.rect = QRect(0, 0, boom_->TekstBreedte(index), 1);
    o.features |= QStyleOptionViewItem::WrapText;
    return QStyledItemDelegate::sizeHint(o, index);
  }

 private:
  TOmbrekendeBoom* boom_;
};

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
  connect(m, &QAbstractItemModel::rowsInserted, this, [this] { ZetMinimum(); });
  connect(m, &QAbstractItemModel::rowsRemoved, this, [this] { ZetMinimum(); });
  connect(m, &QAbstractItemModel::dataChanged, this, [this] { ZetMinimum(); });
  connect(m, &QAbstractItemModel::modelReset, this, [this] { ZetMinimum(); });
}

TOmbrekendeBoom::~TOmbrekendeBoom() {
  // The model goes after the view: its last signals no longer reach it.
  gewijzigd_ = nullptr;
  disconnect(model(), nullptr, this, nullptr);
}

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
    const int links = Niveau(*this, indexFromItem(item)) * indentation() + marge +
                      (item->icon(0).isNull() ? 0 : iconSize().width() + marge);
    const QFontMetrics fm(item->font(0));
    for (const QString& woord : item->text(0).split(QLatin1Char(' '), Qt::SkipEmptyParts))
      nodig = std::max(nodig, links + fm.horizontalAdvance(woord));
  }
  return nodig == 0 ? 0 : nodig + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}

int TOmbrekendeBoom::TekstBreedte(const QModelIndex& index) const {
  return std::max(1, KolomBreedte() - Niveau(*this, index) * indentation());
}

int TOmbrekendeBoom::KolomBreedte() const {
  return maximumViewportSize().width() - verticalScrollBar()->sizeHint().width();
}

void TOmbrekendeBoom::resizeEvent(QResizeEvent* e) {
  QTreeWidget::resizeEvent(e);
  const int breedte = KolomBreedte();
  if (breedte == gemeten_) return;
  gemeten_ = breedte;
  doItemsLayout();
}

void TOmbrekendeBoom::ZetMinimum() {
  const int woord = WoordBreedte();
  const int minimum = std::max(basis_, hoogste_ > 0 ? std::min(woord, hoogste_) : woord);
  if (minimum == minimumWidth()) return;
  setMinimumWidth(minimum);
  if (gewijzigd_) gewijzigd_();
}
