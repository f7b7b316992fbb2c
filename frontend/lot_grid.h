#pragma once

#include <string>
#include <vector>

namespace game {

// A parking lot as the lot editor has it: a grid of cells seen from above (row 0 at the
// near end, the way the bus starts), each empty, a barrier block or a cone, with the parking
// bay and the bus's start on a cell each, facing one of four ways.
class LotGrid {
public:
    static constexpr int kColumns = 17;
    static constexpr int kRows = 29;
    static constexpr float kCellMetres = 3;

    enum class Cell : char { Empty = '.', Barrier = '#', Cone = 'c' };
    // Facings, turning clockwise seen from above: up the lot (+Z), right (+X), down, left.
    enum Facing : int { Up = 0, Right = 1, Down = 2, Left = 3 };
    struct Spot {
        int column = 0, row = 0;
        int facing = Up;
        bool operator==(const Spot&) const = default;
    };
    enum class Tool { Barrier, Cone, Bay, Start, Erase };

    // A lot a new level starts from: the start at the near end, the bay at the far end.
    LotGrid();

    bool Inside(int column, int row) const { return column >= 0 && column < kColumns && row >= 0 && row < kRows; }
    Cell At(int column, int row) const;
    // True for the cells the bay and its walls cover (5 by 14 metres round the bay's cell).
    bool InBay(int column, int row) const;
    const Spot& bay() const { return bay_; }
    const Spot& start() const { return start_; }

    // Uses `tool` on a cell: a barrier or cone goes there (not on the bay's or the start's
    // cell), the bay or the start moves there, Erase empties it. False when nothing changed.
    bool Apply(Tool tool, int column, int row);
    // Turns the bay or the start (whichever stands on the cell) a quarter clockwise.
    bool Turn(int column, int row);

    // One string of kColumns characters per row, row 0 first, as the lot file keeps it.
    std::vector<std::string> Rows() const;
    // The grid back from its rows, bay and start; false (and `error` says why) when they do not fit.
    static bool FromRows(const std::vector<std::string>& rows, Spot bay, Spot start, LotGrid& out, std::string& error);

private:
    size_t Index(int column, int row) const { return static_cast<size_t>(row * kColumns + column); }
    std::vector<Cell> cells_;
    Spot bay_;
    Spot start_;
};

}  // namespace game
