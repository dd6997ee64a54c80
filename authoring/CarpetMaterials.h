// CarpetMaterials: the felt colours of the table's carpet, in the order of the stored
// "currentCarpet" choice. The menu's carpet and the match's carpet take them from here, so both
// show the same colour for the same choice.
#pragma once

#include <vector>

#include "platform/Material.h"

std::vector<Material> CarpetMaterials();
