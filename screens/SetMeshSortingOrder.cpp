/*
 * Applies the fixed layer and order once at start; an object without a renderer is left alone.
 */
#include "screens/SetMeshSortingOrder.h"

#include "platform/core/GameObject.h"
#include "platform/render/Renderable.h"

void SetMeshSortingOrder::start() {
    if (auto* renderer = getComponent<platform::Renderable>()) {
        renderer->sortingLayer = backgroundSortingLayer;
        renderer->sortingOrder = sortingOrder;
    }
}
