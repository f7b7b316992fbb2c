/*
 * Turns JSON entries into plain poses, boxes, cameras and zones, checking ranges on the way.
 * ReadPose is the shared step beneath cameras and zones, and values out of bounds are reported
 * through the reader's Fail under the key at fault.
 */
#include "content/world_data.h"

#include <cmath>

namespace game {

using engine::JsonReader;

namespace {

constexpr float kMaxAngle = 360.0f;

}  // namespace

PoseData ReadPose(const JsonReader& reader) {
    PoseData pose;
    pose.position = reader.Vector("position");
    pose.rotation = reader.Vector("rotation", engine::Vector3::zero());
    // The limits themselves pass, so a full turn either way is accepted.
    for (float angle : {pose.rotation.x, pose.rotation.y, pose.rotation.z})
        if (std::abs(angle) > kMaxAngle) reader.Fail("rotation", "angles run from -360 to 360 degrees");
    return pose;
}

VolumeData ReadVolume(const JsonReader& reader, std::string defaultName) {
    VolumeData volume;
    volume.name = reader.String("name", std::move(defaultName), JsonReader::kMaxNameBytes);
    volume.center = reader.Vector("center");
    volume.size = reader.Size("size");
    volume.yaw = reader.NumberIn("yaw", -kMaxAngle, kMaxAngle, 0.0f);
    return volume;
}

std::vector<VolumeData> ReadVolumes(const std::vector<JsonReader>& entries, const std::string& defaultPrefix) {
    std::vector<VolumeData> volumes;
    // Numbers follow the position in the list: with the prefix "Lake ", an unnamed second entry is
    // "Lake 2" even if the first has its own name.
    for (size_t i = 0; i < entries.size(); ++i) volumes.push_back(ReadVolume(entries[i], defaultPrefix + std::to_string(i + 1)));
    return volumes;
}

CameraData ReadCamera(const JsonReader& reader) {
    CameraData camera;
    camera.pose = ReadPose(reader);
    if (reader.Has("lookAt")) {
        // ReadPose fills in a zero rotation when the key is absent, so only Has can tell that the
        // file gave both.
        if (reader.Has("rotation")) reader.Fail("lookAt", "give either rotation or lookAt, not both");
        engine::Vector3 direction = reader.Vector("lookAt") - camera.pose.position;
        // Points this close together give no usable direction to face.
        if (direction.magnitude() < 1e-3f) reader.Fail("lookAt", "must differ from position");
        camera.pose.rotation = engine::Quaternion::LookRotation(direction).eulerAngles();
    }
    camera.fieldOfView = reader.NumberIn("fieldOfView", 5, 170, 60.0f);
    return camera;
}

ZoneData ReadZone(const JsonReader& reader) { return {ReadPose(reader), reader.Size("size")}; }

}  // namespace game
