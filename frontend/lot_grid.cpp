/*
 * Keeps the lot as one flat array of cells plus two spots lying on it, and does the edits, the
 * turns and the conversion to and from text on those three. Apply and Turn report whether anything
 * changed, so a caller can tell a real edit from a refused one. The bay and the start never share
 * a cell: the constructor, Apply and FromRows each see to it.
 */
#include "frontend/lot_grid.h"

namespace game {

// The bay begins at column 8, row 24 and the start at column 8, row 2, both facing up.
LotGrid::LotGrid()
    : cells_(static_cast<size_t>(kColumns * kRows), Cell::Empty),
      bay_{kColumns / 2, kRows - 5, Up},
      start_{kColumns / 2, 2, Up} {}

// A cell off the grid reads as empty, so the index is never formed from a column or row out of
// range.
LotGrid::Cell LotGrid::At(int column, int row) const {
    return Inside(column, row) ? cells_[Index(column, row)] : Cell::Empty;
}

// Measures from cell centre to cell centre in metres, swapping the axes when the bay faces left or
// right. The limits are strict: one column across is 3 m, which is not below 3 and so outside,
// while two rows along is 6 m and inside. A bay facing up thus covers 1 column by 5 rows.
bool LotGrid::InBay(int column, int row) const {
    const float dx = static_cast<float>(column - bay_.column) * kCellMetres;
    const float dz = static_cast<float>(row - bay_.row) * kCellMetres;
    const bool lengthwise = bay_.facing == Up || bay_.facing == Down;
    const float across = lengthwise ? dx : dz, along = lengthwise ? dz : dx;
    constexpr float kHalfWidth = 3.0f, kHalfLength = 7.5f;
    return across > -kHalfWidth && across < kHalfWidth && along > -kHalfLength && along < kHalfLength;
}

bool LotGrid::Apply(Tool tool, int column, int row) {
    if (!Inside(column, row)) return false;
    const Spot here{column, row, 0};
    const bool onBay = bay_.column == column && bay_.row == row;
    const bool onStart = start_.column == column && start_.row == row;
    Cell& cell = cells_[Index(column, row)];
    switch (tool) {
        case Tool::Barrier:
        case Tool::Cone: {
            const Cell wanted = tool == Tool::Barrier ? Cell::Barrier : Cell::Cone;
            if (onBay || onStart || InBay(column, row) || cell == wanted) return false;
            cell = wanted;
            return true;
        }
        case Tool::Erase:
            if (cell == Cell::Empty) return false;
            cell = Cell::Empty;
            return true;
        case Tool::Bay:
        case Tool::Start: {
            Spot& moved = tool == Tool::Bay ? bay_ : start_;
            const Spot& other = tool == Tool::Bay ? start_ : bay_;
            // Facing is left out of the comparison, so putting a spot on its own cell counts as no
            // change. A spot that does move keeps its facing.
            if ((moved.column == here.column && moved.row == here.row) ||
                (other.column == here.column && other.row == here.row))
                return false;
            moved.column = column;
            moved.row = row;
            cell = Cell::Empty;  // the bay and the start stand on clear ground
            return true;
        }
    }
    return false;
}

bool LotGrid::Turn(int column, int row) {
    for (Spot* spot : {&bay_, &start_})
        if (spot->column == column && spot->row == row) {
            // Left wraps round to Up: (3 + 1) % 4 = 0.
            spot->facing = (spot->facing + 1) % 4;
            return true;
        }
    return false;
}

std::vector<std::string> LotGrid::Rows() const {
    std::vector<std::string> rows;
    for (int row = 0; row < kRows; ++row) {
        std::string line;
        // A cell's enum value is its character in the text, which lets FromRows cast it back.
        for (int column = 0; column < kColumns; ++column) line += static_cast<char>(At(column, row));
        rows.push_back(std::move(line));
    }
    return rows;
}

bool LotGrid::FromRows(const std::vector<std::string>& rows, Spot bay, Spot start, LotGrid& out, std::string& error) {
    if (rows.size() != static_cast<size_t>(kRows)) {
        error = "expected " + std::to_string(kRows) + " rows, found " + std::to_string(rows.size());
        return false;
    }
    // Filled aside and moved into `out` only at the end, so a failed read leaves the caller's grid
    // as it was.
    LotGrid grid;
    for (const Spot& spot : {bay, start})
        if (!grid.Inside(spot.column, spot.row) || spot.facing < 0 || spot.facing > 3) {
            error = "the bay or the start lies off the grid";
            return false;
        }
    if (bay.column == start.column && bay.row == start.row) {
        error = "the bay and the start share a cell";
        return false;
    }
    for (int row = 0; row < kRows; ++row) {
        const std::string& line = rows[static_cast<size_t>(row)];
        if (line.size() != static_cast<size_t>(kColumns)) {
            error = "row " + std::to_string(row) + " has " + std::to_string(line.size()) + " cells, not " +
                    std::to_string(kColumns);
            return false;
        }
        for (int column = 0; column < kColumns; ++column) {
            const char c = line[static_cast<size_t>(column)];
            // Checked before the cast below, which would turn any other character into a Cell that
            // has no name.
            if (c != '.' && c != '#' && c != 'c') {
                error = "row " + std::to_string(row) + " holds '" + std::string(1, c) + "'";
                return false;
            }
            grid.cells_[grid.Index(column, row)] = static_cast<Cell>(c);
        }
    }
    grid.bay_ = bay;
    grid.start_ = start;
    // A barrier or cone written under either spot is dropped rather than reported as an error.
    grid.cells_[grid.Index(bay.column, bay.row)] = Cell::Empty;
    grid.cells_[grid.Index(start.column, start.row)] = Cell::Empty;
    out = std::move(grid);
    return true;
}

}  // namespace game
