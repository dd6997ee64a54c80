// TextField: an on-screen text entry; the platform shows a keyboard while it has the focus.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/Component.h"

class TextField : public Component {
public:
    std::string text;
    // 0 for no limit; counted in characters (UTF-8 code points).
    std::size_t characterLimit = 0;
    std::function<void(const std::string&)> onEndEdit;
};
