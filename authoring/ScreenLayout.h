// ScreenLayout: builders for the objects of the screen layer, laid out on the 1080 × 1920
// reference: rectangles, images, labels, buttons, switches and full-screen tap blockers.
#pragma once

#include <functional>
#include <string>

#include "platform/Color.h"
#include "platform/ScreenRect.h"
#include "platform/Sprite.h"

class Button;
class Image;
class SceneHost;
class SceneObject;
class Switch;
class TextLabel;

inline constexpr float ReferenceWidth = 1080.0f;
inline constexpr float ReferenceHeight = 1920.0f;

// Covers the whole window at any shape: the screen layer stretches a rectangle of the whole
// reference size to its parent's rectangle.
inline constexpr ScreenPlacement FullScreen{
    {0.5f, 0.5f}, {0.0f, 0.0f}, {ReferenceWidth, ReferenceHeight}};

// A rectangle of the screen layer with nothing drawn in it.
SceneObject& AddScreenRect(SceneHost& host, std::string name, const ScreenPlacement& placement,
                           SceneObject* parent = nullptr);
// Gives an object its rectangle; for templates, whose root is made by the host.
ScreenRect& PlaceOnScreen(SceneObject& object, const ScreenPlacement& placement);
// Moves an object's rectangle to that placement while the window is wider than it is tall.
SceneObject& PlaceWhenWide(SceneObject& object, const ScreenPlacement& placement);

Image& AddScreenImage(SceneHost& host, std::string name, const ScreenPlacement& placement,
                      Sprite sprite, SceneObject* parent = nullptr, Color tint = {});
TextLabel& AddScreenLabel(SceneHost& host, std::string name, const ScreenPlacement& placement,
                          std::string text, float fontSize, SceneObject* parent = nullptr,
                          Color color = {});
// An image that presses as a button, with its caption (none when empty) on a child label.
Button& AddScreenButton(SceneHost& host, std::string name, const ScreenPlacement& placement,
                        Sprite sprite, std::string caption, std::function<void()> onClick,
                        SceneObject* parent = nullptr);
Switch& AddScreenSwitch(SceneHost& host, std::string name, const ScreenPlacement& placement,
                        Sprite sprite, std::function<void(bool)> onValueChanged,
                        SceneObject* parent = nullptr);
// A full-screen image that swallows taps while shown; it starts hidden.
SceneObject& AddTapBlocker(SceneHost& host, std::string name, Color tint);
