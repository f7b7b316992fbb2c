/*
 * Checks a lot grid that takes one tool stroke at a time and holds two facing spots, the bay and
 * the start. One test edits a default grid through Apply and Turn and looks at which strokes are
 * refused. The other sends the rows and both spots through FromRows, then damages one input at a
 * time and looks for the matching reason.
 */
#include "frontend/lot_grid.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using Spot = LotGrid::Spot;

TEST(LotGrid, KeepsTheBayAndTheStartClearAndTurnsOnlyThem) {
    LotGrid grid;
    const Spot bay = grid.bay(), start = grid.start();
    // Apply returns whether the grid changed, so false stands for a forbidden cell as well as for
    // a stroke that repeats what is already there.
    EXPECT_FALSE(grid.Apply(LotGrid::Tool::Cone, start.column, start.row));
    EXPECT_FALSE(grid.Apply(LotGrid::Tool::Barrier, bay.column, bay.row - 2)) << "inside the bay's walls";
    ASSERT_TRUE(grid.Apply(LotGrid::Tool::Barrier, 0, 10));
    EXPECT_FALSE(grid.Apply(LotGrid::Tool::Barrier, 0, 10)) << "nothing changed";
    // The start moved onto a barrier clears that cell; the old cell is free again.
    ASSERT_TRUE(grid.Apply(LotGrid::Tool::Start, 0, 10));
    EXPECT_EQ(grid.At(0, 10), LotGrid::Cell::Empty);
    EXPECT_FALSE(grid.Apply(LotGrid::Tool::Bay, 0, 10)) << "one cell cannot hold both";
    // The start now stands at (0, 10), so Turn finds something to rotate; the empty cell beside it
    // gives false.
    EXPECT_TRUE(grid.Turn(0, 10));
    EXPECT_EQ(grid.start().facing, LotGrid::Right);
    EXPECT_FALSE(grid.Turn(1, 10));
}

TEST(LotGrid, RowsReadBackAndDamagedOnesAreRefusedWithWhy) {
    LotGrid grid;
    grid.Apply(LotGrid::Tool::Cone, 3, 4);
    LotGrid back;
    std::string error;
    ASSERT_TRUE(LotGrid::FromRows(grid.Rows(), grid.bay(), grid.start(), back, error)) << error;
    EXPECT_EQ(back.Rows(), grid.Rows());

    // The damage edits copies in place, and `why` is a fragment of the expected message, not its
    // whole text.
    struct Case {
        const char* name;
        void (*damage)(std::vector<std::string>& rows, Spot& bay, Spot& start);
        const char* why;
    };
    const Case cases[] = {
        {"a row missing", [](auto& rows, Spot&, Spot&) { rows.pop_back(); }, "rows"},
        {"a short row", [](auto& rows, Spot&, Spot&) { rows[5].pop_back(); }, "row 5 has"},
        {"an unknown cell", [](auto& rows, Spot&, Spot&) { rows[2][1] = 'x'; }, "row 2 holds 'x'"},
        {"the bay off the grid", [](auto&, Spot& bay, Spot&) { bay.column = LotGrid::kColumns; }, "off the grid"},
        {"a facing past left", [](auto&, Spot&, Spot& start) { start.facing = 4; }, "off the grid"},
        {"one cell for both", [](auto&, Spot& bay, Spot& start) { bay = start; }, "share a cell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows = grid.Rows();
        Spot bay = grid.bay(), start = grid.start();
        c.damage(rows, bay, start);
        // Cleared so that the previous case's message cannot satisfy the search below.
        error.clear();
        EXPECT_FALSE(LotGrid::FromRows(rows, bay, start, back, error));
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        // `back` still holds the grid from the successful read above, cone included, so a
        // half-written result would show here.
        EXPECT_EQ(back.Rows(), grid.Rows()) << "a refused grid leaves the last one as it was";
    }
}

}  // namespace
}  // namespace game
