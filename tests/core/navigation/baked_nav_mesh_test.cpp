/*
 * Checks the navigation mesh stored in a file: what is written can be read back and routes like a
 * freshly built mesh, and a file that doesn't fit is turned down. The fixture builds a tile from
 * the yard and writes it with the source and settings it came from. ReadFile compares the file
 * with the source and settings passed in and reports a state, while LoadOrBuild falls back to
 * building. Tests change the file, the source or the settings between writing and reading.
 */
#include "core/navigation/baked_nav_mesh.h"

#include "core/navigation/nav_mesh_builder.h"
#include "tests/support/road_yard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

class BakedNavMeshTest : public ::testing::Test {
public:  // the cases below spoil the file through the fixture
    void SetUp() override {
        // The random number keeps test processes running at the same time out of each other's
        // folders.
        folder = fs::temp_directory_path() / ("baked-nav-mesh-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder);
        file = folder / "yard.navmesh";
        // The tile is kept, so the test can compare what it reads with exactly what was written.
        tile = NavMeshBuilder::Build(source, settings).data;
        ASSERT_FALSE(tile.empty());
        ASSERT_TRUE(BakedNavMesh::Write(file, source, settings, tile));
    }
    // The case loop also calls this itself, so it may run on a folder already gone, which
    // remove_all accepts.
    void TearDown() override { fs::remove_all(folder); }

    std::string Bytes() const {
        // Binary mode matters: text mode could change line end bytes on Windows, and the file
        // would look damaged.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // can be read at once.
    void Overwrite(const std::string& bytes) const { std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes; }

    fs::path folder, file;
    NavMeshSource source = testing::YardWithIsland();
    NavMeshBuildSettings settings;
    std::vector<unsigned char> tile;
};

TEST_F(BakedNavMeshTest, TheFileGivesBackTheTileAndAMeshThatRoutesAsTheBuiltOne) {
    const BakedNavMesh::Read read = BakedNavMesh::ReadFile(file, source, settings);
    ASSERT_EQ(read.state, BakedNavMesh::State::kCurrent) << read.problem;
    EXPECT_EQ(read.tile, tile);
    auto baked = BakedNavMesh::LoadOrBuild(file, source, settings);
    auto built = NavMesh::Build(source, settings);
    ASSERT_TRUE(baked && built);
    EXPECT_EQ(baked->PolygonCount(), built->PolygonCount());
    std::vector<Vector3> fromBaked, fromBuilt;
    ASSERT_EQ(baked->CalculatePath({-15, 0, 0}, {15, 0, 10}, fromBaked), NavMeshPathStatus::PathComplete);
    built->CalculatePath({-15, 0, 0}, {15, 0, 10}, fromBuilt);
    // The corners must be equal, not just close: both meshes should hold the same data.
    EXPECT_EQ(fromBaked, fromBuilt);
}

// Whatever is wrong with the file, the mesh is built from the source instead and still routes.
TEST_F(BakedNavMeshTest, AFileThatDoesNotFitIsNotUsed) {
    struct Case {
        const char* name;
        // Gets the fixture itself, because a case may change the source or settings as well as the
        // file.
        std::function<void(BakedNavMeshTest&)> spoil;
        BakedNavMesh::State state;
    };
    const Case cases[] = {
        {"missing", [](BakedNavMeshTest& t) { fs::remove(t.file); }, BakedNavMesh::State::kMissing},
        {"other roads", [](BakedNavMeshTest& t) { testing::AddSlab(t.source, 0, 30, 8, 20); }, BakedNavMesh::State::kStale},
        {"other vehicle", [](BakedNavMeshTest& t) { t.settings.agentRadius = 1.5f; }, BakedNavMesh::State::kStale},
        {"a byte flipped", [](BakedNavMeshTest& t) {
             std::string bytes = t.Bytes();
             // Flips one bit in the middle and keeps the length, so the size alone can't give the
             // damage away.
             bytes[bytes.size() / 2] ^= 0x20;
             t.Overwrite(bytes);
         }, BakedNavMesh::State::kDamaged},
        {"cut short", [](BakedNavMeshTest& t) { t.Overwrite(t.Bytes().substr(0, 100)); }, BakedNavMesh::State::kDamaged},
        {"another format", [](BakedNavMeshTest& t) {
             std::string bytes = t.Bytes();
             // This file counts as stale, not damaged, although a byte was changed here too:
             // another format is a reason to build anew.
             bytes[7] = '9';
             t.Overwrite(bytes);
         }, BakedNavMesh::State::kStale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Writes a good file again, since the case before spoiled or removed its own.
        SetUp();
        c.spoil(*this);
        const BakedNavMesh::Read read = BakedNavMesh::ReadFile(file, source, settings);
        EXPECT_EQ(read.state, c.state) << read.problem;
        // The tile stays empty whatever the state, so a caller can't pick up data that was
        // refused.
        EXPECT_TRUE(read.tile.empty());
        EXPECT_FALSE(read.problem.empty());
        auto mesh = BakedNavMesh::LoadOrBuild(file, source, settings);
        ASSERT_NE(mesh, nullptr);
        std::vector<Vector3> corners;
        EXPECT_EQ(mesh->CalculatePath({-15, 0, 0}, {15, 0, 10}, corners), NavMeshPathStatus::PathComplete);
        TearDown();
        // Two cases changed these members. Left as they were, the next SetUp would write a file
        // for the changed yard or vehicle.
        source = testing::YardWithIsland();
        settings = {};
    }
}

}  // namespace
}  // namespace engine
