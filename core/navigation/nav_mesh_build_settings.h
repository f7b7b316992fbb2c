#pragma once

namespace engine {

// How the road surface is voxelised and which vehicle it is made for. The defaults fit a
// bus on roads: about 2 m wide, 3 m tall, that can mount a kerb and drive up ramps.
struct NavMeshBuildSettings {
    float cellSize = 0.3f;         // metres, horizontal voxel size
    float cellHeight = 0.2f;       // metres, vertical voxel size
    float agentHeight = 3.0f;      // metres of headroom the vehicle needs
    float agentRadius = 1.0f;      // metres kept clear from road edges and obstacles
    float agentMaxClimb = 0.4f;    // metres of step (kerb) it can drive over
    float agentMaxSlope = 30.0f;   // degrees of the steepest drivable ramp
    float minRegionArea = 4.0f;    // square metres; smaller separate patches are dropped
    float boundsPadding = 1.0f;    // metres added around the source bounds
};

}  // namespace engine
