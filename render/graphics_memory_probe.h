#pragma once

namespace render {

// Asks the current OpenGL context's driver how much video memory the device has (Mesa's
// GLX_MESA_query_renderer, NVIDIA's GL_NVX_gpu_memory_info, AMD's GL_ATI_meminfo, the first
// that answers) and hands it to engine::GraphicsMemory. Says in the log what it found.
void ProbeGraphicsMemory();

}  // namespace render
