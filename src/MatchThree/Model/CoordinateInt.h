// A cell or a cell offset: column grows to the right, row grows upward.
#pragma once

#include <cstdint>

namespace MatchThree {

struct CoordinateInt {
  int32_t column = 0;
  int32_t row = 0;

  constexpr CoordinateInt() = default;
  constexpr CoordinateInt(int32_t column, int32_t row) : column(column), row(row) {}

  constexpr bool equal(int32_t otherColumn, int32_t otherRow) const {
    return column == otherColumn && row == otherRow;
  }
  constexpr bool equal(const CoordinateInt& other) const { return equal(other.column, other.row); }

  constexpr bool operator==(const CoordinateInt& other) const { return equal(other); }
  constexpr bool operator!=(const CoordinateInt& other) const { return !equal(other); }

  // Componentwise with two's-complement wrap-around, so no input is undefined.
  constexpr CoordinateInt operator+(const CoordinateInt& other) const {
    return {wrap(static_cast<uint32_t>(column) + static_cast<uint32_t>(other.column)),
            wrap(static_cast<uint32_t>(row) + static_cast<uint32_t>(other.row))};
  }
  constexpr CoordinateInt operator-(const CoordinateInt& other) const {
    return {wrap(static_cast<uint32_t>(column) - static_cast<uint32_t>(other.column)),
            wrap(static_cast<uint32_t>(row) - static_cast<uint32_t>(other.row))};
  }

  // Only (-1, -1) means "no cell"; a single -1 component is an ordinary value.
  constexpr bool isNull() const { return column == -1 && row == -1; }

  // The sign of each component; this value is unchanged.
  constexpr CoordinateInt normalize() const { return {sign(column), sign(row)}; }

  // A diagonal direction: both components non-zero.
  constexpr bool isSlant() const { return column != 0 && row != 0; }

  constexpr int32_t distanceSquare(const CoordinateInt& other) const {
    const uint32_t dc = static_cast<uint32_t>(column) - static_cast<uint32_t>(other.column);
    const uint32_t dr = static_cast<uint32_t>(row) - static_cast<uint32_t>(other.row);
    return wrap(dc * dc + dr * dr);
  }

 private:
  static constexpr int32_t wrap(uint32_t v) { return static_cast<int32_t>(v); }
  static constexpr int32_t sign(int32_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
};

}  // namespace MatchThree
