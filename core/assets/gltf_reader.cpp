/*
 * Reads a .gltf or .glb file into a flat list of nodes, their poses already combined with those of
 * their parents and their triangles unrolled into plain corner lists. tinygltf parses the file and
 * calls back for file access and pictures; after that meshes are converted, then nodes, which
 * refer to meshes by index. The x axis is mirrored on the way, and positions, normals, rotations
 * and corner order must all follow the same mirroring. Helpers report bad data by throwing, and
 * the entry point turns that into a null result with a message.
 */
#include "core/assets/gltf_reader.h"

#include "core/graphics/texture2d.h"
#include "core/assets/texture_library.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr int kTriangles = 4;
constexpr const char* kUnlitShader = "Unlit";

// The file system as the reader sees it: the model's folder and nothing outside it, nothing
// written, no path expansion.
struct Folder {
    // Must be in canonical form, as Inside compares it part by part with a canonical path.
    fs::path root;

    bool Inside(const std::string& file) const {
        std::error_code ec;
        // Resolves ".." and links before comparing, so models/../other.bin is judged by where it
        // really leads. A path that cannot be resolved counts as outside.
        const fs::path full = fs::weakly_canonical(fs::path(file), ec);
        if (ec) return false;
        // Compares whole path parts, not characters: with the root /a/models, the file
        // /a/models2/x.bin fails at "models2", though the text begins the same.
        auto [end, at] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
        return end == root.end();
    }
};

// A file outside is found, so that reading it is refused with the reason.
bool FileExists(const std::string& file, void*) {
    // The overload with an error code does not throw for a file system error; such a file counts
    // as missing.
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}
std::string ExpandFilePath(const std::string& file, void*) { return file; }
// The user pointer is the Folder that Read registered. The model file itself comes through here
// too, and passes because the folder is its own parent.
bool ReadWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& file, void* user) {
    if (!static_cast<Folder*>(user)->Inside(file)) {
        if (err) *err += "refused '" + file + "': outside the model's folder\n";
        return false;
    }
    return tinygltf::ReadWholeFile(out, err, file, nullptr);
}
bool WriteWholeFile(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "writing is not allowed\n";
    return false;
}

// Decoded with our own picture reader into bottom-up rows; the pixels stay out of tinygltf's image.
using Pictures = std::map<int, std::shared_ptr<Texture>>;
// Pictures are stored under their image index, the number a texture's source refers to in
// MaterialOf. Returning false makes the whole load fail, with the reason added to err. The bytes
// are copied before decoding, so nothing here holds on to tinygltf's buffer.
bool LoadPicture(tinygltf::Image*, const int index, std::string* err, std::string*, int, int, const unsigned char* bytes,
                 int size, void* user) {
    std::string why;
    auto decoded = Texture2D::Decode(std::vector<uint8_t>(bytes, bytes + size), &why);
    if (!decoded) {
        if (err) *err += "image " + std::to_string(index) + ": " + why + "\n";
        return false;
    }
    (*static_cast<Pictures*>(user))[index] = TextureLibrary::FromPicture(*decoded, "");
    return true;
}

// Call it only from code that runs inside Read's try block. The callbacks tinygltf calls run
// outside that block and report through err and their return value instead.
[[noreturn]] void Fail(const std::string& why) { throw std::runtime_error(why); }

// An accessor's elements as floats, `components` per element, checked against its buffer.
std::vector<float> Floats(const tinygltf::Model& gltf, int index, int components, const char* what) {
    if (index < 0 || static_cast<size_t>(index) >= gltf.accessors.size()) Fail(std::string(what) + ": no such accessor");
    const tinygltf::Accessor& accessor = gltf.accessors[static_cast<size_t>(index)];
    // Only floats are taken; texture coordinates stored as normalized integers, which glTF also
    // permits, are refused and not converted.
    if (accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT ||
        tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type)) != components)
        Fail(std::string(what) + ": expected " + std::to_string(components) + " floats per element");
    if (accessor.bufferView < 0 || static_cast<size_t>(accessor.bufferView) >= gltf.bufferViews.size())
        Fail(std::string(what) + ": no buffer view");
    const tinygltf::BufferView& view = gltf.bufferViews[static_cast<size_t>(accessor.bufferView)];
    if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= gltf.buffers.size()) Fail(std::string(what) + ": no buffer");
    const auto& data = gltf.buffers[static_cast<size_t>(view.buffer)].data;
    const size_t element = sizeof(float) * static_cast<size_t>(components);
    // A stride of 0 means tightly packed, so the step is the element itself: 12 bytes for three
    // floats.
    const size_t stride = view.byteStride ? view.byteStride : element;
    const size_t start = view.byteOffset + accessor.byteOffset;
    // The last element needs only its own bytes, not a full stride. Normals at offset 12 in a 320
    // byte view, 10 elements 32 apart, end at 12 + 32 * 9 + 12 = 312 and fit; counting ten full
    // strides would give 332 and refuse them. A count of 0 is left out because count - 1 would
    // wrap round.
    if (accessor.count > 0 &&
        (start + stride * (accessor.count - 1) + element > view.byteOffset + view.byteLength || view.byteOffset + view.byteLength > data.size()))
        Fail(std::string(what) + ": runs past its buffer");
    std::vector<float> values(accessor.count * static_cast<size_t>(components));
    // Copied as bytes, so the source needs no alignment, and packed without the gaps of the
    // stride.
    for (size_t k = 0; k < accessor.count; ++k) std::memcpy(&values[k * static_cast<size_t>(components)], &data[start + k * stride], element);
    return values;
}

// Every index returned is below vertexCount, which is what lets MeshOf look up corners without a
// check of its own.
std::vector<uint32_t> Indices(const tinygltf::Model& gltf, int index, size_t vertexCount) {
    std::vector<uint32_t> result;
    if (index < 0) {  // no index list: the corners in order
        for (uint32_t k = 0; k < vertexCount; ++k) result.push_back(k);
        return result;
    }
    if (static_cast<size_t>(index) >= gltf.accessors.size()) Fail("indices: no such accessor");
    const tinygltf::Accessor& accessor = gltf.accessors[static_cast<size_t>(index)];
    size_t size = 0;
    switch (accessor.componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: size = 1; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: size = 2; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: size = 4; break;
        default: Fail("indices: not an unsigned integer type");
    }
    if (accessor.type != TINYGLTF_TYPE_SCALAR || accessor.bufferView < 0 ||
        static_cast<size_t>(accessor.bufferView) >= gltf.bufferViews.size())
        Fail("indices: not a scalar list in a buffer view");
    const tinygltf::BufferView& view = gltf.bufferViews[static_cast<size_t>(accessor.bufferView)];
    if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= gltf.buffers.size()) Fail("indices: no buffer");
    const auto& data = gltf.buffers[static_cast<size_t>(view.buffer)].data;
    const size_t stride = view.byteStride ? view.byteStride : size;
    const size_t start = view.byteOffset + accessor.byteOffset;
    // The same bounds rule as in Floats, with the index size as the element.
    if (accessor.count > 0 &&
        (start + stride * (accessor.count - 1) + size > view.byteOffset + view.byteLength || view.byteOffset + view.byteLength > data.size()))
        Fail("indices: run past their buffer");
    for (size_t k = 0; k < accessor.count; ++k) {
        // Starts at zero because a narrow index fills only its low bytes: the two bytes 0x2C 0x01
        // must read as 300.
        uint32_t value = 0;
        std::memcpy(&value, &data[start + k * stride], size);  // little-endian, as glTF is
        if (value >= vertexCount) Fail("indices: " + std::to_string(value) + " is past the last corner");
        result.push_back(value);
    }
    return result;
}

// A primitive without a material, or with an index out of range, gets the default one and is not
// an error.
std::shared_ptr<Material> MaterialOf(const tinygltf::Model& gltf, int index, const Pictures& pictures) {
    auto material = std::make_shared<Material>("Model");
    if (index < 0 || static_cast<size_t>(index) >= gltf.materials.size()) return material;
    const tinygltf::Material& source = gltf.materials[static_cast<size_t>(index)];
    // Kept as the file spells it, because code that uses the model finds materials by this name,
    // such as the clothes of figures.
    material->name = source.name;
    const auto& base = source.pbrMetallicRoughness.baseColorFactor;
    const auto& glow = source.emissiveFactor;
    // Emitted light is added to the base colour, since the material is given one colour only: 0.8
    // base and 0.5 glow make 1.3, clamped to 1. A missing glow entry counts as 0.
    auto channel = [&](size_t k) {
        const double emitted = k < glow.size() ? glow[k] : 0.0;
        return static_cast<float>(std::clamp(base[k] + emitted, 0.0, 1.0));
    };
    material->color = {channel(0), channel(1), channel(2), static_cast<float>(base[3])};
    // Any glowing channel makes the material unlit, so it keeps its colour whatever light falls on
    // it.
    if (glow.size() == 3 && (glow[0] > 0 || glow[1] > 0 || glow[2] > 0)) material->shader = kUnlitShader;
    // Only "BLEND" counts; a "MASK" material is not marked transparent.
    material->transparent = source.alphaMode == "BLEND";
    const int texture = source.pbrMetallicRoughness.baseColorTexture.index;
    if (texture >= 0 && static_cast<size_t>(texture) < gltf.textures.size()) {
        // Two steps: the material names a texture, and the texture names the image whose index is
        // the key. When no picture is found the material keeps its plain colour.
        auto found = pictures.find(gltf.textures[static_cast<size_t>(texture)].source);
        if (found != pictures.end()) material->mainTexture = found->second;
    }
    return material;
}

// Makes one part per primitive, with corners written out in full and no index list: a square of 4
// corners and 6 indices becomes 6 vertices.
std::shared_ptr<const Mesh> MeshOf(const tinygltf::Model& gltf, const tinygltf::Mesh& source, const Pictures& pictures) {
    auto mesh = std::make_shared<Mesh>();
    for (const tinygltf::Primitive& primitive : source.primitives) {
        if (primitive.mode != kTriangles) Fail("mesh '" + source.name + "': only triangle lists are drawn");
        // Gives -1 for a missing attribute. Only POSITION is required; the others are tested for a
        // negative value before they are read.
        auto attribute = [&](const char* name) {
            auto found = primitive.attributes.find(name);
            return found == primitive.attributes.end() ? -1 : found->second;
        };
        if (attribute("POSITION") < 0) Fail("mesh '" + source.name + "': no POSITION");
        const std::vector<float> positions = Floats(gltf, attribute("POSITION"), 3, "POSITION");
        const size_t count = positions.size() / 3;
        std::vector<float> normals, uvs;
        if (attribute("NORMAL") >= 0) normals = Floats(gltf, attribute("NORMAL"), 3, "NORMAL");
        if (attribute("TEXCOORD_0") >= 0) uvs = Floats(gltf, attribute("TEXCOORD_0"), 2, "TEXCOORD_0");
        // Corners are looked up by one index in all three arrays, so a shorter one would be read
        // past its end.
        if ((!normals.empty() && normals.size() != positions.size()) || (!uvs.empty() && uvs.size() / 2 != count))
            Fail("mesh '" + source.name + "': attributes of different lengths");
        const std::vector<uint32_t> indices = Indices(gltf, primitive.indices, count);
        if (indices.size() % 3 != 0) Fail("mesh '" + source.name + "': a triangle list not a multiple of three long");

        Mesh::Part part;
        // Built anew for each primitive, so two parts naming the same glTF material hold separate
        // objects, and recolouring one in place would not reach the other.
        part.material = MaterialOf(gltf, primitive.material, pictures);
        part.vertices.reserve(indices.size());
        auto corner = [&](uint32_t i) {
            Mesh::Vertex v;
            // Mirrored in x, as are the normals below and the node poses in LocalPose.
            v.position = {-positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]};
            if (!normals.empty()) v.normal = Vector3{-normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]}.normalized();
            // glTF counts v from the top of the picture, while the decoded rows run bottom-up:
            // 0.25 becomes 0.75.
            if (!uvs.empty()) v.uv = {uvs[i * 2], 1.0f - uvs[i * 2 + 1]};
            return v;
        };
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            // Mirroring turns the winding over: swap two corners to keep faces facing out.
            Mesh::Vertex a = corner(indices[t]), b = corner(indices[t + 2]), c = corner(indices[t + 1]);
            // Without normals in the file each triangle is shaded flat. Taken after the mirroring
            // and the swap, whose sign changes cancel: corners (0,0,0), (1,0,0), (0,1,0) face +z
            // in the file, and here b = (0,1,0) and c = (-1,0,0) give +z again.
            if (normals.empty()) a.normal = b.normal = c.normal = Vector3::Cross(b.position - a.position, c.position - a.position).normalized();
            part.vertices.insert(part.vertices.end(), {a, b, c});
        }
        mesh->parts.push_back(std::move(part));
    }
    return mesh;
}

// Position, rotation and scale apart, as Model::Node stores them. Scale starts at one because it
// is multiplied down the tree; zero would flatten everything below.
struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
};

// A field the node does not give has length 0 and keeps its default.
Pose LocalPose(const tinygltf::Node& node) {
    Pose pose;
    if (!node.matrix.empty()) Fail("node '" + node.name + "': matrices are not read, give translation/rotation/scale");
    if (node.translation.size() == 3)
        pose.position = {-static_cast<float>(node.translation[0]), static_cast<float>(node.translation[1]),
                         static_cast<float>(node.translation[2])};
    if (node.rotation.size() == 4)  // mirrored in x: the axis's y and z parts change sign
        pose.rotation = Quaternion{static_cast<float>(node.rotation[0]), -static_cast<float>(node.rotation[1]),
                                   -static_cast<float>(node.rotation[2]), static_cast<float>(node.rotation[3])}.normalized();
    // Taken without a sign change: scaling along the axes is the same before and after mirroring.
    if (node.scale.size() == 3)
        pose.scale = {static_cast<float>(node.scale[0]), static_cast<float>(node.scale[1]), static_cast<float>(node.scale[2])};
    return pose;
}

void AddNodes(const tinygltf::Model& gltf, int index, const Pose& parent, const std::vector<std::shared_ptr<const Mesh>>& meshes,
              Model& model, int depth) {
    // The depth limit also ends a node list that leads back to itself, which would otherwise
    // recurse until the stack ran out.
    if (index < 0 || static_cast<size_t>(index) >= gltf.nodes.size() || depth > 64) Fail("a node list names a node that is not there");
    const tinygltf::Node& node = gltf.nodes[static_cast<size_t>(index)];
    const Pose local = LocalPose(node);
    Pose world;
    world.scale = {parent.scale.x * local.scale.x, parent.scale.y * local.scale.y, parent.scale.z * local.scale.z};
    world.rotation = parent.rotation * local.rotation;
    // The child's offset is scaled, then turned, then moved: under an unturned parent at x = 10
    // with scale 2, a child at x = 1 ends up at x = 12.
    world.position = parent.position +
                     parent.rotation * Vector3{parent.scale.x * local.position.x, parent.scale.y * local.position.y,
                                               parent.scale.z * local.position.z};
    // A node without a mesh is listed too, with a null mesh, so users of the list must expect one.
    Model::Node entry{node.name, world.position, world.rotation, world.scale, nullptr};
    if (node.mesh >= 0) {
        if (static_cast<size_t>(node.mesh) >= meshes.size()) Fail("node '" + node.name + "': no such mesh");
        entry.mesh = meshes[static_cast<size_t>(node.mesh)];
    }
    // The parent goes in before its children, so the list runs depth first in file order.
    model.nodes.push_back(std::move(entry));
    for (int child : node.children) AddNodes(gltf, child, world, meshes, model, depth + 1);
}

}  // namespace

std::shared_ptr<const Model> GltfReader::Read(const fs::path& path, std::string* error) {
    auto failed = [&](const std::string& why) -> std::shared_ptr<const Model> {
        if (error) *error = path.string() + ": " + why;
        return nullptr;
    };
    std::error_code ec;
    Folder folder{fs::weakly_canonical(path, ec).parent_path()};
    // The error is checked before anything is loaded: a failed path leaves the folder empty, and
    // an empty root would match every file in Inside.
    if (ec || !fs::is_regular_file(path, ec)) return failed("no such file");

    tinygltf::TinyGLTF loader;
    // The loader keeps a pointer to the local folder, as it does to pictures below; both are
    // declared where they outlast the load.
    loader.SetFsCallbacks({&FileExists, &ExpandFilePath, &ReadWholeFile, &WriteWholeFile, &folder});
    Pictures pictures;
    loader.SetImageLoader(&LoadPicture, &pictures);
    tinygltf::Model gltf;
    std::string err, warn;
    // The extension decides, and only in lower case; any other name is read as text glTF.
    const bool binary = path.extension() == ".glb";
    const bool loaded = binary ? loader.LoadBinaryFromFile(&gltf, &err, &warn, path.string())
                               : loader.LoadASCIIFromFile(&gltf, &err, &warn, path.string());
    if (!loaded) {
        while (!err.empty() && err.back() == '\n') err.pop_back();
        return failed(err.empty() ? "not a glTF file" : err);
    }
    try {
        std::vector<std::shared_ptr<const Mesh>> meshes;
        // Converts every mesh in file order, used or not, because nodes refer to them by position
        // in this list. One bad mesh therefore fails the whole file.
        for (const tinygltf::Mesh& mesh : gltf.meshes) meshes.push_back(MeshOf(gltf, mesh, pictures));
        auto model = std::make_shared<Model>();
        // A file that names no default scene has -1 here and gets its first one.
        const int sceneIndex = gltf.defaultScene >= 0 ? gltf.defaultScene : 0;
        if (static_cast<size_t>(sceneIndex) >= gltf.scenes.size()) return failed("no scene");
        for (int node : gltf.scenes[static_cast<size_t>(sceneIndex)].nodes) AddNodes(gltf, node, Pose{}, meshes, *model, 0);
        return model;
    } catch (const std::exception& e) {
        return failed(e.what());
    }
}

}  // namespace engine
