/*
 * Draws the current scene into an offscreen target, reads the pixels back and, for a screenshot,
 * hands them to the PNG writer.
 */
#include "engine/render/RenderScreenshot.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/DrawList.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/CollectDrawList.hpp"
#include "engine/render/OffscreenRenderer.hpp"
#include "engine/render/PngWriter.hpp"

namespace engine {

RenderedImage RenderSceneImage(int width, int height) {
    OffscreenRenderer target(width, height);
    if (!target.ok()) return {};
    DrawList list;
    CollectDrawList(Scenes().Current(), list);
    target.Render(list, Camera::main());
    return target.Read();
}

bool RenderScreenshot(const std::string& pngPath) {
    RenderedImage img = RenderSceneImage(720, 1280);
    // An empty buffer is how a failed target shows up here, and the writer is then not reached.
    if (img.rgba.empty()) return false;
    std::string error;
    if (!WritePng(pngPath, img.width, img.height, img.rgba.data(), 0, &error)) {
        Log::Error("Screenshot not saved: {}", error);
        return false;
    }
    return true;
}

} // namespace engine
