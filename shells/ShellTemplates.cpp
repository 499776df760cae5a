/*
 * Moves an object to the projectile layer after making sure that layer ignores itself; a negative
 * layer index leaves object and physics settings unchanged.
 */
#include "shells/ShellTemplates.h"

#include "platform/core/GameObject.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"

void ShellTemplates::putOnShellLayer(platform::GameObject& object) {
    static const int layer = platform::LayerMask::nameToLayer(shellLayerName);
    if (layer < 0) return;
    if (!platform::Physics2D::getIgnoreLayerCollision(layer, layer)) platform::Physics2D::ignoreLayerCollision(layer, layer);
    object.layer = layer;
}
