#pragma once
// Sparse storage of the cells of a grid: the text and an optional object
// reference (not owned) of each cell, in memory only for the cells that hold
// something, with each column and each row as a list of strings. All
// coordinates are grid coordinates (header rows included).
//
// A negative list index raises EListError ("List index out of bounds"); an
// index beyond the directory of 4096 blocks raises platform::ERangeError.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/zylfouten.h"

namespace KolBGrid32 {

class EListError : public EZylFouten {
 public:
  explicit EListError(const std::string& m) : EZylFouten(m) {}
};
inline constexpr const char* SListIndexError = "List index out of bounds";
// Lines of the grid are not inserted or deleted through a column or row view.
inline constexpr const char* SInvalidStringGridOp = "Grid lines cannot be inserted or deleted";

enum class TSPAQuantum { Klein, Groot };  // 16 or 256 entries per block

// A directory of at most 4096 blocks, each allocated zero-filled on the first
// write into it; remembers the highest index written and caches the last read.
class TSparsePointerArray {
 public:
  static constexpr int kMaxBlokken = 4096;
  explicit TSparsePointerArray(TSPAQuantum q);
  void* Get(int index) const;
  void Put(int index, void* waarde);
  int HoogsteIndex() const { return hoogste_; }
  int Capaciteit() const { return kMaxBlokken << shift_; }
  // Visits every non-null entry in index order; stops at a non-zero result
  // and returns it.
  int ForAll(const std::function<int(int index, void* waarde)>& bezoeker) const;
  void Clear();

 private:
  int shift_;
  int masker_;
  std::vector<std::unique_ptr<void*[]>> blokken_;
  int hoogste_ = -1;
  mutable int cacheIndex_ = -1;
  mutable void* cacheWaarde_ = nullptr;
};

// A sparse pointer array with a count (highest index in use + 1).
class TSparseList {
 public:
  explicit TSparseList(TSPAQuantum q) : array_(q) {}
  int Count() const { return count_; }
  void* Get(int index) const;
  void Put(int index, void* waarde);
  void Insert(int index, void* waarde);
  void Delete(int index);
  void Exchange(int a, int b);
  void Move(int van, int naar);
  void Clear();
  int ForAll(const std::function<int(int index, void* waarde)>& bezoeker) const {
    return array_.ForAll(bezoeker);
  }

 private:
  static void Controleer(int index);
  TSparsePointerArray array_;
  int count_ = 0;
};

// A string list whose items (object reference, text) live in a sparse list.
// An absent item reads as '' and nullptr; an empty text with no object frees
// the item. Every change is reported to the owner.
class TStringSparseList {
 public:
  explicit TStringSparseList(TSPAQuantum q) : lijst_(q) {}
  ~TStringSparseList();
  TStringSparseList(const TStringSparseList&) = delete;
  TStringSparseList& operator=(const TStringSparseList&) = delete;

  int Count() const { return lijst_.Count(); }
  std::string Get(int index) const;
  void* GetObject(int index) const;
  void Put(int index, const std::string& tekst);
  void PutObject(int index, void* object);
  bool HeeftItem(int index) const { return lijst_.Get(index) != nullptr; }
  void Insert(int index, const std::string& tekst);
  void Delete(int index);
  void Exchange(int a, int b);
  void Move(int van, int naar);
  void Clear();
  std::function<void()> OnChange;

 private:
  struct Item {
    void* object = nullptr;
    std::string tekst;
  };
  void Zet(int index, const std::string& tekst, void* object);
  void Gewijzigd() {
    if (OnChange) OnChange();
  }
  TSparseList lijst_;
};

class TCelOpslag;

// A string-list view of one line of the grid: a column (index -(column+1))
// or a row (index row + 1); index 0 is no line.
class TKolomGridStrings {
 public:
  TKolomGridStrings(TCelOpslag& opslag, int index) : opslag_(opslag), index_(index) {}
  int Count() const;
  std::string Get(int i) const;
  void Put(int i, const std::string& tekst);
  void* GetObject(int i) const;
  void PutObject(int i, void* object);
  // Puts the text into the first empty item and returns its index, -1 when
  // none is empty; an empty text is stored as a single blank.
  int Add(const std::string& tekst);
  // Empties every cell of the line (text and object).
  void Clear();
  // Copies strings and objects item by item up to the smaller count.
  void Assign(const TKolomGridStrings& bron);
  // The general assignment: clear, then add each text.
  void Assign(const std::vector<std::string>& bron);
  [[noreturn]] void Insert(int i, const std::string& tekst);
  [[noreturn]] void Delete(int i);
  int Index() const { return index_; }

 private:
  // The cell (column, row) of item i.
  void Cel(int i, int& kolom, int& rij) const;
  TCelOpslag& opslag_;
  int index_;
};

// The cells of a grid. The hooks tell the grid what to repaint; the counts
// are the grid's (all columns and all rows).
class TCelOpslag {
 public:
  TCelOpslag(int kolomCount, int rijCount);
  ~TCelOpslag();
  TCelOpslag(const TCelOpslag&) = delete;
  TCelOpslag& operator=(const TCelOpslag&) = delete;

  void ZetAantallen(int kolomCount, int rijCount) {
    kolomCount_ = kolomCount;
    rijCount_ = rijCount;
  }
  int KolomCount() const { return kolomCount_; }
  int RijCount() const { return rijCount_; }

  std::string Cells(int kolom, int rij) const;
  void SetCells(int kolom, int rij, const std::string& tekst);
  void* Objects(int kolom, int rij) const;
  void SetObjects(int kolom, int rij, void* object);
  TKolomGridStrings& Cols(int kolom);
  TKolomGridStrings& Rows(int rij);
  // Whether the data row exists (written at least once).
  bool RijBestaat(int rij) const { return rijen_.Get(rij) != nullptr; }

  // Update bracket.
  void BeginUpdate() { ++update_; }
  void EndUpdate() {
    if (update_ > 0) --update_;
  }
  int UpdateTeller() const { return update_; }
  // While set, writes only mark that a repaint is needed; clearing it
  // repaints the whole grid once when marked.
  void ZetEditUpdate(bool aan);
  bool EditUpdate() const { return editUpdate_; }

  // Moves every data row's item from one column to the other, or the rows.
  void MoveColumn(int van, int naar);
  void MoveRow(int van, int naar);

  // Repaint hooks of the grid.
  std::function<void(int kolom, int rij)> HertekenCel;
  std::function<void()> HertekenAlles;
  // After a write outside any update bracket: the grid refreshes its editor
  // when (kolom, rij) is its current cell.
  std::function<void(int kolom, int rij)> CelGeschreven;

 private:
  TStringSparseList* Rij(int rij, bool maak);
  void NaSchrijven(int kolom, int rij);
  int kolomCount_;
  int rijCount_;
  TSparseList rijen_;
  TSparseList kolomViews_;
  TSparseList rijViews_;
  int update_ = 0;
  bool editUpdate_ = false;
  bool hertekenNodig_ = false;
};

}  // namespace KolBGrid32
