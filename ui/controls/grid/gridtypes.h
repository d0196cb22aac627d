#pragma once
// The grid engine's value types: cells and blocks in grid coordinates (the
// fixed rows and columns counted, row 0 is the first fixed row), the option
// set, the draw state, the engine's error and the event signatures.
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/zylfouten.h"

class QPainter;
class QRect;
class QObject;

struct TGridCel {
  std::int32_t X = 0;  // column
  std::int32_t Y = 0;  // row
  friend bool operator==(const TGridCel&, const TGridCel&) = default;
};

// Inclusive on all four sides.
struct TGridBlok {
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  friend bool operator==(const TGridBlok&, const TGridBlok&) = default;
};

// The options, stored as a 16-bit set (bit n = value n).
enum TGridOption : int {
  goFixedVertLine,
  goFixedHorzLine,
  goVertLine,
  goHorzLine,
  goRangeSelect,
  goDrawFocusSelected,
  goRowSizing,
  goColSizing,
  goRowMoving,
  goColMoving,
  goEditing,
  goTabs,
  goRowSelect,
  goAlwaysShowEditor,
  goThumbTracking,
};

class TGridOptions {
 public:
  constexpr TGridOptions() = default;
  constexpr TGridOptions(std::initializer_list<TGridOption> opties) {
    for (TGridOption o : opties) bits_ = static_cast<std::uint16_t>(bits_ | (1u << o));
  }
  constexpr bool Bevat(TGridOption o) const { return (bits_ >> o) & 1u; }
  constexpr TGridOptions Met(TGridOption o) const {
    TGridOptions r = *this;
    r.bits_ = static_cast<std::uint16_t>(r.bits_ | (1u << o));
    return r;
  }
  constexpr TGridOptions Zonder(TGridOption o) const {
    TGridOptions r = *this;
    r.bits_ = static_cast<std::uint16_t>(r.bits_ & ~(1u << o));
    return r;
  }
  constexpr std::uint16_t Bits() const { return bits_; }
  friend constexpr bool operator==(TGridOptions, TGridOptions) = default;

 private:
  std::uint16_t bits_ = 0;
};

inline constexpr TGridOptions kStandaardGridOpties{goFixedVertLine, goFixedHorzLine, goVertLine,
                                                   goHorzLine, goRangeSelect};

// gdSelected, gdFocused, gdFixed as bits.
enum TGridDrawStateBit : unsigned { gdSelected = 1u, gdFocused = 2u, gdFixed = 4u };
using TGridDrawState = unsigned;

// Grid states.
enum TGridState : std::uint8_t {
  gsNormal = 0,
  gsSelecting = 1,
  gsRowSizing = 2,
  gsColSizing = 3,
  gsRowMoving = 4,
  gsColMoving = 5,
};

// Scroll bars setting.
enum TScrollBars : std::uint8_t { ssNone = 0, ssHorizontal = 1, ssVertical = 2, ssBoth = 3 };

// Errors of the grid engine (index out of range, too many deleted, too large).
class EInvalidGridOperation : public EZylFouten {
 public:
  explicit EInvalidGridOperation(const std::string& message) : EZylFouten(message) {}
};

inline constexpr const char* SGridIndexOutOfRange = "Grid index out of range";
inline constexpr const char* STooManyDeleted = "Too many rows or columns deleted";
inline constexpr const char* SGridTooLarge = "Grid too large for operation";

// Event signatures; the sender is the grid.
using TSelectCellEvent = std::function<void(QObject* sender, int aCol, int aRow, bool& canSelect)>;
using TDrawCellEvent =
    std::function<void(QObject* sender, QPainter& canvas, int aCol, int aRow, const QRect& rect,
                       TGridDrawState state)>;
using TGetEditEvent = std::function<void(QObject* sender, int aCol, int aRow, std::string& value)>;
using TSetEditEvent =
    std::function<void(QObject* sender, int aCol, int aRow, const std::string& value)>;
using TMovedEvent = std::function<void(QObject* sender, int fromIndex, int toIndex)>;
using TNotifyEvent = std::function<void(QObject* sender)>;
