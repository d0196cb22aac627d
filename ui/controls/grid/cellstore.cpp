/*
 * Stores the texts and object pointers of a grid sparsely, so that cells never written take up no
 * item of their own. At the bottom, a pointer table allocates its blocks on the first non-null
 * write; a list on top adds a count and shifting, and a string list owns a heap item for each used
 * cell. TCelOpslag keeps one string list per row and hands out row and column views. The views
 * hold no cell data: they read and write through the store, which then calls the redraw and
 * written callbacks.
 */
#include "ui/controls/grid/cellstore.h"

#include <algorithm>

#include "platform/errors.h"
#include "ui/controls/grid/gridtypes.h"

namespace KolBGrid32 {

// ---- TSparsePointerArray ----

TSparsePointerArray::TSparsePointerArray(TSPAQuantum q)
    : shift_(q == TSPAQuantum::Klein ? 4 : 8), masker_(q == TSPAQuantum::Klein ? 15 : 255) {}

// The high bits of the index give the block and the low bits the slot: with blocks of 16, index 35
// is slot 3 of block 2. A block that does not exist reads as null. The last answer is cached,
// nulls included, so whatever changes an entry must update the cache, as Put and Clear do.
void* TSparsePointerArray::Get(int index) const {
  if (index == cacheIndex_) return cacheWaarde_;
  if (index < 0 || index >= Capaciteit()) throw platform::ERangeError();
  const std::size_t blok = static_cast<std::size_t>(index >> shift_);
  void* waarde = nullptr;
  if (blok < blokken_.size() && blokken_[blok])
    waarde = blokken_[blok][static_cast<std::size_t>(index & masker_)];
  cacheIndex_ = index;
  cacheWaarde_ = waarde;
  return waarde;
}

// A null written to a block that does not exist returns early, so clearing unused entries
// allocates nothing. Once made, a block stays until Clear, even if all its slots are null again.
void TSparsePointerArray::Put(int index, void* waarde) {
  if (index < 0 || index >= Capaciteit()) throw platform::ERangeError();
  const std::size_t blok = static_cast<std::size_t>(index >> shift_);
  if (blok >= blokken_.size()) {
    if (!waarde) return;
    blokken_.resize(blok + 1);
  }
  if (!blokken_[blok]) {
    if (!waarde) return;
    blokken_[blok] = std::make_unique<void*[]>(static_cast<std::size_t>(masker_) + 1);  // zeroed
  }
  blokken_[blok][static_cast<std::size_t>(index & masker_)] = waarde;
  if (waarde && index > hoogste_) hoogste_ = index;
  if (index == cacheIndex_) cacheWaarde_ = waarde;
}

// Visits the non-null entries in ascending order and stops at the first non-zero return value,
// which it passes on. Visitors that must reach every entry therefore return 0.
int TSparsePointerArray::ForAll(const std::function<int(int, void*)>& bezoeker) const {
  for (std::size_t b = 0; b < blokken_.size(); ++b) {
    if (!blokken_[b]) continue;
    for (int i = 0; i <= masker_; ++i) {
      void* w = blokken_[b][static_cast<std::size_t>(i)];
      if (!w) continue;
      if (int r = bezoeker(static_cast<int>(b << shift_) + i, w)) return r;
    }
  }
  return 0;
}

void TSparsePointerArray::Clear() {
  blokken_.clear();
  hoogste_ = -1;
  cacheIndex_ = -1;
  cacheWaarde_ = nullptr;
}

// ---- TSparseList ----

void TSparseList::Controleer(int index) {
  if (index < 0) throw EListError(SListIndexError);
}

void* TSparseList::Get(int index) const {
  Controleer(index);
  return array_.Get(index);
}

void TSparseList::Put(int index, void* waarde) {
  Controleer(index);
  array_.Put(index, waarde);
  // A null neither raises nor lowers the count; shrinking is left to Delete and Clear.
  if (waarde && index >= count_) count_ = index + 1;
}

// With three entries, inserting at 1 moves entry 2 to 3 and then 1 to 2, from the end so that
// nothing is overwritten. Writing the new last slot first makes a full table throw before anything
// has moved. At or past the count nothing shifts and this is a plain Put.
void TSparseList::Insert(int index, void* waarde) {
  Controleer(index);
  if (index < count_) {
    array_.Put(count_, nullptr);  // range check of the new last entry first
    for (int i = count_ - 1; i >= index; --i) array_.Put(i + 1, array_.Get(i));
    array_.Put(index, nullptr);
    ++count_;
  }
  Put(index, waarde);
}

void TSparseList::Delete(int index) {
  Controleer(index);
  if (index >= count_) return;
  for (int i = index; i < count_ - 1; ++i) array_.Put(i, array_.Get(i + 1));
  // After the shift the last pointer stands in two slots; without this, an owner freeing its
  // entries would delete it twice.
  array_.Put(count_ - 1, nullptr);
  --count_;
}

void TSparseList::Exchange(int a, int b) {
  Controleer(a);
  Controleer(b);
  void* wa = array_.Get(a);
  void* wb = array_.Get(b);
  Put(a, wb);
  Put(b, wa);
}

// naar is the position after the removal: moving 0 to 2 in A, B, C gives B, C, A.
void TSparseList::Move(int van, int naar) {
  Controleer(van);
  Controleer(naar);
  if (van == naar) return;
  void* w = array_.Get(van);
  Delete(van);
  Insert(naar, w);
}

void TSparseList::Clear() {
  array_.Clear();
  count_ = 0;
}

// ---- TStringSparseList ----

TStringSparseList::~TStringSparseList() {
  // The list holds bare pointers and frees nothing itself, so the items are deleted here, as in
  // Clear.
  lijst_.ForAll([](int, void* w) {
    delete static_cast<Item*>(w);
    return 0;
  });
}

std::string TStringSparseList::Get(int index) const {
  const auto* item = static_cast<const Item*>(lijst_.Get(index));
  return item ? item->tekst : std::string();
}

void* TStringSparseList::GetObject(int index) const {
  const auto* item = static_cast<const Item*>(lijst_.Get(index));
  return item ? item->object : nullptr;
}

// An item exists only while it has a text or an object; when both are empty it is removed and
// freed. Put and PutObject pass the other half back in, so changing the one keeps the other.
void TStringSparseList::Zet(int index, const std::string& tekst, void* object) {
  auto* item = static_cast<Item*>(lijst_.Get(index));
  if (tekst.empty() && !object) {
    if (item) {
      lijst_.Put(index, nullptr);
      delete item;
    }
  } else if (item) {
    item->tekst = tekst;
    item->object = object;
  } else {
    auto nieuw = std::make_unique<Item>(Item{object, tekst});
    // Put can throw on an index out of range; until it has succeeded, the unique_ptr keeps the
    // item from leaking.
    lijst_.Put(index, nieuw.get());
    nieuw.release();
  }
  Gewijzigd();
}

void TStringSparseList::Put(int index, const std::string& tekst) {
  Zet(index, tekst, GetObject(index));
}

void TStringSparseList::PutObject(int index, void* object) { Zet(index, Get(index), object); }

void TStringSparseList::Insert(int index, const std::string& tekst) {
  lijst_.Insert(index, nullptr);
  if (!tekst.empty()) Put(index, tekst);
  else Gewijzigd();
}

void TStringSparseList::Delete(int index) {
  // Freed first, because the shift in the list overwrites this pointer.
  delete static_cast<Item*>(lijst_.Get(index));
  lijst_.Delete(index);
  Gewijzigd();
}

void TStringSparseList::Exchange(int a, int b) {
  lijst_.Exchange(a, b);
  Gewijzigd();
}

void TStringSparseList::Move(int van, int naar) {
  lijst_.Move(van, naar);
  Gewijzigd();
}

void TStringSparseList::Clear() {
  lijst_.ForAll([](int, void* w) {
    delete static_cast<Item*>(w);
    return 0;
  });
  lijst_.Clear();
  Gewijzigd();
}

// ---- TKolomGridStrings ----

int TKolomGridStrings::Count() const {
  if (index_ < 0) return opslag_.RijCount();
  if (index_ > 0) return opslag_.KolomCount();
  return 0;
}

// The sign of index_ tells the kind of view: -3 is column 2, with i as the row, and 3 is row 2,
// with i as the column. 0 belongs to neither, which is why callers test for it first.
void TKolomGridStrings::Cel(int i, int& kolom, int& rij) const {
  if (index_ < 0) {
    kolom = -index_ - 1;
    rij = i;
  } else {
    kolom = i;
    rij = index_ - 1;
  }
}

std::string TKolomGridStrings::Get(int i) const {
  if (index_ == 0) return {};
  int k, r;
  Cel(i, k, r);
  return opslag_.Cells(k, r);
}

void TKolomGridStrings::Put(int i, const std::string& tekst) {
  if (index_ == 0) return;
  int k, r;
  Cel(i, k, r);
  opslag_.SetCells(k, r, tekst);
}

void* TKolomGridStrings::GetObject(int i) const {
  if (index_ == 0) return nullptr;
  int k, r;
  Cel(i, k, r);
  return opslag_.Objects(k, r);
}

void TKolomGridStrings::PutObject(int i, void* object) {
  if (index_ == 0) return;
  int k, r;
  Cel(i, k, r);
  opslag_.SetObjects(k, r, object);
}

// Fills the first cell whose text is empty, which may lie between filled ones. An empty text is
// stored as a blank, so that the cell counts as taken and the next Add moves on. Returns -1 when
// no cell is free.
int TKolomGridStrings::Add(const std::string& tekst) {
  for (int i = 0; i < Count(); ++i) {
    if (Get(i).empty()) {
      Put(i, tekst.empty() ? std::string(" ") : tekst);
      return i;
    }
  }
  return -1;
}

void TKolomGridStrings::Clear() {
  for (int i = 0; i < Count(); ++i) {
    int k, r;
    Cel(i, k, r);
    // Cells that are already empty are skipped, because writing them would create row storage and
    // trigger the callbacks for nothing.
    if (!opslag_.Cells(k, r).empty() || opslag_.Objects(k, r)) {
      opslag_.SetCells(k, r, {});
      opslag_.SetObjects(k, r, nullptr);
    }
  }
}

// Copies as many cells as both views have: from a view of 3 into one of 5, the last two cells keep
// their contents. The catch block keeps BeginUpdate and EndUpdate paired when a write throws.
void TKolomGridStrings::Assign(const TKolomGridStrings& bron) {
  opslag_.BeginUpdate();
  try {
    const int n = std::min(Count(), bron.Count());
    for (int i = 0; i < n; ++i) {
      Put(i, bron.Get(i));
      PutObject(i, bron.GetObject(i));
    }
  } catch (...) {
    opslag_.EndUpdate();
    throw;
  }
  opslag_.EndUpdate();
}

void TKolomGridStrings::Assign(const std::vector<std::string>& bron) {
  opslag_.BeginUpdate();
  try {
    Clear();
    // Texts beyond the number of cells are dropped, since Add then returns -1 and changes nothing.
    for (const std::string& s : bron) Add(s);
  } catch (...) {
    opslag_.EndUpdate();
    throw;
  }
  opslag_.EndUpdate();
}

// The length of a view is the grid's row or column count, so a single view cannot gain or lose a
// cell.
void TKolomGridStrings::Insert(int, const std::string&) {
  throw EInvalidGridOperation(SInvalidStringGridOp);
}

void TKolomGridStrings::Delete(int) { throw EInvalidGridOperation(SInvalidStringGridOp); }

// ---- TCelOpslag ----

TCelOpslag::TCelOpslag(int kolomCount, int rijCount)
    : kolomCount_(kolomCount),
      rijCount_(rijCount),
      rijen_(rijCount > 256 ? TSPAQuantum::Groot : TSPAQuantum::Klein),
      kolomViews_(kolomCount >= 513 ? TSPAQuantum::Groot : TSPAQuantum::Klein),
      rijViews_(rijCount > 256 ? TSPAQuantum::Groot : TSPAQuantum::Klein) {}

// The row lists and the views are held as untyped pointers, so each must be cast back to its own
// type before it is deleted.
TCelOpslag::~TCelOpslag() {
  rijen_.ForAll([](int, void* w) {
    delete static_cast<TStringSparseList*>(w);
    return 0;
  });
  for (TSparseList* views : {&kolomViews_, &rijViews_})
    views->ForAll([](int, void* w) {
      delete static_cast<TKolomGridStrings*>(w);
      return 0;
    });
}

// Without maak, an unused row gives null; writers pass true to have its list made.
TStringSparseList* TCelOpslag::Rij(int rij, bool maak) {
  auto* r = static_cast<TStringSparseList*>(rijen_.Get(rij));
  if (!r && maak) {
    auto nieuw = std::make_unique<TStringSparseList>(kolomCount_ >= 513 ? TSPAQuantum::Groot
                                                                        : TSPAQuantum::Klein);
    rijen_.Put(rij, nieuw.get());
    r = nieuw.release();
  }
  return r;
}

std::string TCelOpslag::Cells(int kolom, int rij) const {
  const auto* r = static_cast<const TStringSparseList*>(rijen_.Get(rij));
  return r ? r->Get(kolom) : std::string();
}

void* TCelOpslag::Objects(int kolom, int rij) const {
  const auto* r = static_cast<const TStringSparseList*>(rijen_.Get(rij));
  return r ? r->GetObject(kolom) : nullptr;
}

void TCelOpslag::SetCells(int kolom, int rij, const std::string& tekst) {
  Rij(rij, true)->Put(kolom, tekst);
  // Called for their side effect: the views of this column and row exist after the first write.
  Cols(kolom);
  Rows(rij);
  NaSchrijven(kolom, rij);
}

void TCelOpslag::SetObjects(int kolom, int rij, void* object) {
  Rij(rij, true)->PutObject(kolom, object);
  Cols(kolom);
  Rows(rij);
  NaSchrijven(kolom, rij);
}

TKolomGridStrings& TCelOpslag::Cols(int kolom) {
  auto* v = static_cast<TKolomGridStrings*>(kolomViews_.Get(kolom));
  if (!v) {
    auto nieuw = std::make_unique<TKolomGridStrings>(*this, -(kolom + 1));
    kolomViews_.Put(kolom, nieuw.get());
    v = nieuw.release();
  }
  return *v;
}

TKolomGridStrings& TCelOpslag::Rows(int rij) {
  auto* v = static_cast<TKolomGridStrings*>(rijViews_.Get(rij));
  if (!v) {
    auto nieuw = std::make_unique<TKolomGridStrings>(*this, rij + 1);
    rijViews_.Put(rij, nieuw.get());
    v = nieuw.release();
  }
  return *v;
}

// The two callbacks have separate switches: editUpdate_ turns redrawing into one later full
// redraw, while an open update_ skips the CelGeschreven call altogether.
void TCelOpslag::NaSchrijven(int kolom, int rij) {
  if (editUpdate_) {
    hertekenNodig_ = true;
  } else if (HertekenCel) {
    HertekenCel(kolom, rij);
  }
  if (update_ == 0 && CelGeschreven) CelGeschreven(kolom, rij);
}

// Switching off redraws the whole grid once, and only if a cell was written in the meantime.
void TCelOpslag::ZetEditUpdate(bool aan) {
  if (editUpdate_ == aan) return;
  editUpdate_ = aan;
  if (!aan && hertekenNodig_) {
    hertekenNodig_ = false;
    if (HertekenAlles) HertekenAlles();
  }
}

// Columns have no storage of their own, so the move is repeated in each row list that exists. The
// column views stay where they are, because they name a position and not its contents.
void TCelOpslag::MoveColumn(int van, int naar) {
  rijen_.ForAll([van, naar](int, void* w) {
    static_cast<TStringSparseList*>(w)->Move(van, naar);
    return 0;
  });
  if (HertekenAlles) HertekenAlles();
}

// Only the pointer to the row's list moves, so the cost does not depend on the number of cells in
// it.
void TCelOpslag::MoveRow(int van, int naar) {
  rijen_.Move(van, naar);
  if (HertekenAlles) HertekenAlles();
}

}  // namespace KolBGrid32
