#pragma once

#include "core/storage/json_reader.h"
#include "core/math/quaternion.h"
#include "core/math/vector3.h"

#include <string>
#include <vector>

namespace game {

// A position with Euler angles in degrees (x pitch, y yaw, z roll).
struct PoseData {
    engine::Vector3 position;
    engine::Vector3 rotation;

    engine::Quaternion Rotation() const { return engine::Quaternion::Euler(rotation); }
};

// An upright box: centre, full size along its own axes, turned by yaw about the vertical.
struct VolumeData {
    std::string name;
    engine::Vector3 center;
    engine::Vector3 size;
    float yaw = 0;
};

// A camera placed at `pose`; when `lookAt` is given in the file the rotation is made to face it.
struct CameraData {
    PoseData pose;
    float fieldOfView = 60;
};

// A parking zone: where it lies (the centre of its floor) and how big it is (full size along
// its own axes).
struct ZoneData {
    PoseData pose;
    engine::Vector3 size;
};

// Readers shared by the environment and layout files.
PoseData ReadPose(const engine::JsonReader& reader);
// `defaultName` is used when the entry has no "name".
VolumeData ReadVolume(const engine::JsonReader& reader, std::string defaultName);
// A list of volumes; entry k without a "name" is called `defaultPrefix` + (k + 1).
std::vector<VolumeData> ReadVolumes(const std::vector<engine::JsonReader>& entries, const std::string& defaultPrefix);
CameraData ReadCamera(const engine::JsonReader& reader);
// A pose and "size".
ZoneData ReadZone(const engine::JsonReader& reader);

}  // namespace game
