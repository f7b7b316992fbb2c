/*
 * Keeps a built navigation mesh in a file and decides whether that file still fits the level.
 * Write stores a header and the tile bytes; the header carries a fingerprint of the level data and
 * settings and a checksum of the tile. ReadFile checks these and reports a state, and LoadOrBuild
 * uses the tile only when it is current, building from the source otherwise. Fingerprint must take
 * in its inputs the same way when writing and reading, or every file looks stale.
 */
#include "core/navigation/baked_nav_mesh.h"

#include "core/storage/durable_file.h"
#include "core/system/logger.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

namespace engine {

namespace {

// "ST navigation mesh, layout 1". A new layout gets a new magic and old files read as stale.
constexpr char kMagic[8] = {'S', 'T', 'N', 'A', 'V', 'M', '0', '1'};
// Copied to and from the file as raw memory, so field order, sizes and the machine's byte order
// are part of the format. The fields fill 32 bytes without padding.
struct Header {
    char magic[8];
    uint64_t fingerprint;
    uint64_t tileChecksum;
    uint64_t tileSize;
};

// Running FNV-1a hash: successive Add calls give the same value as one call over the joined bytes,
// so the order of calls matters.
class Fnv1a {
public:
    void Add(const void* bytes, size_t size) {
        const auto* p = static_cast<const unsigned char*>(bytes);
        for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 0x100000001b3ULL;
    }
    // Hashing the count first keeps neighbouring lists apart: {1, 2}, {3} and {1}, {2, 3} would
    // otherwise hash alike. Elements are hashed as they lie in memory, so T must have no padding.
    template <class T>
    void AddAll(const std::vector<T>& items) {
        const uint64_t count = items.size();
        Add(&count, sizeof count);
        if (!items.empty()) Add(items.data(), items.size() * sizeof(T));
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ULL;
};

uint64_t Checksum(const unsigned char* data, size_t size) {
    Fnv1a hash;
    hash.Add(data, size);
    return hash.value();
}

}  // namespace

uint64_t BakedNavMesh::Fingerprint(const NavMeshSource& source, const NavMeshBuildSettings& s) {
    Fnv1a hash;
    // Settings are listed by hand; a new one that shapes the mesh has to be added here, or old
    // files would still pass as current. Adding or reordering entries makes existing files stale.
    const float settings[] = {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius,
                              s.agentMaxClimb, s.agentMaxSlope, s.minRegionArea, s.boundsPadding};
    hash.Add(settings, sizeof settings);
    hash.AddAll(source.Vertices());
    hash.AddAll(source.Indices());
    for (const NavMeshSource::Obstacle& obstacle : source.Obstacles()) {
        for (const Vector3& corner : obstacle.footprint) {
            // Only the coordinates go into the hash, whatever else the corner type might come to
            // hold.
            const float xyz[] = {corner.x, corner.y, corner.z};
            hash.Add(xyz, sizeof xyz);
        }
        const float heights[] = {obstacle.minY, obstacle.maxY};
        hash.Add(heights, sizeof heights);
    }
    return hash.value();
}

BakedNavMesh::Read BakedNavMesh::ReadFile(const std::filesystem::path& file, const NavMeshSource& source,
                                          const NavMeshBuildSettings& settings) {
    Read read;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        read.problem = file.filename().string() + " is missing";
        return read;
    }
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Header header{};
    // A file of exactly 32 bytes passes this test and counts as having an empty tile.
    if (bytes.size() < sizeof header) {
        read.state = State::kDamaged;
        read.problem = file.filename().string() + " is too short to be a navigation mesh";
        return read;
    }
    // Copying avoids reading 64-bit fields through a byte pointer that may not be aligned for
    // them.
    std::memcpy(&header, bytes.data(), sizeof header);
    const unsigned char* tile = bytes.data() + sizeof header;
    const size_t tileSize = bytes.size() - sizeof header;
    // The order matters: the other fields have meaning only under this magic, and the fingerprint
    // is compared only once the tile is known to be whole. The size test comes first, so a
    // truncated tile is not hashed.
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) {
        read.state = State::kStale;
        read.problem = file.filename().string() + " is not a navigation mesh of this version";
    } else if (header.tileSize != tileSize || header.tileChecksum != Checksum(tile, tileSize)) {
        read.state = State::kDamaged;
        read.problem = file.filename().string() + " is damaged (its tile does not match its checksum)";
    } else if (header.fingerprint != Fingerprint(source, settings)) {
        read.state = State::kStale;
        read.problem = file.filename().string() + " was built from other level data or settings";
    } else {
        read.state = State::kCurrent;
        read.tile.assign(tile, tile + tileSize);
    }
    return read;
}

bool BakedNavMesh::Write(const std::filesystem::path& file, const NavMeshSource& source,
                         const NavMeshBuildSettings& settings, const std::vector<unsigned char>& tile) {
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.fingerprint = Fingerprint(source, settings);
    header.tileChecksum = Checksum(tile.data(), tile.size());
    header.tileSize = tile.size();
    // Header and tile are joined in one buffer so that the file is replaced in a single call,
    // whose result is returned.
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(reinterpret_cast<const char*>(tile.data()), tile.size());
    return DurableFile::Replace(file, bytes);
}

std::shared_ptr<NavMesh> BakedNavMesh::LoadOrBuild(const std::filesystem::path& file, const NavMeshSource& source,
                                                   const NavMeshBuildSettings& settings, std::string* error) {
    const Read read = ReadFile(file, source, settings);
    if (read.state == State::kCurrent) {
        std::string loadError;
        // A tile can match its checksum and still fail to load; that reason goes to the log, and
        // the build below takes over.
        if (std::shared_ptr<NavMesh> mesh = NavMesh::FromTile(read.tile, settings, &loadError)) return mesh;
        Logger::Warning("NavMesh: " + file.filename().string() + " does not load (" + loadError + "); building it");
    } else if (read.state == State::kMissing) {
        Logger::Info("NavMesh: " + read.problem + "; building the mesh from the level");
    } else {
        Logger::Warning("NavMesh: " + read.problem + "; building the mesh from the level");
    }
    // Only this build receives the caller's error string. The new mesh is not written back to the
    // file, so saving it is left to a call of Write.
    return NavMesh::Build(source, settings, error);
}

}  // namespace engine
