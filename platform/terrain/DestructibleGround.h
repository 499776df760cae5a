#pragma once

#include "platform/physics/Collider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/terrain/GroundImage.h"
#include "platform/terrain/GroundMask.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A ground that shells can cut: a picture whose solid pixels are the ground, centred on its object,
// `pixelsPerUnit` pixels to a world unit (times the object's scale). Its collider is the outline of
// the solid pixels as two-sided edges, one group per 64-pixel chunk. A cut clears pixels and at once
// rebuilds the edges of the chunks it changed, so the next query sees the crater, and copies the
// changed chunks into the ground's texture, which uploads just that part when it is next drawn (a
// SpriteRenderer on the object draws `sprite()`; setImage hands it over). Its inside is answered by
// the mask: a query that starts in solid ground hits it at distance 0.
class DestructibleGround : public Collider2D {
public:
    static constexpr float DefaultPixelsPerUnit = 100;

    DestructibleGround();
    ~DestructibleGround() override;

    void setImage(GroundImage image, float pixelsPerUnit = DefaultPixelsPerUnit);
    // Loads the picture file; false (with an error line) when it cannot be read.
    bool loadImage(const std::string& path, float pixelsPerUnit = DefaultPixelsPerUnit);
    bool hasImage() const { return mask_ != nullptr; }
    const GroundMask* mask() const { return mask_.get(); }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // The picture's size in world units (scale included).
    Vector2 worldSize() const;

    // Cuts in world units, centred at `center`; an ellipse of the given width and height, or an
    // axis-aligned rectangle. True when any pixel changed.
    bool cutEllipse(Vector2 center, Vector2 size);
    bool cutRectangle(Vector2 center, Vector2 size);
    // The same cut through every enabled ground whose layer is in the mask.
    static void cutEllipseAll(Vector2 center, Vector2 size, int layerMask);
    static void cutRectangleAll(Vector2 center, Vector2 size, int layerMask);
    static const std::vector<DestructibleGround*>& all();

    bool isSolidAt(Vector2 world) const;
    bool overlapPoint(Vector2 world) const override { return isSolidAt(world); }
    bool answersInsideItself() const override { return true; }

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    // The picture rectangles the last cut changed, one per chunk, in chunk order.
    const std::vector<PixelRect>& lastChangedPixels() const { return lastChangedPixels_; }
    // The chunks whose edges the last cut rebuilt, and how many chunk rebuilds were made in all.
    const std::vector<int>& lastRebuiltChunks() const { return lastRebuilt_; }
    int64_t chunkRebuilds() const { return rebuilds_; }
    // World point of a pixel position (x right, y down).
    Vector2 pixelToWorld(Vector2 pixel) const;
    Vector2 worldToPixel(Vector2 world) const;

protected:
    void onEnable() override;
    void onDisable() override;
    void createFixtures() override;

private:
    bool afterCut();
    void buildChunk(int chunk);
    Vector2 pixelToLocal(Vector2 pixel) const;

    std::unique_ptr<GroundMask> mask_;
    float pixelsPerUnit_ = DefaultPixelsPerUnit;
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<Sprite> sprite_;
    std::vector<PixelRect> lastChangedPixels_;
    std::vector<int> lastRebuilt_;
    int64_t rebuilds_ = 0;
};

} // namespace platform
