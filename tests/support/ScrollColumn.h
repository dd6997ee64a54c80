// ScrollColumn: a test viewport, centred on the screen, over a column of rows stacked down from its
// top edge; each row gets what the test puts on it.
#pragma once

#include <functional>
#include <string>

#include "platform/SceneHost.h"
#include "platform/SceneObject.h"
#include "platform/ScreenRect.h"
#include "platform/ScrollView.h"

inline ScrollView& BuildScrollColumn(SceneHost& host, float viewportHeight, int rows,
                                     float rowHeight,
                                     const std::function<void(SceneObject& row, int index)>& fill) {
    constexpr float Width = 400.0f;
    SceneObject& viewport = host.CreateObject("Viewport");
    viewport.AddComponent<ScreenRect>().size = {Width, viewportHeight};
    SceneObject& content = host.CreateObject("Content", &viewport);
    ScreenRect& top = content.AddComponent<ScreenRect>();
    top.anchor = {0.5f, 1.0f};
    top.size = {Width, 0.0f};
    ScrollView& view = viewport.AddComponent<ScrollView>();
    view.content = &content;
    for (int i = 0; i < rows; ++i) {
        SceneObject& row = host.CreateObject("Row" + std::to_string(i), &content);
        row.AddComponent<ScreenRect>().size = {Width, rowHeight};
        row.SetLocalPosition({0.0f, -rowHeight / 2 - rowHeight * static_cast<float>(i), 0});
        fill(row, i);
    }
    return view;
}
