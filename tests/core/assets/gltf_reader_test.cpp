/*
 * Tests the reading of glTF models, first with tiny files made on the spot and then with the
 * shipped vehicle models. OneTriangle builds a valid document in memory, a test may spoil one
 * thing in it, and Write puts it in the test's folder for GltfReader or ModelLibrary to read. The
 * reader is checked for its change of handedness and for errors that name the file and the reason,
 * the library for how often it goes to disk. The shipped models are compared with the body sizes
 * in the vehicle files.
 */
#include "core/assets/gltf_reader.h"
#include "core/assets/model_library.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// glTF files written for one test in a folder of their own, removed afterwards.
class GltfReaderTest : public ::testing::Test {
protected:
    // The process id and the test's name make the folder unique to one test in one run. Models go
    // in a subfolder so that a test can place a file beside it, outside the model's own folder but
    // still within what TearDown removes.
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("gltf_reader_test_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_ / "models");
    }
    void TearDown() override { fs::remove_all(folder_); }

    // One node "Tri" drawing one triangle (indices 0 1 2) of the corners given, in a buffer
    // stored beside the file as `bufferUri` (or embedded when empty).
    nlohmann::json OneTriangle(const std::vector<float>& corners, const std::string& bufferUri = "") {
        // Four bytes for each coordinate and six for the three 16-bit indices, which follow the
        // positions: three corners take 36 + 6 = 42 bytes.
        std::vector<uint8_t> bytes(corners.size() * 4 + 6);
        std::memcpy(bytes.data(), corners.data(), corners.size() * 4);
        const uint16_t indices[3] = {0, 1, 2};
        std::memcpy(bytes.data() + corners.size() * 4, indices, 6);
        std::string uri = bufferUri;
        if (uri.empty()) {
            static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
            std::string encoded;
            // Base64: three bytes are packed into 24 bits and written as four characters of 6 bits
            // each, so 42 bytes become 56 characters. A last group short of bytes is filled out
            // with '='.
            for (size_t k = 0; k < bytes.size(); k += 3) {
                uint32_t n = static_cast<uint32_t>(bytes[k]) << 16;
                if (k + 1 < bytes.size()) n |= static_cast<uint32_t>(bytes[k + 1]) << 8;
                if (k + 2 < bytes.size()) n |= bytes[k + 2];
                encoded += digits[(n >> 18) & 63];
                encoded += digits[(n >> 12) & 63];
                encoded += k + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
                encoded += k + 2 < bytes.size() ? digits[n & 63] : '=';
            }
            uri = "data:application/octet-stream;base64," + encoded;
        }
        const int positionBytes = static_cast<int>(corners.size() * 4);
        // Braces holding pairs that start with a string become JSON objects, and other braces
        // become arrays, so the extra layer round an entry is its array and must stay. Accessor 0
        // reads the corners as floats through view 0; accessor 1 reads the indices as unsigned
        // shorts through view 1, which starts where the positions end. The node stands 2 along x
        // so that a test can see the mirroring in its position too.
        return {
            {"asset", {{"version", "2.0"}}},
            {"scene", 0},
            {"scenes", {{{"nodes", {0}}}}},
            {"nodes", {{{"name", "Tri"}, {"mesh", 0}, {"translation", {2.0, 0.0, 0.0}}}}},
            {"meshes", {{{"primitives", {{{"attributes", {{"POSITION", 0}}}, {"indices", 1}, {"material", 0}}}}}}},
            {"materials", {{{"name", "Red"}, {"pbrMetallicRoughness", {{"baseColorFactor", {1.0, 0.0, 0.0, 1.0}}}}}}},
            {"accessors",
             {{{"bufferView", 0}, {"componentType", 5126}, {"count", corners.size() / 3}, {"type", "VEC3"}},
              {{"bufferView", 1}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}},
            {"bufferViews",
             {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", positionBytes}},
              {{"buffer", 0}, {"byteOffset", positionBytes}, {"byteLength", 6}}}},
            {"buffers", {{{"byteLength", bytes.size()}, {"uri", uri}}}},
        };
    }
    // Writing the same name again replaces the file. The stream is a temporary, closed before the
    // path is returned, so the caller can read the file at once.
    fs::path Write(const nlohmann::json& document, const std::string& name = "model.gltf") {
        const fs::path path = folder_ / "models" / name;
        std::ofstream(path) << document.dump();
        return path;
    }

    fs::path folder_;
};

TEST_F(GltfReaderTest, ATriangleComesInMirroredInXFacingTheSameWay) {
    // Counter-clockwise seen from +z in glTF's right-handed space: its face looks along +z.
    std::string error;
    auto model = GltfReader::Read(Write(OneTriangle({0, 0, 0, 1, 0, 0, 0, 1, 0})), &error);
    ASSERT_TRUE(model) << error;
    const Model::Node* node = model->Find("Tri");
    ASSERT_TRUE(node && node->mesh);
    EXPECT_FLOAT_EQ(node->position.x, -2.0f) << "glTF's +x is our left";
    ASSERT_EQ(node->mesh->parts.size(), 1u);
    const Mesh::Part& part = node->mesh->parts[0];
    EXPECT_EQ(part.material->color, (Color{1, 0, 0, 1}));
    ASSERT_EQ(part.vertices.size(), 3u);
    for (const auto& v : part.vertices) EXPECT_LE(v.position.x, 0.0f);
    // Our faces face where the corners' cross product points; the mirror must keep +z.
    const Vector3 face = Vector3::Cross(part.vertices[1].position - part.vertices[0].position,
                                        part.vertices[2].position - part.vertices[0].position);
    // Mirroring x alone would turn the face round: the corners (0,0,0), (-1,0,0), (0,1,0) in that
    // order give a cross product of z = -1. The order of the corners has to be reversed as well to
    // bring it back to +1.
    EXPECT_GT(face.z, 0.0f);
    EXPECT_GT(part.vertices[0].normal.z, 0.5f) << "a normal worked out from the face when the file has none";
}

TEST_F(GltfReaderTest, FilesThatCannotBeDrawnAreRefusedWithTheReason) {
    // The file exists and has the 42 bytes the triangle's buffer declares, so neither a missing
    // nor a short file can be the cause of the refusal, only where it lies.
    std::ofstream(folder_ / "secret.bin") << std::string(42, 'x');
    nlohmann::json pastTheCorners = OneTriangle({0, 0, 0, 1, 0, 0});  // indices 0 1 2, two corners
    nlohmann::json points = OneTriangle({0, 0, 0, 1, 0, 0, 0, 1, 0});
    // Mode 0 means points in glTF; a primitive without a mode is drawn as triangles, which is what
    // the other documents rely on.
    points["meshes"][0]["primitives"][0]["mode"] = 0;
    nlohmann::json shortBuffer = OneTriangle({0, 0, 0, 1, 0, 0, 0, 1, 0});
    // Three corners need 36 bytes, and the view now offers 8.
    shortBuffer["bufferViews"][0]["byteLength"] = 8;
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"not JSON", "{ this is not", ""},
        {"a buffer outside the model's folder", OneTriangle({0, 0, 0, 1, 0, 0, 0, 1, 0}, "../secret.bin").dump(), "outside"},
        {"an index past the last corner", pastTheCorners.dump(), "past the last corner"},
        {"points instead of triangles", points.dump(), "triangle"},
        {"positions running past their buffer view", shortBuffer.dump(), "past"},
    };
    // Each case overwrites the same file, and the error starts empty each time, so a message from
    // the case before cannot satisfy the checks. The reason is looked for as a fragment, which
    // leaves the rest of the wording free.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = folder_ / "models" / "broken.gltf";
        std::ofstream(path) << c.text;
        std::string error;
        EXPECT_FALSE(GltfReader::Read(path, &error));
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(GltfReader::Read(folder_ / "models" / "missing.gltf", &error));
    EXPECT_NE(error.find("missing.gltf"), std::string::npos) << error;
}

TEST_F(GltfReaderTest, TheLibraryReadsAFileOnceAndRemembersAFailure) {
    ModelLibrary::Clear();
    const fs::path good = Write(OneTriangle({0, 0, 0, 1, 0, 0, 0, 1, 0}));
    auto first = ModelLibrary::Load(good);
    EXPECT_TRUE(first);
    EXPECT_EQ(ModelLibrary::Load(good), first);
    EXPECT_FALSE(ModelLibrary::Load(folder_ / "models" / "missing.gltf"));
    EXPECT_FALSE(ModelLibrary::Load(folder_ / "models" / "missing.gltf"));
    // Four loads of two paths make two reads: one for the good file and one for the missing one,
    // whose failure is not tried again.
    EXPECT_EQ(ModelLibrary::readCount(), 2u);
    ModelLibrary::Clear();
}

// The vehicles' models come from scripts/make-models, sized from the vehicle files: the
// body drawn is the body that collides.
TEST(ShippedModelsTest, EveryVehicleModelHasItsPartsAndItsBodyIsItsCollisionBox) {
    // These names are written out here, so a vehicle added to the game is checked only once it is
    // added to this list too.
    for (const char* name : {"bus", "minibus", "schoolbus", "coach", "shuttle"}) {
        SCOPED_TRACE(name);
        std::string error;
        auto model = GltfReader::Read(fs::path(ST_ASSETS_DIR) / "models" / (std::string(name) + ".gltf"), &error);
        ASSERT_TRUE(model) << error;
        for (const char* part : {"Body", "Wheel", "Door", "HeadLights", "BrakeLights"})
            EXPECT_TRUE(model->Find(part) && model->Find(part)->mesh) << part;
        // The bounds come from the mesh, and their full extent is held against the size in the
        // vehicle file, in the order x, y, z. A body listed as 10 m long passes from 9.7 to 10.3
        // m.
        const Bounds body = model->Find("Body")->mesh->bounds();
        nlohmann::json vehicle;
        std::ifstream(fs::path(ST_ASSETS_DIR) / "vehicles" / (std::string(name) + ".json")) >> vehicle;
        const auto size = vehicle["body"]["size"];
        EXPECT_NEAR(body.size().x, size[0].get<float>(), 0.15f);
        EXPECT_NEAR(body.size().y, size[1].get<float>(), 0.15f);
        EXPECT_NEAR(body.size().z, size[2].get<float>(), 0.3f) << "bumpers stand a little proud";
    }
}

}  // namespace
}  // namespace engine
