// The sprite list (sprites.json): every entry parsed or reported; the small shapes are also drawn
// (emoji need the font and are left to the render tests).
#include "engine/render/SpriteAtlas.hpp"
#include "fuzz/FuzzSupport.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::SpriteDefs defs = engine::ParseSpriteDefs(fuzz::AsText(data, size), "sprites.json");
    if (defs.errors.empty() && fuzz::HasDuplicateKey(fuzz::AsText(data, size)))
        fuzz::Violation("a duplicate key was accepted silently");
    for (const auto& def : defs.sprites) {
        if (!def.isEmoji && (def.width < 1 || def.height < 1 || def.width > 1024 || def.height > 1024))
            fuzz::Violation("sprite " + def.name + " has a size outside 1..1024");
        if (def.isEmoji || def.width * def.height > 64 * 64) continue;
        std::string error;
        auto image = engine::RasteriseSprite(def, &error);
        if (image && (image->width() != def.width || image->height() != def.height))
            fuzz::Violation("sprite " + def.name + " was drawn at another size");
    }
    return 0;
}
